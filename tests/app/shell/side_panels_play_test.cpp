#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/shell/list_place_check.h"
#include "app/shell/lit_tab_check.h"
#include "app/shell/play_session.h"
#include "app/shell/scroll_bar_check.h"
#include "engine/rendering/game_camera.h"
#include "generic/enums/enums.h"
#include "model/ui/view_type.h"
#include "platform/canvas/rect_transform.h"
#include "platform/input/input_events.h"
#include "platform/scene/node.h"
#include "platform/widgets/button.h"
#include "platform/world/camera.h"
#include "platform/world/world_renderable.h"
#include "ui/popups/exit_popup.h"
#include "ui/scene/monster_animation_controller.h"
#include "ui/scene/obstacle_controller.h"
#include "ui/scene/scene_controller.h"

namespace orvik::app {
namespace {

using model::ViewType;

// The two side panels of the wide layout, played by taps: a screen of the left side opened from its
// tab while a screen of the right panel stands takes the side panel's place, and the right panel gives
// way with its frame, so that the fight keeps the rest of the screen rather than a slot between them.
class SidePanelsPlay : public testing::PlaySession {
 protected:
  // The right panel opens on the HUD's bank button; its gear tab leads to the settings.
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
    ASSERT_TRUE(Settled());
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
    ASSERT_TRUE(Settled());
  }
}

// In the wide layout the left frame's tab column stays beside the screens that stand in the side
// panel's place without a tab of their own, opened from the menus, the HUD and the heroes' screen: the
// tab lit is the one whose screen stands, the heroes' for the heroes' own pages, and none beside a
// screen of no tab, where the tab of the screen that gave way stayed lit. A dialog over the heroes
// leaves their tab lit.
TEST_F(SidePanelsPlay, TheLitTabIsTheOneOfTheScreenThatStandsInTheSidePanelsPlace) {
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  struct Case {
    ViewType opens;
    const char* lit;
    bool over = false;  // stands over the heroes, who stay open
  };
  for (const Case& c :
       {Case{ViewType::WeeklyRatingsView, "none"}, Case{ViewType::ClanChatView, "none"},
        Case{ViewType::SendLetterView, "none"}, Case{ViewType::GildedHeroesView, "_heroesTab"},
        Case{ViewType::LootView, "_heroesTab"}, Case{ViewType::InfinityGemView, "_heroesTab"},
        Case{ViewType::CraftView, "_heroesTab", true}, Case{ViewType::ArtifactsView, "_artifactsTab"},
        Case{ViewType::DailyTasksView, "_heroesTab", true}}) {
    SCOPED_TRACE(generic::EnumToString(c.opens));
    screens->OpenPanelByView(ViewType::HeroesView, {}, true, true);
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::HeroesView); }, 10));
    ASSERT_TRUE(Settled());
    ASSERT_EQ(testing::LitLeftTabs(UiRoot()), "_heroesTab");

    screens->OpenPanelByView(c.opens, {}, true, true);
    ASSERT_TRUE(Await([&] { return ViewActive(c.opens); }, 20));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(ViewActive(ViewType::HeroesView), c.over) << "the screen took the heroes' place, or not";
    EXPECT_TRUE(ViewActive(ViewType::LeftView)) << "the frame and its tab column stay";
    EXPECT_EQ(testing::LitLeftTabs(UiRoot()), c.lit);
    if (c.opens == ViewType::WeeklyRatingsView) Save("side_panel_tabs_weekly_ratings_wide");
    if (c.over) {
      screens->HideView(c.opens, false);
      ASSERT_TRUE(Settled());
    }
  }
}

// The side panel folded away takes the screen standing in it along, the heroes' own pages as the list,
// and its tab goes dark with it: the column lights no tab beside the bare fight, where the heroes' tab
// stayed lit over a page folded out of sight. Unfolded, the panel brings its screen back under a lit tab.
TEST_F(SidePanelsPlay, AFoldedSidePanelLightsNoTab) {
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  // The side panel's fold arrow of the wide HUD, tapped where it stands.
  auto tapTheArrow = [&] {
    platform::Node* arrow = testing::NodeNamed(ViewNode(ViewType::GameHUDView), "_hideLeftPanelButton");
    ASSERT_NE(arrow, nullptr);
    game->Host().Tap(platform::RectTransform::Of(*arrow).WorldBounds().Center());
  };
  // The craft rests the arrow beside it: its panel does not fold under it.
  for (ViewType page :
       {ViewType::HeroesView, ViewType::GildedHeroesView, ViewType::LootView, ViewType::InfinityGemView}) {
    SCOPED_TRACE(generic::EnumToString(page));
    screens->OpenPanelByView(ViewType::HeroesView, {}, true, true);
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::HeroesView); }, 10));
    if (page != ViewType::HeroesView) {
      screens->OpenPanelByView(page, {}, true, true);
      ASSERT_TRUE(Await([&] { return ViewActive(page); }, 20));
    }
    ASSERT_TRUE(Settled());
    ASSERT_EQ(testing::LitLeftTabs(UiRoot()), "_heroesTab");

    ASSERT_NO_FATAL_FAILURE(tapTheArrow());
    ASSERT_TRUE(Await([&] { return screens->GetLeftPanelState() == model::LeftPanelState::Hidden; }, 10));
    ASSERT_TRUE(Settled());
    EXPECT_FALSE(ViewActive(page)) << "the page went with its panel";
    EXPECT_EQ(testing::LitLeftTabs(UiRoot()), "none");

    ASSERT_NO_FATAL_FAILURE(tapTheArrow());
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::HeroesView) || ViewActive(page); }, 10));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(testing::LitLeftTabs(UiRoot()), "_heroesTab");
  }
}

// The right panel opened from the HUD takes the side panel's place with the screen in it, and the tab
// of that screen goes dark with it: the column lights no tab beside the bank or the settings, where the
// tab of the heroes or the artifacts stayed lit with no screen of theirs on the screen. Closed, the
// right panel gives the place back to the screen and its lit tab.
TEST_F(SidePanelsPlay, TheRightPanelLeavesNoTabLitForTheScreenThatGaveWay) {
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  for (const auto& [tab, opens] :
       {std::pair{"_heroesTab", ViewType::HeroesView}, std::pair{"_artifactsTab", ViewType::ArtifactsView}}) {
    SCOPED_TRACE(tab);
    ASSERT_NO_FATAL_FAILURE(OpenTab(tab, opens));
    ASSERT_TRUE(Settled());
    ASSERT_EQ(testing::LitLeftTabs(UiRoot()), tab);
    Press(One(ViewNode(ViewType::GameHUDView), "_bankButton"));
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::BankView); }, 10)) << "the bank opens";
    ASSERT_TRUE(Settled());
    const platform::Rect bank = platform::RectTransform::Of(ViewNode(ViewType::BankView)).WorldBounds();
    EXPECT_GT(bank.x, Landscape.x * 0.5F) << "the bank stands on the right";
    EXPECT_EQ(ViewActive(opens) && platform::RectTransform::Of(ViewNode(opens)).WorldBounds().Right() > 120,
              false)
        << "the side panel's screen gave way to the bank";
    EXPECT_EQ(testing::LitLeftTabs(UiRoot()), "none") << "beside the bank";
    ASSERT_NO_FATAL_FAILURE(OpenTab("_settingsTab", ViewType::SettingsView));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(testing::LitLeftTabs(UiRoot()), "none") << "beside the settings";
    game->Host().KeyPress(platform::keys::kEscape);
    ASSERT_TRUE(Await([&] { return !ViewActive(ViewType::RightView); }, 10)) << "the right panel closes";
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(ViewActive(opens)) << "the screen came back to its place";
    EXPECT_EQ(testing::LitLeftTabs(UiRoot()), tab) << "under its lit tab";
  }
}

// A screen laid over the middle that opens from beside the right panel, while the side panel is folded
// away for it, stays the current screen: the back key puts it away and leads back to a fight that a tap
// reaches. The side panel came back as the right one closed and took the current screen from it, so that
// the elite heroes or the chat stood over the fight while the back key folded the panel and then opened
// and closed the exit question by turns.
TEST_F(SidePanelsPlay, AScreenOverTheMiddleOpenedFromBesideTheRightPanelIsPutAwayByTheBackKey) {
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  struct Case {
    const char* name;
    ViewType opens;
  };
  for (const Case& c : {Case{"the elite heroes from the bank's heroes tab", ViewType::EliteHeroes},
                        Case{"the chat from the HUD's preview", ViewType::ClanChatView}}) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(OpenTab("_artifactsTab", ViewType::ArtifactsView));
    ASSERT_TRUE(Settled());
    Press(One(ViewNode(ViewType::GameHUDView), "_bankButton"));
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::BankView); }, 10)) << "the right panel opens";
    ASSERT_TRUE(Settled());
    ASSERT_EQ(screens->GetLeftPanelState(), model::LeftPanelState::Hidden)
        << "the side panel folds away for the right panel";
    if (c.opens == ViewType::EliteHeroes) {
      ASSERT_NO_FATAL_FAILURE(OpenTab("_bankHeroesTab", ViewType::BankView));
      ASSERT_TRUE(Settled());
      platform::Node* addon = testing::NodeNamed(ViewNode(ViewType::BankView), "bank_addon");
      ASSERT_NE(addon, nullptr) << "the bank's heroes tab starts with the elite heroes' cell";
      TapOn(*addon);
    } else {
      Press(One(ViewNode(ViewType::GameHUDView), "_previewButton"));
    }
    ASSERT_TRUE(Await([&] { return ViewActive(c.opens); }, 10));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(generic::EnumToString(screens->CurrentView()), generic::EnumToString(c.opens))
        << "the screen over the middle is the current one";

    for (int press = 0; press < 3 && ViewActive(c.opens); ++press) {
      game->Host().KeyPress(platform::keys::kEscape);
      ASSERT_TRUE(Settled());
    }
    EXPECT_FALSE(ViewActive(c.opens)) << "the back key put it away";
    for (int press = 0; press < 3 && screens->CurrentView() != ViewType::GameHUDView; ++press) {
      game->Host().KeyPress(platform::keys::kEscape);
      ASSERT_TRUE(Settled());
    }
    EXPECT_EQ(generic::EnumToString(screens->CurrentView()), "GameHUDView") << "back at the fight";
    EXPECT_FALSE(ui::ExitPopup::IsVisible());
  }
}

// A tab of the side panel tapped beside a screen laid over the middle or standing in the panel's place
// opens its screen there, and that screen gives way: it stood on over the fight while the tab's screen
// took the current view, so that the back key folded the panel and then opened and closed the exit
// question by turns with the chat or the abilities still standing.
TEST_F(SidePanelsPlay, ATabTappedBesideAScreenOverTheMiddleTakesTheCurrentViewAndThatScreenGivesWay) {
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  struct Case {
    const char* button;
    ViewType over;
    const char* tab;
    ViewType opens;
  };
  for (const Case& c :
       {Case{"_previewButton", ViewType::ClanChatView, "_heroesTab", ViewType::HeroesView},
        Case{"_previewButton", ViewType::ClanChatView, "_clansButton", ViewType::ClansMenuView},
        Case{"_abilitiesButton", ViewType::AbilitiesView, "_achievementsTab", ViewType::AchievementsView}}) {
    SCOPED_TRACE(std::string(c.button) + " then " + c.tab);
    Press(One(ViewNode(ViewType::GameHUDView), c.button));
    ASSERT_TRUE(Await([&] { return ViewActive(c.over); }, 10));
    ASSERT_TRUE(Settled());
    platform::Node* tab = testing::NodeNamed(UiRoot(), c.tab);
    ASSERT_NE(tab, nullptr);
    TapOn(*tab);
    ASSERT_TRUE(Await([&] { return screens->CurrentView() == c.opens; }, 10));
    ASSERT_TRUE(Settled());
    EXPECT_FALSE(ViewActive(c.over)) << "the screen over the middle gave way";

    for (int press = 0; press < 3 && screens->CurrentView() != ViewType::GameHUDView &&
                        screens->CurrentView() != ViewType::Undefined;
         ++press) {
      game->Host().KeyPress(platform::keys::kEscape);
      ASSERT_TRUE(Settled());
    }
    EXPECT_FALSE(ViewActive(c.over));
    EXPECT_FALSE(ViewActive(c.opens)) << "the back key folded the panel with its screen";
    EXPECT_FALSE(ui::ExitPopup::IsVisible());
  }
}

// The tab column beside the craft shows and takes its taps: a tab tapped there puts the craft away and
// opens its own screen in the side panel's place, with its tab lit.
TEST_F(SidePanelsPlay, ATabTappedBesideTheCraftOpensItsScreenInTheCraftsPlace) {
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  for (const auto& [tab, opens] : {std::pair{"_achievementsTab", ViewType::AchievementsView},
                                   std::pair{"_heroesTab", ViewType::HeroesView}}) {
    SCOPED_TRACE(tab);
    screens->OpenPanelByView(ViewType::HeroesView, {}, true, true);
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::HeroesView); }, 10));
    screens->OpenPanelByView(ViewType::CraftView, {}, true, true);
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::CraftView); }, 10));
    ASSERT_TRUE(Settled());
    ASSERT_NO_FATAL_FAILURE(OpenTab(tab, opens));
    ASSERT_TRUE(Settled());
    EXPECT_FALSE(ViewActive(ViewType::CraftView)) << "the craft gave way";
    EXPECT_EQ(testing::LitLeftTabs(UiRoot()), tab);
  }
}

// The tab column beside the expanded hero and beside a PvP item's details shows and takes its taps, as
// beside the craft, where their dim lay over it: a tab tapped there puts them away and opens its own
// screen in their place, with its tab lit.
TEST_F(SidePanelsPlay, ATabTappedBesideTheExpandedHeroOrAnItemsDetailsOpensItsScreenInTheirPlace) {
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  screens->OpenPanelByView(ViewType::HeroesView, {}, true, true);
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::HeroesView); }, 10));
  ASSERT_TRUE(Settled());
  Press(One(ViewNode(ViewType::HeroesView), "_expandButton"));
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::HeroExpandedView); }, 10));
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(OpenTab("_pvpTab", ViewType::PVPView));
  ASSERT_TRUE(Settled());
  EXPECT_FALSE(ViewActive(ViewType::HeroExpandedView)) << "the expanded hero gave way";
  EXPECT_EQ(testing::LitLeftTabs(UiRoot()), "_pvpTab");

  platform::Node* badge = nullptr;
  ASSERT_TRUE(Await(
      [&] {
        for (auto* button : ViewNode(ViewType::PVPView).GetComponentsInChildren<platform::Button>())
          if (badge == nullptr && button->OwnerNode().Name() == "_abilityButton" &&
              button->OwnerNode().ActiveInHierarchy())
            badge = &button->OwnerNode();
        return badge != nullptr;
      },
      10))
      << "an item's badge";
  Press(*badge->GetComponent<platform::Button>());
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::PVPItemExpandedView); }, 10));
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(OpenTab("_heroesTab", ViewType::HeroesView));
  ASSERT_TRUE(Settled());
  EXPECT_FALSE(ViewActive(ViewType::PVPItemExpandedView)) << "the item's details gave way";
  EXPECT_EQ(testing::LitLeftTabs(UiRoot()), "_heroesTab");
}

// A screen in the wide side panel's place draws the panel's edge itself: the frame behind it lays only
// its ground, where its own edge ran a few pixels over the screen's top edge and under its foot, two
// gold lines along the panel. Each screen of the left frame's tabs and the clans' frame is read.
TEST_F(SidePanelsPlay, TheScreenInTheSidePanelsPlaceDrawsTheOnlyEdgeOfItsFrame) {
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "the frame is read as drawn";
  for (ViewType type : {ViewType::HeroesView, ViewType::AchievementsView, ViewType::ArtifactsView,
                        ViewType::PVPView, ViewType::ClansMenuView}) {
    SCOPED_TRACE(generic::EnumToString(type));
    screens->OpenPanelByView(type, {}, true, true);
    ASSERT_TRUE(Await([&] { return ViewActive(type); }, 10));
    ASSERT_TRUE(Settled());
    const platform::Rect place = platform::RectTransform::Of(ViewNode(type)).WorldBounds();
    const platform::Image frame = Drawn();
    // The band over the screen's own top edge and the one under its foot, clear of the corners.
    const float x = place.x + 30, width = place.width - 60;
    EXPECT_LT(testing::GoldShareWithin(frame, {x, place.Top() - 3, width, 3}), 0.05F) << "over the screen";
    EXPECT_LT(testing::GoldShareWithin(frame, {x, place.y, width, 3}), 0.05F) << "under the screen";
  }
}

// The gold runs met along a line of the drawn frame from `from` to `to` (in the window's units, y up):
// each edge that the line crosses is one run.
int GoldRunsAlong(const platform::Image& frame, glm::vec2 from, glm::vec2 to) {
  const int steps = static_cast<int>(std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)));
  int runs = 0;
  bool inGold = false;
  for (int i = 0; i <= steps; ++i) {
    const glm::vec2 at =
        from + (to - from) * (static_cast<float>(i) / static_cast<float>(std::max(steps, 1)));
    const int x = static_cast<int>(at.x), y = frame.Height() - 1 - static_cast<int>(at.y);
    if (x < 0 || y < 0 || x >= frame.Width() || y >= frame.Height()) continue;
    const platform::Rgba8 p = frame.At(x, y);
    const bool gold = p.r >= 150 && p.g >= 90 && p.b <= 110 && p.r - p.b >= 80;
    if (gold && !inGold) ++runs;
    inGold = gold;
  }
  return runs;
}

// A screen of the right panel draws the panel's edge itself, as the left panel's screens do: the frame
// behind it lays only its ground, where its own edge ran beside the screen's at its left and under its
// foot, two gold lines along the panel, in the wide layout as under the tall one's tabs. The bank's
// treasury under its few lots stands in a frame of its own, so that its foot has an edge too. Each
// tab's screen is read across its left edge and its foot.
class RightPanelEdgePlay : public SidePanelsPlay, public ::testing::WithParamInterface<bool> {};

TEST_P(RightPanelEdgePlay, TheScreenInTheRightPanelsPlaceDrawsTheOnlyEdgeOfItsFrame) {
  const bool wide = GetParam();
  ASSERT_NO_FATAL_FAILURE(Launch(wide ? Landscape : Portrait));
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "the frame is read as drawn";
  Press(One(ViewNode(ViewType::GameHUDView), "_bankButton"));
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::BankView) || ViewActive(ViewType::MailView); }, 10));
  struct Case {
    const char* tab;
    ViewType opens;
    const char* picture;
  };
  for (const Case& c : {Case{"_bankTab", ViewType::BankView, "right_panel_edge_bank"},
                        Case{"_mailTab", ViewType::MailView, "right_panel_edge_mail"},
                        Case{"_statisticsTab", ViewType::StatisticsView, "right_panel_edge_statistics"},
                        Case{"_settingsTab", ViewType::SettingsView, "right_panel_edge_settings"}}) {
    SCOPED_TRACE(c.tab);
    ASSERT_NO_FATAL_FAILURE(OpenTab(c.tab, c.opens));
    ASSERT_TRUE(Settled());
    Save(std::string(c.picture) + (wide ? "_wide" : "_tall"));
    const platform::Rect place = platform::RectTransform::Of(ViewNode(c.opens)).WorldBounds();
    const platform::Image frame = Drawn();
    // Across the left edge at a few heights, clear of the corners, and across the foot at a few places.
    for (float share : {0.3F, 0.5F, 0.7F}) {
      const float y = place.y + share * place.height;
      EXPECT_EQ(GoldRunsAlong(frame, {place.x - 16, y}, {place.x + 16, y}), 1)
          << "one edge at the left, at " << share << " of the height";
      const float x = place.x + share * place.width;
      EXPECT_EQ(GoldRunsAlong(frame, {x, place.y - 4}, {x, place.y + 24}), 1)
          << "one edge at the foot, at " << share << " of the width";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, RightPanelEdgePlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Wide" : "Tall"; });

// The monsters the scene shows (the one fought and the next one beside it) stand whole in the part of
// the screen that the panels leave it: in the wide layout with a right panel open as without one, and in
// the tall one. The neighbour stood cut at the right panel's edge, half behind it.
class SceneSlotPlay : public SidePanelsPlay {
 protected:
  void FindTheScene() {
    auto* scene =
        dynamic_cast<ui::scene::SceneController*>(container->Resolve<ui::scene::ISceneController>());
    ASSERT_NE(scene, nullptr);
    monsters = dynamic_cast<ui::scene::ObstacleController*>(scene->ObstacleController());
    ASSERT_NE(monsters, nullptr);
    ASSERT_TRUE(Await([&] { return monsters->Monsters().size() >= 2; }, 10)) << "a monster waits beside";
    camera = container->Resolve<engine::IGameCamera>()->Camera();
    ASSERT_NE(camera, nullptr);
  }

  // The camera's view lies between `slotLeft` and `slotRight`, and every monster drawn in it is drawn
  // whole, its drawings' boxes crossing neither of its side edges; two of them at least stand in it.
  void ExpectWholeInView(const char* where, float slotLeft, float slotRight) {
    SCOPED_TRACE(where);
    const platform::Rect view = camera->PixelRect();
    EXPECT_GE(view.x, slotLeft - 1) << "the view begins where the left panel ends";
    EXPECT_LE(view.Right(), slotRight + 1) << "the view ends where the right panel begins";
    int seen = 0;
    for (const auto& ref : monsters->Monsters()) {
      const ui::scene::MonsterAnimationController* monster = ref.Get();
      if (monster == nullptr) continue;
      float low = view.Right(), high = view.x;
      for (platform::WorldRenderable* part :
           monster->OwnerNode().GetComponentsInChildren<platform::WorldRenderable>()) {
        const auto box = part->WorldBounds();
        if (!box) continue;
        for (const float x : {box->Min().x, box->Max().x})
          for (const float y : {box->Min().y, box->Max().y}) {
            const glm::vec3 at = camera->WorldToScreenPoint({x, y, box->center.z});
            low = std::min(low, at.x);
            high = std::max(high, at.x);
          }
      }
      if (high <= view.x || low >= view.Right()) continue;  // wholly beyond the view
      ++seen;
      EXPECT_GE(low, view.x - 1) << "a monster cut at the view's left edge, from " << low << " to " << high;
      EXPECT_LE(high, view.Right() + 1) << "a monster cut at the view's right edge, from " << low << " to "
                                        << high << " in a view of " << view.x << " to " << view.Right();
    }
    EXPECT_GE(seen, 2) << "the monster fought and the next one both stand in the view";
  }

  ui::scene::ObstacleController* monsters = nullptr;
  platform::Camera* camera = nullptr;
};

TEST_F(SceneSlotPlay, TheMonstersStandWholeBesideARightPanelInTheWideLayout) {
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_NO_FATAL_FAILURE(FindTheScene());
  ExpectWholeInView("no right panel", engine::BaseGameCamera::LeftOffset, static_cast<float>(Landscape.x));

  Press(One(ViewNode(ViewType::GameHUDView), "_bankButton"));
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::RightView); }, 10));
  ASSERT_TRUE(Settled());
  platform::Node* frame = ViewNode(ViewType::RightView).Find("Frame");
  ASSERT_NE(frame, nullptr);
  const float panelLeft = platform::RectTransform::Of(*frame).WorldBounds().x;
  ASSERT_LT(panelLeft, Landscape.x * 0.7F) << "the right panel stands over the scene's far side";
  ExpectWholeInView("a right panel open, the heroes list folded", engine::BaseGameCamera::LeftOffset,
                    panelLeft);
  ASSERT_NO_FATAL_FAILURE(Save("scene_slot_beside_right_panel_wide"));

  // The heroes list opened again by its arrow takes the right panel's place rather than stand beside
  // it, so that no slot between two panels is left to the scene.
  Press(One(ViewNode(ViewType::GameHUDView), "_hideLeftPanelButton"));
  ASSERT_TRUE(Settled());
  ASSERT_TRUE(ViewActive(ViewType::HeroesView));
  EXPECT_FALSE(ViewActive(ViewType::RightView)) << "the right panel gave way to the heroes list";
  ExpectWholeInView("the heroes list opened again", engine::BaseGameCamera::LeftOffset,
                    static_cast<float>(Landscape.x));
}

TEST_F(SceneSlotPlay, TheMonstersStandWholeInTheTallLayout) {
  ASSERT_NO_FATAL_FAILURE(Launch(Portrait));
  ASSERT_NO_FATAL_FAILURE(FindTheScene());
  ExpectWholeInView("the tall layout", 0, static_cast<float>(Portrait.x));
}

}  // namespace
}  // namespace orvik::app
