/*
 * Checks when a battle action may overlap those already in a play set, how far apart the joined
 * ones start, and how a playback is turned into the step these rules look at. JoinStep gives the
 * gap at which an action may join, or nothing if it may not; Add takes the action with its gap,
 * and PlayOut runs them all and leaves the set empty.
 */
#include "features/autochess/controller/chess_play_set.h"

#include <gtest/gtest.h>

#include "battle_engine/ability_results.h"
#include "features/battler/actions/attack_playbacks.h"
#include "features/battler/actions/buff_actions.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_clock.h"

namespace orvik::features::autochess {
namespace {

using battle_engine::AbilityType;
using Look = ChessPlayStep::Look;

// A target of -1 means that the action has no single target, which is also the default, so a
// strike at one card must name it both in the affected list and as the target.
ChessPlayStep Step(std::int32_t source, std::vector<std::int32_t> affected,
                   AbilityType type = AbilityType::PhysicalAttack, std::int32_t target = -1,
                   std::int32_t ability = 0, Look look = Look::Other) {
  ChessPlayStep step;
  step.Source = source;
  step.Affected = std::move(affected);
  step.Type = type;
  step.SingleTarget = target;
  step.AbilityId = ability;
  step.Kind = look;
  return step;
}

TEST(ChessPlaySetTest, AnActionJoinsTheSetOnlyWhereTheRulesLetIt) {
  struct Case {
    const char* name;
    ChessPlayStep first;
    ChessPlayStep second;
    std::optional<float> join;
  };
  // Two strikes at card 24 are alike even with different ability types, as the second row shows.
  // In the buff row card 1 acts although the first buff affected it, and still joins, while card
  // 24 acting after being struck is refused. The debuff row differs from the buff row in the first
  // look alone.
  const Case cases[] = {
      {"other cards", Step(0, {24}, AbilityType::PhysicalAttack, 24),
       Step(1, {25}, AbilityType::PhysicalAttack, 25), ChessPlaySet::Step},
      {"two cards striking one", Step(0, {24}, AbilityType::PhysicalAttack, 24),
       Step(1, {24}, AbilityType::AtkBonus, 24), ChessPlaySet::AlikeStep},
      {"one card striking twice", Step(0, {24}, AbilityType::PhysicalAttack, 24),
       Step(0, {24}, AbilityType::PhysicalAttack, 24), std::nullopt},
      {"a card the set struck acts", Step(0, {24}, AbilityType::PhysicalAttack, 24),
       Step(24, {1}, AbilityType::PhysicalAttack, 1), std::nullopt},
      {"several targets", Step(0, {24, 25}, AbilityType::AtkAllBonus, -1),
       Step(1, {24, 25}, AbilityType::AtkAllBonus, -1), std::nullopt},
      {"alike buffs of one ability", Step(0, {0, 1}, AbilityType::AtkBonus, -1, 40, Look::StatBuff),
       Step(1, {0, 1}, AbilityType::AtkBonus, -1, 40, Look::StatBuff), ChessPlaySet::AlikeStep},
      {"a buff after a debuff", Step(0, {0, 1}, AbilityType::AtkBonus, -1, 40, Look::StatDebuff),
       Step(1, {0, 1}, AbilityType::AtkBonus, -1, 40, Look::StatBuff), std::nullopt},
      {"an ability that never packs", Step(0, {24}), Step(1, {30}, AbilityType::PhysicalAttack, 30, 5980),
       std::nullopt},
  };
  for (const Case& c : cases) {
    ChessPlaySet set;
    ASSERT_EQ(set.JoinStep(c.first), ChessPlaySet::Step) << c.name << ": an empty set takes anything";
    // The null routine will do because this set is never played; the rules need only the step.
    set.Add(nullptr, c.first, ChessPlaySet::Step, true);
    EXPECT_EQ(set.JoinStep(c.second), c.join) << c.name;
  }
}

TEST(ChessPlaySetTest, AfterAPlayOutNoLatestActionLetsAnOverlappingOneJoin) {
  ChessPlaySet set;
  // The last argument is false here, for a set that has just played out. With true the same kind
  // of pair joins at the alike gap, as in the table above.
  set.Add(nullptr, Step(0, {24}, AbilityType::PhysicalAttack, 24), ChessPlaySet::Step, false);
  EXPECT_FALSE(set.JoinStep(Step(1, {24}, AbilityType::PhysicalAttack, 24)).has_value())
      << "the action added after the set played out is no latest one";
  EXPECT_EQ(set.JoinStep(Step(2, {26}, AbilityType::PhysicalAttack, 26)), ChessPlaySet::Step);
}

TEST(ChessPlaySetTest, JoinedActionsStartOneStepApartAndThePlayOutEmptiesTheSet) {
  generic::ManualRoutineClock clock;
  generic::SetRoutineClock(&clock);
  std::vector<double> started;
  auto action = [&] {
    // The log and the clock are passed as parameters because a coroutine keeps copies of those in
    // its frame. Captures would stay in the lambda object, which is gone before the routine runs.
    return generic::Routine::Make(
        [](std::vector<double>* log, generic::ManualRoutineClock* c) -> generic::Steps {
          log->push_back(c->ScaledTime());
          co_return;
        }(&started, &clock));
  };
  ChessPlaySet set;
  set.Add(action(), Step(0, {24}, AbilityType::PhysicalAttack, 24), ChessPlaySet::Step, true);
  set.Add(action(), Step(1, {24}, AbilityType::PhysicalAttack, 24), ChessPlaySet::AlikeStep, true);
  set.Add(action(), Step(2, {30}, AbilityType::PhysicalAttack, 30), ChessPlaySet::Step, true);
  EXPECT_FLOAT_EQ(set.Delay(), 0.3F);
  auto play = generic::Routine::Make(set.PlayOut());
  // A hundred frames of 0.01 give the set one second, well over the 0.3 its last start needs, and
  // keep a routine that never ends from hanging the test.
  for (int frame = 0; frame < 100; ++frame) {
    clock.Advance(0.01);
    if (!play->MoveNext()) break;
  }
  // The clock is a local, so the global pointer is reset before the first assertion that can leave
  // the test early.
  generic::SetRoutineClock(nullptr);
  ASSERT_EQ(started.size(), 3u);
  // Starts fall on whole frames of 0.01, so the tolerance is one and a half frames.
  EXPECT_NEAR(started[1] - started[0], 0.2, 0.015);
  EXPECT_NEAR(started[2] - started[0], 0.3, 0.015);
  EXPECT_TRUE(set.Empty());
  EXPECT_TRUE(set.Affected().empty());
}

TEST(ChessPlaySetTest, APlaybackTellsItsLookAndTheOneCardItStrikes) {
  auto target = std::make_shared<battle_engine::HitResult>();
  target->CardPos = 27;
  auto attack =
      std::make_shared<battle_engine::PhysicalAttackResult>(battle_engine::Attack{}, target, std::nullopt);
  battler::BattlerAttackActionSourcePlayback plain;
  plain.AttackResult = attack;
  EXPECT_EQ(ChessPlayStep::Of(*attack, 3, &plain).SingleTarget, 27);
  // Reactions to the hit make it more than one card's business.
  plain.ReactivePlaybacks =
      std::vector<battler::SourcePlaybackPtr>{std::make_shared<battler::BattlerActionSourcePlayback>()};
  EXPECT_EQ(ChessPlayStep::Of(*attack, 3, &plain).SingleTarget, -1);
  battler::BattlerBuffStatsActionSourcePlayback buff;
  EXPECT_EQ(ChessPlayStep::Of(*attack, 3, &buff).Kind, Look::StatBuff);
  // Without a playback the target is not taken from the result, though the hit names card 27.
  const ChessPlayStep none = ChessPlayStep::Of(*attack, 3, nullptr);
  EXPECT_EQ(none.Kind, Look::Other);
  EXPECT_EQ(none.SingleTarget, -1);
  EXPECT_EQ(none.Source, 3);

  EXPECT_EQ(GetIdIfOnlySameTarget({}), -1);
  EXPECT_EQ(GetIdIfOnlySameTarget({5, 5, 5}), 5);
  EXPECT_EQ(GetIdIfOnlySameTarget({5, 6}), -1);
}

}  // namespace
}  // namespace orvik::features::autochess
