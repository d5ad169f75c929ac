/*
 * Runs the card's effects as coroutines that yield waits or a RoutinesSet of everything to be
 * waited for together. The appear effect blends the card's node along a curve, the bonus and crash
 * effects wait out a delay before they show a root node and launch their lists, and the strong
 * effect steps an animator through its states. The appear, crash and strong coroutines look at
 * member flags after their waits, which is how a stop from outside reaches a run in progress.
 */
#include "features/battler/effects/card_state_effects.h"

#include <glm/common.hpp>

#include "engine/extensions/curve_extensions.h"
#include "engine/sound/sound_notifier.h"
#include "features/battler/card/battle_wait.h"
#include "features/battler/card/battler_card.h"
#include "features/battler/card/clearable_routine_executor.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routines_set.h"
#include "platform/animation/animator.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "ui/sound/sound_components.h"

namespace orvik::features::battler {

namespace {

constexpr auto kSoundSetting = static_cast<engine::SoundSetting>(6);

generic::Steps PlaySound(ui::SoundPackPlayer& sound) {
  return sound.Play(engine::SoundPlayRule::ViaPoolStopOldest, kSoundSetting);
}

void LaunchAll(generic::RoutinesSet& set, const std::vector<BattlerCardEffect>& effects) {
  for (const auto& effect : effects) set.Add(effect.Launch(1));
}

}  // namespace

void BattlerCardAppearEffect::Describe(platform::Fields<BattlerCardAppearEffect>& f) {
  f.Optional("_reach", &BattlerCardAppearEffect::_reach)
      .Optional("_state", &BattlerCardAppearEffect::_state)
      .Optional("_landingEffects", &BattlerCardAppearEffect::_landingEffects)
      .Optional("_sound", &BattlerCardAppearEffect::_sound);
}

// The sound, the card state, the move and the landing effects share one set, so the landing
// effects are not queued behind the move, and Movement resumes only once the set lets it.
generic::Steps BattlerCardAppearEffect::Movement(generic::Ref<BattlerCard> card,
                                                 generic::Ref<platform::Node> target, bool reverse) {
  if (!card) co_return;
  auto set = std::make_shared<generic::RoutinesSet>();
  if (auto* sound = _sound.Get()) set->Add(PlaySound(*sound));
  if (!_state.empty()) set->Add(card->PlayState(_state));
  // The reversed curve is built on the first backward move and reused, so a later change to _reach
  // does not reach it.
  if (reverse && !_reverse) _reverse = engine::curve_extensions::Reverse(_reach);
  const platform::Curve& curve = reverse ? *_reverse : _reach;
  platform::Node& moving = card->CardTransform();
  const glm::vec3 to = target ? target->Position() : card->InitialPosition();
  // The way back runs its curve from 1 down to 0, so the ends of the blend swap.
  const glm::vec3 from = moving.Position();
  // With the ends swapped, a curve value of 1 gives the place where the card stands now and 0
  // gives the destination, so the way back starts without a jump.
  set->Add(reverse ? MoveAlong(generic::Ref<platform::Node>(&moving), to, from, curve)
                   : MoveAlong(generic::Ref<platform::Node>(&moving), from, to, curve));
  LaunchAll(*set, _landingEffects);
  co_yield set;
}

// The curve and both points are taken by value because the coroutine keeps using them across
// frames, when references to a caller's locals could be dead.
generic::Steps BattlerCardAppearEffect::MoveAlong(generic::Ref<platform::Node> moving, glm::vec3 from,
                                                  glm::vec3 to, platform::Curve curve) {
  _moving = true;
  _stopRequested = false;
  // The time of the last key is the length of the move. A curve without keys gives 0, so the loop
  // is skipped and the node goes straight to the final placement.
  const float length = curve.Keys().empty() ? 0 : curve.Keys().back().time;
  float t = 0;
  while (t < length && !_stopRequested && moving) {
    co_yield BattleWait::Seconds(0);
    t += std::max(generic::RoutineClock().ScaledFrameTime(), 0.0F);
    if (t <= 0) t = length;  // a frame that stands still lands the card
    // The node may have gone during the wait, so it is tested again here. Clamping t keeps a long
    // last frame from reading the curve past its end.
    if (moving) moving->SetPosition(glm::mix(from, to, curve.Evaluate(std::min(t, length))));
  }
  // Both a finished and a stopped move come through here, so Stop skips the rest of the flight but
  // still leaves the card at the curve's last value.
  if (moving) moving->SetPosition(glm::mix(from, to, curve.Evaluate(length)));
  _moving = false;
}

void BattlerCardAppearEffect::Move(BattlerCard& card, platform::Node* target) {
  card.CardTransform().SetPosition(target != nullptr ? target->Position() : card.InitialPosition());
}

// The flag is seen only when MoveAlong resumes, so the card lands then and not inside this call.
// MoveAlong clears the flag as it starts, so a stop asked for beforehand has no effect on it.
void BattlerCardAppearEffect::Stop() { _stopRequested = true; }

void BattlerCardBonusEffect::Describe(platform::Fields<BattlerCardBonusEffect>& f) {
  f.Optional("_effectRoot", &BattlerCardBonusEffect::_effectRoot)
      .Optional("_delay", &BattlerCardBonusEffect::_delay)
      .Optional("_effects", &BattlerCardBonusEffect::_effects)
      .Optional("_sounds", &BattlerCardBonusEffect::_sounds);
}

generic::Steps BattlerCardBonusEffect::Play() {
  IsPlaying = true;
  co_yield BattleWait::Seconds(_delay);
  if (auto* root = _effectRoot.Get()) root->SetActive(true);
  // The sound belongs to the effects: with none listed, the root is still shown but no sound
  // plays.
  if (!_effects.empty()) {
    auto set = std::make_shared<generic::RoutinesSet>();
    if (auto* sound = _sounds.Get()) set->Add(PlaySound(*sound));
    LaunchAll(*set, _effects);
    co_yield set;
  }
  IsPlaying = false;
}

void BattlerCardCrashEffect::Describe(platform::Fields<BattlerCardCrashEffect>& f) {
  f.Optional("_effectRoot", &BattlerCardCrashEffect::_effectRoot)
      .Optional("_delay", &BattlerCardCrashEffect::_delay)
      .Optional("_effects", &BattlerCardCrashEffect::_effects)
      .Optional("_soundDescriptor", &BattlerCardCrashEffect::_soundDescriptor);
}

generic::Steps BattlerCardCrashEffect::Crash(generic::Ref<BattlerCard> card) {
  if (!card) co_return;
  // Skipping hides the card at once, without the delay, the sound or the root.
  if (card->SkipEffects()) {
    IsPlaying = false;
    card->Hide();
    co_return;
  }
  IsPlaying = true;
  if (auto* sound = _soundDescriptor.Get()) {
    // A cast of a null pointer gives null as well, so a card without an executor takes the other
    // branch and the sound is yielded directly.
    if (auto* executor = dynamic_cast<generic::IRoutineExecutor*>(card->EffectExecutor)) {
      co_yield executor->StartRoutine(PlaySound(*sound));
    } else {
      co_yield PlaySound(*sound);
    }
  }
  // The delay lets the blow land; once the card shows no hit points left it falls at once, so that
  // no card stands on the field at nothing.
  co_yield BattleWait::Timeout(_delay, [card] { return !card || card->Hp() < 1; });
  // During the wait the card may have gone, or Stop, OnDisable or OnDestroy may have cleared
  // IsPlaying. In either case the crash ends here, before the card is hidden or an effect
  // launched.
  if (!card || !IsPlaying) co_return;
  card->Hide();
  if (auto* root = _effectRoot.Get()) root->SetActive(true);
  auto set = std::make_shared<generic::RoutinesSet>();
  LaunchAll(*set, _effects);
  co_yield set;
  IsPlaying = false;
}

void BattlerCardStrongEffect::Describe(platform::Fields<BattlerCardStrongEffect>& f) {
  f.Optional("_effectRoot", &BattlerCardStrongEffect::_effectRoot)
      .Optional("_animator", &BattlerCardStrongEffect::_animator)
      .Optional("_delay", &BattlerCardStrongEffect::_delay)
      .Optional("_soundDescriptor", &BattlerCardStrongEffect::_soundDescriptor)
      .Optional("_states", &BattlerCardStrongEffect::_states)
      .Optional("_timings", &BattlerCardStrongEffect::_timings);
}

void BattlerCardStrongEffect::ShowRoot(bool shown) {
  if (auto* root = _effectRoot.Get()) root->SetActive(shown);
}

// Unasked, a run goes Start, Playing, Playing and so on. A finish request raised during Start
// leads straight to Finish and then Stopped, without the loop. Stopped maps to itself, so a forced
// stop is not undone when Play's loop asks for the next state.
StrongState BattlerCardStrongEffect::NextState() const {
  switch (Current) {
    case State::Start:
    case State::Playing:
      return FinishFlag ? State::Finish : State::Playing;
    default:
      return State::Stopped;
  }
}

// Gives the state a new Play enters. From Finish it goes back to the loop without the opening;
// Start and Playing return Stopped, which Play reads as nothing to begin.
StrongState BattlerCardStrongEffect::PlayState() const {
  if (Current == State::Stopped) return State::Start;
  if (Current == State::Finish) return State::Playing;
  return State::Stopped;
}

generic::Steps BattlerCardStrongEffect::Play(std::optional<float> innerDelay) {
  WantToPlay = true;
  const float delay = innerDelay.value_or(_delay);
  // Only a start from rest is delayed; a Play that arrives during Finish takes hold at once.
  if (Current == State::Stopped && delay > 0) {
    co_yield BattleWait::Seconds(delay);
    // ForceStop and OnDisable clear WantToPlay, so a run cancelled during the delay never shows
    // the root.
    if (!WantToPlay) co_return;
  }
  const State start = PlayState();
  if (start == State::Stopped) {
    WantToPlay = false;
    co_return;
  }
  WantToPlay = false;
  Current = start;
  // A finish request left from an earlier run would otherwise end this one after its first state.
  FinishFlag = false;
  ShowRoot(true);
  float guard = 5;
  auto sounds = std::make_shared<generic::RoutinesSet>();
  if (auto* sound = _soundDescriptor.Get()) sounds->Add(PlaySound(*sound));
  auto rootShown = [this] { return !_effectRoot || _effectRoot->ActiveSelf(); };
  while (Current != State::Stopped && guard >= 0 && rootShown()) {
    co_yield PlayCurrent();
    Current = NextState();
    guard -= generic::RoutineClock().ScaledFrameTime();
    if (!_effectRoot) co_return;
  }
  co_yield sounds;
  ShowRoot(false);
  FinishFlag = false;
  Current = State::Stopped;
}

generic::Steps BattlerCardStrongEffect::PlayCurrent() {
  const auto s = static_cast<std::int32_t>(Current);
  if (s < 0 || s >= static_cast<std::int32_t>(_states.size())) co_return;
  if (auto* animator = _animator.Get()) animator->Play(_states[s], 0, 0.0F);
  // A state without a timing of its own waits 0.
  const float timing = s < static_cast<std::int32_t>(_timings.size()) ? _timings[s] : 0.0F;
  const State playing = Current;
  // The wait ends early when Current changes under it, as ForceStop and OnDisable do, so a
  // cancelled state does not hold Play for its full timing.
  co_yield BattleWait::Timeout(timing,
                               [this, playing] { return Current == State::Stopped || Current != playing; });
  // With a timing of 0 this is what keeps the loop in Play from going round without letting a
  // frame pass.
  co_yield generic::NextFrame();
}

// First waits out a Play still in its delay, because Current is Stopped until then and the request
// would find nothing to finish. The flag is read only between states, so the current one plays to
// its end: asked 0.4 into a loop timed 1.4166666, the loop keeps its remaining 1.02 or so before
// Finish begins.
generic::Steps BattlerCardStrongEffect::Stop() {
  while (WantToPlay) co_yield generic::NextFrame();
  if (Current == State::Stopped) co_return;
  FinishFlag = true;
  while (Current != State::Stopped) co_yield generic::NextFrame();
  FinishFlag = false;
}

// Ends the run without playing Finish; a coroutine waiting in Play or Stop finds Current at
// Stopped when it resumes.
void BattlerCardStrongEffect::ForceStop() {
  FinishFlag = false;
  WantToPlay = false;
  ShowRoot(false);
  Current = State::Stopped;
}

void BattlerCardStrongEffect::OnDisable() {
  ShowRoot(false);
  FinishFlag = false;
  WantToPlay = false;
  // Current has to be read before it is reset below, since it tells whether the animator was in
  // use. The size check guards index 2, the Finish state.
  if (Current != State::Stopped && _states.size() > 2) {
    if (auto* animator = _animator.Get()) animator->Play(_states[2], 0, 1.0F);
  }
  Current = State::Stopped;
}

}  // namespace orvik::features::battler
