/*
 * Plays the tower game without a window: storeys and characters come from small templates held in
 * memory, and fights run frame by frame on the test clock. Most tests build towers with Build, put
 * a player on its home storey and call Drop, which runs the placing routine through its fights,
 * collapses and any restart. Counters carry the outcome: the winner adds the loser's number to its
 * own. The drag test goes through pointer input instead, and the last test lets a scenario build
 * the towers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/device/quality_selector.h"
#include "engine/fx/prefab_fx.h"
#include "engine/input/keyboard_input.h"
#include "generic/routines/routine.h"
#include "onboarding/clicker/tiny_clicker.h"
#include "onboarding/support/frames.h"
#include "onboarding/tower/tiny_tower_game.h"
#include "onboarding/tower/tiny_tower_scenario.h"
#include "platform/canvas/input_state.h"
#include "platform/host/headless_host.h"
#include "platform/input/input_events.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/world/camera.h"
#include "platform/world/physics.h"
#include "platform/world/world_components.h"

namespace orvik::onboarding {
namespace {

using Type = TowerCharacterType;

// A storey of height 1 whose characters stand on its floor, three wall models, and a character of
// half-width 0.3.
constexpr const char* kLevel = R"(<Node name="Level">
  <TowerLevel _variants="wall_a; wall_b; wall_c" _topVariant="wall_top" _bottomVariant="wall_a"/>
  <Node id="_characterRoot" position="0.6, 0, 0"/>
  <Node id="_wallRoot"/>
</Node>)";
// The attack and disable durations are kept at 0.2 s so that a fight takes few frames.
// _counterText names the child by its id, so the two have to match.
constexpr const char* kCharacter = R"(<Node name="Character">
  <TowerCharacter _size="0.3" _attackDuration="0.2" _disableDuration="0.2" _counterText="_counter"/>
  <Node id="_counter" position="0, 0.9, -0.2"><WorldText text="0" shrink="true" wrap="false" box="2, 0.5"/></Node>
</Node>)";

// Three tower bases stand 3 units apart, at x 0, 3 and 6, and the game's tower index follows that
// order. Every test starts with empty towers and fills those it needs.
class TinyTowerGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Component types are registered first, since the templates added below are built from them.
    engine::InstallEngineComponents(platform::ComponentRegistry::Global());
    platform::InstallWorldComponents();
    InstallTinyClickerComponents(platform::ComponentRegistry::Global());
    engine::QualitySettingsSelector::SetTargetFrameRate(60);
    // The folder does not exist, so the templates the tests use are the ones given through
    // AddSource.
    library = std::make_unique<platform::TemplateLibrary>(host.GetWorld(), "no-such-folder");
    library->AddSource("level", kLevel);
    library->AddSource("character", kCharacter);
    for (const char* wall : {"wall_a", "wall_b", "wall_c", "wall_top"})
      library->AddSource(wall, std::string("<Node name=\"") + wall + "\"/>");
    scene = &host.GetWorld().CreateScene("TinyTowerGame");
    platform::Node& root = scene->CreateRoot("Game");
    for (int i = 0; i < 3; ++i) {
      platform::Node& base = root.AddChild("Tower" + std::to_string(i));
      base.SetLocalPosition({static_cast<float>(i) * 3, 0, 0});
      towerRoots.push_back(&base);
    }
    game = &root.AddComponent<TinyTowerGame>();
    for (platform::Node* base : towerRoots) game->_towerRoots.emplace_back(base);
    for (platform::Node* base : towerRoots) game->AddTower(Tower(base));
  }
  // The input is global and the drag test points it at a local object, so it has to be cleared
  // before another test can read it.
  void TearDown() override { engine::mouse_touch_input::SetInput(nullptr); }

  platform::TemplateRef Ref(const char* name) { return platform::TemplateRef(*library, name); }
  // Builds a tower of storeys; each entry lists the counters of the opponents standing on it, left to
  // right as made.
  std::vector<TowerLevel*> Build(int tower, std::vector<std::vector<int>> storeys,
                                 Type type = Type::Opponent) {
    // Storeys are stacked from the bottom up in the order given, and an empty entry makes an empty
    // storey: {{}, {7}} is a bare storey with a 7 standing above it. The result keeps that order,
    // so made[0] is the bottom one.
    std::vector<TowerLevel*> made;
    for (const auto& counters : storeys) {
      TowerLevel* level = game->AddLevel(Ref("level"), TowerLevelVariant::Normal);
      game->TowerAt(tower)->AddLevel(*level);
      for (int counter : counters) game->AddCharacter(Ref("character"), type, counter, level, 0);
      made.push_back(level);
    }
    return made;
  }
  TowerCharacter* Player(int counter, TowerLevel* level) {
    return game->AddCharacter(Ref("character"), Type::Player, counter, level, 0);
  }
  // Drops the player where it stands and plays the fights out.
  int Drop(TowerCharacter* player, TowerLevel* level) {
    // Moving the node stands in for the drag, and the routine then works from where the player
    // stands. Returns the frames stepped, 0 if the routine ended within Start, or -1 if it was
    // still running after 5000.
    player->OwnerNode().SetPosition(game->PlacePosition(level, player));
    auto routine = frames.Start(game->PlaceCharacter(player, true));
    return frames.RunToEnd(*routine, 5000);
  }

  platform::HeadlessHost host;
  // Sets the routine clock when the fixture is built and takes it away at the end, so game time
  // moves only when a test steps or ticks it.
  testing::Frames frames;
  // Declared after host because it is built on the host's world, and so destroyed before it.
  std::unique_ptr<platform::TemplateLibrary> library;
  platform::Scene* scene = nullptr;
  std::vector<platform::Node*> towerRoots;
  TinyTowerGame* game = nullptr;
};

TEST_F(TinyTowerGameTest, ThePlayerFightsTheLeftmostFirstAndTakesOverWhatItBeats) {
  auto home = Build(0, {{}});
  // Made as 2 then 3: the 3 stands further left and is fought first; a tie goes to the player.
  auto storey = Build(2, {{2, 3}})[0];
  TowerCharacter* player = Player(3, home[0]);
  auto opponents = game->GetLevelCharacters(storey, nullptr, Type::Opponent);
  ASSERT_EQ(opponents.size(), 2U);
  TowerCharacter* first = game->GetLevelOpponent(storey, nullptr, Type::Opponent);
  EXPECT_EQ(first->GetCounter(), 3);
  std::vector<int> beaten;
  game->OnOpponentDisable().Add(
      generic::Handler<int>::Closure([&beaten](int count) { beaten.push_back(count); }));
  ASSERT_GT(Drop(player, storey), 0);
  EXPECT_EQ(player->GetCounter(), 8) << "3 + 3, then + 2, without a second drop";
  // The handler receives the running number of beaten opponents, not their counters, hence 1 and
  // then 2.
  EXPECT_EQ(beaten, (std::vector<int>{1, 2}));
  EXPECT_EQ(game->CharactersCount(Type::Opponent), 0);
  EXPECT_TRUE(game->IsCompleted());
  EXPECT_FALSE(game->Battling());
}

TEST_F(TinyTowerGameTest, BonusesAreNotFoughtAndTargetsDoNotHoldUpTheEnd) {
  auto home = Build(0, {{}, {}});
  game->AddCharacter(Ref("character"), Type::Bonus, 1, home[1], 0);
  auto top = Build(1, {{4}, {}});
  game->AddCharacter(Ref("character"), Type::Target, 0, top[1], 0);
  TowerCharacter* player = Player(5, home[0]);
  Drop(player, home[1]);
  EXPECT_EQ(player->GetCounter(), 5) << "parked beside the bonus";
  // The 4 on the second tower still stands, so parking at home cannot end the game.
  EXPECT_FALSE(game->IsCompleted());
  Drop(player, top[0]);
  // The 5 beats the 4 and takes it over, which gives 9. The target above keeps its place, and the
  // game still counts as completed.
  EXPECT_EQ(player->GetCounter(), 9);
  EXPECT_TRUE(game->IsCompleted()) << "the target on top does not count";
}

TEST_F(TinyTowerGameTest, ALostFightRestartsEverythingWithThePlayerBackHome) {
  auto home = Build(0, {{}});
  // Chosen so that the first fight is won and the second lost: 3 beats 2 and becomes 5, and 5 then
  // falls to 50.
  auto tower = Build(1, {{2}, {50}});
  TowerCharacter* player = Player(3, home[0]);
  std::vector<int> restarts;
  game->OnRestart().Add(
      generic::Handler<int>::Closure([&restarts](int count) { restarts.push_back(count); }));
  Drop(player, tower[0]);
  ASSERT_EQ(player->GetCounter(), 5);
  EXPECT_EQ(game->OpponentsDisabled(), 1);
  // The player leaves the cleared bottom storey of the second tower: it collapses under the next.
  TowerCharacter* strong = game->GetLevelOpponent(tower[1], nullptr, Type::Opponent);
  player->OwnerNode().SetPosition(game->PlacePosition(tower[1], player));
  auto routine = frames.Start(game->PlaceCharacter(player, true));
  // First the cleared storey flattens in a fifth of a second and the one above sinks into its place.
  int collapse = 0;
  // The cap turns a collapse that never finishes into a failed check below instead of an endless
  // loop.
  while (tower[0]->OwnerNode().ActiveSelf() && collapse < 100) {
    frames.Step(*routine);
    ++collapse;
  }
  EXPECT_NEAR(collapse, 12, 2) << "0.2 s at 60 frames a second";
  // The upper storey started at height 1 and has to reach 0 once the emptied one below it is gone.
  EXPECT_NEAR(tower[1]->OwnerNode().Position().y, 0, 1e-4);
  // Then the fight is lost: the opponent takes the player's counter, the player shows none.
  while (player->GetCounter() != 0 && frames.Step(*routine)) {
  }
  // The rule of taking over works for opponents too: 50 + 5 is 55, and the player is left with 0.
  EXPECT_EQ(strong->GetCounter(), 55);
  // The remaining frames include the restart, so the state is read only after the routine has
  // ended.
  ASSERT_GT(frames.RunToEnd(*routine, 5000), 0);
  EXPECT_EQ(restarts, (std::vector<int>{1}));
  EXPECT_EQ(game->OpponentsDisabled(), 0);
  // Back as at the start: storeys restacked and shown, counters at their initial values.
  EXPECT_TRUE(tower[0]->OwnerNode().ActiveSelf());
  EXPECT_NEAR(tower[1]->OwnerNode().Position().y, 1, 1e-4);
  EXPECT_EQ(strong->GetCounter(), 50);
  // The player returns to its first counter of 3, and not to the 5 it had when it entered the lost
  // fight.
  EXPECT_EQ(player->GetCounter(), 3);
  EXPECT_EQ(game->CharactersCount(Type::Opponent), 2);
  // The place is worked out from the base of the first tower at x 0: the template's _characterRoot
  // offset of 0.6 less 0.5 gives x 0.1.
  glm::vec3 home_place = towerRoots[0]->Position() + glm::vec3(0.6F - 0.5F, 0, 0);
  EXPECT_NEAR(glm::length(player->OwnerNode().Position() - home_place), 0, 1e-4);
  EXPECT_FALSE(game->IsCompleted());
}

TEST_F(TinyTowerGameTest, OnlyTheSecondTowerCollapsesAndTwoEmptiedStoreysGoInOneCheck) {
  auto home = Build(0, {{}});
  // The bottom two storeys are empty and the 7 stands at height 2, so it has to sink by two
  // storeys in a single check.
  auto second = Build(1, {{}, {}, {7}});
  // The third tower has an empty storey under an opponent as well, so only its position in the
  // list sets it apart.
  auto third = Build(2, {{}, {7}});
  Player(1, home[0]);
  auto check = frames.Start(game->CheckTowerCollapse());
  ASSERT_GT(frames.RunToEnd(*check), 0);
  EXPECT_FALSE(second[0]->OwnerNode().ActiveSelf());
  EXPECT_FALSE(second[1]->OwnerNode().ActiveSelf());
  EXPECT_NEAR(second[2]->OwnerNode().Position().y, 0, 1e-4) << "dropped by both storeys";
  // The stored place has to sink along with the node, or the two would disagree about where the
  // storey belongs.
  EXPECT_NEAR(second[2]->PlacePosition.y, 0, 1e-4);
  EXPECT_TRUE(third[0]->OwnerNode().ActiveSelf()) << "another tower keeps its empty storeys";
}

TEST_F(TinyTowerGameTest, TheWeakestLeftmostOpponentIsNextAndDropsFindTheirStorey) {
  auto tower = Build(1, {{29}, {8, 14}, {3}});
  // The search covers the whole tower and not only its bottom storey: among 29, 8, 14 and 3 the
  // answer stands on top.
  EXPECT_EQ(game->GetOpponent(game->TowerList()[1])->GetCounter(), 3);
  // A storey's origin is its floor, so half a unit up is the middle of its height of 1.
  EXPECT_EQ(game->GetLevel(tower[1]->OwnerNode().Position() + glm::vec3(0, 0.5F, 0)), tower[1]);
  EXPECT_EQ(game->GetLevel({40, 40, 0}), nullptr);
  // A drop outside every storey sends the character back to the one it came from.
  auto home = Build(0, {{}});
  TowerCharacter* player = Player(2, home[0]);
  glm::vec3 before = player->OwnerNode().Position();
  player->OwnerNode().SetPosition({40, 40, 0});
  auto routine = frames.Start(game->PlaceCharacter(player, true));
  frames.RunToEnd(*routine);
  EXPECT_NEAR(glm::length(player->OwnerNode().Position() - before), 0, 1e-4);
  // Consecutive storeys never share an ordinary wall model.
  std::string last;
  // Twenty draws from three wall models would almost surely repeat a neighbour if the last choice
  // were not excluded. The first comparison is against an empty name, so it passes for any named
  // wall.
  for (int i = 0; i < 20; ++i) {
    TowerLevel* level = game->AddLevel(Ref("level"), TowerLevelVariant::Normal);
    ASSERT_NE(level->Wall(), nullptr);
    EXPECT_NE(level->Wall()->Name(), last);
    last = level->Wall()->Name();
  }
}

TEST_F(TinyTowerGameTest, ThePlayerIsDraggedByThePointerAndDroppedOntoAStorey) {
  platform::Node& cameraNode = scene->CreateRoot("Camera");
  cameraNode.SetLocalPosition({3, 1, -10});
  auto& camera = cameraNode.AddComponent<platform::Camera>();
  camera.SetScreenSize({720, 1280});
  game->_camera = &camera;
  platform::Node& wall = scene->CreateRoot("Backdrop");
  // The collider lies just behind the towers and reaches from x -17 to 23, so the bases at 0, 3
  // and 6 are all in front of it.
  wall.SetLocalPosition({3, 1, 0.2F});
  wall.AddComponent<platform::BoxCollider>().size = {40, 40, 0.1F};
  auto home = Build(0, {{}});
  auto storey = Build(1, {{2}})[0];
  TowerCharacter* player = Player(4, home[0]);
  int steps = 0;
  game->OnStep().Add(generic::Handler<int>::Closure([&steps](int count) { steps = count; }));

  platform::InputState input;
  engine::mouse_touch_input::SetInput(&input);
  // Turns a world point into the pointer event a finger there would cause. The first press is sent
  // as Down, later ones as Move for as long as the pointer is held, and down = false sends Up, so
  // calls have to come in that order to make one drag.
  auto point = [&](glm::vec3 world, bool down) {
    glm::vec3 screen = camera.WorldToScreenPoint(world);
    platform::PointerEvent event;
    event.position = {screen.x, screen.y};
    event.action =
        down ? (input.IsPointerPressed() ? platform::PointerAction::Move : platform::PointerAction::Down)
             : platform::PointerAction::Up;
    input.Record(event);
  };
  // One frame of the game: the clock moves first, so that Update and ProcessSelect read the new
  // frame time. This test never steps a routine itself, so the fights after the drop go on only
  // through these calls.
  auto frame = [&] {
    frames.Tick();
    game->Update({});
    game->ProcessSelect();
  };
  // Pressed on the character: it is taken up and follows the finger.
  point(player->OwnerNode().Position() + glm::vec3(0, 0.3F, 0), true);
  frame();
  frame();
  ASSERT_EQ(game->Selected(), player);
  glm::vec3 over = storey->OwnerNode().Position() + glm::vec3(0, 0.55F, 0);
  point(over, true);
  // The character trails the finger instead of jumping to it, so it gets two seconds to catch up
  // before its position is compared.
  for (int i = 0; i < 120; ++i) frame();
  // It hangs 0.3 below the touch, the same height at which it was pressed.
  EXPECT_LT(glm::length(player->OwnerNode().Position() - (game->TouchPosition() - glm::vec3(0, 0.3F, 0))),
            0.05F);
  // Let go: one step, and the fight on that storey.
  point(over, false);
  frame();
  EXPECT_EQ(game->Selected(), nullptr);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(game->Steps(), 1);
  // Stops as soon as the game is completed and gives up after ten seconds of frames, so a stuck
  // fight fails the check below.
  for (int i = 0; i < 600 && !game->IsCompleted(); ++i) frame();
  EXPECT_TRUE(game->IsCompleted());
  // The 4 beats the 2 and takes it over, which makes 6.
  EXPECT_EQ(player->GetCounter(), 6);
}

TEST_F(TinyTowerGameTest, TheClickerScenarioBuildsTenStoreysAndHintsAtTheWeakest) {
  library->AddSource("scenario", R"(<Node name="Scenario">
    <TinyTowerScenarioClicker Level="level" Player="character" Skeleton="character" Drow="character"
        pointerTravel="0:0;0.5:1" pointerPress="0:0;0.5:-20"/>
  </Node>)");
  // Override is shared by all games in the process, so it is set just for Start and emptied right
  // after, before another test can pick it up.
  TinyTowerGame::Override = Ref("scenario");
  game->Start();
  TinyTowerGame::Override = platform::TemplateRef();
  ASSERT_NE(game->CurrentScenario(), nullptr);
  // The towers were already there from the fixture: the scenario builds on the first two.
  ASSERT_GE(game->TowerList().size(), 2U);
  const Tower& home = game->TowerList()[0];
  const Tower& enemy = game->TowerList()[1];
  EXPECT_EQ(home.LevelList().size(), 3U);
  ASSERT_EQ(enemy.LevelList().size(), 11U);
  EXPECT_EQ(game->GetCharacter(Type::Player)->GetCounter(), 5);
  EXPECT_EQ(game->CharactersCount(Type::Opponent), 13);
  EXPECT_EQ(game->CharactersCount(Type::Target), 1);
  EXPECT_EQ(game->GetLevelCharacters(enemy.LevelList()[3].Get(), nullptr, Type::Opponent).size(), 2U);
  TowerCharacter* weakest = game->GetOpponent(enemy);
  ASSERT_NE(weakest, nullptr);
  EXPECT_EQ(weakest->GetCounter(), 4);
  // The weakest opponent of the whole tower is also the first to be fought on its own storey, the
  // third from the bottom.
  EXPECT_EQ(game->GetLevelOpponent(enemy.LevelList()[2].Get(), nullptr, Type::Opponent), weakest);

  // Neighbours on a storey ("599" beside "700" stands closest) keep their numbers apart; a lone one
  // keeps the full width.
  game->FitCounters();
  // Every pair on a storey is compared both ways round, after FitCounters has set the widths for
  // where the characters now stand.
  for (const auto& level : enemy.LevelList()) {
    auto standing = game->GetLevelCharacters(level.Get(), nullptr, Type::None);
    for (TowerCharacter* a : standing) {
      if (standing.size() == 1) EXPECT_FLOAT_EQ(a->CounterWidth(), TinyTowerGame::CounterWidth);
      for (TowerCharacter* b : standing) {
        if (a == b) continue;
        float distance = std::abs(a->OwnerNode().Position().x - b->OwnerNode().Position().x);
        // Half of each width reaches toward the other, so their sum must fit into the distance:
        // two labels 0.8 wide need their characters at least 0.8 apart.
        EXPECT_LE((a->CounterWidth() + b->CounterWidth()) / 2, distance)
            << a->GetCounter() << " beside " << b->GetCounter();
      }
    }
  }
  auto pair = game->GetLevelCharacters(enemy.LevelList()[8].Get(), nullptr, Type::Opponent);
  ASSERT_EQ(pair.size(), 2U);
  // The closest pair is narrowed to the room between its two, which the wide screen widens by moving the
  // right one into the storey's free half.
  EXPECT_LT(pair[0]->CounterWidth(), TinyTowerGame::CounterWidth) << "the closest pair is narrowed";
}

}  // namespace
}  // namespace orvik::onboarding
