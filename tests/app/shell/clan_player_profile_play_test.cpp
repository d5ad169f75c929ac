// Another member's profile, opened from his row of the clan's member list: its letter button opens the
// composer addressed to him, and its block button, once confirmed, puts him on the player's blacklist on
// the server; the button then offers to lift the block, also after a restart in the tall layout.
#include <gtest/gtest.h>

#include <string>

#include "app/shell/dialog_fit_check.h"
#include "app/shell/list_place_check.h"
#include "app/shell/panel_place_check.h"
#include "app/shell/play_session.h"
#include "engine/rendering/game_camera.h"
#include "features/clans/profile/clans_player_ui_item.h"
#include "features/mail/compose/send_letter_view.h"
#include "generic/numbers/quad.h"
#include "generic/time/date_time.h"
#include "generic/time/time_span.h"
#include "gui/sprites/image_bind.h"
#include "localization/localization.h"
#include "model/chat/chat_controller.h"
#include "model/players/user_profile.h"
#include "model/ui/view_type.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/input/input_events.h"
#include "platform/scene/node.h"
#include "platform/widgets/button.h"
#include "platform/widgets/input_field.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/widgets/player_portrait.h"

namespace orvik::app {
namespace {

using model::ViewType;

class ClanPlayerProfilePlay : public testing::PlaySession {
 protected:
  // The player's clan, written into the server's store while the game is stopped: the player a member,
  // `other`, a player who has played under his name and picture and holds the realm's first title for two
  // more days, its leader.
  void Clan(const std::string& other) {
    auto db = Server();
    auto player = db.Prepare(
        "INSERT INTO game_players (account_uid, seed, name, created_at) VALUES (?, 7, ?,"
        " '2026-01-01T00:00:00.000Z')");
    player.Bind(1, other).Bind(2, kLeaderName);
    player.Step();
    auto picture =
        db.Prepare("INSERT INTO game_player_avatars (account_uid, avatar_url) VALUES (?, 'icon_3')");
    picture.Bind(1, other);
    picture.Step();
    const generic::DateTime until = serverNow + generic::TimeSpan::FromDays(2);
    auto title = db.Prepare(
        "INSERT INTO realm_titles (config_id, user_id, expires_at, unlocked_at) VALUES (1, ?, ?, ?)");
    title.Bind(1, other).Bind(2, until.Ticks()).Bind(3, until.Ticks());
    title.Step();
    ASSERT_NO_FATAL_FAILURE(PutClan(kClanId, "Delvers", "DLV"));
    ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, AccountUid(), model::ClanRank::Member));
    ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, other, model::ClanRank::Leader));
  }
  bool Blocked(const std::string& owner, const std::string& player) {
    auto db = Server();
    auto row = db.Prepare("SELECT 1 FROM chat_blacklist WHERE owner = ? AND blocked = ?");
    row.Bind(1, owner).Bind(2, player);
    return row.Step();
  }

  features::clans::ClansPlayerUIItem* Row(const std::string& id) {
    for (auto* item :
         ViewNode(ViewType::ClanProfileView).GetComponentsInChildren<features::clans::ClansPlayerUIItem>())
      if (item->OwnerNode().ActiveInHierarchy() && item->PlayerId() == id) return item;
    return nullptr;
  }
  // The clan's profile from the HUD's clans button and the menu's own clan, then the member's own
  // profile from his row, once it offers the letter.
  void OpenMember(const std::string& id) {
    const auto& texts = localization::Localization::Shared();
    // The HUD's clans button; beside the mail the wide layout hides it, and the menu opens as the button
    // would open it.
    if (!Buttons(UiRoot(), "_clansButton").empty())
      Press(One(UiRoot(), "_clansButton"));
    else
      screens->OpenPanelByView(ViewType::ClansMenuView);
    Await([&] { return ViewActive(ViewType::ClansMenuView); }, 10);
    ASSERT_TRUE(ViewActive(ViewType::ClansMenuView));
    ASSERT_TRUE(Settled());
    Press(Captioned(ViewNode(ViewType::ClansMenuView), texts.Get("CLANS_MENU_BUTTON_MYCLAN")));
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClanProfileView) && Row(id) != nullptr; }, 20));
    ASSERT_TRUE(Settled());
    TapOn(Row(id)->OwnerNode());
    ASSERT_TRUE(Await(
        [&] {
          return ViewActive(ViewType::ClanPlayerProfileView) &&
                 !Buttons(ViewNode(ViewType::ClanPlayerProfileView), "_sendMsgBtn").empty();
        },
        20))
        << "the profile offers a letter to another member";
    ASSERT_TRUE(Settled());
  }
  std::string Label(ViewType view, const char* name) {
    for (auto* label : ViewNode(view).GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name() == name && label->OwnerNode().ActiveInHierarchy() && label->Enabled())
        return std::string(label->Text());
    return {};
  }
  // The shown name: in the name line beside the flag, or alone where the realm shows no flags.
  std::string ShownName() {
    const std::string flagged = Label(ViewType::ClanPlayerProfileView, "_playerNameText");
    return flagged.empty() ? Label(ViewType::ClanPlayerProfileView, "_npcNameText") : flagged;
  }
  // Under a short profile stands the wall of his trophies, and his portrait is drawn once, in the header.
  void ExpectTheTrophyWall() {
    platform::Node& profile = ViewNode(ViewType::ClanPlayerProfileView);
    platform::Node* scene = testing::NodeNamed(profile, "_trophyScene");
    platform::Node* picture = testing::NodeNamed(profile, "_portraitPicture");
    ASSERT_TRUE(scene != nullptr && picture != nullptr);
    EXPECT_EQ(scene->ActiveInHierarchy(), picture->ActiveInHierarchy())
        << "the trophies stand wherever the height under his profile shows a picture";
    EXPECT_EQ(scene->GetComponent<platform::CanvasImage>()->SpriteName(), "under_trophy_wall");
    int portraits = 0;
    for (auto* portrait : profile.GetComponentsInChildren<ui::PlayerPortrait>())
      portraits += portrait->OwnerNode().ActiveInHierarchy() ? 1 : 0;
    EXPECT_EQ(portraits, 1) << "his portrait is drawn once, in the header";
  }

  static constexpr const char* kClanId = "5b1e7a52-0d6c-4d3e-9a51-2f7d3c9e8a12";
  static constexpr const char* kLeader = "0c4f3a9e-6f1b-4b7a-8d2e-1a2b3c4d5e41";
  static constexpr const char* kLeaderName = "Morwen Ashdelve";
};

TEST_F(ClanPlayerProfilePlay, AMembersProfileWritesHimALetterAndBlocksHim) {
  const auto& texts = localization::Localization::Shared();
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_NO_FATAL_FAILURE(Stop());
  const std::string me = AccountUid();
  ASSERT_NO_FATAL_FAILURE(Clan(kLeader));
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_TRUE(container->Resolve<model::IUserProfile>()->Clan());

  ASSERT_NO_FATAL_FAILURE(OpenMember(kLeader));
  ASSERT_EQ(ShownName(), kLeaderName);
  platform::Node& profile = ViewNode(ViewType::ClanPlayerProfileView);
  platform::Node* picture = profile.Find("_profileHeader/_portrait/portraitIcon");
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->ActiveInHierarchy()) << "his portrait shows the picture he chose";
  EXPECT_NE(Label(ViewType::ClanPlayerProfileView, "_titleDescription").find(texts.Get("TITLE_WARDEN_NAME")),
            std::string::npos)
      << "and the title he holds";
  EXPECT_EQ(Label(ViewType::ClanPlayerProfileView, "_blockBtnText"), texts.Get("CLAN_PLAYER_PROFILE_BLOCK"));
  Save("clan_player_profile_play_landscape");
  // His short profile does not stand over an empty frame: the wall of his trophies stands under it, where
  // his portrait was drawn a second time, large, to fill it.
  ASSERT_NO_FATAL_FAILURE(testing::ExpectAPictureUnderTheList(ViewNode(ViewType::ClanPlayerProfileView),
                                                              "content", "_underContent", "_portraitPicture",
                                                              "_trophyWall", false));
  ASSERT_NO_FATAL_FAILURE(ExpectTheTrophyWall());

  // "Write a letter": the composer, addressed to him by name.
  Press(One(ViewNode(ViewType::ClanPlayerProfileView), "_sendMsgBtn"));
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::SendLetterView); }, 20))
      << "the composer opens once the addressee's profile came";
  ASSERT_TRUE(Settled());
  EXPECT_EQ(Label(ViewType::SendLetterView, "_recipientName"), kLeaderName);
  Save("clan_player_profile_play_letter");

  // Back on his profile, "Block" asks first; the answer yes puts him on the server's blacklist.
  Press(One(ViewNode(ViewType::SendLetterView), "_exitBtn"));
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::MailView); }, 10)) << "the composer leads to the mail";
  ASSERT_TRUE(Settled());
  // His mail holds no letter yet, which it says as every empty list does.
  ASSERT_NO_FATAL_FAILURE(testing::ExpectAnEmptyListFilled(ViewNode(ViewType::MailView), "_lists",
                                                           "_emptyPicture", "_noMailText"));
  ASSERT_NO_FATAL_FAILURE(OpenMember(kLeader));
  Press(One(ViewNode(ViewType::ClanPlayerProfileView), "_blockBtn"));
  ui::ConfirmationPopup* confirm = nullptr;
  ASSERT_TRUE(Await(
      [&] {
        confirm = UiRoot().GetComponentInChildren<ui::ConfirmationPopup>();
        return confirm != nullptr && confirm->OwnerNode().ActiveInHierarchy();
      },
      10))
      << "blocking asks first";
  ASSERT_TRUE(Settled());
  // The question stands over the profile that asks it, in the left panel's place beside the fight.
  platform::Node* question = testing::NodeNamed(confirm->OwnerNode(), "_dialog");
  ASSERT_NE(question, nullptr);
  ASSERT_NO_FATAL_FAILURE(testing::ExpectInThePanelsPlace(game->Host(), confirm->OwnerNode(), *question, true,
                                                          "the block's question"));
  auto* chat = container->Resolve<model::IChatController>();
  EXPECT_FALSE(chat->IsBlocked(kLeader)) << "nothing is blocked before the answer";
  Press(One(confirm->OwnerNode(), "_yesButton"));
  ASSERT_TRUE(Await(
      [&] {
        return Label(ViewType::ClanPlayerProfileView, "_blockBtnText") ==
               texts.Get("CLAN_PLAYER_PROFILE_UNBLOCK");
      },
      20))
      << "the button offers to lift the block once the server took it";
  EXPECT_TRUE(chat->IsBlocked(kLeader)) << "the chat hides his lines from now on";
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_TRUE(Blocked(me, kLeader));

  // The block is the server's: the profile offers to lift it after a restart too.
  ASSERT_NO_FATAL_FAILURE(Launch(Portrait));
  ASSERT_NO_FATAL_FAILURE(OpenMember(kLeader));
  ASSERT_TRUE(Await(
      [&] {
        return Label(ViewType::ClanPlayerProfileView, "_blockBtnText") ==
               texts.Get("CLAN_PLAYER_PROFILE_UNBLOCK");
      },
      20));
  Save("clan_player_profile_play_portrait");
  // His short profile does not stand over an empty frame: the wall of his trophies stands under it, where
  // his portrait was drawn a second time, large, to fill it.
  ASSERT_NO_FATAL_FAILURE(testing::ExpectAPictureUnderTheList(ViewNode(ViewType::ClanPlayerProfileView),
                                                              "content", "_underContent", "_portraitPicture",
                                                              "_trophyWall", false));
  ASSERT_NO_FATAL_FAILURE(ExpectTheTrophyWall());
}

// The back key leaves the composer as its exit button does, in both layouts: to the game in the tall
// one, to the mail in the wide one.
TEST_F(ClanPlayerProfilePlay, TheBackKeyLeavesTheLetterToAMember) {
  ASSERT_NO_FATAL_FAILURE(Launch(Portrait));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Clan(kLeader));
  const auto& texts = localization::Localization::Shared();
  for (const auto& [screen, leadsTo] :
       {std::pair{Portrait, ViewType::GameHUDView}, std::pair{Landscape, ViewType::MailView}}) {
    SCOPED_TRACE(screen == Portrait ? "tall" : "wide");
    ASSERT_NO_FATAL_FAILURE(Launch(screen));
    ASSERT_NO_FATAL_FAILURE(OpenMember(kLeader));
    Press(One(ViewNode(ViewType::ClanPlayerProfileView), "_sendMsgBtn"));
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::SendLetterView); }, 20)) << "the composer opens";
    ASSERT_TRUE(Settled());
    // The composer takes the phone in the tall layout and the side panel's place at the left in the
    // wide one, where the fight keeps the rest of the screen.
    const platform::Rect composer =
        platform::RectTransform::Of(ViewNode(ViewType::SendLetterView)).WorldBounds();
    if (screen == Portrait) {
      EXPECT_GT(composer.width, Portrait.x * 0.9F);
    } else {
      EXPECT_LT(composer.Right(), Landscape.x * 0.4F);
      EXPECT_FALSE(ViewActive(ViewType::RightView));
      EXPECT_EQ(engine::BaseGameCamera::RightOffset, 0);
      // Drawn a fifth larger in the side column, as the clan letter is.
      testing::ExpectReadAtTheWideColumnSize(ViewNode(ViewType::SendLetterView), "the letter composer");
    }
    Save(screen == Portrait ? "clan_player_profile_letter_tall" : "clan_player_profile_letter_wide");
    // The count of characters left says what it counts: its caption stands before it on its line.
    const std::string captionText = texts.Get("SEND_LETTER_LEFT_CAPTION");
    ASSERT_FALSE(captionText.empty() || captionText == "SEND_LETTER_LEFT_CAPTION")
        << "the caption has a text";
    const platform::Label* count = nullptr;
    const platform::Label* caption = nullptr;
    for (auto* label : ViewNode(ViewType::SendLetterView).GetComponentsInChildren<platform::Label>()) {
      if (!label->OwnerNode().ActiveInHierarchy()) continue;
      if (label->OwnerNode().Name() == "_charsLeft") count = label;
      if (label->Text() == captionText) caption = label;
    }
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->Text(), "1500");
    ASSERT_NE(caption, nullptr) << "the characters left are captioned";
    const platform::Rect countAt = platform::RectTransform::Of(count->OwnerNode()).WorldBounds();
    const platform::Rect captionAt = platform::RectTransform::Of(caption->OwnerNode()).WorldBounds();
    EXPECT_LE(captionAt.Right(), countAt.x + 1) << "the caption stands before the count";
    EXPECT_NEAR(captionAt.Center().y, countAt.Center().y, 2) << "on the count's line";
    // The empty letter's box says what it is for, as the chat's line does, and keeps quiet once written.
    const platform::Label* hint = nullptr;
    for (auto* label : ViewNode(ViewType::SendLetterView).GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy() && label->Text() == texts.Get("SEND_LETTER_HINT"))
        hint = label;
    ASSERT_NE(hint, nullptr) << "the empty letter's box says nothing";
    auto* letter = dynamic_cast<features::mail::SendLetterView*>(screens->GetView(ViewType::SendLetterView));
    ASSERT_TRUE(letter && letter->Input());
    letter->Input()->SetText("Till the gate holds.", true);
    EXPECT_TRUE(Await([&] { return !hint->OwnerNode().ActiveInHierarchy(); }, 5))
        << "the hint stands over a written letter";

    game->Host().KeyPress(platform::keys::kEscape);
    EXPECT_TRUE(Await([&] { return !ViewActive(ViewType::SendLetterView); }, 10)) << "the back key leaves it";
    ASSERT_TRUE(Settled());
    EXPECT_EQ(screens->CurrentView(), leadsTo);
    EXPECT_TRUE(ViewActive(leadsTo));
    ASSERT_NO_FATAL_FAILURE(Stop());
  }
}

// A badge the member wears opens, from his profile in either layout, a dialog of its picture and what
// it is worn for, as tall as what it shows, over the profile in the left panel's place across the wide
// screen; its OK puts it away over the profile.
class ClanPlayerProfileLayoutPlay : public ClanPlayerProfilePlay,
                                    public ::testing::WithParamInterface<bool> {};

TEST_P(ClanPlayerProfileLayoutPlay, ABadgeOfTheMembersOpensItsPictureAndWhatItIsWornFor) {
  const bool wide = GetParam();
  ASSERT_NO_FATAL_FAILURE(Launch(wide ? Landscape : Portrait));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Clan(kLeader));
  {
    // The leader filled the vault: his gold statistic stands past the golden badge's achievement.
    auto db = Server();
    const auto parts = generic::SerializeQuad(generic::Quad(1e10));
    auto stat = db.Prepare(
        "INSERT INTO achievement_stats (account_uid, stat_id, bits, exponent, seen) VALUES (?, 1, ?, ?, 0)");
    stat.Bind(1, kLeader).Bind(2, parts[0]).Bind(3, parts[1]);
    stat.Step();
  }
  ASSERT_NO_FATAL_FAILURE(Launch(wide ? Landscape : Portrait));
  ASSERT_NO_FATAL_FAILURE(OpenMember(kLeader));
  platform::Node& profile = ViewNode(ViewType::ClanPlayerProfileView);
  platform::Node* badges = testing::NodeNamed(profile, "_lootBadgesRoot");
  ASSERT_NE(badges, nullptr);
  ASSERT_TRUE(Await([&] { return badges->ActiveInHierarchy(); }, 10)) << "his badges show";
  platform::Button* badge = nullptr;
  for (auto* button : badges->GetComponentsInChildren<platform::Button>())
    if (button->OwnerNode().ActiveInHierarchy() && badge == nullptr) badge = button;
  ASSERT_NE(badge, nullptr);
  Press(*badge);
  auto* popups = container->Resolve<ui::IPopupManager>();
  auto shown = [&] { return dynamic_cast<ui::MessageWithIconPopup*>(popups->OpenedPopup()); };
  ASSERT_TRUE(Await([&] { return shown() != nullptr; }, 10)) << "the badge opens its dialog";
  ASSERT_TRUE(Settled());
  Save(wide ? "clan_player_profile_badge_wide" : "clan_player_profile_badge_tall");
  platform::Node& dialog = shown()->OwnerNode();
  // It stands over the profile, in the left panel's place beside the fight across the wide screen.
  platform::Node* face = testing::NodeNamed(dialog, "_dialog");
  ASSERT_NE(face, nullptr);
  ASSERT_NO_FATAL_FAILURE(
      testing::ExpectInThePanelsPlace(game->Host(), dialog, *face, wide, "the badge's dialog"));
  // The badge's own picture, and its name with the achievement that earns it in what it says.
  const auto& texts = localization::Localization::Shared();
  platform::Node* picture = testing::NodeNamed(dialog, "_image");
  platform::Node* said = testing::NodeNamed(dialog, "_text");
  ASSERT_TRUE(picture != nullptr && said != nullptr);
  ASSERT_NE(picture->GetComponent<gui::ImageBind>(), nullptr);
  EXPECT_EQ(picture->GetComponent<gui::ImageBind>()->SpriteName(), "badge_gold");
  const std::string text(said->GetComponent<platform::Label>()->Text());
  EXPECT_NE(text.find(texts.Get("BADGE_1")), std::string::npos) << "the badge is named: " << text;
  EXPECT_NE(text.find(texts.Get("ACH_103")), std::string::npos) << "and what earns it: " << text;
  platform::Node* box = picture->Parent()->Parent()->Parent();
  ASSERT_NO_FATAL_FAILURE(testing::ExpectTheDialogAsTallAsItShows(
      *box, *picture->Parent(), {said}, *testing::NodeNamed(dialog, "_closeButton"), "the badge's dialog"));
  Press(One(dialog, "_closeButton"));
  ASSERT_TRUE(Await([&] { return shown() == nullptr; }, 10)) << "its OK puts it away";
  EXPECT_TRUE(ViewActive(ViewType::ClanPlayerProfileView)) << "over his profile";
}

INSTANTIATE_TEST_SUITE_P(Layouts, ClanPlayerProfileLayoutPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Wide" : "Tall"; });

}  // namespace
}  // namespace orvik::app
