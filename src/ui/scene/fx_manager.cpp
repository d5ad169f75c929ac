#include "ui/scene/fx_manager.h"

#include <limits>
#include <stdexcept>

#include "engine/fx/prefab_fx.h"
#include "engine/orientation/screen.h"
#include "engine/pools/pool_manager.h"
#include "engine/rendering/game_camera.h"
#include "generic/random/random.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/world/camera.h"
#include "platform/world/particle_system.h"

namespace orvik::ui::scene {

void CoinsFX::Emit(int count, engine::PoolManager* pool) {
  if (auto* root = _rootParticleSystem.Get()) {
    root->maxParticles = count;
    root->Play();
  }
  if (pool != nullptr) {
    _pool = pool;
    _particleSystems.clear();
    for (auto* system : OwnerNode().GetComponentsInChildren<platform::ParticleSystem>())
      _particleSystems.emplace_back(system);
  }
}

void CoinsFX::Update(const platform::FrameTime&) {
  if (_pool == nullptr) return;
  for (auto& system : _particleSystems)
    if (auto* s = system.Get(); s != nullptr && s->IsAlive()) return;
  engine::PoolManager* pool = _pool;
  _pool = nullptr;
  if (pool->IsObjectRegistered(OwnerNode())) pool->Push(OwnerNode());
}

void CoinsFX::Describe(platform::Fields<CoinsFX>& f) {
  f.Optional("_rootParticleSystem", &CoinsFX::_rootParticleSystem);
}

FXManager::FXManager() = default;
FXManager::~FXManager() = default;

void FXManager::Initialize(const std::vector<config::Element>& elements, float throttle) {
  if (!_poolManager) _poolManager = std::make_unique<engine::PoolManager>(&OwnerNode().OwnerWorld());
  if (!_eventThrottler) {
    // A limit of 0 lets nothing through; a negative one lets every tap through.
    float spacing = throttle == 0 ? std::numeric_limits<float>::infinity() : 1.0F / throttle;
    _eventThrottler = std::make_unique<generic::EventThrottler<TapInfo>>(spacing);
    _eventThrottler->Dispatched.Add(this, &FXManager::PlayThrottled);
  }
  Clear();
  std::vector<engine::PoolPreloadData> preload;
  auto add = [&](const platform::TemplateRef& ref, int capacity, int count) {
    if (ref) preload.push_back({&ref.Prototype(), capacity, count});
  };
  add(_coinsFXPrefab, 2, 2);
  add(_tapMissFXPrefab, 2, 2);
  add(_tapArmorFXPrefab, 2, 2);
  for (config::Element element : elements) {
    add(TapTemplate(model::TapType::Normal, element), 15, 5);
    add(TapTemplate(model::TapType::Crit, element), 10, 2);
  }
  _poolManager->PreloadStacks(preload, true, false, true);
}

void FXManager::Clear() {
  for (auto& [id, fx] : _instantiatedFXs)
    if (platform::Node* node = fx.Get();
        node != nullptr && !(_poolManager && _poolManager->IsObjectRegistered(*node)))
      node->Destroy();
  _instantiatedFXs.clear();
}

const platform::TemplateRef& FXManager::TapTemplate(model::TapType type, config::Element element) const {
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
  throw std::out_of_range("element");
}

void FXManager::PlayTapFX(generic::Pair<float> point, model::TapType type, config::Element element,
                          generic::Quad damage) {
  if (_eventThrottler) _eventThrottler->HandleEvent(TapInfo{point, type, element, damage});
}

void FXManager::PlayThrottled(TapInfo info) { PlayTap(info.Position, info.Type, info.Element, info.Damage); }

void FXManager::PlayTap(generic::Pair<float> point, model::TapType type, config::Element element,
                        generic::Quad) {
  const platform::TemplateRef& prefab = TapTemplate(type, element);
  if (!prefab || !_poolManager) return;
  platform::Camera* camera =
      GameCamera != nullptr ? GameCamera->Camera() : platform::Camera::Main(OwnerNode().OwnerWorld());
  glm::vec3 world{point.First, point.Second, _tapFxZOffset};
  if (camera != nullptr) {
    const float z = _tapFxZOffset - camera->OwnerNode().Position().z;
    glm::vec2 size = engine::screen::Size();
    auto& random = generic::random_utils::Shared();
    auto jitter = [&](float percent, float extent) {
      return static_cast<float>((random.NextDouble() * 2 - 1) * percent * extent / 100);
    };
    glm::vec3 screen{point.First + jitter(_tapFxDisplacement.x, size.x),
                     point.Second + jitter(_tapFxDisplacement.y, size.y), z};
    world = camera->ScreenToWorldPoint(screen);
    world.z = _tapFxZOffset;
  }
  auto pooled = _poolManager->Pop(prefab.Prototype(), world, nullptr, true);
  platform::Node* instance = pooled ? pooled->Instance() : nullptr;
  if (instance == nullptr) return;
  instance->SetPosition(world);
  _instantiatedFXs[instance->Id()] = instance;
  if (auto* fx = instance->GetComponent<engine::PrefabFX>()) fx->Play(_poolManager.get());
  ++_tapsPlayed;
  if (type == model::TapType::Crit && GameCamera != nullptr) GameCamera->Shake();
}

void FXManager::MountBurst(platform::Node& instance, platform::Node& mountPoint, bool keepSize) {
  glm::vec3 s = mountPoint.LossyScale();
  instance.SetParent(&mountPoint, false);
  instance.SetLocalPosition({0, 0, 0});
  if (keepSize) {
    auto inverse = [](float v) { return v > 0 ? 1 / v : 1.0F; };
    instance.SetLocalScale({inverse(s.x), inverse(s.y), inverse(s.z)});
  }
}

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
}

void FXManager::Update(const platform::FrameTime& time) {
  if (_eventThrottler) _eventThrottler->Update(static_cast<float>(time.unscaledDelta));
}

void FXManager::OnDestroy() {
  if (_poolManager) _poolManager->Clear(false);
  _poolManager.reset();
}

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
      .Optional("loot", &FXManager::_lootFXPrefab);
}

}  // namespace orvik::ui::scene
