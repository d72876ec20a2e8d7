#pragma once
// The game's compiled-in constants: the absent-value marker, camera bounds, money units,
// formation offsets and the board-unlock tables. Read by every subsystem; only GAME_LEVEL_LIMIT
// (set by the configuration loader), BTN_CLICK and SHOW_MODEL_INDEX change while the game runs.
#include <array>
#include <span>
#include <string>

#include "engine/math/Math.h"

struct DEFINE {
  inline static const std::string STRING_EMPTY = "empty";
  inline static const std::string SCENE = "scene_1";
  inline static const std::string GROUND_LAYER = "Ground";
  static const std::string XML_PATH;
  static constexpr float ZERO_VALUE = 0;
  static constexpr engine::Vec3 CAMERA_MOVE_MIN{-3, 11, -10};
  static constexpr engine::Vec3 CAMERA_MOVE_MAX{26, 25, 22};
  static constexpr int BUY_NEW_CARD_REDUCE = 1500;
  // Number of level line-ups once the configuration is loaded.
  inline static int GAME_LEVEL_LIMIT = 10;
  static constexpr int GAME_MAIN_BOX_TOTAL = 7;
  inline static bool BTN_CLICK = false;
  inline static int SHOW_MODEL_INDEX = 0;
  inline static const std::array<std::string, 8> GOLD_NUIT_ARR{"k", "m", "g", "t", "p", "e", "aa", "bb"};
  static constexpr engine::Vec3 SOLDIER_B_DEFINE_ROTATE{0, 0, 0};
  static constexpr engine::Vec3 SOLDIER_R_DEFINE_ROTATE{0, 180, 0};

  static constexpr std::array<engine::Vec3, 1> CARD_OFFSET_1{{{0, 0, 0}}};
  static constexpr std::array<engine::Vec3, 2> CARD_OFFSET_2{{{-0.6f, 0, 0}, {0.6f, 0, 0}}};
  static constexpr std::array<engine::Vec3, 3> CARD_OFFSET_3{{{-0.6f, 0, 0}, {0.6f, 0, 0}, {0, 0, 0}}};
  static constexpr std::array<engine::Vec3, 5> CARD_OFFSET_5{
      {{0, 0, 0}, {0.6f, 0, 0}, {-0.6f, 0, 0}, {0, 0, 0.6f}, {0, 0, -0.6f}}};
  static constexpr std::array<engine::Vec3, 7> CARD_OFFSET_7{
      {{0, 0, 0}, {0.6f, 0, 0.6f}, {0.6f, 0, -0.6f}, {0, 0, 0.6f}, {-0.6f, 0, 0.6f}, {-0.6f, 0, -0.6f}, {0, 0, -0.6f}}};
  static constexpr std::array<engine::Vec3, 9> CARD_OFFSET_9{{{0, 0, 0},
                                                              {0.6f, 0, 0.6f},
                                                              {0.6f, 0, -0.6f},
                                                              {0.6f, 0, 0},
                                                              {-0.6f, 0, 0.6f},
                                                              {-0.6f, 0, -0.6f},
                                                              {-0.6f, 0, 0},
                                                              {0, 0, 0.6f},
                                                              {0, 0, -0.6f}}};

  static constexpr std::array<int, 8> FLY_GOLD_VALUE_ARR{100, 1000, 2000, 5000, 8000, 10000, 15000, 20000};
  static constexpr std::array<int, 10> FLY_GOLD_NUM_ARR{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

  static constexpr std::array<int, 5> CARD_UNLOCK_LEVEL_ARR{1, 10, 20, 30, 40};
  inline static const std::array<std::string, 9> CARD_UNLOCK_LEVEL_1{
      "gezi_2", "gezi_3", "gezi_4", "gezi_9", "gezi_10", "gezi_11", "gezi_16", "gezi_17", "gezi_18"};
  inline static const std::array<std::string, 11> CARD_UNLOCK_LEVEL_10{"gezi_1",  "gezi_8",  "gezi_15", "gezi_22",
                                                                       "gezi_23", "gezi_24", "gezi_25", "gezi_26",
                                                                       "gezi_5",  "gezi_19", "gezi_12"};
  inline static const std::array<std::string, 15> CARD_UNLOCK_LEVEL_20{
      "gezi_0",  "gezi_7",  "gezi_14", "gezi_21", "gezi_6",  "gezi_13", "gezi_20", "gezi_27",
      "gezi_28", "gezi_29", "gezi_30", "gezi_31", "gezi_32", "gezi_33", "gezi_34"};
  inline static const std::array<std::string, 7> CARD_UNLOCK_LEVEL_30{"gezi_35", "gezi_36", "gezi_37", "gezi_38",
                                                                      "gezi_39", "gezi_40", "gezi_41"};
  inline static const std::array<std::string, 7> CARD_UNLOCK_LEVEL_40{"gezi_42", "gezi_43", "gezi_44", "gezi_45",
                                                                      "gezi_46", "gezi_47", "gezi_48"};

  // The cell list that pairs with CARD_UNLOCK_LEVEL_ARR[index]; empty past the last group.
  static std::span<const std::string> CardUnlockCells(size_t index);
  // Formation offsets for a squad of `total` units; empty for counts without a formation
  // (4, 6, 8, more than 9), whose units all stand on the cell centre.
  static std::span<const engine::Vec3> CardOffsets(int total);
};
