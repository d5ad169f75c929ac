/*
 * Builds a level background out of layers and rolls it left, adding a segment on the right for
 * each one dropped on the left. SwitchSetting turns a setting's templates into layers and gives
 * each a pair of callbacks bound to the scroller's pool, through which the layers get and return
 * segments. ScrollForDistance is a coroutine that records each layer's start, then moves them all
 * once a frame until the distance is covered or Stop is called. A layer needs Initialize before it
 * can spawn and BeginScroll before it moves.
 */
#include "ui/scene/level_scroller.h"

#include <cmath>
#include <stdexcept>

#include "engine/assets/asset_storage.h"
#include "engine/pools/pool_manager.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_clock.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/system/log.h"
#include "platform/templates/fields.h"
#include "platform/templates/template_library.h"
#include "platform/world/kept_state.h"

namespace orvik::ui::scene {

namespace {

generic::Ref<platform::TemplateLibrary>& Library() {
  static generic::Ref<platform::TemplateLibrary> library;
  return library;
}

}  // namespace

void LevelSegment::Describe(platform::Fields<LevelSegment>& f) {
  f.Optional("center", &LevelSegment::center).Optional("extents", &LevelSegment::extents);
}

void LevelSettingConfig::SetLibrary(platform::TemplateLibrary* library) { Library() = library; }

// The second argument is ignored. A stored node without the component does not end the search,
// which goes on to the library. The caller gets a reference to a component that stays with its
// node.
const LevelSettingConfig& LevelSettingConfig::Load(int setting, const std::string&) {
  const std::string name = "levelsetting_" + std::to_string(setting);
  if (platform::Node* stored = engine::AssetStorage::GetObject(name))
    if (auto* config = stored->GetComponent<LevelSettingConfig>()) return *config;
  if (platform::TemplateLibrary* library = Library().Get()) {
    try {
      if (auto* config = library->Get("scene/levels/" + name).GetComponent<LevelSettingConfig>())
        return *config;
    } catch (const std::exception&) {
      // No such template, or a broken one: both are a missing setting to the caller.
    }
  }
  throw std::runtime_error("No config for setting: " + std::to_string(setting));
}

void LevelSettingConfig::Describe(platform::Fields<LevelSettingConfig>& f) {
  f.Optional("index", &LevelSettingConfig::_index)
      .Optional("atlas", &LevelSettingConfig::_atlas)
      .Optional("ambientMusicName", &LevelSettingConfig::_ambientMusicName)
      .Optional("lightPrefab", &LevelSettingConfig::_lightPrefab)
      .Optional("layers", &LevelSettingConfig::_layers);
}

bool LevelLayer::Visible() const { return _root && _root->ActiveSelf(); }

void LevelLayer::SetVisible(bool value) {
  if (platform::Node* root = _root.Get(); root != nullptr && root->ActiveSelf() != value)
    root->SetActive(value);
}

float LevelLayer::TemplateWidth() const {
  if (!_segmentPrefab) return 0;
  auto* segment = _segmentPrefab.Prototype().GetComponent<LevelSegment>();
  return segment != nullptr ? segment->Width() : 0;
}

void LevelLayer::Initialize(platform::Node& levelRoot, CreateFunc create, DestroyFunc destroy) {
  _createFunc = std::move(create);
  _destroyFunc = std::move(destroy);
  _spawnedSegments.clear();
  _spawnedSegments.reserve(3);
  platform::Node& root = levelRoot.AddChild(_segmentPrefab ? _segmentPrefab.Prototype().Name() : "Layer");
  root.SetLocalPosition({0, 0, 0});
  _root = &root;
}

// `pos` is the local x under the root, while height and depth come from the template. The caller
// must add the result to `_spawnedSegments`, or Clear will not return it.
LevelSegment* LevelLayer::SpawnSegment(float pos) {
  if (!CheckIfInitialized() || !_segmentPrefab || !_root) return nullptr;
  const platform::Node& prefab = _segmentPrefab.Prototype();
  LevelSegment* segment = _createFunc(prefab);
  if (segment == nullptr) return nullptr;
  platform::Node& node = segment->OwnerNode();
  node.SetParent(_root.Get(), false);
  node.SetLocalPosition({pos, prefab.LocalPosition().y, prefab.LocalPosition().z});
  return segment;
}

void LevelLayer::SpawnInitialSegments() {
  if (!_root) return;
  const float p = _root->Position().x;
  const float w = TemplateWidth();
  // Width 20 and a root at 0 give -20, 0 and 20. The left-to-right order matters: SwitchSegments
  // drops the front and extends from the back.
  for (float pos : {p - w, p, p + w})
    if (LevelSegment* segment = SpawnSegment(pos)) _spawnedSegments.emplace_back(segment);
}

void LevelLayer::AddInitialSegments(const std::vector<LevelSegment*>& segments) {
  for (LevelSegment* segment : segments) {
    if (segment == nullptr) continue;
    // No position is set, unlike in SpawnSegment: placing the segments and listing them left to
    // right is up to the caller.
    segment->OwnerNode().SetParent(_root.Get(), true);
    _spawnedSegments.emplace_back(segment);
  }
}

void LevelLayer::Clear() {
  for (auto& segment : _spawnedSegments)
    if (LevelSegment* s = segment.Get(); s != nullptr && _destroyFunc) _destroyFunc(*s);
  _spawnedSegments.clear();
}

void LevelLayer::BeginScroll() {
  if (_root) _positionBeforeScroll = _root->Position().x;
}

void LevelLayer::UpdateScroll(float baseSpeed, float deltaTime, float maxDistance) {
  platform::Node* root = _root.Get();
  if (root == nullptr) return;
  // The max stops the last step at the target: with a start of 0 and a distance of 30, a step from
  // -27 to -33 ends at -30.
  float x = std::max(root->Position().x - baseSpeed * deltaTime, _positionBeforeScroll - maxDistance);
  root->SetPosition({x, 0, 0});
  if (x <= ScrollResetThreshold) {
    // Keep world numbers small: the root jumps back and its children the other way, so nothing moves.
    root->SetPosition({x - ScrollResetThreshold, 0, 0});
    // The start moves with the root, so the distance left stays the same. At x -301 with a start
    // of -280 and a distance of 30, the root goes to -1 and the start to 20; the target turns from
    // -310 into -10, 9 away both times.
    _positionBeforeScroll -= ScrollResetThreshold;
    for (std::size_t i = 0; i < root->ChildCount(); ++i) {
      platform::Node& child = root->Child(i);
      glm::vec3 local = child.LocalPosition();
      child.SetLocalPosition({local.x + ScrollResetThreshold, local.y, local.z});
    }
    return;
  }
  if (_spawnedSegments.size() >= 2) {
    // Waits until the second segment's right edge is left of world 0. With width 20 and centres
    // -20, 0 and 20, that takes more than 10 of travel; the first then goes and a new one appears
    // at local 40.
    if (LevelSegment* second = _spawnedSegments[1].Get();
        second != nullptr && second->OwnerNode().Position().x + second->Width() / 2 < 0)
      SwitchSegments();
  }
}

void LevelLayer::SwitchSegments() {
  if (!CheckIfInitialized()) return;
  if (!_spawnedSegments.empty()) {
    if (LevelSegment* first = _spawnedSegments.front().Get()) _destroyFunc(*first);
    _spawnedSegments.erase(_spawnedSegments.begin());
  }
  float lastX = 0;
  if (!_spawnedSegments.empty())
    if (LevelSegment* last = _spawnedSegments.back().Get()) lastX = last->OwnerNode().LocalPosition().x;
  if (LevelSegment* segment = SpawnSegment(lastX + TemplateWidth())) _spawnedSegments.emplace_back(segment);
}

LevelScroller::LevelScroller() = default;
LevelScroller::~LevelScroller() = default;

void LevelScroller::Awake() {
  _lightRoot = OwnerNode().OwnerWorld().Find(LightRootName);
  if (!_lightRoot) _lightRoot = OwnerNode().Find(LightRootName);
  _poolManager = std::make_unique<engine::PoolManager>(&OwnerNode().OwnerWorld());
}

void LevelScroller::Toggle(bool value) {
  OwnerNode().Root().SetActive(value);
  if (platform::Node* light = _lightRoot.Get()) light->SetActive(value);
}

void LevelScroller::Clear() {
  for (auto& layer : _layers) {
    // Segments go back before the root is destroyed; the other way round they would go down with
    // their parent instead of returning to the pool.
    layer->Clear();
    if (platform::Node* root = layer->Root()) root->Destroy();
  }
  _layers.clear();
  _floorLayerRoot = nullptr;
}

void LevelScroller::ReplaceLightSource(const platform::TemplateRef& lightPrefab) {
  platform::Node* light = _lightRoot.Get();
  if (!lightPrefab || light == nullptr) return;
  for (auto* kept : light->GetComponentsInChildren<platform::Light>(platform::Search::IncludeInactive))
    kept->OwnerNode().Destroy();
  lightPrefab.Instantiate(light);
}

void LevelScroller::SwitchSetting(const ILevelSettingConfig& setting,
                                  const std::vector<std::vector<LevelSegment*>>* segments) {
  const auto* config = dynamic_cast<const LevelSettingConfig*>(&setting);
  // Another implementation of the interface leaves the present background untouched. The setting's
  // light is not applied in this method; that takes a call to ReplaceLightSource.
  if (config == nullptr) return;
  Clear();
  if (!_poolManager) _poolManager = std::make_unique<engine::PoolManager>(&OwnerNode().OwnerWorld());
  engine::PoolManager* pool = _poolManager.get();
  for (const platform::TemplateRef& segmentPrefab : config->_layers)
    _layers.push_back(std::make_unique<LevelLayer>(segmentPrefab));
  for (std::size_t i = 0; i < _layers.size(); ++i) {
    LevelLayer& layer = *_layers[i];
    layer.Initialize(
        OwnerNode(),
        [pool](const platform::Node& prefab) -> LevelSegment* {
          auto pooled = pool->Pop(prefab, glm::vec3(0), nullptr, true);
          return pooled && pooled->Instance() ? pooled->Instance()->GetComponent<LevelSegment>() : nullptr;
        },
        [pool](LevelSegment& segment) {
          // Segments supplied by the caller need not come from this pool; those it does not know
          // are destroyed instead.
          if (pool->IsObjectRegistered(segment.OwnerNode())) {
            pool->Push(segment.OwnerNode());
          } else {
            segment.OwnerNode().Destroy();
          }
        });
    // Layers past the end of the list fill themselves: with 4 layers and 2 lists, the last two
    // spawn their own.
    if (segments != nullptr && i < segments->size()) {
      layer.AddInitialSegments((*segments)[i]);
    } else {
      layer.SpawnInitialSegments();
    }
  }
  for (auto& layer : _layers) {
    // Initialize puts each root at local 0, so the first layer is the one taken. A setting without
    // layers leaves the floor null and logs the error.
    if (layer->Root() != nullptr && std::abs(layer->Root()->LocalPosition().z) < 0.0001F) {
      _floorLayerRoot = layer->Root();
      break;
    }
  }
  if (!_floorLayerRoot) platform::EngineLog::Error("You really need a floor layer with zero depth!");
}

generic::Steps LevelScroller::ScrollForDistance(float distance, float time) {
  _distanceTraveled = 0;
  // Cleared at the start, so a Stop made before the scroll runs has no effect on it.
  _shouldStop = false;
  for (auto& layer : _layers) layer->BeginScroll();
  if (!(time > 0)) {
    // No time to scroll in: arrive at once rather than divide by zero and never finish.
    _currentSpeed = 0;
    for (auto& layer : _layers) layer->UpdateScroll(distance, 1, distance);
    co_return;
  }
  _currentSpeed = distance / time;
  while (true) {
    const float delta = generic::RoutineClock().ScaledFrameTime();
    // The count may overshoot while the layers cannot: distance 10 in 1 second with frames of 0.3
    // counts 3, 6, 9, 12, and the clamp in UpdateScroll holds the layers at 10.
    if (_distanceTraveled > distance) {
      for (auto& layer : _layers) layer->UpdateScroll(_currentSpeed, delta, distance);
      co_return;
    }
    // A stop leaves the layers where the last frame put them, without moving on to the target.
    if (_shouldStop) co_return;
    for (auto& layer : _layers) layer->UpdateScroll(_currentSpeed, delta, distance);
    _distanceTraveled += _currentSpeed * delta;
    co_yield generic::NextFrame();
  }
}

void LevelScroller::Describe(platform::Fields<LevelScroller>&) {}

}  // namespace orvik::ui::scene
