/*
 * Takes monster models from a pool, places them in slots and gives them back once they have
 * scrolled past the removal line. Names must first be resolved by PreloadLevelObjects, because
 * spawning looks only in that cache. Monsters and soul rings are held in two lists of refs, and a
 * ring always goes back before the monster it hangs on. An index into the monster list tells whose
 * turn it is to taunt; starting to move advances it, and removing monsters pulls it back.
 */
#include "ui/scene/obstacle_controller.h"

#include <algorithm>

#include "engine/assets/asset_storage.h"
#include "engine/orientation/orientation.h"
#include "engine/pools/pool_manager.h"
#include "generic/random/random.h"
#include "model/obstacles/obstacle.h"
#include "platform/animation/animator.h"
#include "platform/scene/node.h"
#include "platform/system/log.h"
#include "platform/templates/fields.h"
#include "ui/scene/monster_animation_controller.h"

namespace orvik::ui::scene {

float AngleRange::Random() const {
  // Both ends may come out: the draw is over [0, 1] in steps of 1 / 2^24.
  double t = static_cast<double>(generic::random_utils::Shared().Next(0, (1 << 24) + 1)) / (1 << 24);
  // With From 0 and To 360, a draw of 2^23 gives t = 0.5 and an angle of 180.
  return From + static_cast<float>(t) * (To - From);
}

// Defined here, where PoolManager is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
ObstacleController::ObstacleController() = default;
ObstacleController::~ObstacleController() = default;

float ObstacleController::DistanceBetweenObstacles() const {
  // Read on each call, so a change of orientation affects later spawns but does not move monsters
  // already placed.
  return engine::OR::Landscape() ? _landscapeDistanceBetweenObstacles : _distanceBetweenObstacles;
}

// Enabling, preloading and spawning each call this, so whichever comes first creates the pool and
// the others reuse it.
void ObstacleController::Initialize() {
  if (!_poolManager) _poolManager = std::make_unique<engine::PoolManager>(&OwnerNode().OwnerWorld());
}

void ObstacleController::OnEnable() { Initialize(); }

void ObstacleController::OnDisable() {
  if (_poolManager) _poolManager->Clear(true);
}

// The scene's own templates win over the asset storage when both know the name. The result may be
// null.
const platform::Node* ObstacleController::GetPrefab(const std::string& name) const {
  for (const platform::TemplateRef& model : _models)
    if (model && model.Prototype().Name() == name) return &model.Prototype();
  return engine::AssetStorage::GetObject(name);
}

void ObstacleController::PreloadLevelObjects(const std::vector<std::string>& mobModels) {
  Initialize();
  std::vector<const platform::Node*> templates;
  for (const std::string& name : mobModels) {
    const platform::Node* prefab = GetPrefab(name);
    // A failed lookup is cached as null too; spawning treats it like a name that was never
    // preloaded and reports it.
    _cachedPrefabs[name] = prefab;
    if (prefab != nullptr) templates.push_back(prefab);
  }
  if (_soulRingFXPrefab) templates.push_back(&_soulRingFXPrefab.Prototype());
  std::vector<engine::PoolPreloadData> preload;
  for (const platform::Node* prefab : templates) {
    // Several monsters may share a template: the names A, B, A give two preload entries, not
    // three.
    bool seen =
        std::any_of(preload.begin(), preload.end(), [&](const auto& p) { return p.Original == prefab; });
    if (!seen) preload.push_back({prefab, 2, 2});
  }
  _poolManager->PreloadStacks(preload, true, false, false);
}

MonsterAnimationController* ObstacleController::SpawnObstacleWithOffset(const model::IObstacle& obstacle,
                                                                        platform::Node& parent,
                                                                        bool applyRotation, int offset,
                                                                        bool tryEnableTaunts) {
  Initialize();
  const std::string name = obstacle.PrefabName().value_or("");
  auto found = _cachedPrefabs.find(name);
  if (found == _cachedPrefabs.end() || found->second == nullptr) {
    platform::EngineLog::Error("ObstacleController: Couldn't find prefab for model ID '" + name +
                               "'. Probably it was not preloaded.");
    return nullptr;
  }
  // The world origin in the parent's space, so slots are counted from there however far the parent
  // has scrolled. With an unscaled, unrotated parent at x = -5, base.x is 5; offset 2 at distance
  // 3 gives local x 11, which is world x 6.
  glm::vec3 base = parent.InverseTransformPoint({0, 0, 0});
  auto pooled = _poolManager->Pop(*found->second, glm::vec3(0), &parent, true);
  platform::Node& instance = *pooled->Instance();
  instance.SetLocalPosition(
      {base.x + DistanceBetweenObstacles() * static_cast<float>(offset), base.y, base.z});
  float scale = obstacle.ModelScaleFactor();
  instance.SetLocalScale({scale, scale, scale});
  if (obstacle.SoulsReward() > 0 && _soulRingFXPrefab) {
    // The ring is parented to the model and moves with it; the list entry is what later lets it be
    // returned separately.
    auto ring = _poolManager->Pop(_soulRingFXPrefab.Prototype(), glm::vec3(0), &instance, true);
    _soulRingFXList.emplace_back(ring->Instance());
  }
  auto* controller = instance.GetComponent<MonsterAnimationController>();
  if (controller == nullptr) {
    platform::EngineLog::Error("ObstacleController: the model '" + name +
                               "' has no MonsterAnimationController");
    _poolManager->Push(instance);
    return nullptr;
  }
  // A pooled model comes back as it was left, often dead: start it from its first state again.
  if (auto* animator = controller->Animator()) {
    controller->ResetTriggers();
    // ResetTriggers leaves this one alone, and a leftover hit would play as soon as the model
    // appears.
    animator->ResetTrigger(MonsterAnimationController::DamageTrigger());
    if (animator->HasState(0, platform::AnimatorHash("Idle"))) animator->Play("Idle", 0, 0.0F);
  }
  AngleRange normal{_normalMonsterFrom, _normalMonsterTo};
  // Without rotation the angle is 0, a boss gets its fixed angle, and other monsters get a random
  // one from the normal range.
  float angle = !applyRotation                                 ? 0
                : obstacle.Type() == model::ObstacleType::Boss ? _bossRotationAngle
                                                               : normal.Random();
  controller->SetRotationAngle(angle);
  controller->SetIsMoving(_sceneIsMoving);
  // Only the first monster starts taunting at spawn; later ones get their turn from
  // SetSceneIsMoving. The test has to come before the append below, which makes the list
  // non-empty. A boss taunts with its attack animation.
  if (tryEnableTaunts && _monsterControllers.empty())
    controller->TryEnableTaunts(obstacle.Type() == model::ObstacleType::Boss);
  _monsterControllers.emplace_back(controller);
  return controller;
}

// With monsters 0, 1 and 2, moving off silences 0 and sets the index to 1, and stopping lets 1
// taunt. Each call with true advances the index, even a repeated one, so pass true once per move.
void ObstacleController::SetSceneIsMoving(bool value) {
  _sceneIsMoving = value;
  const int count = static_cast<int>(_monsterControllers.size());
  if (value) {
    if (_activeTauntsMonsterIndex < count)
      if (auto* m = _monsterControllers[static_cast<std::size_t>(_activeTauntsMonsterIndex)].Get())
        m->DisableTaunts();
    ++_activeTauntsMonsterIndex;
  } else if (_activeTauntsMonsterIndex < count) {
    if (auto* m = _monsterControllers[static_cast<std::size_t>(_activeTauntsMonsterIndex)].Get())
      m->TryEnableTaunts(false);
  }
  for (auto& monster : _monsterControllers)
    if (auto* m = monster.Get()) m->SetIsMoving(value);
}

void ObstacleController::ReturnOrDestroy(platform::Node& node) {
  // Nodes the pool does not know are destroyed instead of pushed.
  if (_poolManager && _poolManager->IsObjectRegistered(node)) {
    _poolManager->Push(node);
  } else {
    node.Destroy();
  }
}

void ObstacleController::Update(const platform::FrameTime&) {
  // Monsters and rings are taken away only while the scene moves.
  if (!_sceneIsMoving) return;
  std::erase_if(_soulRingFXList, [this](generic::Ref<platform::Node>& ring) {
    platform::Node* node = ring.Get();
    if (node == nullptr) return true;
    // A ring that its pool already took back (its monster went first) is no longer ours.
    if (!node->ActiveInHierarchy() && node->Parent() != nullptr &&
        node->Parent()->GetComponent<MonsterAnimationController>() == nullptr)
      return true;
    if (node->Position().x >= RemoveDistance) return false;
    ReturnOrDestroy(*node);
    return true;
  });
  int removed = 0;
  std::erase_if(_monsterControllers, [&](generic::Ref<MonsterAnimationController>& monster) {
    MonsterAnimationController* m = monster.Get();
    if (m == nullptr) {
      // Monsters destroyed elsewhere count as removed too, since their list entries go as well and
      // the index must follow.
      ++removed;
      return true;
    }
    if (m->OwnerNode().Position().x >= RemoveDistance) return false;
    // The soul ring rides on the monster: give it back first, or the pool would keep it inside the model.
    for (auto it = _soulRingFXList.begin(); it != _soulRingFXList.end();) {
      platform::Node* ring = it->Get();
      if (ring != nullptr && ring->IsChildOf(m->OwnerNode()) && ring != &m->OwnerNode()) {
        ReturnOrDestroy(*ring);
        it = _soulRingFXList.erase(it);
      } else {
        ++it;
      }
    }
    ReturnOrDestroy(m->OwnerNode());
    ++removed;
    return true;
  });
  // Keeps the index on the same monster when earlier entries are erased: index 1 with monster 0
  // gone becomes 0. It does not fall below 0.
  _activeTauntsMonsterIndex = std::max(0, _activeTauntsMonsterIndex - removed);
}

// Returns the monsters wherever they stand, rings first as in Update, and starts the taunt order
// again from 0. The moving flag stays as it was.
void ObstacleController::ClearObstacles() {
  for (auto& monster : _monsterControllers) {
    MonsterAnimationController* m = monster.Get();
    if (m == nullptr) continue;
    for (auto it = _soulRingFXList.begin(); it != _soulRingFXList.end();) {
      platform::Node* ring = it->Get();
      if (ring != nullptr && ring->IsChildOf(m->OwnerNode())) {
        ReturnOrDestroy(*ring);
        it = _soulRingFXList.erase(it);
      } else {
        ++it;
      }
    }
    ReturnOrDestroy(m->OwnerNode());
  }
  _monsterControllers.clear();
  _activeTauntsMonsterIndex = 0;
}

void ObstacleController::ClearAssets() {
  if (_poolManager) _poolManager->Clear(true);
  _soulRingFXList.clear();
  // After this, spawning fails until PreloadLevelObjects has filled the cache again.
  _cachedPrefabs.clear();
}

// Only the settings are listed; the pool, the lists and the taunt index are run-time state.
void ObstacleController::Describe(platform::Fields<ObstacleController>& f) {
  f.Optional("normalAngleFrom", &ObstacleController::_normalMonsterFrom)
      .Optional("normalAngleTo", &ObstacleController::_normalMonsterTo)
      .Optional("bossRotationAngle", &ObstacleController::_bossRotationAngle)
      .Optional("distanceBetweenObstacles", &ObstacleController::_distanceBetweenObstacles)
      .Optional("landscapeDistanceBetweenObstacles", &ObstacleController::_landscapeDistanceBetweenObstacles)
      .Optional("soulRing", &ObstacleController::_soulRingFXPrefab)
      .Optional("models", &ObstacleController::_models);
}

}  // namespace orvik::ui::scene
