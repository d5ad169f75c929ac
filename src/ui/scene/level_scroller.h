// The level's background: layers of repeating segments that move left together when the player
// advances to the next obstacle. Every layer moves by the same world distance; the depth of a
// layer's segments and the perspective camera make the parallax.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::engine {
class PoolManager;
}

namespace orvik::platform {
template <class T>
class Fields;
class TemplateLibrary;
}  // namespace orvik::platform

namespace orvik::ui::scene {

// One piece of a layer; its bounds give the width by which segments repeat.
class LevelSegment final : public platform::Component {
 public:
  glm::vec3 center{0};
  glm::vec3 extents{10, 0, 0};
  float Width() const { return 2 * extents.x; }
  void SetWidth(float width) { extents = {width / 2, 0, 0}; }
  static void Describe(platform::Fields<LevelSegment>& f);
};

class ILevelSettingConfig {
 public:
  virtual ~ILevelSettingConfig() = default;
  virtual int Index() const = 0;
  virtual const std::string& AmbientMusicName() const = 0;
};

// A background setting: its layers (the first is the floor), its light and its ambient sound.
class LevelSettingConfig final : public platform::Component, public ILevelSettingConfig {
 public:
  int _index = 0;
  std::string _atlas;
  std::string _ambientMusicName;
  platform::TemplateRef _lightPrefab;
  std::vector<platform::TemplateRef> _layers;

  int Index() const override { return _index; }
  const std::string& AmbientMusicName() const override { return _ambientMusicName; }

  // "levelsetting_<n>" from the asset storages, else the template "scene/levels/levelsetting_<n>" of
  // the library given to `SetLibrary`; throws std::runtime_error "No config for setting: <n>".
  static const LevelSettingConfig& Load(int setting, const std::string& bundlePath = "");
  static void SetLibrary(platform::TemplateLibrary* library);
  static void Describe(platform::Fields<LevelSettingConfig>& f);
};

// One layer of the current setting while it is shown: three live segments, left to right.
class LevelLayer {
 public:
  static constexpr float ScrollResetThreshold = -300;
  using CreateFunc = std::function<LevelSegment*(const platform::Node&)>;
  using DestroyFunc = std::function<void(LevelSegment&)>;

  explicit LevelLayer(platform::TemplateRef segmentPrefab) : _segmentPrefab(std::move(segmentPrefab)) {}

  platform::Node* Root() const { return _root.Get(); }
  bool Visible() const;
  void SetVisible(bool value);
  const std::vector<generic::Ref<LevelSegment>>& Segments() const { return _spawnedSegments; }

  void Initialize(platform::Node& levelRoot, CreateFunc create, DestroyFunc destroy);
  void SpawnInitialSegments();
  void AddInitialSegments(const std::vector<LevelSegment*>& segments);
  void Clear();
  void BeginScroll();
  void UpdateScroll(float baseSpeed, float deltaTime, float maxDistance);
  void SwitchSegments();
  LevelSegment* SpawnSegment(float pos);
  bool CheckIfInitialized() const { return _createFunc && _destroyFunc; }

 private:
  float TemplateWidth() const;

  platform::TemplateRef _segmentPrefab;
  std::vector<generic::Ref<LevelSegment>> _spawnedSegments;
  float _positionBeforeScroll = 0;
  generic::Ref<platform::Node> _root;
  CreateFunc _createFunc;
  DestroyFunc _destroyFunc;
};

class ILevelScroller {
 public:
  virtual ~ILevelScroller() = default;
  virtual bool Stopped() const = 0;
  virtual float CurrentSpeed() const = 0;
  virtual platform::Node& Root() const = 0;
  virtual platform::Node* FloorLayerRoot() const = 0;
  virtual void Toggle(bool value) = 0;
  virtual void Clear() = 0;
  virtual generic::Steps ScrollForDistance(float distance, float time) = 0;
  virtual void SwitchSetting(const ILevelSettingConfig& setting,
                             const std::vector<std::vector<LevelSegment*>>* segments = nullptr) = 0;
  virtual void Stop() = 0;
  virtual void ReplaceLightSource(const platform::TemplateRef& lightPrefab) = 0;
};

class LevelScroller final : public platform::Component, public ILevelScroller {
 public:
  static constexpr const char* LightRootName = "Light";

  LevelScroller();
  ~LevelScroller() override;

  bool Stopped() const override { return _shouldStop; }
  float CurrentSpeed() const override { return _currentSpeed; }
  platform::Node& Root() const override { return OwnerNode(); }
  platform::Node* FloorLayerRoot() const override { return _floorLayerRoot.Get(); }
  void Toggle(bool value) override;
  void Clear() override;
  generic::Steps ScrollForDistance(float distance, float time) override;
  void SwitchSetting(const ILevelSettingConfig& setting,
                     const std::vector<std::vector<LevelSegment*>>* segments = nullptr) override;
  void Stop() override { _shouldStop = true; }
  void ReplaceLightSource(const platform::TemplateRef& lightPrefab) override;

  const std::vector<std::unique_ptr<LevelLayer>>& Layers() const { return _layers; }

  void Awake() override;
  static void Describe(platform::Fields<LevelScroller>& f);

 private:
  std::vector<std::unique_ptr<LevelLayer>> _layers;
  generic::Ref<platform::Node> _lightRoot;
  generic::Ref<platform::Node> _floorLayerRoot;
  float _distanceTraveled = 0;
  bool _shouldStop = false;
  float _currentSpeed = 0;
  std::unique_ptr<engine::PoolManager> _poolManager;
};

}  // namespace orvik::ui::scene
