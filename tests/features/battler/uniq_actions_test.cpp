// The actions made for single abilities: which ids they serve, and what each changes against the
// action of its type.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle_engine/ability_results.h"
#include "features/battler/actions/uniq_actions.h"
#include "field_fixture.h"

namespace orvik::features::battler {
namespace {

using battle_engine::AbilityType;
using battle_engine::StatType;
using testing::Field;
using testing::FromLog;

constexpr std::int32_t DevourId = 1520;
constexpr std::int32_t RiseId = 5710;
// Two actions share this id on purpose, to show which of them a lookup returns.
constexpr std::int32_t DebuffId = 42;

// Every card carries, under "UniqEffects", a devour, a rise, two debuffs of one id and a buff of id 0.
Field UniqueField(int count) {
  // The setup receives a card's attack action and climbs to its node's parent, so "UniqEffects"
  // becomes a sibling of the attack's node. The names given to the children here are the ones
  // Unique() later searches for.
  return Field(count, 10, [](BattlerCardAttackAction& attack) {
    platform::Node& uniques = attack.OwnerNode().Parent()->AddChild("UniqEffects");
    uniques.AddChild("Devour").AddComponent<BattlerCardUniqDevourAction>()._abilityIds = {DevourId};
    uniques.AddChild("Rise").AddComponent<BattlerCardUniqRiseAction>()._abilityIds = {RiseId};
    uniques.AddChild("First").AddComponent<BattlerCardUniqDebuffAction>()._abilityIds = {DebuffId};
    uniques.AddChild("Second").AddComponent<BattlerCardUniqDebuffAction>()._abilityIds = {DebuffId};
    // Left without ids on purpose: the first test expects it to report the single id 0.
    uniques.AddChild("Buff").AddComponent<BattlerCardUniqBuffStatsAction>();
  });
}

// Finds a card's unique action by its path under the card's node. The results of Find and
// GetComponent are used unchecked, so `name` and T must match a child added during the field's
// setup.
template <class T>
T& Unique(Field& field, int card, const char* name) {
  return *field.Card(card).OwnerNode().Find(std::string("UniqEffects/") + name)->GetComponent<T>();
}

TEST(BattlerUniqActionsTest, TheLaterOfTwoActionsOfOneIdWinsAndIdZeroIsNeverLookedUp) {
  Field field = UniqueField(1);
  BattlerCard& card = field.Card(0);
  // "Second" was added after "First" under the same id 42, so getting it back shows that the later
  // one replaces the earlier. The cast makes both sides pointers to the interface, so that
  // identity is compared.
  EXPECT_EQ(card.GetAction(AbilityType::DebuffEnemy, DebuffId),
            static_cast<IBattlerCardAction*>(&Unique<BattlerCardUniqDebuffAction>(field, 0, "Second")));
  auto& buff = Unique<BattlerCardUniqBuffStatsAction>(field, 0, "Buff");
  EXPECT_EQ(buff.AbilId(), std::vector<std::int32_t>{0});
  // The plain buff serves the type; the one of id 0 is never asked for.
  EXPECT_NE(card.GetAction(AbilityType::BuffStats, 0), static_cast<IBattlerCardAction*>(&buff));
  auto& plain = field.Action<BattlerCardBuffStatsAction>(0);
  // Both durations come from the same empty playback and the same second argument, so whatever
  // they have in common cancels out and only the unique action's extra 0.2 is left.
  const BattlerActionSourcePlayback none;
  EXPECT_FLOAT_EQ(buff.GetDuration(none, 10) - plain.GetDuration(none, 10), 0.2F);
}

TEST(BattlerUniqActionsTest, AUniqueDevourStrikesWithItsOwnLooksAndShowsNoAbilityEffects) {
  Field field = UniqueField(2);
  auto& devour = Unique<BattlerCardUniqDevourAction>(field, 0, "Devour");
  devour._atkEffects = {field.world.Effect(0.1F)};
  devour._separateEffects = &field.Separate(0.1F, 0);
  ASSERT_EQ(field.Card(0).GetAction(AbilityType::Devour, DevourId),
            static_cast<IBattlerCardAction*>(&devour));
  auto data = std::make_shared<battle_engine::DevourData>();
  // The record holds end values, not losses: the target card 1 ends at 0 health and the source
  // card 0 at 350. The last two checks read exactly these numbers from the cards.
  data->TargetCardId = 1;
  data->TargetCardHp = 0;
  data->TargetCardCount = 0;
  data->SourceCardHp = 350;
  auto result = std::make_shared<battle_engine::DevourResult>(
      std::vector<std::shared_ptr<const battle_engine::DevourData>>{data}, StatType::ATK);
  // The id has to be on the result before FromLog turns it into the logged form that
  // SourceInitialize is given.
  result->SetAbilityId(DevourId);
  auto playback = devour.SourceInitialize(FromLog(*result), field.cards);
  const auto* pl = dynamic_cast<const BattlerDevourActionSourcePlayback*>(playback.get());
  ASSERT_NE(pl, nullptr);
  // One effect was put into `_atkEffects`, and one is expected in the playback.
  EXPECT_EQ(pl->AttackEffect.size(), 1U);
  EXPECT_FALSE(pl->ShowReactiveEffects);
  EXPECT_FALSE(pl->ShowNonReactiveEffects);
  EXPECT_FALSE(devour._tryPlaySeparateWisEffect);
  // The action's own routine runs to its end first, then the executor's wait, so health is read
  // only after both the strike and any routines on the executor are over.
  field.world.RunFrames(devour.Play(false, playback));
  field.world.RunFrames(field.world.executor->Wait());
  EXPECT_EQ(field.Card(1).Hp(), 0);
  EXPECT_EQ(field.Card(0).Hp(), 350);
}

TEST(BattlerUniqActionsTest, AUniqueRiseAlwaysWaitsForTheCrashAndItsCardsPlayTheirUniqueSide) {
  Field field = UniqueField(3);
  auto& rise = Unique<BattlerCardUniqRiseAction>(field, 0, "Rise");
  auto record = std::make_shared<battle_engine::MorphData>();
  // Positions count from 0, so this is the third card, and card 2 is the one checked below.
  record->Position = 2;
  record->NewConfig.SetConfigId(90);
  record->NewConfig.Set(StatType::HP, 60);
  battle_engine::SummonResult summon({record});
  summon.SetAbilityId(RiseId);
  auto playback = rise.SourceInitialize(FromLog(summon), field.cards);
  EXPECT_TRUE(playback->ReactAfterCrash) << "whatever the slots";
  const auto* pl = dynamic_cast<const BattlerRiseActionSourcePlayback*>(playback.get());
  ASSERT_NE(pl, nullptr);
  ASSERT_EQ(pl->TargetActions.size(), 1U);
  // The target action must be the unique one of card 2 itself, not that of card 0, which plays the
  // source side, nor card 2's plain rise.
  EXPECT_EQ(pl->TargetActions[0], &Unique<BattlerCardUniqRiseAction>(field, 2, "Rise"));
  field.world.RunFrames(rise.Play(false, playback));
  EXPECT_EQ(field.Card(2).GetCardSnapshot(SnapshotType::Target).CardID, 0);
  EXPECT_TRUE(field.Card(2).IsShown());
}

TEST(BattlerUniqActionsTest, AUniqueAttackBonusServesPositiveIdsAndChangesTargetsRightAfterItsStart) {
  // The same attack is played by a card with hero 10 and by one with hero 0. The initialization
  // checks hold for both, and only the outcome at the end differs.
  for (const std::int32_t hero : {10, 0}) {
    SCOPED_TRACE(hero);
    Field field(2, hero, [](BattlerCardAttackAction& attack) {
      auto& bonus = attack.OwnerNode()
                        .Parent()
                        ->AddChild("UniqEffects")
                        .AddChild("Bonus")
                        .AddComponent<BattlerCardUniqAtkBonusAction>();
      // Only positive ids are served: 0 and -3 are dropped, while 7 and 9 remain in their order.
      bonus._abilityIds = {0, -3, 7, 9};
    });
    auto& bonus = Unique<BattlerCardUniqAtkBonusAction>(field, 0, "Bonus");
    EXPECT_EQ(bonus.AbilId(), (std::vector<std::int32_t>{7, 9}));
    EXPECT_EQ(field.Card(0).GetAction(AbilityType::AtkBonus, 9), static_cast<IBattlerCardAction*>(&bonus));
    // This minimum length of the start phase is the source of the 0.3 expected for the strike
    // below.
    bonus._startPhase._minDuration = 0.3F;
    // Kept in a variable because its prototype is counted in `world.taken` at the end, which tells
    // how often this very effect was shown.
    const EffectTemplate look = field.world.Effect(0.1F);
    BattlerActionEffectDescriptor descriptor(0, {look});
    bonus._targetStartPhase._effectsDescriptors = {descriptor};
    auto hit = std::make_shared<battle_engine::HitResult>();
    hit->CardPos = 1;
    hit->Hp = 120;
    hit->Count = 2;
    hit->GuildPoints = 40;
    battle_engine::AttackSimpleResult result(AbilityType::AtkBonus, {hit}, StatType::ATK);
    result.SetAbilityId(9);
    auto playback = bonus.SourceInitialize(FromLog(result), field.cards);
    EXPECT_FALSE(playback->ShowReactiveEffects);
    // Minus one means not struck yet. Only the first frame that shows the new health is recorded,
    // so later frames cannot overwrite the time.
    double struck = -1;
    auto routine = generic::Routine::Run(bonus.Play(false, playback));
    // Steps of 0.05 with a limit of 200 give at most 10 units of clock time. A routine that never
    // ends then fails the IsFinished check instead of hanging the test.
    for (int frame = 0; frame < 200 && !routine->IsFinished(); ++frame) {
      // The clock moves before the routine resumes, so the time recorded afterwards is that of the
      // frame in which the change happened.
      field.world.Frame(0.05);
      routine->MoveNext();
      if (struck < 0 && field.Card(1).Hp() == 120) struck = field.world.clock.UnscaledTime();
    }
    EXPECT_TRUE(routine->IsFinished());
    const auto looks = std::count(field.world.taken.begin(), field.world.taken.end(), look.Prototype());
    if (hero == 0) {
      // A card without a hero config shows no start step: nobody is struck.
      EXPECT_LT(struck, 0);
      EXPECT_EQ(looks, 0);
    } else {
      // The tolerance is just over one frame of 0.05, so a strike one frame before or after 0.3
      // still passes.
      EXPECT_NEAR(struck, 0.3, 0.06) << "right after the start effect";
      EXPECT_EQ(looks, 1);
      EXPECT_TRUE(field.Card(1).CheckSnapshotsEquality());
    }
  }
}

TEST(BattlerUniqActionsTest, AUniqueVampireStrikesOnItsDelaysAndShowsTheHealOnceAfterTheLastHit) {
  Field field(3, 10, [](BattlerCardAttackAction& attack) {
    attack.OwnerNode()
        .Parent()
        ->AddChild("UniqEffects")
        .AddChild("Vamp")
        .AddComponent<BattlerCardUniqAtkvampAction>()
        ._abilityIds = {-1, 12};
  });
  auto& vamp = Unique<BattlerCardUniqAtkvampAction>(field, 0, "Vamp");
  EXPECT_EQ(vamp.AbilId(), std::vector<std::int32_t>{12});
  // The numbers work together: the hits are expected at about 0.2, the heal about 0.3 after them,
  // and the whole duration of 0.6 equals 0.2 + 0.1 + 0.3. Changing one of them means changing the
  // checks below.
  auto& look = field.Separate(0.2F, 0.1F);
  look._modelChangeDelays.push_back(0.3F);
  vamp._effectDescriptor = &look;
  // Brings card 0 to 150 health in both the animated and the target snapshot, so the two agree at
  // the start and a later 260 can only come from the heal.
  field.Card(0).Hit(150, 3, SnapshotType::Animated, false, battle_engine::HitResultType::Damaged,
                    battle_engine::Effect::None, std::nullopt);
  field.Card(0).Hit(150, 3, SnapshotType::Target, false, battle_engine::HitResultType::Damaged,
                    battle_engine::Effect::None, std::nullopt);
  std::vector<battle_engine::HitPtr> hits;
  for (std::int32_t pos : {1, 2}) {
    auto hit = std::make_shared<battle_engine::HitResult>();
    hit->CardPos = pos;
    hit->Hp = 200;
    hit->Count = 2;
    hit->GuildPoints = 40;
    hits.push_back(hit);
  }
  battle_engine::AttackSimpleResult result(AbilityType::AtkvampBonus, hits, StatType::ATK);
  // The attacker's own health after the heal, again an end value: card 0 goes from 150 to 260. The
  // hits carry the health of their targets separately.
  result.Hp = 260;
  result.SetAbilityId(12);
  auto playback = vamp.SourceInitialize(FromLog(result), field.cards);
  EXPECT_FLOAT_EQ(vamp.GetDuration(*playback, 10), 0.6F);
  // Indexed by card position; slot 0 belongs to the attacker and stays unused.
  std::vector<double> struck(3, -1);
  double healed = -1;
  auto routine = generic::Routine::Run(vamp.Play(false, playback));
  for (int frame = 0; frame < 200 && !routine->IsFinished(); ++frame) {
    field.world.Frame(0.05);
    routine->MoveNext();
    const double now = field.world.clock.UnscaledTime();
    for (int pos : {1, 2})
      if (struck[pos] < 0 && field.Card(pos).Hp() == 200) struck[pos] = now;
    if (healed < 0 && field.Card(0).Hp() == 260) healed = now;
  }
  EXPECT_TRUE(routine->IsFinished());
  // Waits count the frame they start in, so a hit may land up to two frames early.
  EXPECT_NEAR(struck[1], 0.2, 0.11);
  // An exact comparison works because both cards are sampled against the same clock reading within
  // one frame.
  EXPECT_DOUBLE_EQ(struck[1], struck[2]) << "no delay table: the hits land together";
  EXPECT_NEAR(healed - struck[1], 0.3, 0.11);
  // The loop watched the shown health; this checks that the target snapshot ends at the healed
  // value too.
  EXPECT_EQ(field.Card(0).TargetSnapshot().Hp(), 260);
}

}  // namespace
}  // namespace orvik::features::battler
