// A clan's life over weeks of play, as its players live it: founded from the game's form, joined by
// friends who play beside it on the same server, its ranks given and its lead handed on, a member
// leaving and another sent away while the clan's boss stands half fought, and the week's close paying
// each of them what the clan and his own blows earned. The game is stopped and started again in the
// middle of each week, and its clan, its chat's news and its mail must come back as the server keeps
// them, nothing lost and nothing twice.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/other_player.h"
#include "app/shell/play_session.h"
#include "app/shell/portrait_check.h"
#include "config/loot/loot_config.h"
#include "config/sieges/boss_siege_config.h"
#include "config/sieges/siege_ratings.h"
#include "features/chat/ui/chat_panels.h"
#include "features/clans/create/create_or_edit_clan_ui_view.h"
#include "features/clans/requests/clan_requests.h"
#include "generic/json/json.h"
#include "generic/numbers/quad.h"
#include "generic/routines/routine_executor.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/server/database.h"
#include "local_server/server/local_server.h"
#include "local_server/server/route_table.h"
#include "model/chat/chat_controller.h"
#include "model/chat/chat_message.h"
#include "model/json/dict_reads.h"
#include "model/loot/loot_helper.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/ui/view_type.h"
#include "net/requests/request_controller.h"
#include "net/session/online_controller.h"
#include "platform/input/input_events.h"
#include "platform/widgets/input_field.h"
#include "ui/clans/clans_text_input.h"
#include "ui/hud/abilities/ascension_popup.h"
#include "ui/hud/left_buttons.h"

namespace orvik::app {
namespace {

using model::ChatMessageType;
using model::ClanRank;
using model::ViewType;
using platform::HttpMethod;

constexpr std::int32_t kBottles = 10;
// The inactive souls that a descent wakes, and Morrow Gravecall, whose tenth level opens it.
constexpr std::int32_t kInactiveSouls = 38;
constexpr std::int32_t kGravecall = 25;
// The clan letters' subtypes, as the mail reads them.
constexpr std::int32_t kJoinedLetter = 3;
constexpr std::int32_t kRankLetter = 4;
constexpr std::int32_t kKickedLetter = 5;
constexpr std::int32_t kLeftLetter = 6;
// The first of the unit cards' loot, which a friend's squad is made of.
constexpr std::int32_t kSkeletons = 80;

class ClanLifeWeeks : public testing::PlaySession {
 protected:
  // A friend of the player's: an account of the same server under a name of his own, who plays from
  // his own device, calling the server's routes as his game would.
  struct Friend {
    std::string name;
    testing::OtherPlayer device;
    const std::string& Id() const { return device.account; }
  };

  // Makes the friend's account while the game runs, and signs him in.
  void Befriend(Friend& friendOf, const std::string& name) {
    auto db = Server();
    local_server::RouteContext context{db, game->ServerClock(), game->Runtime().Server()->Settings()};
    const std::string account = local_server::backend::CreateAccount(context, "");
    testing::StorePlayer(db, account, name);
    friendOf.name = name;
    friendOf.device.SignIn(*game, db, account);
  }
  // Signs the friends in again on the game's server as it stands after a restart.
  void SignInAgain(std::vector<Friend*> friends) {
    auto db = Server();
    for (Friend* each : friends) each->device.SignIn(*game, db, each->Id());
  }
  // Sets how many of a loot item another account holds, on the server.
  void GiveTo(const std::string& account, std::int32_t lootId, std::int64_t amount) {
    auto db = Server();
    db.Prepare(
          "INSERT INTO game_loot (account_uid, kind, item, amount) VALUES (?, 'item', ?, ?)"
          " ON CONFLICT (account_uid, kind, item) DO UPDATE SET amount = excluded.amount")
        .Bind(1, account)
        .Bind(2, std::to_string(lootId))
        .Bind(3, amount)
        .Run();
  }
  std::int64_t HeldBy(const std::string& account, std::int32_t lootId) {
    auto db = Server();
    auto read =
        db.Prepare("SELECT amount FROM game_loot WHERE account_uid = ? AND kind = 'item' AND item = ?");
    read.Bind(1, account).Bind(2, std::to_string(lootId));
    return read.Step() ? read.Int(0) : 0;
  }
  // The friend's squad for the boss sieges: a few skeletons, which he is given first, as a newcomer to
  // the cards fields them; a clan's boss outlasts three such attacks.
  void ReadySquad(Friend& friendOf) {
    GiveTo(friendOf.Id(), kSkeletons, 20);
    friendOf.device.Ok(HttpMethod::Post, "/api/boss_sieges/deck",
                       R"({"squad":[)" + std::to_string(kSkeletons) + ",20]}");
  }
  // One attack of the friend's on the siege: the inner status, and the damage it dealt.
  std::pair<std::int32_t, std::int64_t> Attack(Friend& friendOf, const std::string& siege) {
    const generic::Json reply =
        friendOf.device.Ok(HttpMethod::Post, "/api/boss_sieges/sieges/" + siege + "/attack", "{}");
    if (!reply.IsObject()) return {0, 0};
    const generic::Json& result = reply["result"];
    const generic::Json* damage = result.Find("damage_dealt");
    return {static_cast<std::int32_t>(result["status"].AsInt()), damage ? damage->AsInt() : 0};
  }

  // The clan letters of that subtype the server keeps for the account.
  int ClanLetters(const std::string& account, std::int32_t subtype) {
    auto db = Server();
    auto rows = db.Prepare("SELECT body FROM world_letters WHERE recipient = ? AND type = 'clan_changes'");
    rows.Bind(1, account);
    int count = 0;
    while (rows.Step()) count += generic::ParseJson(rows.Text(0))["subtype"].AsInt() == subtype ? 1 : 0;
    return count;
  }
  // The boss sieges' letters of that subtype for the account, of the week `period` when one is given.
  int SiegeLetters(const std::string& account, const std::string& subtype,
                   std::optional<std::int64_t> period = std::nullopt) {
    auto db = Server();
    auto rows = db.Prepare("SELECT body FROM world_letters WHERE recipient = ? AND type = 'boss_siege'");
    rows.Bind(1, account);
    int count = 0;
    while (rows.Step()) {
      const generic::Json body = generic::ParseJson(rows.Text(0));
      const generic::Json* kind = body.Find("subtype");
      const generic::Json* week = body.Find("period");
      if (kind && kind->IsString() && kind->AsString() == subtype &&
          (!period || (week && week->IsNumber() && week->AsInt() == *period)))
        ++count;
    }
    return count;
  }
  // The clan's members as the server keeps them, by id and rank.
  std::map<std::string, ClanRank> MembersOf(const std::string& clanId) {
    auto db = Server();
    auto rows = db.Prepare("SELECT player_id, rank FROM world_clan_members WHERE clan_id = ?");
    rows.Bind(1, clanId);
    std::map<std::string, ClanRank> members;
    while (rows.Step()) members[rows.Text(0)] = static_cast<ClanRank>(rows.Int(1));
    return members;
  }

  // A request of the game's own, sent as its screens send it; its status once answered.
  std::int32_t Asked(const std::shared_ptr<net::RequestTask>& task) {
    net::Send(task, *container->Resolve<net::IRequestController>(), net::RequestSpinner::None);
    EXPECT_TRUE(Await([&] { return task->IsDone; }, 20));
    return task->Status;
  }
  features::clans::INetworkingClanRequests& ClanRequests() {
    return *Find<features::clans::INetworkingClanRequests>();
  }
  model::IUserProfile& User() { return *container->Resolve<model::IUserProfile>(); }
  // The game reads its clan's profile again, as its clan screen does when opened.
  void RefreshTheClan() {
    ASSERT_TRUE(User().ClanId());
    EXPECT_EQ(Asked(ClanRequests().RequestClanInfo(*User().ClanId(), nullptr)), 200);
    ASSERT_TRUE(Settled());
  }

  features::clans::CreateOrEditClanUIView* Form() {
    return dynamic_cast<features::clans::CreateOrEditClanUIView*>(
        screens->GetView(ViewType::CreateOrEditClanView));
  }
  // Taps a field of the founding form, types into its overlay and confirms it.
  void Type(const char* field, const std::string& text) {
    Press(One(ViewNode(ViewType::CreateOrEditClanView), field));
    platform::Node& overlay = Form()->TextInput()->OwnerNode();
    ASSERT_TRUE(Await([&] { return overlay.ActiveInHierarchy(); }, 10)) << field << "'s overlay opens";
    overlay.GetComponentInChildren<platform::InputField>()->SetText(text);
    ASSERT_TRUE(Await([&] { return !Buttons(overlay, "_okButton").empty(); }, 10));
    Press(One(overlay, "_okButton"));
    ASSERT_TRUE(Settled());
  }
  // Founds the clan from the game's form for bottles, as a player does.
  void FoundTheClan(const std::string& name, const std::string& tag) {
    screens->OpenPanelByView(ViewType::CreateOrEditClanView);
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::CreateOrEditClanView); }, 10));
    ASSERT_TRUE(Settled());
    ASSERT_NO_FATAL_FAILURE(Type("_nameFrame", name));
    ASSERT_NO_FATAL_FAILURE(Type("_tagFrame", tag));
    Press(One(ViewNode(ViewType::CreateOrEditClanView), "_bottlesButton"));
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClansMenuView); }, 20)) << "the clan is founded";
    ASSERT_TRUE(Settled());
  }

  // The chat from the HUD's strip, on the clan's tab, as the player reads his clan's news.
  void OpenTheClanChat() {
    // From the heroes' list beside the fight, where the game opens, as the player goes back to it.
    if (!ViewActive(ViewType::HeroesView) && !ViewActive(ViewType::ClanChatView)) {
      Press(One(UiRoot(), "_heroesButton"));
      ASSERT_TRUE(Await([&] { return ViewActive(ViewType::HeroesView); }, 10));
      ASSERT_TRUE(Settled());
    }
    if (!ViewActive(ViewType::ClanChatView)) {
      auto strip = [&] { return UiRoot().GetComponentInChildren<features::chat::ChatPreviewPanel>(); };
      ASSERT_TRUE(Await([&] { return strip() != nullptr && strip()->OwnerNode().ActiveInHierarchy(); }, 30));
      TapOn(strip()->OwnerNode());
      ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClanChatView); })) << "the strip opens the chat";
      ASSERT_TRUE(Settled());
    }
    for (auto* tab : ViewNode(ViewType::ClanChatView).GetComponentsInChildren<features::chat::ChatToggle>())
      if (tab->Type() == model::ChatType::Clan && tab->OwnerNode().ActiveInHierarchy()) {
        TapOn(tab->OwnerNode());
        ASSERT_TRUE(Settled());
        return;
      }
    ADD_FAILURE() << "no clan tab";
  }
  // The clan chat's lines of that kind that the game holds, and of those the ones that name `text`.
  int ClanLines(ChatMessageType type, const std::string& text = {}) {
    auto& lines = container->Resolve<model::IChatController>()->GetMessages(model::ChatType::Clan);
    int count = 0;
    for (std::size_t i = 0; i < lines.Count(); ++i)
      if (lines.At(i).Type == type && (text.empty() || lines.At(i).Message.find(text) != std::string::npos ||
                                       lines.At(i).Text.find(text) != std::string::npos))
        ++count;
    return count;
  }
  // Waits until the clan chat holds `count` lines of the kind; false, with what it holds, if not.
  bool AwaitClanLines(ChatMessageType type, int count, double seconds = 60) {
    return Await([&] { return ClanLines(type) >= count; }, seconds) && ClanLines(type) == count;
  }
  void ExpectOnline(const std::string& where) {
    EXPECT_TRUE(container->Resolve<net::IOnlineController>()->Connected())
        << "the game stands offline " << where;
  }

  // The player's gold as the server stores it.
  generic::Quad StoredGold() {
    auto db = Server();
    auto read = db.Prepare("SELECT gold FROM game_progress WHERE account_uid = ?");
    read.Bind(1, AccountUid());
    if (!read.Step()) return generic::Quad::Zero;
    return generic::Quad::ParseDictionary(generic::ParseJson(read.Text(0)));
  }
  // The souls the player holds, as the server keeps them and as his game counts them.
  std::int64_t StoredSouls() { return StoredItem(SoulsId()); }
  generic::Quad SoulsInTheGame() {
    return model::loot_helper::Count(*container->Resolve<model::ILootHelper>(), config::LootType::Soul);
  }
  std::int32_t SoulsId() {
    if (_souls == 0) _souls = (*Find<config::ILootConfig>())[config::LootType::Soul];
    return _souls;
  }
  std::int32_t _souls = 0;

  // How many letters the week's rewards of that table owe a reader at `place` with `points`.
  static int Owed(const std::vector<std::shared_ptr<const config::WeeklyRatingPlaceRewardEntry>>& places,
                  const std::vector<std::shared_ptr<const config::WeeklyRatingScoreRewardEntry>>& scores,
                  std::int64_t place, std::int64_t points, int& byScore) {
    int owed = 0;
    for (const auto& reward : places)
      if (reward && place >= reward->Place.first && place <= reward->Place.second) ++owed;
    byScore = 0;
    for (const auto& reward : scores)
      if (reward && static_cast<double>(points) >= reward->Score) ++byScore;
    return owed;
  }
};

// Saturday: the player founds his clan and three friends join it; he names one an admin and another an
// elder, and the chat and the letters tell each of it. Sunday: the admin summons the clan's boss and the
// three fight it; one leaves the clan and the admin sends another away with the boss still standing,
// and neither fights it on; the founder hands the lead to the admin. Monday's first request closes the
// week: its letters pay each player by his own place, the clan's reward to whoever leads it then and the
// members' reward only to the member who scored for the clan and stayed, while the blows of those who
// went still count for the clan they were struck for.
TEST_F(ClanLifeWeeks, AClanFoundedJoinedAndHandedOnAroundItsBossAndTheWeeksClose) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  // A Saturday noon in the weeks of the shipped siege schedule.
  AwayFor(generic::TimeSpan::FromDays(124));
  ASSERT_EQ(serverNow.WeekDay(), generic::DayOfWeek::Saturday);
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(500));
  ASSERT_NO_FATAL_FAILURE(SetRunLevel(500));
  ASSERT_NO_FATAL_FAILURE(GrantItem(kBottles, 500));
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::string founder = AccountUid();

  // Saturday: the clan is founded for its 500 bottles, once.
  ASSERT_NO_FATAL_FAILURE(FoundTheClan("Hearthguard", "HRT"));
  ASSERT_TRUE(User().ClanId());
  const std::string clan = *User().ClanId();
  EXPECT_EQ(User().CurrentPlayer().Rank, ClanRank::Leader);
  EXPECT_EQ(HeldBy(founder, kBottles), 0) << "the founding is paid once";

  Friend brenna, corwin, dagny;
  ASSERT_NO_FATAL_FAILURE(Befriend(brenna, "Brenna Vale"));
  ASSERT_NO_FATAL_FAILURE(Befriend(corwin, "Corwin Ash"));
  ASSERT_NO_FATAL_FAILURE(Befriend(dagny, "Dagny Roe"));
  for (Friend* each : {&brenna, &corwin, &dagny})
    each->device.Ok(HttpMethod::Post, "/api/clans/" + clan + "/users", "{}");
  EXPECT_EQ(ClanLetters(founder, kJoinedLetter), 3) << "the leader hears of each who joins";

  EXPECT_EQ(Asked(ClanRequests().ChangePlayerClanRankRequest(brenna.Id(), ClanRank::Admin)), 200);
  EXPECT_EQ(Asked(ClanRequests().ChangePlayerClanRankRequest(corwin.Id(), ClanRank::Elder)), 200);
  EXPECT_EQ(ClanLetters(brenna.Id(), kRankLetter), 1);
  EXPECT_EQ(ClanLetters(corwin.Id(), kRankLetter), 1);
  EXPECT_EQ(ClanLetters(dagny.Id(), kRankLetter), 0);

  ASSERT_NO_FATAL_FAILURE(OpenTheClanChat());
  EXPECT_TRUE(AwaitClanLines(ChatMessageType::JoinedClan, 3)) << ClanLines(ChatMessageType::JoinedClan);
  EXPECT_TRUE(AwaitClanLines(ChatMessageType::ChangedRole, 2)) << ClanLines(ChatMessageType::ChangedRole);
  ExpectOnline("after the clan's first day");
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Sunday, past the friends' newcomer's day: the game comes back with its clan as the server keeps it.
  AwayFor(generic::TimeSpan::FromHours(25));
  ASSERT_NO_FATAL_FAILURE(Launch());
  SignInAgain({&brenna, &corwin, &dagny});
  ASSERT_EQ(User().ClanId(), std::optional<std::string>(clan));
  EXPECT_EQ(User().CurrentPlayer().Rank, ClanRank::Leader);
  EXPECT_EQ(MembersOf(clan).size(), 4u);

  // The admin summons the clan's boss for bottles; the three fight it.
  GiveTo(brenna.Id(), kBottles, 5000);
  for (Friend* each : {&brenna, &corwin, &dagny}) ASSERT_NO_FATAL_FAILURE(ReadySquad(*each));
  const generic::Json summoned =
      brenna.device.Ok(HttpMethod::Post, "/api/boss_sieges/sieges/summon", R"({"loot_id":10,"count":1})");
  ASSERT_EQ(summoned["status"].AsInt(), 200) << generic::WriteJson(summoned);
  ASSERT_EQ(summoned["sieges"].AsArray().size(), 1u);
  const std::string siege = summoned["sieges"].AsArray()[0]["id"].AsString();
  EXPECT_LT(HeldBy(brenna.Id(), kBottles), 5000) << "the summon is paid";
  // She calls the clan to it at once, while it surely stands.
  brenna.device.Ok(HttpMethod::Put, "/api/boss_sieges/sieges/" + siege + "/share");
  std::map<std::string, std::int64_t> dealt;
  for (Friend* each : {&brenna, &corwin, &dagny}) {
    if (each != &brenna) {
      const generic::Json joined =
          each->device.Ok(HttpMethod::Post, "/api/boss_sieges/sieges/" + siege + "/join", "{}");
      ASSERT_EQ(joined["status"].AsInt(), 200) << each->name << " joins the clan's boss";
    }
    const auto [status, damage] = Attack(*each, siege);
    ASSERT_EQ(status, 200) << each->name << " fights the clan's boss";
    dealt[each->Id()] += damage;
  }
  std::printf("the clan's boss took %lld, %lld and %lld\n", static_cast<long long>(dealt[brenna.Id()]),
              static_cast<long long>(dealt[corwin.Id()]), static_cast<long long>(dealt[dagny.Id()]));

  // Dagny leaves with the boss standing, and the admin sends Corwin away: neither fights it on.
  const platform::HttpResult left =
      dagny.device.Send(HttpMethod::Delete, "/api/clans/" + clan + "/users/" + dagny.Id());
  ASSERT_EQ(left.status, 200) << left.BodyText();
  const platform::HttpResult kicked =
      brenna.device.Send(HttpMethod::Delete, "/api/clans/" + clan + "/users/" + corwin.Id());
  ASSERT_EQ(kicked.status, 200) << kicked.BodyText();
  EXPECT_EQ(Attack(dagny, siege).first, 403) << "one who left fights his old clan's boss no more";
  EXPECT_EQ(Attack(corwin, siege).first, 403) << "one sent away fights his old clan's boss no more";
  EXPECT_EQ(ClanLetters(corwin.Id(), kKickedLetter), 1);
  EXPECT_EQ(ClanLetters(founder, kLeftLetter), 1) << "the leader hears that Dagny left";
  EXPECT_EQ(ClanLetters(brenna.Id(), kLeftLetter), 1) << "and so does his admin";

  // The founder hands the lead to his admin, and stays on as an admin himself.
  EXPECT_EQ(Asked(ClanRequests().ChangePlayerClanRankRequest(brenna.Id(), ClanRank::Leader)), 200);
  ASSERT_NO_FATAL_FAILURE(RefreshTheClan());
  EXPECT_EQ(User().CurrentPlayer().Rank, ClanRank::Admin);
  EXPECT_EQ(ClanLetters(brenna.Id(), kRankLetter), 2) << "her letters of the admin's rank and of the lead";
  {
    const auto members = MembersOf(clan);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members.at(brenna.Id()), ClanRank::Leader);
    EXPECT_EQ(members.at(founder), ClanRank::Admin);
  }

  ASSERT_NO_FATAL_FAILURE(OpenTheClanChat());
  EXPECT_TRUE(AwaitClanLines(ChatMessageType::LeftClan, 1)) << ClanLines(ChatMessageType::LeftClan);
  EXPECT_TRUE(AwaitClanLines(ChatMessageType::KickedFromClan, 1))
      << ClanLines(ChatMessageType::KickedFromClan);
  EXPECT_TRUE(AwaitClanLines(ChatMessageType::ChangedRole, 3)) << ClanLines(ChatMessageType::ChangedRole);
  EXPECT_TRUE(AwaitClanLines(ChatMessageType::BossSiege, 1)) << ClanLines(ChatMessageType::BossSiege);
  ExpectOnline("after the boss's day");
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Stop());

  // A restart in the middle of the day: the clan, the rank and the news come back, each line once.
  ASSERT_NO_FATAL_FAILURE(Launch());
  SignInAgain({&brenna, &corwin, &dagny});
  ASSERT_EQ(User().ClanId(), std::optional<std::string>(clan));
  EXPECT_EQ(User().CurrentPlayer().Rank, ClanRank::Admin);
  ASSERT_NO_FATAL_FAILURE(OpenTheClanChat());
  EXPECT_TRUE(AwaitClanLines(ChatMessageType::JoinedClan, 3)) << ClanLines(ChatMessageType::JoinedClan);
  EXPECT_TRUE(AwaitClanLines(ChatMessageType::ChangedRole, 3)) << ClanLines(ChatMessageType::ChangedRole);
  EXPECT_TRUE(AwaitClanLines(ChatMessageType::LeftClan, 1));
  EXPECT_TRUE(AwaitClanLines(ChatMessageType::KickedFromClan, 1));
  // The week's standing as it closes: each player's points, and the clan's, which keep the blows of
  // the two who went as the clan's.
  const generic::Json standing = brenna.device.Ok(HttpMethod::Get, "/api/boss_sieges/scores/");
  const std::int64_t week = standing["period"].AsInt();
  const auto ratingId = static_cast<std::int32_t>(standing["rating_id"].AsInt());
  std::map<std::string, std::pair<std::int64_t, std::int64_t>> places;
  for (const auto& row : standing["scores"].AsArray())
    places[row["user_id"].AsString()] = {row["rank"].AsInt(), row["points"].AsInt()};
  std::int64_t clanPoints = 0;
  std::int64_t clanPlace = 0;
  for (const auto& row : standing["clan_scores"].AsArray())
    if (row["clan_id"].AsString() == clan) {
      clanPoints = row["points"].AsInt();
      clanPlace = row["rank"].AsInt();
    }
  std::int64_t struck = 0;
  for (const auto& [player, damage] : dealt) {
    struck += damage;
    if (damage > 0) EXPECT_EQ(places[player].second, damage) << "each player's points are his blows";
  }
  EXPECT_EQ(clanPoints, struck) << "the clan keeps every blow struck for it, those of the members gone too";
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Monday, past the week's end: the first request closes the week.
  AwayFor(generic::TimeSpan::FromHours(12));
  ASSERT_EQ(serverNow.WeekDay(), generic::DayOfWeek::Monday);
  ASSERT_NO_FATAL_FAILURE(Launch());
  SignInAgain({&brenna, &corwin, &dagny});
  ASSERT_TRUE(Answered());
  auto expectPaid = [&](const std::string& who, const std::string& player, bool clanRewards, bool member,
                        std::int64_t place, std::int64_t points, const char* placeKind,
                        const char* scoreKind) {
    // The siege's rewards as the game's own tables of this start hold them.
    const auto* rewards = dynamic_cast<const config::ISiegeRewardsGetter*>(Find<config::IBossSiegeConfig>());
    ASSERT_NE(rewards, nullptr);
    int byScore = 0;
    const int byPlace = Owed(rewards->GetPlaceRewards(ratingId, clanRewards, member),
                             rewards->GetScoreRewards(ratingId, clanRewards, member), place, points, byScore);
    EXPECT_EQ(SiegeLetters(player, placeKind, week), byPlace) << who << "'s " << placeKind << " letters";
    EXPECT_EQ(SiegeLetters(player, scoreKind), byScore) << who << "'s " << scoreKind << " letters";
  };
  auto checkTheClose = [&] {
    for (Friend* each : {&brenna, &corwin, &dagny})
      if (places.contains(each->Id()))
        expectPaid(each->name, each->Id(), false, false, places[each->Id()].first, places[each->Id()].second,
                   "place", "score");
    // The clan's reward goes to its leader at the close, never to the founder who handed it on.
    if (clanPoints > 0) {
      expectPaid("the new leader", brenna.Id(), true, false, clanPlace, clanPoints, "clan_place",
                 "clan_score");
      expectPaid("the staying scorer", brenna.Id(), true, true, clanPlace, clanPoints, "member_place",
                 "member_score");
    }
    for (const char* kind : {"clan_place", "clan_score", "member_place", "member_score"}) {
      EXPECT_EQ(SiegeLetters(founder, kind), 0) << "the founder scored nothing and leads no more: " << kind;
      EXPECT_EQ(SiegeLetters(corwin.Id(), kind), 0) << "one sent away is not paid as a member: " << kind;
      EXPECT_EQ(SiegeLetters(dagny.Id(), kind), 0) << "one who left is not paid as a member: " << kind;
    }
  };
  checkTheClose();
  // The boss's own end pays each who fought it once, whether he stayed in the clan or not.
  auto checkTheBoss = [&] {
    const generic::Json read = brenna.device.Ok(HttpMethod::Get, "/api/boss_sieges/sieges/" + siege);
    ASSERT_TRUE(read.IsObject() && read["siege"].IsObject());
    const bool fallen = read["siege"]["current_hp"].AsInt() <= 0;
    for (Friend* each : {&brenna, &corwin, &dagny})
      EXPECT_EQ(SiegeLetters(each->Id(), "score_reward"), fallen ? 1 : 0)
          << each->name << "'s share of the boss";
  };
  checkTheBoss();
  ExpectOnline("after the week's close");
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Another start on the new week posts nothing twice.
  AwayFor(generic::TimeSpan::FromHours(2));
  ASSERT_NO_FATAL_FAILURE(Launch());
  SignInAgain({&brenna, &corwin, &dagny});
  brenna.device.Ok(HttpMethod::Get, "/api/boss_sieges/scores/");
  ASSERT_TRUE(Answered());
  checkTheClose();
  checkTheBoss();
  ASSERT_EQ(User().ClanId(), std::optional<std::string>(clan));
  EXPECT_EQ(User().CurrentPlayer().Rank, ClanRank::Admin);
  ExpectOnline("on the new week");
}

// Sunday: the player joins a friend's clan from his game and plays a minute with his party before he
// goes to bed. He comes back on Monday, past the day's and the week's end, to the night's gold, offered
// once and taken once, still his clan's member. Later in the week he descends at the end of his run,
// which the clan reads as his ritual with the souls it woke, and his souls are the server's and his
// game's alike after a restart, the clan's news each once.
TEST_F(ClanLifeWeeks, AMembersNightAwayAcrossTheWeeksEndAndHisDescentAreKeptAndTold) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  AwayFor(generic::TimeSpan::FromDays(6));
  ASSERT_EQ(serverNow.WeekDay(), generic::DayOfWeek::Sunday);
  // His party, hired on another device.
  for (std::int32_t hero = 1; hero <= 5; ++hero) ASSERT_TRUE(PutHero(hero, 50, true));
  ASSERT_NO_FATAL_FAILURE(Launch());

  // Brenna founds the clan on her own device; Corwin joins it, and the player joins it from his game.
  Friend brenna, corwin;
  ASSERT_NO_FATAL_FAILURE(Befriend(brenna, "Brenna Vale"));
  ASSERT_NO_FATAL_FAILURE(Befriend(corwin, "Corwin Ash"));
  GiveTo(brenna.Id(), kBottles, 500);
  const generic::Json founded = brenna.device.Ok(
      HttpMethod::Post, "/api/clans",
      R"({"name":"Emberwatch","prefix":"EMB","description":"","country":"WOR","privacy":1,"min_level":0,)"
      R"("currency":10,"min_influence":0,"min_science":0,"emblem":"3_2_5_7"})");
  ASSERT_TRUE(founded.IsObject());
  const std::string clan = founded["clan"]["id"].AsString();
  EXPECT_EQ(HeldBy(brenna.Id(), kBottles), 0);
  corwin.device.Ok(HttpMethod::Post, "/api/clans/" + clan + "/users", "{}");
  container->Resolve<generic::IRoutineExecutor>()->StartRoutine(ClanRequests().SendJoinClanRequest(clan, {}));
  ASSERT_TRUE(Await([&] { return User().ClanId() == std::optional<std::string>(clan); }, 20))
      << "the game joins the clan";
  EXPECT_EQ(User().CurrentPlayer().Rank, ClanRank::Member);
  EXPECT_EQ(ClanLetters(brenna.Id(), kJoinedLetter), 2) << "the leader hears of each who joins";

  // A minute of play, the server's clock going with it: the pace of his party's kills is what it earns
  // through the night.
  ASSERT_NO_FATAL_FAILURE(RunTheServerClockOnFrames());
  Frames(1800);
  ExpectOnline("after the evening's play");
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The night away, across the day's and the week's end.
  AwayFor(generic::TimeSpan::FromHours(13));
  ASSERT_EQ(serverNow.WeekDay(), generic::DayOfWeek::Monday);
  const generic::Quad goldAtNight = StoredGold();
  ASSERT_NO_FATAL_FAILURE(Launch());
  SignInAgain({&brenna, &corwin});
  ASSERT_TRUE(PlayOnUntil([&] { return TheNightsGoldShown(); }, 600)) << "the night's gold is offered";
  ASSERT_TRUE(Settled());
  EXPECT_GT(StoredGold(), goldAtNight) << "the night's gold is the server's";
  {
    platform::Node& offer = *ViewNode(ViewType::OffersView).Find("_gold");
    auto take = Buttons(offer, "_getButton");
    if (take.empty()) take = Buttons(offer, "_closeButton");
    ASSERT_FALSE(take.empty()) << "the offer can be taken";
    Press(*take.front());
  }
  ASSERT_TRUE(Await([&] { return !TheNightsGoldShown(); }, 20)) << "the offer is taken";
  ASSERT_TRUE(Answered());
  const generic::Quad goldTaken = StoredGold();
  EXPECT_EQ(User().ClanId(), std::optional<std::string>(clan)) << "the week's end keeps him his clan's";
  ExpectOnline("after the night's gold");
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Another start at once offers no second night's gold, and loses none of the first.
  ASSERT_NO_FATAL_FAILURE(Launch());
  Frames(90);
  EXPECT_FALSE(TheNightsGoldShown()) << "the night's gold is offered once";
  ASSERT_TRUE(Answered());
  EXPECT_GE(StoredGold(), goldTaken) << "the night's gold stays";
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Later in the week, far in his run with the souls of a descent and the hero who opens it.
  AwayFor(generic::TimeSpan::FromDays(2));
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(250));
  ASSERT_NO_FATAL_FAILURE(SetRunLevel(250));
  ASSERT_NO_FATAL_FAILURE(GrantItem(kInactiveSouls, 100));
  ASSERT_TRUE(PutHero(kGravecall, 10));
  ASSERT_NO_FATAL_FAILURE(Launch());
  SignInAgain({&brenna, &corwin});
  const std::int64_t soulsBefore = StoredSouls();
  ui::LeftButton* ascend = ShowShortcut(ui::ShortcutButtonType::Ascend);
  ASSERT_NE(ascend, nullptr);
  TapOn(ascend->OwnerNode());
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::AbilitiesView); }, 10));
  auto* question = ViewNode(ViewType::AbilitiesView)
                       .GetComponentInChildren<ui::AscensionPopup>(platform::Search::IncludeInactive);
  ASSERT_NE(question, nullptr);
  ASSERT_TRUE(Await([&] { return question->Shown(); }, 10));
  ASSERT_TRUE(Settled());
  const std::int32_t restarts = User().RestartsCount();
  Press(One(question->OwnerNode(), "_acceptButton"));
  ASSERT_TRUE(Await([&] { return User().RestartsCount() == restarts + 1; }, 30)) << "the run restarts";
  ASSERT_TRUE(Answered());
  EXPECT_EQ(StoredItem(kInactiveSouls), 0) << "the inactive souls are woken";
  EXPECT_EQ(StoredSouls(), soulsBefore + 100) << "into souls, once";
  EXPECT_EQ(SoulsInTheGame(), generic::Quad(static_cast<double>(StoredSouls())))
      << "the game counts the souls the server keeps";

  ASSERT_NO_FATAL_FAILURE(OpenTheClanChat());
  EXPECT_TRUE(AwaitClanLines(ChatMessageType::JoinedClan, 2)) << ClanLines(ChatMessageType::JoinedClan);
  ASSERT_TRUE(AwaitClanLines(ChatMessageType::DarkRitual, 1)) << ClanLines(ChatMessageType::DarkRitual);
  {
    auto& lines = container->Resolve<model::IChatController>()->GetMessages(model::ChatType::Clan);
    for (std::size_t i = 0; i < lines.Count(); ++i)
      if (lines.At(i).Type == ChatMessageType::DarkRitual) {
        EXPECT_EQ(model::dict::GetDouble(lines.At(i).Arguments, "souls", 0), 100) << lines.At(i).Message;
        EXPECT_EQ(model::dict::GetInt(lines.At(i).Arguments, "level", 0), 250)
            << "the level of the run it ended";
      }
  }
  ExpectOnline("after the descent");
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Stop());

  // A restart: the souls, the run and the clan are as the server keeps them, its news each once.
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(StoredSouls(), soulsBefore + 100);
  EXPECT_EQ(SoulsInTheGame(), generic::Quad(static_cast<double>(StoredSouls())));
  EXPECT_EQ(User().ClanId(), std::optional<std::string>(clan));
  EXPECT_EQ(User().RestartsCount(), restarts + 1);
  ASSERT_NO_FATAL_FAILURE(OpenTheClanChat());
  EXPECT_TRUE(AwaitClanLines(ChatMessageType::DarkRitual, 1)) << ClanLines(ChatMessageType::DarkRitual);
  EXPECT_TRUE(AwaitClanLines(ChatMessageType::JoinedClan, 2)) << ClanLines(ChatMessageType::JoinedClan);
  ExpectOnline("after the restart");
}

}  // namespace
}  // namespace orvik::app
