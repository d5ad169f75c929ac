/*
 * Drives single battle cards through new data, hits, cures and stat changes, and checks what they
 * remember, show and announce. A card holds two snapshots, Animated and Target, and the calls name
 * the one they work on; the events and the hit point bar follow the animated one. The other tests
 * cover the lookup of a card's actions by ability type, unique id or class, the arithmetic of the
 * two bars, and the executor that keeps track of a card's running routines.
 */
#include <gtest/gtest.h>

#include <vector>

#include "card_fixture.h"
#include "features/battler/actions/test_action.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_execute.h"

namespace orvik::features::battler {
namespace {

using battle_engine::AbilityType;
using battle_engine::CardStatusMask;
using battle_engine::HitResultType;
using battle_engine::StatType;
using testing::CardWorld;
using testing::MakeSnapshot;

// Short names for the snapshot argument: the animated state is the one on screen, the target state
// the one that can run ahead of it without a sound.
constexpr auto A = SnapshotType::Animated;
constexpr auto T = SnapshotType::Target;

// Records what a card announces, in order where the values matter. The handlers capture this, so
// the object must stay at its address for as long as the card can still raise events.
struct Events {
  std::vector<CardHit> hits;
  int misses = 0;
  std::vector<std::int64_t> cures;
  int strong = 0;
  void Listen(BattlerCard& card) {
    card.OnHit.Please(true, generic::Handler<BattlerCard*, CardHit>::Closure(
                                [this](BattlerCard*, CardHit hit) { hits.push_back(hit); }));
    card.OnMiss.Please(true, generic::Handler<BattlerCard*>::Closure([this](BattlerCard*) { ++misses; }));
    card.OnCured.Please(true, generic::Handler<BattlerCard*, std::int64_t>::Closure(
                                  [this](BattlerCard*, std::int64_t amount) { cures.push_back(amount); }));
    card.OnStrong.Please(true, generic::Handler<BattlerCard*, CardStrong>::Closure(
                                   [this](BattlerCard*, CardStrong) { ++strong; }));
  }
};

TEST(BattlerCardTest, SetDataKeepsTheTwoStatesApartAndAnEmptyTargetHidesTheCard) {
  CardWorld world;
  BattlerCard& card = world.MakeCard();
  card.SetData(MakeSnapshot(7, 100), nullptr, {A, T});
  EXPECT_TRUE(card.OwnerNode().ActiveSelf());
  // Only the target state is named here, so the shown attack must not become 55.
  card.AlterStat(StatType::ATK, 55, T);
  EXPECT_EQ(*card.TargetSnapshot().Stats->Find(StatType::ATK), 55);
  // Find gives null for a stat that has no value, so an absent attack passes as well as a
  // different one.
  const auto* shownAttack = card.AnimatedSnapshot().Stats->Find(StatType::ATK);
  EXPECT_TRUE(shownAttack == nullptr || *shownAttack != 55);
  EXPECT_EQ(card.HitPoints()->ShownHp(), 100);

  // Only the target state is emptied, and that alone switches the card's node off; the animated
  // state still holds the old card.
  card.SetData(model::CardSnapshot(), nullptr, {T});
  EXPECT_FALSE(card.OwnerNode().ActiveSelf());
  EXPECT_TRUE(card.TargetSnapshot().IsEmpty());
  EXPECT_FALSE(card.AnimatedSnapshot().IsEmpty());
}

TEST(BattlerCardTest, HitsRaiseHitMissAndStrongOnTheShownStateOnly) {
  CardWorld world;
  BattlerCard& card = world.MakeCard();
  Events events;
  events.Listen(card);
  auto strong = MakeSnapshot(7, 100);
  strong.StatusValue = CardStatusMask::Strong3;
  card.SetData(strong, nullptr, {A, T});

  // The first argument is the hit points that remain, not the damage: the target state drops from
  // 100 to 40, while the animated one stays at 100 and no event is raised.
  card.Hit(40, BattlerConstants::DefaultCount, T, true, HitResultType::Damaged, battle_engine::Effect::None,
           {});
  EXPECT_TRUE(events.hits.empty());
  EXPECT_EQ(card.TargetSnapshot().Hp(), 40);
  EXPECT_EQ(card.Hp(), 100);

  // The flag after the snapshot type says whether the blow landed. A dodge with false raises
  // OnMiss alone, and the hit points stay at 100.
  card.Hit(100, BattlerConstants::DefaultCount, A, false, HitResultType::Dodged, battle_engine::Effect::None,
           {});
  EXPECT_EQ(events.misses, 1);
  EXPECT_TRUE(events.hits.empty());

  // From 100 down to 2 is a change of -98, measured from the animated state; the earlier blow to
  // the target state does not count.
  card.Hit(2, BattlerConstants::DefaultCount, A, true, HitResultType::Damaged, battle_engine::Effect::Burn,
           {});
  ASSERT_EQ(events.hits.size(), 1U);
  EXPECT_EQ(events.hits[0].HpChange, -98);
  EXPECT_EQ(events.hits[0].Effect, battle_engine::Effect::Burn);
  EXPECT_EQ(events.strong, 0);
  // The card has had its Strong3 status from the start, yet OnStrong comes only now, with the call
  // that passes 0.2 as its last argument.
  card.Hit(1, BattlerConstants::DefaultCount, A, true, HitResultType::Damaged, battle_engine::Effect::None,
           0.2F);
  EXPECT_EQ(events.strong, 1);
  // With effects skipped, the next two blows still raise OnHit, but the count of strong events
  // stays at 1.
  card.SkipEffectsFunc = [] { return true; };
  card.Hit(1, BattlerConstants::DefaultCount, A, true, HitResultType::Damaged, battle_engine::Effect::None,
           {});
  EXPECT_EQ(events.strong, 1);
  card.Hit(0, BattlerConstants::DefaultCount, A, true, HitResultType::Damaged, battle_engine::Effect::None,
           {});
  EXPECT_EQ(events.strong, 1);

  // An empty state is left alone and tells nobody.
  card.SetData(model::CardSnapshot(), nullptr, {A});
  card.Hit(5, 1, A, true, HitResultType::Damaged, battle_engine::Effect::None, {});
  card.AlterStat(StatType::ATK, 9, A);
  // The four are the blows down to 2, 1, 1 and 0; the one on the emptied state adds none.
  EXPECT_EQ(events.hits.size(), 4U);
  EXPECT_TRUE(card.AnimatedSnapshot().IsEmpty());
  EXPECT_TRUE(card.AnimatedSnapshot().Stats->empty());
}

TEST(BattlerCardTest, AStatUpdateSeparatesTheChangeOfTheLimitFromDamage) {
  struct Case {
    std::int64_t hp;
    std::int64_t hpChange;
  };
  // The limit grows from 100 to 200, and that growth is expected to lift the hit points by 100
  // too. The hit's own change is what differs from that: 200 - (100 + 100) = 0, and 100 - (100 +
  // 100) = -100.
  for (Case c : {Case{200, 0}, Case{100, -100}}) {
    CardWorld world;
    BattlerCard& card = world.MakeCard();
    Events events;
    events.Listen(card);
    card.SetData(MakeSnapshot(7, 100), nullptr, {A, T});
    card.UpdateStats(c.hp, BattlerConstants::DefaultCount, battle_engine::StatMap{{StatType::HP, 200}}, A,
                     false, {}, true, HitResultType::Damaged, false, battle_engine::Effect::None);
    ASSERT_EQ(events.hits.size(), 1U) << c.hp;
    EXPECT_EQ(events.hits[0].HpChange, c.hpChange);
    EXPECT_EQ(events.hits[0].HpLimitChange, 100);
    EXPECT_EQ(card.HitPoints()->ShownLimit(), 200);
  }
}

TEST(BattlerCardTest, GuildPointsKeepAndBreakValues) {
  CardWorld world;
  BattlerCard& card = world.MakeCard();
  auto snapshot = MakeSnapshot(7, 100);
  snapshot.GuildPointsValue = 5;
  card.SetData(snapshot, nullptr, {A, T});
  // DecreasedGp is a marker and not an amount: the card reports a debuff, but its five points stay
  // as they are. DefaultGp below likewise leaves them alone and reports nothing.
  EXPECT_EQ(card.AlterGuildPoints(BattlerConstants::DecreasedGp, A), BattlerStatusValueAlteration::Debuffed);
  EXPECT_EQ(card.GuildPoints(), 5);
  EXPECT_EQ(card.AlterGuildPoints(BattlerConstants::DefaultGp, A), BattlerStatusValueAlteration::None);
  EXPECT_EQ(card.AlterGuildPoints(5, A), BattlerStatusValueAlteration::None);
  // Plain amounts are compared with the value set just before, so the order of these calls
  // matters: 5 to 2 is a debuff, 2 to 4 a buff although 4 is below the first 5, and 4 to 0 a
  // debuff again.
  EXPECT_EQ(card.AlterGuildPoints(2, A), BattlerStatusValueAlteration::Debuffed);
  EXPECT_EQ(card.AlterGuildPoints(4, A), BattlerStatusValueAlteration::Buffed);
  EXPECT_EQ(card.AlterGuildPoints(0, A), BattlerStatusValueAlteration::Debuffed);
  // With the points already at 0 there is nothing left to lower, so the marker that reported a
  // debuff at 5 now reports no change.
  EXPECT_EQ(card.AlterGuildPoints(BattlerConstants::DecreasedGp, A), BattlerStatusValueAlteration::None);
}

TEST(BattlerCardTest, CureTellsTheHealedAmountOnceAndSkipsAnUnchangedValue) {
  CardWorld world;
  BattlerCard& card = world.MakeCard();
  Events events;
  events.Listen(card);
  auto snapshot = MakeSnapshot(7, 100);
  snapshot.HpValue = 25;
  card.SetData(snapshot, nullptr, {A, T});
  // Like Hit, Cure takes the new total. The card stands at 25, so this call changes nothing and
  // stays silent; the next one goes from 25 to 100 and reports 75.
  card.Cure(25, A, true, true);
  card.Cure(100, A, true, true);
  EXPECT_EQ(events.cures, (std::vector<std::int64_t>{75}));
  EXPECT_EQ(card.HitPoints()->ShownHp(), 100);
}

// An action of the debuff row, made findable under that class's name.
class FakeDebuffAction final
    : public BattlerCardBaseAction<BattlerTestActionSourcePlayback, BattlerActionTargetPlayback> {};
// Has the same base as the other fake but also lists ability ids, which lets the card find it by
// the id 42 apart from any type.
class FakeUniqueDebuff final
    : public BattlerCardBaseAction<BattlerTestActionSourcePlayback, BattlerActionTargetPlayback>,
      public IBattlerCardUniqAction {
 public:
  std::vector<std::int32_t> ids{42};
  const std::vector<std::int32_t>& AbilId() const override { return ids; }
};

TEST(BattlerCardTest, TheDispatchTableMapsTypesAndUniqueIdsToTheCardsActions) {
  // The finder is looked up by the action's class name, so the card can reach a class that only
  // this test knows.
  RegisterCardActionFinder("BattlerCardDebuffAction", [](const platform::Node& card) -> IBattlerCardAction* {
    return card.GetComponentInChildren<FakeDebuffAction>();
  });
  CardWorld world;
  platform::Node& root = world.scene->CreateRoot("Host");
  auto& debuff = root.AddChild("Actions").AddComponent<FakeDebuffAction>();
  auto& unique = root.AddChild("UniqEffects").AddChild("One").AddComponent<FakeUniqueDebuff>();
  auto& card = root.AddComponent<BattlerCard>();
  // Both actions are in place below the node before the card is initialized; afterwards both
  // report this card as their own.
  card.Initialize(3);

  EXPECT_EQ(card.GetAction(AbilityType::DebuffEnemy, 0), &debuff);
  EXPECT_EQ(card.GetAction(AbilityType::DebuffRaceEnemy, 0), &debuff);
  // The same type without an id gave the debuff row; a matching unique id wins over the type.
  // HealAll shows the other half: it has no action by type here, yet 42 still finds the unique
  // one.
  EXPECT_EQ(card.GetAction(AbilityType::DebuffRaceEnemy, 42), static_cast<IBattlerCardAction*>(&unique));
  EXPECT_EQ(card.GetAction(AbilityType::HealAll, 42), static_cast<IBattlerCardAction*>(&unique));
  EXPECT_EQ(card.GetAction(AbilityType::HealAll, 0), nullptr);
  EXPECT_EQ(card.GetAction<FakeUniqueDebuff>(0), &unique);
  EXPECT_EQ(debuff.Card(), &card);
  EXPECT_EQ(unique.Card(), &card);
  // The finder was registered through a free function and not on the card, so it is replaced by
  // null here, lest it outlast the test.
  RegisterCardActionFinder("BattlerCardDebuffAction", nullptr);
}

TEST(BattlerCardHitPointsTest, BarsFollowTheLimits) {
  struct Case {
    std::int64_t base, hp, limit;
    float bar, second;  // fills of the two bars; second < 0: hidden
    std::int64_t shown;
  };
  // In the third case both bars share the limit of 150: 100 of it for the base and 20 for what
  // lies above. In the fourth the limit of 60 is below the base of 100, so the base is the scale:
  // 0.6 is filled and the second bar shows the 0.4 that the limit has lost.
  const Case cases[] = {
      {100, 150, 0, 1.0F, -1, 100},  // a limit below 1 counts as 100
      {80, -5, 80, 0.0F, -1, 0},     // clamped to nothing
      {100, 120, 150, 100.0F / 150, 20.0F / 150, 120},
      {100, 60, 60, 0.6F, 0.4F, 60},
  };
  for (const Case& c : cases) {
    CardWorld world;
    BattlerCard& card = world.MakeCard();
    auto* bar = card.HitPoints();
    bar->SetBaseHitPoints(c.base);
    bar->SetHitPoints(c.hp, c.limit);
    EXPECT_EQ(bar->ShownHp(), c.shown);
    // A bar is filled by scaling its node along x, so the scale is the fraction to compare.
    EXPECT_NEAR(bar->_hpBar->OwnerNode().LocalScale().x, c.bar, 1e-5) << c.hp;
    auto& second = bar->_hpBuffBar->OwnerNode();
    if (c.second < 0) {
      EXPECT_FALSE(second.ActiveSelf());
    } else {
      EXPECT_TRUE(second.ActiveSelf());
      EXPECT_NEAR(second.LocalScale().x, c.second, 1e-5);
    }
    EXPECT_EQ(bar->_text->Text(), std::to_string(c.shown));
  }
}

TEST(ClearableRoutineExecutorTest, KeepsItsRoutinesUntilTheyEndOrAreStopped) {
  generic::RoutineRunner runner;
  ClearableRoutineExecutorWrapper executor(runner);
  EXPECT_FALSE(executor.Any());
  // With nothing running, Wait ends on its first step and is not itself listed as a routine.
  auto done = generic::Routine::Make(executor.Wait());
  EXPECT_FALSE(done->MoveNext());
  EXPECT_EQ(executor.ListedCount(), 0U);

  int steps = 0;
  // The counter comes in as a parameter and not as a capture: a coroutine copies its parameters
  // into its frame, while captures stay in the lambda object, which the coroutine does not keep
  // alive.
  auto body = [](int* steps, int frames) -> generic::Steps {
    for (int i = 0; i < frames; ++i) {
      ++*steps;
      co_yield generic::NextFrame();
    }
  };
  executor.StartRoutine(body(&steps, 1));
  EXPECT_EQ(steps, 1);  // stepped once inside the call
  runner.Step();
  // The body has passed its single frame and ended, so nothing runs any more, but the finished
  // routine stays listed until the next start sweeps it out. That is why the count is still 1
  // after the second start.
  EXPECT_FALSE(executor.Any());
  EXPECT_EQ(executor.ListedCount(), 1U);
  auto longer = executor.StartRoutine(body(&steps, 100));
  EXPECT_EQ(executor.ListedCount(), 1U);
  EXPECT_TRUE(executor.Any());
  // The long routine is far from its hundred frames; stopping marks it finished and empties the
  // list at once, without another step of the runner.
  executor.StopAll();
  EXPECT_TRUE(longer->IsFinished());
  EXPECT_EQ(executor.ListedCount(), 0U);
}

}  // namespace
}  // namespace orvik::features::battler
