#include <gtest/gtest.h>

#include <string>

#include "app/shell/play_session.h"
#include "config/loot/loot_config.h"
#include "features/clans/create/create_or_edit_clan_ui_view.h"
#include "generic/numbers/quad.h"
#include "localization/localization.h"
#include "model/loot/loot_helper.h"
#include "model/players/user_profile.h"
#include "model/ui/view_type.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/widgets/button.h"
#include "platform/widgets/input_field.h"
#include "ui/clans/clans_text_input.h"

namespace orvik::app {
namespace {

using model::ViewType;

// A clan founded through taps against the local server: the form's own refusal sends nothing, the
// founding costs its 500 bottles once, and the player leads the clan, also after a restart.
class ClanPlay : public testing::PlaySession {
 protected:
  void Launch() {
    ASSERT_NO_FATAL_FAILURE(PlaySession::Launch(Landscape));
    loot = container->Resolve<model::ILootHelper>();
    user = container->Resolve<model::IUserProfile>();
  }
  generic::Quad Bottles() const { return model::loot_helper::Count(*loot, config::LootType::Bottle); }
  features::clans::CreateOrEditClanUIView* Form() {
    return dynamic_cast<features::clans::CreateOrEditClanUIView*>(
        screens->GetView(ViewType::CreateOrEditClanView));
  }
  // Taps a field of the form, types into the overlay and confirms it.
  void Type(const char* field, const std::string& text) {
    Press(One(ViewNode(ViewType::CreateOrEditClanView), field));
    Frames(2);
    platform::Node& overlay = Form()->TextInput()->OwnerNode();
    ASSERT_TRUE(overlay.ActiveInHierarchy()) << field;
    overlay.GetComponentInChildren<platform::InputField>()->SetText(text);
    Frames(2);
    Press(One(overlay, "_okButton"));
    Frames(Settle);
  }

  const model::ILootHelper* loot = nullptr;
  model::IUserProfile* user = nullptr;
};

TEST_F(ClanPlay, APlayerFoundsAClanForFiveHundredBottlesAndLeadsItAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::int32_t bottleId = (*container->Resolve<config::ILootConfig>())[config::LootType::Bottle];
  Stop();
  ASSERT_NO_FATAL_FAILURE(GrantItem(bottleId, 500));
  ASSERT_NO_FATAL_FAILURE(Launch());
  const generic::Quad before = Bottles();
  ASSERT_GE(before, generic::Quad(500));
  ASSERT_FALSE(user->ClanId());

  // The clans menu's founding button opens the form.
  screens->OpenPanelByView(ViewType::CreateOrEditClanView);
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::CreateOrEditClanView); }, 10));
  Frames(Settle);
  ASSERT_NO_FATAL_FAILURE(Type("_nameFrame", "Delvers"));
  ASSERT_NO_FATAL_FAILURE(Type("_tagFrame", "DL"));
  EXPECT_EQ(Form()->TagInfoText()->Text(), localization::Localization::Shared().Get("CLAN_CREATE_TAG_INFO"));
  Press(One(ViewNode(ViewType::CreateOrEditClanView), "_bottlesButton"));
  Frames(Settle);
  EXPECT_TRUE(ViewActive(ViewType::CreateOrEditClanView)) << "a two-letter tag sends nothing";
  EXPECT_EQ(Bottles(), before);

  ASSERT_NO_FATAL_FAILURE(Type("_tagFrame", "DLV"));
  Press(One(ViewNode(ViewType::CreateOrEditClanView), "_bottlesButton"));
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClansMenuView); }, 20))
      << "the menu follows the founding";
  EXPECT_EQ(Bottles(), before - generic::Quad(500));
  ASSERT_TRUE(user->Clan());
  EXPECT_EQ(user->Clan()->Name, "Delvers");
  EXPECT_EQ(user->Clan()->Prefix, "DLV");
  EXPECT_EQ(user->CurrentPlayer().Rank, model::ClanRank::Leader);
  Frames(60);
  Stop();

  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Bottles(), before - generic::Quad(500)) << "the server charged once";
  ASSERT_TRUE(user->Clan());
  EXPECT_EQ(user->Clan()->Name, "Delvers");
  EXPECT_EQ(user->CurrentPlayer().Rank, model::ClanRank::Leader);
}

}  // namespace
}  // namespace orvik::app
