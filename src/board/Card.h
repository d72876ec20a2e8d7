#pragma once
// One grid cell of the board (or of an enemy line-up): the card it holds, the squad of units
// standing on it, its lock, its highlights and its idle income. A component on the cell's
// node, owned by it; the player's cells live under Game.geziSoldierBlue.
#include <string>
#include <vector>

#include "config/DEFINE.h"
#include "engine/math/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class BasicSoldier;

class Card : public engine::Component {
 public:
  inline static const std::string kUnlockMaterial = "Material/cardUnlock";

  std::string cardKey;
  std::string cardId = DEFINE::STRING_EMPTY;
  bool isUser = true;  // false for enemy line-up cells, whose card id is their node's name
  engine::Handle<engine::Node> cdParent;
  engine::Handle<engine::Node> selfParticle;
  engine::Handle<engine::Node> otherParticle;
  std::vector<engine::Handle<BasicSoldier>> soldiers;
  float cdTime = 99999;
  float runTime = 0;
  bool isSoldier = false;
  bool locked = true;
  engine::Handle<engine::MeshRenderer> cardRenderer;

  void UnlockCard();
  void RushCard();
  void CreatSoldier();
  engine::Vec3 GetGeziPos(int total, int index) const;
  void ClearCard();
  void SetSoldierColor(engine::Color color);
  void OnCardClick(Card* card);

  // How much closer together and smaller a squad of this size stands on a player's cell than
  // the formation tables place it, so the whole squad stays on its tile (1 for a single unit).
  static float BoardFit(int squadSize);

  std::string TypeName() const override { return "Card"; }

 protected:
  void OnCreate() override;
  void OnUpdate(float dt) override;
  void OnDisable() override;

 private:
  int addValue_ = 0;                       // the current card's idle-income gold, read when the card is placed
  float boardFit_ = 1;                     // the squad's BoardFit while it stands on this cell
  engine::Handle<engine::Node> lockMark_;  // the opening level shown on a locked tile
};
