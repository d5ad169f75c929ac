/*
 * Plays battle rounds on real cards and checks how the skip budget, the pause and the round
 * progress steer them. The fixture builds an arena and a scene controller, and a playback object
 * works on that controller's cards. Round results name a target slot and the hit points left
 * there; the playback turns them into routines that run at once or over frames. Each card keeps an
 * end state apart from what is shown, and the tests compare the two once the routines are done.
 * The last tests cover the helper that collects opening abilities and the group attack that
 * several cards make on one target.
 */
#include <gtest/gtest.h>

#include <memory>

#include "action_fixture.h"
#include "features/battler/card/battler_card.h"
#include "features/battler/card/card_info.h"
#include "features/battler/controller/battler_round_playback.h"
#include "features/battler/controller/group_actions.h"
#include "features/battler/install.h"
#include "features/battler/scene/battler_scene_controller.h"
#include "field_fixture.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_execute.h"
#include "model/battler/battle_logs.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/world/world_components.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::battler {
namespace {

using battle_engine::AbilityResultList;
using battle_engine::AbilityType;
using battle_engine::AttackResult;
using testing::MakeSnapshot;

// Two against two on the game's own card template, every card alive with 100 hit points.
struct Playback : testing::ActionWorld {
  // Members are destroyed in reverse order: the playback first, then the library, and the base
  // with its world last. Neither of the two outlives the world it was built on.
  std::unique_ptr<platform::TemplateLibrary> library;
  BattlerSceneController* battle = nullptr;
  std::unique_ptr<BattlerRoundPlayback> playback;

  // The order matters: the component types are registered before the template library is built,
  // the card template and the locations are handed over before the scene is switched on, and the
  // location is loaded before `InitCards` puts cards on its points.
  explicit Playback(int perSide = 2) {
    ui::testing::InstallTestComponents();
    platform::InstallWorldComponents();
    InstallComponents(platform::ComponentRegistry::Global());
    library = std::make_unique<platform::TemplateLibrary>(host.GetWorld(), ui::testing::ContentRoot());
    library->LoadTheme();
    platform::Scene& prototypes = host.GetWorld().CreateScene("Prototypes");
    platform::Node& field = prototypes.CreateRoot("Arena");
    field.SetActive(false);
    // Returns a reference to the component on the new node, so the side can be linked into
    // `BattlerLocationSides` below. It gets one point per card, which `InitCards` needs: `perSide`
    // cards must find `perSide` points.
    auto side = [&field, perSide](const char* name, float x) -> BattlerLocationSide& {
      platform::Node& node = field.AddChild(name);
      node.SetPosition({x, 0, 0});
      auto& s = node.AddComponent<BattlerLocationSide>();
      s._effectMountpoint = generic::Ref<platform::Node>(&node.AddChild("Mount"));
      s._appearPoint = generic::Ref<platform::Node>(&node.AddChild("Appear"));
      for (int i = 0; i < perSide; ++i)
        s._cardPoints.push_back({generic::Ref<platform::Node>(&node.AddChild("Point")), 1});
      return s;
    };
    auto& sides = field.AddComponent<BattlerLocationSides>();
    sides._ownSide = &side("Own", -10);
    sides._opponentSide = &side("Opponent", 10);
    field.AddComponent<BattlerLocation>()._sides = &sides;

    platform::Node& root = scene->CreateRoot("Battler");
    auto& factory = root.AddChild("Locations").AddComponent<BattlerLocationFactory>();
    factory.Portrait = false;
    battle = &root.AddComponent<BattlerSceneController>();
    battle->_sceneRoot = generic::Ref<platform::Node>(&root.AddChild("SceneRoot"));
    battle->_locations = &factory;
    battle->_card = &library->Get("battle/card");
    battle->Executor = &runner;
    battle->Toggle(true);
    battle->LoadLocation(0, field);
    battle->InitCards(perSide, perSide, false);
    playback = std::make_unique<BattlerRoundPlayback>(*battle);
    // Ready-made snapshots exist for four cards only. With another size the cards are left without
    // data, and the test has to supply it before playing rounds.
    if (perSide != 2) return;
    const auto info = std::make_shared<CardInfo>(nullptr, "", "", std::nullopt);
    // The vector runs in slot order, own side first: 10 and 11 fill slots 0 and 1, while 12 and 13
    // fill the opponent's slots 2 and 3.
    battle->SetSnapshots(
        {MakeSnapshot(10, 100), MakeSnapshot(11, 100), MakeSnapshot(12, 100), MakeSnapshot(13, 100)},
        {info, info, info, info}, false);
  }

  // Takes the slot index, not the 10 to 13 given to the snapshots, and checks no bounds. `Card(2)`
  // is the opponent's first card.
  BattlerCard& Card(int id) { return *battle->Cards()[static_cast<std::size_t>(id)]; }
};

// `hp` is what the target has left after the hit, not the damage dealt: a strike with 60 followed
// by one with 20 leaves the card at 20.
battle_engine::AbilityResultPtr Strike(std::int32_t target, std::int64_t hp) {
  auto hit = std::make_shared<battle_engine::HitResult>();
  hit->CardPos = target;
  hit->Hp = hp;
  battle_engine::Attack attack;
  attack.Source = battle_engine::StatType::ATK;
  return testing::FromLog(battle_engine::PhysicalAttackResult(attack, hit, std::nullopt));
}

// A routine that lasts `frames` frames.
std::shared_ptr<generic::IRoutine> Lasting(int frames) {
  // The frame count is passed as an argument instead of being captured. A coroutine copies its
  // parameters into its own frame, but the lambda object is a temporary that is gone when this
  // statement ends, so a capture would dangle as soon as the body resumed.
  return generic::Routine::Make([](int n) -> generic::Steps {
    for (int i = 0; i < n; ++i) co_yield generic::NextFrame();
  }(frames));
}

TEST(BattlerRoundPlaybackTest, ActionsInsideTheSkipBudgetRunAtOnceAndTheRestPlayOverFrames) {
  Playback world;
  world.playback->SkipTime = 2.0F;
  struct Step {
    float duration;
    bool atOnce;
    float budgetAfter;
  };
  // Each length is taken off the budget first, and the action runs at once if what remains is not
  // below zero. So 2.0 falls to 1.5 and then 0.5; the action of 0.8 takes it to -0.3 and plays
  // over frames. The last one has no length, yet it plays over frames too because the budget is
  // already negative.
  for (const Step& step :
       {Step{0.5F, true, 1.5F}, Step{1.0F, true, 0.5F}, Step{0.8F, false, -0.3F}, Step{0.0F, false, -0.3F}}) {
    auto action = Lasting(5);
    auto play = generic::Routine::Run(world.playback->PlayWithSkip(action, step.duration));
    // `Run` already carries the routine through its first stretch, so a skipped action is finished
    // here without a single `MoveNext`.
    EXPECT_EQ(play->IsFinished(), step.atOnce) << step.duration;
    EXPECT_NEAR(world.playback->SkipTime, step.budgetAfter, 1e-5);
    // The skip flag belongs to the whole scene. It has to be down again after each action, or
    // later effects would be skipped outside the budget.
    EXPECT_FALSE(world.battle->SkipEffects());
    generic::RoutineExecute::RunToEnd(*play);
    EXPECT_TRUE(action->IsFinished());
  }
  // With a budget of 0 an action of no length still runs at once.
  world.playback->SkipTime = 0;
  EXPECT_TRUE(generic::Routine::Run(world.playback->PlayWithSkip(Lasting(3), 0))->IsFinished());
}

TEST(BattlerRoundPlaybackTest, APauseLetsTheActionFinishAndHoldsBeforeTheNext) {
  Playback world;
  // A budget already below zero makes both actions play over frames, which leaves time for the
  // pause to fall between them.
  world.playback->SkipTime = -1;
  auto first = Lasting(3);
  auto second = Lasting(3);
  // The coroutine reads its captures through this lambda object, so the lambda must be a named
  // local that outlives `play`.
  auto both = [&]() -> generic::Steps {
    co_yield world.playback->PlayWithSkip(first, 1);
    co_yield world.playback->PlayWithSkip(second, 1);
  };
  auto play = generic::Routine::Run(both());
  world.playback->Paused = true;
  // Twenty steps are far more than the three frames the first action needs. If the second has not
  // started by then, the pause holds it and not a lack of time.
  for (int i = 0; i < 20; ++i) play->MoveNext();
  EXPECT_TRUE(first->IsFinished());
  EXPECT_FALSE(second->IsStarted());
  world.playback->Paused = false;
  // The bound turns a routine that stays stuck after the pause into a failed check instead of an
  // endless loop.
  for (int i = 0; i < 20 && !play->IsFinished(); ++i) play->MoveNext();
  EXPECT_TRUE(second->IsFinished());
}

TEST(BattlerRoundPlaybackTest, APauseHoldsAlsoWhereTheRoundHasNothingToPlay) {
  Playback world;
  world.playback->SkipTime = -1;
  // Bonus changes with no bonus player: parts of the round that show nothing.
  auto bonus = [] {
    battle_engine::BonusData data;
    data.Id = 1;
    data.Progress = 1;
    return std::make_shared<battle_engine::BonusResult>(std::vector<battle_engine::BonusData>{data},
                                                        std::vector<battle_engine::BonusDelta>{});
  };
  std::vector<battle_engine::RoundContentPtr> contents{bonus(), bonus()};
  std::vector<battle_engine::RoundResult> rounds;
  rounds.emplace_back(std::move(contents));
  // Here the pause is set before the round begins, so not even its first empty part may slip past.
  world.playback->Paused = true;
  auto play = generic::Routine::Run(world.playback->BattleRoutine(rounds));
  for (int i = 0; i < 20; ++i) play->MoveNext();
  EXPECT_FALSE(play->IsFinished()) << "the paused round stays where it stands";
  // A null action has nothing to wait for, yet its step must obey the pause in the same way.
  auto nothing = generic::Routine::Run(world.playback->PlayWithSkip(nullptr, 0.5F));
  for (int i = 0; i < 20; ++i) nothing->MoveNext();
  EXPECT_FALSE(nothing->IsFinished());
  world.playback->Paused = false;
  for (int i = 0; i < 20 && !(play->IsFinished() && nothing->IsFinished()); ++i) {
    play->MoveNext();
    nothing->MoveNext();
  }
  EXPECT_TRUE(play->IsFinished());
  EXPECT_TRUE(nothing->IsFinished());
}

TEST(BattlerRoundPlaybackTest, RoundsPlayOnTheCardsAndTheProgressFollowsThem) {
  Playback world;
  std::vector<battle_engine::RoundResult> rounds;
  // Two rounds with one hit each on slot 2, which goes from 100 to 60 and then to 20.
  for (std::int64_t hp : {60, 20}) {
    std::vector<battle_engine::RoundContentPtr> contents{
        std::make_shared<AttackResult>(0, AbilityResultList{Strike(2, hp)})};
    rounds.emplace_back(std::move(contents));
  }
  std::vector<float> progress;
  // The callback runs as a round begins, so it sees the share of rounds already done: 0 of 2 is
  // 0.0 and 1 of 2 is 0.5. The value 1.0 appears only after the last round, which is why it is
  // checked separately.
  auto play = generic::Routine::Run(world.playback->BattleRoutine(
      rounds, [&](std::int32_t) { progress.push_back(world.playback->RoundProgress()); }));
  // The whole battle skipped to its end within one call leaves the cards in their last state.
  world.playback->SkipTime = 1000;
  generic::RoutineExecute::RunToEnd(*play);
  EXPECT_EQ(progress, (std::vector<float>{0.0F, 0.5F}));
  EXPECT_FLOAT_EQ(world.playback->RoundProgress(), 1.0F);
  EXPECT_EQ(world.Card(2).Hp(), 20);
  EXPECT_EQ(world.Card(2).TargetSnapshot().Hp(), 20);
}

TEST(BattlerRoundPlaybackTest, AStoredBattleSkippedToItsEndInOneCallLeavesEveryCardInItsLastState) {
  Playback world(5);
  const generic::Json log = testing::ReadLog("tests/local_server/battle/golden/match.json");
  const auto battle = model::BattleResult::FromDict(log);
  ASSERT_TRUE(battle.has_value());
  // The decks are joined in slot order, the first deck into slots 0 to 4 and the second into 5 to
  // 9. Swapping them would put the log's hits on the wrong cards.
  std::vector<std::shared_ptr<const model::ICardData>> datas = battle->FirstDeckConfig;
  datas.insert(datas.end(), battle->SecondDeckConfig.begin(), battle->SecondDeckConfig.end());
  ASSERT_EQ(datas.size(), 10U);
  const auto info = std::make_shared<CardInfo>(nullptr, "", "", std::nullopt);
  world.battle->SetDatas(datas, std::vector<std::shared_ptr<const ICardInfo>>(10, info));
  for (int i = 0; i < 10; ++i)
    generic::RoutineExecute::RunToEnd(*generic::Routine::Run(world.battle->CardAppear(i)));
  const std::vector<battle_engine::RoundResult>& rounds = battle->Rounds;
  // Set before `Run`, unlike in the test above, so the whole battle has to end inside that one
  // call.
  world.playback->SkipTime = 1e6F;
  auto play = generic::Routine::Run(world.playback->BattleRoutine(rounds));
  EXPECT_TRUE(play->IsFinished());
  int fallen = 0;
  for (const auto& card : world.battle->Cards()) {
    // What the card shows must match its end state. A skipped action that updated just one of the
    // two would be caught here.
    EXPECT_TRUE(card->CheckSnapshotsEquality()) << card->Id;
    if (card->TargetSnapshot().Hp() < 1) ++fallen;
  }
  // At least one card must have died, so the equality check also covers cards that fell during the
  // skip.
  EXPECT_GT(fallen, 0);
  EXPECT_FALSE(world.battle->SkipEffects());
}

TEST(BattlerUtilsTest, OpeningsFollowTheMorphedCardsAndDropEmptyOnes) {
  auto morphed = [](std::int32_t position, std::optional<AbilityResultList> opening) {
    auto data = std::make_shared<battle_engine::MorphData>();
    data->Position = position;
    data->OpeningAbilityResult = std::move(opening);
    return std::shared_ptr<const battle_engine::MorphData>(data);
  };
  const AbilityResultList defence{std::make_shared<battle_engine::PlainResult>(AbilityType::Defence)};
  const AbilityResultList selfBuff{
      std::make_shared<battle_engine::BuffSelfSilmpleResult>(AbilityType::BuffSelfStats, std::nullopt, 5)};
  // Of the four morphed cards, 5 and 3 bring a defence. Card 6 has an empty opening and card 7 one
  // that holds just a self buff, and neither gets an entry. The entries keep the order of this
  // list and are not sorted by position.
  auto morph = std::make_shared<battle_engine::AbstractMorphManyResult>(
      AbilityType::MorphEnemy,
      std::vector<battle_engine::MorphPtr>{morphed(5, defence), morphed(6, AbilityResultList{}),
                                           morphed(7, selfBuff), morphed(3, defence)});
  auto hit = std::make_shared<battle_engine::HitResult>();
  hit->CardPos = 4;
  auto attack = std::make_shared<battle_engine::PhysicalAttackResult>(battle_engine::Attack{}, hit,
                                                                      AbilityResultList{morph});
  std::vector<AttackResult> list;
  // The return value is the index after the last entry added: starting from 0, two openings give
  // 2.
  EXPECT_EQ(battler_utils::AddOpeningAbilityResults(attack, &list, 0, 1), 2U);
  ASSERT_EQ(list.size(), 2U);
  EXPECT_EQ(list[0].SourceCardID, 5);
  EXPECT_EQ(list[1].SourceCardID, 3);
  // When nothing is added the index passed in comes back unchanged. That holds for an empty
  // opening here and for a null attack on the next line.
  EXPECT_EQ(battler_utils::AddOpeningAbilityResult(&list, 2, 9, AbilityResultList{}), 2U);
  EXPECT_EQ(battler_utils::AddOpeningAbilityResults(nullptr, &list, 2, 9), 2U);
  EXPECT_EQ(list.size(), 2U);
}

TEST(BattlerGroupActionsTest, AttackersStrikeATenthApartAndTheTargetDropsOnceToTheLastHit) {
  Playback world;
  // Three attackers hit slot 2, leaving 80, then 50, then 30. The last strike gives the end state.
  battle_engine::AttackGroupResult group({0, 1, 3},
                                         AbilityResultList{Strike(2, 80), Strike(2, 50), Strike(2, 30)});
  auto prepared = BattlerAttackGroupAction::InitActions(*world.battle, group, 0);
  ASSERT_TRUE(prepared.Target);
  EXPECT_EQ(prepared.Target.Get(), &world.Card(2));
  EXPECT_EQ(world.Card(2).TargetSnapshot().Hp(), 30);  // the end state at once
  EXPECT_GT(prepared.Duration, 0);
  std::vector<std::int64_t> shown;
  // Records the shown hit points at each hit event, so a value of 80 or 50 appearing on the way
  // would end up in the list.
  world.Card(2).OnHit.Please(true, generic::Handler<BattlerCard*, CardHit>::Closure(
                                       [&](BattlerCard* card, CardHit) { shown.push_back(card->Hp()); }));
  auto play =
      generic::Routine::Run(BattlerAttackGroupAction::Play(prepared.Set, prepared.Hit, prepared.Target));
  int frames = 0;
  while (!play->IsFinished() && frames < 2000) {
    // The world's time moves first and the routine is stepped after it, so each step sees the new
    // time.
    world.Frame(0.05);
    play->MoveNext();
    ++frames;
  }
  ASSERT_TRUE(play->IsFinished());
  EXPECT_EQ(world.Card(2).Hp(), 30);
  // Only the final state was shown on the target, once.
  EXPECT_EQ(shown, (std::vector<std::int64_t>{30}));
}

}  // namespace
}  // namespace orvik::features::battler
