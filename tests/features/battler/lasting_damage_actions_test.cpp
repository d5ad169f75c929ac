// Burn, corruption, decay and devour: hits shown through the own attack action, played by hand and
// from the hand-written logs of the types the simulator does not fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle_engine/ability_results.h"
#include "features/battler/actions/lasting_damage_actions.h"
#include "field_fixture.h"

namespace orvik::features::battler {
namespace {

using battle_engine::AbilityType;
using battle_engine::Effect;
using battle_engine::StatType;
using testing::A;
using testing::ErrorCount;
using testing::Field;
using testing::FromLog;
using testing::PlayRounds;
using testing::ReadLog;
using testing::T;

// The effect tells a burn's hit from the attack's, and the time lets a test measure the gap
// between two hits of one card.
struct Seen {
  int card;
  std::int64_t change;
  Effect effect;
  double time;
};

// Every shown hit of the field's cards, in order, with the time it landed.
std::vector<Seen>& Watch(Field& field, std::vector<Seen>& seen) {
  // The handlers keep references to the field and to the caller's vector, so both must live as
  // long as hits can be raised. The card's index is captured by value, as the loop variable
  // changes.
  for (int id = 0; id < static_cast<int>(field.cards.size()); ++id) {
    field.Card(id).OnHit.Subscribe(
        generic::Handler<BattlerCard*, CardHit>::Closure([&seen, &field, id](BattlerCard*, CardHit hit) {
          seen.push_back({id, hit.HpChange, hit.Effect, field.world.clock.UnscaledTime()});
        }));
  }
  return seen;
}

// A missing stat reads as -1, so a test can compare without a null check as long as it never
// expects -1 as a real value.
std::int64_t StatOf(const model::CardSnapshot& snapshot, StatType stat) {
  const auto* value = snapshot.Stats->Find(stat);
  return value != nullptr ? *value : -1;
}

// The first number is the hit points the attack leaves and the second those the burn leaves.
// Burned(1, 200, 150) means 300 to 200 by the attack, then to 150 by the burn; Burned(2, 0, 0) is
// a card already dead from the attack, with a count of zero.
std::shared_ptr<battle_engine::BurnData> Burned(std::int32_t pos, std::int64_t hp, std::int64_t after) {
  auto data = std::make_shared<battle_engine::BurnData>();
  data->CardPos = pos;
  data->Hp = hp;
  data->Count = hp > 0 ? 3 : 0;
  data->GuildPoints = 40;
  data->HpAfterBurn = after;
  data->CountAfterBurn = after > 0 ? 3 : 0;
  return data;
}

// Like Burned, but the count before the corruption is always 3, so the first number is meant to be
// above zero.
std::shared_ptr<battle_engine::CorruptionData> Corrupted(std::int32_t pos, std::int64_t hp,
                                                         std::int64_t after) {
  auto data = std::make_shared<battle_engine::CorruptionData>();
  data->CardPos = pos;
  data->Hp = hp;
  data->Count = 3;
  data->GuildPoints = 40;
  data->HpAfterCorruption = after;
  data->CountAfterCorruption = after > 0 ? 3 : 0;
  return data;
}

// Both passes expect the same hits and looks; only the time between attack and burn differs,
// depending on whether the look has a second model change delay.
TEST(BattlerCardBurnActionTest, AttackThenBurnAndACardTheAttackKillsIsNotBurned) {
  for (const bool secondDelay : {true, false}) {
    SCOPED_TRACE(secondDelay);
    Field field(3);
    auto& action = field.Action<BattlerCardBurnAction>(0);
    auto& look = field.Separate(0.2F, 0.1F);
    // With the extra entry the burn lands 0.5 s after the attack, without it at the same time as
    // the attack, within the tolerance of 0.11 s.
    if (secondDelay) look._modelChangeDelays.push_back(0.5F);
    // Three groups on each target: a card the attack kills sees only the first two.
    std::vector<EffectTemplate> groups;
    // Each group gets an effect of its own, so the looks taken can be counted group by group
    // through the prototype.
    for (int g = 0; g < 3; ++g) {
      groups.push_back(field.world.Effect(0.1F));
      SeparateBattlerEffectDescriptor::EffectDescriptor d;
      d.Effects = {groups.back()};
      d.PlayOn = SeparateEffectTarget::TargetCard;
      look.Effects.push_back(d);
    }
    action._effect = &look;
    std::vector<Seen> seen;
    Watch(field, seen);

    // Both targets get a playback, even card 2, which the attack kills: its attack must still be
    // shown although its burn is not.
    auto playback = action.SourceInitialize(
        FromLog(battle_engine::BurnResult({Burned(1, 200, 150), Burned(2, 0, 0)}, StatType::ATK)),
        field.cards);
    EXPECT_EQ(playback->TargetsPlaybacks().size(), 2U);
    // The burn plays each burned card's side with its own records, through no action of that card.
    const auto* burn = dynamic_cast<const BattlerBurnActionSourcePlayback*>(playback.get());
    ASSERT_NE(burn, nullptr);
    EXPECT_EQ(burn->TargetBurnPlaybacks.size(), 2U);
    EXPECT_TRUE(burn->TargetBurnActions.empty());
    field.world.RunFrames(action.Play(false, playback));
    // The action's own routine is not the only thing to wait for: the executor is run down too, so
    // that whatever it still holds has landed before the hits are counted.
    field.world.RunFrames(field.world.executor->Wait());

    EXPECT_EQ(field.Card(1).Hp(), 150);
    EXPECT_EQ(field.Card(1).TargetSnapshot().Hp(), 150);
    EXPECT_EQ(field.Card(2).Hp(), 0);
    std::vector<Seen> first, second;
    // Anything not on card 1 goes into the second list, so its size of one also proves that the
    // acting card took no hit.
    for (const auto& s : seen) (s.card == 1 ? first : second).push_back(s);
    ASSERT_EQ(first.size(), 2U) << "the attack, then the burn";
    // The changes are differences between successive shown values: 200 - 300 = -100 for the
    // attack, then 150 - 200 = -50 for the burn.
    EXPECT_EQ(first[0].change, -100);
    EXPECT_NE(first[0].effect, Effect::Burn);
    EXPECT_EQ(first[1].change, -50);
    EXPECT_EQ(first[1].effect, Effect::Burn);
    EXPECT_NEAR(first[1].time - first[0].time, secondDelay ? 0.5 : 0.0, 0.11);
    ASSERT_EQ(second.size(), 1U) << "no burn for a card the attack killed";
    EXPECT_NE(second[0].effect, Effect::Burn);
    const auto takes = [&](int g) {
      return std::count(field.world.taken.begin(), field.world.taken.end(), groups[g].Prototype());
    };
    // The first two groups play on both cards. The third plays on card 1 alone, as card 2 is dead
    // before it is due.
    EXPECT_EQ(takes(0), 2);
    EXPECT_EQ(takes(1), 2);
    EXPECT_EQ(takes(2), 1);
  }
}

// The record holds 250 hit points before the corruption and 120 after it, yet only one hit may
// show, from 300 straight to 120. Two hits of -50 and -130 would end on the same value, so the
// count and the change are both checked.
TEST(BattlerCardCorruptionActionTest, OneHitStraightToTheHitPointsAfterTheCorruption) {
  Field field(2);
  auto& action = field.Action<BattlerCardCorruptionAction>(0);
  action._separateEffect = &field.Separate(0.3F, 0.1F);
  std::vector<Seen> seen;
  Watch(field, seen);
  auto data = Corrupted(1, 250, 120);
  data->Effects = battle_engine::EffectList{};
  auto playback =
      action.SourceInitialize(FromLog(battle_engine::CorruptionResult({data}, StatType::WIS)), field.cards);
  field.world.RunFrames(action.Play(false, playback));
  ASSERT_EQ(seen.size(), 1U);
  EXPECT_EQ(seen[0].change, -180);
  // Within a frame of the model change delay.
  EXPECT_GE(seen[0].time, 0.3 - 0.05 - 1e-6) << "the hit waits for the model change";
  EXPECT_EQ(field.Card(1).Hp(), 120);
  EXPECT_TRUE(field.Card(1).CheckSnapshotsEquality());
}

// Each record holds the decayer's stats as they stand after that target, so attack goes 21, 22, 23
// and the last record gives the final value. The targets' own stats are told apart by a defence
// equal to their position.
TEST(BattlerCardDecayActionTest, TargetsStartAFrameApartAndTheDecayerGainsItsStatsOnceAtTheEnd) {
  Field field(4);
  auto& action = field.Action<BattlerCardDecayAction>(0);
  action._effect = &field.Separate(0.2F, 0.0F);
  action._effect->_modelChangeDelays.push_back(0.3F);
  std::vector<std::shared_ptr<const battle_engine::DecayData>> decayed;
  for (std::int32_t pos : {1, 2, 3}) {
    auto d = std::make_shared<battle_engine::DecayData>();
    d->TargetCardId = pos;
    d->TargetCardHp = 300 - 10 * pos;
    d->TargetCardCount = 3;
    d->Stats = battle_engine::StatMap{{StatType::ATK, 20 + pos}};
    d->TargetStats = battle_engine::StatMap{{StatType::DEF, pos}};
    decayed.push_back(d);
  }
  auto playback =
      action.SourceInitialize(FromLog(battle_engine::DecayResult(decayed, StatType::ATK)), field.cards);
  auto routine = generic::Routine::Run(action.Play(false, playback));
  // Indexed by card position, so entry 0 stays unused; -1 means that the change has not been seen
  // yet.
  std::vector<int> changedAt(4, -1);
  int gainedAt = -1;
  // Stepped by hand rather than with RunFrames, because the test needs the number of the frame on
  // which each change first appears.
  for (int frame = 1; frame < 200 && !routine->IsFinished(); ++frame) {
    field.world.Frame(0.05);
    routine->MoveNext();
    for (int pos : {1, 2, 3})
      if (changedAt[pos] < 0 && StatOf(field.Card(pos).TargetSnapshot(), StatType::DEF) == pos)
        changedAt[pos] = frame;
    // Looks for the shown attack of the last record. The end state is read separately below, as it
    // may run ahead of what is shown.
    if (gainedAt < 0 && StatOf(field.Card(0).AnimatedSnapshot(), StatType::ATK) == 23) gainedAt = frame;
    EXPECT_NE(StatOf(field.Card(0).AnimatedSnapshot(), StatType::ATK), 21)
        << "the shown stats skip the targets between";
  }
  ASSERT_TRUE(routine->IsFinished());
  EXPECT_EQ(changedAt[2] - changedAt[1], 1);
  EXPECT_EQ(changedAt[3] - changedAt[2], 1);
  EXPECT_EQ(StatOf(field.Card(0).TargetSnapshot(), StatType::ATK), 23);
  // The decayer's shown gain has to come after the end state of the last target has changed, not
  // along with the first.
  EXPECT_GT(gainedAt, changedAt[3]);
  for (int pos : {1, 2, 3}) {
    EXPECT_EQ(field.Card(pos).Hp(), 300 - 10 * pos);
    EXPECT_EQ(StatOf(field.Card(pos).AnimatedSnapshot(), StatType::DEF), pos);
  }
}

// The devourer starts at 300 hit points, and each record holds its total after that meal: 400,
// then 500. The cures report the difference, so both are 100.
TEST(BattlerCardDevourActionTest, EachDevouredCardPlaysWholeBeforeTheNextAndCuresTheDevourer) {
  Field field(3);
  auto& action = field.Action<BattlerCardDevourAction>(0);
  action._startPhase._minDuration = 0.2F;
  action._returnPhase._minDuration = 0.2F;
  // Hits are watched on all cards, so a count of two also shows that the devourer itself takes
  // none.
  std::vector<Seen> seen;
  Watch(field, seen);
  std::vector<std::int64_t> cures;
  field.Card(0).OnCured.Subscribe(generic::Handler<BattlerCard*, std::int64_t>::Closure(
      [&cures](BattlerCard*, std::int64_t amount) { cures.push_back(amount); }));
  std::vector<std::shared_ptr<const battle_engine::DevourData>> devoured;
  for (std::int32_t pos : {1, 2}) {
    auto d = std::make_shared<battle_engine::DevourData>();
    d->TargetCardId = pos;
    d->TargetCardHp = 0;
    d->TargetCardCount = 0;
    d->SourceCardHp = 300 + 100 * pos;
    d->SourceStats = battle_engine::StatMap{{StatType::ATK, 30 + pos}};
    devoured.push_back(d);
  }
  auto playback =
      action.SourceInitialize(FromLog(battle_engine::DevourResult(devoured, StatType::ATK)), field.cards);
  field.world.RunFrames(action.Play(false, playback));
  ASSERT_EQ(seen.size(), 2U);
  EXPECT_EQ(seen[0].card, 1);
  EXPECT_EQ(seen[1].card, 2);
  // The second card's start waits for the first card's return.
  EXPECT_GE(seen[1].time - seen[0].time, 0.4 - 1e-6);
  ASSERT_EQ(cures.size(), 2U);
  EXPECT_EQ(cures[0], 100);
  EXPECT_EQ(cures[1], 100);
  // The stats of the last record stand at the end, 30 + 2, and are not added up over the two
  // cards.
  EXPECT_EQ(StatOf(field.Card(0).AnimatedSnapshot(), StatType::ATK), 32);
  EXPECT_EQ(field.Card(0).Hp(), 500);
  EXPECT_EQ(field.Card(2).Hp(), 0);
}

TEST(BattlerLastingDamageActionsTest, HandWrittenLogsPlayThroughTheirOwnActionsWithNoErrorLogged) {
  // One counter spans the three logs, so an error in any of them fails the check after the loop.
  ErrorCount errors;
  const std::pair<const char*, AbilityType> logs[] = {{"corruption", AbilityType::Corruption},
                                                      {"decay", AbilityType::Decay},
                                                      {"devour", AbilityType::Devour}};
  // The expected action is looked up by ability type, so a new row in the list of logs needs an
  // entry here too, or at() throws.
  const std::map<AbilityType, std::string> own{
      {AbilityType::Corruption, typeid(BattlerCardCorruptionAction).name()},
      {AbilityType::Decay, typeid(BattlerCardDecayAction).name()},
      {AbilityType::Devour, typeid(BattlerCardDevourAction).name()}};
  for (const auto& [name, type] : logs) {
    SCOPED_TRACE(name);
    Field field(10);
    const auto played = PlayRounds(
        field,
        generic::Json::Array{ReadLog(std::string("tests/local_server/battle/fixtures/") + name + ".json")});
    // Stops the test with a clear failure when the log never played its type, before at() would
    // throw on the missing key.
    ASSERT_TRUE(played.contains(type));
    EXPECT_EQ(played.at(type), own.at(type));
    for (const auto& card : field.cards) EXPECT_TRUE(card->CheckSnapshotsEquality()) << card->Id;
  }
  EXPECT_EQ(errors.count, 0);
}

}  // namespace
}  // namespace orvik::features::battler
