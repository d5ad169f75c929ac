#include <gtest/gtest.h>

#include <string>

#include "app/shell/play_session.h"
#include "engine/rendering/game_camera.h"
#include "model/ui/view_type.h"
#include "platform/canvas/rect_transform.h"
#include "platform/input/input_events.h"
#include "platform/scene/node.h"

namespace orvik::app {
namespace {

using model::ViewType;

// The two side panels of the wide layout, played by taps: a screen of the left side opened from its
// tab while a screen of the right panel stands takes the side panel's place, and the right panel gives
// way with its frame, so that the fight keeps the rest of the screen rather than a slot between them.
class SidePanelsPlay : public testing::PlaySession {
 protected:
  // The right panel opens on the HUD's bank button; its gear tab leads to the settings.
  void OpenSettings() {
    Press(One(ViewNode(ViewType::GameHUDView), "_bankButton"));
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::BankView) || ViewActive(ViewType::MailView); }, 10));
    ASSERT_NO_FATAL_FAILURE(OpenTab("_settingsTab", ViewType::SettingsView));
    Frames(Settle);
  }
};

TEST_F(SidePanelsPlay, ALeftScreenOpenedBesideTheRightPanelTakesItsPlaceAndLeavesTheSceneTheRest) {
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  struct Case {
    const char* tab;
    ViewType opens;
  };
  // The clans' button, a button rather than a tab, opens the clans' own frame in the same place.
  for (const Case& c :
       {Case{"_heroesTab", ViewType::HeroesView}, Case{"_achievementsTab", ViewType::AchievementsView},
        Case{"_artifactsTab", ViewType::ArtifactsView}, Case{"_pvpTab", ViewType::PVPView},
        Case{"_clansButton", ViewType::ClansMenuView}}) {
    SCOPED_TRACE(c.tab);
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    ASSERT_TRUE(ViewActive(ViewType::RightView));
    ASSERT_GT(engine::BaseGameCamera::RightOffset, 0) << "the right panel stands over the scene's far side";

    if (c.opens == ViewType::ClansMenuView) {
      Press(One(UiRoot(), c.tab));
      ASSERT_TRUE(Await([&] { return ViewActive(c.opens); }, 10));
    } else {
      ASSERT_NO_FATAL_FAILURE(OpenTab(c.tab, c.opens));
    }
    Frames(Settle);
    const platform::Rect left = platform::RectTransform::Of(ViewNode(c.opens)).WorldBounds();
    EXPECT_LT(left.Right(), Landscape.x * 0.4F) << "the screen stands in the side panel's place";
    EXPECT_FALSE(ViewActive(ViewType::SettingsView)) << "the right panel's screen gave way";
    EXPECT_FALSE(ViewActive(ViewType::RightView)) << "no empty frame stands on the right";
    EXPECT_EQ(engine::BaseGameCamera::RightOffset, 0) << "the scene reaches the screen's right edge";
    EXPECT_GT(Landscape.x - engine::BaseGameCamera::LeftOffset, Landscape.x * 0.6F)
        << "the scene keeps the rest of the screen";
    if (c.opens == ViewType::AchievementsView)
      ASSERT_NO_FATAL_FAILURE(Save("side_panels_left_beside_right_wide"));

    // The back key folds the side panel away before the next pair.
    game->Host().KeyPress(platform::keys::kEscape);
    Frames(Settle);
  }
}

}  // namespace
}  // namespace orvik::app
