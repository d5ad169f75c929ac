// Puts a monster model on the level's floor for each obstacle: the model comes from its pool and
// stands a whole number of slots ahead of the fighting spot, scaled and turned, with a soul ring
// when it drops souls; monsters that scrolled off the left go back to the pool.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::engine {
class PoolManager;
}

namespace orvik::model {
class IObstacle;
}

namespace orvik::platform {
template <class T>
class Fields;
}

namespace orvik::ui::scene {

class MonsterAnimationController;

// A range of turns, drawn uniformly with both ends included.
struct AngleRange {
  float From = 0;
  float To = 360;
  float Random() const;
};

class IObstacleController {
 public:
  virtual ~IObstacleController() = default;
  virtual float DistanceBetweenObstacles() const = 0;
  virtual bool SceneIsMoving() const = 0;
  virtual void SetSceneIsMoving(bool value) = 0;
  virtual void ClearObstacles() = 0;
  virtual void ClearAssets() = 0;
  // None when the model was not preloaded.
  virtual MonsterAnimationController* SpawnObstacleWithOffset(const model::IObstacle& obstacle,
                                                              platform::Node& parent, bool applyRotation,
                                                              int offset, bool tryEnableTaunts = true) = 0;
  virtual void PreloadLevelObjects(const std::vector<std::string>& mobModels) = 0;
};

class ObstacleController final : public platform::Component, public IObstacleController {
 public:
  static constexpr float RemoveDistance = -9;

  float _normalMonsterFrom = 0;
  float _normalMonsterTo = 360;
  float _bossRotationAngle = 120;
  float _distanceBetweenObstacles = 3;
  float _landscapeDistanceBetweenObstacles = 4;
  platform::TemplateRef _soulRingFXPrefab;
  // The model templates this scene knows, each found by its root's name.
  std::vector<platform::TemplateRef> _models;

  ObstacleController();
  ~ObstacleController() override;

  float DistanceBetweenObstacles() const override;
  bool SceneIsMoving() const override { return _sceneIsMoving; }
  void SetSceneIsMoving(bool value) override;
  void ClearObstacles() override;
  void ClearAssets() override;
  MonsterAnimationController* SpawnObstacleWithOffset(const model::IObstacle& obstacle,
                                                      platform::Node& parent, bool applyRotation, int offset,
                                                      bool tryEnableTaunts = true) override;
  void PreloadLevelObjects(const std::vector<std::string>& mobModels) override;

  void Initialize();
  const std::vector<generic::Ref<MonsterAnimationController>>& Monsters() const {
    return _monsterControllers;
  }
  std::size_t SoulRingCount() const { return _soulRingFXList.size(); }
  int ActiveTauntsMonsterIndex() const { return _activeTauntsMonsterIndex; }
  engine::PoolManager* Pool() const { return _poolManager.get(); }

  void OnEnable() override;
  void OnDisable() override;
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<ObstacleController>& f);

 private:
  const platform::Node* GetPrefab(const std::string& name) const;
  void ReturnOrDestroy(platform::Node& node);

  std::unique_ptr<engine::PoolManager> _poolManager;
  std::vector<generic::Ref<MonsterAnimationController>> _monsterControllers;
  std::vector<generic::Ref<platform::Node>> _soulRingFXList;
  std::map<std::string, const platform::Node*> _cachedPrefabs;
  bool _sceneIsMoving = false;
  int _activeTauntsMonsterIndex = 0;
};

}  // namespace orvik::ui::scene
