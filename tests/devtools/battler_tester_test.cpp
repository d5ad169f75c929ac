/*
 * Runs the battle tester on a battle scene built in code and checks how it fills the field, picks
 * targets, builds scripted results and plays them. TesterWorld sets up the scene, and its first
 * frame lets the tester deal the cards; after that time passes only through Frames. ResultCase
 * goes around the playing and calls BuildTestResult directly, with its own books of hit points and
 * guild points. The field lists the own cards first and then the opponents, counted from zero, and
 * the expected indices throughout rest on that order.
 */
#include <gtest/gtest.h>

#include <memory>

#include "devtools/battler_test/battler_tester.h"
#include "engine/pools/pool_manager.h"
#include "features/battler/action_fixture.h"
#include "features/battler/card/battler_card.h"
#include "features/battler/install.h"
#include "features/battler/scene/battler_scene_controller.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/widgets/input_field.h"
#include "platform/world/world_components.h"
#include "ui/screens/widgets/custom_dropdown.h"
#include "ui/support/ui_fixture.h"

namespace orvik::devtools {
namespace {

using battle_engine::AbilityType;
using battle_engine::CardStatusMask;
using features::battler::BattlerCard;
using features::battler::BattlerLocation;
using features::battler::BattlerLocationSide;
using features::battler::BattlerLocationSides;
using features::battler::CardDataSerializable;
using features::battler::CardInfoSerializable;
using features::battler::CardList;
using features::battler::SnapshotType;

// Gives the base and the current hit points the same value, so the card starts unhurt.
CardDataSerializable Data(std::int64_t hp) {
  CardDataSerializable data;
  data.BaseConfig._Hp = hp;
  data._Hp = hp;
  data._Count = 1;
  return data;
}

// The test scene: a battle scene over a location of `own` against `opp` points, the game's card
// template, and a tester holding one action.
struct TesterWorld : features::battler::testing::ActionWorld {
  engine::PoolManager pool{&host.GetWorld()};
  std::unique_ptr<platform::TemplateLibrary> library;
  platform::Scene* prototypes = nullptr;
  features::battler::BattlerSceneController* battle = nullptr;
  BattlerTester* tester = nullptr;
  BattlerTesterSequence* sequence = nullptr;

  TesterWorld(int own, int opp, std::vector<CardDataSerializable> datas) {
    ui::testing::InstallTestComponents();
    platform::InstallWorldComponents();
    features::battler::InstallComponents(platform::ComponentRegistry::Global());
    library = std::make_unique<platform::TemplateLibrary>(host.GetWorld(), ui::testing::ContentRoot());
    library->LoadTheme();
    // The arena lives in a scene of its own, apart from the one the battle plays in, because it
    // serves as a template.
    prototypes = &host.GetWorld().CreateScene("Prototypes");
    platform::Node& root = scene->CreateRoot("Battler");
    platform::Node& sceneRoot = root.AddChild("SceneRoot");
    auto* factory = &root.AddChild("Locations").AddComponent<features::battler::BattlerLocationFactory>();
    factory->Portrait = false;
    battle = &root.AddComponent<features::battler::BattlerSceneController>();
    battle->_sceneRoot = generic::Ref<platform::Node>(&sceneRoot);
    battle->_root = generic::Ref<platform::Node>(&root.AddChild("Texts"));
    battle->_locations = factory;
    battle->_card = &library->Get("battle/card");
    battle->Pool = &pool;

    platform::Node& testerNode = scene->CreateRoot("Tester");
    sequence = &testerNode.AddComponent<BattlerTesterSequence>();
    // Leaves one default action in place, so tests can write to Actions[0] straight away.
    sequence->Actions.emplace_back();
    tester = &testerNode.AddComponent<BattlerTester>();
    tester->ActionSequense = sequence;
    tester->BattlerSceneController = battle;
    tester->TestLocation = &MakeLocation(own, opp);
    tester->Datas = std::move(datas);
    tester->Infos.emplace_back();
    // The tester fills the field on this frame, so everything it reads has to be set above.
    // Afterwards Datas and Infos have grown to the number of points on the location.
    Frames(1);
  }

  // Moves the fixture's clock and the host together in steps of 0.1 seconds, so Frames(20) is two
  // seconds of play. Many small frames are used because animations and routines have to advance
  // step by step.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      clock.Advance(0.1);
      host.RunFrames(1, 0.1);
    }
  }

  // Builds an inactive arena with the own side at x = -10 and the opponents at x = 10, and the
  // points of a side one unit apart along z. The number of points decides how many cards each side
  // gets.
  BattlerLocation& MakeLocation(int own, int opp) {
    platform::Node& root = prototypes->CreateRoot("Arena");
    root.SetActive(false);
    platform::Node& center = root.AddChild("Center");
    auto side = [&center](const char* name, int points, float x) -> BattlerLocationSide& {
      platform::Node& node = center.AddChild(name);
      auto& s = node.AddComponent<BattlerLocationSide>();
      s._effectMountpoint = generic::Ref<platform::Node>(&node.AddChild("Mount"));
      s._appearPoint = generic::Ref<platform::Node>(&node.AddChild("Appear"));
      for (int i = 0; i < points; ++i) {
        platform::Node& point = node.AddChild("Point");
        point.SetPosition({x, 0, static_cast<float>(i)});
        s._cardPoints.push_back({generic::Ref<platform::Node>(&point), 1});
      }
      return s;
    };
    auto& sides = root.AddComponent<BattlerLocationSides>();
    sides._ownSide = &side("Own", own, -10);
    sides._opponentSide = &side("Opponent", opp, 10);
    auto& location = root.AddComponent<BattlerLocation>();
    location._sides = &sides;
    return location;
  }
};

// Two entries meet 2 + 3 = 5 points: the first keeps 40, and the last, 70, is repeated for the
// other four. The own cards are thus 40 and 70, and the opponents have 70 each.
TEST(BattlerTesterTest, TheFieldComesFromTheTypedInCardsRepeatingTheLastOnes) {
  TesterWorld world(2, 3, {Data(40), Data(70)});
  ASSERT_EQ(world.tester->Datas.size(), 5U);
  EXPECT_EQ(world.tester->Infos.size(), 5U);
  for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(world.tester->Datas[i]._Hp, 70) << i;
  const CardList& cards = world.battle->Cards();
  ASSERT_EQ(cards.size(), 5U);
  EXPECT_EQ(world.tester->OwnCards.size(), 2U);
  EXPECT_EQ(world.tester->OpponentCards.size(), 3U);
  EXPECT_EQ(cards[0]->Hp(), 40);
  EXPECT_EQ(cards[4]->Hp(), 70);
  // Past the end, the last entry serves.
  EXPECT_EQ(world.tester->GetSerializedData(9)._Hp, 70);
}

TEST(BattlerTesterTest, StandInIconsCycleAndEveryCardDrawsAFrame) {
  BattlerTester tester;
  tester.Infos.resize(5);
  tester.Infos[4]._icon = "own_icon";
  tester.ResetDatas();
  const char* want[] = {"UI_hero02", "UI_hero03", "UI_hero04", "UI_hero02", "own_icon"};
  for (std::size_t i = 0; i < 5; ++i) {
    const CardInfoSerializable& info = tester.Infos[i];
    EXPECT_EQ(info._icon, want[i]);
    ASSERT_TRUE(info._frame.has_value());
    // Cuts off the fixed prefix and reads the number behind it; a name without a number there
    // makes stoi throw and fails the test. Only the bounds are checked, because the frame is
    // drawn.
    const int frame = std::stoi(info._frame->FrameSpriteName.substr(std::string("avatar_frame_").size()));
    EXPECT_GE(frame, 1);
    EXPECT_LE(frame, 11);
    EXPECT_GE(info._frame->Stars, 0);
    EXPECT_LE(info._frame->Stars, 4);
    EXPECT_EQ(info._frame->StarSprite, "Avatar_Star_2");
  }
}

// Selectors count from 1: a positive one picks from the side facing the attacker, a negative one
// from the attacker's own. Zero and numbers past the end of a side are dropped.
TEST(BattlerTesterTest, TargetSelectorsCountFromTheFacingSideOrTheAttackersOwn) {
  TesterWorld world(3, 3, {Data(50)});
  const CardList& cards = world.battle->Cards();  // own 0..2, then opponent 3..5
  struct Case {
    bool ownSide;
    std::vector<std::int32_t> selectors;
    std::vector<std::size_t> want;
  };
  // In the first case the own side attacks, so 2 is the second opponent, index 3 + 1 = 4, and -1
  // is the first own card, index 0. The second case mirrors this, giving 1 and 3. The third shows
  // that a repeated target is kept twice.
  const Case cases[] = {
      {true, {2, -1, 0, 9}, {4, 0}},
      {false, {2, -1, 0, -9}, {1, 3}},
      {true, {1, 1}, {3, 3}},
  };
  for (const Case& c : cases) {
    BattlerTester::ActionDesc action;
    action.OwnSideAttack = c.ownSide;
    action.Targets = c.selectors;
    CardList got = world.tester->GetTargets(action);
    ASSERT_EQ(got.size(), c.want.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].Get(), cards[c.want[i]].Get()) << i;
  }
  BattlerTester::ActionDesc action;
  action.OwnSideAttack = false;
  action.Attacker = 2;
  // Unlike Targets, these count from zero and on the attacker's own side, here the opponents: 0
  // gives index 3, 2 gives index 5, and 7 is dropped.
  action.ComplexTargets = {0, 2, 7};
  EXPECT_EQ(world.tester->GetAtkCard(action), cards[4].Get());
  CardList complex = world.tester->GetComplexTargets(action);
  ASSERT_EQ(complex.size(), 2U);
  EXPECT_EQ(complex[0].Get(), cards[3].Get());
  EXPECT_EQ(complex[1].Get(), cards[5].Get());
}

TEST(BattlerTesterTest, AReplayResetsTheCardsAndGivesThemTheShieldWhenAsked) {
  TesterWorld world(1, 1, {Data(30), Data(60)});
  world.Frames(20);
  const CardList& cards = world.battle->Cards();
  // Changes both the animated and the target state, so the reset has something to undo: without it
  // the card would still show 3 instead of 30.
  cards[0]->SetHitPoints(3, 1, SnapshotType::Animated);
  cards[0]->SetHitPoints(3, 1, SnapshotType::Target);
  world.sequence->Shield = true;
  world.tester->UseTestAction = true;
  // The flag is a request that the tester takes up on its next frame and then clears, so one frame
  // has to pass before the checks.
  world.tester->Activate = true;
  world.Frames(1);
  EXPECT_FALSE(world.tester->Activate);
  for (const auto& card : cards) {
    EXPECT_EQ(card->Status(), CardStatusMask::Strong);
    EXPECT_EQ(card->TargetSnapshot().Status(), CardStatusMask::Strong);
  }
  EXPECT_EQ(cards[0]->Hp(), 30);
  EXPECT_EQ(cards[1]->Hp(), 60);
}

// The second Activator call comes while the first replay is still running, and playing goes on.
// The 200 frames are twenty seconds, long enough for the remaining replay to end.
TEST(BattlerTesterTest, TheTestActionPlaysToItsEndAndANewReplayStopsTheRunningOne) {
  TesterWorld world(1, 1, {Data(30)});
  world.Frames(20);
  world.tester->UseTestAction = true;
  world.sequence->Actions[0].OwnSideAttack = true;
  world.sequence->Actions[0].Targets = {1};
  world.tester->Activator();
  EXPECT_TRUE(world.tester->IsPlaying());
  world.tester->Activator();
  EXPECT_TRUE(world.tester->IsPlaying());
  world.Frames(200);
  EXPECT_FALSE(world.tester->IsPlaying());
}

// The controls are read when a replay starts, not while the text is typed, so each change here is
// followed by Activator.
TEST(BattlerTesterTest, TheControlsWriteTheFirstActionUnlessInputsAreIgnored) {
  TesterWorld world(1, 1, {Data(30)});
  platform::Node& controls = world.scene->CreateRoot("Controls");
  auto& heroId = controls.AddChild("Hero").AddComponent<platform::InputField>();
  auto& abilId = controls.AddChild("Abil").AddComponent<platform::InputField>();
  world.tester->HeroIdInput = &heroId;
  world.tester->AbilIdInput = &abilId;
  heroId.SetText("42", false);
  abilId.SetText("7x", false);  // no whole number: the action keeps its own
  world.sequence->Actions[0].AbilityId = 5;
  world.tester->Activator();
  EXPECT_EQ(world.sequence->Actions[0].HeroId, 42);
  EXPECT_EQ(world.sequence->Actions[0].AbilityId, 5);

  // The field now says 9, but the action keeps the 42 from the earlier replay, which shows that
  // the input is not read at all.
  world.sequence->IgnoreInputs = true;
  heroId.SetText("9", false);
  world.tester->Activator();
  EXPECT_EQ(world.sequence->Actions[0].HeroId, 42);
}

}  // namespace
}  // namespace orvik::devtools

namespace orvik::devtools {
namespace {

using namespace battle_engine;  // NOLINT(google-build-using-namespace)

// Scripted results built on a field of one own card against two opponents of 11 hit points.
struct ResultCase : ::testing::Test {
  // Only two entries are given for three cards, so the second opponent repeats the 11 hit points
  // of the first.
  TesterWorld world{1, 2, {Data(20), Data(11)}};
  // Hold the running hit points and guild points by card id. BuildTestResult changes them, so a
  // second Build in the same test starts from what the first one left.
  ReplayBooks books;
  BattlerTester::ActionDesc action;

  void SetUp() override {
    world.Frames(20);
    // Starts the books from the cards on the field, with 5 guild points each. On this field the
    // ids match the indices, so books.hps[1] is the first opponent.
    for (const auto& card : world.battle->Cards()) {
      books.hps[card->Id] = card->Hp();
      books.gps[card->Id] = 5;
    }
    // The default is the own card striking the first opponent; a test changes only what it is
    // about.
    action.OwnSideAttack = true;
    action.Targets = {1};
  }
  // Builds a result without playing it, so the cards on the field stay as they are and only the
  // books move. The action has to name an existing attacker, since the pointer is used without a
  // check.
  AbilityResultPtr Build(std::int64_t dmg) {
    BattlerCard& attacker = *world.tester->GetAtkCard(action);
    return BuildTestResult(*world.sequence, action, attacker, world.tester->GetTargets(action), dmg, books);
  }
};

// A hit of 11 on 11 hit points leaves 0, both in the result and in the books.
TEST_F(ResultCase, AKillingBonusAttackLeavesTheTargetAtNothing) {
  action.Ability = AbilityType::AtkBonus;
  action.Stat = TestStatType::WIS;
  auto result = std::dynamic_pointer_cast<AttackSimpleResult>(Build(11));
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->AttackedCards.size(), 1U);
  EXPECT_EQ(result->AttackedCards[0]->Hp, 0);
  EXPECT_EQ(result->AttackedCards[0]->CardPos, 1);
  EXPECT_EQ(result->HitSource, StatType::WIS);
  EXPECT_EQ(books.hps[1], 0);
}

// The result carries two values, 5 for the hit and 1 after the burn. The books take the later one,
// so a following action would start from 1.
TEST_F(ResultCase, AShieldedBurnHitsHalfAndLeavesOne) {
  world.sequence->Shield = true;
  action.Ability = AbilityType::Burn;
  auto result = std::dynamic_pointer_cast<BurnResult>(Build(10));
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->BurnedCards.size(), 1U);
  EXPECT_EQ(result->BurnedCards[0]->Hp, 5);
  EXPECT_EQ(result->BurnedCards[0]->HpAfterBurn, 1);
  EXPECT_EQ(books.hps[1], 1);
}

// The value shown comes from the shield alone, not from the 11 hit points of the targets or the
// damage of 1 passed in.
TEST_F(ResultCase, DebuffedCardsShowFiftyOrOneUnderTheShield) {
  action.Ability = AbilityType::DebuffAllEnemy;
  action.Targets = {1, 2};
  for (bool shield : {false, true}) {
    world.sequence->Shield = shield;
    auto result = std::dynamic_pointer_cast<BuffSimpleResult>(Build(1));
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->BuffedCards.size(), 2U);
    for (const auto& buff : result->BuffedCards) EXPECT_EQ(buff->Hp, shield ? 1 : 50);
  }
}

// The hit takes 11 - 3 = 8 hit points and 5 - 1 = 4 guild points. Of the three reactions asked
// for, AtkBonus is left out, and the Defense flag adds Defence at the end, which makes three
// again.
TEST_F(ResultCase, AGuildBreakingAttackTakesAGuildPointAndCarriesItsReactions) {
  world.sequence->ReduceGP = true;
  world.sequence->Defense = true;
  world.sequence->ReactiveAbils = {AbilityType::BuffSelfStats, AbilityType::AtkBonus,
                                   AbilityType::AddPassive};
  action.Ability = AbilityType::PhysicalAttack;
  auto result = std::dynamic_pointer_cast<PhysicalAttackResult>(Build(3));
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->Attack.IsGuildBreaker);
  EXPECT_EQ(result->Attack.Damage, 3);
  EXPECT_EQ(result->TargetCard->GuildPoints, 4);
  EXPECT_EQ(result->TargetCard->Hp, 8);
  ASSERT_TRUE(result->TargetCard->Stats.has_value());
  ASSERT_NE(result->TargetCard->Stats->Find(StatType::AGI), nullptr);
  EXPECT_EQ(*result->TargetCard->Stats->Find(StatType::AGI), 80);
  ASSERT_TRUE(result->ReactiveAbilityResult.has_value());
  ASSERT_EQ(result->ReactiveAbilityResult->size(), 3U);
  EXPECT_EQ((*result->ReactiveAbilityResult)[0]->GetAbilityType(), AbilityType::BuffSelfStats);
  EXPECT_EQ((*result->ReactiveAbilityResult)[1]->GetAbilityType(), AbilityType::AddPassive);
  EXPECT_EQ((*result->ReactiveAbilityResult)[2]->GetAbilityType(), AbilityType::Defence);
}

// BuffSelfStats builds nothing as an action of its own, although the test above accepts it as a
// reaction. Callers have to be ready for a null result.
TEST_F(ResultCase, KindsOutsideTheScriptAndAnAttackWithoutTargetBuildNothing) {
  action.Ability = AbilityType::BuffSelfStats;
  EXPECT_EQ(Build(1), nullptr);
  action.Ability = AbilityType::PhysicalAttack;
  action.Targets = {};
  EXPECT_EQ(Build(1), nullptr);
  action.Ability = AbilityType::Effect;
  action.EffectAbilityEffect = TestEffect::Stun;
  EXPECT_EQ(Build(1), nullptr);
}

TEST(BattlerTesterTest, TheScriptedReplayPlaysEachActionOnTheField) {
  TesterWorld world(1, 2, {Data(20), Data(11)});
  world.Frames(20);
  auto& actions = world.sequence->Actions;
  actions[0].OwnSideAttack = true;
  actions[0].Targets = {1};
  actions[0].Kill = true;
  // Copying an element into its own vector is allowed even when the vector has to grow. The copy
  // inherits Kill, which is why it is switched off below.
  actions.push_back(actions[0]);
  actions[1].Targets = {2};
  actions[1].Kill = false;
  world.sequence->SkipSeconds = 1000;  // both run at once, effects skipped
  world.tester->Activator();
  world.Frames(2);
  EXPECT_FALSE(world.tester->IsPlaying());
  EXPECT_TRUE(world.battle->SkipEffects());
  const CardList& cards = world.battle->Cards();
  // The killing action takes the first opponent from 11 to 0; the other, without Kill, takes a
  // single point from the second, 11 to 10.
  EXPECT_EQ(cards[1]->Hp(), 0);
  EXPECT_EQ(cards[2]->Hp(), 10);

  // Played again, the field starts afresh from the typed-in cards and is animated.
  world.sequence->SkipSeconds = 0;
  // The reset happens inside this call, before any frame runs, so the killed card reads 11 again
  // on the next line. The cards reference stays usable across the replay.
  world.tester->Activator();
  EXPECT_EQ(cards[1]->Hp(), 11);
  world.Frames(300);
  EXPECT_FALSE(world.tester->IsPlaying());
  // The replay with no seconds to skip turns the effects back on; the setting had outlasted the
  // end of the skipped one.
  EXPECT_FALSE(world.battle->SkipEffects());
  EXPECT_EQ(cards[1]->Hp(), 0);
  EXPECT_EQ(cards[2]->Hp(), 10);
}

}  // namespace
}  // namespace orvik::devtools
