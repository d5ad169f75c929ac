// Linking played by taps against the local server: the settings' account row opens the link panel,
// one device shows a code, a second device types it, meets the account choice and takes the first
// device's account, whose session then starts without the program restarting; a wrong code shows
// its error on the panel, and so do a code of the device's own account and a code past its time.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/shell/list_place_check.h"
#include "app/shell/panel_place_check.h"
#include "app/shell/play_session.h"
#include "app/shell/tab_column_check.h"
#include "app/startup/initialization_task.h"
#include "features/accounts/select_account/select_account_popup.h"
#include "model/players/user_profile.h"
#include "platform/canvas/label.h"
#include "platform/widgets/button.h"
#include "platform/widgets/input_field.h"
#include "ui/popups/info_popup.h"

namespace orvik::app {
namespace {

using model::ViewType;

class LinkPlay : public testing::PlaySession {
 protected:
  platform::Node& Page() { return ViewNode(ViewType::SettingsView); }
  platform::Node& Panel() { return ViewNode(ViewType::LinkAccount); }
  // The settings' account row opens the link panel, and its device button the code's popup.
  void OpenDeviceLink() {
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    ASSERT_NO_FATAL_FAILURE(TapSettingsRow("_linkButton"));
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::LinkAccount); }, 20))
        << "the account row opens the panel";
    ASSERT_TRUE(Settled());
    Press(Captioned(Panel(), "Connect a device"));
    ASSERT_TRUE(Settled());
  }
  std::string Text(std::string_view id) {
    for (auto* label : Panel().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name() == id) return std::string(label->Text());
    return {};
  }
  void TypeCode(const std::string& code) {
    platform::InputField* field = nullptr;
    for (auto* input : Panel().GetComponentsInChildren<platform::InputField>())
      if (input->OwnerNode().Name() == "_codeInput") field = input;
    ASSERT_NE(field, nullptr);
    field->SetText(code);
    Press(One(Panel(), "_newSendButton"));
  }
  std::string Nickname() { return container->Resolve<model::IUserProfile>()->Nickname(); }
  // The code's field of the device that joins; the first openings warn about others' codes first.
  void OpenCodeEntry() {
    Press(One(Panel(), "_deviceNew"));
    ASSERT_TRUE(Settled());
    ui::InfoPopup* warning = UiRoot().GetComponentInChildren<ui::InfoPopup>();
    if (warning != nullptr && warning->Content()->ActiveInHierarchy()) {
      Press(One(warning->OwnerNode(), "_button"));
      ASSERT_TRUE(Await([&] { return !warning->Content()->ActiveInHierarchy(); }, 10));
    }
  }
  // Asks the panel for this device's code and gives it once shown.
  std::string ShowOwnCode() {
    Press(One(Panel(), "_deviceOld"));
    EXPECT_TRUE(Await([&] { return !Text("_codeText").empty(); }, 20)) << "the device shows a code";
    return Text("_codeText");
  }
};

TEST_F(LinkPlay, ACodeFromOneDeviceTypedOnAnotherTakesThatAccountAfterTheChoice) {
  // The first device plays under its own account and shows a code.
  ASSERT_NO_FATAL_FAILURE(Launch(Portrait));
  const std::string firstName = Nickname();
  const std::string firstAccount = MainAccountIdText();
  ASSERT_NO_FATAL_FAILURE(OpenDeviceLink());
  Press(One(Panel(), "_deviceOld"));
  ASSERT_TRUE(Await([&] { return !Text("_codeText").empty(); }, 20)) << "the first device shows a code";
  const std::string code = Text("_codeText");
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The second device: the same server, a device of its own, so an account of its own.
  const std::filesystem::path firstRoot = root;
  root = testing::HeadlessGame::FreshFolder("second");
  std::filesystem::create_directories(root / "server");
  std::filesystem::copy(firstRoot / "server", root / "server", std::filesystem::copy_options::recursive);
  ASSERT_NO_FATAL_FAILURE(Launch(Portrait));
  ASSERT_NE(MainAccountIdText(), firstAccount);
  ASSERT_NO_FATAL_FAILURE(OpenDeviceLink());
  Press(One(Panel(), "_deviceNew"));
  // The first openings of the code's field warn about codes given by others; the player reads on.
  ui::InfoPopup* warning = nullptr;
  ASSERT_TRUE(Await(
      [&] {
        warning = UiRoot().GetComponentInChildren<ui::InfoPopup>();
        return warning != nullptr && warning->Content()->ActiveInHierarchy();
      },
      20))
      << "the warning about others' codes";
  ASSERT_TRUE(Settled());
  Press(One(warning->OwnerNode(), "_button"));
  ASSERT_TRUE(Await([&] { return !warning->Content()->ActiveInHierarchy(); }, 10));
  ASSERT_NO_FATAL_FAILURE(TypeCode("nonsense"));
  ASSERT_TRUE(Await([&] { return Text("_newGroupErrorText") == "This code is not valid."; }, 30))
      << Text("_newGroupErrorText");

  ASSERT_NO_FATAL_FAILURE(TypeCode(code));
  features::accounts::SelectAccountPopup* choice = nullptr;
  ASSERT_TRUE(Await(
      [&] {
        choice = UiRoot().GetComponentInChildren<features::accounts::SelectAccountPopup>();
        return choice && choice->Content()->ActiveInHierarchy();
      },
      30))
      << "the code of another account gives the choice";
  ASSERT_TRUE(Settled());
  platform::Node* other = nullptr;
  for (auto* card :
       choice->OwnerNode().GetComponentsInChildren<features::accounts::SelectAccountPopupElement>())
    if (card->OwnerNode().Name() == "_otherCard") other = &card->OwnerNode();
  ASSERT_NE(other, nullptr);
  TapOn(other->GetComponentInChildren<platform::Button>()->OwnerNode());
  ASSERT_TRUE(Settled());
  Press(One(choice->OwnerNode(), "_yesButton"));
  ASSERT_TRUE(Await([&] { return MainAccountIdText() == firstAccount && game->StartedUp(); }, 60))
      << "the device moves to the first device's account";
  EXPECT_TRUE(Await([&] { return Nickname() == firstName; }, 30))
      << "its session starts again with that account's profile: " << Nickname();
  EXPECT_FALSE(choice->Content()->ActiveInHierarchy()) << "the choice is closed";
}

// A code typed on the device that showed it names its own account, and a code typed after it has run
// out is expired: each shows its own message on the panel and links nothing.
TEST_F(LinkPlay, OnesOwnCodeIsALinkToSelfAndACodePastItsTimeHasExpired) {
  ASSERT_NO_FATAL_FAILURE(Launch(Portrait));
  const std::string firstAccount = MainAccountIdText();
  ASSERT_NO_FATAL_FAILURE(OpenDeviceLink());
  const std::string own = ShowOwnCode();
  ASSERT_FALSE(own.empty());
  Press(One(Panel(), "_oldGroupButton"));
  ASSERT_TRUE(Settled());
  Press(Captioned(Panel(), "Connect a device"));
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(OpenCodeEntry());
  ASSERT_NO_FATAL_FAILURE(TypeCode(own));
  EXPECT_TRUE(
      Await([&] { return Text("_newGroupErrorText") == "This code belongs to this same account."; }, 30))
      << Text("_newGroupErrorText");
  EXPECT_EQ(MainAccountIdText(), firstAccount);

  // A fresh code, left until it has run out, then typed on a second device.
  Press(One(Panel(), "_newBackButton"));
  ASSERT_TRUE(Settled());
  Press(Captioned(Panel(), "Connect a device"));
  ASSERT_TRUE(Settled());
  const std::string late = ShowOwnCode();
  ASSERT_FALSE(late.empty());
  ASSERT_NO_FATAL_FAILURE(Stop());
  AwayFor(generic::TimeSpan::FromMinutes(11));
  const std::filesystem::path firstRoot = root;
  root = testing::HeadlessGame::FreshFolder("late");
  std::filesystem::create_directories(root / "server");
  std::filesystem::copy(firstRoot / "server", root / "server", std::filesystem::copy_options::recursive);
  ASSERT_NO_FATAL_FAILURE(Launch(Portrait));
  const std::string secondAccount = MainAccountIdText();
  ASSERT_NE(secondAccount, firstAccount);
  ASSERT_NO_FATAL_FAILURE(OpenDeviceLink());
  ASSERT_NO_FATAL_FAILURE(OpenCodeEntry());
  ASSERT_NO_FATAL_FAILURE(TypeCode(late));
  EXPECT_TRUE(Await(
      [&] {
        return Text("_newGroupErrorText") == "This code has expired. Ask the other device for a new one.";
      },
      30))
      << Text("_newGroupErrorText");
  EXPECT_EQ(MainAccountIdText(), secondAccount) << "nothing is linked";
}

// The link panel and the device connection over it stand in the right panel's place over the settings
// across the wide screen, where they stood in the middle of the wide screen over the fight, and the fight
// goes on beside them; in the tall layout they stand in the middle over the game.
class LinkLayoutPlay : public LinkPlay, public ::testing::WithParamInterface<bool> {};

TEST_P(LinkLayoutPlay, ThePanelStandsInTheRightPanelsPlaceBesideTheFightInTheWideLayout) {
  const bool wide = GetParam();
  ASSERT_NO_FATAL_FAILURE(Launch(wide ? Landscape : Portrait));
  ASSERT_NO_FATAL_FAILURE(OpenSettings());
  ASSERT_NO_FATAL_FAILURE(TapSettingsRow("_linkButton"));
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::LinkAccount); }, 20));
  ASSERT_TRUE(Settled());
  Save(wide ? "link_account_wide" : "link_account_tall");
  platform::Node* dialog = testing::NodeNamed(Panel(), "_dialog");
  ASSERT_NE(dialog, nullptr);
  ASSERT_NO_FATAL_FAILURE(testing::ExpectInThePanelsPlace(game->Host(), Panel(), *dialog, wide,
                                                          "the link panel", testing::PanelSide::Right));
  // Beside the right tab column, where the panel stood over it.
  testing::ExpectNoDialogOverTheTabColumns(game->Host(), "the link panel");
  Press(Captioned(Panel(), "Connect a device"));
  ASSERT_TRUE(Settled());
  Save(wide ? "link_account_device_wide" : "link_account_device_tall");
  platform::Node* choice = testing::NodeNamed(Panel(), "_selectionGroup");
  ASSERT_TRUE(choice != nullptr && choice->ActiveInHierarchy()) << "the device's role is asked";
  ASSERT_NO_FATAL_FAILURE(testing::ExpectInThePanelsPlace(
      game->Host(), Panel(), *choice->Parent(), wide, "the device connection", testing::PanelSide::Right));
  testing::ExpectNoDialogOverTheTabColumns(game->Host(), "the device connection");
}

INSTANTIATE_TEST_SUITE_P(Layouts, LinkLayoutPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Wide" : "Tall"; });

}  // namespace
}  // namespace orvik::app
