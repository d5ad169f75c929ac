// The sacrifices and the self-packed passives, played by hand and from the hand-written log of the
// ally-status sacrifice, which the simulator does not fight.
#include <gtest/gtest.h>

#include "battle_engine/ability_results.h"
#include "battle_engine/packers.h"
#include "features/battler/actions/sacrifice_actions.h"
#include "field_fixture.h"

namespace orvik::features::battler {
namespace {

using battle_engine::AbilityType;
using battle_engine::CardStatusMask;
using battle_engine::StatType;
using testing::ErrorCount;
using testing::Field;
using testing::FromLog;
using testing::PlayRounds;
using testing::ReadLog;

// Steps the routine frame by frame and calls `each` after every frame.
template <class F>
void Step(Field& field, generic::Steps body, F each) {
  // At most 400 frames of 0.05 are played, 20 seconds of world time, so a stuck routine fails the
  // check below instead of hanging. `each` runs after the step and sees what that frame changed.
  auto routine = generic::Routine::Run(std::move(body));
  for (int frame = 0; frame < 400 && !routine->IsFinished(); ++frame) {
    field.world.Frame(0.05);
    routine->MoveNext();
    each();
  }
  EXPECT_TRUE(routine->IsFinished());
}

TEST(BattlerCardSacrificeActionTest, TheKilledVanishTogetherWithoutACrashAndTheGainShowsOnReturn) {
  Field field(3);
  auto& action = field.Action<BattlerCardSacrificeAction>(0);
  action._hitPhase._minDuration = 0.3F;
  action._returnPhase._minDuration = 0.3F;
  int crashes = 0;
  for (int id : {1, 2}) {
    // The killed cards get a crash delay and a hit phase of their own. Both are shorter than the
    // acting card's 0.3, so a wrong wait would show in the recorded times.
    field.Card(id).CrashEffect()->_delay = 0.2F;
    field.Action<BattlerCardSacrificeAction>(id)._targetHitPhase._minDuration = 0.2F;
  }
  battle_engine::CardListResult result(AbilityType::Sacrifice, {1, 2});
  // `Hp` is the acting card's new total, not the amount gained: it goes from 300 to 420.
  result.Hp = 420;
  result.BuffedStats = battle_engine::StatMap{{StatType::ATK, 77}};
  auto playback = action.SourceInitialize(FromLog(result), field.cards);
  // The value -1 means not seen yet, so each time is stored once, at the first frame where the
  // change shows. The index is the card id, and entry 0 stays unused.
  std::vector<double> emptied(3, -1);
  double gained = -1;
  bool endStateFirst = false;
  Step(field, action.Play(false, playback), [&] {
    for (int id : {1, 2})
      if (emptied[id] < 0 && field.Card(id).Hp() == 0) emptied[id] = field.world.clock.UnscaledTime();
    if (gained < 0 && field.Card(0).Hp() == 420) gained = field.world.clock.UnscaledTime();
    // Sampled on each frame, because a crash that starts and ends during the action would leave no
    // trace at the end.
    for (int id : {1, 2}) crashes += field.Card(id).CrashEffect()->IsPlaying ? 1 : 0;
    // The end state takes the gain at once; the bar waits for the return.
    if (gained < 0 && field.Card(0).TargetSnapshot().Hp() == 420) endStateFirst = true;
  });
  for (int id : {1, 2}) {
    EXPECT_EQ(field.Card(id).Count(), 0);
    EXPECT_FALSE(field.Card(id).IsShown());
  }
  // Both readings come from the same clock, so they are equal only if the two cards were emptied
  // in the same frame.
  EXPECT_DOUBLE_EQ(emptied[1], emptied[2]);
  EXPECT_TRUE(endStateFirst);
  // Within a frame of the end of the acting card's hit effects.
  EXPECT_GE(emptied[1], 0.3 - 0.05 - 1e-6) << "after the acting card's hit effects";
  EXPECT_GT(gained, emptied[1]);
  EXPECT_EQ(crashes, 0);
  EXPECT_TRUE(field.Card(0).CheckSnapshotsEquality());

  // Another kind of result kills nobody and leaves the acting card alone.
  EXPECT_TRUE(BattlerCardSacrificeAction::ParseTargets(
                  FromLog(battle_engine::CardListResult(AbilityType::StealAbility, {1})))
                  .empty());
  // The ability type decides here, not the class: this is also a `CardListResult`, yet it yields
  // no hit points for the acting card.
  EXPECT_FALSE(BattlerCardSacrificeAction::ParseHp(
      FromLog(battle_engine::CardListResult(AbilityType::SacrificeAllyStatus, {1}))));
}

TEST(BattlerCardSacrificeAllyStatusActionTest, TheSacrificedCardCrashesAndTheActingCardDoesNotMove) {
  Field field(2);
  auto& action = field.Action<BattlerCardSacrificeAllyStatusAction>(0);
  auto* crash = field.Card(1).CrashEffect();
  crash->_delay = 0.2F;
  platform::Node& burst = crash->OwnerNode().AddChild("Burst");
  // The burst starts inactive, so finding it active afterwards proves that the crash effect was
  // really shown.
  burst.SetActive(false);
  crash->_effectRoot = generic::Ref<platform::Node>(&burst);
  std::vector<std::int64_t> ownHits;
  // Listens on the acting card for any hit event. Its hit points alone would not reveal a hit that
  // changed nothing.
  field.Card(0).OnHit.Subscribe(generic::Handler<BattlerCard*, CardHit>::Closure(
      [&ownHits](BattlerCard*, CardHit hit) { ownHits.push_back(hit.HpChange); }));
  auto playback = action.SourceInitialize(
      FromLog(battle_engine::CardListResult(AbilityType::SacrificeAllyStatus, {1})), field.cards);
  EXPECT_EQ(playback->TargetsPlaybacks().size(), 1U);
  Step(field, action.Play(false, playback), [] {});
  // A card already at nothing falls without waiting out the delay, and its burst shows.
  EXPECT_TRUE(burst.ActiveSelf()) << "the sacrificed card crashes";
  EXPECT_EQ(field.Card(1).Hp(), 0);
  EXPECT_FALSE(field.Card(1).IsShown()) << "a crashed card is hidden";
  EXPECT_EQ(field.Card(0).Hp(), 300);
  EXPECT_TRUE(ownHits.empty());
}

TEST(BattlerCardSelfPackedActionTest, OnlyThePackedPartsChangeAndTheLongestEffectIsTheDuration) {
  Field field(1);
  auto& action = field.Action<BattlerCardSelfPackedAction>(0);
  action._effects = {field.world.Effect(0.4F), field.world.Effect(1.2F)};
  // The effects run side by side, so the longer one counts: 0.4 and 1.2 give 1.2, not 1.6.
  EXPECT_FLOAT_EQ(action.GetDuration(BattlerActionSourcePlayback{}, 0), 1.2F);

  auto status = std::make_shared<battle_engine::SelfPackedAbilityResult>();
  status->PackedStatus = true;
  status->Status = CardStatusMask::Defender;
  // `Hp` is filled in but `PackedHp` is not set, so this 5 must be ignored and the card stays at
  // 300.
  status->Hp = 5;
  auto playback = action.SourceInitialize(status, field.cards);
  EXPECT_FALSE(playback->ShowReactiveEffects);
  field.world.RunFrames(action.Play(false, playback));
  EXPECT_EQ(field.Card(0).Status(), CardStatusMask::Defender);
  EXPECT_EQ(field.Card(0).Hp(), 300) << "hit points are not packed";

  auto hp = std::make_shared<battle_engine::SelfPackedAbilityResult>();
  // Now just the hit points are marked as packed. The status of this result is left at its
  // default, and applying it would wipe the Defender set a moment ago.
  hp->PackedHp = true;
  hp->Hp = 250;
  field.world.RunFrames(action.Play(false, action.SourceInitialize(hp, field.cards)));
  EXPECT_EQ(field.Card(0).Hp(), 250);
  EXPECT_EQ(field.Card(0).Count(), 3) << "a living card keeps its count";
  EXPECT_EQ(field.Card(0).Status(), CardStatusMask::Defender) << "the status is not packed";
  EXPECT_TRUE(field.Card(0).CheckSnapshotsEquality());

  // Another kind of result changes nothing.
  auto other =
      action.SourceInitialize(FromLog(battle_engine::PlainResult(AbilityType::Defence)), field.cards);
  EXPECT_TRUE(other->TargetsPlaybacks().empty());
}

TEST(BattlerSacrificeActionsTest, TheAllyStatusLogPlaysThroughItsOwnActionWithNoErrorLogged) {
  // Created before the field, so errors logged while the cards are being set up count as well.
  ErrorCount errors;
  Field field(10);
  const auto played = PlayRounds(
      field, generic::Json::Array{ReadLog("tests/local_server/battle/fixtures/sacrifice_ally_status.json")});
  // An assertion and not an expectation, because `at` on the next line throws when the ability was
  // not played.
  ASSERT_TRUE(played.contains(AbilityType::SacrificeAllyStatus));
  // The recorded type name shows which action class handled the ability, so falling back to
  // another action fails even if the cards end up right.
  EXPECT_EQ(played.at(AbilityType::SacrificeAllyStatus), typeid(BattlerCardSacrificeAllyStatusAction).name());
  EXPECT_EQ(errors.count, 0);
}

}  // namespace
}  // namespace orvik::features::battler
