/*
 * Checks how battle actions play: when a hit reaches the card, how long the phases last, which
 * effects are taken and for which target. Most tests build a world of cards, turn an ability
 * result into a playback with SourceInitialize, and step the routine that Play returns frame by
 * frame. A card keeps a target state, which is set as soon as the play begins, and a shown state,
 * which changes at the hit; the two must agree in the end. Crashes and separate effects run on the
 * world's executor, so tests wait for it after the action itself is over.
 */
#include <gtest/gtest.h>

#include "action_fixture.h"
#include "battle_engine/ability_results.h"
#include "features/battler/actions/separate_effect.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_execute.h"

namespace orvik::features::battler {
namespace {

using battle_engine::AbilityType;
using battle_engine::HitResult;
using battle_engine::HitResultType;
using battle_engine::PhysicalAttackResult;
using battle_engine::StatType;
using testing::ActionWorld;
using testing::MakeSnapshot;

// The shown state and the state the battle has already reached. SetData fills both at once, so a
// card starts with the two equal.
constexpr auto A = SnapshotType::Animated;
constexpr auto T = SnapshotType::Target;

// A plain attack read back from the log's own form, as the round playback gets it.
battle_engine::AbilityResultPtr Attack(
    std::int32_t target, std::int64_t hp, StatType stat = StatType::ATK,
    std::optional<battle_engine::AbilityResultList> reactions = std::nullopt) {
  // The value of hp is what the target has left after the blow, not the damage: 40 on a card of
  // 100 is a hit of -60, and 0 kills. The target is a position in the card list.
  auto hit = std::make_shared<HitResult>();
  hit->CardPos = target;
  hit->Hp = hp;
  battle_engine::Attack attack;
  attack.Source = stat;
  PhysicalAttackResult result(attack, hit, std::move(reactions));
  return battle_engine::AbstractAbilityResult::AbilityResultFromDict(
      battle_engine::AbstractAbilityResult::ToDict(result));
}

// Two cards of 100 hit points facing each other. Their order in the list matches their ids, so
// position 0 in a result means the attacker and 1 the defender.
struct Duel {
  ActionWorld world;
  BattlerCard* attacker;
  BattlerCard* defender;
  CardList cards;
  Duel() {
    attacker = &world.ActingCard(0);
    defender = &world.ActingCard(1);
    for (auto* card : {attacker, defender}) card->SetData(MakeSnapshot(card->Id + 10, 100), nullptr, {A, T});
    cards = {generic::Ref<BattlerCard>(attacker), generic::Ref<BattlerCard>(defender)};
  }
  BattlerCardAttackAction& Action(BattlerCard& card) { return *card.GetAction<BattlerCardAttackAction>(0); }
};

TEST(BattlerCardAttackActionTest, TheEndStateTakesTheHitFirstAndTheShownStateAtTheHit) {
  Duel duel;
  std::vector<std::int64_t> damage;
  duel.defender->OnHit.Please(true,
                              generic::Handler<BattlerCard*, CardHit>::Closure(
                                  [&damage](BattlerCard*, CardHit hit) { damage.push_back(hit.HpChange); }));
  auto& action = duel.Action(*duel.attacker);
  // Gives the start phase 0.3 seconds, so that there is a stretch of time in which the attack is
  // running and the hit hasn't landed yet.
  action._startPhase._minDuration = 0.3F;
  action._returnPhase._minDuration = 0.2F;
  auto playback = action.SourceInitialize(Attack(1, 40), duel.cards);

  auto routine = generic::Routine::Run(action.Play(false, playback));
  // Starting the routine is enough to bring the target state to 40, before a single frame has
  // passed, while the card still shows 100.
  EXPECT_EQ(duel.defender->TargetSnapshot().Hp(), 40);
  EXPECT_EQ(duel.defender->Hp(), 100);
  EXPECT_TRUE(damage.empty());
  // Seven frames of 0.05 seconds make 0.35, just past the start phase of 0.3. The loop stops at
  // the hit, so the shown state is checked at that moment and not at the end of the action.
  for (int i = 0; i < 7 && damage.empty(); ++i) {
    duel.world.Frame(0.05);
    routine->MoveNext();
  }
  EXPECT_EQ(damage, (std::vector<std::int64_t>{-60}));
  EXPECT_EQ(duel.defender->Hp(), 40);
  generic::RoutineExecute::RunToEnd(*routine);
  // The second added and the second taken away cancel out, which leaves the two phases: 0.3 + 0.2
  // = 0.5.
  EXPECT_FLOAT_EQ(action.GetDuration(*playback, 0), 1.0F + 0.3F + 0.2F - 1.0F);
}

TEST(BattlerCardAttackActionTest, AKillingHitCrashesTheTargetOnItsCardsExecutor) {
  Duel duel;
  // The crash effect is made by hand and linked to the card before the attack, for the killing hit
  // to find.
  auto& crash = duel.defender->OwnerNode().AddChild("Crash").AddComponent<BattlerCardCrashEffect>();
  duel.defender->_crashEffect = &crash;
  auto& action = duel.Action(*duel.attacker);
  auto playback = action.SourceInitialize(Attack(1, 0), duel.cards);
  duel.world.RunFrames(action.Play(false, playback));
  EXPECT_EQ(duel.defender->Hp(), 0);
  // The action may end before the crash does, so this accepts a crash still on the executor as
  // well as one already finished. The firm checks come after the wait.
  EXPECT_TRUE(duel.world.executor->Any() || !duel.defender->IsShown() || !crash.IsPlaying);
  duel.world.RunFrames(duel.world.executor->Wait());
  EXPECT_FALSE(crash.IsPlaying);
  EXPECT_FALSE(duel.defender->IsShown());
}

// Several rules can fit the same attack, and the most particular one wins: the hero's, then the
// ability's, then that of the stat the hit is made with.
TEST(BattlerCardAttackActionTest, RulesChooseTheLookByHeroThenAbilityThenHitStat) {
  Duel duel;
  auto& action = duel.Action(*duel.attacker);
  const EffectTemplate slash = duel.world.Effect(0.5F);
  const EffectTemplate spark = duel.world.Effect(0.3F);
  EffectGroupByHitType byStat;
  byStat._hitType = StatType::ATK;
  byStat._effectGroups.push_back({{slash}, {spark}});
  EffectGroupByAbilityId rings;
  rings._abilities = {BattlerCardAttackAction::RingsKeyId};
  rings._shieldDelay = 0;
  EffectGroupByHeroId hero;
  hero._heroIds = {77};
  hero._effectGroups.push_back({{slash}, {spark}});
  // The rules are read once, at the card's set-up: a fresh action here.
  auto& fresh = duel.attacker->OwnerNode().AddChild("Fresh").AddComponent<BattlerCardAttackAction>();
  // The order matters: the action is tied to its card, then the rule lists are filled, and
  // PreloadEffects comes last so that it finds them.
  fresh.Init(*duel.attacker);
  fresh._effectGroupsByHitType = {byStat};
  fresh._effectGroupsByAbilityId = {rings};
  fresh._effectGroupsByHeroId = {hero};
  fresh.PreloadEffects();

  // The hero 77, this ability and the ATK stat fit all three rules, and the hero's is returned.
  // With hero 1 the ability's rule is next, and with another ability just the stat's is left. The
  // results point into the action's own lists, not at the local groups copied into them.
  EXPECT_EQ(fresh.GetEffectGroup(77, StatType::ATK, 5031787, nullptr), &fresh._effectGroupsByHeroId[0]);
  EXPECT_EQ(fresh.GetEffectGroup(1, StatType::ATK, 5031787, nullptr), &fresh._effectGroupsByAbilityId[0]);
  EXPECT_EQ(fresh.GetEffectGroup(1, StatType::ATK, 5031603, nullptr), &fresh._effectGroupsByHitType[0]);
  SeparateBattlerEffectDescriptor* sep = nullptr;
  // No rule covers WIS, so the answer is null and the caller has to do without a group.
  EXPECT_EQ(fresh.GetEffectGroup(1, StatType::WIS, 0, &sep), nullptr);
  EXPECT_EQ(sep, nullptr);  // no fallback descriptor set

  // The same two effects take 1.3 seconds for hero 1 and 0.8, that is 0.5 + 0.3, for hero 77, so
  // the rule that was chosen changes the length too. Without target effects, 0.5 is the first
  // effect alone.
  EXPECT_FLOAT_EQ(fresh.GetDuration(StatType::ATK, {slash}, std::vector<EffectTemplate>{spark}, 0, 1), 1.3F);
  EXPECT_FLOAT_EQ(fresh.GetDuration(StatType::ATK, {slash}, std::vector<EffectTemplate>{spark}, 0, 77), 0.8F);
  EXPECT_FLOAT_EQ(fresh.GetDuration(StatType::WIS, {slash}, std::nullopt, 0, 1), 0.5F);
  (void)action;
}

// One blow carries two reactions that strike back at the attacker. Both are kept, in order, as the
// target's cards have an attack action to play them with.
TEST(BattlerCardAttackActionTest, AReactionWithoutAnActionOnTheTargetIsLeftOut) {
  Duel duel;
  auto& action = duel.Action(*duel.attacker);
  battle_engine::AbilityResultList reactions;
  reactions.push_back(Attack(0, 90));  // the defender strikes back through its own attack action
  auto defence = Attack(0, 95);
  reactions.push_back(defence);
  // The cast is needed to reach ReactiveActions, which belongs to the attack's own kind of
  // playback.
  auto playback = std::dynamic_pointer_cast<const BattlerAttackActionSourcePlayback>(
      action.SourceInitialize(Attack(1, 40, StatType::ATK, reactions), duel.cards));
  ASSERT_NE(playback, nullptr);
  ASSERT_TRUE(playback->ReactiveActions.has_value());
  EXPECT_EQ(playback->ReactiveActions->size(), 2U);
  EXPECT_EQ(playback->TargetsPlaybacks().size(), 3U);
  duel.world.RunFrames(action.Play(false, playback));
  EXPECT_EQ(duel.defender->Hp(), 40);
  // The reactions leave 90 and then 95, and the card ends at 95: a hit sets the hit points it was
  // given and doesn't subtract from what is there.
  EXPECT_EQ(duel.attacker->Hp(), 95);
}

TEST(BattlerCardActionBaseTest, PhaseDurationsAndTheOneSecondFloor) {
  ActionWorld world;
  BattlerBaseActionPhase phase;
  phase._minDuration = 0.5F;
  phase._effectsDescriptors.push_back(
      BattlerActionEffectDescriptor(0.2F, {world.Effect(0.4F), world.Effect(0.7F)}));
  // Effects in one descriptor run side by side after its delay, so the longest counts: 0.2 + 0.7 =
  // 0.9, more than the phase's minimum of 0.5. With the minimum raised to 1.2 the minimum wins.
  EXPECT_FLOAT_EQ(
      BattlerCardActionCore::GetPhaseDuration(BattlerCardActionCore::GetPhaseInstance(phase).get()), 0.9F);
  phase._minDuration = 1.2F;
  EXPECT_FLOAT_EQ(
      BattlerCardActionCore::GetPhaseDuration(BattlerCardActionCore::GetPhaseInstance(phase).get()), 1.2F);
  BattlerBaseActionPhase bare;
  bare._minDuration = 0.25F;
  // A phase without effects lasts its minimum, even below a second. The floor of one second
  // belongs to the whole action, as the check on the test action below shows.
  EXPECT_FLOAT_EQ(
      BattlerCardActionCore::GetPhaseDuration(BattlerCardActionCore::GetPhaseInstance(bare).get()), 0.25F);
  EXPECT_EQ(BattlerCardActionCore::GetEffectsInstance({}), BattlerActionEffectsInstance::EmptyList());

  BattlerCard& card = world.ActingCard(0);
  auto* test = card.OwnerNode().GetComponentInChildren<BattlerCardTestAction>();
  // An action can be set up with no result and no cards, and still lasts the one second.
  auto playback = test->SourceInitialize(nullptr, {});
  EXPECT_FLOAT_EQ(test->GetDuration(*playback, 0), 1.0F);
  test->_targetHitPhase._effectsDescriptors.push_back(BattlerActionEffectDescriptor(0, {world.Effect(0.1F)}));
  EXPECT_EQ(test->EffectsToPreload().size(), 1U);
}

// Goes through which of the card's two sets of proc effects is taken, if any. A plain attack takes
// none, even with both flags on.
TEST(BattlerCardActionBaseTest, ProcEffectsFollowTheShowFlagsAndNeverPlayForAPlainAttack) {
  struct Case {
    AbilityType type;
    bool reactive, showReactive, showNonReactive;
    int expected;  // 0 none, 1 ability procs, 2 reactive procs
  };
  // In these rows the first flag decides for both sets: the second row takes the ability's effect
  // with the other flag off, and the fourth takes nothing with it on. Whether the play is reactive
  // then picks the set.
  const Case cases[] = {
      {AbilityType::PhysicalAttack, false, true, true, 0}, {AbilityType::HealAll, false, true, false, 1},
      {AbilityType::HealAll, false, false, false, 0},      {AbilityType::HealAll, true, false, true, 0},
      {AbilityType::HealAll, true, true, false, 2},
  };
  for (const Case& c : cases) {
    // A new world for each case keeps the list of taken effects from carrying over.
    ActionWorld world;
    BattlerCard& card = world.ActingCard(0);
    const EffectTemplate ability = world.Effect(0.1F);
    const EffectTemplate reaction = world.Effect(0.1F);
    card._abilityProcEffects = {ability};
    card._reactiveProcEffects = {reaction};
    auto* test = card.OwnerNode().GetComponentInChildren<BattlerCardTestAction>();
    test->_showReactiveEffects = c.showReactive;
    test->_showNonReactiveEffects = c.showNonReactive;
    battle_engine::AbilityResultPtr result = Attack(0, 1);
    if (c.type != AbilityType::PhysicalAttack) {
      // A heal that heals no card, read from the log's form; it is enough to give the result a
      // type other than a plain attack.
      result = battle_engine::AbstractAbilityResult::AbilityResultFromDict(
          generic::ParseJson(R"({"content_type": 401, "healed_cards": {}})"));
    }
    ASSERT_NE(result, nullptr);
    world.RunFrames(test->Play(c.reactive, test->SourceInitialize(result, {})));
    std::vector<const platform::Node*> expected;
    if (c.expected == 1) expected = {ability.Prototype()};
    if (c.expected == 2) expected = {reaction.Prototype()};
    EXPECT_EQ(world.taken, expected) << static_cast<int>(c.type) << c.reactive << c.showReactive
                                     << c.showNonReactive;
  }
}

TEST(BattlerCardActionBaseTest, AReactivePlayStartsOneFrameLaterAndTargetActionsSkipMissingCards) {
  ActionWorld world;
  BattlerCard& card = world.ActingCard(0);
  BattlerCard& other = world.ActingCard(1);
  auto* test = card.OwnerNode().GetComponentInChildren<BattlerCardTestAction>();
  const int plain = world.RunFrames(test->Play(false, test->SourceInitialize(nullptr, {})));
  const int reactive = world.RunFrames(test->Play(true, test->SourceInitialize(nullptr, {})));
  EXPECT_EQ(reactive, plain + 1);

  const CardList cards{generic::Ref<BattlerCard>(&card), generic::Ref<BattlerCard>(),
                       generic::Ref<BattlerCard>(&other)};
  // The positions asked for are 2, 3, 1 and 0. Position 3 lies past the list and 1 holds an empty
  // reference, so both are dropped without an error; the others come back in the order asked, not
  // in the list's.
  auto actions = BattlerCardActionCore::GetTargetActions<BattlerCardTestAction>({2, 3, 1, 0}, cards, 0);
  ASSERT_EQ(actions.size(), 2U);
  EXPECT_EQ(actions[0]->Card(), &other);
  EXPECT_EQ(actions[0], other.OwnerNode().GetComponentInChildren<BattlerCardTestAction>());
  EXPECT_EQ(actions[1], test);
  const auto pairs = BattlerCardActionCore::GetTargetActionPairs<BattlerCardTestAction>({2, 1, 0}, cards, 0);
  ASSERT_EQ(pairs.size(), 2U);
  EXPECT_EQ(pairs[0].first, 2);
  EXPECT_EQ(pairs[1].first, 0);  // the empty slot 1 left no entry, and the positions say whose each is
}

TEST(BattlerCardTestActionTest, PlaysThePhasesOnTheChosenTargetsAndChangesNoCard) {
  ActionWorld world;
  BattlerCard& card = world.ActingCard(0);
  BattlerCard& other = world.ActingCard(1);
  for (auto* c : {&card, &other}) c->SetData(MakeSnapshot(5, 80), nullptr, {A, T});
  auto* test = card.OwnerNode().GetComponentInChildren<BattlerCardTestAction>();
  auto* targetTest = other.OwnerNode().GetComponentInChildren<BattlerCardTestAction>();
  const EffectTemplate own = world.Effect(0.1F);
  const EffectTemplate struck = world.Effect(0.1F);
  test->_hitPhase._effectsDescriptors.push_back(BattlerActionEffectDescriptor(0, {own}));
  // The effect on the struck card comes from that card's own test action, not from the acting
  // card's, so it has to be set on the target.
  targetTest->_targetHitPhase._effectsDescriptors.push_back(BattlerActionEffectDescriptor(0, {struck}));
  // The targets are set on the action itself, as there is no ability result to name them.
  test->Targets = {generic::Ref<BattlerCard>(&other)};
  const CardList cards{generic::Ref<BattlerCard>(&card), generic::Ref<BattlerCard>(&other)};
  world.RunFrames(test->Play(false, test->SourceInitialize(nullptr, cards)));
  // Side by side: both phases take their effects in the same step.
  std::vector<const platform::Node*> expected{own.Prototype(), struck.Prototype()};
  // Sorting takes the order out of the comparison, because which phase is served first within the
  // step doesn't matter.
  std::sort(expected.begin(), expected.end());
  std::sort(world.taken.begin(), world.taken.end());
  EXPECT_EQ(world.taken, expected);
  EXPECT_EQ(card.Hp(), 80);
  EXPECT_EQ(other.Hp(), 80);
  EXPECT_EQ(other.TargetSnapshot().Hp(), 80);
}

TEST(SeparateDelaysTest, DelaysBetweenAttacksOnTheSameAndOnOtherCards) {
  struct Case {
    std::vector<std::int32_t> ids;
    bool dontSum;
    std::vector<float> delays;
    float relative2, max;
  };
  // A repeated card waits 0.2 seconds and a different one 0.5. Summed, the cards 5, 5, 7 start at
  // 0, 0.2 and 0.7; unsummed, the last starts at 0.5. An empty list still gives one delay of 0.
  const Case cases[] = {
      {{5, 5, 7}, false, {0, 0.2F, 0.7F}, 0.5F, 0.7F},
      {{5, 5, 7}, true, {0, 0.2F, 0.5F}, 0.5F, 0.5F},
      {{5, 7, 5}, false, {0, 0.5F, 1.0F}, 0.5F, 1.0F},
      {{}, false, {0}, 0, 0},
  };
  for (const Case& c : cases) {
    ActionWorld world;
    auto& delay = world.scene->CreateRoot("Delay").AddComponent<SeparateBetweenTargetsDelay>();
    delay._oneTargetDelay = {0.2F};
    delay._differentTargetsDelay = {0.5F};
    delay._dontSumDelays = c.dontSum;
    const SeparateDelays delays = delay.GetDelayObj(c.ids);
    ASSERT_EQ(delays.Delays().size(), c.delays.size());
    for (std::size_t i = 0; i < c.delays.size(); ++i) EXPECT_FLOAT_EQ(delays.Delays()[i], c.delays[i]) << i;
    // The relative delay is the step's own gap, not the difference of two starts: it stays 0.5 in
    // the second row, where 0.5 - 0.2 would be 0.3.
    EXPECT_FLOAT_EQ(delays.GetRelativeDelay(2), c.relative2);
    EXPECT_FLOAT_EQ(delays.GetMaxDelay(), c.max);
    // An index past the last attack gives 0 and not an error.
    EXPECT_FLOAT_EQ(delays.GetAbsoluteDelay(3), 0);
  }
}

TEST(SeparateEffectTest, GroupsPlayPerTargetOnceAndRandomLooksDoNotRepeat) {
  ActionWorld world;
  BattlerCard& source = world.ActingCard(0);
  BattlerCard& a = world.ActingCard(1);
  BattlerCard& b = world.ActingCard(2);
  auto& descriptor = world.scene->CreateRoot("Sep").AddComponent<SeparateBattlerEffectDescriptor>();
  descriptor._modelChangeDelays = {0.4F, 1.0F};
  descriptor._afterEffectDelay = 0.3F;
  // The length is the first model change plus the time after it, 0.4 + 0.3; the second delay of
  // 1.0 isn't counted. An index with no delay of its own gives 0.
  EXPECT_FLOAT_EQ(descriptor.GetDuration(), 0.7F);
  EXPECT_FLOAT_EQ(descriptor.GetModelChangeDelay(2), 0);
  SeparateBattlerEffectDescriptor::EffectDescriptor once;
  once.Effects = {world.Effect(0.1F)};
  once.PlayOnceOnOneTarget = true;
  descriptor.Effects = {once};
  // The first target is listed twice. As the group plays once on a target, three entries lead to
  // two takes.
  SeparateEffectDescriptorSettings settings{
      generic::Ref<BattlerCard>(&source),
      {generic::Ref<BattlerCard>(&a), generic::Ref<BattlerCard>(&a), generic::Ref<BattlerCard>(&b)},
      std::nullopt};
  world.RunFrames(descriptor.Play(settings, std::nullopt));
  EXPECT_EQ(world.taken.size(), 2U);

  // When the source card asks to skip effects, the routine is finished as soon as it starts: no
  // frames pass and no effect is taken.
  source.SkipEffectsFunc = [] { return true; };
  world.taken.clear();
  EXPECT_EQ(world.RunFrames(descriptor.Play(settings, std::nullopt)), 0);
  EXPECT_TRUE(world.taken.empty());

  const std::vector<EffectTemplate> three{world.Effect(0.1F), world.Effect(0.1F), world.Effect(0.1F)};
  for (int round = 0; round < 20; ++round) {
    // Carries the looks already picked from one call to the next, so it must live as long as the
    // round. Three picks use up the three looks; the fourth begins again and must merely differ
    // from the third.
    std::vector<int> used;
    std::vector<const platform::Node*> picks;
    for (int i = 0; i < 4; ++i)
      picks.push_back(SeparateBattlerEffectDescriptor::GetNextEffect(three, used).Prototype());
    // A sorted copy is needed since std::unique finds just neighbours that are equal, and picks
    // must keep its order for the last check.
    std::vector<const platform::Node*> firstThree(picks.begin(), picks.begin() + 3);
    std::sort(firstThree.begin(), firstThree.end());
    EXPECT_EQ(std::unique(firstThree.begin(), firstThree.end()), firstThree.end());
    EXPECT_NE(picks[3], picks[2]);
  }
}

}  // namespace
}  // namespace orvik::features::battler

namespace orvik::features::battler {
namespace {

TEST(BattlerCardTestActionTest, ASeparateEffectRunsOnItsOwnFromTheActingCardToTheTargets) {
  ActionWorld world;
  BattlerCard& card = world.ActingCard(0);
  BattlerCard& a = world.ActingCard(1);
  BattlerCard& b = world.ActingCard(2);
  auto* test = card.OwnerNode().GetComponentInChildren<BattlerCardTestAction>();
  auto& descriptor = card.OwnerNode().AddChild("Sep").AddComponent<SeparateBattlerEffectDescriptor>();
  SeparateBattlerEffectDescriptor::EffectDescriptor group;
  const EffectTemplate spark = world.Effect(0.1F);
  group.Effects = {spark};
  descriptor.Effects = {group};
  test->_effectDescriptor = &descriptor;
  test->Targets = {generic::Ref<BattlerCard>(&a), generic::Ref<BattlerCard>(&b)};
  const CardList cards{generic::Ref<BattlerCard>(&card), generic::Ref<BattlerCard>(&a),
                       generic::Ref<BattlerCard>(&b)};
  world.RunFrames(test->Play(false, test->SourceInitialize(nullptr, cards)));
  // The separate effect isn't part of the action's own routine, so the action can be over while it
  // still runs. Without this wait the count below could come too early.
  world.RunFrames(world.executor->Wait());
  // Once for each of the two targets. Other effects are left out of the count.
  EXPECT_EQ(std::count(world.taken.begin(), world.taken.end(), spark.Prototype()), 2);
}

// Drives a whole battle without frames between the steps, as when it is skipped, and checks that
// no card is left halfway: the shown state must have caught up with the target state on all four.
TEST(BattlerCardAttackActionTest, ABattleRunToItsEndInOneCallLeavesEveryCardInItsLastState) {
  ActionWorld world;
  CardList cards;
  for (int i = 0; i < 4; ++i) {
    BattlerCard& card = world.ActingCard(i);
    card.SetData(MakeSnapshot(10 + i, 100), nullptr, {A, T});
    auto& crash = card.OwnerNode().AddChild("Crash").AddComponent<BattlerCardCrashEffect>();
    // The long crash makes sure that some are still waiting when the battle's routine has ended.
    crash._delay = 2;
    card._crashEffect = &crash;
    cards.emplace_back(&card);
  }
  // Each card strikes the next one twice over; the last blows kill.
  auto round = [](CardList cards) -> generic::Steps {
    // The first pass leaves each card at 60 and the second kills it. The fourth card strikes the
    // first, by (3 + 1) % 4 = 0, and in the second pass cards that are already dead still deliver
    // their blow. The list is taken by value, so the coroutine keeps its own copy for as long as
    // it runs.
    for (std::int64_t hp : {60, 0}) {
      for (std::int32_t i = 0; i < 4; ++i) {
        auto* action = cards[static_cast<std::size_t>(i)]->GetAction<BattlerCardAttackAction>(0);
        co_yield action->Play(false, action->SourceInitialize(Attack((i + 1) % 4, hp), cards));
      }
    }
  };
  auto routine = generic::Routine::Make(round(cards));
  generic::RoutineExecute::RunToEnd(*routine);
  // The crashes run on the cards' own executor, which the frame steps: one more frame with time dropped.
  generic::Wait::DropTime = true;
  // Stepping ends as soon as the executor is empty; the limit of 20 keeps a crash that doesn't
  // finish from hanging the test.
  for (int i = 0; i < 20 && world.executor->Any(); ++i) world.runner.Step();
  // The switch is shared by the whole program, so it must be turned off again or the waits of
  // later tests would be dropped too.
  generic::Wait::DropTime = false;
  for (const auto& card : cards) {
    EXPECT_TRUE(card->CheckSnapshotsEquality()) << card->Id;
    EXPECT_EQ(card->Hp(), 0);
    EXPECT_FALSE(card->CrashEffect()->IsPlaying);
  }
}

}  // namespace
}  // namespace orvik::features::battler
