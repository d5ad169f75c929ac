// The profile editor played by taps against the local server, opened from the PvP screen's edit
// button: the first rename is free and the next costs 250 magic bottles, which the server takes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "app/shell/dialog_fit_check.h"
#include "app/shell/list_place_check.h"
#include "app/shell/panel_place_check.h"
#include "app/shell/play_session.h"
#include "app/support/refused_routes.h"
#include "features/accounts/profile_editor/login_or_edit_profile_popup.h"
#include "localization/localization.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/loot/loot_helper.h"
#include "model/players/user_profile.h"
#include "net/session/online_controller.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/widgets/input_field.h"
#include "ui/clans/choose_flag_popup.h"
#include "ui/popups/message_popup.h"
#include "ui/pvp/pvp_icon_popup.h"

namespace orvik::app {
namespace {

using model::ViewType;

constexpr std::int32_t Bottles = 10;

class ProfileEditorPlay : public testing::PlaySession {
 protected:
  std::string Nickname() { return container->Resolve<model::IUserProfile>()->Nickname(); }
  std::int64_t BottlesHeld() {
    auto db = Server();
    auto held = db.Prepare("SELECT amount FROM game_loot WHERE kind = 'item' AND item = ?");
    held.Bind(1, std::to_string(Bottles));
    return held.Step() ? held.Int(0) : 0;
  }
  // Opens the editor from the PvP screen, types the name and confirms it.
  void Rename(const std::string& name) {
    features::accounts::LoginOrEditProfilePopup* editor = nullptr;
    ASSERT_NO_FATAL_FAILURE(TypeANameInTheEditor(ViewNode(ViewType::PVPView), name, editor));
    Press(One(editor->OwnerNode(), "_editProfileButton"));
    ASSERT_TRUE(
        Await([&] { return Nickname() == name && editor->CurrentState() != ui::Popup::State::Opened; }, 20))
        << "the editor takes the name: " << Nickname();
    ASSERT_TRUE(Settled());
  }
};

TEST_F(ProfileEditorPlay, TheFirstRenameIsFreeAndTheNextCostsTwoHundredAndFiftyBottles) {
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantItem(Bottles, 300));
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_NO_FATAL_FAILURE(OpenTab("_pvpTab", ViewType::PVPView));
  ASSERT_TRUE(Settled());

  ASSERT_NO_FATAL_FAILURE(Rename("Morwen"));
  EXPECT_TRUE(Await([&] { return BottlesHeld() == 300; }, 5)) << "the first rename is free";
  ASSERT_NO_FATAL_FAILURE(Rename("Morwen Ash"));
  EXPECT_TRUE(Await([&] { return BottlesHeld() == 50; }, 20)) << "the second costs 250: " << BottlesHeld();

  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  EXPECT_EQ(Nickname(), "Morwen Ash") << "the server kept the name";
}

// A name of spaces, zero-width characters or fillers is as blank as an empty one: the editor stays
// open, nothing is sent and the name stands, where it was taken and the player stood nameless in
// every list.
TEST_F(ProfileEditorPlay, ANameThatShowsNothingKeepsTheEditorOpen) {
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_NO_FATAL_FAILURE(OpenTab("_pvpTab", ViewType::PVPView));
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(Rename("Morwen"));
  for (const char* nothing : {"   ", "\u200b\u200d", "\u3164\u3164", "\u00a0\u2800"}) {
    SCOPED_TRACE(nothing);
    features::accounts::LoginOrEditProfilePopup* editor = nullptr;
    ASSERT_NO_FATAL_FAILURE(TypeANameInTheEditor(ViewNode(ViewType::PVPView), nothing, editor));
    Press(One(editor->OwnerNode(), "_editProfileButton"));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(editor->CurrentState(), ui::Popup::State::Opened) << "the editor stays open";
    EXPECT_EQ(Nickname(), "Morwen");
    Press(One(editor->OwnerNode(), "_cancelButton"));
    ASSERT_TRUE(Await([&] { return editor->CurrentState() != ui::Popup::State::Opened; }, 10));
    ASSERT_TRUE(Settled());
  }
  ASSERT_NO_FATAL_FAILURE(Stop());
  auto db = Server();
  auto name = db.Prepare("SELECT name FROM game_players");
  ASSERT_TRUE(name.Step());
  EXPECT_EQ(name.Text(0), "Morwen") << "nothing was sent";
}

class ProfileEditorRefusedPlay : public ProfileEditorPlay {
 protected:
  ProfileEditorRefusedPlay() {
    serverRoutesFirst = refusals.First();
    serverRoutesInstalled = refusals.Installed();
  }
  ui::MessagePopup* Message() {
    return dynamic_cast<ui::MessagePopup*>(container->Resolve<ui::IPopupManager>()->OpenedPopup());
  }
  static std::string TextOf(platform::Node& under, std::string_view name) {
    for (auto* label : under.GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name() == name) return std::string(label->Text());
    return {};
  }
  generic::Quad HeldInTheGame() {
    return model::loot_helper::Count(*container->Resolve<model::ILootHelper>(), Bottles);
  }

  testing::RefusedRoutes refusals{{{"PUT", "/api/profile"}}};
};

// A rename the server turns down is told, and the name, the rename's count and its bottles stand as
// the server keeps them, where the refusal stopped the game behind the networking error.
TEST_F(ProfileEditorRefusedPlay, ARefusedRenameIsToldAndTakenBackWithItsBottles) {
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantItem(Bottles, 300));
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_NO_FATAL_FAILURE(OpenTab("_pvpTab", ViewType::PVPView));
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(Rename("Morwen"));

  const auto& texts = localization::Localization::Shared();
  for (const auto& [status, key] :
       {std::pair{409, "POPUP_REQUEST_REFUSED"}, std::pair{500, "POPUP_SERVER_TROUBLE"}}) {
    SCOPED_TRACE(status);
    refusals.Refuse("PUT", "/api/profile", status);
    features::accounts::LoginOrEditProfilePopup* editor = nullptr;
    ASSERT_NO_FATAL_FAILURE(TypeANameInTheEditor(ViewNode(ViewType::PVPView), "Morwen Ash", editor));
    Press(One(editor->OwnerNode(), "_editProfileButton"));
    ASSERT_TRUE(Await([&] { return Message() != nullptr; }, 30)) << "the refusal is told";
    ASSERT_TRUE(Settled());
    // The popup names the profile and says the bottles are back, where it read the common words.
    EXPECT_EQ(TextOf(Message()->OwnerNode(), "_title"), texts.Get("REFUSED_PROFILE_TITLE"));
    EXPECT_EQ(TextOf(Message()->OwnerNode(), "_text"), testing::RefusalWords(key, "REFUSED_PROFILE"));
    EXPECT_TRUE(container->Resolve<net::IOnlineController>()->Connected()) << "a refusal stops nothing";
    EXPECT_EQ(Nickname(), "Morwen");
    EXPECT_EQ(HeldInTheGame(), generic::Quad(300)) << "the bottles the rename spent come back";
    Press(One(Message()->OwnerNode(), "_closeButton"));
    ASSERT_TRUE(Await(
        [&] { return Message() == nullptr && container->Resolve<model::IGameplayController>()->Enabled(); },
        30));
  }
  EXPECT_EQ(refusals.Refused("PUT", "/api/profile"), 2);
  EXPECT_EQ(BottlesHeld(), 300);

  // The rename sent again costs what the second rename costs, once.
  refusals.Refuse("PUT", "/api/profile", 0);
  ASSERT_NO_FATAL_FAILURE(Rename("Morwen Ash"));
  EXPECT_TRUE(Await([&] { return BottlesHeld() == 50 && HeldInTheGame() == generic::Quad(50); }, 20))
      << BottlesHeld();
}

class ProfileEditorPlace : public ProfileEditorPlay, public ::testing::WithParamInterface<bool> {};

// The editor, opened from the PvP screen, and the avatar and flag pickers it opens stand in the PvP
// screen's place beside the fight across the wide screen, and in the middle over the game in the tall one.
TEST_P(ProfileEditorPlace, TheEditorAndItsPickersStandInThePvPScreensPlace) {
  const bool wide = GetParam();
  ASSERT_NO_FATAL_FAILURE(Launch(wide ? Landscape : Portrait));
  screens->OpenPanelByView(ViewType::PVPView);
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::PVPView); }, 10));
  ASSERT_TRUE(Settled());
  platform::Node& pvp = ViewNode(ViewType::PVPView);
  features::accounts::LoginOrEditProfilePopup* editor = nullptr;
  ASSERT_NO_FATAL_FAILURE(TypeANameInTheEditor(pvp, "Morwen", editor));
  platform::Node* content = testing::NodeNamed(editor->OwnerNode(), "_content");
  ASSERT_NE(content, nullptr);
  const platform::Rect place = platform::RectTransform::Of(pvp).WorldBounds();
  const auto expectInPlace = [&](platform::Node& dialog, const std::string& what) {
    ASSERT_NO_FATAL_FAILURE(testing::ExpectInThePanelsPlace(game->Host(), *content, dialog, wide, what));
    if (!wide) return;
    const platform::Rect at = platform::RectTransform::Of(dialog).WorldBounds();
    EXPECT_GE(at.x, place.x) << what << " stands in the PvP screen's place";
    EXPECT_LE(at.Right(), place.Right()) << what << " stands in the PvP screen's place";
  };
  // A picker's dialog holds its scrolled grid.
  const auto pickerDialog = [&](platform::Node& picker) {
    platform::Node* grid = testing::NodeNamed(picker, "_scrollRect");
    return grid != nullptr ? grid->Parent() : nullptr;
  };
  platform::Node* own = testing::NodeNamed(editor->OwnerNode(), "_mainContent");
  ASSERT_NE(own, nullptr);
  ASSERT_NO_FATAL_FAILURE(expectInPlace(*own, "the editor"));

  auto* icons =
      editor->OwnerNode().GetComponentInChildren<ui::PVPIconUIPopup>(platform::Search::IncludeInactive);
  ASSERT_NE(icons, nullptr);
  Press(One(editor->OwnerNode(), "_avatarButton"));
  ASSERT_TRUE(Await([&] { return icons->OwnerNode().ActiveInHierarchy(); }, 5)) << "the avatar picker opens";
  ASSERT_TRUE(Settled());
  platform::Node* iconsDialog = pickerDialog(icons->OwnerNode());
  ASSERT_NE(iconsDialog, nullptr);
  ASSERT_NO_FATAL_FAILURE(expectInPlace(*iconsDialog, "the avatar picker"));
  Press(One(icons->OwnerNode(), "_closeButton"));
  ASSERT_TRUE(Await([&] { return !icons->OwnerNode().ActiveInHierarchy(); }, 5))
      << "the avatar picker closes";
  ASSERT_TRUE(Settled());

  auto* flags =
      editor->OwnerNode().GetComponentInChildren<ui::ChooseFlagUIPopup>(platform::Search::IncludeInactive);
  ASSERT_NE(flags, nullptr);
  Press(One(editor->OwnerNode(), "_flagButton"));
  ASSERT_TRUE(Await([&] { return flags->OwnerNode().ActiveInHierarchy(); }, 5)) << "the flag picker opens";
  ASSERT_TRUE(Settled());
  platform::Node* flagsDialog = pickerDialog(flags->OwnerNode());
  ASSERT_NE(flagsDialog, nullptr);
  ASSERT_NO_FATAL_FAILURE(expectInPlace(*flagsDialog, "the flag picker"));
  // The five flags of a line stand whole in the picker's grid.
  if (platform::Node* grid = testing::NodeNamed(flags->OwnerNode(), "_flagsContent"); grid != nullptr) {
    const platform::Rect frame = platform::RectTransform::Of(*grid->Parent()).WorldBounds();
    for (std::size_t i = 0; i < grid->ChildCount(); ++i) {
      if (!grid->Child(i).ActiveInHierarchy()) continue;
      const platform::Rect cell = platform::RectTransform::Of(grid->Child(i)).WorldBounds();
      EXPECT_LE(cell.Right(), frame.Right() + 0.5F) << "flag " << i << " stands whole in the picker";
    }
  }
  // The picker is as tall as its rows of flags, where nine flags stood over an empty grid in a dialog of
  // the screen's height.
  platform::Node* title = testing::NodeNamed(*flagsDialog, "_title");
  platform::Node* rows = testing::NodeNamed(*flagsDialog, "_flagsContent");
  platform::Node* back = testing::NodeNamed(*flagsDialog, "_backButton");
  ASSERT_TRUE(title != nullptr && rows != nullptr && back != nullptr);
  ASSERT_NO_FATAL_FAILURE(
      testing::ExpectTheDialogAsTallAsItShows(*flagsDialog, *title, {rows}, *back, "the flag picker"));
  Save(std::string("profile_flag_picker_") + (wide ? "wide" : "tall"));
}

INSTANTIATE_TEST_SUITE_P(Layouts, ProfileEditorPlace, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Wide" : "Tall";
                         });

}  // namespace
}  // namespace orvik::app
