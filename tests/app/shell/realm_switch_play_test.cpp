// The move to another realm played by taps against the local server: the settings' realm row opens the
// server list, a new start on the second realm begins a player at the first level without the program
// restarting, and the move back finds the first player as it was left.
#include <gtest/gtest.h>

#include <string>

#include "app/accounts/user_profile_task.h"
#include "app/shell/list_place_check.h"
#include "app/shell/panel_place_check.h"
#include "app/shell/play_session.h"
#include "app/shell/portrait_check.h"
#include "app/shell/readable_text_check.h"
#include "app/support/refused_routes.h"
#include "features/settings/server_list/server_list_view.h"
#include "localization/localization.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "net/session/online_controller.h"
#include "platform/canvas/label.h"
#include "platform/widgets/button.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app {
namespace {

using model::ViewType;

class RealmSwitchPlay : public testing::PlaySession {
 protected:
  platform::Node& Page() { return ViewNode(ViewType::SettingsView); }
  platform::Node& List() { return ViewNode(ViewType::ServerList); }
  model::IUserProfile& User() { return *container->Resolve<model::IUserProfile>(); }
  std::int32_t MaxLevel() { return container->Resolve<model::IProgressProfile>()->MaxReachedLevel(); }

  // Opens the settings from the HUD and taps the realm row's button, scrolling to it as a player would.
  void OpenServerList() {
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    auto reachable = [&] {
      for (auto* button : Page().GetComponentsInChildren<platform::Button>()) {
        if (!button->OwnerNode().ActiveInHierarchy()) continue;
        bool realms = false;
        for (auto* label : button->OwnerNode().GetComponentsInChildren<platform::Label>())
          realms = realms || label->Text() == "Realms";
        if (!realms) continue;
        const glm::vec2 at = platform::RectTransform::Of(button->OwnerNode()).WorldBounds().Center();
        for (auto* hit = game->Host().Canvases().Raycast(at); hit != nullptr; hit = hit->Parent())
          if (hit == &button->OwnerNode()) return true;
      }
      return false;
    };
    ASSERT_TRUE(WheelUntil(Page(), reachable, -3) || WheelUntil(Page(), reachable, 3)) << "the realm row";
    Press(Captioned(Page(), "Realms"));
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ServerList); }, 20)) << "the row opens the list";
    ASSERT_TRUE(Settled());
  }
  features::settings::ServerListScrollItem* Row(std::int32_t realm) {
    for (auto* row : List().GetComponentsInChildren<features::settings::ServerListScrollItem>())
      if (row->RealmId() == realm) return row;
    return nullptr;
  }
  // Taps a row's button and confirms the move; the game then starts again on that realm.
  void Move(std::int32_t realm, std::string_view button, bool open = true) {
    if (open) ASSERT_NO_FATAL_FAILURE(OpenServerList());
    features::settings::ServerListScrollItem* row = Row(realm);
    ASSERT_NE(row, nullptr) << "realm " << realm << " is listed";
    Press(One(row->OwnerNode(), button));
    ASSERT_TRUE(Settled());
    Press(One(List(), "_actionButton"));
    ASSERT_TRUE(Await(
        [&] { return User().RealmId() == realm && game->StartedUp() && !ViewActive(ViewType::ServerList); },
        60))
        << "the game moves to realm " << realm;
    ASSERT_TRUE(Settled());
  }
};

TEST_F(RealmSwitchPlay, ANewStartOnTheSecondRealmAndBackFindsTheFirstPlayerAsItWas) {
  ASSERT_NO_FATAL_FAILURE(Launch(Portrait));
  ASSERT_NO_FATAL_FAILURE(Stop());
  SetMaxReachedLevel(30);
  ASSERT_NO_FATAL_FAILURE(Launch(Portrait));
  const std::string first = User().Id();
  ASSERT_EQ(User().RealmId(), 1);
  ASSERT_EQ(MaxLevel(), 30);

  ASSERT_NO_FATAL_FAILURE(OpenServerList());
  ASSERT_NE(Row(1), nullptr);
  Save("server_list");
  EXPECT_TRUE(testing::PortraitDrawn(Row(1)->OwnerNode())) << "the realm's king shows his portrait";
  EXPECT_TRUE(Buttons(Row(1)->OwnerNode(), "_switchButton").empty()) << "the realm played on offers no move";
  ASSERT_NE(Row(2), nullptr);
  EXPECT_TRUE(Buttons(Row(2)->OwnerNode(), "_switchButton").empty()) << "no hero on the second realm yet";
  ASSERT_NO_FATAL_FAILURE(Move(2, "_createButton", false));
  EXPECT_NE(User().Id(), first) << "a player of its own on the second realm";
  EXPECT_LE(MaxLevel(), 1) << "which starts at the first level";

  ASSERT_NO_FATAL_FAILURE(Move(1, "_switchButton"));
  EXPECT_EQ(User().Id(), first);
  EXPECT_EQ(MaxLevel(), 30) << "the first player's progress is intact";
}

// The onboarding's choices wait for their own game's profile to reach the server: a game that ended
// before it did leaves nothing for the next game, whose new start on another realm is not named after
// the last game's player.
TEST_F(RealmSwitchPlay, ANewStartInTheNextGameTakesNoNameTheLastGameKept) {
  ASSERT_NO_FATAL_FAILURE(Launch(Portrait));
  // What a game keeps of its onboarding while its profile update has not yet reached the server.
  // The avatar is none the profile editor offers, so that the new start cannot come to it by chance.
  UserProfileTask::PlayerData =
      onboarding::PlayerData{.Name = "Morwen Ashdelver", .Avatar = "icon_of_the_last_game"};
  ASSERT_NO_FATAL_FAILURE(Stop());

  ASSERT_NO_FATAL_FAILURE(Launch(Portrait));
  const std::string first = User().Nickname();
  ASSERT_NE(first, "Morwen Ashdelver");
  ASSERT_NO_FATAL_FAILURE(Move(2, "_createButton"));
  EXPECT_NE(User().Nickname(), "Morwen Ashdelver") << "the new start is named after the last game's player";
  EXPECT_NE(User().PlayerIcon(), "icon_of_the_last_game");
}

// The player's profile that a move reads first, so that everything done here reaches the server before
// the game leaves the realm, refused by the server: the refusal is told, the game stays connected on its
// realm with the list and its question open, and the move goes once the server answers again.
class RealmSwitchRefusedPlay : public RealmSwitchPlay {
 protected:
  RealmSwitchRefusedPlay() {
    serverRoutesFirst = refusals.First();
    serverRoutesInstalled = refusals.Installed();
  }
  ui::MessagePopup* Message() {
    return dynamic_cast<ui::MessagePopup*>(container->Resolve<ui::IPopupManager>()->OpenedPopup());
  }

  testing::RefusedRoutes refusals{{{"GET", "/api/profile"}}};
};

TEST_F(RealmSwitchRefusedPlay, ARefusedProfileIsToldAndTheGameStaysInItsRealm) {
  ASSERT_NO_FATAL_FAILURE(Launch(Portrait));
  const std::string first = User().Id();
  ASSERT_NO_FATAL_FAILURE(OpenServerList());
  ASSERT_NE(Row(2), nullptr);
  Press(One(Row(2)->OwnerNode(), "_createButton"));
  ASSERT_TRUE(Settled());
  refusals.Refuse("GET", "/api/profile", 500);
  Press(One(List(), "_actionButton"));
  ASSERT_TRUE(Await([&] { return Message() != nullptr; }, 30)) << "the refusal is told";
  ASSERT_TRUE(Settled());
  std::string text;
  for (auto* label : Message()->OwnerNode().GetComponentsInChildren<platform::Label>())
    if (label->OwnerNode().Name() == "_text") text = label->Text();
  EXPECT_EQ(text, localization::Localization::Shared().Get("POPUP_SERVER_TROUBLE"));
  EXPECT_TRUE(container->Resolve<net::IOnlineController>()->Connected()) << "a refusal stops nothing";
  EXPECT_EQ(refusals.Refused("GET", "/api/profile"), 1);
  Press(One(Message()->OwnerNode(), "_closeButton"));
  ASSERT_TRUE(Await([&] { return Message() == nullptr; }, 30));
  ASSERT_TRUE(Settled());
  EXPECT_EQ(User().RealmId(), 1);
  EXPECT_EQ(User().Id(), first);
  EXPECT_TRUE(ViewActive(ViewType::ServerList)) << "the list stays, its question to confirm again";
  refusals.Refuse("GET", "/api/profile", 0);
  Press(One(List(), "_actionButton"));
  ASSERT_TRUE(Await(
      [&] { return User().RealmId() == 2 && game->StartedUp() && !ViewActive(ViewType::ServerList); }, 60))
      << "the move goes once the server answers";
  EXPECT_NE(User().Id(), first);
}

// The list of a group's two realms is a short dialog in either layout: its foot comes under the second
// realm's row, where it stood as a frame of the screen's height over an empty lower half, and both rows
// stand within the list's frame over the back button.
class RealmSwitchLayoutPlay : public RealmSwitchPlay, public ::testing::WithParamInterface<bool> {};

TEST_P(RealmSwitchLayoutPlay, TheListIsAsTallAsItsRealms) {
  const bool wide = GetParam();
  ASSERT_NO_FATAL_FAILURE(Launch(wide ? Landscape : Portrait));
  ASSERT_NO_FATAL_FAILURE(OpenServerList());
  ASSERT_NE(Row(1), nullptr);
  ASSERT_NE(Row(2), nullptr);
  Save(wide ? "server_list_wide" : "server_list_tall");
  // Across the wide screen the list is drawn a fifth larger in the right panel's place, each realm's ruler
  // and hero on lines of their own under its name, at the wide column's sizes.
  if (wide) testing::ExpectReadAtTheWideColumnSize(List(), "the realms' list");
  auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  platform::Node* dialog = testing::NodeNamed(List(), "_listDialog");
  platform::Node* rows = testing::NodeNamed(List(), "_listContent");
  platform::Node* frame = testing::NodeNamed(List(), "_list");
  ASSERT_TRUE(dialog != nullptr && rows != nullptr && frame != nullptr);
  const platform::Rect screen = bounds(List()), at = bounds(*dialog), list = bounds(*frame);
  EXPECT_NEAR(at.Center().y, screen.Center().y, 2) << "the list stands in the screen's middle";
  for (std::int32_t realm : {1, 2}) {
    const platform::Rect row = bounds(Row(realm)->OwnerNode());
    EXPECT_GE(row.y, list.y - 1) << "realm " << realm << "'s row stands within the list's frame";
    EXPECT_LE(row.Top(), list.Top() + 1) << "realm " << realm << "'s row stands within the list's frame";
  }
  EXPECT_LT(bounds(*rows).y - list.y, 0.03F * screen.height)
      << "the list's frame ends under the second realm, not over an empty band";
  const platform::Rect back = bounds(One(List(), "_backButton").OwnerNode());
  EXPECT_LE(back.Top(), list.y + 1) << "the way back is under the list";
  EXPECT_LT(back.y - at.y, 0.04F * screen.height) << "the dialog ends under its way back";
  // The two realms' kings, two persons side by side, show two faces, where both showed one figure.
  auto face = [&](std::int32_t realm) {
    auto* portrait = Row(realm)->OwnerNode().GetComponentInChildren<ui::PlayerPortrait>();
    return portrait != nullptr ? testing::FaceShown(*portrait) : std::string();
  };
  EXPECT_FALSE(face(1).empty()) << "the first realm's king shows his face";
  EXPECT_FALSE(face(2).empty()) << "the second realm's king shows his face";
  EXPECT_NE(face(1), face(2)) << "each king shows his own face";
}

// The list and a move's question over it stand in the right panel's place over the settings across the
// wide screen, where they stood in the middle of the wide screen over the fight, and the fight goes on
// beside them; in the tall layout they stand in the middle over the game.
TEST_P(RealmSwitchLayoutPlay, TheListStandsInTheRightPanelsPlaceBesideTheFightInTheWideLayout) {
  const bool wide = GetParam();
  ASSERT_NO_FATAL_FAILURE(Launch(wide ? Landscape : Portrait));
  ASSERT_NO_FATAL_FAILURE(OpenServerList());
  platform::Node* dialog = testing::NodeNamed(List(), "_listDialog");
  ASSERT_NE(dialog, nullptr);
  ASSERT_NO_FATAL_FAILURE(testing::ExpectInThePanelsPlace(game->Host(), List(), *dialog, wide, "the list",
                                                          testing::PanelSide::Right));
  // Over the settings' middle, clear of the tab column at the screen's edge, where it stood 36 pixels
  // right, over the tabs; the move's question likewise.
  if (wide) testing::ExpectOverTheScreensMiddle(Page(), *dialog, "the list");
  ASSERT_NE(Row(2), nullptr);
  Press(One(Row(2)->OwnerNode(), "_createButton"));
  ASSERT_TRUE(Settled());
  Save(wide ? "server_list_move_wide" : "server_list_move_tall");
  if (wide)
    testing::ExpectReadAtTheWideColumnSize(*testing::NodeNamed(List(), "_actionPopup"),
                                           "the move's question");
  platform::Node* question = testing::NodeNamed(List(), "_popupHeader");
  ASSERT_TRUE(question != nullptr && question->ActiveInHierarchy()) << "the move is asked";
  ASSERT_NO_FATAL_FAILURE(testing::ExpectInThePanelsPlace(game->Host(), List(), *question->Parent(), wide,
                                                          "the move's question", testing::PanelSide::Right));
  if (wide) testing::ExpectOverTheScreensMiddle(Page(), *question->Parent(), "the move's question");
}

INSTANTIATE_TEST_SUITE_P(Layouts, RealmSwitchLayoutPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Wide" : "Tall"; });

}  // namespace
}  // namespace orvik::app
