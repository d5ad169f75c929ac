#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/shell/caption_check.h"
#include "app/shell/clan_profile_row.h"
#include "app/shell/clan_science_session.h"
#include "app/shell/dialog_fit_check.h"
#include "app/shell/drawn_text.h"
#include "app/shell/icon_text_check.h"
#include "app/shell/list_place_check.h"
#include "app/shell/panel_place_check.h"
#include "app/shell/play_session.h"
#include "app/shell/portrait_check.h"
#include "app/shell/readable_text_check.h"
#include "app/shell/veil_check.h"
#include "app/support/refused_routes.h"
#include "config/loot/loot_config.h"
#include "config/science/sciences_config.h"
#include "core/loot/loot_stats.h"
#include "features/bank/bank_popups.h"
#include "features/clan_science/clan_science_tree_ui_view.h"
#include "features/clan_science/clan_science_ui_view.h"
#include "features/clan_science/influence_controller.h"
#include "features/clans/create/create_or_edit_clan_ui_view.h"
#include "features/clans/menu/clans_menu_ui_view.h"
#include "features/clans/player/clan_rank_picker.h"
#include "features/clans/profile/clans_player_ui_item.h"
#include "features/clans/ratings/clans_ratings_ui_view.h"
#include "features/clans/search/clans_search_ui_view.h"
#include "features/clans/titles/title_list.h"
#include "features/clans/titles/titles_ui_views.h"
#include "features/mail/compose/clan_mail_ui_view.h"
#include "features/mail/compose/send_units_popup.h"
#include "generic/numbers/big_number.h"
#include "generic/numbers/quad.h"
#include "gui/widgets/action_button.h"
#include "gui/widgets/display_formats.h"
#include "localization/localization.h"
#include "model/clans/clan_interfaces.h"
#include "model/clans/clan_profile.h"
#include "model/clans/science_controller.h"
#include "model/clans/science_screens.h"
#include "model/formulas/science_upgrades.h"
#include "model/loot/loot_helper.h"
#include "model/players/user_profile.h"
#include "model/stats/clicker_stats.h"
#include "model/ui/view_type.h"
#include "net/session/online_controller.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/input/input_events.h"
#include "platform/scene/node.h"
#include "platform/widgets/button.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/toggle.h"
#include "ui/clans/clans_text_input.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app {
namespace {

using model::ViewType;

// A clan founded through taps against the local server: the form's own refusal sends nothing, the
// founding costs its 500 bottles once, and the player leads the clan, also after a restart.
class ClanPlay : public testing::ClanScienceSession {
 protected:
  void Launch() {
    ASSERT_NO_FATAL_FAILURE(PlaySession::Launch(Landscape));
    loot = container->Resolve<model::ILootHelper>();
    user = container->Resolve<model::IUserProfile>();
  }
  generic::Quad Bottles() const { return model::loot_helper::Count(*loot, config::LootType::Bottle); }
  // The clans menu's buttons leave no empty band at the panel's foot: the clan's emblem takes the height
  // under them, or where it would be squeezed, as under a leader's long menu, the buttons stand spread
  // over it down to the foot.
  void ExpectTheMenuFilled() {
    platform::Node& menu = ViewNode(ViewType::ClansMenuView);
    platform::Node* buttons = testing::NodeNamed(menu, "_itemsRoot");
    platform::Node* place = testing::NodeNamed(menu, "_underList");
    platform::Node* picture = testing::NodeNamed(menu, "_clanPicture");
    ASSERT_TRUE(buttons && place && picture);
    const platform::Rect listed = platform::RectTransform::Of(*buttons).WorldBounds(),
                         all = platform::RectTransform::Of(*place).WorldBounds();
    const bool up = listed.Top() >= all.Top() - 1;
    const float strip = up ? listed.y - all.y : all.Top() - listed.Top();
    if (!picture->ActiveInHierarchy())
      EXPECT_LT(strip, 24) << "the menu's "
                           << menu.GetComponentsInChildren<features::clans::ClansMenuUIItem>().size()
                           << " buttons stand over " << strip << " px left empty";
  }
  features::clans::CreateOrEditClanUIView* Form() {
    return dynamic_cast<features::clans::CreateOrEditClanUIView*>(
        screens->GetView(ViewType::CreateOrEditClanView));
  }
  // Taps a field of the form, types into the overlay and confirms it.
  void Type(const char* field, const std::string& text) {
    Press(One(ViewNode(ViewType::CreateOrEditClanView), field));
    platform::Node& overlay = Form()->TextInput()->OwnerNode();
    ASSERT_TRUE(Await([&] { return overlay.ActiveInHierarchy(); }, 10)) << field << "'s overlay opens";
    overlay.GetComponentInChildren<platform::InputField>()->SetText(text);
    ASSERT_TRUE(Await([&] { return !Buttons(overlay, "_okButton").empty(); }, 10))
        << field << " can be confirmed";
    Press(One(overlay, "_okButton"));
    ASSERT_TRUE(Settled());
  }

  // A clan of the player's, written into the server's store while the game is stopped, with its
  // other members, each a player of the rank given.
  void Clan(model::ClanRank own, const std::vector<std::pair<std::string, model::ClanRank>>& others) {
    ASSERT_NO_FATAL_FAILURE(PutClan(kClanId, "Delvers", "DLV"));
    ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, AccountUid(), own));
    auto db = Server();
    for (std::size_t i = 0; i < others.size(); ++i) {
      ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, others[i].first, others[i].second));
      testing::StorePlayer(db, others[i].first, MemberName(i));
    }
  }
  // The name under which the clan's i-th other member made his profile.
  static std::string MemberName(std::size_t i) {
    static const std::vector<std::string> names{"Edda Thornquist", "Calder Voss",     "Mirela Ashdown",
                                                "Hollis Wren",     "Petra Lindqvist", "Osric Fenn"};
    return names[i % names.size()];
  }
  // What the server left for a player: the letters' loot by loot id, summed.
  std::vector<std::string> LettersTo(const std::string& id) {
    std::vector<std::string> items;
    auto db = Server();
    auto rows = db.Prepare("SELECT items FROM world_letters WHERE recipient = ? AND type = 'clan_mail'");
    rows.Bind(1, id);
    while (rows.Step()) items.push_back(rows.Text(0));
    return items;
  }
  std::int64_t ServerItem(const std::string& uid, std::int32_t lootId) {
    auto db = Server();
    auto row =
        db.Prepare("SELECT amount FROM game_loot WHERE account_uid = ? AND kind = 'item' AND item = ?");
    row.Bind(1, uid).Bind(2, std::to_string(lootId));
    return row.Step() ? row.Int(0) : -1;
  }

  // Opens the clan search from the menu's find row, as a player without a clan does, and waits for its
  // first list. The menu is the HUD's clans button, or the back key from the clan screens.
  void OpenSearch() {
    if (!Buttons(UiRoot(), "_clansButton").empty()) Press(One(UiRoot(), "_clansButton"));
    for (int back = 0; back < 3 && !ViewActive(ViewType::ClansMenuView); ++back) {
      game->Host().KeyPress(platform::keys::kEscape);
      Await([&] { return ViewActive(ViewType::ClansMenuView); }, 2);
    }
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClansMenuView); }, 10));
    ASSERT_TRUE(Settled());
    Press(Captioned(ViewNode(ViewType::ClansMenuView),
                    localization::Localization::Shared().Get("CLANS_MENU_BUTTON_FIND")));
    ASSERT_TRUE(
        Await([&] { return ViewActive(ViewType::ClansSearchUIView) && !Search()->Rows().empty(); }, 20));
    ASSERT_TRUE(Settled());
    // Each opening lists every clan, and its field holds no name from a search made before.
    ASSERT_NE(Search()->SearchField(), nullptr);
    EXPECT_EQ(Search()->SearchField()->Text(), "") << "the search opens with the last name searched";
  }
  // Every clan the search lists reads its whole name, at a size still readable beside its points, on
  // the row's one or two lines and clear of the points' icon.
  void ExpectNamesWholeAndReadable() {
    int rows = 0;
    for (auto* item : ViewNode(ViewType::ClansSearchUIView)
                          .GetComponentsInChildren<features::clans::ClansSearchUIItem>()) {
      if (!item->OwnerNode().ActiveInHierarchy()) continue;
      platform::Node* nameNode = item->OwnerNode().Find("_name");
      platform::Node* iconNode = item->OwnerNode().Find("_ratingIcon");
      ASSERT_TRUE(nameNode && iconNode);
      auto* name = nameNode->GetComponent<platform::Label>();
      ASSERT_NE(name, nullptr);
      const std::string text(name->Text());
      EXPECT_FALSE(name->Overflows()) << text << " is cut";
      EXPECT_GE(name->Layout().FontSize() / name->LayoutScale(), 18) << text << " is shrunk past reading";
      const platform::Rect drawn = platform::RectTransform::Of(name->OwnerNode()).WorldBounds();
      const platform::Rect icon = platform::RectTransform::Of(*iconNode).WorldBounds();
      EXPECT_LE(drawn.x + drawn.width, icon.x + 1) << text << " runs under the points' icon";
      ++rows;
    }
    EXPECT_GT(rows, 3) << "the search lists its clans";
  }
  features::clans::ClansSearchUIView* Search() {
    return dynamic_cast<features::clans::ClansSearchUIView*>(screens->GetView(ViewType::ClansSearchUIView));
  }
  // Types a name into the search field and finds it; waits until every clan listed matches it.
  void Find(const std::string& name) {
    TapOn(Search()->SearchField()->OwnerNode());
    Search()->SearchField()->SetText(name, false);
    Press(One(ViewNode(ViewType::ClansSearchUIView), "_findButton"));
    ASSERT_TRUE(Await(
        [&] {
          const auto& rows = Search()->Rows();
          return !rows.empty() && std::all_of(rows.begin(), rows.end(), [&](const auto& clan) {
            return clan->Name().find(name) != std::string::npos;
          });
        },
        20))
        << name;
    ASSERT_TRUE(Settled());
  }
  // Taps the listed clan's row and waits for its profile.
  void OpenListed(const std::string& clanId) {
    features::clans::ClansSearchUIItem* row = nullptr;
    for (auto* item :
         ViewNode(ViewType::ClansSearchUIView).GetComponentsInChildren<features::clans::ClansSearchUIItem>())
      if (item->OwnerNode().ActiveInHierarchy() && item->ClanId() == clanId) row = item;
    ASSERT_NE(row, nullptr) << clanId << " is listed";
    TapOn(row->OwnerNode());
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClanProfileView); }, 20));
    ASSERT_TRUE(Settled());
  }
  // The clans menu and the clan's own profile as the player sees them: the menu offers the leader's
  // rows, and his row in the member list reads the leader's rank.
  void ExpectLeaderOnScreen(const std::string& uid) {
    const auto& texts = localization::Localization::Shared();
    ASSERT_NO_FATAL_FAILURE(BackToTheClansMenu());
    std::vector<std::string> rows;
    for (auto* item :
         ViewNode(ViewType::ClansMenuView).GetComponentsInChildren<features::clans::ClansMenuUIItem>())
      if (item->OwnerNode().ActiveInHierarchy()) rows.push_back(item->Title());
    EXPECT_NE(std::find(rows.begin(), rows.end(), texts.Get("CLANS_MENU_BUTTON_EDIT")), rows.end());
    EXPECT_EQ(std::find(rows.begin(), rows.end(), texts.Get("CLANS_MENU_BUTTON_FIND")), rows.end());
    Press(Captioned(ViewNode(ViewType::ClansMenuView), texts.Get("CLANS_MENU_BUTTON_MYCLAN")));
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClanProfileView); }, 20));
    std::string status;
    ASSERT_TRUE(Await(
        [&] {
          for (auto* row : ViewNode(ViewType::ClanProfileView)
                               .GetComponentsInChildren<features::clans::ClansPlayerUIItem>())
            if (row->OwnerNode().ActiveInHierarchy() && row->PlayerId() == uid)
              for (auto* label : row->OwnerNode().GetComponentsInChildren<platform::Label>())
                if (label->OwnerNode().Name() == "_statusText") status = std::string(label->Text());
          return !status.empty();
        },
        20));
    EXPECT_NE(status.find(texts.Get("CLAN_ROLE_LEADER")), std::string::npos) << status;
  }
  // The stored clan of a player, as the server keeps it.
  std::optional<std::string> StoredClanOf(const std::string& id) {
    auto db = Server();
    auto row = db.Prepare("SELECT clan_id FROM world_clan_members WHERE player_id = ?");
    row.Bind(1, id);
    if (!row.Step()) return std::nullopt;
    return row.Text(0);
  }
  static std::int64_t TimerSeconds(std::string_view text) {
    int hours = 0, minutes = 0, seconds = 0;
    if (std::sscanf(std::string(text).c_str(), "%d:%d:%d", &hours, &minutes, &seconds) != 3) return -1;
    return hours * 3600LL + minutes * 60LL + seconds;
  }

  static constexpr const char* kClanId = "5b1e7a52-0d6c-4d3e-9a51-2f7d3c9e8a10";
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
  // The tag of one of the world's NPC clans, as the search lists them.
  ASSERT_NO_FATAL_FAILURE(OpenSearch());
  std::string npcTag;
  for (const auto& clan : Search()->Rows())
    if (clan->Privacy() == model::ClanPrivacy::Npc) npcTag = clan->Prefix();
  ASSERT_FALSE(npcTag.empty());

  // The clans menu's founding button opens the form.
  screens->OpenPanelByView(ViewType::CreateOrEditClanView);
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::CreateOrEditClanView); }, 10));
  ASSERT_TRUE(Settled());
  // A name that shows nothing is marked as a blank one is, and sends nothing.
  ASSERT_NO_FATAL_FAILURE(Type("_nameFrame", "\u200b\u3164"));
  ASSERT_NO_FATAL_FAILURE(Type("_tagFrame", "DLV"));
  Press(One(ViewNode(ViewType::CreateOrEditClanView), "_bottlesButton"));
  ASSERT_TRUE(Settled());
  EXPECT_TRUE(ViewActive(ViewType::CreateOrEditClanView)) << "a name that shows nothing sends nothing";
  EXPECT_EQ(Form()->NameText()->GetColor(), features::clans::CreateOrEditClanUIView::MarkColor)
      << "the name is marked";
  EXPECT_EQ(Bottles(), before);
  EXPECT_FALSE(user->ClanId());
  ASSERT_NO_FATAL_FAILURE(Type("_nameFrame", "Delvers"));
  ASSERT_NO_FATAL_FAILURE(Type("_tagFrame", "DL"));
  EXPECT_EQ(Form()->TagInfoText()->Text(), localization::Localization::Shared().Get("CLAN_CREATE_TAG_INFO"));
  Press(One(ViewNode(ViewType::CreateOrEditClanView), "_bottlesButton"));
  ASSERT_TRUE(Settled());
  EXPECT_TRUE(ViewActive(ViewType::CreateOrEditClanView)) << "a two-letter tag sends nothing";
  EXPECT_EQ(Bottles(), before);

  // A tag an NPC clan holds: the server refuses it with 409, the form says so and nothing is spent.
  ASSERT_NO_FATAL_FAILURE(Type("_tagFrame", npcTag));
  Press(One(ViewNode(ViewType::CreateOrEditClanView), "_bottlesButton"));
  const std::string duplicate = localization::Localization::Shared().Get("CLAN_CREATE_TAG_DUPLICATE");
  ASSERT_TRUE(Await([&] { return Form()->TagInfoText()->Text() == duplicate; }, 20)) << npcTag;
  ASSERT_TRUE(Settled());
  EXPECT_TRUE(ViewActive(ViewType::CreateOrEditClanView));
  EXPECT_EQ(Bottles(), before);
  EXPECT_FALSE(user->ClanId());

  ASSERT_NO_FATAL_FAILURE(Type("_tagFrame", "DLV"));
  Press(One(ViewNode(ViewType::CreateOrEditClanView), "_bottlesButton"));
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClansMenuView); }, 20))
      << "the menu follows the founding";
  EXPECT_EQ(Bottles(), before - generic::Quad(500));
  ASSERT_TRUE(user->Clan());
  EXPECT_EQ(user->Clan()->Name, "Delvers");
  EXPECT_EQ(user->Clan()->Prefix, "DLV");
  EXPECT_EQ(user->CurrentPlayer().Rank, model::ClanRank::Leader);
  ASSERT_NO_FATAL_FAILURE(ExpectLeaderOnScreen(user->Id()));
  ASSERT_TRUE(Answered());
  Stop();

  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Bottles(), before - generic::Quad(500)) << "the server charged once";
  ASSERT_TRUE(user->Clan());
  EXPECT_EQ(user->Clan()->Name, "Delvers");
  EXPECT_EQ(user->CurrentPlayer().Rank, model::ClanRank::Leader);
  ASSERT_NO_FATAL_FAILURE(ExpectLeaderOnScreen(user->Id()));
}

// A search by name finds one of the world's NPC clans, whose profile takes no joiners by its button; a
// player's open clan found the same way is joined, left and, at once, joined again, which the server
// refuses until the day's lock has passed: the wait panel counts down from the server's time.
TEST_F(ClanPlay, ASearchedClanIsJoinedLeftAndTheRejoinWaitsForTheServersLock) {
  constexpr const char* kLeader = "0c4f3a9e-6f1b-4b7a-8d2e-1a2b3c4d5e11";
  ASSERT_NO_FATAL_FAILURE(Launch());
  Stop();
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(500));
  {
    ASSERT_NO_FATAL_FAILURE(PutClan(kClanId, "Ashen Vigil", "ASH"));
    ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, kLeader, model::ClanRank::Leader));
    auto db = Server();
    testing::StorePlayer(db, kLeader, "Ysolde Marrow");
  }
  const std::string uid = AccountUid();
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_FALSE(user->ClanId());

  // A player in no clan sees the clan's hall he has no seat in drawn under the menu's few buttons, a
  // scene of its own where the bare standard's emblem stood drawn large.
  screens->OpenPanelByView(ViewType::ClansMenuView);
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClansMenuView); }, 10));
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(testing::ExpectAPictureUnderTheList(
      ViewNode(ViewType::ClansMenuView), "_itemsRoot", "_underList", "_clanPicture", "_clanMark", true));
  platform::Node* hall = testing::NodeNamed(ViewNode(ViewType::ClansMenuView), "_noClanMark");
  ASSERT_NE(hall, nullptr);
  EXPECT_TRUE(hall->ActiveInHierarchy());
  ASSERT_NE(hall->GetComponent<platform::CanvasImage>(), nullptr);
  EXPECT_EQ(hall->GetComponent<platform::CanvasImage>()->SpriteName(), "empty_chat_clan")
      << "the clan's hall";

  // An NPC clan of the first list, found again by its name alone.
  ASSERT_NO_FATAL_FAILURE(OpenSearch());
  ExpectNamesWholeAndReadable();
  std::shared_ptr<const model::IClan> npc;
  for (const auto& clan : Search()->Rows())
    if (clan->Privacy() == model::ClanPrivacy::Npc) npc = clan;
  ASSERT_NE(npc, nullptr) << "the world's NPC clans are listed";
  const std::string npcId = npc->ID(), npcName = npc->Name();
  ASSERT_NO_FATAL_FAILURE(Find(npcName));
  ASSERT_NO_FATAL_FAILURE(OpenListed(npcId));
  EXPECT_TRUE(Buttons(ViewNode(ViewType::ClanProfileView), "_joinButton").empty())
      << "an NPC clan takes no joiners by its button";

  // The player's clan: joined from its profile.
  ASSERT_NO_FATAL_FAILURE(OpenSearch());
  ASSERT_NO_FATAL_FAILURE(Find("Ashen"));
  ASSERT_NO_FATAL_FAILURE(OpenListed(kClanId));
  Press(One(ViewNode(ViewType::ClanProfileView), "_joinButton"));
  ASSERT_TRUE(Await([&] { return user->ClanId() == std::optional<std::string>(kClanId); }, 20));
  EXPECT_EQ(user->CurrentPlayer().Rank, model::ClanRank::Member);
  ASSERT_TRUE(
      Await([&] { return !Buttons(ViewNode(ViewType::ClanProfileView), "_leaveButton").empty(); }, 20))
      << "the profile comes back with the leave button";
  ASSERT_TRUE(Settled());
  EXPECT_NE(testing::MemberRowTexts(ViewNode(ViewType::ClanProfileView), kLeader).find("Ysolde Marrow|"),
            std::string::npos)
      << "the leader's row names him: "
      << testing::MemberRowTexts(ViewNode(ViewType::ClanProfileView), kLeader);

  // Left after the confirmation.
  Press(One(ViewNode(ViewType::ClanProfileView), "_leaveButton"));
  ASSERT_TRUE(Settled());
  Press(One(ViewNode(ViewType::ClanProfileView), "_infoYes"));
  ASSERT_TRUE(Await([&] { return !user->ClanId() && ViewActive(ViewType::ClansMenuView); }, 20));

  // Joined again at once: the server's lock, shown as the time left.
  ASSERT_NO_FATAL_FAILURE(OpenSearch());
  ASSERT_NO_FATAL_FAILURE(Find("Ashen"));
  ASSERT_NO_FATAL_FAILURE(OpenListed(kClanId));
  Press(One(ViewNode(ViewType::ClanProfileView), "_joinButton"));
  platform::Node& profile = ViewNode(ViewType::ClanProfileView);
  platform::Node* timer = profile.Find("_infoPopup/_infoContent");
  ASSERT_NE(timer, nullptr);
  ASSERT_TRUE(Await([&] { return timer->ActiveInHierarchy(); }, 20)) << "the wait panel shows";
  EXPECT_FALSE(user->ClanId());
  auto timerText = [&] {
    for (auto* label : timer->GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name() == "_infoTimer") return std::string(label->Text());
    return std::string();
  };
  ASSERT_TRUE(Await([&] { return TimerSeconds(timerText()) >= 0; }, 10))
      << "the wait panel tells the time left: " << timerText();
  const std::int64_t first = TimerSeconds(timerText());
  EXPECT_GT(first, 24 * 3600 - 120) << timerText();
  EXPECT_LE(first, 24 * 3600) << timerText();
  ASSERT_TRUE(Await([&] { return TimerSeconds(timerText()) != first; }, 10))
      << "it counts down: " << timerText();
  const std::int64_t later = TimerSeconds(timerText());
  EXPECT_LT(later, first) << "it counts down";
  EXPECT_GE(later, first - 4);
  Press(One(profile, "_infoOk"));
  ASSERT_TRUE(Settled());
  EXPECT_FALSE(timer->ActiveInHierarchy());
  Stop();

  EXPECT_EQ(StoredClanOf(uid), std::nullopt) << "the server keeps him out";
  EXPECT_EQ(StoredClanOf(kLeader), std::optional<std::string>(kClanId));
}

// The clans' reads that the server turns down are told and the game goes on: a search refused keeps the
// rows it showed, a clan or a player gone since its row was shown opens no screen, and the same taps
// open them once the server answers again.
class ClanRefusedPlay : public ClanPlay {
 protected:
  static constexpr const char* kList = "/api/clans/?";
  static constexpr const char* kClan = "/api/clans/([0-9A-Za-z-]+)/?";
  static constexpr const char* kPlayer = "/api/users/([0-9A-Za-z-]+)/?";

  ClanRefusedPlay() {
    serverRoutesFirst = refusals.First();
    serverRoutesInstalled = refusals.Installed();
  }
  ui::MessagePopup* Message() {
    return dynamic_cast<ui::MessagePopup*>(container->Resolve<ui::IPopupManager>()->OpenedPopup());
  }
  // The refusal's popup says `key`, never that the connection was lost, and its OK closes it with the
  // game still connected.
  void Told(const char* key) {
    ASSERT_TRUE(Await([&] { return Message() != nullptr; }, 30)) << "the refusal is told";
    ASSERT_TRUE(Settled());
    std::string text;
    for (auto* label : Message()->OwnerNode().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name() == "_text") text = std::string(label->Text());
    EXPECT_EQ(text, localization::Localization::Shared().Get(key));
    EXPECT_TRUE(container->Resolve<net::IOnlineController>()->Connected()) << "a refusal stops nothing";
    Press(One(Message()->OwnerNode(), "_closeButton"));
    ASSERT_TRUE(Await([&] { return Message() == nullptr; }, 10));
    EXPECT_TRUE(container->Resolve<net::IOnlineController>()->Connected());
  }
  features::clans::ClansSearchUIItem* Listed(const std::string& clanId) {
    for (auto* item :
         ViewNode(ViewType::ClansSearchUIView).GetComponentsInChildren<features::clans::ClansSearchUIItem>())
      if (item->OwnerNode().ActiveInHierarchy() && item->ClanId() == clanId) return item;
    return nullptr;
  }

  testing::RefusedRoutes refusals{{{"GET", kList}, {"GET", kClan}, {"GET", kPlayer}}};
};

TEST_F(ClanRefusedPlay, ARefusedSearchClanOrPlayerIsToldAndOpensNothingWithTheGameGoingOn) {
  constexpr const char* kLeader = "0c4f3a9e-6f1b-4b7a-8d2e-1a2b3c4d5e11";
  ASSERT_NO_FATAL_FAILURE(Launch());
  Stop();
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(500));
  {
    ASSERT_NO_FATAL_FAILURE(PutClan(kClanId, "Ashen Vigil", "ASH"));
    ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, kLeader, model::ClanRank::Leader));
    auto db = Server();
    testing::StorePlayer(db, kLeader, "Ysolde Marrow");
  }
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenSearch());
  const auto before = Search()->Rows();

  // A search the server fails at keeps the rows that stood.
  refusals.Refuse("GET", kList, 500);
  TapOn(Search()->SearchField()->OwnerNode());
  Search()->SearchField()->SetText("Ashen", false);
  Press(One(ViewNode(ViewType::ClansSearchUIView), "_findButton"));
  ASSERT_NO_FATAL_FAILURE(Told("POPUP_SERVER_TROUBLE"));
  EXPECT_EQ(refusals.Refused("GET", kList), 1);
  EXPECT_TRUE(ViewActive(ViewType::ClansSearchUIView));
  EXPECT_EQ(Search()->Rows().size(), before.size()) << "the rows stay as they were";
  refusals.Refuse("GET", kList, 0);
  ASSERT_NO_FATAL_FAILURE(Find("Ashen"));

  // A clan gone since its row was shown opens no profile, and opens once it answers again.
  refusals.Refuse("GET", kClan, 404);
  ASSERT_NE(Listed(kClanId), nullptr);
  TapOn(Listed(kClanId)->OwnerNode());
  ASSERT_NO_FATAL_FAILURE(Told("POPUP_REQUEST_REFUSED"));
  EXPECT_EQ(refusals.Refused("GET", kClan), 1);
  EXPECT_FALSE(ViewActive(ViewType::ClanProfileView));
  EXPECT_TRUE(ViewActive(ViewType::ClansSearchUIView));
  refusals.Refuse("GET", kClan, 0);
  ASSERT_NO_FATAL_FAILURE(OpenListed(kClanId));

  // A member whose profile the server fails at opens no profile, and opens once it answers again.
  auto leaderRow = [&]() -> features::clans::ClansPlayerUIItem* {
    for (auto* item :
         ViewNode(ViewType::ClanProfileView).GetComponentsInChildren<features::clans::ClansPlayerUIItem>())
      if (item->OwnerNode().ActiveInHierarchy() && item->PlayerId() == kLeader) return item;
    return nullptr;
  };
  ASSERT_TRUE(Await([&] { return leaderRow() != nullptr; }, 20));
  ASSERT_TRUE(Settled());
  refusals.Refuse("GET", kPlayer, 500);
  TapOn(leaderRow()->OwnerNode());
  ASSERT_NO_FATAL_FAILURE(Told("POPUP_SERVER_TROUBLE"));
  EXPECT_EQ(refusals.Refused("GET", kPlayer), 1);
  EXPECT_FALSE(ViewActive(ViewType::ClanPlayerProfileView));
  EXPECT_TRUE(ViewActive(ViewType::ClanProfileView));
  refusals.Refuse("GET", kPlayer, 0);
  ASSERT_TRUE(Settled());
  TapOn(leaderRow()->OwnerNode());
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClanPlayerProfileView); }, 20));
}

// The leader makes officers of three members from their profiles' rank picker; a fourth is refused with
// the limit's message and stays a member, and a kick takes a member off the clan's list, on the server
// as on the screen.
TEST_F(ClanPlay, TheLeaderPromotesThreeOfficersIsRefusedAFourthAndKicksAMember) {
  const std::vector<std::string> ids{
      "0c4f3a9e-6f1b-4b7a-8d2e-1a2b3c4d5e21", "0c4f3a9e-6f1b-4b7a-8d2e-1a2b3c4d5e22",
      "0c4f3a9e-6f1b-4b7a-8d2e-1a2b3c4d5e23", "0c4f3a9e-6f1b-4b7a-8d2e-1a2b3c4d5e24",
      "0c4f3a9e-6f1b-4b7a-8d2e-1a2b3c4d5e25"};
  std::vector<std::pair<std::string, model::ClanRank>> members;
  for (const auto& id : ids) members.emplace_back(id, model::ClanRank::Member);
  ASSERT_NO_FATAL_FAILURE(Launch());
  Stop();
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(500));
  ASSERT_NO_FATAL_FAILURE(Clan(model::ClanRank::Leader, members));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(user->Clan());
  const auto& texts = localization::Localization::Shared();

  auto row = [&](const std::string& id) -> features::clans::ClansPlayerUIItem* {
    for (auto* item :
         ViewNode(ViewType::ClanProfileView).GetComponentsInChildren<features::clans::ClansPlayerUIItem>())
      if (item->OwnerNode().ActiveInHierarchy() && item->PlayerId() == id) return item;
    return nullptr;
  };
  // A member's row, scrolled into view until a tap on its middle reaches it, not merely laid out at the
  // list's edge.
  auto reachable = [&](const std::string& id) {
    features::clans::ClansPlayerUIItem* item = row(id);
    if (item == nullptr) return false;
    const glm::vec2 at = platform::RectTransform::Of(item->OwnerNode()).WorldBounds().Center();
    for (auto* hit = game->Host().Canvases().Raycast(at); hit != nullptr; hit = hit->Parent())
      if (hit == &item->OwnerNode()) return true;
    return false;
  };
  auto shown = [&](const std::string& id) {
    platform::Node& list = ViewNode(ViewType::ClanProfileView);
    return WheelUntil(list, [&] { return reachable(id); }) ||
           WheelUntil(list, [&] { return reachable(id); }, 6);
  };
  // The clan's profile from the menu, and a member's own profile from his row.
  auto openClan = [&] {
    ASSERT_NO_FATAL_FAILURE(BackToTheClansMenu());
    ASSERT_NO_FATAL_FAILURE(ExpectTheMenuFilled());
    Press(Captioned(ViewNode(ViewType::ClansMenuView), texts.Get("CLANS_MENU_BUTTON_MYCLAN")));
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClanProfileView) && row(ids[0]) != nullptr; }, 20));
    ASSERT_TRUE(Settled());
  };
  auto openMember = [&](const std::string& id) {
    ASSERT_NO_FATAL_FAILURE(openClan());
    ASSERT_TRUE(shown(id)) << id;
    ASSERT_TRUE(Settled());
    features::clans::ClansPlayerUIItem* item = row(id);
    ASSERT_NE(item, nullptr) << id;
    TapOn(item->OwnerNode());
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClanPlayerProfileView); }, 20));
    ASSERT_TRUE(Await(
        [&] { return !Buttons(ViewNode(ViewType::ClanPlayerProfileView), "_promoteButton").empty(); }, 20))
        << "the leader may change his rank";
    ASSERT_TRUE(Settled());
  };
  // Whether an active label under `root` reads `text`.
  auto reads = [](platform::Node& root, const std::string& text) {
    for (auto* label : root.GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy() && label->Text() == text) return true;
    return false;
  };
  auto promote = [&](const std::string& id) {
    ASSERT_NO_FATAL_FAILURE(openClan());
    ASSERT_TRUE(shown(id)) << id;
    const std::string name =
        MemberName(static_cast<std::size_t>(std::find(ids.begin(), ids.end(), id) - ids.begin()));
    EXPECT_TRUE(reads(row(id)->OwnerNode(), name)) << "the member's row shows his name: " << name;
    ASSERT_NO_FATAL_FAILURE(openMember(id));
    platform::Node& profile = ViewNode(ViewType::ClanPlayerProfileView);
    EXPECT_TRUE(reads(profile, name)) << "his profile shows his name: " << name;
    Press(One(profile, "_promoteButton"));
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(reads(profile, localization::Localization::Shared().Format(
                                   "CLAN_PLAYER_PROFILE_SELECT_RANK_TITLE", {name})))
        << "the rank picker names him";
    features::clans::ClanRankButton* admin = nullptr;
    for (auto* button : profile.GetComponentsInChildren<features::clans::ClanRankButton>())
      if (button->Value == model::ClanRank::Admin && button->OwnerNode().ActiveInHierarchy()) admin = button;
    ASSERT_NE(admin, nullptr) << "the leader is offered the officer's rank";
    if (platform::testing::SharedWindow()) {
      // The member's rank is lit over its whole plate, plainly apart from the others, where a thin bar at
      // its edge marked it.
      features::clans::ClanRankButton* member = nullptr;
      for (auto* button : profile.GetComponentsInChildren<features::clans::ClanRankButton>())
        if (button->Value == model::ClanRank::Member && button->OwnerNode().ActiveInHierarchy())
          member = button;
      ASSERT_NE(member, nullptr) << "the picker offers the member's own rank";
      const auto bounds = [](platform::Node& node) {
        return platform::RectTransform::Of(node).WorldBounds();
      };
      const platform::Image frame = Drawn();
      const double chosen = testing::LightOf(frame, bounds(member->OwnerNode()));
      const double other = testing::LightOf(frame, bounds(admin->OwnerNode()));
      EXPECT_GT(chosen, other + 15) << "the member's rank stands lit among the ranks";
    }
    TapOn(admin->OwnerNode());
    Press(One(profile, "_rankOk"));
  };
  auto* popups = container->Resolve<ui::IPopupManager>();
  auto message = [&] {
    for (auto* label : UiRoot().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy() &&
          label->Text() == texts.Get("CLAN_PLAYER_PROFILE_ADMIN_LIMIT"))
        return true;
    return false;
  };

  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(ids[i]);
    ASSERT_NO_FATAL_FAILURE(promote(ids[i]));
    platform::Node* picker =
        ViewNode(ViewType::ClanPlayerProfileView).Find("_selectRankSubview/_rankContent");
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(Await([&] { return !picker->ActiveSelf(); }, 20))
        << "the picker closes once the server agreed";
    EXPECT_FALSE(message());
  }
  ASSERT_NO_FATAL_FAILURE(promote(ids[3]));
  ASSERT_TRUE(Await([&] { return message(); }, 20)) << "a fourth officer is refused";
  ASSERT_TRUE(Settled());
  Press(One(UiRoot(), "_closeButton"));
  ASSERT_TRUE(Await([&] { return !popups->AnyPopupVisible(); }, 5));

  // The kick, confirmed.
  ASSERT_NO_FATAL_FAILURE(openMember(ids[4]));
  Press(One(ViewNode(ViewType::ClanPlayerProfileView), "_kickButton"));
  ASSERT_TRUE(Settled());
  Press(One(ViewNode(ViewType::ClanPlayerProfileView), "_kickOk"));
  ASSERT_TRUE(
      Await([&] { return Buttons(ViewNode(ViewType::ClanPlayerProfileView), "_kickButton").empty(); }, 20))
      << "the profile comes back without the clan";
  ASSERT_NO_FATAL_FAILURE(openClan());
  EXPECT_FALSE(shown(ids[4])) << "the kicked member's row is gone";
  for (std::size_t i = 0; i < 4; ++i) {
    ASSERT_TRUE(shown(ids[i])) << ids[i];
    std::string status;
    for (auto* label : row(ids[i])->OwnerNode().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name() == "_statusText") status = std::string(label->Text());
    EXPECT_NE(status.find(texts.Get(i < 3 ? "CLAN_ROLE_ADMIN" : "CLAN_ROLE_MEMBER")), std::string::npos)
        << ids[i] << ": " << status;
  }
  Stop();

  auto db = Server();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    auto stored = db.Prepare("SELECT rank FROM world_clan_members WHERE player_id = ?");
    stored.Bind(1, ids[i]);
    if (i == 4) {
      EXPECT_FALSE(stored.Step()) << "the server let the kicked member go";
      continue;
    }
    ASSERT_TRUE(stored.Step()) << ids[i];
    EXPECT_EQ(stored.Int(0),
              static_cast<std::int64_t>(i < 3 ? model::ClanRank::Admin : model::ClanRank::Member))
        << ids[i];
  }
}

// A member upgrades a science for gold from its node: the gold goes once the server agreed, the clan's
// points grow, the cooldown shows and a bottle skip lifts it; once the clan has completed the science,
// its bonus is in the member's damage.
TEST_F(ClanPlay, AMemberUpgradesAScienceForGoldSkipsItsCooldownAndTheCompletedScienceRaisesHisDamage) {
  constexpr const char* kLeader = "0c4f3a9e-6f1b-4b7a-8d2e-1a2b3c4d5e31";
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::int32_t bottleId = (*container->Resolve<config::ILootConfig>())[config::LootType::Bottle];
  Stop();
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(500));
  ASSERT_NO_FATAL_FAILURE(Clan(model::ClanRank::Member, {{kLeader, model::ClanRank::Leader}}));
  ASSERT_NO_FATAL_FAILURE(GrantItem(bottleId, 500));
  GrantGold(generic::Quad(1000000));
  // The member's offers come from his seed: one whose first offer for the science is paid in gold.
  ASSERT_NO_FATAL_FAILURE(PutGoldFirstSeed());
  const std::string uid = AccountUid();
  ASSERT_NO_FATAL_FAILURE(Launch());
  const auto& texts = localization::Localization::Shared();
  // The heroes' damage multiplier, where the clan's completed damage sciences add their percent.
  const std::string dpsKey = std::string(core::LootStats::HeartsSoulsAndArtifactsModifierKey) + "_Neutral";
  auto damage = [&] {
    return static_cast<double>(container->Resolve<model::IClickerStats>()->GetModifierValue(dpsKey));
  };
  const double damageBefore = damage();
  ASSERT_GE(damageBefore, 1.0);

  // The science list, the first tree, and the science's node.
  Press(One(UiRoot(), "_clansButton"));
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClansMenuView); }, 10));
  ASSERT_TRUE(Settled());
  Press(Captioned(ViewNode(ViewType::ClansMenuView), texts.Get("CLANS_MENU_BUTTON_SCIENCE")));
  features::clan_science::ClanScienceTreeUINodeItem* node = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenTheFirstTree(node));
  TapOn(node->OwnerNode());
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClanScienceNodeView); }, 20));
  platform::Node& screen = ViewNode(ViewType::ClanScienceNodeView);
  auto label = [&](std::string_view name) {
    for (auto* text : screen.GetComponentsInChildren<platform::Label>())
      if (text->OwnerNode().Name() == name) return std::string(text->Text());
    return std::string();
  };
  platform::Node* upgrade = screen.Find("_body/_bottomButtonsRoot/_upgrade1");
  ASSERT_NE(upgrade, nullptr);
  ASSERT_TRUE(Await([&] { return !Buttons(*upgrade, "_buy").empty(); }, 20))
      << "the gold offer can be bought";
  ASSERT_TRUE(Settled());
  const std::string progressBefore = label("_progressText");
  const generic::Quad gold = model::loot_helper::Count(*loot, config::LootType::Gold);
  const generic::Quad bottles = Bottles();

  Press(One(*upgrade, "_buy"));
  platform::Node* reset = screen.Find("_body/_resetCooldownButton");
  ASSERT_NE(reset, nullptr);
  ASSERT_TRUE(Await([&] { return reset->ActiveInHierarchy(); }, 20)) << "the cooldown shows";
  EXPECT_EQ(model::loot_helper::Count(*loot, config::LootType::Gold), gold - generic::Quad(5000))
      << "the science's gold price, once";
  EXPECT_TRUE(Buttons(*upgrade, "_buy").empty()) << "no upgrade while cooling down";
  ASSERT_TRUE(Await([&] { return label("_progressText") != progressBefore; }, 20)) << progressBefore;
  ASSERT_TRUE(Settled());

  // The skip, paid in bottles after its question.
  Press(*reset->GetComponentInChildren<platform::Button>());
  ASSERT_TRUE(Settled());
  platform::Node* confirm = screen.Find("_popup/_popupRoot");
  ASSERT_NE(confirm, nullptr);
  ASSERT_TRUE(confirm->ActiveInHierarchy()) << "the skip asks first";
  platform::Button* resetButton = nullptr;
  for (auto* button : confirm->GetComponentsInChildren<platform::Button>())
    for (platform::Node* at = &button->OwnerNode(); at != nullptr && at != confirm; at = at->Parent())
      if (at->Name() == "_resetButton" && button->OwnerNode().ActiveInHierarchy()) resetButton = button;
  ASSERT_NE(resetButton, nullptr);
  Press(*resetButton);
  ASSERT_TRUE(Await([&] { return !reset->ActiveInHierarchy() && !Buttons(*upgrade, "_buy").empty(); }, 20))
      << "the skip lifts the cooldown: " << reset->ActiveInHierarchy() << " "
      << Buttons(*upgrade, "_buy").size() << " " << label("_timerText");
  EXPECT_LT(Bottles(), bottles);
  const generic::Quad bottlesAfter = Bottles();
  ASSERT_TRUE(Answered());
  Stop();

  std::int64_t clanPoints = 0;
  {
    auto db = Server();
    auto points = db.Prepare("SELECT points FROM clan_sciences WHERE clan_id = ? AND science_id = ?");
    points.Bind(1, kClanId).Bind(2, static_cast<std::int64_t>(kFirstScience));
    ASSERT_TRUE(points.Step());
    clanPoints = points.Int(0);
    EXPECT_GT(clanPoints, 0);
    // The clan completes the science.
    auto complete = db.Prepare("UPDATE clan_sciences SET points = 1000 WHERE clan_id = ? AND science_id = ?");
    complete.Bind(1, kClanId).Bind(2, static_cast<std::int64_t>(kFirstScience));
    complete.Step();
  }
  EXPECT_EQ(ServerItem(uid, bottleId), static_cast<std::int64_t>(static_cast<double>(bottlesAfter)))
      << "the server took the skip's bottles";

  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(model::loot_helper::Count(*loot, config::LootType::Gold), gold - generic::Quad(5000))
      << "the server charged the gold once";
  ASSERT_TRUE(Await([&] { return damage() > damageBefore; }, 10))
      << "the completed science reaches the damage";
  EXPECT_NEAR(damage() - damageBefore, 0.05, 1e-9) << "its 5%";
}

// A leader writes to three members of the clan with 10 of an item each: 30 leave his purse, once, and
// each member's letter holds 10. A plain member is not offered clan letters at all.
TEST_F(ClanPlay, ALeadersClanLetterTakesTenForEachOfThreeMembersOnce) {
  constexpr std::int32_t Item = 50;
  const std::vector<std::pair<std::string, model::ClanRank>> members{
      {"0c4f3a9e-6f1b-4b7a-8d2e-1a2b3c4d5e01", model::ClanRank::Admin},
      {"0c4f3a9e-6f1b-4b7a-8d2e-1a2b3c4d5e02", model::ClanRank::Elder},
      {"0c4f3a9e-6f1b-4b7a-8d2e-1a2b3c4d5e03", model::ClanRank::Member}};
  ASSERT_NO_FATAL_FAILURE(Launch());
  Stop();
  ASSERT_NO_FATAL_FAILURE(GrantItem(Item, 45));
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(500));
  ASSERT_NO_FATAL_FAILURE(Clan(model::ClanRank::Leader, members));
  // The officer shows his backend picture, the others, who have none, the placeholder.
  // Influence comes from the clan arena; the letter's attachments need 100 of it, which the server
  // keeps and the game reads at its start.
  const std::string uid = AccountUid();
  {
    auto db = Server();
    testing::StoreAvatar(db, members[0].first, "xel://" + members[0].first);
    db.Prepare(
          "INSERT INTO member_influence (player_id, points, battles_fought, battles_won) VALUES (?, 100, 0, "
          "0)")
        .Bind(1, uid)
        .Run();
  }
  // Read while the player is the only one the server has stored: the members get records of their own
  // once the clan is shown.
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(user->Clan());
  ASSERT_EQ(model::loot_helper::Count(*loot, Item), generic::Quad(45));
  ASSERT_TRUE(Await([&] { return container->Resolve<model::IInfluenceController>()->Points() >= 100; }, 10))
      << "the game reads the influence the server keeps";

  screens->OpenPanelByView(ViewType::ClansMenuView);
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClansMenuView); }, 10));
  ASSERT_TRUE(Settled());
  const auto& texts = localization::Localization::Shared();
  Press(Captioned(ViewNode(ViewType::ClansMenuView), texts.Get("CLANS_MENU_BUTTON_GIFTS")));
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClanMailView); }, 20)) << "the clan is fetched first";
  ASSERT_TRUE(Settled());
  platform::Node& screen = ViewNode(ViewType::ClanMailView);
  // The menu's button names the screen it opens: the composer's heading reads its caption.
  EXPECT_EQ(texts.Get("CLANS_MENU_BUTTON_GIFTS"), texts.Get("CLAN_MAIL_TITLE"));
  auto* tab = screen.GetComponentInChildren<features::mail::ClanMailMessageTab>();
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->Recipients()->Members().size(), 3u) << "the clan's other members";

  tab->Input()->SetText("Gather at the crypt at dusk.", true);
  ASSERT_TRUE(Settled());
  {
    // The count of characters left says what it counts: its caption stands before it on its line.
    const platform::Label* count = nullptr;
    const platform::Label* caption = nullptr;
    for (auto* label : screen.GetComponentsInChildren<platform::Label>()) {
      if (!label->OwnerNode().ActiveInHierarchy()) continue;
      if (label->OwnerNode().Name() == "_charsLeft") count = label;
      if (label->Text() == texts.Get("SEND_LETTER_LEFT_CAPTION")) caption = label;
    }
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->Text(), "1472") << "1500 less the 28 characters written";
    ASSERT_NE(caption, nullptr) << "the characters left are captioned";
    EXPECT_NE(caption->Text(), "SEND_LETTER_LEFT_CAPTION");
    const platform::Rect countAt = platform::RectTransform::Of(count->OwnerNode()).WorldBounds();
    const platform::Rect captionAt = platform::RectTransform::Of(caption->OwnerNode()).WorldBounds();
    EXPECT_LE(captionAt.Right(), countAt.x + 1) << "the caption stands before the count";
    EXPECT_NEAR(captionAt.Center().y, countAt.Center().y, 2) << "on the count's line";
  }
  Press(One(screen, "_recipientsBtn"));
  ASSERT_TRUE(Settled());
  Save("clan_mail_recipients");
  EXPECT_EQ(testing::PortraitPicturesDrawn(tab->Recipients()->OwnerNode(), "_portrait"), 3)
      << "each member's row shows his portrait";
  EXPECT_GE(testing::PlaceholdersDrawn(tab->Recipients()->OwnerNode(), "_portrait"), 2)
      << "the rows of the two members who chose no avatar show the drawn portrait of one";
  EXPECT_EQ(testing::SilhouettesDrawn(tab->Recipients()->OwnerNode(), "_portrait"), 0)
      << "and no row shows the grey silhouette";
  {
    // Three members do not stand at the top of a full-height dialog: the dialog ends under the last
    // row, and stands in the middle of the panel.
    auto* list = tab->Recipients()->OwnerNode().GetComponentInChildren<platform::RecyclingList>();
    ASSERT_NE(list, nullptr);
    auto& members = *list;
    EXPECT_LE(members.ViewLength() - members.ContentLength(), 1.0F)
        << "the recipients' list leaves " << members.ViewLength() - members.ContentLength()
        << " empty under its rows";
    platform::Node* dialog = members.OwnerNode().Parent();
    ASSERT_NE(dialog, nullptr);
    const platform::Rect shown = platform::RectTransform::Of(*dialog).WorldBounds();
    const platform::Rect panel = platform::RectTransform::Of(tab->Recipients()->OwnerNode()).WorldBounds();
    EXPECT_NEAR(shown.Center().y, panel.Center().y, 2) << "the dialog stands in the middle of the panel";
  }
  auto* all = [&]() -> platform::Toggle* {
    for (auto* toggle : tab->Recipients()->OwnerNode().GetComponentsInChildren<platform::Toggle>())
      if (toggle->OwnerNode().Name() == "_all") return toggle;
    return nullptr;
  }();
  ASSERT_NE(all, nullptr);
  TapOn(all->OwnerNode());
  Press(One(tab->Recipients()->OwnerNode(), "_okBtn"));
  ASSERT_TRUE(Settled());
  ASSERT_EQ(tab->Recipients()->MarkedMembers.size(), 3u);

  Press(One(screen, "_attachBtn"));
  ASSERT_TRUE(Settled());
  ASSERT_TRUE(tab->Popup()->Shown());
  Save("clan_mail_loot_picker");
  // Drawn a fifth larger with the letter, four cells a line in its place.
  testing::ExpectReadAtTheWideColumnSize(*testing::NodeNamed(tab->Popup()->OwnerNode(), "_selectRoot"),
                                         "the loot to attach");
  tab->Popup()->LootSelected(Item);
  ASSERT_TRUE(Await([&] { return tab->Popup()->CounterShown(); }, 10))
      << "the counter shows for the loot picked";
  ASSERT_TRUE(Settled());
  Save("clan_mail_loot_count");
  testing::ExpectReadAtTheWideColumnSize(*testing::NodeNamed(tab->Popup()->OwnerNode(), "_countRoot"),
                                         "the count to attach");
  tab->Popup()->UpdateText("10");
  tab->Popup()->OnSelect();
  ASSERT_TRUE(Settled());
  ASSERT_EQ(tab->SelectedLoot().size(), 1u);
  ASSERT_TRUE(tab->SendEnabled());
  // The first attachment brings the warning about trading loot by mail.
  auto* popups = container->Resolve<ui::IPopupManager>();
  ASSERT_TRUE(Await([&] { return popups->AnyPopupVisible(); }, 5));
  Press(One(UiRoot(), "_button"));
  ASSERT_TRUE(Await([&] { return !popups->AnyPopupVisible(); }, 5));
  Press(One(screen, "_sendBtn"));
  ASSERT_TRUE(Await([&] { return tab->SelectedLoot().empty(); }, 20))
      << "the form clears once the letter went";
  EXPECT_EQ(model::loot_helper::Count(*loot, Item), generic::Quad(15));
  ASSERT_TRUE(Answered());
  Stop();

  EXPECT_EQ(ServerItem(uid, Item), 15);
  for (const auto& [id, rank] : members)
    EXPECT_EQ(LettersTo(id), (std::vector<std::string>{R"({"50":10})"})) << id;
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(model::loot_helper::Count(*loot, Item), generic::Quad(15)) << "the server took the 30 once";
  Stop();

  // A plain member of the clan is offered no clan letter.
  {
    auto db = Server();
    auto demote = db.Prepare("UPDATE world_clan_members SET rank = ? WHERE player_id = ?");
    demote.Bind(1, static_cast<std::int64_t>(model::ClanRank::Member)).Bind(2, uid);
    demote.Step();
    ASSERT_EQ(db.Changes(), 1);
  }
  ASSERT_NO_FATAL_FAILURE(Launch());
  // The rank arrives with the player's profile.
  ASSERT_TRUE(Await([&] { return user->CurrentPlayer().Rank == model::ClanRank::Member; }, 20));
  screens->OpenPanelByView(ViewType::ClansMenuView);
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClansMenuView); }, 10));
  ASSERT_TRUE(Settled());
  for (auto* item :
       ViewNode(ViewType::ClansMenuView).GetComponentsInChildren<features::clans::ClansMenuUIItem>())
    if (item->OwnerNode().ActiveInHierarchy()) EXPECT_NE(item->Title(), texts.Get("CLANS_MENU_BUTTON_GIFTS"));
}

// In the wide layout the clan screens take the left panel's place and its tabs with it: the clan frame's
// own column leads back to each of that panel's screens, also once the back key has folded the panel.
TEST_F(ClanPlay, TheWideClanFrameLeadsBackToTheLeftPanelsScreens) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::pair<const char*, ViewType> ways[] = {{"_heroesButton", ViewType::HeroesView},
                                                   {"_achievementsButton", ViewType::AchievementsView},
                                                   {"_artifactsButton", ViewType::ArtifactsView},
                                                   {"_pvpButton", ViewType::PVPView}};
  {
    // The clan frame's column is the left panel's own: each way back stands in its tab's place and the
    // marked shield in the clans button's, so that nothing moves or goes as one frame follows the other.
    const std::pair<const char*, const char*> places[] = {{"_heroesTab", "_heroesButton"},
                                                          {"_achievementsTab", "_achievementsButton"},
                                                          {"_artifactsTab", "_artifactsButton"},
                                                          {"_pvpTab", "_pvpButton"},
                                                          {"_clansButton", "_clansMark"}};
    std::vector<platform::Rect> tabs;
    for (const auto& [tab, way] : places) {
      platform::Node* node = testing::NodeNamed(UiRoot(), tab);
      ASSERT_TRUE(node != nullptr && node->ActiveInHierarchy()) << tab;
      tabs.push_back(platform::RectTransform::Of(*node).WorldBounds());
    }
    Press(One(UiRoot(), "_clansButton"));
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClansMenuView); }, 10));
    ASSERT_TRUE(Settled());
    for (std::size_t i = 0; i < tabs.size(); ++i) {
      platform::Node* node = testing::NodeNamed(ViewNode(ViewType::ClansView), places[i].second);
      ASSERT_TRUE(node != nullptr && node->ActiveInHierarchy()) << places[i].second;
      const platform::Rect at = platform::RectTransform::Of(*node).WorldBounds();
      EXPECT_NEAR(at.x, tabs[i].x, 1) << places[i].second << " stands where " << places[i].first << " stood";
      EXPECT_NEAR(at.y, tabs[i].y, 1) << places[i].second << " stands where " << places[i].first << " stood";
    }
    ASSERT_NO_FATAL_FAILURE(Save("clan_frame_column_wide"));
    screens->OpenPanelByView(ViewType::HeroesView, {}, true, true);
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::HeroesView); }, 10));
    ASSERT_TRUE(Settled());
  }
  for (const auto& [button, view] : ways) {
    for (bool folded : {false, true}) {
      SCOPED_TRACE(std::string(button) + (folded ? " from the folded panel" : ""));
      Press(One(UiRoot(), "_clansButton"));
      ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClansMenuView); }, 10));
      ASSERT_TRUE(Settled());
      ASSERT_TRUE(Buttons(UiRoot(), "_heroesTab").empty()) << "the left panel's tabs are put away";
      if (folded) {
        game->Host().KeyPress(platform::keys::kEscape);
        ASSERT_TRUE(Settled());
        ASSERT_EQ(screens->GetLeftPanelState(), model::LeftPanelState::Hidden);
      }
      Press(One(UiRoot(), button));
      ASSERT_TRUE(Await([&] { return ViewActive(view); }, 10));
      ASSERT_TRUE(Settled());
      EXPECT_FALSE(ViewActive(ViewType::ClansMenuView));
      EXPECT_EQ(screens->GetLeftPanelState(), model::LeftPanelState::Visible);
      EXPECT_FALSE(Buttons(UiRoot(), "_clansButton").empty()) << "the left panel's tabs are back";
    }
  }
}

// The clan's screens in either layout.
class ClanLayoutPlay : public ClanPlay, public ::testing::WithParamInterface<bool> {
 protected:
  glm::ivec2 Screen() const { return GetParam() ? Landscape : Portrait; }
  std::string Named(const std::string& what) const { return what + (GetParam() ? "_wide" : "_tall"); }
  void Launch() {
    ASSERT_NO_FATAL_FAILURE(PlaySession::Launch(Screen()));
    loot = container->Resolve<model::ILootHelper>();
    user = container->Resolve<model::IUserProfile>();
  }
  // A member of a clan whose seed offers the first science for gold, holding `gold` and `bottles`, his
  // game launched at that science's node; its first offer's node in `upgrade`.
  void AtTheFirstSciencesNode(std::int64_t gold, std::int64_t bottles, platform::Node*& upgrade) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    const std::int32_t bottleId = (*container->Resolve<config::ILootConfig>())[config::LootType::Bottle];
    Stop();
    ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(500));
    ASSERT_NO_FATAL_FAILURE(
        Clan(model::ClanRank::Member, {{"0c4f3a9e-6f1b-4b7a-8d2e-1a2b3c4d5e31", model::ClanRank::Leader}}));
    ASSERT_NO_FATAL_FAILURE(GrantItem(bottleId, bottles));
    GrantGold(generic::Quad(gold));
    ASSERT_NO_FATAL_FAILURE(PutGoldFirstSeed());
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(OpenFromTheMenu("CLANS_MENU_BUTTON_SCIENCE", ViewType::ClanScienceView));
    features::clan_science::ClanScienceTreeUINodeItem* node = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenTheFirstTree(node));
    {
      // The tree's few levels stand in the middle of its frame, not at its top over an empty lower part.
      platform::Node& tree = ViewNode(ViewType::ClanScienceTreeView);
      const platform::Rect frame =
          platform::RectTransform::Of(*testing::NodeNamed(tree, "_list")).WorldBounds();
      float top = frame.y, foot = frame.Top();
      for (auto* level : tree.GetComponentsInChildren<features::clan_science::ClanScienceTreeUIItem>())
        if (level->OwnerNode().ActiveInHierarchy()) {
          const platform::Rect at = platform::RectTransform::Of(level->OwnerNode()).WorldBounds();
          top = std::max(top, at.Top());
          foot = std::min(foot, at.y);
        }
      const float over = frame.Top() - top, under = foot - frame.y;
      EXPECT_NEAR(over, under, 0.04F * frame.height)
          << "the tree leaves " << over << " px over its levels and " << under << " px under them";
      // The page is as tall as the tree: no band over or under its levels.
      EXPECT_LT(over + under, 0.08F * frame.height)
          << "the page stands " << over << " px over the tree and " << under << " px under it";
      // The pipes up to a science end under its offer markers, clear of them, where they ran into the
      // middle one; and a science open to study glows in a rim drawn as its frame is, not a flat square.
      std::vector<platform::Rect> pipes, markers;
      for (auto* item : tree.GetComponentsInChildren<features::clan_science::ClanScienceTreeUINodeItem>()) {
        if (!item->OwnerNode().ActiveInHierarchy()) continue;
        for (const char* name :
             {"_pipeTop", "_topHalfLeft", "_topHalfRight", "_topFullLeft", "_topFullRight"})
          if (platform::Node* pipe = testing::NodeNamed(item->OwnerNode(), name);
              pipe && pipe->ActiveInHierarchy())
            pipes.push_back(platform::RectTransform::Of(*pipe).WorldBounds());
        for (const char* name : {"_marker0", "_marker1", "_marker2"})
          if (platform::Node* marker = testing::NodeNamed(item->OwnerNode(), name);
              marker && marker->ActiveInHierarchy())
            markers.push_back(platform::RectTransform::Of(*marker).WorldBounds());
        if (platform::Node* lit = testing::NodeNamed(item->OwnerNode(), "_lit");
            lit && lit->ActiveInHierarchy()) {
          auto* rim = lit->GetComponent<platform::CanvasImage>();
          EXPECT_TRUE(rim != nullptr && rim->GetSprite() != nullptr) << "the open science's rim is drawn";
        }
      }
      EXPECT_FALSE(pipes.empty()) << "the first science leads on to others";
      EXPECT_FALSE(markers.empty()) << "the open science shows its offers";
      for (const platform::Rect& marker : markers)
        for (const platform::Rect& pipe : pipes) {
          const platform::Rect met = pipe.Intersect(marker);
          EXPECT_TRUE(met.width < 0.5F || met.height < 0.5F)
              << "a pipe runs " << met.height << " px into an offer marker";
        }
    }
    {
      // Every science is named large enough to read, locked ones too, and its bar writes its points
      // against the science's whole, "0 / 2,000", where the names stood small and the bars bare.
      platform::Node& tree = ViewNode(ViewType::ClanScienceTreeView);
      Save(Named("clan_science_tree"));
      const auto* sciences = container->Resolve<config::ISciencesConfig>();
      // Across the wide screen, where the tree is drawn a fifth larger in narrower columns, its names and
      // figures stand at the wide column's sizes.
      const float nameFloor = GetParam() ? testing::WideColumnCaptionSize : 19.0F;
      const float pointsFloor = GetParam() ? testing::WideColumnCaptionSize : 16.0F;
      if (GetParam()) testing::ExpectReadAtTheWideColumnSize(tree, "the clan science tree");
      std::size_t shown = 0;
      for (auto* item : tree.GetComponentsInChildren<features::clan_science::ClanScienceTreeUINodeItem>()) {
        if (!item->OwnerNode().ActiveInHierarchy()) continue;
        ++shown;
        platform::Node* nameNode = testing::NodeNamed(item->OwnerNode(), "_name");
        platform::Node* pointsNode = testing::NodeNamed(item->OwnerNode(), "_progressText");
        ASSERT_TRUE(nameNode && pointsNode && pointsNode->ActiveInHierarchy())
            << "a science's bar has no figure";
        platform::Label& name = *nameNode->GetComponent<platform::Label>();
        platform::Label& points = *pointsNode->GetComponent<platform::Label>();
        EXPECT_GE(testing::DrawnTextSize(name), nameFloor) << "\"" << name.Text() << "\" is drawn small";
        EXPECT_FALSE(name.Overflows()) << name.Text();
        EXPECT_GE(testing::DrawnTextSize(points), pointsFloor)
            << "\"" << points.Text() << "\" is drawn small";
        EXPECT_FALSE(points.Overflows()) << points.Text();
        const std::string text(points.Text());
        const auto slash = text.find(" / ");
        ASSERT_NE(slash, std::string::npos) << name.Text() << "'s bar reads \"" << text << "\"";
        bool named = false;
        const auto shownTree =
            sciences->GetTree(container->Resolve<model::IClanScienceUIMediator>()->SelectedTree());
        ASSERT_NE(shownTree, nullptr);
        for (const auto& level : shownTree->Levels)
          for (std::int32_t id : level)
            if (auto entry = sciences->GetEntry(id);
                entry && localization::Localization::Shared().Get(entry->NameID) == name.Text()) {
              named = true;
              EXPECT_EQ(text.substr(slash + 3),
                        generic::BigNumber::Grouped(static_cast<double>(entry->MaxProgress)))
                  << name.Text() << "'s bar counts to its science's whole";
            }
        EXPECT_TRUE(named) << "\"" << name.Text() << "\" names no science of the tree";
      }
      EXPECT_GT(shown, 1U) << "the tree shows its sciences";
      // Its back button, beside the title in both layouts, leads back to the clan's trees.
      platform::Node* back = testing::NodeNamed(tree, "_backButton");
      ASSERT_TRUE(back && back->ActiveInHierarchy()) << "the tree has a way back";
      TapOn(*back);
      ASSERT_TRUE(Await(
          [&] { return ViewActive(ViewType::ClanScienceView) && !ViewActive(ViewType::ClanScienceTreeView); },
          20))
          << "the back button leads back to the trees";
      ASSERT_NO_FATAL_FAILURE(OpenTheFirstTree(node));
    }
    TapOn(node->OwnerNode());
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClanScienceNodeView); }, 20));
    upgrade = ViewNode(ViewType::ClanScienceNodeView).Find("_body/_bottomButtonsRoot/_upgrade1");
    ASSERT_NE(upgrade, nullptr);
    ASSERT_TRUE(Await([&] { return !Buttons(*upgrade, "_buy").empty(); }, 20)) << "the gold offer shows";
    ASSERT_TRUE(Settled());
    // Each offer's points, the clan's over the member's, stand apart and clear over its price, where the
    // member's points stood against the button.
    const float gap = 0.01F * static_cast<float>(Screen().y);
    for (const char* name : {"_upgrade1", "_upgrade2", "_upgrade3"}) {
      platform::Node* cell =
          ViewNode(ViewType::ClanScienceNodeView).Find(std::string("_body/_bottomButtonsRoot/") + name);
      ASSERT_NE(cell, nullptr) << name;
      platform::Node* buy = testing::NodeNamed(*cell, "_buy");
      ASSERT_NE(buy, nullptr) << name;
      const float price = platform::RectTransform::Of(*buy).WorldBounds().Top();
      float above = price + 1000;
      for (const char* text : {"_clanPointsText", "_playerPointsText"}) {
        auto* label = testing::NodeNamed(*cell, text)->GetComponent<platform::Label>();
        ASSERT_FALSE(label->Text().empty()) << name << text;
        for (const platform::Rect& line : testing::DrawnLines(*label)) {
          EXPECT_GE(line.y - price, gap)
              << name << ": \"" << label->Text() << "\" stands " << line.y - price << " px over its price";
          EXPECT_GE(above - line.Top(), gap / 2)
              << name << ": \"" << label->Text() << "\" meets the text over it";
          above = line.y;
        }
      }
    }
  }
  // Opens the clans menu and one of its rows by its caption's key.
  void OpenFromTheMenu(const char* key, ViewType opens) {
    screens->OpenPanelByView(ViewType::ClansMenuView);
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClansMenuView); }, 10));
    ASSERT_TRUE(Settled());
    Press(Captioned(ViewNode(ViewType::ClansMenuView), localization::Localization::Shared().Get(key)));
    ASSERT_TRUE(Await([&] { return ViewActive(opens); }, 20)) << key;
    ASSERT_TRUE(Settled());
  }
};

// A member short of a science's gold is told, in a dialog as tall as what it says, the gold the offer
// costs, the gold he holds and the bottles that pay the study instead; its buy pays those bottles once
// and the science starts its rest, and its back puts it away with nothing spent.
TEST_P(ClanLayoutPlay, AScienceBoughtShortOfGoldOffersItsBottlesInADialogThatPaysThem) {
  platform::Node* upgrade = nullptr;
  ASSERT_NO_FATAL_FAILURE(AtTheFirstSciencesNode(1200, 500, upgrade));
  const auto science = container->Resolve<config::ISciencesConfig>()->GetEntry(101);
  ASSERT_TRUE(science);
  const std::int64_t bottlesCost = science->BottlesCost;
  ASSERT_GT(bottlesCost, 0);
  platform::Node& screen = ViewNode(ViewType::ClanScienceNodeView);
  const generic::Quad gold = model::loot_helper::Count(*loot, config::LootType::Gold);
  ASSERT_LT(gold, generic::Quad(5000)) << "the member holds less than the offer's gold";
  // While no rest runs, its room goes with it: the page leaves no taller band under its offers than
  // over the science's icon, where the rest's place stood empty under them.
  auto bounds = [&](const std::string& name) {
    platform::Node* node = testing::NodeNamed(screen, name);
    return node ? platform::RectTransform::Of(*node).WorldBounds() : platform::Rect{};
  };
  auto bands = [&] {
    const platform::Rect icon =
        platform::RectTransform::Of(*testing::NodeNamed(screen, "_icon")->Parent()).WorldBounds();
    return std::pair{bounds("_title").y - icon.Top(), bounds("_bottomSeparator").y - bounds("_body").y};
  };
  {
    const auto [over, under] = bands();
    EXPECT_LE(under, over + 2) << "a band of " << under << " px under the offers, " << over
                               << " over the icon";
  }
  // The room the page leaves is spread between its groups: no one band between the title, the icon,
  // its description, its progress, the offers and the page's foot stands empty, where one of a
  // ninth of the page stood under the progress and another under the offers.
  {
    const platform::Rect body = bounds("_body");
    const platform::Rect icon =
        platform::RectTransform::Of(*testing::NodeNamed(screen, "_icon")->Parent()).WorldBounds();
    const std::pair<std::string, platform::Rect> groups[] = {
        {"_title", bounds("_title")},
        {"icon", icon},
        {"_description", bounds("_description")},
        {"_progress", bounds("_progress")},
        {"_topSeparator", bounds("_topSeparator")},
        {"_bottomSeparator", bounds("_bottomSeparator")}};
    for (std::size_t i = 1; i + 1 < std::size(groups); ++i) {
      const float band = groups[i - 1].second.y - groups[i].second.Top();
      EXPECT_LT(band, body.height * 0.09F)
          << "a band of " << band << " px between " << groups[i - 1].first << " and " << groups[i].first;
    }
    const float foot = bounds("_bottomSeparator").y - body.y;
    EXPECT_LT(foot, body.height * 0.09F) << "a band of " << foot << " px under the offers";
  }

  auto* popups = container->Resolve<ui::IPopupManager>();
  auto shortfall = [&] {
    return dynamic_cast<features::bank::NotEnoughCurrencyUIPopup*>(popups->OpenedPopup());
  };
  auto text = [](platform::Node& under, const std::string& name) {
    platform::Node* at = testing::NodeNamed(under, name);
    auto* label = at ? at->GetComponent<platform::Label>() : nullptr;
    return label ? std::string(label->Text()) : std::string("<none>");
  };
  // The back button spends nothing.
  Press(One(*upgrade, "_buy"));
  ASSERT_TRUE(Await([&] { return shortfall() != nullptr; }, 10)) << "the shortfall is told";
  ASSERT_TRUE(Settled());
  Save(Named("clan_science_short_of_gold"));
  {
    platform::Node& dialog = shortfall()->OwnerNode();
    // Each amount in the game's one form, beside its currency's picture.
    const std::pair<std::string, std::string> amounts[] = {
        {"_needCountText", "5,000 "},
        {"_currentCountText",
         gui::count_extensions::LootCountString(model::loot_helper::Count(*loot, config::LootType::Gold),
                                                config::LootType::Gold) +
             " "},
        {"_needBottlesText", std::to_string(bottlesCost) + " "}};
    for (const auto& [name, amount] : amounts) {
      const std::string shown = text(dialog, name);
      EXPECT_EQ(shown.rfind(amount + "<sprite=", 0), 0U) << name << " reads " << shown;
      EXPECT_FALSE(testing::NodeNamed(dialog, name)->GetComponent<platform::Label>()->Overflows()) << name;
    }
  }
  Press(One(shortfall()->OwnerNode(), "_backButton"));
  ASSERT_TRUE(Await([&] { return shortfall() == nullptr; }, 10));
  EXPECT_EQ(Bottles(), generic::Quad(500)) << "the back button spends nothing";
  EXPECT_FALSE(Buttons(*upgrade, "_buy").empty()) << "the offer still stands";

  Press(One(*upgrade, "_buy"));
  ASSERT_TRUE(Await([&] { return shortfall() != nullptr; }, 10));
  ASSERT_TRUE(Settled());
  Press(One(shortfall()->OwnerNode(), "_okButton"));
  platform::Node* reset = screen.Find("_body/_resetCooldownButton");
  ASSERT_NE(reset, nullptr);
  ASSERT_TRUE(Await([&] { return reset->ActiveInHierarchy(); }, 20)) << "the bottles paid the study";
  ASSERT_TRUE(Settled());
  {
    // The rest's timer takes its room under the offers, inside the page.
    Save(Named("clan_science_resting"));
    const platform::Rect timer = bounds("_timerText");
    EXPECT_TRUE(testing::NodeNamed(screen, "_timerText")->ActiveInHierarchy());
    EXPECT_LE(timer.Top(), bounds("_bottomSeparator").y) << "the timer stands under the offers";
    EXPECT_GE(bounds("_resetCooldownButton").y, bounds("_body").y - 1) << "and its reset inside the page";
  }
  EXPECT_EQ(Bottles(), generic::Quad(500 - bottlesCost)) << "the science's bottles, once";
  EXPECT_EQ(model::loot_helper::Count(*loot, config::LootType::Gold), gold) << "and no gold";
}

// The clan ratings of a player whose country no clan is of: the country's list says that no clan
// stands in it, in the list's frame in either layout, where the frame stood empty; the world's list
// shows its clans and no such line.
TEST_P(ClanLayoutPlay, TheClanRatingsOfACountryWithNoClanSaySoInTheirFrame) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  user->SetPlayerLocation("AQ");
  ASSERT_NO_FATAL_FAILURE(OpenFromTheMenu("CLANS_MENU_BUTTON_RATINGS", ViewType::ClansRatingsView));
  auto* view =
      dynamic_cast<features::clans::ClansRatingsUIView*>(screens->GetView(ViewType::ClansRatingsView));
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(Await([&] { return !view->Items().empty(); }, 20)) << "the world's clans are listed";
  ASSERT_TRUE(Settled());
  Save(Named("clan_ratings_world"));
  EXPECT_FALSE(view->EmptyTextShown()) << "the world's list says nothing of an empty one";
  // Each clan's name, tag and all, keeps to two lines beside its emblem, whole.
  int named = 0;
  for (auto* row :
       ViewNode(ViewType::ClansRatingsView).GetComponentsInChildren<features::clans::ClansRatingUIItem>()) {
    platform::Node* name = testing::NodeNamed(row->OwnerNode(), "_clanName");
    if (!row->OwnerNode().ActiveInHierarchy() || name == nullptr) continue;
    auto* label = name->GetComponent<platform::Label>();
    EXPECT_LE(label->Layout().Lines().size(), 2U)
        << label->Text() << " takes " << label->Layout().Lines().size() << " lines";
    EXPECT_FALSE(label->Overflows()) << label->Text();
    // Set from its box's left, its widest line ends clear of the points' icon.
    const platform::Rect box = platform::RectTransform::Of(*name).WorldBounds();
    const float scale = box.width / platform::RectTransform::Of(*name).Size().x;
    const platform::Rect icon =
        platform::RectTransform::Of(*testing::NodeNamed(row->OwnerNode(), "_ratingType")).WorldBounds();
    EXPECT_LT(box.x + label->Layout().Size().x * scale, icon.x) << label->Text() << " runs under the icon";
    ++named;
  }
  EXPECT_GT(named, 3);
  platform::Node& screen = ViewNode(ViewType::ClansRatingsView);
  TapOn(*testing::NodeNamed(screen, "_localToggle"));
  ASSERT_TRUE(Await([&] { return view->Items().empty(); }, 20)) << "no clan is of the player's country";
  ASSERT_TRUE(Settled());
  Save(Named("clan_ratings_country_empty"));
  EXPECT_TRUE(view->EmptyTextShown()) << "the country's empty list says so";
  ASSERT_NO_FATAL_FAILURE(testing::ExpectTheEmptyListSays(
      screen, localization::Localization::Shared().Get("CLANS_RATINGS_EMPTY")));
  // The world's clans again put the line away.
  TapOn(*testing::NodeNamed(screen, "_globalToggle"));
  ASSERT_TRUE(Await([&] { return !view->Items().empty(); }, 20));
  EXPECT_FALSE(view->EmptyTextShown());
}

// A search that finds no clan says so in the list's frame in either layout, where the frame stood
// empty under the field; the next search that finds clans puts the line away, and the few it finds stand
// in a frame that ends under them with the hall they are looked over in drawn under it, where they stood
// at the head of a frame down to the panel's foot, then over the panel's bare lower part, and before that
// over the first one's emblem drawn large.
TEST_P(ClanLayoutPlay, ASearchThatFindsNoClanSaysSoInItsFrameAndAFewEndTheirFrame) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenFromTheMenu("CLANS_MENU_BUTTON_FIND", ViewType::ClansSearchUIView));
  ASSERT_TRUE(Await([&] { return !Search()->Rows().empty(); }, 20)) << "the search lists its clans";
  ASSERT_TRUE(Settled());
  EXPECT_FALSE(Search()->EmptyTextShown()) << "a list of clans says nothing of an empty one";
  auto findByName = [&](const std::string& name) {
    TapOn(Search()->SearchField()->OwnerNode());
    Search()->SearchField()->SetText(name, false);
    Press(One(ViewNode(ViewType::ClansSearchUIView), "_findButton"));
  };
  findByName("Nobody goes by this");
  ASSERT_TRUE(Await([&] { return Search()->Rows().empty(); }, 20)) << "no clan has that name";
  ASSERT_TRUE(Settled());
  Save(Named("clan_search_none_found"));
  platform::Node& screen = ViewNode(ViewType::ClansSearchUIView);
  EXPECT_TRUE(Search()->EmptyTextShown()) << "the search that found nothing says so";
  EXPECT_FALSE(testing::NodeNamed(screen, "_underPicture")->ActiveInHierarchy())
      << "the empty search's own picture stands alone in its frame";
  ASSERT_NO_FATAL_FAILURE(testing::ExpectTheEmptyListSays(
      screen, localization::Localization::Shared().Get("CLANS_SEARCH_EMPTY")));
  findByName("Lantern");
  ASSERT_TRUE(Await([&] { return !Search()->Rows().empty(); }, 20)) << "clans of that name are found";
  EXPECT_FALSE(Search()->EmptyTextShown());
  ASSERT_TRUE(Settled());
  Save(Named("clan_search_found"));
  platform::Node* list = testing::NodeNamed(screen, "_list");
  platform::Node* place = testing::NodeNamed(screen, "_emptyPlace");
  ASSERT_TRUE(list && place);
  const platform::Rect frame = platform::RectTransform::Of(*list).WorldBounds();
  const platform::Rect room = platform::RectTransform::Of(*place).WorldBounds();
  // Two clans found do not stand at the head of an empty frame: the frame ends under them.
  const platform::Rect rows =
      testing::NodeNamed(*list, "content") != nullptr
          ? platform::RectTransform::Of(*testing::NodeNamed(*list, "content")).WorldBounds()
          : platform::Rect{};
  EXPECT_LT(frame.height, rows.height + room.height * 0.1F) << "the frame ends under the clans found";
  EXPECT_GT(frame.y, room.y + room.height * 0.3F) << "well over the panel's foot";
  EXPECT_NEAR(frame.Top(), room.Top(), 1.0F) << "the frame stands at the list's head";
  for (const char* picture : {"_emblemPicture", "_firstEmblem"})
    EXPECT_EQ(testing::NodeNamed(screen, picture), nullptr) << "an emblem under the clans: " << picture;
  ASSERT_NO_FATAL_FAILURE(testing::ExpectAPictureUnderTheList(screen, "_list", "_underPlace", "_underPicture",
                                                              "_underScene", true));
  platform::Node* scene = testing::NodeNamed(screen, "_underScene");
  ASSERT_TRUE(scene != nullptr && scene->GetComponent<platform::CanvasImage>() != nullptr);
  EXPECT_EQ(scene->GetComponent<platform::CanvasImage>()->SpriteName(), "under_clans_hall");
}

// The clan form's flag picker, in either layout, is as tall as its rows of flags and stands on the screen
// in the form's place, where nine flags stood at the top of an empty grid in a dialog of 760.
TEST_P(ClanLayoutPlay, TheFormsFlagPickerIsAsTallAsItsRowsOfFlags) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  screens->OpenPanelByView(ViewType::CreateOrEditClanView);
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::CreateOrEditClanView); }, 10));
  ASSERT_TRUE(Settled());
  platform::Node& form = ViewNode(ViewType::CreateOrEditClanView);
  platform::Node* picker = testing::NodeNamed(form, "_flagPopup");
  ASSERT_NE(picker, nullptr);
  Press(One(form, "_flagButton"));
  ASSERT_TRUE(Await([&] { return picker->ActiveInHierarchy(); }, 10)) << "the flag picker opens";
  ASSERT_TRUE(Settled());
  Save(Named("clan_form_flag_picker"));
  platform::Node* rows = testing::NodeNamed(*picker, "_flagsContent");
  platform::Node* title = testing::NodeNamed(*picker, "_title");
  platform::Node* back = testing::NodeNamed(*picker, "_backButton");
  ASSERT_TRUE(rows != nullptr && title != nullptr && back != nullptr);
  ASSERT_GT(rows->ChildCount(), 0U) << "the picker lists flags";
  platform::Node& dialog = *testing::NodeNamed(*picker, "_scrollRect")->Parent();
  ASSERT_NO_FATAL_FAILURE(
      testing::ExpectTheDialogAsTallAsItShows(dialog, *title, {rows}, *back, "the flag picker"));
  const platform::Rect at = platform::RectTransform::Of(dialog).WorldBounds(),
                       place = platform::RectTransform::Of(form).WorldBounds();
  EXPECT_TRUE(at.x >= place.x - 1 && at.Right() <= place.Right() + 1 && at.y >= place.y - 1 &&
              at.Top() <= place.Top() + 1)
      << "the picker stands in the form's place";
}

// A leader alone in his clan reads in the clan letter's recipients, in either layout, that no other
// member is in it, under the filters and inside the dialog, where the filters stood over nothing.
TEST_P(ClanLayoutPlay, ALeaderAloneInHisClanReadsThatNoMemberMayBeWritten) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  Stop();
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(500));
  ASSERT_NO_FATAL_FAILURE(Clan(model::ClanRank::Leader, {}));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenFromTheMenu("CLANS_MENU_BUTTON_GIFTS", ViewType::ClanMailView));
  platform::Node& screen = ViewNode(ViewType::ClanMailView);
  auto* tab = screen.GetComponentInChildren<features::mail::ClanMailMessageTab>();
  ASSERT_NE(tab, nullptr);
  EXPECT_TRUE(tab->Recipients()->Members().empty());
  Save(Named("clan_mail_alone"));
  // Across the wide screen the letter and its chooser of recipients are drawn larger in the clans' column
  // than the tall screen shrunk into it.
  if (GetParam()) testing::ExpectReadAtTheWideColumnSize(screen, "the clan letter");
  Press(One(screen, "_recipientsBtn"));
  ASSERT_TRUE(Settled());
  Save(Named("clan_mail_alone_recipients"));
  if (GetParam())
    testing::ExpectReadAtTheWideColumnSize(tab->Recipients()->OwnerNode(), "the letter's recipients");
  features::mail::ClanMailRecieversPopup* recipients = tab->Recipients();
  EXPECT_TRUE(recipients->EmptyTextShown()) << "the empty list says so";
  platform::Node* line = testing::NodeNamed(recipients->OwnerNode(), "_noMembersText");
  platform::Node* list = testing::NodeNamed(recipients->OwnerNode(), "_members");
  platform::Node* back = testing::NodeNamed(recipients->OwnerNode(), "_closeBtn");
  ASSERT_TRUE(line != nullptr && list != nullptr && back != nullptr);
  const platform::Rect said = platform::RectTransform::Of(*line).WorldBounds();
  EXPECT_LE(said.Top(), platform::RectTransform::Of(*list).WorldBounds().y + 1) << "under the filters";
  EXPECT_GE(said.y, platform::RectTransform::Of(*back).WorldBounds().Top() - 1) << "over the buttons";
  EXPECT_EQ(line->GetComponent<platform::Label>()->Text(),
            localization::Localization::Shared().Get("CLAN_MAIL_NO_MEMBERS"));
  EXPECT_FALSE(line->GetComponent<platform::Label>()->Overflows());
  // The five filters' names are written at one size, none shrunk below the others.
  std::vector<std::pair<std::string, float>> sizes;
  for (const char* filter : {"_all", "_deputy", "_captain", "_warrior", "_member"}) {
    platform::Node* toggle = testing::NodeNamed(recipients->OwnerNode(), filter);
    ASSERT_NE(toggle, nullptr) << filter;
    for (auto* label : toggle->GetComponentsInChildren<platform::Label>())
      if (!label->Text().empty()) sizes.emplace_back(std::string(label->Text()), label->Layout().FontSize());
  }
  ASSERT_EQ(sizes.size(), 5U);
  for (const auto& [name, size] : sizes)
    EXPECT_NEAR(size, sizes.front().second, 0.5F)
        << name << " is written at another size than " << sizes.front().first;
}

// The second tree sets three sciences on one level, in its outer columns too: each of their names and
// bars stands whole within the tree's frame, where an outer one's ran out past the frame's side and was cut.
TEST_P(ClanLayoutPlay, ALevelOfThreeSciencesNamesEachWholeWithinTheTree) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  Stop();
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(500));
  ASSERT_NO_FATAL_FAILURE(
      Clan(model::ClanRank::Member, {{"0c4f3a9e-6f1b-4b7a-8d2e-1a2b3c4d5e31", model::ClanRank::Leader}}));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenFromTheMenu("CLANS_MENU_BUTTON_SCIENCE", ViewType::ClanScienceView));
  const auto& texts = localization::Localization::Shared();
  std::vector<features::clan_science::ClanScienceUIItem*> trees;
  ASSERT_TRUE(Await(
      [&] {
        trees.clear();
        for (auto* item : ViewNode(ViewType::ClanScienceView)
                              .GetComponentsInChildren<features::clan_science::ClanScienceUIItem>())
          if (item->OwnerNode().ActiveInHierarchy()) trees.push_back(item);
        return trees.size() >= 2;
      },
      20))
      << "the clan has two trees";
  ASSERT_TRUE(Settled());
  TapOn(trees[1]->OwnerNode());
  const std::vector<std::string> outer{texts.Get("SCIENCE_202_NAME"), texts.Get("SCIENCE_204_NAME")};
  platform::Node* tree = nullptr;
  ASSERT_TRUE(Await(
      [&] {
        if (!ViewActive(ViewType::ClanScienceTreeView)) return false;
        tree = &ViewNode(ViewType::ClanScienceTreeView);
        int found = 0;
        for (auto* label : tree->GetComponentsInChildren<platform::Label>())
          if (label->OwnerNode().ActiveInHierarchy() &&
              std::find(outer.begin(), outer.end(), std::string(label->Text())) != outer.end())
            ++found;
        return found == 2;
      },
      20))
      << "the second tree shows its level of three";
  ASSERT_TRUE(Settled());
  Save(Named("clan_science_tree_of_three"));
  // The rows are drawn within the tree's viewport, which cuts what runs past it.
  const platform::Rect frame =
      platform::RectTransform::Of(*testing::NodeNamed(*tree, "viewport")).WorldBounds();
  std::size_t shown = 0;
  for (auto* item : tree->GetComponentsInChildren<features::clan_science::ClanScienceTreeUINodeItem>()) {
    if (!item->OwnerNode().ActiveInHierarchy()) continue;
    ++shown;
    auto& name = *testing::NodeNamed(item->OwnerNode(), "_name")->GetComponent<platform::Label>();
    std::vector<platform::Rect> drawn = testing::DrawnLines(name);
    drawn.push_back(
        platform::RectTransform::Of(*testing::NodeNamed(item->OwnerNode(), "_progressImage")).WorldBounds());
    for (const platform::Rect& part : drawn)
      EXPECT_TRUE(part.x >= frame.x - 1 && part.Right() <= frame.Right() + 1)
          << "\"" << name.Text() << "\" or its bar runs from " << part.x << " to " << part.Right()
          << " past the tree's viewport, " << frame.x << " to " << frame.Right();
  }
  EXPECT_GE(shown, 3U) << "the second tree's level of three and more";
}

// A member short of a science's gold and of the bottles that would pay it instead is told, once he
// asks to pay in bottles, that the bottles are lacking and how many, in a dialog as tall as what it
// says in either layout; nothing is spent and the offer still stands.
TEST_P(ClanLayoutPlay, AScienceShortOfGoldAndOfBottlesTellsWhatTheBottlesLack) {
  platform::Node* upgrade = nullptr;
  ASSERT_NO_FATAL_FAILURE(AtTheFirstSciencesNode(1200, 5, upgrade));
  auto* popups = container->Resolve<ui::IPopupManager>();
  Press(One(*upgrade, "_buy"));
  ASSERT_TRUE(Await(
      [&] {
        return dynamic_cast<features::bank::NotEnoughCurrencyUIPopup*>(popups->OpenedPopup()) != nullptr;
      },
      10));
  ASSERT_TRUE(Settled());
  Press(One(popups->OpenedPopup()->OwnerNode(), "_okButton"));
  ASSERT_TRUE(Await([&] { return dynamic_cast<ui::MessagePopup*>(popups->OpenedPopup()) != nullptr; }, 10))
      << "the bottles' shortfall is told";
  ASSERT_TRUE(Settled());
  Save(Named("clan_science_short_of_bottles"));
  platform::Node& dialog = popups->OpenedPopup()->OwnerNode();
  platform::Node* said = testing::NodeNamed(dialog, "_text");
  ASSERT_NE(said, nullptr);
  const std::string text(said->GetComponent<platform::Label>()->Text());
  EXPECT_NE(text.find("15"), std::string::npos) << "the 15 bottles lacking of 20: " << text;
  EXPECT_FALSE(said->GetComponent<platform::Label>()->Overflows());
  Press(One(dialog, "_closeButton"));
  ASSERT_TRUE(Await([&] { return dynamic_cast<ui::MessagePopup*>(popups->OpenedPopup()) == nullptr; }, 10));
  // The gold's shortfall that the player answered is put away for good: closing the message leaves the
  // science's page, not the dialog that opened the message.
  ASSERT_TRUE(Settled());
  EXPECT_EQ(popups->OpenedPopup(), nullptr) << "the answered gold shortfall comes back";
  EXPECT_FALSE(popups->AnyPopupVisible());
  EXPECT_EQ(Bottles(), generic::Quad(5)) << "nothing is spent";
  EXPECT_FALSE(Buttons(*upgrade, "_buy").empty()) << "the offer still stands";
}

// The leader of a clan that holds the realm's throne finds the titles in the clans menu: each of the
// realm's titles is listed whole, named and said free or held, inside the screen, in either layout.
TEST_P(ClanLayoutPlay, AKingsLeaderReadsTheRealmsTitlesFromTheClansMenu) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  Stop();
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(500));
  ASSERT_NO_FATAL_FAILURE(
      Clan(model::ClanRank::Leader, {{"0c4f3a9e-6f1b-4b7a-8d2e-1a2b3c4d5e31", model::ClanRank::Admin}}));
  // The clan's claim on the throne ran out an hour ago: it reigns since.
  ASSERT_NO_FATAL_FAILURE(PutThroneClaim(kClanId, serverNow - generic::TimeSpan::FromHours(1)));
  ASSERT_NO_FATAL_FAILURE(Launch());
  // The clan's page tells the game it reigns.
  ASSERT_NO_FATAL_FAILURE(OpenFromTheMenu("CLANS_MENU_BUTTON_MYCLAN", ViewType::ClanProfileView));
  ASSERT_TRUE(Await([&] { return container->Resolve<model::IClanProfile>()->KingsSince().has_value(); }, 20))
      << "the clan reigns";
  ASSERT_NO_FATAL_FAILURE(OpenFromTheMenu("CLANS_MENU_BUTTON_TITLES", ViewType::Titles));
  auto* view = dynamic_cast<features::clans::TitlesUIView*>(screens->GetView(ViewType::Titles));
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(Await([&] { return view->List() != nullptr && !view->List()->ActiveItems().empty(); }, 20))
      << "the realm's titles are listed";
  ASSERT_TRUE(Settled());
  Save(Named("clan_titles"));
  const platform::Rect screen = platform::RectTransform::Of(ViewNode(ViewType::Titles)).WorldBounds();
  for (auto* item : view->List()->ActiveItems()) {
    platform::Label* name = item->ShortHeader();
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(std::string(name->Text()).empty()) << "a title is named";
    EXPECT_FALSE(name->Overflows()) << name->Text();
    const platform::Rect at = platform::RectTransform::Of(item->OwnerNode()).WorldBounds();
    EXPECT_TRUE(at.x >= screen.x - 1 && at.Right() <= screen.Right() + 1) << name->Text() << " stands inside";
    // When it may be awarded reads whole at a size a player reads, beside no award button here.
    platform::Label* when = item->AvailableFrom();
    ASSERT_NE(when, nullptr);
    if (std::string(when->Text()).empty()) continue;
    EXPECT_FALSE(when->Overflows()) << when->Text();
    EXPECT_GE(when->Layout().FontSize(), 13.0F)
        << name->Text() << ": " << when->Text() << " is written small";
  }
}

// The leader of a clan that has reigned for days awards a title from a member's profile: the titles
// menu lists each title named, with its award button where the title is free, inside the screen in
// either layout, and its close puts it away over the profile.
TEST_P(ClanLayoutPlay, AKingsLeaderOpensTheTitlesMenuFromAMembersProfile) {
  const std::string member = "0c4f3a9e-6f1b-4b7a-8d2e-1a2b3c4d5e31";
  ASSERT_NO_FATAL_FAILURE(Launch());
  Stop();
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(500));
  ASSERT_NO_FATAL_FAILURE(Clan(model::ClanRank::Leader, {{member, model::ClanRank::Admin}}));
  // The clan's claim on the throne ran out a week ago: every title's lock after the crowning is over.
  ASSERT_NO_FATAL_FAILURE(PutThroneClaim(kClanId, serverNow - generic::TimeSpan::FromDays(7)));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenFromTheMenu("CLANS_MENU_BUTTON_MYCLAN", ViewType::ClanProfileView));
  ASSERT_TRUE(Await([&] { return container->Resolve<model::IClanProfile>()->KingsSince().has_value(); }, 20))
      << "the clan reigns";
  features::clans::ClansPlayerUIItem* row = nullptr;
  ASSERT_TRUE(Await(
      [&] {
        for (auto* item : ViewNode(ViewType::ClanProfileView)
                              .GetComponentsInChildren<features::clans::ClansPlayerUIItem>())
          if (item->OwnerNode().ActiveInHierarchy() && item->PlayerId() == member) row = item;
        return row != nullptr;
      },
      20));
  ASSERT_TRUE(Settled());
  // The members' rows as the saved screen's checks read them: "Last seen : Three weeks ago or more"
  // was shrunk under what a player reads in the wide layout's panel.
  Save(Named("clan_members"));
  // Across the wide screen the profile, its header and its bonuses among its rows, is drawn larger in the
  // clans' column than the tall screen shrunk into it.
  if (GetParam())
    testing::ExpectReadAtTheWideColumnSize(ViewNode(ViewType::ClanProfileView), "the clan's profile");
  {
    // The header's country and founding date each read after their caption, as its points and members
    // stand under theirs, where a bare code and a bare date stood beside two small pictures.
    platform::Node& header = ViewNode(ViewType::ClanProfileView);
    platform::Node* country = testing::NodeNamed(header, "_languageText");
    platform::Node* founded = testing::NodeNamed(header, "_createdDate");
    ASSERT_TRUE(country && founded);
    EXPECT_TRUE(testing::CaptionedBeside(header, "Country", *country, 16)) << "the country's code is bare";
    EXPECT_TRUE(testing::CaptionedBeside(header, "Founded", *founded, 16)) << "the founding date is bare";
    // A clan of no country stands under the world's flag: it reads as the world, not as the flag's code.
    EXPECT_EQ(country->GetComponent<platform::Label>()->Text(),
              localization::Localization::Shared().Get("COUNTRY_WORLD"));
  }
  TapOn(row->OwnerNode());
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClanPlayerProfileView); }, 20));
  ASSERT_TRUE(Await(
      [&] { return !Buttons(ViewNode(ViewType::ClanPlayerProfileView), "_titleAwardButton").empty(); }, 20))
      << "the leader may award the member a title";
  ASSERT_TRUE(Settled());
  Press(One(ViewNode(ViewType::ClanPlayerProfileView), "_titleAwardButton"));
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::TitlesMenu); }, 20)) << "the titles menu opens";
  auto* menu = dynamic_cast<features::clans::TitlesMenuUIView*>(screens->GetView(ViewType::TitlesMenu));
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(Await([&] { return menu->List() != nullptr && !menu->List()->ActiveItems().empty(); }, 20));
  ASSERT_TRUE(Settled());
  Save(Named("clan_titles_menu"));
  // In the wide layout it stands in the side panel's place over the profile, where it stood in the middle
  // of the wide screen over the fight, and the fight beside it takes a tap.
  platform::Node* content = testing::NodeNamed(ViewNode(ViewType::TitlesMenu), "_content");
  ASSERT_NE(content, nullptr);
  ASSERT_NO_FATAL_FAILURE(testing::ExpectInThePanelsPlace(game->Host(), ViewNode(ViewType::TitlesMenu),
                                                          *content, GetParam(), "the titles menu"));
  // Over the middle of the member's profile it was opened from, as the profile's other dialogs stand,
  // clear of the tab column beside it, where it stood 36 pixels left, over the tabs.
  if (GetParam())
    testing::ExpectOverTheScreensMiddle(ViewNode(ViewType::ClanPlayerProfileView), *content,
                                        "the titles menu");
  const platform::Rect screen = platform::RectTransform::Of(ViewNode(ViewType::TitlesMenu)).WorldBounds();
  int awardable = 0;
  for (auto* item : menu->List()->ActiveItems()) {
    platform::Label* name = item->ShortHeader();
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(std::string(name->Text()).empty()) << "a title is named";
    EXPECT_FALSE(name->Overflows()) << name->Text();
    const platform::Rect at = platform::RectTransform::Of(item->OwnerNode()).WorldBounds();
    EXPECT_TRUE(at.x >= screen.x - 1 && at.Right() <= screen.Right() + 1) << name->Text() << " stands inside";
    if (item->AwardButton() != nullptr && item->AwardButton()->OwnerNode().ActiveInHierarchy()) ++awardable;
  }
  EXPECT_EQ(awardable, static_cast<int>(menu->List()->ActiveItems().size())) << "every title is free";
  ASSERT_NE(menu->CloseButton(), nullptr);
  EXPECT_TRUE(menu->CloseButton()->OwnerNode().ActiveInHierarchy()) << "the menu can be put away";
  // Its close puts it away over the member's profile.
  TapOn(menu->CloseButton()->OwnerNode());
  ASSERT_TRUE(Await([&] { return !ViewActive(ViewType::TitlesMenu); }, 20));
  EXPECT_TRUE(ViewActive(ViewType::ClanPlayerProfileView)) << "the profile the menu was opened from stays";
}

// The founding form's text entry covers the form, its own captions with it: each field's entry names
// the field it types in over its frame, inside its dialog, where it showed a bare field under OK.
TEST_P(ClanLayoutPlay, TheFormsTextEntryNamesTheFieldItTypesIn) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  screens->OpenPanelByView(ViewType::CreateOrEditClanView);
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::CreateOrEditClanView); }, 10));
  ASSERT_TRUE(Settled());
  const auto& texts = localization::Localization::Shared();
  for (const auto& [field, key] :
       std::vector<std::pair<std::string, std::string>>{{"_nameFrame", "CLAN_CREATE_NAME"},
                                                        {"_tagFrame", "CLAN_CREATE_TAG"},
                                                        {"_descriptionFrame", "CLAN_CREATE_DESCRIPTION"}}) {
    Press(One(ViewNode(ViewType::CreateOrEditClanView), field.c_str()));
    platform::Node& overlay = Form()->TextInput()->OwnerNode();
    ASSERT_TRUE(Await([&] { return overlay.ActiveInHierarchy(); }, 10)) << field << "'s entry opens";
    ASSERT_TRUE(Settled());
    if (field == "_nameFrame") Save(Named("clan_text_entry"));
    platform::Node* caption = testing::NodeNamed(overlay, "_caption");
    platform::Node* frame = testing::NodeNamed(overlay, "_frame");
    ASSERT_TRUE(caption != nullptr && frame != nullptr);
    ASSERT_TRUE(caption->ActiveInHierarchy()) << field << "'s entry has a caption";
    auto* label = caption->GetComponent<platform::Label>();
    EXPECT_EQ(label->Text(), texts.Get(key)) << field;
    EXPECT_FALSE(label->Overflows()) << field;
    const platform::Rect over = platform::RectTransform::Of(*caption).WorldBounds();
    const platform::Rect box = platform::RectTransform::Of(*frame).WorldBounds();
    const platform::Rect dialog = platform::RectTransform::Of(*frame->Parent()).WorldBounds();
    EXPECT_GE(over.y, box.Top() - 1) << field << ": the caption stands over the field, clear of it";
    EXPECT_TRUE(over.x >= dialog.x - 1 && over.Right() <= dialog.Right() + 1 &&
                over.Top() <= dialog.Top() + 1)
        << field << ": the caption stands inside the dialog";
    Press(One(overlay, "_backButton"));
    ASSERT_TRUE(Await([&] { return !overlay.ActiveInHierarchy(); }, 10)) << field << "'s entry closes";
    ASSERT_TRUE(Settled());
  }
}

// The clans menu and the founding form each lead back: the form, in both layouts, by the back beside its
// title to the menu it was opened from; the tall menu, which covers the tab row, by its close to the
// fight, where neither had a way back on the tall screen. Across the wide screen the tab column beside
// the menu leads away.
TEST_P(ClanLayoutPlay, TheClansMenuAndTheFoundingFormLeadBack) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  screens->OpenPanelByView(ViewType::ClansMenuView);
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClansMenuView); }, 10));
  ASSERT_TRUE(Settled());
  platform::Node& menu = ViewNode(ViewType::ClansMenuView);
  Press(Captioned(menu, localization::Localization::Shared().Get("CLANS_MENU_BUTTON_CREATE")));
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::CreateOrEditClanView); }, 10));
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(Save(Named("clan_form_way_back")));
  platform::Node* back = ViewNode(ViewType::CreateOrEditClanView).Find("_backButton");
  ASSERT_TRUE(back != nullptr && back->ActiveInHierarchy()) << "the form has a way back";
  TapOn(*back);
  ASSERT_TRUE(Await(
      [&] { return ViewActive(ViewType::ClansMenuView) && !ViewActive(ViewType::CreateOrEditClanView); }, 10))
      << "the form's back leads to the menu";
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(Save(Named("clans_menu_way_back")));
  platform::Node* close = menu.Find("_closeButton");
  ASSERT_NE(close, nullptr);
  if (GetParam()) {
    EXPECT_FALSE(close->ActiveInHierarchy()) << "the wide tab column leads away from the menu";
    return;
  }
  ASSERT_TRUE(close->ActiveInHierarchy()) << "the tall menu has a way back";
  TapOn(*close);
  ASSERT_TRUE(
      Await([&] { return !ViewActive(ViewType::ClansMenuView) && ViewActive(ViewType::GameHUDView); }, 10))
      << "the tall menu's close leads back to the fight";
}

// Each clan screen leads back to the one it was opened from on the tall screen, by the back beside its
// title: the screens the clans menu opens to the menu, a member's profile to his clan's page and a
// science to its tree, where the tall screens, which cover the tab row under the counters, stood to the
// screen's foot with nothing that led away. Across the wide screen the tab column beside them leads away
// and no back stands there.
TEST_P(ClanLayoutPlay, EveryClanScreenLeadsBackToTheScreenItWasOpenedFrom) {
  const auto leadsBack = [&](ViewType type, ViewType to, const std::string& picture) {
    SCOPED_TRACE(generic::EnumToString(type));
    platform::Node* back = testing::NodeNamed(ViewNode(type), "_wayBack");
    ASSERT_NE(back, nullptr);
    Save(Named(picture));
    if (GetParam()) {
      EXPECT_FALSE(back->ActiveInHierarchy()) << "the wide tab column leads away";
      return;
    }
    ASSERT_TRUE(back->ActiveInHierarchy()) << "the tall screen has no way back";
    TapOn(*back);
    ASSERT_TRUE(Await([&] { return ViewActive(to) && !ViewActive(type); }, 20))
        << "the back leads to " << generic::EnumToString(to);
    ASSERT_TRUE(Settled());
  };
  // A player in no clan looks for one.
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenFromTheMenu("CLANS_MENU_BUTTON_FIND", ViewType::ClansSearchUIView));
  ASSERT_NO_FATAL_FAILURE(
      leadsBack(ViewType::ClansSearchUIView, ViewType::ClansMenuView, "clan_search_way_back"));
  // The leader of a reigning clan reads everything its menu opens.
  constexpr const char* kOther = "0c4f3a9e-6f1b-4b7a-8d2e-1a2b3c4d5e31";
  Stop();
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(500));
  ASSERT_NO_FATAL_FAILURE(Clan(model::ClanRank::Leader, {{kOther, model::ClanRank::Admin}}));
  // It reigns, so its menu opens the realm's titles.
  ASSERT_NO_FATAL_FAILURE(PutThroneClaim(kClanId, serverNow - generic::TimeSpan::FromHours(1)));
  ASSERT_NO_FATAL_FAILURE(Launch());
  for (const auto& [key, type, picture] :
       {std::tuple{"CLANS_MENU_BUTTON_RATINGS", ViewType::ClansRatingsView, "clan_ratings_way_back"},
        std::tuple{"CLANS_MENU_BUTTON_MYCLAN", ViewType::ClanProfileView, "clan_profile_way_back"},
        std::tuple{"CLANS_MENU_BUTTON_TITLES", ViewType::Titles, "clan_titles_way_back"},
        std::tuple{"CLANS_MENU_BUTTON_SCIENCE", ViewType::ClanScienceView, "clan_science_way_back"},
        std::tuple{"CLANS_MENU_BUTTON_ARENA", ViewType::ClanArenaView, "clan_arena_way_back"},
        std::tuple{"CLANS_MENU_BUTTON_GIFTS", ViewType::ClanMailView, "clan_mail_way_back"}}) {
    SCOPED_TRACE(key);
    ASSERT_NO_FATAL_FAILURE(OpenFromTheMenu(key, type));
    // The clan's page tells the game it reigns, and the menu then holds the titles.
    if (type == ViewType::ClanProfileView)
      ASSERT_TRUE(
          Await([&] { return container->Resolve<model::IClanProfile>()->KingsSince().has_value(); }, 20));
    ASSERT_NO_FATAL_FAILURE(leadsBack(type, ViewType::ClansMenuView, picture));
  }
  // A member's profile, opened from his row of the clan's page.
  ASSERT_NO_FATAL_FAILURE(OpenFromTheMenu("CLANS_MENU_BUTTON_MYCLAN", ViewType::ClanProfileView));
  const auto otherRow = [&]() -> features::clans::ClansPlayerUIItem* {
    for (auto* item :
         ViewNode(ViewType::ClanProfileView).GetComponentsInChildren<features::clans::ClansPlayerUIItem>())
      if (item->OwnerNode().ActiveInHierarchy() && item->PlayerId() == kOther) return item;
    return nullptr;
  };
  ASSERT_TRUE(Await([&] { return otherRow() != nullptr; }, 20));
  ASSERT_TRUE(Settled());
  TapOn(otherRow()->OwnerNode());
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClanPlayerProfileView); }, 20));
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(
      leadsBack(ViewType::ClanPlayerProfileView, ViewType::ClanProfileView, "clan_member_way_back"));
  // A science, opened from its tree.
  ASSERT_NO_FATAL_FAILURE(OpenFromTheMenu("CLANS_MENU_BUTTON_SCIENCE", ViewType::ClanScienceView));
  features::clan_science::ClanScienceTreeUINodeItem* node = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenTheFirstTree(node));
  TapOn(node->OwnerNode());
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClanScienceNodeView); }, 20));
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(
      leadsBack(ViewType::ClanScienceNodeView, ViewType::ClanScienceTreeView, "clan_science_node_way_back"));
}

INSTANTIATE_TEST_SUITE_P(Layouts, ClanLayoutPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Wide" : "Tall"; });

}  // namespace
}  // namespace orvik::app
