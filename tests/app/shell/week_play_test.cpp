// A week of real play across features, each player a game of his own on one server: the member of a
// players' clan lends a hero to its camp, joins the boss his leader summoned from the clan chat's call
// and fights it by taps while the server's clock crosses the week's end, fights it again in the new
// week, is promoted and then sent away while a fight of his plays. Each week's standing holds each of
// his attacks once, his game shows the rank and the clan the server keeps, his lent hero comes back,
// no failure stops his game, and his mail holds each letter of the week once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/clan_profile_row.h"
#include "app/shell/daily_tasks_session.h"
#include "app/shell/mail_session.h"
#include "app/shell/other_player.h"
#include "app/shell/portrait_check.h"
#include "app/shell/siege_fight_session.h"
#include "app/shell/stops_counted.h"
#include "config/enumerations/enum_rules.h"
#include "config/enumerations/enumerations.h"
#include "config/quests/quests_config.h"
#include "features/chat/ui/chat_cells.h"
#include "features/chat/ui/chat_panels.h"
#include "features/quests/daily_tasks_ui_view.h"
#include "features/realms/camp_controller.h"
#include "features/sieges/screens/siege_attack_widget.h"
#include "framework/events/notifier.h"
#include "generic/enums/enums.h"
#include "local_server/world/calendar.h"
#include "localization/localization.h"
#include "model/battler/decks_profile.h"
#include "model/events/request_events.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_helper.h"
#include "model/mail/letters.h"
#include "model/mail/mail_controller.h"
#include "model/networking/networking_exception.h"
#include "model/players/user_profile.h"
#include "model/quests/quests_controller.h"
#include "platform/canvas/label.h"
#include "platform/input/input_events.h"
#include "ui/battler/rating_panel.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/left_buttons.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app::testing {
namespace {

namespace fs = std::filesystem;
using model::ViewType;

constexpr const char* kClanId = "5a1e0c2d-7b3f-4c11-9d2e-00000000c79a";
constexpr const char* kLeaderName = "Aldric Thornwood";
constexpr const char* kMemberName = "Tamsin Greave";
constexpr std::int32_t kCampItem = 78;
constexpr std::int32_t kClanBossHorn = 57;

// The running server's week: its number and its end.
std::pair<std::int32_t, generic::DateTime> WeekOf(HeadlessGame& game, local_server::Database& db) {
  local_server::RouteContext context{db, game.ServerClock(), game.Runtime().Server()->Settings()};
  return {local_server::world::Calendar::Period(context),
          local_server::world::Calendar::WeeklyReset(context)};
}

class WeekPlay : public SiegeFightSession {
 protected:
  std::string OtherAccount(const std::string& known) {
    auto db = Server();
    auto account = db.Prepare("SELECT account_uid FROM game_progress WHERE account_uid <> ?");
    account.Bind(1, known);
    return account.Step() ? account.Text(0) : std::string();
  }
  // A second game, another device and so another account, on the first game's server data; the first
  // game's folder is the one played from again.
  std::string SecondGame() {
    const std::string first = AccountUid();
    const fs::path firstRoot = root;
    root = HeadlessGame::FreshFolder("second");
    fs::create_directory_symlink(firstRoot / "server", root / "server");
    Launch();
    Stop();
    root = firstRoot;
    return OtherAccount(first);
  }
  // The clan of both, founded on the server's store while the games are stopped, its members past
  // their newcomer days and each under a name of his own.
  void ClanOf(const std::string& leader, const std::string& member) {
    auto db = Server();
    StorePlayer(db, leader, kLeaderName);
    StorePlayer(db, member, kMemberName);
    db.Prepare(
          "INSERT INTO world_clans (id, name, prefix, description, country, emblem, privacy, min_level,"
          " min_influence, min_science, max_users, created_at) VALUES (?, 'Wardens', 'WRD', '', 'WOR',"
          " '3_2_5_7', 1, 0, 0, 0, 50, ?)")
        .Bind(1, kClanId)
        .Bind(2, serverNow.Ticks())
        .Step();
    const std::int64_t since = (serverNow - generic::TimeSpan::FromDays(3)).Ticks();
    for (const auto& [player, rank] : {std::pair{leader, 1}, std::pair{member, 5}})
      db.Prepare("INSERT INTO world_clan_members (player_id, clan_id, rank, since) VALUES (?, ?, ?, ?)")
          .Bind(1, player)
          .Bind(2, kClanId)
          .Bind(3, static_cast<std::int64_t>(rank))
          .Bind(4, since)
          .Step();
  }
  void GrantTo(const std::string& uid, std::int32_t lootId, std::int64_t amount) {
    auto db = Server();
    db.Prepare(
          "INSERT INTO game_loot (account_uid, kind, item, amount) VALUES (?, 'item', ?, ?)"
          " ON CONFLICT (account_uid, kind, item) DO UPDATE SET amount = excluded.amount")
        .Bind(1, uid)
        .Bind(2, std::to_string(lootId))
        .Bind(3, amount)
        .Step();
  }
  std::pair<std::int32_t, generic::DateTime> ServersWeek() {
    auto db = Server();
    return WeekOf(*game, db);
  }
  // The member's points in a week's boss siege standing, as the leader reads them.
  std::int64_t PointsIn(OtherPlayer& reader, const std::string& member, std::int32_t week) {
    const generic::Json scores =
        reader.Ok(platform::HttpMethod::Get, "/api/boss_sieges/scores/?period=" + std::to_string(week));
    std::int64_t total = 0;
    if (scores.IsObject() && scores["scores"].IsArray())
      for (const generic::Json& row : scores["scores"].AsArray())
        if (row["user_id"].AsString() == member) total += row["points"].AsInt();
    return total;
  }
  std::int64_t ServerLetters(const std::string& uid, const std::string& type, std::int32_t subtype) {
    auto db = Server();
    auto rows = db.Prepare("SELECT body FROM world_letters WHERE recipient = ? AND type = ?");
    rows.Bind(1, uid).Bind(2, type);
    std::int64_t count = 0;
    while (rows.Step()) count += generic::ParseJson(rows.Text(0))["subtype"].AsInt() == subtype ? 1 : 0;
    return count;
  }

  // Backs out of the screens over the game that a test opened (the sieges, the chat, the mail) as a
  // player does: the sieges by their panels' back buttons, down to the rating's, which closes them, the
  // others by the back key. The side panel's own tabs stay as they are.
  void CloseTheSideScreens() {
    const std::vector<ViewType> over{ViewType::BossSiege, ViewType::ClanChatView, ViewType::MailView};
    auto open = [&] { return std::ranges::any_of(over, [&](ViewType type) { return ViewActive(type); }); };
    for (int back = 0; back < 8 && open(); ++back) {
      const auto siegeBacks = ViewActive(ViewType::BossSiege) ? Buttons(View()->OwnerNode(), "_backButton")
                                                              : std::vector<platform::Button*>{};
      if (!siegeBacks.empty())
        Press(*siegeBacks.front());
      else
        game->Host().KeyPress(platform::keys::kEscape);
      Await([&] { return !open(); }, 2);
    }
    std::string left;
    for (ViewType type : over)
      if (ViewActive(type)) left += generic::EnumToString(type) + " ";
    ASSERT_FALSE(open()) << "the screens over the game close: " << left << "stands";
  }
  // The clan's chat from the HUD's strip, on the clan's tab.
  void OpenTheClanChat() {
    for (int back = 0; back < 4 && Buttons(UiRoot(), "_clansButton").empty(); ++back) {
      game->Host().KeyPress(platform::keys::kEscape);
      ASSERT_TRUE(Settled());
    }
    auto strip = [&] { return UiRoot().GetComponentInChildren<features::chat::ChatPreviewPanel>(); };
    ASSERT_TRUE(Await([&] { return strip() != nullptr && strip()->OwnerNode().ActiveInHierarchy(); }, 30));
    ASSERT_TRUE(
        TapUntil([&] { TapOn(strip()->OwnerNode()); }, [&] { return ViewActive(ViewType::ClanChatView); }));
    ASSERT_TRUE(Settled());
    for (auto* tab : ViewNode(ViewType::ClanChatView).GetComponentsInChildren<features::chat::ChatToggle>())
      if (tab->Type() == model::ChatType::Clan && tab->OwnerNode().ActiveInHierarchy())
        TapOn(tab->OwnerNode());
    ASSERT_TRUE(Settled());
  }
  // His clan's profile from the clans menu, as he opens it.
  void OpenHisClan() {
    ASSERT_NO_FATAL_FAILURE(CloseTheSideScreens());
    // Back from a clan screen to the clans' menu, else to the game, whose side panel has the clans' tab.
    for (int back = 0;
         back < 3 && !ViewActive(ViewType::ClansMenuView) && ViewActive(ViewType::ClanProfileView); ++back) {
      game->Host().KeyPress(platform::keys::kEscape);
      Await([&] { return ViewActive(ViewType::ClansMenuView); }, 2);
    }
    if (!ViewActive(ViewType::ClansMenuView))
      ASSERT_TRUE(TapUntil([&] { Press(One(UiRoot(), "_clansButton")); },
                           [&] { return ViewActive(ViewType::ClansMenuView); }));
    ASSERT_TRUE(Settled());
    Press(Captioned(ViewNode(ViewType::ClansMenuView),
                    localization::Localization::Shared().Get("CLANS_MENU_BUTTON_MYCLAN")));
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClanProfileView); }, 20));
    ASSERT_TRUE(Settled());
  }
  // The texts of his own row on his clan's profile, or empty while it lists him not.
  std::string OwnRowTexts(const std::string& uid) {
    return MemberRowTexts(ViewNode(ViewType::ClanProfileView), uid);
  }

  // The sieges' list from whichever of their panels stands open: the boss's panel or the week's rating.
  void OpenTheList() {
    ASSERT_TRUE(Settled());
    auto* attack = View()->AttackWidget();
    if (attack->IsShown())
      ASSERT_TRUE(
          TapUntil([&] { Press(One(attack->OwnerNode(), "_backButton")); }, [&] { return ListShown(); }));
    if (ListShown()) return;
    platform::Node& rating = View()->RatingPanel()->OwnerNode();
    ASSERT_TRUE(Await([&] { return !Buttons(rating, "_decksButton").empty(); }, 20));
    ASSERT_TRUE(TapUntil([&] { Press(One(rating, "_decksButton")); }, [&] { return ListShown(); }));
  }

  // Fights the open attack panel's boss once, by its button, to the result and back to the panel;
  // `during` runs once the server has answered, while the battle plays on the field.
  std::shared_ptr<const model::SiegeAttackData> AttackOnce(const std::string& name,
                                                           const std::function<void()>& during) {
    auto* attack = View()->AttackWidget();
    const auto before = Requests().LastAttack();
    EXPECT_TRUE(Await([&] { return !Buttons(attack->OwnerNode(), "_attackButton").empty(); }, 20))
        << "the attack button is offered";
    if (Buttons(attack->OwnerNode(), "_attackButton").empty()) return nullptr;
    Press(One(attack->OwnerNode(), "_attackButton"));
    EXPECT_TRUE(Await([&] { return Requests().LastAttack() != before; }, 30)) << "the server answered";
    const auto fought = Requests().LastAttack();
    if (fought == before) return nullptr;
    if (during) during();
    FieldSeen seen;
    EXPECT_TRUE(FightToResult(seen, name)) << "the battle plays to its result";
    LeaveTheResult();
    EXPECT_TRUE(Await([&] { return attack->IsShown(); }, 20)) << "the battle leads back to the boss";
    return fought;
  }
};

TEST_F(WeekPlay, AMemberFightsHisLeadersBossAcrossTheWeeksEndIsPromotedAndSentAwayAndLosesNothing) {
  // The member's game, then the leader's, each its own account on the same server.
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::vector<std::int32_t> heroes = CardHeroes(5);
  ASSERT_EQ(heroes.size(), 5u) << "the shipped data gives enough heroes a battle card";
  ASSERT_NO_FATAL_FAILURE(Stop());
  const std::string member = AccountUid();
  // Into the weeks of the shipped siege schedule.
  AwayFor(generic::TimeSpan::FromDays(120));
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(200));
  ASSERT_NO_FATAL_FAILURE(SetRunLevel(200));
  ASSERT_NO_FATAL_FAILURE(GiveBattleCards(heroes, 20));
  ASSERT_NO_FATAL_FAILURE(GrantItem(kCampItem, 1));
  const std::string leaderAccount = SecondGame();
  ASSERT_FALSE(leaderAccount.empty()) << "the leader is an account of his own";
  ASSERT_NO_FATAL_FAILURE(ClanOf(leaderAccount, member));
  GrantTo(leaderAccount, kClanBossHorn, 1);

  // The member comes back some seventy minutes before the week's end, with the finding still open.
  ASSERT_NO_FATAL_FAILURE(Launch());
  auto [week, weekEnd] = ServersWeek();
  if (weekEnd - game->ServerClock().UtcNow() < generic::TimeSpan::FromMinutes(80)) {
    ++week;
    weekEnd += generic::TimeSpan::FromDays(7);
  }
  ASSERT_NO_FATAL_FAILURE(Stop());
  serverNow = weekEnd - generic::TimeSpan::FromMinutes(70);
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_EQ(ServersWeek().first, week);
  auto* user = container->Resolve<model::IUserProfile>();
  ASSERT_EQ(user->ClanId(), std::optional<std::string>(kClanId));
  auto* heroesProfile = container->Resolve<model::IHeroesProfile>();
  StopsCounted stops(container->Resolve<framework::INotifier<model::INetworkingEvent>>());
  RunTheServerClockOnFrames();

  // He lends his fifth hero to the clan's camp.
  const std::int32_t lent = heroes.back();
  auto* camp = Game()->Resolve<features::realms::ICampController>();
  camp->Send({lent});
  ASSERT_TRUE(Await([&] { return heroesProfile->IsHeroShared(lent); }, 20)) << "the hero is lent";

  // The leader summons a boss of the clan and calls the clan to it.
  OtherPlayer leader;
  {
    auto db = Server();
    leader.SignIn(*game, db, leaderAccount);
  }
  const generic::Json summoned =
      leader.Ok(platform::HttpMethod::Post, "/api/boss_sieges/sieges/summon", R"({"loot_id":57,"count":1})");
  ASSERT_EQ(summoned["status"].AsInt(), 200) << generic::WriteJson(summoned);
  ASSERT_EQ(summoned["sieges"].Size(), 1u);
  const std::string siegeId = summoned["sieges"][0]["id"].AsString();
  leader.Ok(platform::HttpMethod::Put, "/api/boss_sieges/sieges/" + siegeId + "/share", "{}");

  // The call in his clan's chat: its join button takes him into the siege and onto its screen.
  ASSERT_NO_FATAL_FAILURE(OpenTheClanChat());
  features::chat::ChatMessageSiegeUIItem* call = nullptr;
  ASSERT_TRUE(Await(
      [&] {
        call = nullptr;
        for (auto* item : ViewNode(ViewType::ClanChatView)
                              .GetComponentsInChildren<features::chat::ChatMessageSiegeUIItem>())
          if (item->OwnerNode().ActiveInHierarchy() && !Buttons(item->OwnerNode(), "_joinButton").empty())
            call = item;
        return call != nullptr;
      },
      40))
      << "the leader's call stands in the clan's chat with its join button";
  std::string called;
  for (auto* label : call->OwnerNode().GetComponentsInChildren<platform::Label>()) called += label->Text();
  EXPECT_NE(called.find(kLeaderName), std::string::npos) << "the call names the leader: " << called;
  ASSERT_TRUE(TapUntil([&] { Press(One(call->OwnerNode(), "_joinButton")); },
                       [&] { return ViewActive(ViewType::BossSiege) && View() != nullptr; }, 10))
      << "the join opens the sieges";
  ASSERT_TRUE(Settled());
  {
    auto db = Server();
    auto joined = db.Prepare("SELECT COUNT(*) FROM siege_members WHERE siege_id = ? AND player = ?");
    joined.Bind(1, siegeId).Bind(2, member);
    ASSERT_TRUE(joined.Step());
    EXPECT_EQ(joined.Int(0), 1) << "the server holds him among the siege's attackers";
  }

  // The join leads to the boss's panel; his deck of ten he fills from the list behind it.
  ASSERT_TRUE(Await([&] { return View()->AttackWidget()->IsShown(); }, 20)) << "the boss's panel opens";
  ASSERT_NO_FATAL_FAILURE(OpenTheList());
  platform::Node& list = View()->SiegesWidget()->OwnerNode();
  auto& cards = *View()->CardsPanel();
  ASSERT_TRUE(TapUntil([&] { Press(One(list, "_decksButton")); }, [&] { return cards.IsShown(); }));
  std::vector<std::int32_t> chosen;
  ASSERT_NO_FATAL_FAILURE(FillDeck(cards, *View()->AddCardPanel(), 10, chosen));
  TapOn(cards._backButton->OwnerNode());
  ASSERT_TRUE(Await([&] { return ListShown(); }, 30)) << "the list comes back";
  ASSERT_TRUE(Await([&] { return BossRows().size() == 1; }, 20)) << "the summoned boss is his one siege";
  auto* attack = View()->AttackWidget();
  ASSERT_TRUE(TapUntil([&] { Press(*BossRows().front()); }, [&] { return attack->IsShown(); }));
  ASSERT_NO_FATAL_FAILURE(RunTheGameClockOnFrames());

  // The first attack is struck a minute before the week's end; the week ends while its battle plays.
  game->ServerClock().Set(weekEnd - generic::TimeSpan::FromMinutes(1));
  const auto first =
      AttackOnce("week_first", [&] { game->ServerClock().Set(weekEnd + generic::TimeSpan::FromMinutes(1)); });
  ASSERT_NE(first, nullptr);
  ASSERT_GT(first->Damage, 0);
  ASSERT_GT(first->SiegeData->CurrentHp, 0) << "the boss outlives the first attack";
  // The next one, in the new week.
  const auto second = AttackOnce("week_second", nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_GT(second->Damage, 0);
  EXPECT_EQ(PointsIn(leader, member, week), first->Damage) << "the ended week holds the attack struck in it";
  EXPECT_EQ(PointsIn(leader, member, week + 1), second->Damage) << "the new week holds the one struck in it";
  EXPECT_EQ(stops.count, 0) << stops.told;

  // The leader makes him an elder: his clan's screen shows it after its next read.
  leader.Ok(platform::HttpMethod::Put, std::string("/api/clans/") + kClanId + "/users/" + member,
            R"({"role":4})");
  ASSERT_NO_FATAL_FAILURE(OpenHisClan());
  ASSERT_TRUE(Await([&] { return user->CurrentPlayer().Rank == model::ClanRank::Elder; }, 20));
  const std::string elder = localization::Localization::Shared().Get("CLAN_ROLE_ELDER");
  EXPECT_TRUE(Await([&] { return OwnRowTexts(member).find(elder) != std::string::npos; }, 10))
      << OwnRowTexts(member);
  EXPECT_NE(OwnRowTexts(member).find(kMemberName), std::string::npos) << "under his own name";

  // Back at the boss, he attacks once more, and the leader sends him away while that battle plays.
  ASSERT_NO_FATAL_FAILURE(CloseTheSideScreens());
  ASSERT_NO_FATAL_FAILURE(OpenFromShortcuts());
  ASSERT_NO_FATAL_FAILURE(OpenTheList());
  ASSERT_TRUE(Await([&] { return BossRows().size() == 1; }, 20));
  ASSERT_TRUE(TapUntil([&] { Press(*BossRows().front()); }, [&] { return attack->IsShown(); }));
  platform::HttpResult kicked;
  const auto third = AttackOnce("week_third", [&] {
    kicked =
        leader.Send(platform::HttpMethod::Delete, std::string("/api/clans/") + kClanId + "/users/" + member);
  });
  ASSERT_NE(third, nullptr);
  ASSERT_EQ(kicked.status, 200) << kicked.BodyText();

  // His game learns it from the clan's next refusal (his chat strip's read) or else from his clan's
  // profile, and plays on with nothing lost.
  if (!Await([&] { return !user->ClanId(); }, 30)) ASSERT_NO_FATAL_FAILURE(OpenHisClan());
  ASSERT_TRUE(Await([&] { return !user->ClanId(); }, 30)) << "his game still holds the clan";
  EXPECT_EQ(user->CurrentPlayer().Rank, model::ClanRank::Unknown);
  EXPECT_TRUE(Await([&] { return !heroesProfile->IsHeroShared(lent); }, 20)) << "his lent hero is his again";
  EXPECT_TRUE(heroesProfile->IsActiveAndNotShared(lent));
  // Back from the sieges the profile of the clan he left stands again, as he had it open before them
  // or opened it to learn of the kick: the back key leaves it as it leaves any clan screen. The profile
  // comes back once the server has answered its read of the clan, which a loaded machine may give
  // later than a few frames.
  ASSERT_NO_FATAL_FAILURE(CloseTheSideScreens());
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClanProfileView); }, 20))
      << "the profile of the clan he left stands: " << generic::EnumToString(screens->CurrentView());
  ASSERT_TRUE(Settled());
  std::string opened = generic::EnumToString(screens->CurrentView());
  for (int back = 0; back < 4 && ViewActive(ViewType::ClanProfileView); ++back) {
    game->Host().KeyPress(platform::keys::kEscape);
    Await([&] { return !ViewActive(ViewType::ClanProfileView); }, 2);
    opened += " > " + generic::EnumToString(screens->CurrentView());
  }
  EXPECT_FALSE(ViewActive(ViewType::ClanProfileView)) << "the back key leaves his clan's profile: " << opened;

  // His mail holds each letter of the week once, as the server keeps them.
  auto* mail = container->Resolve<model::IMailController>();
  ASSERT_NO_FATAL_FAILURE(CloseTheSideScreens());
  // The mail, asked for again as a player taps again while a screen before it still loads.
  ASSERT_TRUE(TapUntil([&] { screens->OpenPanelByView(ViewType::MailView); },
                       [&] { return ViewActive(ViewType::MailView) && mail->MailRequestedOnce(); }, 10))
      << "the mail opens";
  auto clanLetters = [&](std::int32_t subtype) {
    return std::ranges::count_if(mail->IncomeLetters(), [&](const auto& letter) {
      return letter->Type == config::MailType::ClanChanges && letter->Subtype == subtype;
    });
  };
  EXPECT_TRUE(Await([&] { return clanLetters(5) == 1; }, 20)) << "his kick letter";
  EXPECT_EQ(clanLetters(4), 1) << "his rank's letter";
  std::map<std::string, int> ids;
  for (const auto& letter : mail->IncomeLetters()) ++ids[letter->ID];
  for (const auto& [id, count] : ids) EXPECT_EQ(count, 1) << "letter " << id << " is listed once";
  ASSERT_TRUE(Settled());
  EXPECT_FALSE(container->Resolve<ui::IPopupManager>()->AnyPopupVisible()) << "no popup stands over the mail";
  EXPECT_EQ(stops.count, 0) << stops.told;

  // The server keeps the same: his attacks once in their weeks, no clan, his hero and his letters once.
  EXPECT_EQ(PointsIn(leader, member, week), first->Damage);
  EXPECT_EQ(PointsIn(leader, member, week + 1), second->Damage + third->Damage)
      << "the attack struck before the kick stays his";
  const std::size_t shares = leader
                                 .Ok(platform::HttpMethod::Get, std::string("/api/clans/") + kClanId +
                                                                    "/clan_hero_shares")["hero_shares"]
                                 .Size();
  EXPECT_EQ(shares, 0u) << "the camp lists his hero no more";
  const std::size_t inbox = mail->IncomeLetters().size();
  stops.End();
  ASSERT_NO_FATAL_FAILURE(Stop());
  {
    auto db = Server();
    auto membership = db.Prepare("SELECT COUNT(*) FROM world_clan_members WHERE player_id = ?");
    membership.Bind(1, member);
    ASSERT_TRUE(membership.Step());
    EXPECT_EQ(membership.Int(0), 0);
    auto record = db.Prepare("SELECT record FROM game_heroes WHERE account_uid = ? AND config_id = ?");
    record.Bind(1, member).Bind(2, static_cast<std::int64_t>(lent));
    ASSERT_TRUE(record.Step());
    auto hero = model::HeroData::Parse(generic::ParseJson(record.Text(0)));
    ASSERT_TRUE(hero.has_value());
    EXPECT_FALSE(hero->Shared) << "the server keeps his hero his own";
    auto letters = db.Prepare("SELECT COUNT(*) FROM world_letters WHERE recipient = ?");
    letters.Bind(1, member);
    ASSERT_TRUE(letters.Step());
    EXPECT_EQ(static_cast<std::size_t>(letters.Int(0)), inbox) << "his mail lists what the server keeps";
  }
  EXPECT_EQ(ServerLetters(member, "clan_changes", 4), 1);
  EXPECT_EQ(ServerLetters(member, "clan_changes", 5), 1);
}

class WeekPlayLetters : public MailSession {
 protected:
  std::int64_t PrivateLettersTo(const std::string& uid) {
    auto db = Server();
    auto count =
        db.Prepare("SELECT COUNT(*) FROM world_letters WHERE recipient = ? AND type = 'private_mail'");
    count.Bind(1, uid);
    return count.Step() ? count.Int(0) : -1;
  }
};

// A player blocks another minutes before the week's end; the other writes to him with the composer
// open across the week's turn and sends after it: the letter is refused with the game's own text and
// spends nothing, the turn of the week lifting no block. Once the block is lifted the same letter goes
// and reaches him once.
TEST_F(WeekPlayLetters, ALetterSentAcrossTheWeeksEndToAPlayerWhoBlockedItsWriterWaitsForTheUnblock) {
  ASSERT_NO_FATAL_FAILURE(OpenTheReadersGame());
  generic::DateTime weekEnd;
  {
    auto db = Server();
    weekEnd = WeekOf(*game, db).second;
  }
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The reader blocks the writer a quarter of an hour before the week's end.
  serverNow = weekEnd - generic::TimeSpan::FromMinutes(15);
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Blocking(reader, writer, true));
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The writer writes before the week's end and sends after it.
  ASSERT_NO_FATAL_FAILURE(MakeWriter(writer));
  root = writerRoot;
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_LT(game->ServerClock().UtcNow(), weekEnd);
  ASSERT_EQ(Held(Item), generic::Quad(20));
  ASSERT_NO_FATAL_FAILURE(Send(reader, "", "Across the turn of the week", 5, [&] {
    game->ServerClock().Set(weekEnd + generic::TimeSpan::FromMinutes(2));
  }));
  ASSERT_NO_FATAL_FAILURE(AwaitTheBlockedRefusal());
  ASSERT_NO_FATAL_FAILURE(CloseTheBlockedRefusal());
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(writer, Item), 20) << "the server spent nothing";
  EXPECT_EQ(PrivateLettersTo(reader), 0) << "and delivered nothing";

  // In the new week the reader lifts the block; the same letter goes, once.
  root = readerRoot;
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Blocking(reader, writer, false));
  ASSERT_NO_FATAL_FAILURE(Stop());
  root = writerRoot;
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Write(reader, "", "Across the turn of the week", 5));
  EXPECT_EQ(Held(Item), generic::Quad(15));
  ASSERT_NO_FATAL_FAILURE(Stop());
  EXPECT_EQ(ServerItem(writer, Item), 15);
  EXPECT_EQ(PrivateLettersTo(reader), 1);

  // The reader's mail holds it once.
  root = readerRoot;
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenMail());
  ASSERT_TRUE(Await([&] { return Received(model::MailType::PrivateMail) != nullptr; }, 15));
  EXPECT_EQ(
      std::ranges::count_if(Mail()->IncomeLetters(),
                            [](const auto& letter) { return letter->Type == model::MailType::PrivateMail; }),
      1);
  ASSERT_NO_FATAL_FAILURE(Stop());
}

class WeekPlayDays : public DailyTasksSession {
 protected:
  std::int64_t ServerBottles() {
    auto db = Server();
    auto row =
        db.Prepare("SELECT amount FROM game_loot WHERE account_uid = ? AND kind = 'item' AND item = '10'");
    row.Bind(1, AccountUid());
    return row.Step() ? row.Int(0) : 0;
  }

  // A reward of the day (a finished task's, or the first point step's) claimed with the game open after
  // midnight: the server refuses the ended day's claim and sends the reward by letter, which the mail
  // shows once; the game shows the bottles the server keeps, given once whichever way they come.
  void ClaimAfterMidnight(bool pointStep) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    auto* quests = container->Resolve<model::IQuestsController>();
    ASSERT_TRUE(Await([&] { return quests->Quests().size() >= 5; }, 20));
    // A task of the day whose reward is bottles, finished and not yet taken, as after a day's play; or,
    // for the point step, every task of the day finished and taken, the step's chest not yet opened.
    std::string taskId;
    std::int32_t configId = 0;
    std::int64_t reward = 0;
    std::map<std::string, std::int32_t> targets;
    for (const auto& [id, quest] : quests->Quests()) {
      auto row = container->Resolve<config::IQuestsConfig>()->Get(quest->ConfigId());
      if (!row || !config::QuestRules::IsDaily(row->Group)) continue;
      if (pointStep) {
        // Tasks enough to reach the first step and no further, so that the day owes that one step.
        const auto* config = container->Resolve<config::IQuestsConfig>();
        const auto& steps = config->Scores();
        std::int32_t points = 0;
        for (const auto& [done, target] : targets)
          points += config->CalculateScores(quests->Quests().at(done)->ConfigId(), target);
        const std::int32_t more = config->CalculateScores(quest->ConfigId(), row->Progress);
        if (!steps.empty() && points < steps.front().Score &&
            (steps.size() < 2 || points + more < steps[1].Score))
          targets[id] = row->Progress;
      } else if (taskId.empty() && row->Loot && row->Loot->ID == 10 && !row->Loot->IsPack) {
        taskId = id;
        configId = quest->ConfigId();
        reward = row->Loot->Count;
        targets[id] = row->Progress;
      }
    }
    if (pointStep) {
      const auto& steps = container->Resolve<config::IQuestsConfig>()->Scores();
      ASSERT_FALSE(steps.empty());
      ASSERT_TRUE(steps.front().Loot && steps.front().Loot->ID == 10 && !steps.front().Loot->IsPack)
          << "the first step gives bottles";
      reward = steps.front().Loot->Count;
      std::int32_t points = 0;
      for (const auto& [done, target] : targets)
        points += container->Resolve<config::IQuestsConfig>()->CalculateScores(
            quests->Quests().at(done)->ConfigId(), target);
      ASSERT_GE(points, steps.front().Score) << "the day's tasks reach the first step";
    }
    ASSERT_FALSE(targets.empty()) << "the day draws a task that gives bottles";
    generic::DateTime midnight;
    {
      auto db = Server();
      local_server::RouteContext context{db, game->ServerClock(), game->Runtime().Server()->Settings()};
      midnight = local_server::world::Calendar::DailyReset(context);
    }
    ASSERT_NO_FATAL_FAILURE(Stop());
    {
      auto db = Server();
      for (const auto& [id, target] : targets) {
        auto finish = db.Prepare("UPDATE quest_records SET progress = ?, state = ? WHERE quest_id = ?");
        finish.Bind(1, static_cast<std::int64_t>(target))
            .Bind(2, static_cast<std::int64_t>(pointStep ? model::QuestState::Finalized
                                                         : model::QuestState::Unlooted))
            .Bind(3, id);
        finish.Step();
        ASSERT_EQ(db.Changes(), 1);
      }
    }
    const std::int64_t before = ServerBottles();
    serverNow = midnight - generic::TimeSpan::FromMinutes(3);
    ASSERT_NO_FATAL_FAILURE(Launch());
    quests = container->Resolve<model::IQuestsController>();
    StopsCounted stops(container->Resolve<framework::INotifier<model::INetworkingEvent>>());
    ASSERT_NO_FATAL_FAILURE(OpenTasks());
    if (pointStep) {
      ASSERT_TRUE(Await([&] { return Tasks()->CanIssueShown(); }, 10)) << "the chest glows for the step";
      platform::Button* chest = nullptr;
      for (auto* button : ViewNode(ViewType::DailyTasksView).GetComponentsInChildren<platform::Button>())
        if (button->OwnerNode().Find("_chestIcon")) chest = button;
      ASSERT_NE(chest, nullptr) << "the bar ends in its chest";
      // Midnight passes while the bar stands open; the step's chest is opened after it.
      game->ServerClock().Set(midnight + generic::TimeSpan::FromMinutes(1));
      Press(*chest);
    } else {
      features::quests::DailyTaskUIItem* tile = nullptr;
      for (auto* shown : Tasks()->ShownTiles())
        if (shown->Id() == configId) tile = shown;
      ASSERT_NE(tile, nullptr) << "the finished task has its tile";
      TapOn(tile->OwnerNode());
      ASSERT_TRUE(Await([&] { return Tasks()->Info()->Shown() && Tasks()->Info()->RewardButtonShown(); }, 5))
          << "the details offer the reward";
      ASSERT_TRUE(Settled());
      // Midnight passes while the details stand open; the reward is taken after it.
      game->ServerClock().Set(midnight + generic::TimeSpan::FromMinutes(1));
      Press(One(ViewNode(ViewType::DailyTasksView), "_infoTake"));
    }
    const bool gotShown = Await([&] { return Tasks()->GotReward()->Shown(); }, 5);
    // The game shows what it gave itself, unless the day's turn has closed the screen meanwhile.
    if (gotShown) ASSERT_TRUE(Settled());
    if (Tasks()->GotReward()->Shown() && Tasks()->GotReward()->OwnerNode().ActiveInHierarchy()) {
      Press(Captioned(Tasks()->GotReward()->OwnerNode(), "OK"));
      Await([&] { return !Tasks()->GotReward()->Shown(); }, 5);
    }
    ASSERT_TRUE(Settled());

    // The ended day's reward waits in the mail, once.
    auto* mail = container->Resolve<model::IMailController>();
    auto owed = [&] {
      const auto subtype =
          pointStep ? model::DailyTasksMailSubtype::PointsReward : model::DailyTasksMailSubtype::TaskReward;
      return std::ranges::count_if(mail->IncomeLetters(), [subtype](const auto& letter) {
        return letter->Type == model::MailType::DailyTasksMail &&
               letter->Subtype == static_cast<std::int32_t>(subtype);
      });
    };
    for (int back = 0; back < 3 && ViewActive(ViewType::DailyTasksView); ++back) {
      game->Host().KeyPress(platform::keys::kEscape);
      Await([&] { return !ViewActive(ViewType::DailyTasksView); }, 2);
    }
    bool mailOpen = false;
    for (int attempt = 0; attempt < 3 && !mailOpen; ++attempt) {
      screens->OpenPanelByView(ViewType::MailView);
      mailOpen = Await([&] { return ViewActive(ViewType::MailView) && mail->MailRequestedOnce(); }, 10);
    }
    ASSERT_TRUE(mailOpen) << "the mail opens";
    ASSERT_TRUE(Await([&] { return owed() == 1; }, 20)) << "the reward comes by letter, once";
    EXPECT_EQ(stops.count, 0) << stops.told;
    EXPECT_EQ(Bottles(), generic::Quad(before)) << "the game shows the bottles the server keeps";

    // The letter gives the reward, once.
    std::shared_ptr<model::LetterInfo> letter;
    for (const auto& income : mail->IncomeLetters())
      if (income->Type == model::MailType::DailyTasksMail) letter = income;
    ASSERT_NE(letter, nullptr) << "the letter came";
    ASSERT_NO_FATAL_FAILURE(OpenLetter(*letter));
    ASSERT_NO_FATAL_FAILURE(TakeLetter());
    EXPECT_EQ(Bottles(), generic::Quad(before + reward)) << "the letter gave the reward once";
    EXPECT_EQ(stops.count, 0) << stops.told;
    stops.End();
    ASSERT_NO_FATAL_FAILURE(Stop());
    EXPECT_EQ(ServerBottles(), before + reward) << "the server granted the reward once, by the letter";
  }
};

TEST_F(WeekPlayDays, ATasksRewardClaimedAfterMidnightComesOnceByLetter) { ClaimAfterMidnight(false); }

TEST_F(WeekPlayDays, APointStepsChestOpenedAfterMidnightComesOnceByLetter) { ClaimAfterMidnight(true); }

}  // namespace
}  // namespace orvik::app::testing
