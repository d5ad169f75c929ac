// The actions that change cards without an attack look: passives, guild-point breaks and defences,
// played by hand and from stored battle logs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "battle_engine/ability_results.h"
#include "battle_engine/round_result.h"
#include "features/battler/actions/attack_bonus_action.h"
#include "features/battler/actions/break_guildpoints_action.h"
#include "features/battler/actions/defence_action.h"
#include "features/battler/actions/passive_action.h"
#include "features/battler/effects/card_state_effects.h"
#include "field_fixture.h"
#include "framework/core/logger.h"
#include "generic/json/json.h"
#include "generic/routines/routine.h"

namespace orvik::features::battler {
namespace {

using battle_engine::AbilityType;
using battle_engine::CardStatusMask;
using battle_engine::StatType;
using testing::A;
using testing::ErrorCount;
using testing::Field;
using testing::FromLog;
using testing::PlayRounds;
using testing::ReadLog;
using testing::T;

TEST(BattlerCardAddPassiveActionTest, OwnAndOthersStatusesAreFinalFirstAndShownAtTheModelChange) {
  Field field(3);
  // The action belongs to card 0, so the first half changes that card itself and the second half
  // changes the cards in slots 1 and 2.
  auto& action = field.Action<BattlerCardAddPassiveAction>(0);
  action._sepEffect = &field.Separate(0.4F, 0.3F);
  // The duration is the sum of the two parts of the effect, 0.4 + 0.3.
  EXPECT_FLOAT_EQ(action.GetDuration(BattlerActionSourcePlayback{}, 0), 0.7F);

  // 904 sets the acting card's own mask, replacing what it had.
  field.Card(0).SetStatus(CardStatusMask::Silent, A);
  field.Card(0).SetStatus(CardStatusMask::Silent, T);
  auto own = action.SourceInitialize(FromLog(battle_engine::AddPassiveResult(CardStatusMask::Defender)),
                                     field.cards);
  field.world.RunFrames(action.Play(false, own));
  // The card was Silent before, so an exact match with Defender would fail if the new mask were
  // merged into the old one.
  EXPECT_EQ(field.Card(0).Status(), CardStatusMask::Defender);
  EXPECT_EQ(field.Card(0).TargetSnapshot().Status(), CardStatusMask::Defender);

  // 907 sets every listed slot; the end state changes at the start, the shown one only at the delay.
  battle_engine::CardMap<CardStatusMask> masks;
  // The slots are set in the order 2, 1 and with different masks, so a status given to the wrong
  // slot would show.
  masks.Set(2, CardStatusMask::Inconspicuous);
  masks.Set(1, CardStatusMask::Rage);
  auto others = action.SourceInitialize(
      FromLog(battle_engine::StatusMapResult(AbilityType::AddOtherPassive, masks)), field.cards);
  // The routine is stepped by hand from here on, because the states between the start and the
  // model change have to be seen too.
  auto routine = generic::Routine::Run(action.Play(false, others));
  for (int slot : {1, 2}) {
    EXPECT_EQ(field.Card(slot).TargetSnapshot().Status(),
              masks.Find(slot) ? *masks.Find(slot) : CardStatusMask::None);
    EXPECT_EQ(field.Card(slot).Status(), CardStatusMask::None) << "shown before the model change";
  }
  // The cap of 100 frames of 0.05 bounds the loop at 5 seconds, so a routine that does not end
  // fails the IsFinished check instead of hanging the test.
  for (int frame = 0; frame < 100 && !routine->IsFinished(); ++frame) {
    field.world.Frame(0.05);
    routine->MoveNext();
    // The check stops at 0.35, short of the 0.4 given to Separate, so the exact frame of the
    // change is not pinned down.
    if (field.world.clock.UnscaledTime() < 0.35) EXPECT_EQ(field.Card(1).Status(), CardStatusMask::None);
  }
  EXPECT_TRUE(routine->IsFinished());
  EXPECT_EQ(field.Card(1).Status(), CardStatusMask::Rage);
  EXPECT_EQ(field.Card(2).Status(), CardStatusMask::Inconspicuous);
  // Card 0 is not in the map, so it keeps the mask from the first half.
  EXPECT_EQ(field.Card(0).Status(), CardStatusMask::Defender);

  // A result of another kind gives no slots and sets nothing.
  auto other =
      action.SourceInitialize(FromLog(battle_engine::PlainResult(AbilityType::Defence)), field.cards);
  EXPECT_TRUE(
      std::dynamic_pointer_cast<const BattlerAddPassiveActionSourcePlayback>(other)->StatusMasks.empty());
}

TEST(BattlerCardBreakGuildpointsActionTest, BrokenCardsLoseTheirGuildPointsAndOnlyTheFallenCrash) {
  // hp is what the log entry says; shownHp, count and crashes are what the card must show once the
  // action has played.
  struct Case {
    std::int64_t hp;
    std::int64_t shownHp;
    std::int32_t count;
    bool crashes;
  };
  const Case cases[] = {
      {1, 1, 3, false},                              // hit, the stack count kept
      {0, 0, 0, true},                               // no hit points left: the count goes
      {BattlerConstants::DefaultHp, 300, 3, false},  // the log has no hit points: keep them
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hp);
    // A break changes the cards for good, so each case needs its own field.
    Field field(2);
    std::vector<std::int64_t> hits;
    // The listener is attached before the action plays, so that the hit is caught when it comes.
    field.Card(1).OnHit.Please(true,
                               generic::Handler<BattlerCard*, CardHit>::Closure(
                                   [&hits](BattlerCard*, CardHit hit) { hits.push_back(hit.HpChange); }));
    auto entry = std::make_shared<battle_engine::BuffResult>();
    entry->Position = 1;
    // The entry carries hit points and an attack value but no guild points; their loss comes from
    // the kind of action.
    entry->Hp = c.hp;
    entry->Stats = battle_engine::StatMap{{StatType::ATK, 7}};
    auto& action = field.Action<BattlerCardBreakGuildpointsAction>(0);
    auto playback =
        action.SourceInitialize(FromLog(battle_engine::BreakGuildpointsResult({entry})), field.cards);
    // The end state changes while the record is made; the shown card waits for the hit.
    EXPECT_EQ(field.Card(1).TargetSnapshot().GuildPoints(), 0);
    // The 40 guild points are still shown here although the end state already has 0, so the two
    // snapshots differ until the hit.
    EXPECT_EQ(field.Card(1).GuildPoints(), 40);
    EXPECT_EQ(playback->TargetsPlaybacks().size(), 1U);

    auto routine = generic::Routine::Run(action.Play(false, playback));
    for (int frame = 0; frame < 200 && !routine->IsFinished(); ++frame) {
      field.world.Frame(0.05);
      routine->MoveNext();
    }
    EXPECT_TRUE(routine->IsFinished());
    EXPECT_EQ(field.Card(1).GuildPoints(), 0);
    EXPECT_EQ(field.Card(1).Hp(), c.shownHp);
    EXPECT_EQ(field.Card(1).Count(), c.count);
    EXPECT_EQ(field.Card(1).IsShown(), !c.crashes) << "a crashed card is hidden";
    EXPECT_EQ(field.Card(0).GuildPoints(), 40) << "the breaker keeps its own";
    // Where the log has no hit points, the number of hits is left open.
    if (c.hp != BattlerConstants::DefaultHp) EXPECT_EQ(hits.size(), 1U);
    // The shown card must have caught up with the end state that moved ahead of it when the
    // playback was made.
    EXPECT_TRUE(field.Card(1).CheckSnapshotsEquality());
  }
}

TEST(BattlerCardBreakGuildpointsActionTest, ABreakOfAnotherKindOrAnEmptySlotPlaysOnlyTheOwnCard) {
  Field field(2);
  auto& action = field.Action<BattlerCardBreakGuildpointsAction>(0);
  auto entry = std::make_shared<battle_engine::BuffResult>();
  // The field has slots 0 and 1, so slot 7 must be skipped when the targets are collected. With Hp
  // at 0 a real target would crash.
  entry->Position = 7;  // past the field
  entry->Hp = 0;
  auto outside =
      action.SourceInitialize(FromLog(battle_engine::BreakGuildpointsResult({entry})), field.cards);
  EXPECT_TRUE(outside->TargetsPlaybacks().empty());
  auto plain =
      action.SourceInitialize(FromLog(battle_engine::PlainResult(AbilityType::Defence)), field.cards);
  EXPECT_TRUE(plain->TargetsPlaybacks().empty());
  // A playback without targets must still run to its end and leave the neighbour's 40 guild points
  // alone.
  field.world.RunFrames(action.Play(false, plain));
  EXPECT_EQ(field.Card(1).GuildPoints(), 40);
}

TEST(BattlerCardDefenceActionTest, IronHeroesWearTheIronLookAndTheDefenceStartsBesideTheAttack) {
  // 422 and 8422 must both take the iron effect, while 423, right next to 422, must take the base
  // one.
  for (std::int32_t heroId : {422, 8422, 423}) {
    SCOPED_TRACE(heroId);
    Field field(1, heroId);
    auto& action = field.Action<BattlerCardDefenceAction>(0);
    // Both effects last 0.2, so the prototype taken from the world is what tells them apart.
    const EffectTemplate base = field.world.Effect(0.2F);
    const EffectTemplate iron = field.world.Effect(0.2F);
    action._baseEffect = base;
    action._ironEffect = iron;
    auto playback =
        action.SourceInitialize(FromLog(battle_engine::PlainResult(AbilityType::Defence)), field.cards);
    // SourceInitialize already sets these three flags, so they can be read before anything plays.
    EXPECT_TRUE(playback->ReactOnStart);
    EXPECT_FALSE(playback->ShowReactiveEffects);
    EXPECT_FALSE(playback->ShowNonReactiveEffects);
    field.world.RunFrames(action.Play(true, playback));
    const bool wearsIron = heroId != 423;
    // This has to be an ASSERT, because calling front() on an empty list is undefined.
    ASSERT_EQ(field.world.taken.size(), 1U);
    EXPECT_EQ(field.world.taken.front(), (wearsIron ? iron : base).Prototype());
  }
}

TEST(BattlerStatusActionsLogTest, ASeededMatchPlaysItsBreaksAndDefencesThroughTheirActions) {
  // The counter is created before the log is read and the field is built, so the final check for 0
  // covers those steps as well as the rounds.
  ErrorCount errors;
  const generic::Json log = ReadLog("tests/local_server/battle/golden/match.json");
  Field field(10);
  const auto played = PlayRounds(field, log["rounds"].AsArray());
  // at() throws for a missing key, so presence is asserted first and a log without these abilities
  // fails with a clear message.
  ASSERT_TRUE(played.contains(AbilityType::BreakGuildpoints));
  ASSERT_TRUE(played.contains(AbilityType::Defence));
  // PlayRounds reports the type name of the action that played each ability, which shows that the
  // ability was routed to the right class and not just played.
  EXPECT_EQ(played.at(AbilityType::BreakGuildpoints), typeid(BattlerCardBreakGuildpointsAction).name());
  EXPECT_EQ(played.at(AbilityType::Defence), typeid(BattlerCardDefenceAction).name());
  EXPECT_EQ(errors.count, 0);
}

TEST(BattlerStatusActionsLogTest, TheOtherPassiveFixturePlaysThroughThePassiveAction) {
  ErrorCount errors;
  const generic::Json round = ReadLog("tests/local_server/battle/fixtures/add_other_passive.json");
  Field field(2);
  // The fixture holds a single round, while PlayRounds takes an array of rounds, so it is wrapped
  // here.
  const auto played = PlayRounds(field, generic::Json::Array{round});
  EXPECT_EQ(played.at(AbilityType::AddOtherPassive), typeid(BattlerCardAddPassiveAction).name());
  EXPECT_EQ(field.Card(1).Status(), CardStatusMask::Defender);
  EXPECT_EQ(errors.count, 0);
}

TEST(BattlerCardSilenceActionTest, TheEndStateIsSilencedAtTheStartAndTheShownCardAtTheHit) {
  Field field(4);
  auto& action = field.Action<BattlerCardSilenceAction>(0);
  // The start phase needs some length, or there would be no moment at which the end state is
  // silenced and the shown card is not yet.
  action._startPhase._minDuration = 0.2F;
  battle_engine::CardMap<CardStatusMask> masks;
  masks.Set(2, CardStatusMask::Silent);
  masks.Set(3, CardStatusMask::Silent);
  auto routine = generic::Routine::Run(action.Play(
      false, action.SourceInitialize(
                 FromLog(battle_engine::StatusMapResult(AbilityType::GlobalSilence, masks)), field.cards)));
  // No frame has been stepped yet, so the end state must have changed by the time Run returns.
  EXPECT_EQ(field.Card(2).TargetSnapshot().Status(), CardStatusMask::Silent);
  EXPECT_EQ(field.Card(2).Status(), CardStatusMask::None) << "shown at the hit";
  // At most 200 frames of 0.05 are stepped, which is 10 seconds.
  for (int frame = 0; frame < 200 && !routine->IsFinished(); ++frame) {
    field.world.Frame(0.05);
    routine->MoveNext();
  }
  for (int id : {2, 3}) EXPECT_EQ(field.Card(id).Status(), CardStatusMask::Silent) << id;
  // Slot 1 is missing from the map, so even a global silence must pass it by.
  EXPECT_EQ(field.Card(1).Status(), CardStatusMask::None);

  // An empty map plays only the own phases.
  auto empty =
      action.SourceInitialize(FromLog(battle_engine::StatusMapResult(
                                  AbilityType::GlobalSilence, battle_engine::CardMap<CardStatusMask>{})),
                              field.cards);
  EXPECT_TRUE(empty->TargetsPlaybacks().empty());
}

TEST(BattlerStatusActionsLogTest, TheGlobalSilenceFixturePlaysThroughTheSilenceAction) {
  ErrorCount errors;
  Field field(4);
  // As above, the one round of the fixture is wrapped into an array.
  const auto played = PlayRounds(
      field, generic::Json::Array{ReadLog("tests/local_server/battle/fixtures/global_silence.json")});
  EXPECT_EQ(played.at(AbilityType::GlobalSilence), typeid(BattlerCardSilenceAction).name());
  EXPECT_EQ(field.Card(2).Status(), CardStatusMask::Silent);
  EXPECT_EQ(errors.count, 0);
}

}  // namespace
}  // namespace orvik::features::battler
