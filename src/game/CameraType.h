#pragma once
// The fixed views the game camera flies between.
enum class CameraType { None = 0, Main = 1, Game = 2, Enemy = 3 };
