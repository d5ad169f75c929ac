/*
 * Plays the pyramid game from its real templates, in a portrait and a landscape window. Load
 * chooses the scenario, builds the scene and runs one frame; from then on the host drives the game
 * in steps of 1/60 second. The puzzle and hint tests act through simulated touches at projected
 * screen points, so the camera, the picking and the drag limits are tested together, while the
 * tutorial test just watches the script. Pictures are saved on request and are not compared with
 * anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/device/quality_selector.h"
#include "engine/fx/prefab_fx.h"
#include "engine/input/keyboard_input.h"
#include "engine/orientation/orientation.h"
#include "engine/orientation/screen.h"
#include "gui/sprites/sprite_sources.h"
#include "onboarding/clicker/tiny_clicker.h"
#include "onboarding/pyramid/tiny_pyramid_game.h"
#include "onboarding/pyramid/tiny_pyramid_scenario.h"
#include "onboarding/support/shared_art.h"
#include "onboarding/tiny/tiny_ads_canvas.h"
#include "platform/animation/animator.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/input_state.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/host/headless_host.h"
#include "platform/input/input_events.h"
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

// Without ORVIK_SOURCE_DIR the content folder is looked for under the working directory.
std::filesystem::path Content() {
  const char* root = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(root ? root : ".") / "content";
}

// The name becomes part of the test's name and of the saved pictures' names, which keeps the two
// layouts apart.
struct Layout {
  const char* name;
  glm::ivec2 screen;
};

// The Pyramid game's scene as its template builds it, played on its own or with the clicker's scenario.
class TinyPyramidSceneTest : public ::testing::TestWithParam<Layout> {
 protected:
  TinyPyramidSceneTest() : host(GetParam().screen), library(host.GetWorld(), Content()) {
    // The component types are registered before a template that names them is built.
    ui::InstallUiComponents();
    platform::InstallWorldComponents();
    platform::InstallAnimationComponents(platform::ComponentRegistry::Global());
    engine::InstallEngineComponents(platform::ComponentRegistry::Global());
    InstallTinyClickerComponents(platform::ComponentRegistry::Global());
    engine::OR::Setup(GetParam().screen.x, GetParam().screen.y, "");
    // The orientation, the screen and the host must agree on one size, or touches would land
    // beside the towers they aim at.
    engine::screen::Set(glm::vec2(GetParam().screen));
    library.LoadTheme();
    testing::LoadSharedArt(library, Content());
    engine::mouse_touch_input::SetInput(&input);
  }
  ~TinyPyramidSceneTest() override {
    // This body runs before the members are destroyed, so the static pointer and the override let
    // go of the input and the library while both still exist.
    engine::mouse_touch_input::SetInput(nullptr);
    TinyPyramidGame::Override = platform::TemplateRef();
  }

  void Load(const char* scenario) {
    // Set before the template is built, because the game reads it when it starts. A null name
    // clears it, and the game then plays its own scenario.
    TinyPyramidGame::Override =
        scenario != nullptr ? platform::TemplateRef(library, scenario) : platform::TemplateRef();
    host.GetWorld().CreateScene("TinyPyramidGame");
    platform::Node& root =
        library.Instantiate("onboarding/pyramid/game", &host.GetWorld().ActiveScene().Holder());
    game = root.GetComponent<TinyPyramidGame>();
    ASSERT_NE(game, nullptr);
    if (game->Camera() != nullptr) game->Camera()->SetScreenSize(glm::vec2(GetParam().screen));
    // Tests look at the scenario and the characters right after Load, so the game gets its first
    // frame here.
    host.RunFrames(1, 1.0 / 60);
  }
  // The step is fixed, so 60 frames are one second of play however fast the machine is.
  void Frames(int count) { host.RunFrames(count, 1.0 / 60); }

  void Capture(const std::string& name) {
    // Leaves early unless pictures are asked for and a window can be had, so the tests also run
    // without graphics.
    if (!std::getenv("ORVIK_SAVE_RENDERS")) return;
    if (!platform::testing::SharedWindow()) return;
    const glm::ivec2 size = host.ScreenSize();
    platform::Renderer renderer;
    platform::WorldView view(host.GetWorld());
    view.SetScreenSize(glm::vec2(size));
    renderer.SetScreenSize(size.x, size.y);
    auto target = platform::RenderTarget::Create(size.x, size.y);
    renderer.Clear(platform::Color{0.06F, 0.04F, 0.08F, 1.0F}, target.get());
    // The world is drawn first and the canvases over it, into the same target.
    view.Draw(renderer, host.Loop().ScaledTime(), target.get());
    host.Canvases().Draw(renderer, target.get());
    platform::testing::SaveForViewing(renderer.ReadPixels(target.get()), name + "_" + GetParam().name);
  }

  // The finger on the screen.
  void Pointer(glm::vec2 screen, bool down) {
    platform::PointerEvent event;
    event.position = screen;
    event.action =
        down ? (input.IsPointerPressed() ? platform::PointerAction::Move : platform::PointerAction::Down)
             : platform::PointerAction::Up;
    input.Record(event);
  }
  glm::vec2 Screen(glm::vec3 world) const {
    glm::vec3 at = game->Camera()->WorldToScreenPoint(world);
    return {at.x, at.y};
  }
  // Takes a tower by its top and pulls it up or down the screen until it stands at `level`.
  bool DragTo(TinyPyramidTower* tower, int level) {
    // Grips just under the top, the part least hidden by the towers in front.
    glm::vec2 at = Screen(tower->OwnerNode().Position() + glm::vec3(0, -0.05F, 0));
    Pointer(at, true);
    Frames(1);
    // Another tower may cover the point, or the board may be closed to touches. The finger is
    // lifted again so that the next drag starts with a fresh press.
    if (game->Selected() != tower) {
      Pointer(at, false);
      Frames(1);
      return false;
    }
    // Pixels for one level, measured at the middle of the board. Perspective makes this only an
    // estimate for other towers, so the loop below corrects itself by the height the tower has
    // really reached.
    const float perLevel = std::abs(Screen(glm::vec3(0, 1, 0)).y - Screen(glm::vec3(0, 0, 0)).y);
    for (int i = 0; i < 60 && std::abs(tower->High - static_cast<float>(level)) > 0.1F; ++i) {
      // Moves 0.7 of the missing way, so that a poor estimate doesn't overshoot. With 100 pixels a
      // level and one level missing, the finger goes 70 pixels.
      at.y += (static_cast<float>(level) - tower->High) * perLevel * 0.7F;
      Pointer(at, true);
      Frames(1);
    }
    // Within 0.1 of the level, letting go snaps the tower onto it. If the limits refused the way
    // there, the tower ends on another level and the result is false.
    Pointer(at, false);
    Frames(1);
    return tower->Level == level;
  }
  // Until the player's character stands with nothing in reach and the board at rest.
  bool Settle(int limit = 60 * 60) {
    // The default limit is 3600 frames, one minute of play. Unlike a failed check, the false
    // result lets the caller decide.
    for (int i = 0; i < limit; ++i) {
      Frames(1);
      TowerCharacter* player = game->Player();
      if (player != nullptr && !game->Battling() && !game->Restarting && !player->Targ &&
          game->GetReachableCharacters(player).empty())
        return true;
    }
    return false;
  }
  bool SideBySide(glm::ivec2 a, glm::ivec2 b) const { return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1; }

  // The order matters: the library is built on the host's world, so the host has to be created
  // first and destroyed last.
  platform::HeadlessHost host;
  platform::TemplateLibrary library;
  platform::InputState input;
  TinyPyramidGame* game = nullptr;
};

// The clicker's puzzle played by dragging towers with the finger. Seven drags solve it: the player's
// tower down into the 4 and the 9, then its group and the towers beside it up and down the staircase.
TEST_P(TinyPyramidSceneTest, TheClickerPuzzleIsPlayedByDragsToTenThousandAndOne) {
  Load("onboarding/pyramid/scenario_clicker");
  ASSERT_NE(dynamic_cast<TinyClickerPyramid*>(game->CurrentScenario()), nullptr);
  // The player and twelve opponents, which gives the twelve gains counted in passed.
  ASSERT_EQ(game->Characters().size(), 13U);
  Frames(60 * 3);
  EXPECT_TRUE(game->Overlay()->_pointerRoot->ActiveSelf()) << "the hand presses on the player's tower";
  Capture("tiny_pyramid_clicker_start");
  std::vector<int> counters{game->Player()->GetCounter()};
  std::vector<int> steps;
  game->OnStep().Add(generic::Handler<int>::Closure([&steps](int n) { steps.push_back(n); }));
  // Every counter the player's character passes through, one a beaten character.
  std::vector<int> passed{game->Player()->GetCounter()};
  game->OnOpponentDisable().Add(
      generic::Handler<int>::Closure([&](int) { passed.push_back(game->Player()->GetCounter()); }));
  struct Move {
    glm::ivec2 cell;
    int level;
  };
  // The order is part of the solution, since the player must meet the opponents in rising
  // strength: a number above its own would cost a restart.
  const Move moves[] = {{{3, 3}, 5}, {{2, 2}, 5}, {{2, 2}, 4}, {{1, 3}, 5},
                        {{1, 3}, 6}, {{1, 3}, 7}, {{1, 3}, 8}};
  for (const Move& move : moves) {
    ASSERT_TRUE(DragTo(game->GetTower(move.cell), move.level)) << move.cell.x << "," << move.cell.y;
    // One drag can set off several fights, so the next waits until the last of them is over and
    // the towers won have joined the group.
    ASSERT_TRUE(Settle());
    counters.push_back(game->Player()->GetCounter());
    if (move.level == 6) Capture("tiny_pyramid_clicker_play");
  }
  // The counter after each drag, with the starting 5 in front. The first drag takes the 4 and the
  // 9: 5 + 4 + 9 = 18.
  EXPECT_EQ(counters, (std::vector<int>{5, 18, 31, 121, 441, 1461, 5001, 10001}));
  // Here each fight shows, so the first drag appears as 5, 9, 18. A different order of fights
  // would change this list even if the totals above stayed the same.
  EXPECT_EQ(passed, (std::vector<int>{5, 9, 18, 31, 61, 121, 231, 441, 881, 1461, 2901, 5001, 10001}));
  EXPECT_TRUE(game->IsCompleted());
  EXPECT_EQ(game->RestartCount(), 0);
  EXPECT_EQ(static_cast<int>(steps.size()), game->Steps());
  EXPECT_FALSE(game->Overlay()->_pointerRoot->ActiveSelf()) << "the first touch sent the hand away";
  for (const auto& tower : game->TowerList()) {
    // A tower that begins below 4 may stay there but never sinks under its first level; the others
    // keep to the band from 4 to 9.
    EXPECT_GE(tower->Level, tower->InitialLevel < 4 ? tower->InitialLevel : 4);
    EXPECT_LE(tower->Level, 9);
  }
  Frames(60);
  Capture("tiny_pyramid_clicker_end");
}

// A touch sends the hint away, even a quick drag of another tower while the hand is still fading in.
TEST_P(TinyPyramidSceneTest, TheClickerHintGoesAtTheFirstTouch) {
  Load("onboarding/pyramid/scenario_clicker");
  Frames(60 * 2 + 20);
  ASSERT_TRUE(game->Overlay()->_pointerRoot->ActiveSelf());
  ASSERT_TRUE(DragTo(game->GetTower(glm::ivec2(0, 4)), 5));
  // Waits well past the hint's own fade, so a hand that came back after the touch would be seen.
  Frames(60 * 4);
  EXPECT_FALSE(game->Overlay()->_pointerRoot->ActiveSelf());
  EXPECT_EQ(game->Steps(), 1);
  EXPECT_EQ(game->Player()->GetCounter(), 5) << "the drag joined nothing to the player";
}

// Played on its own, the camera flies in with the board still, the hand shows three drags that the
// script makes (the first ends in a loss and a new board), and then the board is the player's.
TEST_P(TinyPyramidSceneTest, TheTutorialShowsItsDragsAndThenOpensTheBoard) {
  Load(nullptr);
  auto* scenario = dynamic_cast<TinyPyramidScenario1*>(game->CurrentScenario());
  ASSERT_NE(scenario, nullptr);
  ASSERT_NE(scenario->TopCharacter(), nullptr);
  EXPECT_EQ(scenario->TopCharacter()->Type, Type::None) << "the showcase's figure on top is never fought";
  const glm::vec3 start = game->Camera()->OwnerNode().Position();
  EXPECT_GT(glm::length(start - scenario->InitCameraPosition()), 1)
      << "the flight starts away from the board";
  // 140 frames, about two and a third seconds: the script is under way, but the board has not been
  // released yet.
  Frames(60 * 2 + 20);
  EXPECT_FALSE(game->TouchEnabled) << "the script keeps the board closed";
  EXPECT_TRUE(game->Restarting) << "the board stands still through the flight's first second";
  Capture("tiny_pyramid_tutorial_flight");
  bool handShown = false;
  int frames = 0;
  // Waits for the script to open the board, for at most 90 seconds of play.
  for (; frames < 60 * 90 && !game->TouchEnabled; ++frames) {
    Frames(1);
    // The hand counts as shown only while a tower is held, which ties it to a scripted drag.
    if (!handShown && game->Selected() != nullptr && game->Overlay()->_pointerRoot->ActiveSelf()) {
      handShown = true;
      Capture("tiny_pyramid_tutorial_drag");
    }
  }
  ASSERT_TRUE(game->TouchEnabled) << "the script opens the board at its end";
  EXPECT_TRUE(handShown);
  EXPECT_GT(glm::length(game->Camera()->OwnerNode().Position() - start), 1);
  EXPECT_LT(glm::length(game->Camera()->OwnerNode().Position() - scenario->InitCameraPosition()), 1e-3F);
  EXPECT_EQ(game->RestartCount(), 1) << "the first drag leads into the 50, which is too strong";
  // The number is built up anew after the loss: 5 + 1 + 4 = 10. The gains before a restart don't
  // carry over.
  EXPECT_EQ(game->Player()->GetCounter(), 10) << "then the 1 and the 4";
  // The home tower and the two that were won after the restart.
  EXPECT_EQ(game->TowerLink().size(), 3U);
  EXPECT_EQ(game->Steps(), 0) << "scripted drags are not the player's steps";
  EXPECT_FALSE(game->IsCompleted());
  Frames(90);
  Capture("tiny_pyramid_tutorial_end");
}

// The last argument names the cases after their layouts, where the default would be plain numbers.
INSTANTIATE_TEST_SUITE_P(Layouts, TinyPyramidSceneTest,
                         ::testing::Values(Layout{"portrait", {720, 1280}}, Layout{"landscape", {1280, 720}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvik::onboarding
