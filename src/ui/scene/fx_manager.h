// The clicker's effects in the game world: a hit for each tap by tap kind and weak element, coin and
// bottle bursts on a dying monster and the loot drop. Tap effects are limited to a number a second,
// and every instance comes from the manager's own pool.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "generic/events/event_throttler.h"
#include "generic/events/pair.h"
#include "generic/lifetime/ref.h"
#include "generic/numbers/quad.h"
#include "model/events/clicker_event_args.h"
#include "model/gameplay/scene_controller.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::engine {
class IGameCamera;
class PoolManager;
}  // namespace orvik::engine

namespace orvik::platform {
template <class T>
class Fields;
class ParticleSystem;
}  // namespace orvik::platform

namespace orvik::ui::scene {

// What a tap effect is played with.
struct TapInfo {
  generic::Pair<float> Position;
  model::TapType Type = model::TapType::Undefined;
  config::Element Element = config::Element::Unknown;
  generic::Quad Damage;
};

class IFXManager : public model::IFXManager {
 public:
  virtual platform::Node* LootTrailTarget() const = 0;
  virtual void SetLootTrailTarget(platform::Node* target) = 0;
  virtual void Initialize(const std::vector<config::Element>& elements, float throttle = 1.0F) = 0;
  virtual void Clear() = 0;
  virtual void Toggle(bool value) = 0;
  virtual void PlayCoinsFX(int particlesCount, platform::Node& mountPoint) = 0;
  virtual void PlayLootFX(platform::Node& mountPoint) = 0;
  virtual void PlayBottlesFX(int particlesCount, platform::Node& mountPoint) = 0;
};

// The component of coin and bottle bursts: emits so many particles and goes back to its pool once none plays.
class CoinsFX final : public platform::Component {
 public:
  generic::Ref<platform::ParticleSystem> _rootParticleSystem;
  void Emit(int count, engine::PoolManager* pool);
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<CoinsFX>& f);

 private:
  engine::PoolManager* _pool = nullptr;
  std::vector<generic::Ref<platform::ParticleSystem>> _particleSystems;
};

class FXManager final : public platform::Component, public IFXManager {
 public:
  platform::TemplateRef _tapFXPrefab;
  platform::TemplateRef _tapCritFXPrefab;
  platform::TemplateRef _tapMissFXPrefab;
  platform::TemplateRef _tapArmorFXPrefab;
  platform::TemplateRef _tapFireFXPrefab;
  platform::TemplateRef _tapIceFXPrefab;
  float _tapFxZOffset = 1;
  glm::vec2 _tapFxDisplacement{1, 1};
  platform::TemplateRef _coinsFXPrefab;
  platform::TemplateRef _bottlesFXPrefab;
  platform::TemplateRef _lootFXPrefab;
  // The camera the effects are placed through; the injected game camera's when set.
  engine::IGameCamera* GameCamera = nullptr;

  FXManager();
  ~FXManager() override;

  platform::Node* LootTrailTarget() const override { return _lootTrailTarget.Get(); }
  void SetLootTrailTarget(platform::Node* target) override { _lootTrailTarget = target; }
  void Initialize(const std::vector<config::Element>& elements, float throttle = 1.0F) override;
  void Clear() override;
  void Toggle(bool value) override { OwnerNode().SetActive(value); }
  void PlayTapFX(generic::Pair<float> point, model::TapType type, config::Element element,
                 generic::Quad damage) override;
  void PlayCoinsFX(int particlesCount, platform::Node& mountPoint) override;
  void PlayLootFX(platform::Node& mountPoint) override;
  void PlayBottlesFX(int particlesCount, platform::Node& mountPoint) override;
  // A tap effect at once, past the limit.
  void PlayTap(generic::Pair<float> point, model::TapType type, config::Element element,
               generic::Quad damage);

  engine::PoolManager* Pool() const { return _poolManager.get(); }
  std::size_t TapEffectsPlayed() const { return _tapsPlayed; }

  void Update(const platform::FrameTime& time) override;
  void OnDestroy() override;
  static void Describe(platform::Fields<FXManager>& f);

 private:
  const platform::TemplateRef& TapTemplate(model::TapType type, config::Element element) const;
  void PlayThrottled(TapInfo info);
  void MountBurst(platform::Node& instance, platform::Node& mountPoint, bool keepSize);

  generic::Ref<platform::Node> _lootTrailTarget;
  std::unique_ptr<generic::EventThrottler<TapInfo>> _eventThrottler;
  std::map<std::uint64_t, generic::Ref<platform::Node>> _instantiatedFXs;
  std::unique_ptr<engine::PoolManager> _poolManager;
  std::size_t _tapsPlayed = 0;
};

}  // namespace orvik::ui::scene
