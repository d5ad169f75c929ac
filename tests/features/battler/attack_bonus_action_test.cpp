// The attacks with a bonus on each hit: the looks by rule one target after another or side by side,
// the separate effect when no look matches, and what each hit leaves on its card.
#include <gtest/gtest.h>

#include "field_fixture.h"
#include "generic/routines/routine.h"

namespace orvik::features::battler {
namespace {

using battle_engine::AbilityType;
using battle_engine::AttackSimpleResult;
using battle_engine::CardStatusMask;
using battle_engine::StatType;
using testing::ErrorCount;
using testing::Field;
using testing::FromLog;
using testing::PlayRounds;
using testing::ReadLog;

// Shared by the results that Bonus builds and the rule in the side by side test; the two must
// agree for the rule to match.
constexpr std::int32_t BonusId = 7103;

// The second argument is the health left after the hit, not the damage: Hit(2, 70) leaves card 2
// at 70. The position picks the target card.
battle_engine::HitPtr Hit(std::int32_t pos, std::int64_t hp) {
  auto hit = std::make_shared<battle_engine::HitResult>();
  hit->CardPos = pos;
  hit->Hp = hp;
  hit->GuildPoints = 40;
  hit->Count = 3;
  return hit;
}

// Builds the result and passes it through FromLog, so the action gets what a log would give it.
// Leaving out the statuses means no masks at all, which differs from an empty list.
battle_engine::AbilityResultPtr Bonus(AbilityType type, std::vector<battle_engine::HitPtr> hits,
                                      StatType stat = StatType::ATK,
                                      std::optional<std::vector<CardStatusMask>> statuses = std::nullopt) {
  AttackSimpleResult result(type, std::move(hits), stat);
  result.Statuses = std::move(statuses);
  result.SetAbilityId(BonusId);
  return FromLog(result);
}

// Runs a routine to its end, frame by frame, and gives the seconds it took.
double Seconds(Field& field, generic::Steps body, const std::function<void(double)>& eachFrame = {}) {
  // A frame first: a wait that steps in a frame of no time counts a still frame's step.
  field.world.Frame(0.01);
  const double start = field.world.clock.UnscaledTime();
  auto routine = generic::Routine::Run(std::move(body));
  // At 0.01 seconds a frame this allows 20 seconds, so a routine that never ends fails the check
  // below instead of hanging the test.
  for (int frame = 0; frame < 2000 && !routine->IsFinished(); ++frame) {
    field.world.Frame(0.01);
    routine->MoveNext();
    // Called after the routine has moved, so the callback sees what changed in this same frame.
    if (eachFrame) eachFrame(field.world.clock.UnscaledTime() - start);
  }
  EXPECT_TRUE(routine->IsFinished());
  return field.world.clock.UnscaledTime() - start;
}

TEST(BattlerCardAttackBonusActionTest, ShieldDelaysByHitStatAndReflectedDamageIsAPlainHit) {
  EXPECT_FLOAT_EQ(BattlerCardAttackBonusAction::GetShieldDelay(StatType::WIS), 0);
  EXPECT_FLOAT_EQ(BattlerCardAttackBonusAction::GetShieldDelay(StatType::AGI), 0.15F);
  EXPECT_FLOAT_EQ(BattlerCardAttackBonusAction::GetShieldDelay(StatType::ATK), 0.4F);

  Field field(3);
  auto& attack = field.Action<BattlerCardAttackAction>(0);
  // The two looks differ in length, 0.3 against 1.8 seconds, so the duration alone tells which one
  // was chosen.
  auto& atkLook = field.Separate(0.2F, 0.1F);
  auto& wisLook = field.Separate(0.9F, 0.9F);
  attack._atkEffect = &atkLook;
  attack._wisEffect = &wisLook;
  auto& action = field.Action<BattlerCardAttackBonusAction>(0);
  auto playback =
      action.SourceInitialize(Bonus(AbilityType::ReflectDamage, {Hit(2, 70)}, StatType::WIS), field.cards);
  const auto& typed = dynamic_cast<const BattlerAttackBonusActionSourcePlayback&>(*playback);
  // The result was built with a wisdom stat, yet reflected damage is played as an attack hit.
  EXPECT_EQ(typed.HitType, StatType::ATK);
  EXPECT_FLOAT_EQ(action.GetDuration(*playback, 0), 0.3F) << "the attack look, not the wisdom one";
  Seconds(field, action.Play(false, playback));
  EXPECT_EQ(field.Card(2).Hp(), 70);
  EXPECT_TRUE(field.Card(2).CheckSnapshotsEquality());
}

TEST(BattlerCardAttackBonusActionTest, StatusMasksGoOnlyToTheTargetsTheyAreListedFor) {
  Field field(4);
  auto& action = field.Action<BattlerCardAttackBonusAction>(0);
  field.Action<BattlerCardAttackAction>(0)._atkEffect = &field.Separate(0.1F, 0);
  // Three hits but only two masks: they pair up by position, so cards 1 and 2 fall silent and card
  // 3, with no mask of its own, keeps None.
  auto playback = action.SourceInitialize(
      Bonus(AbilityType::AtksilenceBonus, {Hit(1, 90), Hit(2, 80), Hit(3, 70)}, StatType::ATK,
            std::vector<CardStatusMask>{CardStatusMask::Silent, CardStatusMask::Silent}),
      field.cards);
  // Nothing changes before each target's turn comes.
  EXPECT_EQ(field.Card(1).TargetSnapshot().Status(), CardStatusMask::None);
  Seconds(field, action.Play(false, playback));
  EXPECT_EQ(field.Card(1).Status(), CardStatusMask::Silent);
  EXPECT_EQ(field.Card(2).Status(), CardStatusMask::Silent);
  EXPECT_EQ(field.Card(3).Status(), CardStatusMask::None);
  for (int id : {1, 2, 3}) {
    // Matches the hits above: 90, 80 and 70 for cards 1, 2 and 3. The card without a mask still
    // takes its damage.
    EXPECT_EQ(field.Card(id).Hp(), 100 - 10 * id);
    EXPECT_TRUE(field.Card(id).CheckSnapshotsEquality()) << id;
  }
}

TEST(BattlerCardAttackBonusActionTest, ARuleThatPlaysSideBySideLastsOneLookAndTheDelays) {
  for (bool parallel : {true, false}) {
    SCOPED_TRACE(parallel);
    // The callback sets up the attack action of each card while the field is being built, before
    // any effect exists.
    Field field(5, 10, [parallel](BattlerCardAttackAction& attack) {
      EffectGroupByAbilityId rule;
      rule._abilities = {BonusId};
      rule._playParallelAtkBonus = parallel;
      rule._playParallelAtkBonusDelay = 0.25F;
      // An empty group holds the place, so that the loop below has a front element to fill in.
      rule._effectGroups.emplace_back();
      attack._effectGroupsByAbilityId.push_back(rule);
    });
    // The looks are made after the field: the rule's groups take them now.
    const EffectTemplate flight = field.world.Effect(0.5F);
    const EffectTemplate impact = field.world.Effect(0.3F);
    // Each action holds its own copy of the rule, so the effects have to be put into all five.
    for (int id = 0; id < 5; ++id) {
      auto& group =
          field.Action<BattlerCardAttackAction>(id)._effectGroupsByAbilityId.front()._effectGroups.front();
      group._sourceEffect = {flight};
      group._targetEffect = {impact};
    }
    auto& action = field.Action<BattlerCardAttackBonusAction>(0);
    auto playback = action.SourceInitialize(
        Bonus(AbilityType::AtkBonus, {Hit(1, 50), Hit(2, 50), Hit(3, 50), Hit(4, 50)}), field.cards);
    const float d = 0.5F + 0.3F;
    // One look lasts 0.8 seconds. Side by side, the four targets start 0.25 apart, so the last
    // begins at 0.75 and ends at 1.55; one after another they take 4 * 0.8 = 3.2, and the delay
    // does not count.
    EXPECT_NEAR(action.GetDuration(*playback, field.Card(0).BattlerConfigId()), parallel ? d + 0.75F : 4 * d,
                1e-5);
    Seconds(field, action.Play(false, playback));
    for (int id = 1; id <= 4; ++id) EXPECT_EQ(field.Card(id).Hp(), 50) << id;
  }
}

TEST(BattlerCardAttackBonusActionTest, AWisdomHitOverTheSeparateEffectComesLaterByTheWisdomDelay) {
  Field field(2);
  auto& attack = field.Action<BattlerCardAttackAction>(0);
  // Only the wisdom look is set, with the health changing 0.2 seconds in and 0.1 seconds more to
  // its end.
  attack._wisEffect = &field.Separate(0.2F, 0.1F);
  auto& action = field.Action<BattlerCardAttackBonusAction>(0);
  action._separateWisStartDelay = 0.3F;
  auto playback =
      action.SourceInitialize(Bonus(AbilityType::AtkeffectBonus, {Hit(1, 40)}, StatType::WIS), field.cards);
  EXPECT_FLOAT_EQ(action.GetDuration(*playback, 0), 0.2F + 0.1F + 0.3F);
  // Negative means not seen yet, so only the first frame with the new health is kept.
  double shownAt = -1;
  Seconds(field, action.Play(false, playback), [&](double elapsed) {
    if (shownAt < 0 && field.Card(1).Hp() == 40) shownAt = elapsed;
  });
  // 0.2 + 0.3 = 0.5 seconds, with a little room for rounding in the summed frame times. The upper
  // bound leaves a few frames of slack but stays below the full 0.6, so a change made only at the
  // end of the look would fail.
  EXPECT_GE(shownAt, 0.5 - 1e-6) << "the model change delay and the wisdom start delay";
  EXPECT_LT(shownAt, 0.56);
}

TEST(BattlerCardAttackBonusActionTest, EveryBonusFixtureAndTheSeededMatchPlayThroughTheBonusAction) {
  // Created before the first field so that it covers the match and the fixtures alike; it is
  // checked once at the end.
  ErrorCount errors;
  // PlayRounds gives an action's type name for each ability type, so equal names mean the bonus
  // action played it. Such names differ between compilers and are only compared within one build.
  const std::string bonus = typeid(BattlerCardAttackBonusAction).name();
  {
    Field field(10);
    const auto played =
        PlayRounds(field, ReadLog("tests/local_server/battle/golden/match.json")["rounds"].AsArray());
    // A type that never came up in the match makes the lookup throw, so the match has to contain
    // both bonuses.
    EXPECT_EQ(played.at(AbilityType::AtkBonus), bonus);
    EXPECT_EQ(played.at(AbilityType::AtkeffectBonus), bonus);
  }
  for (const char* name : {"atk_absorb_bonus", "atk_race_bonus", "atkfork_bonus", "atksilence_bonus",
                           "atkrage_bonus", "atk_dispel_bonus", "atk_fixed_damage", "reflect_damage"}) {
    SCOPED_TRACE(name);
    // A new field for each fixture keeps health and statuses from carrying over.
    Field field(6);
    const auto round = ReadLog(std::string("tests/local_server/battle/fixtures/") + name + ".json");
    // The fixture is a single round, wrapped in an array because PlayRounds takes a list. One
    // entry in the outcome means one ability type was played.
    const auto played = PlayRounds(field, generic::Json::Array{round});
    ASSERT_EQ(played.size(), 1U);
    EXPECT_EQ(played.begin()->second, bonus);
  }
  EXPECT_EQ(errors.count, 0);
}

}  // namespace
}  // namespace orvik::features::battler
