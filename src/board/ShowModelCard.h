#pragma once
// A small off-board stage with its own camera that films one card's squad into a 400 x 400
// texture for the screens to show. Made from the showcase template by the screen that owns it,
// which keeps it for its whole life; only the models come and go.
#include <memory>
#include <string>
#include <vector>

#include "config/DEFINE.h"
#include "engine/camera/Camera.h"
#include "engine/math/Math.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class BasicSoldier;

class ShowModelCard : public engine::Component {
 public:
  static constexpr int kTextureSize = 400;
  static constexpr float kStageSpacing = 200;  // along the depth axis per showcase made
  // Where the stages stand in the world, far from the board.
  static constexpr engine::Vec3 kStageOrigin{0, -500, 0};

  std::string cardId = DEFINE::STRING_EMPTY;
  std::vector<engine::Handle<BasicSoldier>> soldiers;
  std::shared_ptr<engine::RenderTexture> renderTexture;
  engine::Handle<engine::Node> parent;
  engine::Handle<engine::Camera> myCamera;

  // Makes a showcase from the template named by Game.showModlePerfab on its own stage and runs
  // Init(); nullptr when the template cannot be made.
  static ShowModelCard* Make();

  void Init();
  void SetCurrentCard(const std::string& currentCardId);
  void CreatSoldier();
  engine::Vec3 GetGeziPos(int total, int index) const;
  void Clear();

  std::string TypeName() const override { return "ShowModelCard"; }

 protected:
  void OnCreate() override;

 private:
  void Find();
};
