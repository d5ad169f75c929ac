/*
 * Plays the tower demonstration from its real template in a headless host, once in a tall layout
 * and once in a wide one. The fixture does the full start-up in its constructor: it registers
 * components, sets the screen, loads art, instantiates the template and runs one frame. The first
 * test looks at the board that results, and the second steps the script frame by frame until it
 * reports its end. Component registry, screen orientation and template override are global state,
 * so they are set before the template is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/device/quality_selector.h"
#include "engine/fx/prefab_fx.h"
#include "engine/orientation/orientation.h"
#include "engine/orientation/screen.h"
#include "gui/sprites/sprite_sources.h"
#include "onboarding/clicker/tiny_clicker.h"
#include "onboarding/support/shared_art.h"
#include "onboarding/tiny/tiny_ads_canvas.h"
#include "onboarding/tower/tiny_tower_game.h"
#include "onboarding/tower/tiny_tower_scenario.h"
#include "platform/animation/animator.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/host/headless_host.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/world/camera.h"
#include "platform/world/world_components.h"
#include "platform/world/world_view.h"
#include "ui/ui_components.h"

namespace orvik::onboarding {
namespace {

using Type = TowerCharacterType;

// Falls back to the working directory when the variable is unset, so a run by hand has to start
// from the source root.
std::filesystem::path Content() {
  const char* root = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(root ? root : ".") / "content";
}

// The name ends up both in the test's name and in the names of saved renders, so it has to be
// unique and made of characters that googletest accepts.
struct Layout {
  const char* name;
  glm::ivec2 screen;
};

// The Tower game's scene played on its own, as its template builds it: the scripted demonstration.
class TinyTowerScenario1Test : public ::testing::TestWithParam<Layout> {
 protected:
  // A constructor cannot stop a test with ASSERT, so a template that fails to give a game or a
  // scenario leaves the pointers null here. The tests assert on them before use.
  TinyTowerScenario1Test() : host(GetParam().screen), library(host.GetWorld(), Content()) {
    ui::InstallUiComponents();
    platform::InstallWorldComponents();
    platform::InstallAnimationComponents(platform::ComponentRegistry::Global());
    engine::InstallEngineComponents(platform::ComponentRegistry::Global());
    InstallTinyClickerComponents(platform::ComponentRegistry::Global());
    // The layout is chosen from global screen values, so they have to be in place before the
    // template is instantiated.
    engine::OR::Setup(GetParam().screen.x, GetParam().screen.y, "");
    engine::screen::Set(glm::vec2(GetParam().screen));
    library.LoadTheme();
    testing::LoadSharedArt(library, Content());
    // The override is static and outlives a test. Clearing it keeps a value set elsewhere in the
    // process from replacing the demonstration.
    TinyTowerGame::Override = platform::TemplateRef();
    host.GetWorld().CreateScene("TinyTowerGame");
    platform::Node& root =
        library.Instantiate("onboarding/tower/game", &host.GetWorld().ActiveScene().Holder());
    game = root.GetComponent<TinyTowerGame>();
    if (game != nullptr && game->GameCamera() != nullptr)
      game->GameCamera()->SetScreenSize(glm::vec2(GetParam().screen));
    // One frame has to pass before the scenario is asked for, and a scenario of another class
    // makes the cast give null.
    host.RunFrames(1, 1.0 / 60);
    scenario = game != nullptr ? dynamic_cast<TinyTowerScenario1*>(game->CurrentScenario()) : nullptr;
  }

  // The comparison is strict, so a square screen would count as portrait.
  bool Landscape() const { return GetParam().screen.x > GetParam().screen.y; }

  // Does nothing unless ORVIK_SAVE_RENDERS is set and a shared window exists, so the checks run
  // the same on a machine without graphics. Any value turns it on, even an empty one.
  void Capture(const std::string& name) {
    if (!std::getenv("ORVIK_SAVE_RENDERS")) return;
    if (!platform::testing::SharedWindow()) return;
    const glm::ivec2 size = host.ScreenSize();
    platform::Renderer renderer;
    platform::WorldView view(host.GetWorld());
    view.SetScreenSize(glm::vec2(size));
    renderer.SetScreenSize(size.x, size.y);
    auto target = platform::RenderTarget::Create(size.x, size.y);
    // The order matters: the target is cleared, the world is drawn, and the canvases go last so
    // that the interface lies over the scene.
    renderer.Clear(platform::Color{0.06F, 0.04F, 0.08F, 1.0F}, target.get());
    view.Draw(renderer, host.Loop().ScaledTime(), target.get());
    host.Canvases().Draw(renderer, target.get());
    // The layout's name is appended because both layouts capture under the same base name and
    // would overwrite each other.
    platform::testing::SaveForViewing(renderer.ReadPixels(target.get()), name + "_" + GetParam().name);
  }

  // Declared before the library, which is constructed from this host's world and must be destroyed
  // before it.
  platform::HeadlessHost host;
  platform::TemplateLibrary library;
  // Borrowed from the nodes in the host's world; the fixture never deletes them.
  TinyTowerGame* game = nullptr;
  TinyTowerScenario1* scenario = nullptr;
};

// Four towers stand in the tall layout and two, pushed apart, in the wide one; each row of the tables is
// a storey of one or two opponents, and the player starts beside the boss on the second tower's top.
TEST_P(TinyTowerScenario1Test, TheDemonstrationBuildsItsTowersForTheLayout) {
  ASSERT_NE(game, nullptr);
  ASSERT_NE(scenario, nullptr) << "played on its own, the scene runs its demonstration";
  ASSERT_GE(game->TowerList().size(), 4U);
  EXPECT_EQ(scenario->Landscape(), Landscape());
  EXPECT_EQ(game->TowerList()[0].LevelList().size(), 3U);
  // The tower has one storey more than its table has rows. The indexes 3 and 4 below count storeys
  // in the tower, not rows of the table.
  EXPECT_EQ(game->TowerList()[1].LevelList().size(), scenario->OpponentsList(1).size() + 1);
  const auto& second = game->TowerList()[1].LevelList();
  EXPECT_EQ(game->GetLevelCharacters(second[3].Get(), nullptr, Type::Opponent).size(), 2U);
  EXPECT_EQ(game->GetLevelCharacters(second[4].Get(), nullptr, Type::Opponent).size(), 1U);
  TowerCharacter* player = scenario->PlayerCharacter();
  ASSERT_NE(player, nullptr);
  // Type::None is expected to return both the player and the boss, while Type::Opponent above
  // picks out one kind.
  auto top = game->GetLevelCharacters(second.back().Get(), nullptr, Type::None);
  EXPECT_EQ(top.size(), 2U) << "the player and the boss both stand on the top storey";
  ASSERT_NE(scenario->Boss(), nullptr);
  EXPECT_EQ(scenario->Boss()->GetCounter(), 100000);
  ASSERT_NE(scenario->Bonus(), nullptr);
  EXPECT_EQ(scenario->Bonus()->Type, Type::Bonus);
  if (Landscape()) {
    // In the wide layout the third and fourth towers remain in the list but hold no storeys, which
    // is why the size check above asks for four in both layouts.
    EXPECT_TRUE(game->TowerList()[2].LevelList().empty());
    EXPECT_TRUE(game->TowerList()[3].LevelList().empty());
    // The two roots stand 3.8 units apart, from -0.4 to 3.4.
    EXPECT_FLOAT_EQ(game->_towerRoots[0]->Position().x, -0.4F);
    EXPECT_FLOAT_EQ(game->_towerRoots[1]->Position().x, 3.4F);
  } else {
    EXPECT_EQ(game->TowerList()[2].LevelList().size(), scenario->OpponentsList(2).size());
    EXPECT_EQ(game->TowerList()[3].LevelList().size(), scenario->OpponentsList(3).size() + 1);
    auto finalBoss =
        game->GetLevelCharacters(game->TowerList()[3].LevelList().back().Get(), nullptr, Type::Opponent);
    // Stops the test before the element is read if the storey came up empty.
    ASSERT_EQ(finalBoss.size(), 1U);
    EXPECT_EQ(finalBoss[0]->GetCounter(), 1000000000);
  }
}

// The script knocks the player down, carries it into its fights under the hand, and pulls the camera
// back at the end; its fights follow the game's rules, so the first are won and a lost one restarts.
TEST_P(TinyTowerScenario1Test, TheScriptPlaysItsMovesToTheEnd) {
  // A scenario is set only when the game was found, so this check covers the uses of the game
  // below as well.
  ASSERT_NE(scenario, nullptr);
  TowerCharacter* player = scenario->PlayerCharacter();
  ASSERT_NE(player, nullptr);
  Capture("tiny_tower_demo_start");
  bool shownHand = false;
  int frames = 0;
  // The highest counter seen after a frame. The final value would not do, since a restart takes
  // the player's winnings away.
  int best = 0;
  // The limit is 10800 frames, three minutes at 60 a second, so a script that gets stuck fails the
  // assertion below instead of hanging the run.
  for (; frames < 60 * 180 && !scenario->Played(); ++frames) {
    host.RunFrames(1, 1.0 / 60);
    best = std::max(best, player->GetCounter());
    // The first carry: the hand rides on the character on its way up to the 3.
    if (!shownHand && game->Overlay() != nullptr && game->Overlay()->_pointerRoot->ActiveSelf() &&
        player->GetCounter() == scenario->InitPlayerCounter && player->OwnerNode().Position().y > 1) {
      // Latched, so the picture is taken once even though the conditions can hold for many frames
      // and again after a restart.
      shownHand = true;
      Capture("tiny_tower_demo_hand");
    }
  }
  ASSERT_TRUE(scenario->Played()) << "the script reaches its end";
  EXPECT_GT(game->CameraPosition().y, 10) << "the last move flies the camera high over the field";
  EXPECT_TRUE(shownHand) << "the hand shows the moves";
  // 4 beats the 3, takes the bonus, the 2, then the 8 and the 14 of the storey that dropped into place.
  EXPECT_GE(best, 30) << "the scripted fights are won up to the 199";
  EXPECT_GE(game->RestartCount(), 1)
      << "the 199 is too strong: the board starts again, and the script goes on";
  // Two more seconds pass before the final picture is taken.
  host.RunFrames(120, 1.0 / 60);
  Capture("tiny_tower_demo_end");
}

// The last argument names the cases, so a failure reads as portrait or landscape rather than as an
// index.
INSTANTIATE_TEST_SUITE_P(Layouts, TinyTowerScenario1Test,
                         ::testing::Values(Layout{"portrait", {720, 1280}}, Layout{"landscape", {1280, 720}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvik::onboarding
