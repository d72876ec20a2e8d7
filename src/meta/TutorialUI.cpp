#include "meta/TutorialUI.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "config/GameDateManager.h"
#include "core/GameUtils.h"
#include "engine/debug/DebugDump.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIRect.h"
#include "game/Game.h"
#include "meta/TutorialManager.h"
#include "ui/FindWidget.h"
#include "ui/ScreenRegistry.h"

void TutorialUI::FindWidgets() {
  using uiwidgets::Find;
  engine::Node* n = node();
  imgBgk = Find<engine::Image>(n, "imgBgk");
  finger = Find<engine::Image>(n, "finger");
  compShow = uiwidgets::FindNode(n, "compShow");
  buyCardShow = uiwidgets::FindNode(n, "buyCardShow");
}

void TutorialUI::BindListeners() {
  // The "tutorial" dump: where the player stands and what the overlay shows.
  engine::Handle<TutorialUI> self = handle<TutorialUI>();
  engine::DebugDump::SetProvider("tutorial", [self] {
    TutorialManager* tm = TutorialManager::Instance();
    nlohmann::json out = {{"step", tm->currentStep}, {"finished", tm->isFinish}};
    if (TutorialUI* ui = self.get()) {
      engine::Node* lifted = ui->hightLightBtn.get();
      out["shown"] = ui->node()->ActiveInScene();
      out["dark"] = uiwidgets::IsShown(ui->imgBgk) && ui->node()->ActiveInScene();
      out["finger"] = uiwidgets::IsShown(ui->finger) && ui->node()->ActiveInScene();
      out["highlight"] = lifted ? lifted->name() : DEFINE::STRING_EMPTY;
      out["hint"] = ui->compShow && ui->compShow->activeSelf()         ? "compShow"
                    : ui->buyCardShow && ui->buyCardShow->activeSelf() ? "buyCardShow"
                                                                       : DEFINE::STRING_EMPTY;
    }
    return out;
  });
}

void TutorialUI::OnDestroy() {
  engine::DebugDump::RemoveProvider("tutorial");
  ScreenBase::OnDestroy();
}

bool TutorialUI::HasMask(const std::string& maskPath) { return !maskPath.empty() && !GameUtils::IsEmpty(maskPath); }

engine::Node* TutorialUI::FindMaskTarget(engine::Node& root, const std::string& path) {
  engine::Node* at = &root;
  size_t start = 0;
  while (at && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!part.empty()) at = at->FindDeep(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return at == &root ? nullptr : at;
}

void TutorialUI::StepStart(const std::string& _tutorialId) {
  tutorialId = _tutorialId;
  GameDateManager* config = GameDateManager::Instance();
  auto step = config ? config->GetTutorialVo(tutorialId) : nullptr;
  maskPath_ = step && HasMask(step->mask_path) ? step->mask_path : std::string();
  Lift(false);
  lifted_ = false;
  hightLightBtn = {};
  Highlight();
  if (step && step->end_type == TutorialManager::kTimeType) {
    runTime = 0;
    waiteTime = static_cast<float>(TutorialManager::TimedSeconds(*step));
    timedStep_ = true;
    uiwidgets::SetActive(compShow, !OtherScreenOpen());
  }
  if (step && step->end_value == kBuyCardValue) uiwidgets::SetActive(buyCardShow, true);
  fingerPhase_ = 0;
  PlaceFinger(0);
}

void TutorialUI::Highlight() {
  if (maskPath_.empty() || hightLightBtn) return;
  engine::Scene* s = scene();
  engine::Node* target = s ? FindMaskTarget(s->root(), maskPath_) : nullptr;
  if (!target) return;
  hightLightBtn = target->handle();
}

void TutorialUI::Lift(bool on) {
  engine::Node* target = hightLightBtn.get();
  if (!target || on == lifted_) return;
  lifted_ = on;
  Game* game = Game::instance;
  if (!game) return;
  if (on)
    game->ShowHightLightBtn(target);
  else
    game->HideHightLightBtn(target);
}

void TutorialUI::Clear() {
  Lift(false);
  lifted_ = false;
  hightLightBtn = {};
  maskPath_.clear();
  timedStep_ = false;
  uiwidgets::SetActive(compShow, false);
  uiwidgets::SetActive(buyCardShow, false);
  ShowDarkening(false);
}

void TutorialUI::ShowDarkening(bool on) {
  uiwidgets::SetActive(imgBgk, on);
  uiwidgets::SetActive(finger, on);
}

namespace {

// Where a node stands in a depth-first walk of the scene: its sibling indices from the root.
std::vector<size_t> TreePosition(const engine::Node& n) {
  std::vector<size_t> chain;
  for (const engine::Node* p = &n; p->parent(); p = p->parent()) chain.push_back(p->SiblingIndex());
  std::reverse(chain.begin(), chain.end());
  return chain;
}

}  // namespace

bool TutorialUI::CoveredByAnotherScreen(engine::Node& target) const {
  engine::Scene* s = scene();
  auto* registry = s ? s->FindSystem<ScreenRegistry>() : nullptr;
  if (!registry) return false;
  const ScreenBase* own = nullptr;
  for (engine::Node* n = &target; n && !own; n = n->parent()) own = n->GetComponent<ScreenBase>();
  if (!own) return false;
  std::vector<size_t> ownAt = TreePosition(*own->node());
  for (ScreenBase* other : registry->All()) {
    if (other == this || other == own || !other->node()->ActiveInScene()) continue;
    if (TreePosition(*other->node()) > ownAt) return true;
  }
  return false;
}

bool TutorialUI::OtherScreenOpen() const {
  engine::Scene* s = scene();
  auto* registry = s ? s->FindSystem<ScreenRegistry>() : nullptr;
  if (!registry) return false;
  for (ScreenBase* other : registry->All())
    if (other != this && other->TypeName() != "MainUI" && other->node()->ActiveInScene()) return true;
  return false;
}

void TutorialUI::PlaceFinger(float dt) {
  engine::Node* target = hightLightBtn.get();
  // Dark only while the lifted widget can be pressed: a closed screen or a missing widget
  // must not leave the player facing a screen that takes no presses, and a pop-up opened over
  // the widget's screen (a new soldier, the luck draw) is closed first.
  bool on = target && target->ActiveInScene() && !CoveredByAnotherScreen(*target);
  ShowDarkening(on);
  // Lifted only while uncovered: a pop-up over the widget's screen hides the widget as well,
  // so the player cannot press through the pop-up.
  Lift(on);
  engine::Image* hand = finger.get();
  if (!on || !hand) return;
  fingerPhase_ += dt;
  engine::Vec3 at = target->position();
  if (auto* rect = target->GetComponent<engine::UIRect>()) {
    engine::Vec2 c = rect->ScreenCenter();
    at = {c.x, c.y, 0};
  }
  engine::Vec2 size{0, 0};
  if (auto* r = hand->node()->GetComponent<engine::UIRect>()) {
    engine::Rect sr = r->ScreenRect();
    size = {sr.width, sr.height};
  }
  // The hand taps towards the widget: a third of its size left and down, bobbing a little.
  float bob = 0.08f * (1 - std::cos(fingerPhase_ * 6.2831853f * 1.2f));
  float k = 1.0f / 3.0f + bob;
  hand->node()->SetPosition({at.x - size.x * k, at.y - size.y * k, 0});
}

void TutorialUI::OnUpdate(float dt) {
  Highlight();  // a widget that was not there when the step began may have appeared since
  PlaceFinger(dt);
  if (!timedStep_) return;
  // The hint stands over the board: a screen opened over the board (the sign-in, a shop)
  // hides it until it closes, while the step's time runs on.
  uiwidgets::SetActive(compShow, !OtherScreenOpen());
  runTime += dt;
  if (runTime < waiteTime) return;
  // Reported every frame until the step changes; the manager compares it as a number.
  float seconds = waiteTime;
  std::string report =
      seconds == std::floor(seconds) ? std::to_string(static_cast<long long>(seconds)) : std::to_string(seconds);
  TutorialManager::Instance()->CheckFinish(report);
}
