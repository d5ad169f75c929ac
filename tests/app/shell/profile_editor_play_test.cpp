// The profile editor played by taps against the local server, opened from the PvP screen's edit
// button: the first rename is free and the next costs 250 magic bottles, which the server takes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/shell/play_session.h"
#include "features/accounts/profile_editor/login_or_edit_profile_popup.h"
#include "model/players/user_profile.h"
#include "platform/widgets/input_field.h"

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

}  // namespace
}  // namespace orvik::app
