// Morphs and rises: new card data through the card's hook, owners and ids by type, the crash of a form
// without hit points, and the hand-written logs of the types the simulator does not fight.
#include <gtest/gtest.h>

#include "battle_engine/ability_results.h"
#include "features/battler/actions/morph_rise_actions.h"
#include "field_fixture.h"

namespace orvik::features::battler {
namespace {

using battle_engine::AbilityType;
using battle_engine::StatType;
using testing::A;
using testing::ErrorCount;
using testing::Field;
using testing::FromLog;
using testing::PlayRounds;
using testing::ReadLog;
using testing::T;

// The hook the scene controller wires: the card's snapshot of that kind rebuilt from the new data.
void WireNewData(Field& field) {
  for (const auto& ref : field.cards) {
    // The closure keeps a plain pointer to the card that stores it, so it cannot outlive its
    // target.
    BattlerCard* card = ref.Get();
    card->OnSetData = [card](std::shared_ptr<const model::ICardData> data, SnapshotType kind) {
      // Only the snapshot kind asked for is rebuilt, so the end state can take the new form before
      // the shown one does. Null data leaves the card as it is.
      if (data != nullptr) card->SetData(model::CardSnapshot::FromBaseData(data), nullptr, {kind});
    };
  }
}

// Fills in a hero with the given id and hit points and a fixed attack of 9, so a test can tell the
// new form by its id alone.
battle_engine::CardConfig Config(std::int32_t id, std::int64_t hp) {
  battle_engine::CardConfig config;
  config.SetConfigId(id);
  config.SetCardType(battle_engine::CardType::Hero);
  config.Set(StatType::HP, hp);
  config.Set(StatType::ATK, 9);
  return config;
}

// The config always has 80 hit points, while the last argument is what the card holds after the
// morph. Passing 0 there gives a valid form that has to crash.
std::shared_ptr<battle_engine::MorphData> Morphed(std::int32_t pos, std::int32_t id, std::int64_t hpAfter) {
  auto data = std::make_shared<battle_engine::MorphData>();
  data->Position = pos;
  data->NewConfig = Config(id, 80);
  data->HpAfterMorph = hpAfter;
  return data;
}

// Runs an action frame by frame and calls back after each step, so the callback sees the state
// that frame left behind. The cap is 400 frames of 0.05 s, or 20 seconds, and a routine still
// running then fails the check.
template <class F>
void Step(Field& field, generic::Steps body, F each) {
  auto routine = generic::Routine::Run(std::move(body));
  for (int frame = 0; frame < 400 && !routine->IsFinished(); ++frame) {
    field.world.Frame(0.05);
    routine->MoveNext();
    each();
  }
  EXPECT_TRUE(routine->IsFinished());
}

// Card 0 acts while the record names position 1, so the new form must land on the other card and
// leave the acting one alone. The owner is set on both snapshots beforehand to prove that the new
// data does not wipe it.
TEST(BattlerCardMorphActionTest, AnotherSlotTakesTheNewFormOnReturnWithItsOwnCountAndAQuietOpening) {
  Field field(3);
  WireNewData(field);
  field.Card(1).SetupOwner("player-2", {A, T});
  auto& action = field.Action<BattlerCardMorphAction>(0);
  action._returnPhase._minDuration = 0.2F;
  auto record = Morphed(1, 77, 80);
  // The opening carries 200 hit points against the form's 80, so the final value shows that it was
  // applied, and the empty list of hits that it was applied silently.
  record->OpeningAbilityResult =
      battle_engine::AbilityResultList{std::make_shared<battle_engine::BuffSelfSilmpleResult>(
          AbilityType::BuffSelfStats, battle_engine::StatMap{{StatType::ATK, 15}}, 200)};
  std::vector<std::int64_t> hits;
  field.Card(1).OnHit.Subscribe(generic::Handler<BattlerCard*, CardHit>::Closure(
      [&hits](BattlerCard*, CardHit hit) { hits.push_back(hit.HpChange); }));
  auto playback = action.SourceInitialize(
      FromLog(battle_engine::AbstractMorphResult(AbilityType::Morph, record)), field.cards);
  EXPECT_FALSE(playback->ShowReactiveEffects) << "a morph shows no ability effects";
  field.world.RunFrames(action.Play(false, playback));
  EXPECT_EQ(field.Card(1).BattlerConfigId(), 77);
  // The morph record has no count, so the 3 must be carried over from the card's former state.
  EXPECT_EQ(field.Card(1).Count(), 3) << "the morphed card's own count";
  EXPECT_EQ(field.Card(1).Hp(), 200) << "the opening's hit points";
  EXPECT_EQ(field.Card(1).GetCardSnapshot(A).OwnerId, "player-2");
  EXPECT_TRUE(hits.empty()) << "a morph's opening raises no hit";
  EXPECT_TRUE(field.Card(1).CheckSnapshotsEquality());
  EXPECT_EQ(field.Card(0).BattlerConfigId(), 10) << "the acting card stays as it was";
}

// The config has hit points but the record says 0 after the morph, so the form must first be seen
// and then fall.
TEST(BattlerCardMorphActionTest, AFormWithoutHitPointsCrashesHalfASecondAfterItShows) {
  Field field(2);
  WireNewData(field);
  field.Card(1).CrashEffect()->_delay = 0.2F;
  auto& action = field.Action<BattlerCardMorphAction>(0);
  auto playback = action.SourceInitialize(
      FromLog(battle_engine::AbstractMorphManyResult(AbilityType::MorphEnemy, {Morphed(1, 78, 0)})),
      field.cards);
  // Both times start at -1 and are set once, on the first frame where the condition holds.
  double shown = -1, crashing = -1;
  Step(field, action.Play(false, playback), [&] {
    const double now = field.world.clock.UnscaledTime();
    if (shown < 0 && field.Card(1).BattlerConfigId() == 78) shown = now;
    if (crashing < 0 && field.Card(1).CrashEffect()->IsPlaying) crashing = now;
  });
  ASSERT_GE(shown, 0);
  ASSERT_GE(crashing, 0);
  // Two frames of 0.05 s and the half second make 0.6 s. The crash effect's own delay of 0.2 s is
  // not part of the sum, since the measure is taken when IsPlaying turns true.
  EXPECT_NEAR(crashing - shown, 0.5 + 0.1, 0.06) << "two frames and half a second";
}

// Three separate looks are assigned so that comparing addresses shows which one a type picks.
TEST(BattlerCardMorphActionTest, EachTypeTakesItsEffectAndAShapeshiftPlaysOnBothCards) {
  Field field(3);
  auto& action = field.Action<BattlerCardMorphAction>(0);
  auto& morph = field.Separate(0.1F, 0);
  auto& change = field.Separate(0.1F, 0);
  auto& shape = field.Separate(0.1F, 0);
  action._morphEffect = &morph;
  action._multiparamEffect = &change;
  action._shapeshiftEffect = &shape;
  EXPECT_EQ(action.GetEffect(AbilityType::AddRace), &change);
  EXPECT_EQ(action.GetEffect(AbilityType::MorphCustom), &morph);
  EXPECT_EQ(action.GetEffect(AbilityType::Shapeshift), &shape);
  // The morph is for card 0 and the last argument names card 2 as the source of the shape. Both
  // become targets, in that order, although only one card has a record.
  auto playback = action.SourceInitialize(
      FromLog(battle_engine::AbstractMorphResult(AbilityType::Shapeshift, Morphed(0, 79, 80), 2)),
      field.cards);
  // The shapeshift source is held by the morph's own playback type, so the cast must succeed
  // before it can be read.
  const auto* pl = dynamic_cast<const BattlerMorphActionSourcePlayback*>(playback.get());
  ASSERT_NE(pl, nullptr);
  EXPECT_EQ(pl->Targets, (std::vector<std::int32_t>{0, 2}));
  EXPECT_EQ(pl->ShapeshiftFromCardId, 2);
  // Another kind of result changes nobody.
  auto other =
      action.SourceInitialize(FromLog(battle_engine::PlainResult(AbilityType::Defence)), field.cards);
  EXPECT_TRUE(other->TargetsPlaybacks().empty());
}

TEST(BattlerCardRiseActionTest, ARiseWaitsForTheCrashThenTheShowDelay) {
  Field field(2);
  WireNewData(field);
  auto& action = field.Action<BattlerCardRiseAction>(1);
  action._cardShowDelay = 0.3F;
  // The card is hidden first, so the first frame on which it is shown marks the moment of the
  // rise.
  field.Card(1).Hide();
  field.Card(1).CrashEffect()->IsPlaying = true;
  auto record = Morphed(1, 81, 80);
  auto playback = action.SourceInitialize(
      FromLog(battle_engine::AbstractMorphResult(AbilityType::Rise, record)), field.cards);
  EXPECT_TRUE(playback->ReactAfterCrash);
  EXPECT_FALSE(playback->ShowReactiveEffects);
  double shown = -1;
  auto routine = generic::Routine::Run(action.Play(false, playback));
  for (int frame = 0; frame < 200 && !routine->IsFinished(); ++frame) {
    field.world.Frame(0.05);
    // Cleared before the routine moves on, so the action can notice the end of the crash within
    // the same frame. Frame 10 is the eleventh step, hence 11 * 0.05 = 0.55 s.
    if (frame == 10) field.Card(1).CrashEffect()->IsPlaying = false;  // the crash ends at 0.55 s
    routine->MoveNext();
    if (shown < 0 && field.Card(1).IsShown()) shown = field.world.clock.UnscaledTime();
  }
  EXPECT_TRUE(routine->IsFinished());
  // The show delay counts from the end of the crash: 0.55 + 0.3 gives 0.85 s, less one frame of
  // tolerance. A delay counted from the start of the action would show the card too early.
  EXPECT_GE(shown, 0.55 + 0.3 - 0.05 - 1e-6);
  EXPECT_EQ(field.Card(1).BattlerConfigId(), 81);
  EXPECT_EQ(field.Card(1).Count(), 1) << "a risen card is one card";
  EXPECT_TRUE(field.Card(1).CheckSnapshotsEquality());
}

TEST(BattlerCardRiseActionTest, OwnersAndIdsFollowTheType) {
  Field field(3);
  WireNewData(field);
  field.Card(0).SetupOwner("caster", {A, T});
  // The answer contains the unit's number, so the final owner proves both that the hook was asked
  // and with which number.
  field.Card(2).SearchOwnerID = [](std::int32_t unit) { return "owner-of-" + std::to_string(unit); };
  // A summon elsewhere than the acting card's slot does not wait for a crash; a rise always does.
  const auto summon = FromLog(battle_engine::SummonResult({Morphed(2, 82, 80)}));
  // The same result gives different answers depending on the acting card: 0 summons into another
  // slot, while 2 would be summoning into its own.
  EXPECT_FALSE(BattlerCardRiseAction::ShouldReactAfterCrash(summon, 0));
  EXPECT_TRUE(BattlerCardRiseAction::ShouldReactAfterCrash(summon, 2));
  auto& caster = field.Action<BattlerCardRiseAction>(0);
  field.world.RunFrames(caster.Play(false, caster.SourceInitialize(summon, field.cards)));
  // A summoned card belongs to the owner of the card that acted, and its card id is 0 as it stands
  // for no card of a player's own.
  EXPECT_EQ(field.Card(2).GetCardSnapshot(A).OwnerId, "caster");
  EXPECT_EQ(field.Card(2).GetCardSnapshot(T).CardID, 0);
  EXPECT_EQ(field.Card(2).BattlerConfigId(), 82);

  // Four cards of 50 hit points each give the 200 in the record.
  auto spawn = std::make_shared<battle_engine::SpawnData>();
  spawn->NewConfig = Config(83, 50);
  spawn->Count = 4;
  spawn->Hp = 200;
  auto& queued = field.Action<BattlerCardRiseAction>(2);
  field.world.RunFrames(queued.Play(
      false, queued.SourceInitialize(
                 FromLog(battle_engine::SpawnResult(spawn, AbilityType::SpawnFromQueue, 31)), field.cards)));
  // The number 31 given to the result is used twice: as the unit whose owner is looked up, and as
  // the card id. The owner left by the summon above must be replaced.
  EXPECT_EQ(field.Card(2).GetCardSnapshot(A).OwnerId, "owner-of-31");
  EXPECT_EQ(field.Card(2).GetCardSnapshot(A).CardID, 31);
  EXPECT_EQ(field.Card(2).BattlerConfigId(), 83);
  EXPECT_TRUE(field.Card(2).CheckSnapshotsEquality());
}

TEST(BattlerMorphRiseActionsTest, HandWrittenLogsPlayThroughTheirOwnActionsWithNoErrorLogged) {
  ErrorCount errors;
  const std::pair<const char*, AbilityType> logs[] = {{"morph_ally", AbilityType::MorphAlly},
                                                      {"morph_custom", AbilityType::MorphCustom},
                                                      {"morph_enemy", AbilityType::MorphEnemy},
                                                      {"shapeshift", AbilityType::Shapeshift},
                                                      {"change_class", AbilityType::ChangeClass},
                                                      {"change_race", AbilityType::ChangeRace},
                                                      {"add_race", AbilityType::AddRace},
                                                      {"add_class", AbilityType::AddClass},
                                                      {"add_class_to_race", AbilityType::AddClassToRace},
                                                      {"rise_self", AbilityType::RiseSelf},
                                                      {"spawn", AbilityType::Spawn},
                                                      {"summon_copy", AbilityType::SummonCopy},
                                                      {"summon_dead", AbilityType::SummonDead}};
  for (const auto& [name, type] : logs) {
    SCOPED_TRACE(name);
    Field field(10);
    // The hook sits on the cards, so each new field has to be wired again before its log is
    // played.
    WireNewData(field);
    const auto played = PlayRounds(
        field,
        generic::Json::Array{ReadLog(std::string("tests/local_server/battle/fixtures/") + name + ".json")});
    ASSERT_TRUE(played.contains(type));
    // Four of the listed types are played by the rise action and the rest by the morph action. A
    // new row for a rise type must be added to this condition as well.
    const bool morph = type != AbilityType::RiseSelf && type != AbilityType::Spawn &&
                       type != AbilityType::SummonCopy && type != AbilityType::SummonDead;
    EXPECT_EQ(played.at(type),
              morph ? typeid(BattlerCardMorphAction).name() : typeid(BattlerCardRiseAction).name());
  }
  // Errors are counted over all the logs together, so the check does not tell which one raised
  // them.
  EXPECT_EQ(errors.count, 0);
}

}  // namespace
}  // namespace orvik::features::battler
