// Ticks of lasting effects on the card that carries them: the looks, the hit and cure events, the
// pause after the kinds that change hit points, and the crash.
#include <gtest/gtest.h>

#include "field_fixture.h"
#include "generic/routines/routine.h"

namespace orvik::features::battler {
namespace {

using battle_engine::AbilityType;
using battle_engine::AbstractEffectResult;
using battle_engine::Effect;
using battle_engine::EffectList;
using testing::ErrorCount;
using testing::Field;
using testing::FromLog;
using testing::PlayRounds;
using testing::ReadLog;

// One card and its effect action, with the templates taken and the events raised kept for the
// checks. Members are initialised in the order declared, so field has to come first: action refers
// into it and start is made by its world. The event handlers hold this, so a Tick must stay where
// it was built.
struct Tick {
  Field field{1};
  BattlerCardEffectAction& action = field.Action<BattlerCardEffectAction>(0);
  EffectTemplate start = field.world.Effect(0.1F);
  std::map<Effect, EffectTemplate> looks;
  std::vector<Effect> hits;
  std::vector<std::int64_t> cures;

  Tick() {
    action._startPhase._effectsDescriptors.emplace_back(0, std::vector<EffectTemplate>{start});
    // Only these four kinds get a look, each registered under its raw value; a test of another
    // kind's look has to add it here.
    for (Effect kind : {Effect::Poison, Effect::Burn, Effect::Stun, Effect::Heal}) {
      looks[kind] = field.world.Effect(0.1F);
      action._effects.push_back(EffectPrefab{battle_engine::ToUnderlying(kind), looks[kind]});
    }
    BattlerCard& card = field.Card(0);
    card.OnHit.Please(true, generic::Handler<BattlerCard*, CardHit>::Closure(
                                [this](BattlerCard*, CardHit hit) { hits.push_back(hit.Effect); }));
    card.OnCured.Please(true, generic::Handler<BattlerCard*, std::int64_t>::Closure(
                                  [this](BattlerCard*, std::int64_t hp) { cures.push_back(hp); }));
  }

  // Plays the tick and gives the seconds from the shown change to the end.
  double Play(const AbstractEffectResult& result) {
    field.world.Frame(0.01);
    // The state is copied before the routine is made, so a change in its very first step still
    // counts. A null effect list reads as an empty one, here and in the loop, so going from null
    // to empty is no change.
    const std::int64_t before = field.Card(0).Hp();
    const auto effectsBefore = field.Card(0).Effects() ? *field.Card(0).Effects() : EffectList{};
    auto routine =
        generic::Routine::Run(action.Play(false, action.SourceInitialize(FromLog(result), field.cards)));
    double changedAt = -1;
    // At 0.01 seconds a frame, 500 frames allow 5 seconds, so a routine that never ends fails the
    // check below instead of hanging the test.
    for (int frame = 0; frame < 500 && !routine->IsFinished(); ++frame) {
      field.world.Frame(0.01);
      routine->MoveNext();
      const auto effects = field.Card(0).Effects() ? *field.Card(0).Effects() : EffectList{};
      // Only the first difference, in hit points or in effects, sets the time; if there is none,
      // Play returns -1.
      if (changedAt < 0 && (field.Card(0).Hp() != before || effects != effectsBefore))
        changedAt = field.world.clock.UnscaledTime();
    }
    EXPECT_TRUE(routine->IsFinished());
    return changedAt < 0 ? -1 : field.world.clock.UnscaledTime() - changedAt;
  }
  // Compares prototype addresses, which is what Field records each time a card asks for an effect.
  long Taken(const EffectTemplate& t) const {
    return std::count(field.world.taken.begin(), field.world.taken.end(), t.Prototype());
  }
};

TEST(BattlerCardEffectActionTest, APoisonTickPlaysTheStartThenItsLookAndPausesAfterTheHit) {
  Tick tick;
  const double after = tick.Play(AbstractEffectResult(Effect::Poison, 300, 200, EffectList{Effect::Poison}));
  EXPECT_EQ(tick.field.Card(0).Hp(), 200);
  EXPECT_TRUE(tick.field.Card(0).CheckSnapshotsEquality());
  ASSERT_EQ(tick.field.world.taken.size(), 2U);
  EXPECT_EQ(tick.field.world.taken[0], tick.start.Prototype()) << "the start phase first";
  EXPECT_EQ(tick.field.world.taken[1], tick.looks[Effect::Poison].Prototype());
  EXPECT_EQ(tick.hits, std::vector<Effect>{Effect::Poison});
  // The change is noticed only between frames of 0.01 seconds, so the half second is allowed to be
  // off by up to three of them.
  EXPECT_NEAR(after, 0.5, 0.03);
  EXPECT_TRUE(tick.field.Card(0).IsShown());
}

TEST(BattlerCardEffectActionTest, ABurnToNothingCrashesAfterThePauseAndAHealCuresWithoutAHit) {
  Tick burn;
  burn.Play(AbstractEffectResult(Effect::Burn, 300, 0, EffectList{}));
  EXPECT_FALSE(burn.field.Card(0).IsShown());
  EXPECT_EQ(burn.field.Card(0).Count(), 0);

  Tick heal;
  // The card starts at 300 hit points, so both states go down to 100 first; otherwise the tick
  // from 100 to 180 would not be a rise.
  heal.field.Card(0).SetHitPoints(100, 3, testing::A);
  heal.field.Card(0).SetHitPoints(100, 3, testing::T);
  heal.Play(AbstractEffectResult(Effect::Heal, 100, 180, EffectList{Effect::Heal}));
  EXPECT_EQ(heal.field.Card(0).Hp(), 180);
  EXPECT_FALSE(heal.cures.empty());
  EXPECT_TRUE(heal.hits.empty());
}

TEST(BattlerCardEffectActionTest, AStunShowsOnlyItsLookAndChangesOnlyTheEffects) {
  Tick tick;
  // This result is built without hit points, so the card has to keep its 300 and Play can time the
  // tick only from the change of effects.
  const double after = tick.Play(AbstractEffectResult(Effect::Stun, EffectList{Effect::Stun}));
  EXPECT_EQ(tick.Taken(tick.start), 0);
  EXPECT_EQ(tick.Taken(tick.looks[Effect::Stun]), 1);
  EXPECT_EQ(tick.field.Card(0).Hp(), 300);
  ASSERT_NE(tick.field.Card(0).Effects(), nullptr);
  EXPECT_EQ(*tick.field.Card(0).Effects(), EffectList{Effect::Stun});
  EXPECT_LT(after, 0.05) << "no pause";
}

TEST(BattlerCardEffectActionTest, WithoutLooksNothingIsShownAndBothStatesStillTakeTheTick) {
  Tick tick;
  // The start phase stays set up, so the empty taken list at the end shows that a kind without a
  // look skips the start phase too.
  tick.action._effects.clear();
  auto playback = tick.action.SourceInitialize(
      FromLog(AbstractEffectResult(Effect::Poison, 300, 120, EffectList{Effect::Poison})), tick.field.cards);
  tick.field.world.RunFrames(tick.action.Play(false, playback));
  EXPECT_EQ(tick.field.Card(0).Hp(), 120);
  EXPECT_TRUE(tick.field.Card(0).CheckSnapshotsEquality());
  EXPECT_TRUE(tick.field.world.taken.empty());
}

TEST(BattlerCardEffectActionTest, OnlyTheKindsThatChangeHitPointsPause) {
  // HasDelay is asked directly, without a field: five of these eleven kinds pause and the other
  // six do not.
  for (Effect kind :
       {Effect::None, Effect::Poison, Effect::Bleed, Effect::Blind, Effect::Burn, Effect::Freeze,
        Effect::Stun, Effect::Decay, Effect::Sleep, Effect::Stasis, Effect::Heal}) {
    const bool delayed = kind == Effect::Poison || kind == Effect::Bleed || kind == Effect::Burn ||
                         kind == Effect::Decay || kind == Effect::Heal;
    EXPECT_EQ(BattlerCardEffectAction::HasDelay(kind), delayed) << generic::EnumToString(kind);
  }
}

TEST(BattlerEffectActionLogTest, TheSeededMatchsTicksPlayThroughTheEffectAction) {
  // Made before the field, so errors logged while the ten cards are being built count as well.
  ErrorCount errors;
  Field field(10);
  const auto played =
      PlayRounds(field, ReadLog("tests/local_server/battle/golden/match.json")["rounds"].AsArray());
  ASSERT_TRUE(played.contains(AbilityType::Effect));
  // PlayRounds falls back on the test action when a card finds none, so the class name is what
  // proves that the effect action itself was found.
  EXPECT_EQ(played.at(AbilityType::Effect), typeid(BattlerCardEffectAction).name());
  EXPECT_EQ(errors.count, 0);
}

}  // namespace
}  // namespace orvik::features::battler
