#include <gtest/gtest.h>

#include "engine/fx/prefab_fx.h"
#include "features/autochess/install.h"
#include "features/autochess/scene/chess_location.h"
#include "features/autochess/scene/chess_scene_controller.h"
#include "features/battler/install.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/templates/template_library.h"
#include "platform/world/world_components.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::autochess {
namespace {

TEST(BoardTemplatesTest, EveryAutochessTemplateLoadsAndBothBoardsMatchTheBattleField) {
  ui::testing::InstallTestComponents();
  platform::InstallWorldComponents();
  engine::InstallEngineComponents(platform::ComponentRegistry::Global());
  battler::InstallComponents(platform::ComponentRegistry::Global());
  InstallComponents(platform::ComponentRegistry::Global());
  platform::World world;
  platform::TemplateLibrary library(world, ui::testing::ContentRoot());
  library.LoadTheme();
  for (const std::string& error : library.CheckAll()) {
    if (error.find("content/autochess/") != std::string::npos) ADD_FAILURE() << error;
  }
  for (const char* name : {"autochess/board/location_portrait", "autochess/board/location_landscape"}) {
    const auto* location = library.Get(name).GetComponent<ChessLocation>();
    ASSERT_NE(location, nullptr) << name;
    // Battle indexes and snapshot halves count over the shared field of six by eight.
    EXPECT_EQ(location->Width, 6) << name;
    EXPECT_EQ(location->Height, 8) << name;
    EXPECT_EQ(location->OwnHeight, 4) << name;
    EXPECT_EQ(location->Slots().size(), 6U) << name;
  }
  EXPECT_NE(library.Get("autochess/board/scene")
                .GetComponentInChildren<ChessSceneController>(platform::Search::IncludeInactive),
            nullptr);
}

}  // namespace
}  // namespace orvik::features::autochess
