/*
 * Builds a storey's wall from its templates, plays its collapse effect after a short delay, and
 * stacks storeys into a tower. The delay is a routine that Update moves on, and OnDisable drops
 * whatever still waits. Tower works out every position anew from the list order when a storey is
 * added; taking one out moves nothing.
 */
#include "onboarding/tower/tower_level.h"

#include <algorithm>

#include "engine/fx/prefab_fx.h"
#include "generic/random/random.h"
#include "generic/routines/routine_clock.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::onboarding {

void TowerLevel::Describe(platform::Fields<TowerLevel>& f) {
  f.Optional("_characterRoot", &TowerLevel::_characterRoot)
      .Optional("_wallRoot", &TowerLevel::_wallRoot)
      .Optional("_variants", &TowerLevel::_variants)
      .Optional("_bottomVariant", &TowerLevel::_bottomVariant)
      .Optional("_topVariant", &TowerLevel::_topVariant)
      .Optional("_topBossVariant", &TowerLevel::_topBossVariant)
      .Optional("_collapseEffect", &TowerLevel::_collapseEffect)
      .Optional("_collapseScale", &TowerLevel::_collapseScale)
      .Optional("_height", &TowerLevel::_height);
}

void TowerLevel::Init(TowerLevelVariant variant) {
  int count = static_cast<int>(_variants.size());
  int index = count > 0 ? generic::random_utils::Next(count) : 0;
  // With a single model this loop would never end, so a repeat is refused only when there are two
  // or more.
  if (count > 1)
    while (index == PrevVariant) index = generic::random_utils::Next(count);
  // Remembered for every storey, even when a bottom or top template is then used instead.
  if (count > 0) PrevVariant = index;
  const platform::TemplateRef* ordinary = count > 0 ? &_variants[static_cast<std::size_t>(index)] : nullptr;
  const platform::TemplateRef* chosen = nullptr;
  switch (variant) {
    case TowerLevelVariant::TopBoss:
      chosen = &_topBossVariant;
      break;
    case TowerLevelVariant::Bottom:
      // Only the bottom falls back to an ordinary model; a top storey without its template gets no
      // wall.
      chosen = _bottomVariant ? &_bottomVariant : ordinary;
      break;
    case TowerLevelVariant::Normal:
      chosen = ordinary;
      break;
    default:
      chosen = &_topVariant;
      break;
  }
  if (chosen == nullptr || !*chosen) return;
  platform::Node* parent = _wallRoot.Get() != nullptr ? _wallRoot.Get() : &OwnerNode();
  _wall = &chosen->Instantiate(parent);
}

void TowerLevel::PlayCollapse() {
  if (!_collapseEffect) return;
  platform::Node& copy = _collapseEffect.Instantiate(&OwnerNode());
  copy.SetLocalPosition(glm::vec3(0));
  // The routine outlives this call, so it holds a reference it can test after the wait.
  generic::Ref<platform::Node> effect(&copy);
  _routines.Add(Wait(0.055F, [effect] {
    if (platform::Node* node = effect.Get())
      if (auto* fx = node->GetComponent<engine::PrefabFX>()) fx->Play(nullptr, false, 1);
  }));
}

generic::Steps TowerLevel::Wait(float delay, std::function<void()> action) {
  float elapsed = 0;
  // With a delay of 0.055 and frames of 0.02 the action runs after the third frame, at 0.06.
  while (elapsed < delay) {
    co_yield generic::NextFrame();
    elapsed += generic::RoutineClock().ScaledFrameTime();
  }
  if (action) action();
}

void TowerLevel::Update(const platform::FrameTime&) { _routines.MoveNext(); }

// A storey that goes away takes its pending effects with it.
void TowerLevel::OnDisable() { _routines.Clear(); }

void Tower::AddLevel(TowerLevel& level) {
  if (platform::Node* root = _root.Get()) level.OwnerNode().SetParent(root, false);
  _levels.emplace_back(&level);
  Refresh();
}

void Tower::RemoveLevel(TowerLevel& level) {
  std::erase_if(_levels, [&level](const generic::Ref<TowerLevel>& t) { return t.Get() == &level; });
}

void Tower::Refresh() {
  float height = 0;
  for (const auto& entry : _levels) {
    TowerLevel* level = entry.Get();
    if (level == nullptr) continue;
    platform::Node& node = level->OwnerNode();
    node.SetLocalPosition({0, height, 0});
    // Read after the local position is set, so it holds the new place in the world.
    level->PlacePosition = node.Position();
    node.SetLocalScale(glm::vec3(1));
    node.SetActive(true);
    // Heights 1, 1.5 and 1 put the storeys at 0, 1 and 2.5.
    height += level->Height();
  }
}

}  // namespace orvik::onboarding
