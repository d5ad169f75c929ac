// The clicker's effects in the game world: a hit for each tap by tap kind and weak element, coin and
// bottle bursts on a dying monster, the loot drop with its trail to the HUD, and the PvP ability
// effects. Tap effects are limited to a number a second, and every instance comes from the manager's
// own pool.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "generic/events/event_throttler.h"
#include "generic/events/pair.h"
#include "generic/lifetime/ref.h"
#include "generic/numbers/quad.h"
#include "generic/routines/steps.h"
#include "model/events/clicker_event_args.h"
#include "model/events/event_args.h"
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
class Camera;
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

// A PvP ability's effect for one orientation: where in the camera's viewport it stands (0 to 1 on each
// axis) and how its particle shapes are stretched to the screen (0 not at all, 1 and 2 by the screen's
// shape, 3 to the visible width at the effect's depth).
struct PvpFxEffect {
  model::PVPAbilityProcType type = model::PVPAbilityProcType::Undefined;
  platform::TemplateRef prefab;
  glm::vec2 salign{0.5F, 0.5F};
  int scaleMode = 0;
  static void Describe(platform::Fields<PvpFxEffect>& f);
};

// The part of the loot trail that stretches from the dying monster towards the HUD's loot icon.
class LootTrail final : public platform::Component {
 public:
  float StartDelay = 0;
  generic::Ref<platform::Node> Root;
  static void Describe(platform::Fields<LootTrail>& f);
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
  platform::TemplateRef _lootTrailFXPrefab;
  std::vector<PvpFxEffect> _pvpPortrait;
  std::vector<PvpFxEffect> _pvpLandscape;
  float _pvpFxZOffset = -3.6F;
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
  void PlayPvpEffect(model::PVPAbilityProcType type) override;
  void StopPvpEffects() override;
  // A tap effect at once, past the limit.
  void PlayTap(generic::Pair<float> point, model::TapType type, config::Element element,
               generic::Quad damage);

  // The stretch of a PvP effect's particle shapes on a w x h screen; 0 for an unknown mode.
  static float PvpShapeScale(int scaleMode, float w, float h, float visibleWidth);
  // A point of the camera's viewport (0 to 1) at world depth z.
  static glm::vec3 AlignToWorld(const platform::Camera& camera, glm::vec2 align, float w, float h, float z);

  engine::PoolManager* Pool() const { return _poolManager.get(); }
  std::size_t PvpEffectsShown() const { return _instantiatedPvpEffects.size(); }
  std::size_t TapEffectsPlayed() const { return _tapsPlayed; }

  void Update(const platform::FrameTime& time) override;
  void OnDestroy() override;
  static void Describe(platform::Fields<FXManager>& f);

 private:
  const platform::TemplateRef& TapTemplate(model::TapType type, config::Element element) const;
  void PlayThrottled(TapInfo info);
  void MountBurst(platform::Node& instance, platform::Node& mountPoint, bool keepSize);
  platform::Camera* ActiveCamera() const;
  generic::Steps PlayLootTrail(generic::Ref<platform::Node> mount);
  generic::Steps FollowTarget(generic::Ref<platform::Node> trail, generic::Ref<platform::Node> root,
                              generic::Ref<platform::Node> mount);

  generic::Ref<platform::Node> _lootTrailTarget;
  std::unique_ptr<generic::EventThrottler<TapInfo>> _eventThrottler;
  std::map<std::uint64_t, generic::Ref<platform::Node>> _instantiatedFXs;
  std::map<std::uint64_t, generic::Ref<platform::Node>> _instantiatedPvpEffects;
  std::unique_ptr<engine::PoolManager> _poolManager;
  std::size_t _tapsPlayed = 0;
};

}  // namespace orvik::ui::scene
