/*
 * Runs the chess tester beside the real board template on a headless host, with time advanced by
 * hand in fixed frames. Each test builds its own ChessTesterWorld, which installs the components,
 * instantiates the board scene and wires the tester to it before any frame runs. One test follows
 * the countdown through a wrap and then steps the demonstration routine itself; the other takes
 * the board reference away and checks that frames change nothing.
 */
#include <gtest/gtest.h>

#include "devtools/chess_test/chess_tester.h"
#include "engine/fx/prefab_fx.h"
#include "features/autochess/install.h"
#include "features/autochess/scene/chess_location.h"
#include "features/autochess/scene/chess_scene_controller.h"
#include "features/battler/install.h"
#include "generic/routines/routine.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/templates/instantiate.h"
#include "platform/templates/template_library.h"
#include "platform/world/world_components.h"
#include "ui/support/ui_fixture.h"

namespace orvik::devtools {
namespace {

using features::autochess::ChessSceneController;

// The game's board scene with a tester beside it, and the two markers.
struct ChessTesterWorld {
  platform::HeadlessHost host;
  // Declared after host, so it is destroyed first, while the world it was built on still exists.
  // It is a pointer because the constructor body creates it after the component installers have
  // run.
  std::unique_ptr<platform::TemplateLibrary> library;
  ChessSceneController* board = nullptr;
  ChessTester* tester = nullptr;
  platform::Node* cell = nullptr;
  platform::Node* card = nullptr;

  ChessTesterWorld() {
    ui::testing::InstallTestComponents();
    platform::InstallWorldComponents();
    engine::InstallEngineComponents(platform::ComponentRegistry::Global());
    features::battler::InstallComponents(platform::ComponentRegistry::Global());
    features::autochess::InstallComponents(platform::ComponentRegistry::Global());
    library = std::make_unique<platform::TemplateLibrary>(host.GetWorld(), ui::testing::ContentRoot());
    library->LoadTheme();
    platform::Scene& scene = host.GetWorld().CreateScene("Chess");
    platform::Node& root =
        platform::Instantiate(library->Get("autochess/board/scene"), &scene.CreateRoot("Match"));
    root.SetActive(true);
    // Inactive nodes are searched too, so the controller is found even when its own node is
    // switched off in the template.
    board = root.GetComponentInChildren<ChessSceneController>(platform::Search::IncludeInactive);
    platform::Node& testerNode = scene.CreateRoot("Tester");
    cell = &testerNode.AddChild("Cell");
    card = &testerNode.AddChild("CardMarker");
    tester = &testerNode.AddComponent<ChessTester>();
    tester->ChessSceneController = board;
    tester->_selectionRoot = cell;
    tester->_selectionV = &cell->AddChild("V");
    tester->_selectionH = &cell->AddChild("H");
    tester->_cardSelectionRoot = card;
  }
};

TEST(ChessTesterTest, TheBoardComesOnWithoutAMatchAndTheCountdownLoopsEveryThirtySeconds) {
  ChessTesterWorld world;
  ASSERT_NE(world.board, nullptr);
  world.host.RunFrames(1, 0.1);
  EXPECT_NE(world.board->Location(), nullptr);
  const float first = world.tester->TimeLeft();
  EXPECT_GT(first, 29.0F);
  EXPECT_LT(first, 30.0F);
  // Ten frames of 0.1 take one second off the countdown.
  world.host.RunFrames(10, 0.1);
  EXPECT_NEAR(world.tester->TimeLeft(), first - 1.0F, 1e-3F);
  // Down to nothing, then round again from thirty.
  float last = world.tester->TimeLeft();
  bool wrapped = false;
  // 400 frames of 0.1 cover 40 seconds, more than one full countdown, so a wrap must fall inside;
  // the limit makes a stuck countdown fail instead of looping forever.
  for (int i = 0; i < 400 && !wrapped; ++i) {
    world.host.RunFrames(1, 0.1);
    const float now = world.tester->TimeLeft();
    EXPECT_GE(now, 0.0F);
    EXPECT_LT(now, 30.0F);
    wrapped = now > last;
    // The overshoot carries into the next round: from 0.05 left, a 0.1 step gives 29.95, not a
    // fresh 30.
    if (wrapped) EXPECT_NEAR(now, last - 0.1F + 30.0F, 1e-3F);
    last = now;
  }
  EXPECT_TRUE(wrapped);
  // Nothing is selected and no card is under the pointer: both markers hide.
  EXPECT_FALSE(world.cell->ActiveSelf());
  EXPECT_FALSE(world.card->ActiveSelf());
  // With no card on the board the moving demonstration ends at once.
  auto demo = generic::Routine::Run(world.tester->Upd());
  demo->MoveNext();
  EXPECT_TRUE(demo->IsFinished());
}

TEST(ChessTesterTest, WithoutABoardTheTesterDoesNothing) {
  ChessTesterWorld world;
  world.tester->ChessSceneController = nullptr;
  world.host.RunFrames(3, 0.5);
  EXPECT_FLOAT_EQ(world.tester->TimeLeft(), 0.0F);
  // The marker stays as it was created, whereas with a board the tester hides it.
  EXPECT_TRUE(world.cell->ActiveSelf());
}

}  // namespace
}  // namespace orvik::devtools
