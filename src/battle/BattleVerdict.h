#pragma once
// The outcome of the battle under way: decided once, by the first end of the battle, and read
// by the settlement. Game holds it.
enum class BattleVerdict { Undecided, Won, Lost };
