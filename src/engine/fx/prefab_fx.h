#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "generic/enums/enums.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Animation;
class Animator;
class ComponentRegistry;
class ParticleSystem;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::engine {

class IPoolManager;

// An effect part that plays and stops on its own terms; it never holds the effect's finish back.
class IControlableFX {
 public:
  virtual ~IControlableFX() = default;
  virtual bool IsPlaying() const = 0;
  virtual void Play() = 0;
  virtual void Stop(bool clear) = 0;
};

ORVIK_ENUM(PlayOrder, std::int32_t, PlayFirst = 0, PlayRandom = 1)

// A particle system of an effect and the time mode it had before an unscaled play changed it.
struct FXParticleSystem {
  generic::Ref<platform::ParticleSystem> ParticleSystem;
  bool OwnUnscaledTime = false;
  bool Unscaled = false;  // switched to unscaled stepping by the current play
};

// The root of a visual effect: plays every animated part of its subtree together, watches them
// frame by frame until all are idle, then returns itself to the pool it was played from and says so.
class PrefabFX final : public platform::Component {
 public:
  // Set on the effect template.
  std::string animatorState;
  std::vector<std::string> animatorStates;
  PlayOrder order = PlayOrder::PlayFirst;
  bool autostart = false;
  std::int32_t allowInactiveCount = 0;
  bool unscaledTime = false;

  static void Describe(platform::Fields<PrefabFX>& f);
  // Every play forces off-screen parts to animate too.
  static bool AlwaysAnimate;

  void Play(IPoolManager* poolManager = nullptr, bool ignoreTimeScale = false, float speedFactor = 1) {
    Play(false, poolManager, ignoreTimeScale, speedFactor);
  }
  void Play(bool rescan, IPoolManager* poolManager, bool ignoreTimeScale, float speedFactor);
  // Plays the animators again with their speeds multiplied; nothing else is touched.
  void PlayScaled(float speedFactor, IPoolManager* poolManager = nullptr);
  void Stop(bool clear = false);
  // Plays, and destroys the effect after `destroy` seconds, or once it has finished when 0 or less.
  generic::Steps PlayRoutine(float destroy = 0, IPoolManager* poolManager = nullptr,
                             bool ignoreTimeScale = false, float speedFactor = 1);
  // Plays, waits for the finish and then `wait` more seconds.
  generic::Steps PlayWaitRoutine(float wait, IPoolManager* poolManager = nullptr,
                                 bool ignoreTimeScale = false, float speedFactor = 1);

  bool IsPlaying() const { return _isPlaying; }
  // The parts still playing: clip players, particle systems, then animators.
  std::vector<platform::Component*> PlayingObjects() const;
  // The particle systems gathered so far; none before the first gathering.
  std::vector<platform::ParticleSystem*> Particles() const;
  // Shows the effect as at its end, or as `time` seconds in: particles and clips only.
  void SimulateFinalState(bool rescan);
  void Simulate(float time);
  generic::Enevt<PrefabFX*> FinishedPlaying;

  // The frame step; the frame loop calls it through Update.
  void Tick(float deltaSeconds);
  void Update(const platform::FrameTime& time) override;
  void OnEnable() override;
  void Start() override;

 private:
  void FillLists();
  void ClearLists();
  void PrepareStateIds();
  std::int32_t StateHashFor(const platform::Animator& animator) const;
  bool FrameIsIdle() const;
  void StopUnscaledParticleSystems();

  std::optional<std::vector<generic::Ref<platform::Animator>>> _animators;
  std::optional<std::vector<FXParticleSystem>> _particles;
  std::optional<std::vector<generic::Ref<platform::Animation>>> _animations;
  std::optional<std::vector<IControlableFX*>> _fxs;
  std::vector<std::int32_t> _stateIds;
  bool _stateIdsPrepared = false;
  bool _ignoreTimeScale = false;
  bool _isPlaying = false;
  IPoolManager* _poolManager = nullptr;
  std::int32_t _inactiveCounter = 0;
};

// Registers the engine's components with a registry, once.
void InstallEngineComponents(platform::ComponentRegistry& registry);

}  // namespace orvik::engine
