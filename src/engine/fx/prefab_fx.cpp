/*
 * Plays all the animators, clip players, particle systems and controllable effects under one node
 * as a single effect and detects when it has ended. Playing gathers the parts into cached lists,
 * starts them and raises _isPlaying; Update then ticks until enough idle frames have been counted.
 * The finish restores particle time modes, hands the node to its pool if it is registered there,
 * disables the animators and announces the end. The routines start the effect and wait on that
 * same flag. Registration of the engine's component types also lives here.
 */
#include "engine/fx/prefab_fx.h"

#include "engine/canvas/graphic_transparency_selector.h"
#include "engine/debug/debug_draw_lines.h"
#include "engine/debug/debug_draw_settings.h"
#include "engine/debug/error_console.h"
#include "engine/debug/fps_meter.h"
#include "engine/device/platform_initializer.h"
#include "engine/fx/rendered_shadow.h"
#include "engine/input/input_field_extension.h"
#include "engine/orientation/canvas_setup.h"
#include "engine/orientation/safe_screen.h"
#include "engine/pools/pool_manager.h"
#include "engine/prefabs/prefab_ref.h"
#include "engine/rendering/overlay.h"
#include "engine/rendering/post_processing.h"
#include "engine/rendering/rendering_utils.h"
#include "generic/random/random.h"
#include "generic/routines/wait.h"
#include "platform/animation/animator.h"
#include "platform/animation/clip.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/fields.h"
#include "platform/world/particle_system.h"
#include "platform/world/world_components.h"
#include "platform/world/world_renderable.h"

namespace orvik::engine {

using platform::Animator;

bool PrefabFX::AlwaysAnimate = false;

void PrefabFX::Describe(platform::Fields<PrefabFX>& f) {
  f.Optional("animatorState", &PrefabFX::animatorState)
      .Optional("animatorStates", &PrefabFX::animatorStates)
      .Optional("order", &PrefabFX::order)
      .Optional("autostart", &PrefabFX::autostart)
      .Optional("allowInactiveCount", &PrefabFX::allowInactiveCount)
      .Optional("unscaledTime", &PrefabFX::unscaledTime);
}

void InstallEngineComponents(platform::ComponentRegistry& registry) {
  platform::InstallAnimationComponents(registry);
  // Effect templates carry particle systems and sprites.
  platform::InstallWorldComponents(registry);
  // PrefabFX stands for the whole group: once it is registered, a repeated call stops here and
  // registers none of the types below again.
  if (registry.Find(typeid(PrefabFX)) != nullptr) return;
  registry.Register<PrefabFX>("PrefabFX");
  registry.Register<PrefabRef>("PrefabRef");
  registry.Register<ResourcesPrefabLocator>("ResourcesPrefabLocator");
  registry.Register<SafeScreen>("SafeScreen");
  registry.Register<GraphicTransparencySelector>("GraphicTransparencySelector");
  registry.Register<CanvasSetup>("CanvasSetup");
  registry.Register<InputFieldExtension>("InputFieldExtension");
  registry.Register<CameraRenderData>("CameraRenderData");
  registry.Register<Volume>("Volume");
  registry.Register<Overlay>("Overlay");
  registry.Register<RenderRoot>("RenderRoot");
  registry.Register<PlatformInitializer>("PlatformInitializer");
  registry.Register<DebugDrawSettings>("DebugDrawSettings");
  registry.Register<DebugDrawLines, platform::WorldRenderable>("DebugDrawLines");
  registry.Register<FPSMeter>("FPSMeter");
  registry.Register<ErrorConsole>("ErrorConsole");
  InstallShadowComponents(registry);
}

// Builds only lists that are not there yet; one that was built and came out empty still counts as
// built. Parts added under the node later are therefore found only after ClearLists. Inactive
// parts are included. Entries other than the controllable effects are held through references, and
// users skip those that resolve to null.
void PrefabFX::FillLists() {
  if (!_animators) {
    _animators.emplace();
    for (Animator* animator :
         OwnerNode().GetComponentsInChildren<Animator>(platform::Search::IncludeInactive))
      _animators->emplace_back(animator);
  }
  if (!_fxs) _fxs = OwnerNode().GetComponentsInChildren<IControlableFX>(platform::Search::IncludeInactive);
  if (!_particles) {
    _particles.emplace();
    // The system's own time mode is noted beside it so that an unscaled play can be undone later.
    for (platform::ParticleSystem* system :
         OwnerNode().GetComponentsInChildren<platform::ParticleSystem>(platform::Search::IncludeInactive))
      _particles->push_back({system, system->useUnscaledTime, false});
  }
  if (!_animations) {
    _animations.emplace();
    for (platform::Animation* animation :
         OwnerNode().GetComponentsInChildren<platform::Animation>(platform::Search::IncludeInactive))
      _animations->emplace_back(animation);
  }
  // Reset even when no list was rebuilt, so each play starts its idle count from zero.
  _inactiveCounter = 0;
}

void PrefabFX::ClearLists() {
  _animators.reset();
  _fxs.reset();
  _particles.reset();
  _animations.reset();
}

void PrefabFX::PrepareStateIds() {
  if (_stateIdsPrepared) return;
  // The hashes are worked out once, so state names changed after the first play have no effect.
  // With animatorState "A" and animatorStates "B" and "C" the order is A, B, C, and PlayFirst
  // takes A.
  _stateIdsPrepared = true;
  if (!_animators || _animators->empty()) return;
  if (!animatorState.empty()) _stateIds.push_back(platform::AnimatorHash(animatorState));
  for (const std::string& name : animatorStates) _stateIds.push_back(platform::AnimatorHash(name));
}

std::int32_t PrefabFX::StateHashFor(const Animator& animator) const {
  if (!_stateIds.empty()) {
    switch (order) {
      case PlayOrder::PlayRandom:
        // Drawn per call, so two animators in one effect can get different states in the same
        // play.
        return _stateIds[static_cast<std::size_t>(
            generic::random_utils::Next(static_cast<std::int32_t>(_stateIds.size())))];
      case PlayOrder::PlayFirst:
        return _stateIds.front();
      default:
        return 0;
    }
  }
  // Without configured states the animator replays what it plays from its start.
  return animator.GetCurrentAnimatorStateInfo(0).fullPathHash;
}

// The lists must be filled first: PrepareStateIds looks at the animators, and the loops below
// dereference every list. A rescan drops the cached lists so that the current children are
// searched afresh.
void PrefabFX::Play(bool rescan, IPoolManager* poolManager, bool ignoreTimeScale, float speedFactor) {
  _ignoreTimeScale = ignoreTimeScale;
  if (rescan) ClearLists();
  FillLists();
  PrepareStateIds();
  for (FXParticleSystem& record : *_particles) {
    platform::ParticleSystem* system = record.ParticleSystem.Get();
    if (!system) continue;
    // An unscaled play lets the system step itself by the unscaled frame time, start delay included,
    // until the finish gives it back its own time mode.
    if (ignoreTimeScale && !record.Unscaled) {
      // Saved only on the first unscaled play of a run. A second Play before the finish finds
      // Unscaled set and so cannot record the forced `true` as the system's own mode.
      record.OwnUnscaledTime = system->useUnscaledTime;
      record.Unscaled = true;
      system->useUnscaledTime = true;
    }
    system->Play();
  }
  for (const auto& ref : *_animations) {
    platform::Animation* animation = ref.Get();
    if (!animation) continue;
    animation->Stop();
    // The factor replaces the speed rather than multiplying it, and 1 leaves the component's
    // present speed alone. Animators below follow the same rule.
    if (speedFactor != 1) animation->speed = speedFactor;
    animation->Play();
  }
  for (IControlableFX* fx : *_fxs) fx->Play();
  for (const auto& ref : *_animators) {
    Animator* animator = ref.Get();
    if (!animator) continue;
    std::int32_t state = StateHashFor(*animator);
    // The finish and Stop disable animators, so a replay has to enable them again.
    animator->SetEnabled(true);
    if (speedFactor != 1) animator->SetSpeed(speedFactor);
    animator->Play(state, 0, 0.0f);
  }
  // A plain pointer that is not owned; the manager has to outlive the run, since Tick uses it at
  // the finish.
  _poolManager = poolManager;
  _isPlaying = true;
}

// Starts only the clip players and animators, leaving particle systems and controllable effects
// alone. Speeds are multiplied in place, so calls add up: from 1.5, a factor of 2 gives 3, and a
// second such call gives 6.
void PrefabFX::PlayScaled(float speedFactor, IPoolManager* poolManager) {
  FillLists();
  PrepareStateIds();
  for (const auto& ref : *_animations) {
    platform::Animation* animation = ref.Get();
    if (!animation) continue;
    animation->speed *= speedFactor;
    animation->Play();
  }
  for (const auto& ref : *_animators) {
    Animator* animator = ref.Get();
    if (!animator) continue;
    std::int32_t state = StateHashFor(*animator);
    animator->SetEnabled(true);
    animator->SetSpeed(animator->Speed() * speedFactor);
    animator->Play(state, 0, 0.0f);
  }
  _poolManager = poolManager;
  _isPlaying = true;
}

// One busy part is enough to keep the frame from being idle. Lists not built yet count as idle,
// and so do disabled animators. Controllable effects are not asked, so an effect made only of them
// is idle from its first tick.
bool PrefabFX::FrameIsIdle() const {
  if (_animations) {
    for (const auto& ref : *_animations) {
      const platform::Animation* animation = ref.Get();
      if (animation && animation->IsPlaying()) return false;
    }
  }
  if (_particles) {
    for (const FXParticleSystem& record : *_particles) {
      const platform::ParticleSystem* system = record.ParticleSystem.Get();
      if (system && system->IsPlaying()) return false;
    }
  }
  if (_animators) {
    for (const auto& ref : *_animators) {
      const Animator* animator = ref.Get();
      if (animator && animator->Enabled() && animator->GetCurrentAnimatorStateInfo(0).normalizedTime < 1)
        return false;
    }
  }
  return true;
}

std::vector<platform::Component*> PrefabFX::PlayingObjects() const {
  std::vector<platform::Component*> playing;
  if (_animations) {
    for (const auto& ref : *_animations) {
      if (platform::Animation* animation = ref.Get(); animation && animation->IsPlaying())
        playing.push_back(animation);
    }
  }
  if (_particles) {
    for (const FXParticleSystem& record : *_particles) {
      platform::ParticleSystem* system = record.ParticleSystem.Get();
      if (system && system->IsPlaying()) playing.push_back(system);
    }
  }
  if (!_animators) return playing;
  for (const auto& ref : *_animators) {
    Animator* animator = ref.Get();
    // Judged by the state's progress alone, whether or not the animator is enabled.
    if (animator && animator->GetCurrentAnimatorStateInfo(0).normalizedTime < 1) playing.push_back(animator);
  }
  return playing;
}

// Counts calls, not seconds, so the argument is unused. Busy frames do not reset the counter: idle
// frames add up over the whole run, even with gaps between them.
void PrefabFX::Tick(float) {
  if (!_isPlaying) return;
  if (FrameIsIdle()) ++_inactiveCounter;
  // With allowInactiveCount at 0 the second idle tick finishes the effect; at 2 it takes the
  // fourth.
  if (_inactiveCounter <= allowInactiveCount + 1) return;
  _isPlaying = false;
  // Done before the pool gets the node, so it is parked with its particle systems in their own
  // time mode.
  StopUnscaledParticleSystems();
  if (_poolManager && _poolManager->IsObjectRegistered(OwnerNode())) {
    _poolManager->Push(OwnerNode(), true, false);
    _poolManager = nullptr;
  }
  if (_animators) {
    for (const auto& ref : *_animators) {
      if (Animator* animator = ref.Get()) animator->SetEnabled(false);
    }
  }
  // Dispatched last, with _isPlaying already down: a listener may start the effect again, and
  // nothing after it disables the animators or clears the flag of the new run.
  FinishedPlaying.Dispatch(this);
}

void PrefabFX::Update(const platform::FrameTime& time) {
  Tick(static_cast<float>(_ignoreTimeScale ? time.unscaledDelta : time.delta));
}

// Gives back the saved time mode and drops the mark, so a second call changes nothing. The mark is
// dropped for destroyed systems too.
void PrefabFX::StopUnscaledParticleSystems() {
  if (!_particles) return;
  for (FXParticleSystem& record : *_particles) {
    if (!record.Unscaled) continue;
    if (platform::ParticleSystem* system = record.ParticleSystem.Get())
      system->useUnscaledTime = record.OwnUnscaledTime;
    record.Unscaled = false;
  }
}

std::vector<platform::ParticleSystem*> PrefabFX::Particles() const {
  std::vector<platform::ParticleSystem*> systems;
  if (!_particles) return systems;
  for (const FXParticleSystem& record : *_particles) {
    if (platform::ParticleSystem* system = record.ParticleSystem.Get()) systems.push_back(system);
  }
  return systems;
}

// Poses the effect at its end without running it: _isPlaying stays as it was, so this alone brings
// no finish event or pool return. Animators and controllable effects are not moved.
void PrefabFX::SimulateFinalState(bool rescan) {
  if (rescan) ClearLists();
  FillLists();
  for (platform::ParticleSystem* system : Particles()) system->Simulate(system->duration, true);
  for (const auto& ref : *_animations) {
    platform::Animation* animation = ref.Get();
    // A player without a current clip has no length to jump to and is skipped.
    if (animation && animation->Current()) animation->SetTime(animation->Current()->Length());
  }
}

void PrefabFX::Simulate(float time) {
  FillLists();
  for (platform::ParticleSystem* system : Particles()) system->Simulate(time, true);
  for (const auto& ref : *_animations) {
    // The same time goes to every clip player as it stands, with no scaling by clip length.
    if (platform::Animation* animation = ref.Get()) animation->SetTime(time);
  }
}

// Halts the parts but leaves the finish to Tick. Pool return and FinishedPlaying therefore usually
// come some updates later, once the idle count is reached.
void PrefabFX::Stop(bool clear) {
  if (!_isPlaying) return;
  StopUnscaledParticleSystems();
  // No check for a missing list: both play methods fill the lists before they raise _isPlaying.
  for (const FXParticleSystem& record : *_particles) {
    if (platform::ParticleSystem* system = record.ParticleSystem.Get()) system->Stop(clear);
  }
  for (const auto& ref : *_animations) {
    if (platform::Animation* animation = ref.Get()) animation->Stop();
  }
  if (_animators) {
    for (const auto& ref : *_animators) {
      // A disabled animator no longer holds back the idle test, even when its state is half
      // played.
      if (Animator* animator = ref.Get()) animator->SetEnabled(false);
    }
  }
  if (_fxs) {
    for (IControlableFX* fx : *_fxs) fx->Stop(clear);
  }
  // Counts this call as one idle tick if all parts are at rest. From a fresh count with
  // allowInactiveCount at 0, the next idle update then finishes the effect.
  Tick(0);
}

void PrefabFX::OnEnable() {
  // Gathers the parts ahead of the first play. Skipped during a run because FillLists would set
  // the idle count back to zero.
  if (!_isPlaying) FillLists();
}

void PrefabFX::Start() {
  if (autostart) Play(false, nullptr, unscaledTime, 1.0f);
}

generic::Steps PrefabFX::PlayRoutine(float destroy, IPoolManager* poolManager, bool ignoreTimeScale,
                                     float speedFactor) {
  Play(false, poolManager, ignoreTimeScale, speedFactor);
  // A positive `destroy` is a fixed lifetime in scaled seconds, even when the effect itself
  // ignores the time scale, and it does not wait for the parts to end. Zero or less waits until
  // Tick reports the finish. Either way the node is destroyed afterwards.
  if (destroy > 0) {
    co_yield generic::Wait::ScaledSeconds(destroy);
  } else {
    while (_isPlaying) co_yield generic::NextFrame();
  }
  OwnerNode().Destroy();
}

// Unlike PlayRoutine, this leaves the node alive. It always takes at least one frame, and `wait`
// is added after the finish, not counted from the start.
generic::Steps PrefabFX::PlayWaitRoutine(float wait, IPoolManager* poolManager, bool ignoreTimeScale,
                                         float speedFactor) {
  Play(false, poolManager, ignoreTimeScale, speedFactor);
  co_yield generic::NextFrame();
  while (_isPlaying) co_yield generic::NextFrame();
  // Timed by the routine clock: a finished effect parked in its pool gets no frame updates.
  if (wait > 0) co_yield generic::Wait::ScaledSeconds(wait);
}

}  // namespace orvik::engine
