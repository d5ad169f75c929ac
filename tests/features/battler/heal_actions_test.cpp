// Heals and revivals: the end states change when the action starts and the shown ones at its hit,
// and a revival waits for the fallen card's crash.
#include <gtest/gtest.h>

#include "field_fixture.h"
#include "generic/routines/routine.h"

namespace orvik::features::battler {
namespace {

using battle_engine::AbilityType;
using battle_engine::Effect;
using battle_engine::EffectList;
using battle_engine::StatType;
using testing::ErrorCount;
using testing::Field;
using testing::FromLog;
using testing::PlayRounds;
using testing::ReadLog;

// Cards 1 and 2 start at 100 hit points in both snapshots, and the healed map holds the hit points
// to end on rather than the amounts gained. Card 1 therefore ends at 250, not at 350.
TEST(BattlerCardHealActionTest, CuresShowAtTheHitBeforeItsLooksAndEffectsChangeOnlyWhereListed) {
  Field field(3);
  for (int id : {1, 2}) {
    field.Card(id).SetHitPoints(100, 3, testing::A);
    field.Card(id).SetHitPoints(100, 3, testing::T);
  }
  auto& action = field.Action<BattlerCardHealAction>(0);
  action._startPhase._minDuration = 0.2F;
  const EffectTemplate glow = field.world.Effect(0.1F);
  for (int id : {1, 2})
    field.Action<BattlerCardHealAction>(id)._targetHitPhase._effectsDescriptors.emplace_back(
        0, std::vector<EffectTemplate>{glow});
  // The count of looks taken is copied at the moment of each cure, because reading it after the
  // run could no longer show which came first.
  std::vector<std::pair<int, std::size_t>> cures;  // card, looks taken by then
  for (int id : {1, 2})
    field.Card(id).OnCured.Please(true, generic::Handler<BattlerCard*, std::int64_t>::Closure(
                                            [&cures, &field](BattlerCard* card, std::int64_t) {
                                              cures.emplace_back(card->Id, field.world.taken.size());
                                            }));
  battle_engine::CardMap<std::int64_t> healed;
  healed.Set(1, 250);
  healed.Set(2, 180);
  // Card 1 is left out of the effects map on purpose: its effects must stay null or empty, while
  // card 2 ends with exactly the listed one.
  battle_engine::CardMap<EffectList> effects;
  effects.Set(2, EffectList{Effect::Heal});
  auto routine = generic::Routine::Run(action.Play(
      false, action.SourceInitialize(
                 FromLog(battle_engine::HealAllResult(AbilityType::HealAll, StatType::WIS, healed, effects)),
                 field.cards)));
  // Checked before any frame passes. The end state already holds 250 while the shown value is
  // still 100, so the two snapshots have to be written at different times.
  EXPECT_EQ(field.Card(1).TargetSnapshot().Hp(), 250) << "the end state at the start";
  EXPECT_EQ(field.Card(1).Hp(), 100);
  // At 0.01 s a frame the cap allows two seconds, so a routine that never finishes ends the loop
  // instead of hanging the test.
  for (int frame = 0; frame < 200 && !routine->IsFinished(); ++frame) {
    field.world.Frame(0.01);
    routine->MoveNext();
  }
  ASSERT_EQ(cures.size(), 2U);
  EXPECT_EQ(cures[0].second, 0U) << "before any target-hit look";
  EXPECT_EQ(cures[1].second, 0U);
  EXPECT_EQ(field.Card(1).Hp(), 250);
  EXPECT_EQ(field.Card(2).Hp(), 180);
  EXPECT_TRUE(field.Card(1).Effects() == nullptr || field.Card(1).Effects()->empty());
  ASSERT_NE(field.Card(2).Effects(), nullptr);
  EXPECT_EQ(*field.Card(2).Effects(), EffectList{Effect::Heal});
  // One glow for each healed card. Both belong to the target-hit phase, which is why the cures
  // above must see none of them.
  EXPECT_EQ(std::count(field.world.taken.begin(), field.world.taken.end(), glow.Prototype()), 2);
}

// Builds a result with a single revived card. Passing {} for the openings gives an empty optional,
// which differs from a list that is present but has no entries.
battle_engine::AbilityResultPtr Revival(std::int32_t pos,
                                        std::optional<battle_engine::AbilityResultList> openings) {
  auto entry = std::make_shared<battle_engine::ReviveData>();
  entry->Position = pos;
  entry->Config.SetConfigId(77);
  entry->Config.Set(StatType::HP, 500);
  entry->Config.Set(StatType::ATK, 20);
  entry->Openings = std::move(openings);
  return FromLog(battle_engine::ReviveResult({entry}));
}

// The numbers are the values the card ends on: with the 20 attack of Revival's config and an
// opening of 44, the test below expects 44, not 64.
battle_engine::AbilityResultPtr Opening(std::int64_t hp, std::int64_t atk) {
  auto opening = std::make_shared<battle_engine::BuffSelfSilmpleResult>(
      AbilityType::BuffSelfStats, battle_engine::StatMap{{StatType::ATK, atk}}, hp);
  return opening;
}

// Revival sets a config id and stats but no owner or card id, so those must come from what the
// fallen card held before. Both snapshots are prepared alike, since the action may read either.
TEST(BattlerCardReviveActionTest, TheRevivalWaitsForTheCrashAndKeepsTheOwnerAndCardId) {
  Field field(2);
  for (auto type : {testing::A, testing::T}) {
    field.Card(1).SetHitPoints(0, 0, type);
    field.Card(1).SetupOwner("  ", {type});
    field.Card(1).SetupCardID(42, {type});
  }
  // The flag is set by hand, so the crash lasts until the test clears it, whatever the clock says.
  auto* crash = field.Card(1).CrashEffect();
  crash->IsPlaying = true;
  const EffectTemplate proc = field.world.Effect(0.1F);
  field.Card(0)._abilityProcEffects = {proc};
  auto& action = field.Action<BattlerCardReviveAction>(0);
  auto routine =
      generic::Routine::Run(action.Play(false, action.SourceInitialize(Revival(1, {}), field.cards)));
  // These 20 frames make 0.2 s, twice the 0.1 given to the proc effect, so a proc that ignored the
  // crash would have been taken by now.
  for (int frame = 0; frame < 20; ++frame) {
    field.world.Frame(0.01);
    routine->MoveNext();
  }
  EXPECT_TRUE(field.world.taken.empty()) << "no proc look while the card is still falling";
  // Unlike a heal, a revival leaves the end state alone until the crash is over.
  EXPECT_EQ(field.Card(1).TargetSnapshot().Hp(), 0);
  crash->IsPlaying = false;
  for (int frame = 0; frame < 200 && !routine->IsFinished(); ++frame) {
    field.world.Frame(0.01);
    routine->MoveNext();
  }
  EXPECT_TRUE(routine->IsFinished());
  const auto* atk = field.Card(1).AnimatedSnapshot().Stats->Find(StatType::ATK);
  ASSERT_NE(atk, nullptr);
  EXPECT_EQ(*atk, 20) << "the new form's stats";
  EXPECT_GT(field.Card(1).Hp(), 0);
  EXPECT_EQ(field.Card(1).AnimatedSnapshot().OwnerId, model::CardSnapshot::EmptyOwnerId());
  EXPECT_EQ(field.Card(1).AnimatedSnapshot().CardID, 42);
  EXPECT_TRUE(field.Card(1).IsShown());
  EXPECT_TRUE(field.Card(1).CheckSnapshotsEquality());
}

TEST(BattlerCardReviveActionTest, OnlyASingleOpeningBuffIsTakenWithTheRevival) {
  for (bool single : {true, false}) {
    SCOPED_TRACE(single);
    Field field(2);
    battle_engine::AbilityResultList openings{Opening(333, 44)};
    // The second opening repeats the first, so if either were applied the card would show 333 and
    // 44. Comparing with the flag checks both ways: one opening must be taken, two must be
    // ignored.
    if (!single) openings.push_back(Opening(333, 44));
    auto& action = field.Action<BattlerCardReviveAction>(0);
    field.world.RunFrames(action.Play(false, action.SourceInitialize(Revival(1, openings), field.cards)));
    const auto* atk = field.Card(1).AnimatedSnapshot().Stats->Find(StatType::ATK);
    ASSERT_NE(atk, nullptr);
    EXPECT_EQ(field.Card(1).Hp() == 333, single);
    EXPECT_EQ(*atk == 44, single);
  }
}

TEST(BattlerHealActionsLogTest, TheSeededMatchAndTheRecoveryFixturePlayThroughTheirActions) {
  // Declared ahead of both playbacks, so the single check at the end covers errors logged in
  // either.
  ErrorCount errors;
  {
    Field field(10);
    const auto played =
        PlayRounds(field, ReadLog("tests/local_server/battle/golden/match.json")["rounds"].AsArray());
    EXPECT_EQ(played.at(AbilityType::HealAll), typeid(BattlerCardHealAction).name());
  }
  // The match file holds an array of rounds, while the recovery fixture is one round and is
  // wrapped in an array to fit PlayRounds.
  Field field(6);
  const auto played = PlayRounds(
      field, generic::Json::Array{ReadLog("tests/local_server/battle/fixtures/recovery_race.json")});
  EXPECT_EQ(played.at(AbilityType::RecoveryRace), typeid(BattlerCardHealAction).name());
  EXPECT_EQ(errors.count, 0);
}

}  // namespace
}  // namespace orvik::features::battler
