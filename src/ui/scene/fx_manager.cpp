/*
 * Plays the effects of taps, PvP abilities, coin and bottle bursts and loot on instances popped
 * from a shared pool. Initialize creates the pool and the tap throttler, and until it has run
 * requests to play are dropped. A tap goes from PlayTapFX into the throttler, which Update
 * advances and whose dispatch ends in PlayTap. Tap and PvP instances are remembered by node id for
 * Clear and StopPvpEffects. Effects get the pool when they start; CoinsFX uses it to push its own
 * node back once its particles are gone.
 */
#include "ui/scene/fx_manager.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>
#include <stdexcept>

#include "engine/fx/prefab_fx.h"
#include "engine/orientation/orientation.h"
#include "engine/orientation/screen.h"
#include "engine/pools/pool_manager.h"
#include "engine/rendering/game_camera.h"
#include "generic/random/random.h"
#include "generic/routines/instructions.h"
#include "generic/routines/wait.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/world/camera.h"
#include "platform/world/particle_system.h"

namespace orvik::ui::scene {

// With a pool the burst is also watched by Update and returned at its end; without one it is just
// played.
void CoinsFX::Emit(int count, engine::PoolManager* pool) {
  if (auto* root = _rootParticleSystem.Get()) {
    // The limit is set before Play so that it already holds for this burst.
    root->maxParticles = count;
    root->Play();
  }
  if (pool != nullptr) {
    _pool = pool;
    // A pooled instance is used again and would otherwise still list the systems of its last
    // burst.
    _particleSystems.clear();
    for (auto* system : OwnerNode().GetComponentsInChildren<platform::ParticleSystem>())
      _particleSystems.emplace_back(system);
  }
}

// A set _pool means a burst is being watched. The node goes back once no system is alive, and a
// system that was destroyed counts as finished.
void CoinsFX::Update(const platform::FrameTime&) {
  if (_pool == nullptr) return;
  for (auto& system : _particleSystems)
    if (auto* s = system.Get(); s != nullptr && s->IsAlive()) return;
  engine::PoolManager* pool = _pool;
  // Cleared before the push, so one burst is returned once and the idle instance is no longer
  // watched.
  _pool = nullptr;
  if (pool->IsObjectRegistered(OwnerNode())) pool->Push(OwnerNode());
}

void CoinsFX::Describe(platform::Fields<CoinsFX>& f) {
  f.Optional("_rootParticleSystem", &CoinsFX::_rootParticleSystem);
}

// Only the type is required. An entry without a prefab is accepted, and PlayPvpEffect then shows
// nothing for it.
void PvpFxEffect::Describe(platform::Fields<PvpFxEffect>& f) {
  f.Required("type", &PvpFxEffect::type)
      .Optional("prefab", &PvpFxEffect::prefab)
      .Optional("salign", &PvpFxEffect::salign)
      .Optional("scaleMode", &PvpFxEffect::scaleMode);
}

void LootTrail::Describe(platform::Fields<LootTrail>& f) {
  f.Optional("startDelay", &LootTrail::StartDelay).Optional("root", &LootTrail::Root);
}

// Defined where PoolManager is a complete type, which the unique_ptr needs to delete it.
FXManager::FXManager() = default;
FXManager::~FXManager() = default;

// May be called again for other elements: the pool and the throttler stay, running PvP effects are
// stopped and the stacks are preloaded anew. The throttle therefore counts only when the throttler
// is first made.
void FXManager::Initialize(const std::vector<config::Element>& elements, float throttle) {
  if (!_poolManager) _poolManager = std::make_unique<engine::PoolManager>(&OwnerNode().OwnerWorld());
  if (!_eventThrottler) {
    // A limit of 0 lets nothing through; a negative one lets every tap through.
    float spacing = throttle == 0 ? std::numeric_limits<float>::infinity() : 1.0F / throttle;
    // A throttle of 8 gives a spacing of 0.125, in the unit of the frame delta that Update passes
    // on.
    _eventThrottler = std::make_unique<generic::EventThrottler<TapInfo>>(spacing);
    _eventThrottler->Dispatched.Add(this, &FXManager::PlayThrottled);
  }
  Clear();
  std::vector<engine::PoolPreloadData> preload;
  // Empty templates are skipped, because Prototype needs one to refer to.
  auto add = [&](const platform::TemplateRef& ref, int capacity, int count) {
    if (ref) preload.push_back({&ref.Prototype(), capacity, count});
  };
  // Bottles, loot and the loot trail are not preloaded; their instances are popped when asked for.
  add(_coinsFXPrefab, 2, 2);
  add(_tapMissFXPrefab, 2, 2);
  add(_tapArmorFXPrefab, 2, 2);
  for (const auto* list : {&_pvpPortrait, &_pvpLandscape})
    for (const PvpFxEffect& effect : *list) add(effect.prefab, 1, 1);
  for (config::Element element : elements) {
    // Fire and Ice use one template for normal and critical taps, so the list can name the same
    // prototype twice, with different numbers.
    add(TapTemplate(model::TapType::Normal, element), 15, 5);
    add(TapTemplate(model::TapType::Crit, element), 10, 2);
  }
  _poolManager->PreloadStacks(preload, true, false, true);
}

// Tap instances that the pool still knows are left to it, and others are destroyed. The map is
// emptied either way, while PvP effects are ended at once.
void FXManager::Clear() {
  for (auto& [id, fx] : _instantiatedFXs)
    if (platform::Node* node = fx.Get();
        node != nullptr && !(_poolManager && _poolManager->IsObjectRegistered(*node)))
      node->Destroy();
  _instantiatedFXs.clear();
  StopPvpEffects();
}

void FXManager::StopPvpEffects() {
  for (auto& [id, fx] : _instantiatedPvpEffects) {
    platform::Node* node = fx.Get();
    if (node == nullptr) continue;
    // An instance the pool knows must go back to it; destroying it would take away a node that the
    // pool still counts on.
    if (_poolManager && _poolManager->IsObjectRegistered(*node)) {
      _poolManager->Push(*node);
    } else {
      node->Destroy();
    }
  }
  _instantiatedPvpEffects.clear();
}

// Can return null when the world has no main camera, so callers test the result.
platform::Camera* FXManager::ActiveCamera() const {
  return GameCamera != nullptr ? GameCamera->Camera() : platform::Camera::Main(OwnerNode().OwnerWorld());
}

// align is a fraction of the camera's viewport, which is itself a fraction of the w by h area.
// With a full viewport and 1000 by 2000, {0.5, 0.5} is the screen point 500, 1000. The screen z is
// the distance from the camera to the plane at z.
glm::vec3 FXManager::AlignToWorld(const platform::Camera& camera, glm::vec2 align, float w, float h,
                                  float z) {
  const platform::Rect& rect = camera.viewport;
  const glm::vec3 cameraPosition = camera.OwnerNode().Position();
  glm::vec3 screen{(rect.x + align.x * rect.width) * w, (rect.y + align.y * rect.height) * h,
                   z - cameraPosition.z};
  glm::vec3 world = camera.ScreenToWorldPoint(screen);
  return {cameraPosition.x + world.x, cameraPosition.y + world.y, z};
}

float FXManager::PvpShapeScale(int scaleMode, float w, float h, float visibleWidth) {
  switch (scaleMode) {
    case 1:
      return (w / h - 1.33F) * 0.5F / 0.77F + 1.1F;
    case 2:
      return (h / w - 1.7F) * -0.11F / 0.4F + 0.48F;
    case 3:
      return visibleWidth;
    default:
      return 0;
  }
}

void FXManager::PlayPvpEffect(model::PVPAbilityProcType type) {
  const std::vector<PvpFxEffect>& list = engine::OR::Landscape() ? _pvpLandscape : _pvpPortrait;
  // The first entry of the type wins, so a second one in the same list has no effect.
  auto found =
      std::find_if(list.begin(), list.end(), [type](const PvpFxEffect& e) { return e.type == type; });
  if (found == list.end() || !found->prefab || !_poolManager) return;
  platform::Camera* camera = ActiveCamera();
  if (camera == nullptr) return;
  const platform::Rect safe = engine::screen::SafeArea();
  const float w = safe.width;
  const float h = safe.height;
  const glm::vec3 pos = AlignToWorld(*camera, found->salign, w, h, _pvpFxZOffset);
  auto pooled = _poolManager->Pop(found->prefab.Prototype(), pos, nullptr, true);
  platform::Node* instance = pooled ? pooled->Instance() : nullptr;
  if (instance == nullptr) return;
  instance->SetPosition(pos);
  // Keyed by node id, so an instance that the pool hands out again replaces its old entry.
  _instantiatedPvpEffects[instance->Id()] = instance;
  if (auto* fx = instance->GetComponent<engine::PrefabFX>()) fx->Play(_poolManager.get());
  // Mode 0 keeps the template's own box widths. The size tests protect the divisions in
  // PvpShapeScale.
  if (w > 0 && h > 0 && found->scaleMode != 0) {
    float visible = 0;
    // The visible width is the distance between the viewport's left and right edges at the depth
    // of the effect.
    if (found->scaleMode == 3)
      visible = AlignToWorld(*camera, {1, 0}, w, h, _pvpFxZOffset).x -
                AlignToWorld(*camera, {0, 0}, w, h, _pvpFxZOffset).x;
    const float c = PvpShapeScale(found->scaleMode, w, h, visible);
    // The box's width is what stretches the shape across the screen.
    for (auto* system : instance->GetComponentsInChildren<platform::ParticleSystem>()) system->boxSize.x = c;
  }
}

const platform::TemplateRef& FXManager::TapTemplate(model::TapType type, config::Element element) const {
  // Miss and armor are settled first, so their element does not matter and may hold any value.
  if (type == model::TapType::Miss) return _tapMissFXPrefab;
  if (type == model::TapType::Armor) return _tapArmorFXPrefab;
  if (type != model::TapType::Normal && type != model::TapType::Crit) throw std::out_of_range("type");
  const bool crit = type == model::TapType::Crit;
  switch (element) {
    case config::Element::Unknown:
    case config::Element::Neutral:
      return crit ? _tapCritFXPrefab : _tapFXPrefab;
    case config::Element::Fire:
      return _tapFireFXPrefab;
    case config::Element::Ice:
      return _tapIceFXPrefab;
  }
  // Reached by a value that none of the cases names.
  throw std::out_of_range("element");
}

void FXManager::PlayTapFX(generic::Pair<float> point, model::TapType type, config::Element element,
                          generic::Quad damage) {
  // Before Initialize there is no throttler and the tap is dropped. The damage travels along, but
  // PlayTap does not use it.
  if (_eventThrottler) _eventThrottler->HandleEvent(TapInfo{point, type, element, damage});
}

void FXManager::PlayThrottled(TapInfo info) { PlayTap(info.Position, info.Type, info.Element, info.Damage); }

void FXManager::PlayTap(generic::Pair<float> point, model::TapType type, config::Element element,
                        generic::Quad) {
  const platform::TemplateRef& prefab = TapTemplate(type, element);
  if (!prefab || !_poolManager) return;
  platform::Camera* camera =
      GameCamera != nullptr ? GameCamera->Camera() : platform::Camera::Main(OwnerNode().OwnerWorld());
  // Without a camera the point is taken as world coordinates; otherwise this value is replaced
  // below.
  glm::vec3 world{point.First, point.Second, _tapFxZOffset};
  if (camera != nullptr) {
    const float z = _tapFxZOffset - camera->OwnerNode().Position().z;
    glm::vec2 size = engine::screen::Size();
    auto& random = generic::random_utils::Shared();
    // Shifts a tap by a random share of the screen, so repeated taps do not lie exactly on each
    // other. A displacement of 2 on a width of 1000 moves it by up to 20 either way.
    auto jitter = [&](float percent, float extent) {
      return static_cast<float>((random.NextDouble() * 2 - 1) * percent * extent / 100);
    };
    glm::vec3 screen{point.First + jitter(_tapFxDisplacement.x, size.x),
                     point.Second + jitter(_tapFxDisplacement.y, size.y), z};
    world = camera->ScreenToWorldPoint(screen);
    // Sets the depth exactly, whatever the conversion from the screen returned.
    world.z = _tapFxZOffset;
  }
  auto pooled = _poolManager->Pop(prefab.Prototype(), world, nullptr, true);
  platform::Node* instance = pooled ? pooled->Instance() : nullptr;
  if (instance == nullptr) return;
  instance->SetPosition(world);
  _instantiatedFXs[instance->Id()] = instance;
  if (auto* fx = instance->GetComponent<engine::PrefabFX>()) fx->Play(_poolManager.get());
  // Counts effects that really started, not taps asked for.
  ++_tapsPlayed;
  // Only a GameCamera can shake; the fallback camera is left still.
  if (type == model::TapType::Crit && GameCamera != nullptr) GameCamera->Shake();
}

// With keepSize the local scale cancels the mount's: a mount scaled by 2 gives 0.5, so the burst
// keeps its normal size. A scale of 0 or below cannot be undone this way and counts as 1. Without
// keepSize the instance's own scale stays and the burst grows with its mount.
void FXManager::MountBurst(platform::Node& instance, platform::Node& mountPoint, bool keepSize) {
  glm::vec3 s = mountPoint.LossyScale();
  instance.SetParent(&mountPoint, false);
  instance.SetLocalPosition({0, 0, 0});
  if (keepSize) {
    auto inverse = [](float v) { return v > 0 ? 1 / v : 1.0F; };
    instance.SetLocalScale({inverse(s.x), inverse(s.y), inverse(s.z)});
  }
}

// The instance is not entered in _instantiatedFXs, so Clear does not end a running burst; CoinsFX
// returns it.
void FXManager::PlayCoinsFX(int particlesCount, platform::Node& mountPoint) {
  if (!_coinsFXPrefab || !_poolManager) return;
  auto pooled = _poolManager->Pop(_coinsFXPrefab.Prototype());
  if (!pooled || pooled->Instance() == nullptr) return;
  MountBurst(*pooled->Instance(), mountPoint, true);
  if (auto* coins = pooled->Instance()->GetComponent<CoinsFX>())
    coins->Emit(particlesCount, _poolManager.get());
}

void FXManager::PlayBottlesFX(int particlesCount, platform::Node& mountPoint) {
  if (!_bottlesFXPrefab || !_poolManager) return;
  auto pooled = _poolManager->Pop(_bottlesFXPrefab.Prototype());
  if (!pooled || pooled->Instance() == nullptr) return;
  // Unlike coins, bottles take on the scale of their mount.
  MountBurst(*pooled->Instance(), mountPoint, false);
  if (auto* coins = pooled->Instance()->GetComponent<CoinsFX>())
    coins->Emit(particlesCount, _poolManager.get());
}

void FXManager::PlayLootFX(platform::Node& mountPoint) {
  if (!_lootFXPrefab || !_poolManager) return;
  auto pooled = _poolManager->Pop(_lootFXPrefab.Prototype());
  if (!pooled || pooled->Instance() == nullptr) return;
  MountBurst(*pooled->Instance(), mountPoint, true);
  if (auto* fx = pooled->Instance()->GetComponent<engine::PrefabFX>()) fx->Play(_poolManager.get());
  // The trail runs beside the burst. It gets a Ref because the mount may disappear during the
  // trail's delay.
  StartRoutine(PlayLootTrail(generic::Ref<platform::Node>(&mountPoint)));
}

generic::Steps FXManager::PlayLootTrail(generic::Ref<platform::Node> mount) {
  if (!_lootTrailFXPrefab || !_poolManager || !mount) co_return;
  auto pooled = _poolManager->Pop(_lootTrailFXPrefab.Prototype());
  if (!pooled || pooled->Instance() == nullptr) co_return;
  generic::Ref<platform::Node> trail(pooled->Instance());
  trail->SetParent(mount.Get(), false);
  trail->SetLocalPosition({0, 0, 0});
  auto* component = trail->GetComponent<LootTrail>();
  if (component == nullptr || !component->Root) co_return;
  generic::Ref<platform::Node> root = component->Root;
  // Hidden during the delay, so nothing of the trail is seen before its start.
  root->SetActive(false);
  co_yield generic::Wait::ScaledSeconds(component->StartDelay);
  // The nodes may have been destroyed during the wait, so the Refs are tested again.
  if (!trail || !root) co_return;
  root->SetActive(true);
  if (auto* fx = trail->GetComponent<engine::PrefabFX>()) fx->Play(_poolManager.get());
  platform::Node* target = _lootTrailTarget.Get();
  // Following needs a target with a canvas rect; without it the trail plays without being aimed.
  if (ActiveCamera() != nullptr && target != nullptr && platform::RectTransform::Find(*target) != nullptr)
    co_yield FollowTarget(trail, root, mount);
}

// The Refs are taken by value, so they live in the coroutine across its yields.
generic::Steps FXManager::FollowTarget(generic::Ref<platform::Node> trail, generic::Ref<platform::Node> root,
                                       generic::Ref<platform::Node> mount) {
  auto playing = [&trail] {
    auto* fx = trail ? trail->GetComponent<engine::PrefabFX>() : nullptr;
    // A trail without PrefabFX counts as playing, so the loop then ends only when a node, the
    // camera or the target is lost.
    return fx == nullptr || fx->IsPlaying();
  };
  while (trail && root && mount && playing()) {
    // Looked up afresh on each pass, since the camera or the target may change or vanish between
    // frames.
    platform::Camera* camera = ActiveCamera();
    platform::Node* target = _lootTrailTarget.Get();
    const platform::RectTransform* rect =
        target != nullptr ? platform::RectTransform::Find(*target) : nullptr;
    if (camera == nullptr || rect == nullptr) co_return;
    const platform::Rect bounds = rect->WorldBounds();
    const glm::vec2 centre{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    const platform::Ray ray = camera->ScreenPointToRay(centre);
    const float cameraZ = camera->OwnerNode().Position().z;
    // Where the ray meets the plane of the floor, z = 0.
    const glm::vec2 p = glm::vec2(ray.origin) - glm::vec2(ray.direction) * cameraZ;
    const glm::vec3 from = mount->Position();
    const glm::vec3 v{p.x - from.x, p.y - from.y, 0};
    // A zero vector has no direction to look along, so the old rotation is kept.
    if (glm::length(v) > 0) root->LookAt(root->Position() + v, {0, 1, 0});
    const glm::vec3 m = mount->LocalScale();
    auto over = [](float a, float b) { return b != 0 ? a / b : a; };
    // Dividing by the mount's scale cancels it, and the length follows half the distance: at
    // distance 6 on a mount scaled by 2, z is 3 / 2 = 1.5. A zero scale is left out of the
    // division.
    root->SetLocalScale({over(1.5F, m.x), over(2.5F, m.y), over(glm::length(v) / 2, m.z)});
    co_yield generic::NextFrame();
  }
}

void FXManager::Update(const platform::FrameTime& time) {
  // Unscaled time keeps the spacing of taps the same when the game is slowed or paused.
  if (_eventThrottler) _eventThrottler->Update(static_cast<float>(time.unscaledDelta));
}

void FXManager::OnDestroy() {
  // The pool is emptied before it is dropped; later calls find no pool and return.
  if (_poolManager) _poolManager->Clear(false);
  _poolManager.reset();
}

// The fields are optional, and a missing template turns off its effect. The loot trail's target is
// not among them, so it has to be set from code.
void FXManager::Describe(platform::Fields<FXManager>& f) {
  f.Optional("tap", &FXManager::_tapFXPrefab)
      .Optional("tapCrit", &FXManager::_tapCritFXPrefab)
      .Optional("tapMiss", &FXManager::_tapMissFXPrefab)
      .Optional("tapArmor", &FXManager::_tapArmorFXPrefab)
      .Optional("tapFire", &FXManager::_tapFireFXPrefab)
      .Optional("tapIce", &FXManager::_tapIceFXPrefab)
      .Optional("tapZ", &FXManager::_tapFxZOffset)
      .Optional("tapDisplacement", &FXManager::_tapFxDisplacement)
      .Optional("coins", &FXManager::_coinsFXPrefab)
      .Optional("bottles", &FXManager::_bottlesFXPrefab)
      .Optional("loot", &FXManager::_lootFXPrefab)
      .Optional("lootTrail", &FXManager::_lootTrailFXPrefab)
      .Optional("pvpPortrait", &FXManager::_pvpPortrait)
      .Optional("pvpLandscape", &FXManager::_pvpLandscape)
      .Optional("pvpZ", &FXManager::_pvpFxZOffset);
}

}  // namespace orvik::ui::scene
