/*
 * Declares components that keep the settings bound by Describe next to the state of a run in
 * progress. The long actions return generic::Steps and span frames, while the plain methods and
 * OnDisable change flags or nodes at once. The coroutines are members and reach their component
 * through `this`, so it has to outlive a run.
 */
#pragma once
// The four effects a battle card carries itself: flying onto its place, a battle bonus, its death,
// and the looping shield of its strong state.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/battler/effects/action_effect.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/animation/curve.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Animator;
class Node;
}  // namespace orvik::platform

namespace orvik::features::battler {

class BattlerCard;

class BattlerCardAppearEffect final : public platform::Component {
 public:
  // Values are the share of the way covered, and the time of the last key is the length of the
  // flight: the default covers it all in 0.4.
  platform::Curve _reach = platform::Curve::Linear(0, 0, 0.4F, 1);
  std::string _state;
  std::vector<BattlerCardEffect> _landingEffects;
  generic::Ref<ui::SoundPackPlayer> _sound;
  // A cache derived from _reach by Movement, which is why Describe does not bind it.
  std::optional<platform::Curve> _reverse;

  const std::string& State() const { return _state; }
  // Moves the card's moving node from where it is to `target`, or to its initial point.
  generic::Steps Movement(generic::Ref<BattlerCard> card, generic::Ref<platform::Node> target, bool reverse);
  // Places the card in one step, without curve, sound or effects; a null target means the card's
  // initial point.
  void Move(BattlerCard& card, platform::Node* target);
  // Lands the move in progress at its end point.
  void Stop();
  bool IsMoving() const { return _moving; }
  static void Describe(platform::Fields<BattlerCardAppearEffect>& f);

 private:
  generic::Steps MoveAlong(generic::Ref<platform::Node> moving, glm::vec3 from, glm::vec3 to,
                           platform::Curve curve);
  bool _moving = false;
  bool _stopRequested = false;
};

class BattlerCardBonusEffect final : public platform::Component {
 public:
  generic::Ref<platform::Node> _effectRoot;
  float _delay = 0;
  std::vector<BattlerCardEffect> _effects;
  generic::Ref<ui::SoundPackPlayer> _sounds;
  bool IsPlaying = false;

  generic::Steps Play();
  void OnDisable() override { IsPlaying = false; }
  static void Describe(platform::Fields<BattlerCardBonusEffect>& f);
};

class BattlerCardCrashEffect final : public platform::Component {
 public:
  generic::Ref<platform::Node> _effectRoot;
  float _delay = 0;
  std::vector<BattlerCardEffect> _effects;
  generic::Ref<ui::SoundPackPlayer> _soundDescriptor;
  bool IsPlaying = false;

  generic::Steps Crash(generic::Ref<BattlerCard> card);
  // Cancels a crash only while it waits. Once the card is hidden and the effects are launched,
  // clearing the flag no longer changes the run.
  void Stop() { IsPlaying = false; }
  void OnDisable() override { IsPlaying = false; }
  void OnDestroy() override { IsPlaying = false; }
  static void Describe(platform::Fields<BattlerCardCrashEffect>& f);
};

// The values double as indices into _states and _timings, so they must keep the order of those
// lists. Stopped is -1 to fall outside both.
ORVIK_ENUM(StrongState, std::int32_t, Stopped = -1, Start = 0, Playing = 1, Finish = 2)

class BattlerCardStrongEffect final : public platform::Component {
 public:
  using State = StrongState;

  generic::Ref<platform::Node> _effectRoot;
  generic::Ref<platform::Animator> _animator;
  float _delay = 0.5F;
  generic::Ref<ui::SoundPackPlayer> _soundDescriptor;
  std::vector<std::string> _states{"MagicShield_start", "MagicShield_cikle", "MagicShield_end"};
  // Waits matched to _states by index; the middle one is the length of one pass of the loop.
  std::vector<float> _timings{0.76666665F, 1.4166666F, 0.76666665F};
  State Current = State::Stopped;
  bool FinishFlag = false;
  // True from the call of Play until its delay is over, which lets Stop tell a pending start from
  // no run at all.
  bool WantToPlay = false;

  bool IsStopped() const { return Current == State::Stopped; }
  // Without a value the wait is _delay; passing 0 starts at once.
  generic::Steps Play(std::optional<float> innerDelay);
  generic::Steps Stop();
  void ForceStop();
  State NextState() const;
  State PlayState() const;
  void OnDisable() override;
  static void Describe(platform::Fields<BattlerCardStrongEffect>& f);

 private:
  generic::Steps PlayCurrent();
  void ShowRoot(bool shown);
};

}  // namespace orvik::features::battler
