// A member of a players' clan plays while its leader, another player of the same server, gives him a
// rank and then sends him away through the server's routes: the member's clan screen shows the rank
// the server keeps, and once he is sent away his game leaves the clan by itself, from its clan chat's
// refused reads or at once from whatever route of the clan he calls next, with his kick letter waiting
// on the server and the units of his party, called home, coming back by letter. A lair action of the
// royal hunt refused to him after the kick tells his game of it too.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/shell/clan_profile_row.h"
#include "app/shell/game_runtime.h"
#include "app/shell/list_place_check.h"
#include "app/shell/lit_tab_check.h"
#include "app/shell/play_session.h"
#include "app/shell/portrait_check.h"
#include "app/shell/readable_text_check.h"
#include "app/shell/scroll_bar_check.h"
#include "app/shell/stops_counted.h"
#include "config/battler/battler_config.h"
#include "config/battler/battler_entries.h"
#include "features/chat/ui/chat_panels.h"
#include "features/clans/manage/manage_clan_ui_view.h"
#include "features/clans/menu/clans_menu_ui_view.h"
#include "features/clans/profile/clan_profile_ui_view.h"
#include "features/clans/profile/clans_player_ui_item.h"
#include "features/clans/requests/clan_requests.h"
#include "features/heroes/hero_cells.h"
#include "features/heroes/heroes_list_items.h"
#include "features/mail/list/mail_ui_item.h"
#include "features/mail/list/mail_ui_view.h"
#include "features/mail/requests/mail_requests.h"
#include "features/realms/camp_controller.h"
#include "features/sieges/requests/siege_requests.h"
#include "framework/events/notifier.h"
#include "generic/enums/enums.h"
#include "generic/routines/routine_executor.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/game/game_data.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/realm/realm_store.h"
#include "local_server/game/sieges/lair_store.h"
#include "local_server/server/database.h"
#include "local_server/server/local_server.h"
#include "local_server/server/route_table.h"
#include "localization/localization.h"
#include "model/clans/science_requests.h"
#include "model/events/missions_events.h"
#include "model/events/request_events.h"
#include "model/events/ui_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/heroes/hero_data.h"
#include "model/heroes/hero_info.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/mail/mail_controller.h"
#include "model/networking/networking_exception.h"
#include "model/players/user_profile.h"
#include "model/realm/realm_entities_controller.h"
#include "model/ui/view_type.h"
#include "net/features/camp_requests.h"
#include "net/requests/request_controller.h"
#include "platform/canvas/label.h"
#include "platform/http/http_client.h"
#include "platform/input/input_events.h"
#include "platform/storage/gzip.h"
#include "platform/widgets/recycling_list.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/models/ui_helper.h"

namespace orvik::app {
namespace {

using model::ViewType;

constexpr const char* kClanId = "5a1e0c2d-7b3f-4c11-9d2e-00000000c1b1";
constexpr const char* kLeaderName = "Aldric Thornwood";
constexpr const char* kMemberName = "Tamsin Greave";

class ClanMemberPlay : public testing::PlaySession {
 protected:
  // The leader: another player of the server, signed in with a session of his own.
  struct Leader {
    std::string account;
    std::string token;
    std::string session;
  };
  Leader SignInLeader() {
    local_server::LocalServer& server = *game->Runtime().Server();
    auto db = Server();
    local_server::RouteContext context{db, game->ServerClock(), server.Settings()};
    Leader leader;
    leader.account = local_server::backend::CreateAccount(context, "");
    leader.token = local_server::backend::IssueToken(context, leader.account);
    auto member =
        db.Prepare("INSERT INTO world_clan_members (player_id, clan_id, rank, since) VALUES (?, ?, 1, ?)");
    member.Bind(1, leader.account).Bind(2, kClanId).Bind(3, game->ServerClock().UtcNow().Ticks());
    member.Step();
    const platform::HttpResult started =
        Send(leader, platform::HttpMethod::Post, "/api/session", R"({"meta":{"bundle_id":"test"}})");
    EXPECT_EQ(started.status, 200) << started.BodyText();
    leader.session = generic::ParseJson(std::string(started.BodyText()))["session_id"].AsString();
    // Under a name of his own, so that his letters tell him from the member.
    testing::StorePlayer(db, leader.account, kLeaderName);
    return leader;
  }
  platform::HttpResult Send(const Leader& leader, platform::HttpMethod method, const std::string& path,
                            const std::string& body = "") {
    platform::HttpRequest request;
    request.method = method;
    request.url = game->Runtime().Server()->BaseUrl() + path;
    request.headers.Set("x-auth-token", leader.token);
    if (!leader.session.empty()) {
      request.headers.Set("x-session-id", leader.session);
      request.headers.Set("x-request-counter", std::to_string(++counter));
    }
    if (!body.empty()) {
      request.headers.Set("content-encoding", "gzip");
      request.headers.Set("content-type", "gzip/json");
      request.body = platform::GzipCompress(platform::AsBytes(body));
    }
    auto transfer = http.Send(std::move(request));
    http.PumpUntil([&] { return transfer->IsDone(); }, std::chrono::seconds(10));
    EXPECT_TRUE(transfer->IsDone());
    return transfer->Result();
  }
  // The player's clan, founded on the server's store while the game is stopped, him a plain member under
  // a name of his own.
  void ClanOfHis() {
    auto db = Server();
    testing::StorePlayer(db, AccountUid(), kMemberName);
    ASSERT_NO_FATAL_FAILURE(PutClan(kClanId, "Wardens", "WRD"));
    ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, AccountUid(), model::ClanRank::Member));
  }
  // His game, started again for a plain member of his clan past the level that opens the clans.
  void LaunchAMember() {
    ASSERT_NO_FATAL_FAILURE(Launch());
    Stop();
    ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(500));
    ASSERT_NO_FATAL_FAILURE(ClanOfHis());
    ASSERT_NO_FATAL_FAILURE(Launch());
  }
  // The same, and his game starts in the clan.
  void LaunchInHisClan() {
    ASSERT_NO_FATAL_FAILURE(LaunchAMember());
    ASSERT_EQ(container->Resolve<model::IUserProfile>()->ClanId(), std::optional<std::string>(kClanId));
  }
  // The leader sends him away from the clan through the server's route.
  void SendAway(const Leader& leader) {
    const auto kicked = Send(leader, platform::HttpMethod::Delete,
                             std::string("/api/clans/") + kClanId + "/users/" + AccountUid());
    ASSERT_EQ(kicked.status, 200) << kicked.BodyText();
  }
  // His clan's profile from the clans menu, as he opens it.
  std::int32_t LaunchWithAHeroLent();
  void ExpectTheLentHeroHome(std::int32_t heroId);
  void OpenHisClan() {
    ASSERT_NO_FATAL_FAILURE(BackToTheClansMenu());
    Press(Captioned(ViewNode(ViewType::ClansMenuView),
                    localization::Localization::Shared().Get("CLANS_MENU_BUTTON_MYCLAN")));
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClanProfileView); }, 20));
    ASSERT_TRUE(Settled());
  }
  std::string OwnRowStatus() {
    return testing::MemberRowTexts(ViewNode(ViewType::ClanProfileView), AccountUid());
  }
  // The chat from the HUD's strip, on the clan's tab, as he reads his clan's news.
  void OpenTheClanChat() {
    for (int back = 0; back < 4 && Buttons(UiRoot(), "_clansButton").empty(); ++back) {
      game->Host().KeyPress(platform::keys::kEscape);
      ASSERT_TRUE(Settled());
    }
    auto strip = [&] { return UiRoot().GetComponentInChildren<features::chat::ChatPreviewPanel>(); };
    ASSERT_TRUE(Await([&] { return strip() != nullptr && strip()->OwnerNode().ActiveInHierarchy(); }, 30));
    TapOn(strip()->OwnerNode());
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClanChatView); })) << "the strip opens the chat";
    ASSERT_TRUE(Settled());
    for (auto* tab : ViewNode(ViewType::ClanChatView).GetComponentsInChildren<features::chat::ChatToggle>())
      if (tab->Type() == model::ChatType::Clan && tab->OwnerNode().ActiveInHierarchy()) {
        TapOn(tab->OwnerNode());
        ASSERT_TRUE(Settled());
        return;
      }
    ADD_FAILURE() << "no clan tab";
  }
  // Whether a line on the open chat reads that text.
  bool ChatShows(const std::string& text) {
    if (!ViewActive(ViewType::ClanChatView)) return false;
    for (auto* label : ViewNode(ViewType::ClanChatView).GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy() &&
          std::string(label->Text()).find(text) != std::string::npos)
        return true;
    return false;
  }
  // The heroes screen, from the HUD's button, unless it is open already.
  void OpenHeroes() {
    if (ViewActive(ViewType::HeroesView)) return;
    Press(One(UiRoot(), "_heroesButton"));
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::HeroesView); }, 10));
  }
  // Whether the open heroes list shows that hero in that state, scrolled to his cell; none while no
  // cell of his is reached.
  std::optional<bool> HeroShownAs(std::int32_t heroId, features::heroes::HeroUIItem::State state) {
    auto& view = ViewNode(ViewType::HeroesView);
    auto* scroll = view.GetComponentInChildren<platform::ScrollRect>();
    std::optional<bool> shown;
    auto found = [&] {
      for (auto* cell : view.GetComponentsInChildren<features::heroes::HeroUIItemBase>()) {
        if (!cell->Data() || !cell->Data()->HeroInfo || cell->Data()->HeroInfo->ID() != heroId) continue;
        auto* full = dynamic_cast<features::heroes::HeroUIItem*>(cell);
        shown = full != nullptr && full->Shown() == state;
        return true;
      }
      return false;
    };
    if (!found() && scroll != nullptr) WheelUntil(scroll->OwnerNode(), found);
    return shown;
  }
  int LettersOf(const std::string& account, std::int32_t subtype) {
    auto db = Server();
    auto rows = db.Prepare("SELECT body FROM world_letters WHERE recipient = ? AND type = 'clan_changes'");
    rows.Bind(1, account);
    int count = 0;
    while (rows.Step()) count += generic::ParseJson(rows.Text(0))["subtype"].AsInt() == subtype ? 1 : 0;
    return count;
  }

  platform::HttpClient http;
  int counter = 0;
};

TEST_F(ClanMemberPlay, AMemberPromotedAndSentAwayWhileHePlaysSeesTheRankAndLeavesTheClan) {
  ASSERT_NO_FATAL_FAILURE(LaunchInHisClan());
  auto* user = container->Resolve<model::IUserProfile>();
  EXPECT_EQ(user->CurrentPlayer().Rank, model::ClanRank::Member);
  const Leader leader = SignInLeader();

  // The leader makes him an elder while he plays; his clan's screen shows it, and so does his game.
  const auto promoted =
      Send(leader, platform::HttpMethod::Put, std::string("/api/clans/") + kClanId + "/users/" + AccountUid(),
           R"({"role":4})");
  ASSERT_EQ(promoted.status, 200) << promoted.BodyText();
  ASSERT_NO_FATAL_FAILURE(OpenHisClan());
  ASSERT_TRUE(Await([&] { return user->CurrentPlayer().Rank == model::ClanRank::Elder; }, 20));
  EXPECT_NE(OwnRowStatus().find(localization::Localization::Shared().Get("CLAN_ROLE_ELDER")),
            std::string::npos)
      << OwnRowStatus();
  EXPECT_EQ(LettersOf(AccountUid(), 4), 1) << "his letter of the new rank";

  // His clan's chat tells the clan who made him what.
  ASSERT_NO_FATAL_FAILURE(OpenTheClanChat());
  const std::string elder = localization::Localization::Shared().Get("CLAN_ROLE_ELDER");
  EXPECT_TRUE(Await([&] { return ChatShows(elder); }, 30)) << "the rank's line in the clan chat";

  // The leader sends him away while his clan chat is open: his game leaves the clan by itself.
  ASSERT_NO_FATAL_FAILURE(SendAway(leader));
  ASSERT_TRUE(Await([&] { return !user->ClanId(); }, 120)) << "the game still holds the clan";
  EXPECT_EQ(user->CurrentPlayer().Rank, model::ClanRank::Unknown);
  EXPECT_EQ(LettersOf(AccountUid(), 5), 1) << "his kick letter";
}

// Sent away with no clan chat open, he learns it from the next route of the clan his game calls: the
// camp's list, refused, asks the clan's profile at once and his game leaves the clan, in seconds
// rather than at the chat's next look.
TEST_F(ClanMemberPlay, AMemberSentAwayLearnsItFromTheNextRouteOfTheClanHeCalls) {
  ASSERT_NO_FATAL_FAILURE(LaunchInHisClan());
  auto* user = container->Resolve<model::IUserProfile>();
  const Leader leader = SignInLeader();
  ASSERT_NO_FATAL_FAILURE(SendAway(leader));
  ASSERT_TRUE(Settled());
  EXPECT_EQ(user->ClanId(), std::optional<std::string>(kClanId)) << "nothing has told his game yet";

  auto task = net::camp_requests::GetSharedHeroList(kClanId);
  net::Send(task, *container->Resolve<net::IRequestController>(), net::RequestSpinner::None);
  ASSERT_TRUE(Await([&] { return task->IsDone; }, 10));
  EXPECT_EQ(task->Status, 403);
  EXPECT_TRUE(Await([&] { return !user->ClanId(); }, 10)) << "the refused route told his game";
  EXPECT_EQ(user->CurrentPlayer().Rank, model::ClanRank::Unknown);
  EXPECT_EQ(LettersOf(AccountUid(), 5), 1) << "his kick letter";
}

// Sent away while his party guards the clan's mine, the member's game leaves the clan, and his units,
// called home by the server, come back by a letter of his mail whose button gives them back once: the
// mine keeps no party of his for the clan he left.
TEST_F(ClanMemberPlay, AMemberSentAwayWhileHisPartyGuardsAMineGetsItsUnitsBackByLetter) {
  ASSERT_NO_FATAL_FAILURE(LaunchInHisClan());
  auto* user = container->Resolve<model::IUserProfile>();
  const Leader leader = SignInLeader();
  auto held = [&](std::int32_t lootId) -> std::int64_t {
    auto db = Server();
    auto row =
        db.Prepare("SELECT amount FROM game_loot WHERE account_uid = ? AND kind = 'item' AND item = ?");
    row.Bind(1, AccountUid()).Bind(2, std::to_string(lootId));
    return row.Step() ? row.Int(0) : 0;
  };
  auto parties = [&] {
    auto db = Server();
    auto row = db.Prepare("SELECT COUNT(*) FROM realm_parties WHERE account = ?");
    row.Bind(1, AccountUid());
    row.Step();
    return row.Int(0);
  };
  std::int32_t heroId = 0;
  {
    // His party of twelve skeletons and one of his heroes stands at the clan's mine.
    auto db = Server();
    local_server::RouteContext context{db, game->ServerClock(), game->Runtime().Server()->Settings()};
    local_server::game::realm::RealmEntity mine = local_server::game::realm::Mines(context).front();
    mine.owner = kClanId;
    mine.sides.push_back({kClanId, 0});
    local_server::game::realm::SaveEntity(context, mine);
    const auto& battler = local_server::game::GameData::Of(context).Battler();
    std::shared_ptr<const config::BattlerHeroEntry> card;
    for (const auto& entry : battler.GetAllHeroes())
      if (!card && entry->Type == battle_engine::CardType::Hero && entry->LootID > 0 &&
          battler.FindByBattlerId(entry->ID))
        card = entry;
    ASSERT_NE(card, nullptr);
    heroId = battler.FindByBattlerId(card->ID)->ID;
    model::HeroData hero;
    hero.ConfigId = heroId;
    hero.State = model::HeroState::Active;
    hero.Level = 10;
    hero.Rarity = 1;
    local_server::game::SaveHero(context, AccountUid(), hero);
    ASSERT_NO_FATAL_FAILURE(PutRealmParty(
        db, {.id = "900000",
             .entity = mine.id,
             .account = AccountUid(),
             .clan = kClanId,
             .side = 1,
             .cards = R"([{"loot_id":80,"card":{"config_id":2001,"count":12,"unit_id":900001}},)"
                      R"({"loot_id":)" +
                      std::to_string(card->LootID) + R"(,"hero":true,"card":{"config_id":)" +
                      std::to_string(card->ID) + R"(,"count":1,"unit_id":900002}}])",
             .arrives = game->ServerClock().UtcNow(),
             .joined = true,
             .sequence = 900}));
    local_server::game::realm::PlacePartyHeroes(context,
                                                *local_server::game::realm::FindParty(context, "900000"),
                                                local_server::game::realm::EntityKind::ClanMine);
  }
  // His game starts with the hero away at the mine, on the heroes screen.
  Stop();
  ASSERT_NO_FATAL_FAILURE(Launch());
  user = container->Resolve<model::IUserProfile>();
  auto* heroes = container->Resolve<model::IHeroesProfile>();
  ASSERT_TRUE(heroes->GetHeroData(heroId) && heroes->GetHeroData(heroId)->MisssionId.IsRealmMission());
  ASSERT_NO_FATAL_FAILURE(OpenHeroes());
  auto shownAway = [&] { return HeroShownAs(heroId, features::heroes::HeroUIItem::State::Mission); };
  ASSERT_TRUE(Await([&] { return shownAway() == std::optional<bool>(true); }, 10))
      << "the heroes list shows him away at the mine";
  const std::int64_t skeletons = held(80);
  ASSERT_NO_FATAL_FAILURE(SendAway(leader));
  EXPECT_EQ(parties(), 0) << "no party of his stands for the clan he left";

  // The camp's and the science's reads of the clan he left are refused: that is the news of the kick,
  // not a failure that stops the game behind the networking error's popup.
  testing::StopsCounted stops(container->Resolve<framework::INotifier<model::INetworkingEvent>>());
  container->Resolve<features::realms::ICampController>()->Update(net::RequestSpinner::None);
  container->Resolve<generic::IRoutineExecutor>()->StartRoutine(
      container->Resolve<model::IScienceRequests>()->Request(0));
  EXPECT_TRUE(Await([&] { return !user->ClanId(); }, 10)) << "his game left the clan";
  // The server freed his hero with the party; the game learns it with the kick, not at its next start.
  EXPECT_TRUE(Await([&] { return shownAway() == std::optional<bool>(false); }, 10))
      << "the heroes list shows his hero free";
  EXPECT_TRUE(heroes->GetHeroData(heroId)->IsActiveAndNotShared());
  EXPECT_TRUE(heroes->GetHeroData(heroId)->MisssionId.IsDefault());
  ASSERT_TRUE(Settled());
  EXPECT_EQ(stops.count, 0) << "no refused read of the clan stopped the game";
  // The game goes on: the units' letter still comes with his mail.
  std::shared_ptr<model::LetterInfo> letter;
  ASSERT_NO_FATAL_FAILURE(OpenTheMailFor(model::MailType::Realm, letter))
      << "the units' letter came with the mail";
  const auto* units = letter->GetAddition<model::UnitsLetterAddition>();
  ASSERT_NE(units, nullptr);
  ASSERT_EQ(units->Loot.size(), 1u);
  EXPECT_EQ(units->Loot[0].Id, 80);
  EXPECT_EQ(units->Loot[0].Count, generic::Quad(12));
  ASSERT_NO_FATAL_FAILURE(OpenLetter(*letter));
  ASSERT_NO_FATAL_FAILURE(TakeLetter());
  EXPECT_EQ(stops.count, 0) << "nothing stopped the game after the kick";
  stops.End();
  Stop();
  EXPECT_EQ(held(80), skeletons + 12) << "his units came back once";
  EXPECT_EQ(LettersOf(AccountUid(), 5), 1) << "his kick letter";
}

// His game starts with a hero of his lent in the clan's camp, the camp's list holding him.
std::int32_t ClanMemberPlay::LaunchWithAHeroLent() {
  std::int32_t heroId = 0;
  {
    auto db = Server();
    local_server::RouteContext context{db, game->ServerClock(), game->Runtime().Server()->Settings()};
    const auto& battler = local_server::game::GameData::Of(context).Battler();
    for (const auto& entry : battler.GetAllHeroes())
      if (heroId == 0 && entry->Type == battle_engine::CardType::Hero && entry->LootID > 0 &&
          battler.FindByBattlerId(entry->ID))
        heroId = battler.FindByBattlerId(entry->ID)->ID;
    EXPECT_NE(heroId, 0);
    model::HeroData hero;
    hero.ConfigId = heroId;
    hero.State = model::HeroState::Active;
    hero.Level = 10;
    hero.Rarity = 1;
    hero.Shared = true;
    local_server::game::SaveHero(context, AccountUid(), hero);
    db.Prepare("INSERT INTO clan_hero_shares (id, clan, owner, hero, created_at) VALUES (?, ?, ?, ?, ?)")
        .Bind(1, "lent-900")
        .Bind(2, kClanId)
        .Bind(3, AccountUid())
        .Bind(4, heroId)
        .Bind(5, game->ServerClock().UtcNow().Ticks())
        .Run();
  }
  Stop();
  Launch();
  auto* heroes = container->Resolve<model::IHeroesProfile>();
  auto* camp = container->Resolve<features::realms::ICampController>();
  EXPECT_TRUE(heroes->GetHeroData(heroId) && heroes->GetHeroData(heroId)->Shared);
  camp->Update(net::RequestSpinner::None);
  EXPECT_TRUE(Await([&] { return !camp->Cards().empty(); }, 10)) << "the camp lists his hero";
  return heroId;
}

// Once his game has left the clan, the hero the server gave back with the leave is his again in the
// running game, free on the heroes screen and gone from the camp, without a restart.
void ClanMemberPlay::ExpectTheLentHeroHome(std::int32_t heroId) {
  auto* heroes = container->Resolve<model::IHeroesProfile>();
  EXPECT_TRUE(Await([&] { return !heroes->GetHeroData(heroId)->Shared; }, 20))
      << "his hero is his again, without a restart";
  EXPECT_TRUE(heroes->GetHeroData(heroId)->IsActiveAndNotShared());
  EXPECT_TRUE(container->Resolve<features::realms::ICampController>()->Cards().empty())
      << "the camp of the clan he left lists nothing of it";
  ASSERT_NO_FATAL_FAILURE(OpenHeroes());
  EXPECT_TRUE(Await(
      [&] {
        return HeroShownAs(heroId, features::heroes::HeroUIItem::State::Shared) == std::optional<bool>(false);
      },
      10))
      << "the heroes list shows him home";
}

// Sent away while one of his heroes stands lent in the clan's camp, the member opens his clan: its
// profile no longer lists him, his game leaves the clan, and the hero is his again.
TEST_F(ClanMemberPlay, AMemberSentAwayWithAHeroInTheCampHasHimBackWhileHePlays) {
  ASSERT_NO_FATAL_FAILURE(LaunchInHisClan());
  const Leader leader = SignInLeader();
  const std::int32_t heroId = LaunchWithAHeroLent();
  ASSERT_FALSE(HasFailure());
  ASSERT_NO_FATAL_FAILURE(SendAway(leader));
  testing::StopsCounted stops(container->Resolve<framework::INotifier<model::INetworkingEvent>>());
  ASSERT_NO_FATAL_FAILURE(OpenHisClan());
  ASSERT_TRUE(Await([&] { return !container->Resolve<model::IUserProfile>()->ClanId(); }, 20))
      << "his clan's profile told his game";
  ExpectTheLentHeroHome(heroId);
  EXPECT_EQ(stops.count, 0) << "nothing stopped the game after the kick";
  stops.End();
}

// The member who leaves the clan himself, one of his heroes lent, has him back the same way.
TEST_F(ClanMemberPlay, AMemberWhoLeavesWithAHeroInTheCampHasHimBackWhileHePlays) {
  ASSERT_NO_FATAL_FAILURE(LaunchInHisClan());
  SignInLeader();
  const std::int32_t heroId = LaunchWithAHeroLent();
  ASSERT_FALSE(HasFailure());
  auto leave = container->Resolve<features::clans::INetworkingClanRequests>()->SendLeaveClanRequest();
  container->Resolve<generic::IRoutineExecutor>()->StartRoutine(std::move(leave));
  ASSERT_TRUE(Await([&] { return !container->Resolve<model::IUserProfile>()->ClanId(); }, 20))
      << "his game left the clan";
  ExpectTheLentHeroHome(heroId);
}

// The clan's last member leaves, which ends the clan, one of his heroes lent: he has him back the same
// way.
TEST_F(ClanMemberPlay, TheLastMemberWhoEndsTheClanWithAHeroInTheCampHasHimBackWhileHePlays) {
  ASSERT_NO_FATAL_FAILURE(LaunchInHisClan());
  const std::int32_t heroId = LaunchWithAHeroLent();
  ASSERT_FALSE(HasFailure());
  auto leave = container->Resolve<features::clans::INetworkingClanRequests>()->SendLeaveClanRequest();
  container->Resolve<generic::IRoutineExecutor>()->StartRoutine(std::move(leave));
  ASSERT_TRUE(Await([&] { return !container->Resolve<model::IUserProfile>()->ClanId(); }, 20))
      << "his game left the clan";
  ExpectTheLentHeroHome(heroId);
  auto db = Server();
  auto left = db.Prepare("SELECT COUNT(*) FROM world_clan_members WHERE clan_id = ?");
  left.Bind(1, kClanId);
  left.Step();
  EXPECT_EQ(left.Int(0), 0) << "the clan has ended";
}
// Sent away while the clan's arena stands open on his screen, the member presses its attack: the arena
// refuses him, which is the news of the kick and no failure that stops the game. His game leaves the
// clan, the fight the server never began is dropped with the clicker given back, and his boss sieges'
// reads go on.
TEST_F(ClanMemberPlay, AMemberSentAwayWhoFightsInTheArenaAndReadsHisSiegesPlaysOn) {
  ASSERT_NO_FATAL_FAILURE(LaunchInHisClan());
  auto* user = container->Resolve<model::IUserProfile>();
  const Leader leader = SignInLeader();
  ASSERT_NO_FATAL_FAILURE(SendAway(leader));

  testing::StopsCounted stops(container->Resolve<framework::INotifier<model::INetworkingEvent>>());

  // The arena's attack, as its open screen raises it.
  auto* gameplay = container->Resolve<model::IGameplayController>();
  container->Resolve<framework::INotifier<model::IUIEvent>>()
      ->Notify<model::UIEvents::SwitchToArenaButtonClicked>();
  EXPECT_TRUE(Await([&] { return !user->ClanId(); }, 10)) << "the arena's refusal told his game";
  EXPECT_TRUE(
      Await([&] { return gameplay->CurrentMode() == model::GameMode::Clicker && gameplay->Enabled(); }, 20))
      << "the clicker is given back: mode " << static_cast<int>(gameplay->CurrentMode());
  ASSERT_TRUE(Settled());

  // His boss sieges' reads go on.
  auto* sieges = container->Resolve<features::sieges::INetworkingSiegeRequests>();
  auto list = sieges->GetActiveSieges();
  net::Send(list, *container->Resolve<net::IRequestController>(), net::RequestSpinner::None);
  ASSERT_TRUE(Await([&] { return list->IsDone; }, 10));
  EXPECT_TRUE(list->Success()) << list->Status;
  ASSERT_TRUE(Settled());
  EXPECT_EQ(stops.count, 0) << "nothing stopped the game after the kick";
  stops.End();
  Stop();
  EXPECT_EQ(LettersOf(AccountUid(), 5), 1) << "his kick letter";
}

// A letter to the clan written by a member sent away while he plays is refused by the server: his game
// leaves the clan and plays on, where the refusal stopped it behind the networking error.
TEST_F(ClanMemberPlay, AMemberSentAwayWhoWritesToTheClanLeavesItAndPlaysOn) {
  ASSERT_NO_FATAL_FAILURE(LaunchInHisClan());
  auto* user = container->Resolve<model::IUserProfile>();
  const Leader leader = SignInLeader();
  ASSERT_NO_FATAL_FAILURE(SendAway(leader));
  ASSERT_TRUE(Settled());

  testing::StopsCounted stops(container->Resolve<framework::INotifier<model::INetworkingEvent>>());
  auto letter = container->Resolve<features::mail::INetMailReqs>()->CreateSendClanMessageReq(
      kClanId, {leader.account}, {}, "Still here?", "");
  net::Send(letter, *container->Resolve<net::IRequestController>(), net::RequestSpinner::None);
  ASSERT_TRUE(Await([&] { return letter->IsDone; }, 10));
  EXPECT_EQ(letter->Status, 403);
  EXPECT_TRUE(Await([&] { return !user->ClanId(); }, 10)) << "the clan's refusal told his game";
  ASSERT_TRUE(Settled());
  stops.End();
  EXPECT_EQ(stops.count, 0) << "the refused letter stopped the game";
  Stop();
}

// Sent away while his clan holds a lair of the royal hunt, the member feeds it from the hunt's screen:
// the lair refuses him, the screen hears of the refusal, and the refusal is the news of the kick as
// well, so his game leaves the clan at once and plays on, his kick letter coming with his mail.
TEST_F(ClanMemberPlay, AMemberSentAwayWhoFeedsHisClansLairLeavesTheClanAndPlaysOn) {
  ASSERT_NO_FATAL_FAILURE(LaunchInHisClan());
  auto* user = container->Resolve<model::IUserProfile>();
  std::string lairId;
  {
    auto db = Server();
    local_server::RouteContext context{db, game->ServerClock(), game->Runtime().Server()->Settings()};
    local_server::game::sieges::Lair lair = local_server::game::sieges::Lairs(context).front();
    lair.owner = kClanId;
    local_server::game::sieges::SaveLair(context, lair);
    lairId = lair.id;
  }
  const Leader leader = SignInLeader();
  ASSERT_NO_FATAL_FAILURE(SendAway(leader));
  ASSERT_TRUE(Settled());
  EXPECT_EQ(user->ClanId(), std::optional<std::string>(kClanId)) << "nothing has told his game yet";

  testing::StopsCounted stops(container->Resolve<framework::INotifier<model::INetworkingEvent>>());
  std::vector<bool> fed;
  auto* missions = container->Resolve<framework::INotifier<model::IMissionEvent>>();
  const auto onFed = model::MissionsEvents::LairUpgradeResult::Handler::Closure(
      [&fed](const model::MissionId&, bool success) { fed.push_back(success); });
  missions->Subscribe<model::MissionsEvents::LairUpgradeResult>(onFed);
  struct Listening {
    framework::INotifier<model::IMissionEvent>* missions;
    model::MissionsEvents::LairUpgradeResult::Handler onFed;
    ~Listening() { Stop(); }
    void Stop() {
      if (missions != nullptr)
        std::exchange(missions, nullptr)->Unsubscribe<model::MissionsEvents::LairUpgradeResult>(onFed);
    }
  } listening{missions, onFed};

  // The hunt screen's feeding with bottles, as its button asks it.
  container->Resolve<model::IRealmEntitiesController>()->Action(
      model::MissionId::ForRealm(lairId, config::RealmEntityType::Lair, false), 10);
  EXPECT_TRUE(Await([&] { return !fed.empty(); }, 10)) << "the screen hears of the refusal";
  EXPECT_EQ(fed, std::vector<bool>{false});
  EXPECT_TRUE(Await([&] { return !user->ClanId(); }, 10)) << "the lair's refusal told his game";
  EXPECT_EQ(user->CurrentPlayer().Rank, model::ClanRank::Unknown);

  // The game goes on: his kick letter comes with his mail.
  std::shared_ptr<model::LetterInfo> kick;
  EXPECT_NO_FATAL_FAILURE(OpenTheMailFor(model::MailType::ClanChanges, kick))
      << "the kick letter came with the mail";
  ASSERT_TRUE(Settled());
  EXPECT_EQ(stops.count, 0) << "the refused lair action stopped the game";
  stops.End();
  listening.Stop();
  Stop();
  EXPECT_EQ(LettersOf(AccountUid(), 5), 1) << "his kick letter";
}

// A lend the server handed back without his game's asking reaches the heroes screen once the camp's
// list answers: sent away, his lent hero came home on the server, and he is back in the clan before
// his game heard of it (he joined again elsewhere), so that his game never left the clan. The camp
// that his game asks for next lists no hero of his, and the heroes screen shows the hero free.
TEST_F(ClanMemberPlay, ALendHandedBackWhileHisGameHeldItShowsFreeOnceTheCampAnswers) {
  ASSERT_NO_FATAL_FAILURE(LaunchAMember());
  std::int32_t heroId = 0;
  {
    // One of his heroes with a battle card, lent to the clan's camp.
    auto db = Server();
    local_server::RouteContext context{db, game->ServerClock(), game->Runtime().Server()->Settings()};
    const auto& battler = local_server::game::GameData::Of(context).Battler();
    for (const auto& entry : battler.GetAllHeroes())
      if (heroId == 0 && entry->Type == battle_engine::CardType::Hero && battler.FindByBattlerId(entry->ID))
        heroId = battler.FindByBattlerId(entry->ID)->ID;
    ASSERT_NE(heroId, 0);
    model::HeroData hero;
    hero.ConfigId = heroId;
    hero.State = model::HeroState::Active;
    hero.Level = 10;
    hero.Rarity = 1;
    hero.Shared = true;
    local_server::game::SaveHero(context, AccountUid(), hero);
    db.Prepare("INSERT INTO clan_hero_shares (id, clan, owner, hero, created_at) VALUES ('s-1', ?, ?, ?, ?)")
        .Bind(1, kClanId)
        .Bind(2, AccountUid())
        .Bind(3, static_cast<std::int64_t>(heroId))
        .Bind(4, game->ServerClock().UtcNow().Ticks())
        .Run();
  }
  Stop();
  ASSERT_NO_FATAL_FAILURE(Launch());
  auto* user = container->Resolve<model::IUserProfile>();
  auto* heroes = container->Resolve<model::IHeroesProfile>();
  ASSERT_TRUE(heroes->IsHeroShared(heroId)) << "his game starts with the hero lent";
  ASSERT_NO_FATAL_FAILURE(OpenHeroes());
  auto shownLent = [&] { return HeroShownAs(heroId, features::heroes::HeroUIItem::State::Shared); };
  ASSERT_TRUE(Await([&] { return shownLent() == std::optional<bool>(true); }, 10))
      << "the heroes list shows him lent";

  const Leader leader = SignInLeader();
  ASSERT_NO_FATAL_FAILURE(SendAway(leader));
  {
    auto db = Server();
    db.Prepare("INSERT INTO world_clan_members (player_id, clan_id, rank, since) VALUES (?, ?, 5, ?)")
        .Bind(1, AccountUid())
        .Bind(2, kClanId)
        .Bind(3, game->ServerClock().UtcNow().Ticks())
        .Run();
  }
  ASSERT_TRUE(Settled());
  ASSERT_EQ(user->ClanId(), std::optional<std::string>(kClanId));
  EXPECT_TRUE(heroes->IsHeroShared(heroId)) << "nothing has told his game yet";

  // The camp's list, as its screen asks for it on opening: his hero is no longer in it.
  auto* camp = container->Resolve<features::realms::ICampController>();
  camp->Update(net::RequestSpinner::None);
  EXPECT_TRUE(Await([&] { return !heroes->IsHeroShared(heroId); }, 10)) << "the hero is home";
  EXPECT_TRUE(Await([&] { return shownLent() == std::optional<bool>(false); }, 10))
      << "the heroes list shows him free";
  EXPECT_TRUE(camp->Cards().empty());
  EXPECT_EQ(user->ClanId(), std::optional<std::string>(kClanId)) << "still of the clan";
  Stop();
}

// The clan management's terms of the claim, under its button down to the panel's foot: each names what
// it asks and his own figure, ticked or locked as he meets it.
void ExpectTheClaimsTerms(platform::Node& manage) {
  auto* view = manage.GetComponentInChildren<features::clans::ManageClanUIView>();
  ASSERT_NE(view, nullptr);
  const auto& texts = localization::Localization::Shared();
  struct Term {
    features::clans::ClanLeadershipTerm* term;
    std::string yours;
    bool met;
  };
  const Term terms[] = {
      {view->DaysTerm(), texts.Format("CLAN_MANAGE_TERM_DAYS_YOURS", {"0"}), false},
      {view->LevelTerm(), texts.Format("CLAN_MANAGE_TERM_LEVEL_YOURS", {"500"}), false},
      {view->RankTerm(),
       texts.Format("CLAN_MANAGE_TERM_RANK_YOURS",
                    {ui::UIHelper::GetLocalizedClanRank(model::ClanRank::Member)}),
       false},
      // His clan was founded a moment ago, which the lead's block counts from.
      {view->LeadTerm(), texts.Format("CLAN_MANAGE_TERM_LEAD_WAIT", {"30"}), false},
  };
  const auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  for (const Term& t : terms) {
    ASSERT_NE(t.term, nullptr);
    ASSERT_TRUE(t.term->OwnerNode().ActiveInHierarchy());
    EXPECT_FALSE(t.term->Condition()->Text().empty());
    EXPECT_EQ(t.term->Yours()->Text(), t.yours);
    EXPECT_EQ(t.term->Met(), t.met) << t.yours;
  }
  platform::Node* button = testing::NodeNamed(manage, "_reqBtn");
  platform::Node* list = testing::NodeNamed(manage, "_terms");
  ASSERT_TRUE(button && list);
  const platform::Rect under = bounds(*list), claim = bounds(*button), all = bounds(manage);
  // Under the button, whichever way the world's y runs, and down to the panel's foot.
  const bool up = claim.y > under.y;
  EXPECT_TRUE(up ? under.Top() <= claim.y + 1 : under.y >= claim.Top() - 1)
      << "the terms stand under the claim";
  const float strip = up ? under.y - all.y : all.Top() - under.Top();
  EXPECT_LT(strip, 0.06f * all.height) << "the terms end " << strip << " px over the panel's foot";
  EXPECT_GT(under.height, 0.45f * all.height) << "the terms fill the height the claim leaves";
}

// The clans menu's buttons name the screens they open, in both layouts: each screen's heading reads its
// button's caption, where "Hero sharing" opened the "Army camp" and "Manage membership" the "Clan
// Management". The clan management's claim does not stand over an empty panel: the claim's terms fill
// the height under it, each with where he stands, a plain member of level 500 meeting neither the rank
// nor the level.
TEST_F(ClanMemberPlay, TheMenusButtonsNameTheScreensTheyOpen) {
  ASSERT_NO_FATAL_FAILURE(LaunchAMember());
  const auto& texts = localization::Localization::Shared();
  for (const glm::ivec2 screen : {Landscape, Portrait}) {
    SCOPED_TRACE(screen == Portrait ? "tall" : "wide");
    if (screen == Portrait) {
      ASSERT_NO_FATAL_FAILURE(Stop());
      ASSERT_NO_FATAL_FAILURE(Launch(screen));
    }
    for (const auto& [key, view] : {std::pair{"CLANS_MENU_HERO_SHARING", ViewType::HeroSharing},
                                    std::pair{"CLANS_MENU_BUTTON_MANAGE", ViewType::ManageClanView}}) {
      SCOPED_TRACE(key);
      screens->OpenPanelByView(ViewType::ClansMenuView);
      ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClansMenuView); }, 10));
      ASSERT_TRUE(Settled());
      if (screen == Landscape)
        testing::ExpectReadAtTheWideColumnSize(ViewNode(ViewType::ClansMenuView), "the clans' menu");
      const std::string caption = texts.Get(key);
      Press(Captioned(ViewNode(ViewType::ClansMenuView), caption));
      ASSERT_TRUE(Await([&] { return ViewActive(view); }, 10)) << "the button opens its screen";
      ASSERT_TRUE(Settled());
      bool named = false;
      for (auto* label : ViewNode(view).GetComponentsInChildren<platform::Label>())
        named = named || (label->OwnerNode().ActiveInHierarchy() && label->Text() == caption);
      EXPECT_TRUE(named) << "no heading of the screen reads \"" << caption << "\"";
      if (view == ViewType::ManageClanView) ASSERT_NO_FATAL_FAILURE(ExpectTheClaimsTerms(ViewNode(view)));
      // Across the wide screen the management is drawn a fifth larger in the clans' column than the tall
      // screen shrunk into it, its captions and lines at the wide column's sizes.
      if (screen == Landscape && view == ViewType::ManageClanView)
        testing::ExpectReadAtTheWideColumnSize(ViewNode(view), "the clan's management");
      Save(std::string("clans_menu_opens_") + generic::EnumToString(view) +
           (screen == Portrait ? "_tall" : "_wide"));
    }
  }
}

// A clan screen of his stands open when his game learns he was sent away: his profile, his own row
// among the members, the camp, the science or the chat. The back key still leaves it, in both layouts.
class ClanMemberBackPlay : public ClanMemberPlay,
                           public ::testing::WithParamInterface<std::tuple<bool, ViewType>> {
 protected:
  glm::ivec2 Screen() const { return std::get<0>(GetParam()) ? Landscape : Portrait; }
};

TEST_P(ClanMemberBackPlay, TheBackKeyLeavesAClanScreenOpenWhenHisGameLearnsHeWasSentAway) {
  const ViewType type = std::get<1>(GetParam());
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  Stop();
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(500));
  ASSERT_NO_FATAL_FAILURE(ClanOfHis());
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  auto* user = container->Resolve<model::IUserProfile>();
  ASSERT_EQ(user->ClanId(), std::optional<std::string>(kClanId));
  screens->OpenPanelByView(ViewType::ClansMenuView);
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClansMenuView); }, 10));
  ASSERT_TRUE(Settled());
  if (type == ViewType::ClanProfileView) {
    // The menu's buttons do not stand over an empty panel, nor over his clan's emblem drawn large as
    // the room's only picture: they grow taller and stand down to the panel's foot.
    platform::Node& menu = ViewNode(ViewType::ClansMenuView);
    platform::Node* buttons = testing::NodeNamed(menu, "_itemsRoot");
    platform::Node* place = testing::NodeNamed(menu, "_underList");
    platform::Node* picture = testing::NodeNamed(menu, "_clanPicture");
    ASSERT_TRUE(buttons && place && picture);
    EXPECT_FALSE(picture->ActiveInHierarchy()) << "a picture under a member's menu";
    const auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    const platform::Rect listed = bounds(*buttons), all = bounds(*place);
    // Between the buttons' foot and the panel's, whichever way the world's y runs.
    const bool up = listed.Top() >= all.Top() - 1;
    const float strip = up ? listed.y - all.y : all.Top() - listed.Top();
    EXPECT_LT(strip, 24) << "the menu's buttons stand over " << strip << " px left empty";
    const auto rows = menu.GetComponentsInChildren<features::clans::ClansMenuUIItem>();
    ASSERT_FALSE(rows.empty());
    const float scale = bounds(menu).height / platform::RectTransform::Of(menu).Size().y;
    EXPECT_GT(bounds(rows.front()->OwnerNode()).height, 100 * scale) << "a member's buttons grow taller";
    Save(std::string("clans_menu_") + (std::get<0>(GetParam()) ? "wide" : "tall"));
  }
  screens->OpenPanelByView(
      type, type == ViewType::ClanPlayerProfileView ? AccountUid() : std::string(kClanId), true, true);
  ASSERT_TRUE(Await([&] { return ViewActive(type); }, 20));
  ASSERT_TRUE(Settled());
  // The camp, opened from the clans menu, stands in the left frame, whose tab column lights no tab: it
  // is none of the tabs' screens, and the heroes' screen it followed has gone.
  if (type == ViewType::HeroSharing && std::get<0>(GetParam()))
    EXPECT_EQ(testing::LitLeftTabs(UiRoot()), "none");
  if (type == ViewType::ClanProfileView) {
    // The clan's figures and its sciences' bonuses each stand under a caption that says what it counts.
    platform::Node& profile = ViewNode(type);
    const auto& texts = localization::Localization::Shared();
    const std::pair<const char*, const char*> figures[] = {
        {"_influenceText", "CLAN_PROFILE_FIGURE_INFLUENCE"}, {"_scienceText", "CLAN_PROFILE_FIGURE_SCIENCE"},
        {"_membersText", "CLAN_PROFILE_FIGURE_MEMBERS"},     {"_DPSBonusText", "CLAN_PROFILE_BONUS_DAMAGE"},
        {"_goldBonusText", "CLAN_PROFILE_BONUS_GOLD"},       {"_soulsBonusText", "CLAN_PROFILE_BONUS_SOULS"}};
    for (const auto& [figure, caption] : figures) {
      platform::Node* value = testing::NodeNamed(profile, figure);
      ASSERT_TRUE(value != nullptr && value->ActiveInHierarchy()) << figure;
      const platform::Rect at = platform::RectTransform::Of(*value).WorldBounds();
      bool captioned = false;
      for (auto* label : profile.GetComponentsInChildren<platform::Label>()) {
        if (!label->OwnerNode().ActiveInHierarchy() || label->Text() != texts.Get(caption)) continue;
        const platform::Rect over = platform::RectTransform::Of(label->OwnerNode()).WorldBounds();
        const bool sameColumn = over.x < at.x + at.width && at.x < over.x + over.width;
        const bool above = std::min(std::fabs(over.y - at.Top()), std::fabs(at.y - over.Top())) < 4;
        captioned = captioned || (sameColumn && above);
      }
      EXPECT_TRUE(captioned) << figure << " has no caption over it";
    }
    // His clan's few members do not stand over an empty frame, nor over the clan's emblem drawn large as
    // the room's only picture: the clan's free places stand after them as rows of their own, numbered
    // on, down to the panel's foot, and the list ends under its last row.
    auto* list = testing::NodeNamed(profile, "_list")->GetComponent<platform::RecyclingList>();
    ASSERT_NE(list, nullptr);
    EXPECT_LE(list->ViewLength() - list->ContentLength(), 1.0F)
        << "the members leave " << list->ViewLength() - list->ContentLength() << " empty under them";
    EXPECT_EQ(testing::NodeNamed(profile, "_emblemPicture"), nullptr) << "a picture under the members";
    std::size_t members = 0;
    std::vector<std::string> places;
    for (auto* cell : list->OwnerNode().GetComponentsInChildren<platform::RecyclingCell>()) {
      platform::Node& row = cell->OwnerNode();
      if (!row.ActiveInHierarchy() || row.GetComponent<features::clans::ClanInfoPanel>() != nullptr) continue;
      if (row.GetComponent<features::clans::ClansPlayerUIItem>() != nullptr) {
        ++members;
        continue;
      }
      platform::Node* place = testing::NodeNamed(row, "_placeText");
      ASSERT_NE(place, nullptr);
      places.emplace_back(place->GetComponent<platform::Label>()->Text());
    }
    ASSERT_FALSE(places.empty()) << "the clan's free places stand after its members";
    std::sort(places.begin(), places.end());
    EXPECT_EQ(places.front(), std::to_string(members + 1))
        << "the free places are numbered on from the members";
    const auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    const platform::Rect frame = bounds(list->OwnerNode()), panel = bounds(profile);
    const float scale = panel.height / platform::RectTransform::Of(profile).Size().y;
    const float band = std::min(std::fabs(frame.y - panel.y), std::fabs(panel.Top() - frame.Top()));
    EXPECT_LT(band, (22 + features::clans::ClanProfileUIView::MemberRowHeight) * scale)
        << "the list ends " << band << " px over the panel's foot";
    // Nor does a bar stand beside them, with a handle the height of a list that does not scroll.
    if (platform::testing::SharedWindow())
      EXPECT_GE(testing::ExpectNoBarBesideListsThatFit(Drawn(), profile, "the clan's profile"), 1)
          << "the list of his clan's few members is one";
    Save(std::string("clan_profile_") + (std::get<0>(GetParam()) ? "wide" : "tall"));
  }
  if (type == ViewType::ClanScienceView) {
    // The clan's two trees do not stand over an empty frame: it ends under them over the clan's
    // workshop, a scene of its own where the science's scroll icon stood drawn large.
    ASSERT_TRUE(Await(
        [&] {
          return testing::NodeNamed(ViewNode(type), "_sciencePicture") &&
                 testing::NodeNamed(ViewNode(type), "_sciencePicture")->ActiveInHierarchy();
        },
        10));
    ASSERT_NO_FATAL_FAILURE(testing::ExpectAPictureUnderTheList(ViewNode(type), "_list", "_underList",
                                                                "_sciencePicture", "_scienceMark", true));
    platform::Node* scene = testing::NodeNamed(ViewNode(type), "_scienceScene");
    ASSERT_TRUE(scene != nullptr && scene->GetComponent<platform::CanvasImage>() != nullptr);
    EXPECT_EQ(scene->GetComponent<platform::CanvasImage>()->SpriteName(), "under_science_workshop");
    Save(std::string("clan_science_") + (std::get<0>(GetParam()) ? "wide" : "tall"));
  }

  const Leader leader = SignInLeader();
  const auto kicked = Send(leader, platform::HttpMethod::Delete,
                           std::string("/api/clans/") + kClanId + "/users/" + AccountUid());
  ASSERT_EQ(kicked.status, 200) << kicked.BodyText();
  auto task = net::camp_requests::GetSharedHeroList(kClanId);
  net::Send(task, *container->Resolve<net::IRequestController>(), net::RequestSpinner::None);
  ASSERT_TRUE(Await([&] { return !user->ClanId(); }, 20)) << "the refused route told his game";
  ASSERT_TRUE(Settled());

  std::string path = generic::EnumToString(screens->CurrentView());
  for (int back = 0; back < 3 && ViewActive(type); ++back) {
    game->Host().KeyPress(platform::keys::kEscape);
    Await([&] { return !ViewActive(type); }, 2);
    path += " > " + generic::EnumToString(screens->CurrentView());
  }
  EXPECT_FALSE(ViewActive(type)) << "the back key leaves it: " << path;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ClanMemberBackPlay,
    ::testing::Combine(::testing::Bool(),
                       ::testing::Values(ViewType::ClanProfileView, ViewType::ClanPlayerProfileView,
                                         ViewType::HeroSharing, ViewType::ClanScienceView,
                                         ViewType::ClanChatView)),
    [](const auto& info) {
      return generic::EnumToString(std::get<1>(info.param)) +
             (std::get<0>(info.param) ? "Landscape" : "Portrait");
    });

}  // namespace
}  // namespace orvik::app
