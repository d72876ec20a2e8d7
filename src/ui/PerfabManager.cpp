/*
 * Lends out reusable widgets and effects, building a new one only when no idle one is left. Each
 * kind has an in-use and an idle list of handles: the Get methods move an entry to the first, the
 * Remove methods move it back. The handles do not own anything; detached_ holds the built trees.
 */
#include "ui/PerfabManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "ui/BtnHeroItem.h"
#include "ui/JumpGold.h"
#include "ui/ParticlesCon.h"
#include "ui/TipsUI.h"

namespace {

// Moves the first live idle widget to the in-use list; nullptr when none is idle. Widgets
// destroyed behind the pool's back (their parent went) are dropped on the way.
template <class T>
T* TakeIdle(std::vector<engine::Handle<T>>& idle, std::vector<engine::Handle<T>>& active) {
  while (!idle.empty()) {
    // The entry idle longest is taken first.
    engine::Handle<T> h = idle.front();
    idle.erase(idle.begin());
    if (T* item = h.get()) {
      active.push_back(h);
      return item;
    }
  }
  return nullptr;
}

template <class T>
void MoveTo(T* item, std::vector<engine::Handle<T>>& from, std::vector<engine::Handle<T>>& to) {
  if (!item) return;
  auto it = std::find_if(from.begin(), from.end(), [item](const engine::Handle<T>& h) { return h.get() == item; });
  if (it == from.end()) return;  // not in use: returning it twice changes nothing
  // The handle is copied before the erase, which invalidates the iterator.
  to.push_back(*it);
  from.erase(it);
}

}  // namespace

// A freshly built tree has no parent to own it, so the shared pointer is stored before the raw one
// is returned; otherwise the tree would die on return.
engine::Node* PerfabManager::MakeDetached(const std::string& path) {
  auto tmpl = engine::Resources::LoadTemplate(path);
  if (!tmpl) return nullptr;
  std::shared_ptr<engine::Node> tree = tmpl->Build();
  if (!tree) return nullptr;
  detached_.push_back(tree);
  return tree.get();
}

template <class T>
static T* NewWidget(engine::Node* n, const std::string& path) {
  if (!n) return nullptr;
  T* c = n->GetComponent<T>();
  if (!c) engine::Log::Error("PerfabManager: template \"" + path + "\" has no pooled widget on its root");
  return c;
}

// Init runs only on a newly built figure; a reused one comes back as it was left when returned.
JumpGold* PerfabManager::GetJumpGold() {
  if (JumpGold* idle = TakeIdle(unactiveJumpGold, activeJumpGold)) return idle;
  JumpGold* made = NewWidget<JumpGold>(MakeDetached(kJumpGoldPath), kJumpGoldPath);
  if (!made) return nullptr;
  made->Init();
  activeJumpGold.push_back(made->handle<JumpGold>());
  return made;
}

void PerfabManager::RemoveJump(JumpGold* item) { MoveTo(item, activeJumpGold, unactiveJumpGold); }

TipsUI* PerfabManager::GetTips() {
  if (TipsUI* idle = TakeIdle(unactiveTips, activeTips)) return idle;
  TipsUI* made = NewWidget<TipsUI>(MakeDetached(kTipsPath), kTipsPath);
  if (!made) return nullptr;
  made->Init();
  activeTips.push_back(made->handle<TipsUI>());
  return made;
}

void PerfabManager::RemoveTips(TipsUI* item) { MoveTo(item, activeTips, unactiveTips); }

ParticlesCon* PerfabManager::GetParticle(const std::string& name) {
  auto& active = activeParticles[name];
  auto& idle = unactiveParticles[name];
  if (ParticlesCon* reused = TakeIdle(idle, active)) return reused;
  std::string path = kParticlePath + name;
  ParticlesCon* made = NewWidget<ParticlesCon>(MakeDetached(path), path);
  if (!made) return nullptr;
  // The name is the key of both lists, and StopParticle returns only effects that have one.
  // Changing the id while the effect is in use would make RemoveParticle search the wrong list and
  // find nothing.
  made->SetId(name);
  made->Init(1);
  active.push_back(made->handle<ParticlesCon>());
  return made;
}

void PerfabManager::RemoveParticle(ParticlesCon* item) {
  if (!item) return;
  MoveTo(item, activeParticles[item->id], unactiveParticles[item->id]);
}

// Forgets the handles without destroying the nodes. An effect still playing at this point is no
// longer listed when it stops, so it does not return to the idle list.
void PerfabManager::ClearParticle() {
  activeParticles.clear();
  unactiveParticles.clear();
}

BtnHeroItem* PerfabManager::GetBtnHeroSkill() {
  BtnHeroItem* item = TakeIdle(unactiveBtnHeroSkill, activeBtnHeroSkill);
  if (!item) {
    item = NewWidget<BtnHeroItem>(MakeDetached(kBtnHeroSkillPath), kBtnHeroSkillPath);
    if (!item) return nullptr;
    item->Init();
    activeBtnHeroSkill.push_back(item->handle<BtnHeroItem>());
  }
  // New and reused items are both switched on here, the counterpart of the hiding in
  // RemoveBtnHeroSkill.
  item->node()->SetActive(true);
  return item;
}

void PerfabManager::RemoveBtnHeroSkill(BtnHeroItem* item) {
  if (!item) return;
  item->node()->SetActive(false);
  MoveTo(item, activeBtnHeroSkill, unactiveBtnHeroSkill);
}

// Counts list entries, not live widgets: a handle whose widget was destroyed still counts while it
// is listed.
size_t PerfabManager::PooledCount() const {
  size_t n = activeJumpGold.size() + unactiveJumpGold.size() + activeTips.size() + unactiveTips.size() +
             activeHeroInfo.size() + unactiveHeroInfo.size() + activeBtnHeroSkill.size() + unactiveBtnHeroSkill.size();
  for (const auto& [name, list] : activeParticles) n += list.size();
  for (const auto& [name, list] : unactiveParticles) n += list.size();
  return n;
}

// Gives up the pool's share of the trees; one that is also held elsewhere lives on.
void PerfabManager::OnDestroy() { detached_.clear(); }
