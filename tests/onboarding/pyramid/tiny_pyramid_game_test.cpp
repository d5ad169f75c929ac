/*
 * Tests the pyramid game's rules on a small board built from templates written in the file. A test
 * hands its characters to Play, which leaves them in a static list, names the scenario through the
 * game's Override and starts the game; the scenario then reads the list during its setup. Nothing
 * here runs the game by itself, so Frames ticks the frame helper and calls Update by hand. Tests
 * move towers through the selection calls or a simulated finger, then wait with Settle before they
 * look at the outcome. The input, the override and the list are static state, and TearDown clears
 * them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/device/quality_selector.h"
#include "engine/fx/prefab_fx.h"
#include "engine/input/keyboard_input.h"
#include "engine/orientation/screen.h"
#include "onboarding/clicker/tiny_clicker.h"
#include "onboarding/pyramid/tiny_pyramid_game.h"
#include "onboarding/pyramid/tiny_pyramid_scenario.h"
#include "onboarding/support/frames.h"
#include "platform/canvas/input_state.h"
#include "platform/host/headless_host.h"
#include "platform/input/input_events.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/fields.h"
#include "platform/templates/template_library.h"
#include "platform/world/camera.h"
#include "platform/world/solid_mesh.h"
#include "platform/world/world_components.h"

namespace orvik::onboarding {
namespace {

using Type = TowerCharacterType;

// One character to place: the cell it stands on, its kind and the number it fights with.
struct Placed {
  int x, y;
  Type type;
  int counter;
};

// A scenario that places what the test asks for, with the one character template.
class PlacingScenario final : public TinyPyramidScenario {
 public:
  // Static because the game creates the scenario from a template, so a test has no instance to
  // fill. It must be set before the game starts, and TearDown empties it for the next test.
  static inline std::vector<Placed> placements;
  void Setup() override {
    TinyPyramidScenario::Setup();
    for (const Placed& p : placements)
      AddCharacter(p.x, p.y, TowerCharacterData::Init(p.type, 0, p.counter, 0, 0));
  }
  // Adds no fields of its own. The Characters attribute in the templates is the base scenario's,
  // which is why the class is registered with that base.
  static void Describe(platform::Fields<PlacingScenario>&) {}
};

// The column is 14 high and centred 7 below its node, so its top lies at the node's origin. A
// tower's height in the world can therefore be read straight from its node's y, and a tower at
// rest on level 5 has y = 5. The own colour ends in 80, an alpha of 128/255 or about 0.5, which
// the glow test expects.
constexpr const char* kTower = R"(<Node name="Tower">
  <TinyPyramidTower _collider="_column" _renderer="_column" _appearCurve="0:0;0.2:1" _ownColor="#40ff4080"/>
  <Node id="_column"><ShapeRenderer size="1, 14, 1" center="0, -7, 0"/><BoxCollider size="1, 14, 1" center="0, -7, 0"/></Node>
</Node>)";
// The attack and disable times are short so that whole chains of fights fit in few frames.
constexpr const char* kCharacter = R"(<Node name="Character">
  <TowerCharacter _size="0.42" _attackDuration="0.1" _disableDuration="0.1" _counterText="_counter"/>
  <Node id="_counter" position="0, 0.9, 0"><WorldText text="0" box="2, 0.5"/></Node>
</Node>)";

class TinyPyramidGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::InstallEngineComponents(platform::ComponentRegistry::Global());
    platform::InstallWorldComponents();
    InstallTinyClickerComponents(platform::ComponentRegistry::Global());
    // The global registry outlives a single test, so the scenario is registered only when it isn't
    // there yet.
    if (platform::ComponentRegistry::Global().Find(typeid(PlacingScenario)) == nullptr)
      platform::ComponentRegistry::Global().Register<PlacingScenario, TinyPyramidScenario>("PlacingScenario");
    engine::QualitySettingsSelector::SetTargetFrameRate(60);
    // A wide screen: the camera stays where the test puts it.
    engine::screen::Set({1280, 720});
    // The folder name leads nowhere on purpose: the tests use just the templates added as text
    // below.
    library = std::make_unique<platform::TemplateLibrary>(host.GetWorld(), "no-such-folder");
    library->AddSource("tower", kTower);
    library->AddSource("character", kCharacter);
    library->AddSource("scenario",
                       R"(<Node name="Scenario"><PlacingScenario Characters="character"/></Node>)");
    scene = &host.GetWorld().CreateScene("TinyPyramidGame");
    platform::Node& root = scene->CreateRoot("Game");
    // Looking up the staircase from its low corner.
    platform::Node& eye = root.AddChild("Camera");
    eye.SetLocalPosition({-8.4F, 12.2F, -8.4F});
    eye.SetLocalEulerAngles({35, 45, 0});
    camera = &eye.AddComponent<platform::Camera>();
    camera->fieldOfView = 40;
    camera->SetScreenSize({1280, 720});
    game = &root.AddComponent<TinyPyramidGame>();
    game->_camera = camera;
    game->_tower = platform::TemplateRef(*library, "tower");
  }
  void TearDown() override {
    // A test's input state is a local that is already gone when TearDown runs, so the pointer to
    // it must not stay behind for the next test.
    engine::mouse_touch_input::SetInput(nullptr);
    // The override refers to this fixture's library, which is destroyed with it.
    TinyPyramidGame::Override = platform::TemplateRef();
    PlacingScenario::placements.clear();
  }

  // Builds the board with these characters and lets its still first second pass.
  void Play(std::vector<Placed> placed) {
    // The list and the override have to be in place before Start, which builds the board from
    // them.
    PlacingScenario::placements = std::move(placed);
    TinyPyramidGame::Override = platform::TemplateRef(*library, "scenario");
    game->Start();
    Frames(70);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      // The helper's tick comes first, so Update sees what the tick has moved on in the same
      // frame.
      frames.Tick();
      game->Update({});
    }
  }
  // Runs until the player's character stands idle with nothing in reach, or gives up.
  void Settle(int limit = 6000) {
    // A frame runs before the first check, so a drag made just before the call gets a chance to
    // set a fight going. All conditions are needed: between two fights the player may have no
    // target for a moment while another opponent is still in reach. Running out of frames is
    // recorded as a failure, but the test goes on.
    for (int i = 0; i < limit; ++i) {
      Frames(1);
      TowerCharacter* player = game->Player();
      if (!game->Battling() && !game->Restarting && player != nullptr && !player->Targ &&
          game->GetReachableCharacters(player).empty())
        return;
    }
    ADD_FAILURE() << "the board never came to rest";
  }
  TinyPyramidTower* At(int x, int y) { return game->GetTower(glm::ivec2(x, y)); }
  // Tells who stands on the cell now. Characters move and are beaten, so tests that follow one
  // take its pointer before the drag.
  TowerCharacter* On(int x, int y) { return game->GetTowerCharacter(At(x, y)); }
  // A drag of a tower to a height, as the player's finger makes it.
  void Drag(TinyPyramidTower* tower, float high) {
    // The height is tried while the tower is selected, and clearing the selection snaps it to a
    // whole level. No frame runs in between, so Level can be checked at once, while nobody has
    // moved yet.
    game->SetSelected(tower);
    game->SetSelectedHigh(high);
    game->SetSelected(nullptr);
  }

  // Declared before the library, which is built on this host's world: members go in reverse order,
  // so the library is destroyed first.
  platform::HeadlessHost host;
  testing::Frames frames;
  std::unique_ptr<platform::TemplateLibrary> library;
  platform::Scene* scene = nullptr;
  platform::Camera* camera = nullptr;
  TinyPyramidGame* game = nullptr;
};

TEST_F(TinyPyramidGameTest, TheBoardIsAStaircaseThatDragsKeepBetweenNeighboursAndFourToNine) {
  Play({});
  ASSERT_EQ(game->TowerList().size(), 25U);
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y) {
      ASSERT_EQ(At(x, y)->Level, x + y);
      EXPECT_EQ(game->GetTowerPos(At(x, y)), glm::ivec2(x, y));
      // The height passed is 0 whatever the tower's level, so the lookup has to go by x and z
      // alone.
      EXPECT_EQ(game->GetTower(glm::vec3(x - 2, 0, y - 2)), At(x, y))
          << "cell (x, y) stands at (x - 2, y - 2)";
    }
  // With cells standing at x - 2, an x of 3 would be column 5, one past the last.
  EXPECT_EQ(game->GetTower(glm::vec3(3, 0, 0)), nullptr) << "off the board";
  struct Case {
    int x, y;
    float t;
    bool can;
  };
  // A tower may go no lower than its lower neighbours or 4, and no higher than its upper
  // neighbours or 9. The corner (4, 4) has no upper neighbour, so only the 9 stops it; below it
  // stand 7s. The towers (0, 1) and (1, 1) are refused even the level they already have.
  const Case cases[] = {
      {2, 3, 4, true},  {2, 3, 6, true},     {2, 3, 3.9F, false}, {2, 3, 6.1F, false},  // between 4 and 6
      {1, 2, 4, true},  {1, 2, 4.1F, false},                                            // a 3 goes to 4 only
      {0, 1, 1, false}, {1, 1, 2, false},                                               // below 4: never
      {4, 4, 9, true},  {4, 4, 9.1F, false}, {4, 4, 7, true},     {4, 4, 6.9F, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game->CanMoveTower(At(c.x, c.y), c.t), c.can) << c.x << "," << c.y << " to " << c.t;
  EXPECT_FALSE(game->CanMoveTower(nullptr, 5));
  // A drag the limits refuse leaves the tower; one they allow marks it changed; halves snap to even.
  Drag(At(2, 3), 6.5F);
  EXPECT_EQ(At(2, 3)->Level, 5);
  EXPECT_FALSE(At(2, 3)->Changed);
  Drag(At(2, 3), 5.5F);
  // 5.5 lies halfway and goes to the even 6; below, 4.5 goes to the even 4. Rounding halves up
  // would give 5 there.
  EXPECT_EQ(At(2, 3)->Level, 6);
  EXPECT_TRUE(At(2, 3)->Changed);
  Drag(At(2, 3), 4.5F);
  EXPECT_EQ(At(2, 3)->Level, 4);
}

// The player's towers glow through their material's emission, which the others keep off.
TEST_F(TinyPyramidGameTest, OwnTowersGlowThroughTheirMaterialsEmission) {
  Play({{3, 3, Type::Player, 5}});
  // The glow fades in, so it is given time to reach its final colour.
  Frames(120);
  const platform::Material& own = game->GetCharacterTower(game->Player())->_renderer->GetMaterial();
  const platform::Material& other = At(0, 0)->_renderer->GetMaterial();
  EXPECT_TRUE(own.IsKeywordEnabled("_EMISSION"));
  // The keyword is on for this tower as well. It stays dark because the alpha of its emission
  // colour is 0, as checked below.
  EXPECT_TRUE(other.IsKeywordEnabled("_EMISSION"));
  const platform::Color glow = own.GetColor(platform::Material::PropertyId("_EmissionColor"));
  EXPECT_NEAR(glow.g, 1, 0.02F) << "the glow has come to the own colour";
  EXPECT_NEAR(glow.a, 0.5F, 0.02F);
  EXPECT_FLOAT_EQ(other.GetColor(platform::Material::PropertyId("_EmissionColor")).a, 0);
  At(0, 0)->ToggleEmission(false);
  EXPECT_FALSE(other.IsKeywordEnabled("_EMISSION"));
}

TEST_F(TinyPyramidGameTest, PathsRunOverSideNeighboursOfOneLevelOnly) {
  // The towers stand on x + y: the player and the 7 on level 6, the 3 on level 5.
  Play({{3, 3, Type::Player, 5}, {2, 4, Type::Opponent, 7}, {4, 1, Type::Opponent, 3}});
  TowerCharacter* player = game->Player();
  ASSERT_NE(player, nullptr);
  // (2, 4) is on the player's level 6 but only corner to corner: not reachable.
  EXPECT_TRUE(game->GetTowerPath(player, At(2, 4)).empty());
  EXPECT_TRUE(game->GetReachableCharacters(player).empty());
  // Lower (3, 4) to 6: now a side path of sixes joins them, ending at the tower next to the player's.
  Drag(At(3, 4), 6);
  auto path = game->GetTowerPath(player, At(2, 4));
  // The path is listed backwards, from the goal to the first step, and leaves out the tower the
  // walk starts from.
  ASSERT_EQ(path.size(), 2U);
  EXPECT_EQ(path.front(), At(2, 4));
  EXPECT_EQ(path.back(), At(3, 4));
  for (TinyPyramidTower* tower : path) EXPECT_EQ(tower->Level, 6);
  EXPECT_TRUE(game->GetTowerPath(player, At(3, 3)).empty()) << "the start itself has no path";
  // The 3 is weaker, but its tower is on level 5, so only the 7 is in reach.
  EXPECT_EQ(game->GetReachableCharacters(player), std::vector<TowerCharacter*>{On(2, 4)});
}

TEST_F(TinyPyramidGameTest, ThePlayerEatsTheWeakestInReachFirstWinsTiesAndOwnsTheTowersItStoodOn) {
  // Both reachable on level 5 at once: the 4 first, then the 9 on a tie.
  Play({{3, 3, Type::Player, 5}, {3, 2, Type::Opponent, 9}, {2, 3, Type::Opponent, 4}});
  std::vector<int> beaten;
  // The handler gets the running count of beaten opponents, not their numbers, hence 1 and 2
  // below.
  game->OnOpponentDisable().Add(generic::Handler<int>::Closure([&beaten](int n) { beaten.push_back(n); }));
  TowerCharacter* nine = On(3, 2);
  TowerCharacter* four = On(2, 3);
  Drag(At(3, 3), 5);
  // The target is picked in the game's update, so it can't be read right after the drag.
  Frames(2);
  ASSERT_EQ(game->Player()->Targ.Get(), four);
  Settle();
  // 5 beats 4 and becomes 9; 9 then wins the tie against 9 and becomes 18. In the other order the
  // 5 would have lost to the 9.
  EXPECT_EQ(game->Player()->GetCounter(), 18);
  EXPECT_EQ(beaten, (std::vector<int>{1, 2}));
  EXPECT_FALSE(nine->OwnerNode().ActiveSelf());
  EXPECT_FALSE(four->OwnerNode().ActiveSelf());
  EXPECT_TRUE(game->IsCompleted());
  // It stepped onto each beaten opponent's tower: they join its own, which drag as one.
  EXPECT_EQ(game->GetCharacterTower(game->Player()), At(3, 2));
  EXPECT_EQ(game->TowerLink().size(), 3U);
  Drag(At(2, 3), 6);
  for (auto [x, y] : {std::pair{3, 3}, {2, 3}, {3, 2}}) EXPECT_EQ(At(x, y)->Level, 6) << x << "," << y;
  // One member that cannot follow holds the whole group: (2, 3) may not pass its upper neighbour's 7.
  Drag(At(3, 3), 7.5F);
  EXPECT_EQ(At(3, 3)->Level, 6);
}

TEST_F(TinyPyramidGameTest, ALostAttackSinksTheChangedTowersAndBuildsTheBoardAgain) {
  // The player starts on level 6 and the 10 beside it on level 5, so nothing happens until the
  // drag below joins them.
  Play({{3, 3, Type::Player, 9}, {2, 3, Type::Opponent, 10}, {0, 0, Type::None, 0}});
  std::vector<int> restarts;
  game->OnRestart().Add(generic::Handler<int>::Closure([&restarts](int n) { restarts.push_back(n); }));
  TowerCharacter* player = game->Player();
  TowerCharacter* ten = On(2, 3);
  const glm::vec3 home = player->OwnerNode().Position();
  Drag(At(3, 3), 5);
  bool seen = false;
  // Goes frame by frame to catch the moment the restart begins. The counters are put back during
  // the restart, so the result of the lost fight can be read only now.
  for (int i = 0; i < 3000 && !seen; ++i) {
    Frames(1);
    seen = game->Restarting;
  }
  ASSERT_TRUE(seen);
  EXPECT_EQ(player->GetCounter(), 0);
  // The winner takes the loser's number: 10 + 9 = 19, and the player is left with 0.
  EXPECT_EQ(ten->GetCounter(), 19);
  EXPECT_EQ(restarts, std::vector<int>{1});
  EXPECT_EQ(game->OpponentsDisabled(), 0);
  Settle();
  // Settle ends when the characters are at rest, while the tower may still be rising to its level.
  Frames(200);
  EXPECT_EQ(player->GetCounter(), 9);
  EXPECT_EQ(ten->GetCounter(), 10);
  EXPECT_EQ(game->GetCharacterTower(player), At(3, 3));
  EXPECT_EQ(At(3, 3)->Level, 6) << "back to its first level";
  EXPECT_NEAR(At(3, 3)->OwnerNode().Position().y, 6, 0.01F) << "risen again";
  EXPECT_NEAR(player->OwnerNode().Position().x, home.x, 1e-4F);
  EXPECT_EQ(game->TowerLink().size(), 1U) << "only the home tower is the player's again";
  // The None-type 0 never counts: with the 10 left the game goes on.
  EXPECT_FALSE(game->IsCompleted());
  // Back on level 6 the player is out of the 10's reach, so the new board doesn't lead straight
  // into a second loss.
  EXPECT_EQ(game->RestartCount(), 1);
}

TEST_F(TinyPyramidGameTest, AFingerDragsATowerByItsRayAndLettingGoCountsAStep) {
  Play({{3, 3, Type::Player, 5}});
  std::vector<int> steps;
  game->OnStep().Add(generic::Handler<int>::Closure([&steps](int n) { steps.push_back(n); }));
  platform::InputState input;
  engine::mouse_touch_input::SetInput(&input);
  auto point = [&](glm::vec3 world, bool down) {
    glm::vec3 screen = camera->WorldToScreenPoint(world);
    platform::PointerEvent event;
    event.position = {screen.x, screen.y};
    // The first touch is a press and later ones are moves, as a real finger sends them; a second
    // press would start a new grab.
    event.action =
        down ? (input.IsPointerPressed() ? platform::PointerAction::Move : platform::PointerAction::Down)
             : platform::PointerAction::Up;
    input.Record(event);
  };
  // Pressed on the front face of (1, 3), level 4, and pulled up toward its upper neighbour's 5.
  TinyPyramidTower* tower = At(1, 3);
  // The camera looks from the negative z side and the column is 1 deep, so its front face is at z
  // - 0.5. The point lies 0.3 under the top.
  glm::vec3 face = tower->OwnerNode().Position() + glm::vec3(0, -0.3F, -0.5F);
  point(face, true);
  Frames(1);
  ASSERT_EQ(game->Selected(), tower);
  point(face + glm::vec3(0, 0.5F, 0), true);
  Frames(1);
  const float raised = tower->High;
  EXPECT_GT(raised, 4.2F) << "the grab point, kept at its distance along the ray, pulls the tower up";
  EXPECT_LT(raised, 4.6F);
  point(face + glm::vec3(0, 3, 0), true);
  Frames(1);
  // A refused move is dropped whole and not cut down to 5, so the tower stays where the last
  // allowed move left it.
  EXPECT_EQ(tower->High, raised) << "beyond its upper neighbour's 5 the move is refused";
  point(face + glm::vec3(0, 1.2F, 0), true);
  Frames(1);
  // Past 4.5, so that letting go rounds it to 5 and not back to 4.
  EXPECT_GT(tower->High, 4.5F);
  point(face + glm::vec3(0, 1.2F, 0), false);
  Frames(1);
  EXPECT_EQ(game->Selected(), nullptr);
  EXPECT_EQ(steps, std::vector<int>{1});
  EXPECT_EQ(tower->Level, 5);
  Frames(120);
  EXPECT_NEAR(tower->OwnerNode().Position().y, 5, 0.01F) << "let go, it settles on its level";
  // A scripted drag obeys the limits too and counts no step.
  auto drag = frames.Start(game->TouchTower(At(2, 2), platform::Curve::Linear(0, 0, 0.5F, -2)));
  EXPECT_GT(frames.RunToEnd(*drag, 200), 0);
  EXPECT_EQ(At(2, 2)->Level, 4) << "down by 2 stops at the band's 4";
  EXPECT_EQ(steps, std::vector<int>{1});
  EXPECT_EQ(game->Selected(), nullptr);
}

// A scenario may bring render pipeline settings of its own: they are in force while the game plays,
// and those in force before come back when it goes.
TEST_F(TinyPyramidGameTest, AScenariosPipelineIsInForceWhileTheGamePlays) {
  // The settings in force are global, so the earlier ones are kept and put back at the end of the
  // test.
  engine::RenderPipelineSettings* before = engine::QualitySettingsSelector::GetUniversalRender();
  engine::RenderPipelineSettings original;
  // Set before Start, because the game must give back whatever was in force when it began.
  engine::QualitySettingsSelector::SetUniversalRender(&original);
  library->AddSource("piped", R"(<Node name="Scenario"><PlacingScenario Characters="character">
    <Pipeline renderScale="0.75" shadowDistance="18"/></PlacingScenario></Node>)");
  PlacingScenario::placements = {{3, 3, Type::Player, 5}};
  TinyPyramidGame::Override = platform::TemplateRef(*library, "piped");
  game->Start();
  engine::RenderPipelineSettings* inForce = engine::QualitySettingsSelector::GetUniversalRender();
  ASSERT_NE(inForce, nullptr);
  ASSERT_NE(inForce, &original);
  EXPECT_FLOAT_EQ(inForce->renderScale, 0.75F);
  EXPECT_FLOAT_EQ(inForce->shadowDistance, 18);
  EXPECT_EQ(inForce->msaaSamples, 1) << "what the scenario leaves out keeps its default";
  EXPECT_TRUE(engine::QualitySettingsSelector::SetShadowDistance(10));
  // The change to 10 went to the scenario's settings, so the ones that come back later still have
  // their 50.
  EXPECT_FLOAT_EQ(original.shadowDistance, 50) << "settings changed while it plays are the game's";
  Frames(70);
  // The game's scene goes with the game.
  ASSERT_TRUE(host.GetWorld().UnloadScene("TinyPyramidGame"));
  EXPECT_EQ(engine::QualitySettingsSelector::GetUniversalRender(), &original);

  // A scenario with none leaves the settings in force as they are.
  platform::Scene& next = host.GetWorld().CreateScene("TinyPyramidGame");
  auto& plain = next.CreateRoot("Game").AddComponent<TinyPyramidGame>();
  plain._tower = platform::TemplateRef(*library, "tower");
  TinyPyramidGame::Override = platform::TemplateRef(*library, "scenario");
  plain.Start();
  EXPECT_EQ(engine::QualitySettingsSelector::GetUniversalRender(), &original);
  ASSERT_TRUE(host.GetWorld().UnloadScene("TinyPyramidGame"));
  EXPECT_EQ(engine::QualitySettingsSelector::GetUniversalRender(), &original);
  // The settings made here are a local, so the global pointer has to leave them before the test
  // returns.
  engine::QualitySettingsSelector::SetUniversalRender(before);
}

}  // namespace
}  // namespace orvik::onboarding
