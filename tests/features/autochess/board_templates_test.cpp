/*
 * Loads the real autochess templates from the content root and checks that they agree with the
 * numbers the code counts on. Component types are registered first, then the library is created
 * and its theme loaded, and only then are templates checked or fetched. The board and HUD checks
 * run once for each of the portrait and landscape layouts.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/fx/prefab_fx.h"
#include "features/autochess/hud/chess_ui.h"
#include "features/autochess/install.h"
#include "features/autochess/scene/chess_location.h"
#include "features/autochess/scene/chess_scene_controller.h"
#include "features/battler/install.h"
#include "features/ratings/install.h"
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
  ratings::InstallComponents(platform::ComponentRegistry::Global());
  InstallComponents(platform::ComponentRegistry::Global());
  platform::World world;
  platform::TemplateLibrary library(world, ui::testing::ContentRoot());
  library.LoadTheme();
  // CheckAll also reports on templates of other features, so errors are filtered by path.
  // ADD_FAILURE does not stop the test, so one run lists every autochess error.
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
  // Each tier of heroes has a colour of its own in both layouts of the match.
  for (const char* name : {"autochess/hud/chess_ui_portrait", "autochess/hud/chess_ui_landscape"}) {
    platform::Node& hud = library.Instantiate(name, nullptr);
    const auto* ui = hud.GetComponentInChildren<ChessUI>(platform::Search::IncludeInactive);
    ASSERT_NE(ui, nullptr) << name;
    // Colours are compared as text made of red, green and blue. Two tiers sharing a colour would
    // collapse into one entry and leave the set smaller than eight; a difference in alpha alone
    // would not count.
    std::set<std::string> colours;
    for (std::int32_t tier = 1; tier <= 8; ++tier) {
      const platform::Color colour = ui->GetTierColor(tier);
      // White is what GetTierColor gives for a tier beyond its table, as tier 9 shows below, so
      // white within 1 to 8 would look the same as a missing entry.
      EXPECT_NE(colour, platform::colors::White) << name << " tier " << tier;
      colours.insert(fmt::format("{}/{}/{}", colour.r, colour.g, colour.b));
    }
    EXPECT_EQ(colours.size(), 8u) << name;
    EXPECT_EQ(ui->GetTierColor(9), platform::colors::White) << "beyond the table";
  }
  EXPECT_NE(library.Get("autochess/board/scene")
                .GetComponentInChildren<ChessSceneController>(platform::Search::IncludeInactive),
            nullptr);
}

}  // namespace
}  // namespace orvik::features::autochess
