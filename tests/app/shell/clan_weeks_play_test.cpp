// A players' clan over a week of play, as its members live it: the player's game is a member of the
// clan while two other players of the same server, each with a session of his own, lead it, join it,
// give ranks, hand the lead on and leave. The player's game is stopped and started again between the
// days, and the server's clock crosses a day's end and a week's end; what the clan keeps (its ranks,
// its members, its letters and news lines) is read from the server's store and from the game after
// each start, each once, and nothing of it stops the game behind its networking error.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/shell/other_player.h"
#include "app/shell/play_session.h"
#include "app/shell/portrait_check.h"
#include "app/shell/stops_counted.h"
#include "config/battler/battler_config.h"
#include "config/enumerations/enumerations.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "features/realms/camp_controller.h"
#include "framework/events/notifier.h"
#include "generic/json/json.h"
#include "generic/numbers/quad.h"
#include "generic/time/time_span.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/server/database.h"
#include "local_server/server/local_server.h"
#include "local_server/server/route_table.h"
#include "localization/localization.h"
#include "model/clans/science_controller.h"
#include "model/clans/science_requests.h"
#include "model/events/event_groups.h"
#include "model/heroes/hero_data.h"
#include "model/loot/loot_helper.h"
#include "model/players/player_records.h"
#include "model/players/user_profile.h"
#include "model/ui/view_type.h"
#include "net/requests/request_controller.h"
#include "platform/canvas/label.h"
#include "platform/http/http_client.h"

namespace orvik::app {
namespace {

using model::ClanRank;
using platform::HttpMethod;

constexpr const char* kClanId = "7c2e4a90-3b1d-4f6e-a5c8-00000000a10a";
constexpr const char* kRivalClanId = "7c2e4a90-3b1d-4f6e-a5c8-00000000a10b";
constexpr const char* kPlayerName = "Edda Marrow";
constexpr const char* kFounderName = "Oswin Blackfen";
constexpr const char* kHeirName = "Brisa Coldwater";
constexpr const char* kScholarName = "Hale Underbough";
constexpr const char* kRivalName = "Corvin Ashgrove";
// The bottles, which pay for any science's upgrade whatever its tier offers.
constexpr std::int32_t Bottle = 10;
// The first science of the first tree, open to every clan, and its price in bottles.
constexpr std::int32_t FirstScience = 101;
constexpr std::int64_t FirstSciencePrice = 20;
// What skipping a science's cooldown costs in bottles: the base, and more for each skip of the day.
constexpr std::int64_t SkipBase = 20;
constexpr std::int64_t SkipStep = 10;
constexpr const char* kLenderName = "Mira Thistledown";
// What a hero lent to the clan's camp costs his lender.
constexpr std::int32_t CampToken = 78;

class ClanWeeksPlay : public testing::PlaySession {
 protected:
  std::string ClanPath() const { return std::string("/api/clans/") + kClanId; }

  // Another player of the server, made while the game runs and signed in beside it.
  void MakePlayer(testing::OtherPlayer& player, const std::string& name) {
    local_server::LocalServer& server = *game->Runtime().Server();
    auto db = Server();
    local_server::RouteContext context{db, game->ServerClock(), server.Settings()};
    const std::string account = local_server::backend::CreateAccount(context, "");
    testing::StorePlayer(db, account, name);
    player.SignIn(*game, db, account);
  }
  // The rank the server keeps for a player in the clan; none when he is in no clan of it.
  std::optional<ClanRank> StoredRank(const std::string& account) {
    auto db = Server();
    auto row = db.Prepare("SELECT rank FROM world_clan_members WHERE player_id = ? AND clan_id = ?");
    row.Bind(1, account).Bind(2, kClanId);
    if (!row.Step()) return std::nullopt;
    return static_cast<ClanRank>(row.Int(0));
  }
  std::int64_t Members() {
    auto db = Server();
    auto row = db.Prepare("SELECT COUNT(*) FROM world_clan_members WHERE clan_id = ?");
    row.Bind(1, kClanId);
    row.Step();
    return row.Int(0);
  }
  std::int64_t Leaders() {
    auto db = Server();
    auto row = db.Prepare("SELECT COUNT(*) FROM world_clan_members WHERE clan_id = ? AND rank = 1");
    row.Bind(1, kClanId);
    row.Step();
    return row.Int(0);
  }
  // The clan's letters to a player of that subtype (4 a new rank, 6 a member gone).
  int ClanLetters(const std::string& account, std::int32_t subtype) {
    auto db = Server();
    auto rows = db.Prepare("SELECT body FROM world_letters WHERE recipient = ? AND type = 'clan_changes'");
    rows.Bind(1, account);
    int count = 0;
    while (rows.Step()) count += generic::ParseJson(rows.Text(0))["subtype"].AsInt() == subtype ? 1 : 0;
    return count;
  }
  // The clan chat's news lines that hold `word` (the line's type, as "changedrole" or "leftclan").
  int NewsLines(const std::string& word) {
    auto db = Server();
    auto rows = db.Prepare("SELECT message FROM chat_messages WHERE chat_id = ?");
    rows.Bind(1, std::string("CL-") + kClanId);
    int count = 0;
    while (rows.Step()) count += rows.Text(0).find(word) != std::string::npos ? 1 : 0;
    return count;
  }
  // The points a clan has put into a science, and the clan's science points in all.
  std::int64_t SciencePoints(const std::string& clan, std::int32_t science) {
    auto db = Server();
    auto row = db.Prepare("SELECT points FROM clan_sciences WHERE clan_id = ? AND science_id = ?");
    row.Bind(1, clan).Bind(2, static_cast<std::int64_t>(science));
    return row.Step() ? row.Int(0) : 0;
  }
  std::int64_t ClanSciencePoints(const std::string& clan) {
    auto db = Server();
    auto row = db.Prepare("SELECT science_points FROM world_clans WHERE id = ?");
    row.Bind(1, clan);
    return row.Step() ? row.Int(0) : -1;
  }
  std::int64_t ItemOf(const std::string& account, std::int32_t lootId) {
    auto db = Server();
    auto row =
        db.Prepare("SELECT amount FROM game_loot WHERE account_uid = ? AND kind = 'item' AND item = ?");
    row.Bind(1, account).Bind(2, std::to_string(lootId));
    return row.Step() ? row.Int(0) : 0;
  }
  void GiveItem(const std::string& account, std::int32_t lootId, std::int64_t amount) {
    auto db = Server();
    auto grant = db.Prepare(
        "INSERT INTO game_loot (account_uid, kind, item, amount) VALUES (?, 'item', ?, ?)"
        " ON CONFLICT (account_uid, kind, item) DO UPDATE SET amount = excluded.amount");
    grant.Bind(1, account).Bind(2, std::to_string(lootId)).Bind(3, amount);
    grant.Step();
    ASSERT_EQ(db.Changes(), 1);
  }
  // A hero of another player's, hired and active, stored while the game runs.
  void PutHeroOf(const std::string& account, std::int32_t heroId) {
    model::HeroData hero;
    hero.ConfigId = heroId;
    hero.State = model::HeroState::Active;
    hero.Level = 10;
    auto db = Server();
    auto write = db.Prepare("INSERT INTO game_heroes (account_uid, config_id, record) VALUES (?, ?, ?)");
    write.Bind(1, account)
        .Bind(2, static_cast<std::int64_t>(heroId))
        .Bind(3, generic::WriteJson(hero.ToJson()));
    write.Step();
    ASSERT_EQ(db.Changes(), 1);
  }
  // Whether the server keeps the player's hero as lent.
  bool HeroLent(const std::string& account, std::int32_t heroId) {
    auto db = Server();
    auto read = db.Prepare("SELECT record FROM game_heroes WHERE account_uid = ? AND config_id = ?");
    read.Bind(1, account).Bind(2, static_cast<std::int64_t>(heroId));
    if (!read.Step()) return false;
    auto hero = model::HeroData::Parse(generic::ParseJson(read.Text(0)));
    return hero.has_value() && hero->Shared;
  }
  std::int64_t CampHeroes() {
    auto db = Server();
    auto row = db.Prepare("SELECT COUNT(*) FROM clan_hero_shares WHERE clan = ?");
    row.Bind(1, kClanId);
    row.Step();
    return row.Int(0);
  }
  // The first hero of the shipped data that has a battle card.
  std::int32_t CardHero() {
    auto* cards = Find<config::IBattlerConfig>();
    for (const auto& entry : Find<config::IHeroesConfig>()->GetAllHeroes())
      if (cards->FindByLootId(entry->HeroLootID)) return entry->ID;
    return 0;
  }
  std::string UpgradeBody() const { return R"({"tier":0,"currency":)" + std::to_string(Bottle) + "}"; }
  features::realms::ICampController* Camp() { return Find<features::realms::ICampController>(); }
  generic::Quad GameBottles() {
    return model::loot_helper::Count(*container->Resolve<model::ILootHelper>(), config::LootType::Bottle);
  }
  model::IUserProfile* User() { return container->Resolve<model::IUserProfile>(); }
  framework::INotifier<model::INetworkingEvent>* Networking() {
    return container->Resolve<framework::INotifier<model::INetworkingEvent>>();
  }
  // His clan's profile from the clans menu, as he opens it to see who stands where.
  void OpenHisClan() {
    ASSERT_NO_FATAL_FAILURE(BackToTheClansMenu());
    Press(Captioned(ViewNode(model::ViewType::ClansMenuView),
                    localization::Localization::Shared().Get("CLANS_MENU_BUTTON_MYCLAN")));
    ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::ClanProfileView); }, 20));
    ASSERT_TRUE(Settled());
  }
  // What the open clan profile's label of that name reads.
  std::string ProfileText(std::string_view name) {
    for (auto* label : ViewNode(model::ViewType::ClanProfileView).GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().Name() == name && label->OwnerNode().ActiveInHierarchy())
        return std::string(label->Text());
    return "";
  }
  // The game started again and in the clan at the rank the server keeps for the player.
  void LaunchAt(ClanRank rank) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_TRUE(Answered());
    ASSERT_EQ(User()->ClanId(), std::optional<std::string>(kClanId)) << "the game starts in the clan";
    ASSERT_TRUE(Await([&] { return User()->CurrentPlayer().Rank == rank; }, 20))
        << "the game holds rank " << static_cast<int>(User()->CurrentPlayer().Rank);
  }
};

TEST_F(ClanWeeksPlay, AClansWeekOfJoinsRanksTheLeadHandedOnAndALeaverKeepsEachRankLetterAndLineOnce) {
  // Monday: the player, past the level that opens the clans, is a plain member of a clan whose founder
  // leads it.
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  const std::string player = AccountUid();
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(500));
  {
    auto db = Server();
    testing::StorePlayer(db, player, kPlayerName);
  }
  ASSERT_NO_FATAL_FAILURE(PutClan(kClanId, "Fenwardens", "FNW"));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, player, ClanRank::Member));
  ASSERT_NO_FATAL_FAILURE(LaunchAt(ClanRank::Member));
  auto stops = std::make_unique<testing::StopsCounted>(Networking());

  testing::OtherPlayer founder, heir;
  ASSERT_NO_FATAL_FAILURE(MakePlayer(founder, kFounderName));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, founder.account, ClanRank::Leader));
  ASSERT_NO_FATAL_FAILURE(MakePlayer(heir, kHeirName));
  // The heir finds the clan open and joins it himself.
  heir.Ok(HttpMethod::Post, ClanPath() + "/users");
  ASSERT_EQ(StoredRank(heir.account), std::optional<ClanRank>(ClanRank::Member));
  ASSERT_EQ(Members(), 3);

  // The founder makes the player an elder and the heir an admin, while the player plays.
  founder.Ok(HttpMethod::Put, ClanPath() + "/users/" + player, R"({"role":4})");
  founder.Ok(HttpMethod::Put, ClanPath() + "/users/" + heir.account, R"({"role":2})");
  // An admin names no admin: the heir cannot raise the player past elder.
  EXPECT_EQ(heir.Send(HttpMethod::Put, ClanPath() + "/users/" + player, R"({"role":2})").status, 403);
  ASSERT_NO_FATAL_FAILURE(OpenHisClan());
  ASSERT_TRUE(Await([&] { return User()->CurrentPlayer().Rank == ClanRank::Elder; }, 30))
      << "the game learns its new rank while it plays";
  ASSERT_TRUE(Answered());
  EXPECT_EQ(stops->count, 0) << stops->told;
  stops.reset();
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Past Monday's end the player comes back: the rank the founder gave is still his, and its letter
  // came once.
  AwayFor(generic::TimeSpan::FromHours(13));
  ASSERT_NO_FATAL_FAILURE(LaunchAt(ClanRank::Elder));
  stops = std::make_unique<testing::StopsCounted>(Networking());
  EXPECT_EQ(ClanLetters(player, 4), 1) << "the letter of his new rank, once across the restart";
  EXPECT_EQ(ClanLetters(heir.account, 4), 1);
  EXPECT_EQ(NewsLines("changedrole"), 2) << "the clan's news of each rank given";

  // Tuesday: the founder hands the lead to the heir, and stays on as an admin; then he leaves.
  {
    auto db = Server();
    founder.SignIn(*game, db, founder.account);
  }
  {
    auto db = Server();
    heir.SignIn(*game, db, heir.account);
  }
  founder.Ok(HttpMethod::Put, ClanPath() + "/users/" + heir.account, R"({"role":1})");
  EXPECT_EQ(StoredRank(heir.account), std::optional<ClanRank>(ClanRank::Leader));
  EXPECT_EQ(StoredRank(founder.account), std::optional<ClanRank>(ClanRank::Admin));
  EXPECT_EQ(Leaders(), 1) << "one leader at a time";
  // The old leader gives the lead no more.
  EXPECT_EQ(founder.Send(HttpMethod::Put, ClanPath() + "/users/" + player, R"({"role":1})").status, 403);
  founder.Ok(HttpMethod::Delete, ClanPath() + "/users/" + founder.account);
  EXPECT_EQ(StoredRank(founder.account), std::nullopt);
  EXPECT_EQ(Members(), 2);
  EXPECT_EQ(ClanLetters(heir.account, 6), 1) << "the new leader hears of the member who left";
  ASSERT_TRUE(Answered());
  EXPECT_EQ(User()->CurrentPlayer().Rank, ClanRank::Elder) << "the player's rank is untouched";
  EXPECT_EQ(stops->count, 0) << stops->told;
  stops.reset();
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Past Sunday's end, a new week: the clan is the heir's and the player's, as the server kept it.
  AwayFor(generic::TimeSpan::FromDays(6));
  ASSERT_NO_FATAL_FAILURE(LaunchAt(ClanRank::Elder));
  stops = std::make_unique<testing::StopsCounted>(Networking());
  EXPECT_EQ(Members(), 2);
  EXPECT_EQ(Leaders(), 1);
  EXPECT_EQ(StoredRank(heir.account), std::optional<ClanRank>(ClanRank::Leader));
  EXPECT_EQ(StoredRank(player), std::optional<ClanRank>(ClanRank::Elder));
  EXPECT_EQ(ClanLetters(player, 4), 1) << "no letter doubled or lost over the week";
  EXPECT_EQ(ClanLetters(heir.account, 4), 2) << "the heir's letters: the admin's rank, then the lead";
  EXPECT_EQ(ClanLetters(heir.account, 6), 1);
  // The new leader still manages the clan a week on: he sends the player's rank back to member.
  {
    auto db = Server();
    heir.SignIn(*game, db, heir.account);
  }
  heir.Ok(HttpMethod::Put, ClanPath() + "/users/" + player, R"({"role":5})");
  ASSERT_NO_FATAL_FAILURE(OpenHisClan());
  ASSERT_TRUE(Await([&] { return User()->CurrentPlayer().Rank == ClanRank::Member; }, 30))
      << "the game learns the rank the new leader gave";
  EXPECT_EQ(ClanLetters(player, 4), 2);
  ASSERT_TRUE(Answered());
  EXPECT_EQ(stops->count, 0) << stops->told;
  stops.reset();
  ASSERT_NO_FATAL_FAILURE(Stop());
}

// A scholar of the clan puts bottles into its science, leaves it the next day and joins a rival clan
// once his day's lock is over, to study there too; the science he gave stays his old clan's, what he
// gives now is the rival's, and each upgrade cost him its bottles once, across the player's restarts,
// a day's end and a week's end.
TEST_F(ClanWeeksPlay, AScholarWhoLeavesForARivalClanLeavesHisScienceWithTheClanHeGaveItTo) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  const std::string player = AccountUid();
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(500));
  ASSERT_NO_FATAL_FAILURE(PutClan(kClanId, "Fenwardens", "FNW"));
  ASSERT_NO_FATAL_FAILURE(PutClan(kRivalClanId, "Ashen Oath", "ASH"));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, player, ClanRank::Leader));
  ASSERT_NO_FATAL_FAILURE(LaunchAt(ClanRank::Leader));
  auto stops = std::make_unique<testing::StopsCounted>(Networking());

  testing::OtherPlayer scholar, rival;
  ASSERT_NO_FATAL_FAILURE(MakePlayer(scholar, kScholarName));
  ASSERT_NO_FATAL_FAILURE(MakePlayer(rival, kRivalName));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kRivalClanId, rival.account, ClanRank::Leader));
  ASSERT_NO_FATAL_FAILURE(GiveItem(scholar.account, Bottle, 100));
  scholar.Ok(HttpMethod::Post, ClanPath() + "/users");

  // Monday: the scholar studies for the player's clan, once an hour at most.
  scholar.Ok(HttpMethod::Post, ClanPath() + "/sciences/" + std::to_string(FirstScience) + "/upgrade",
             UpgradeBody());
  const std::int64_t given = SciencePoints(kClanId, FirstScience);
  EXPECT_GT(given, 0);
  EXPECT_EQ(ClanSciencePoints(kClanId), given);
  EXPECT_EQ(ItemOf(scholar.account, Bottle), 100 - FirstSciencePrice);
  EXPECT_EQ(scholar
                .Send(HttpMethod::Post, ClanPath() + "/sciences/" + std::to_string(FirstScience) + "/upgrade",
                      UpgradeBody())
                .status,
            403)
      << "a second upgrade within the hour";
  EXPECT_EQ(ItemOf(scholar.account, Bottle), 100 - FirstSciencePrice) << "the refused upgrade took nothing";
  ASSERT_TRUE(Answered());
  EXPECT_EQ(stops->count, 0) << stops->told;
  stops.reset();
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Past Monday's end he leaves; the clan keeps his science, and no other clan takes him for a day.
  AwayFor(generic::TimeSpan::FromHours(13));
  ASSERT_NO_FATAL_FAILURE(LaunchAt(ClanRank::Leader));
  stops = std::make_unique<testing::StopsCounted>(Networking());
  {
    auto db = Server();
    scholar.SignIn(*game, db, scholar.account);
    rival.SignIn(*game, db, rival.account);
  }
  scholar.Ok(HttpMethod::Delete, ClanPath() + "/users/" + scholar.account);
  EXPECT_EQ(StoredRank(scholar.account), std::nullopt);
  EXPECT_EQ(SciencePoints(kClanId, FirstScience), given) << "the science stays with the clan it was given to";
  EXPECT_EQ(ClanSciencePoints(kClanId), given);
  EXPECT_EQ(ClanLetters(player, 6), 1) << "the leader hears of the member who left";
  EXPECT_EQ(NewsLines("leftclan"), 1);
  EXPECT_NE(scholar.Send(HttpMethod::Post, std::string("/api/clans/") + kRivalClanId + "/users").status, 200)
      << "a member who left joins no clan within the day";
  ASSERT_TRUE(Answered());
  EXPECT_EQ(stops->count, 0) << stops->told;
  stops.reset();
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Wednesday: his lock is over; he joins the rival clan and studies for it.
  AwayFor(generic::TimeSpan::FromDays(1));
  ASSERT_NO_FATAL_FAILURE(LaunchAt(ClanRank::Leader));
  stops = std::make_unique<testing::StopsCounted>(Networking());
  {
    auto db = Server();
    scholar.SignIn(*game, db, scholar.account);
  }
  scholar.Ok(HttpMethod::Post, std::string("/api/clans/") + kRivalClanId + "/users");
  scholar.Ok(
      HttpMethod::Post,
      std::string("/api/clans/") + kRivalClanId + "/sciences/" + std::to_string(FirstScience) + "/upgrade",
      UpgradeBody());
  EXPECT_EQ(SciencePoints(kRivalClanId, FirstScience), given) << "the same upgrade gives the rival as much";
  EXPECT_EQ(SciencePoints(kClanId, FirstScience), given) << "and takes nothing from his old clan";
  EXPECT_EQ(ItemOf(scholar.account, Bottle), 100 - 2 * FirstSciencePrice);
  // His old clan's science is no longer his to study.
  EXPECT_NE(scholar
                .Send(HttpMethod::Post, ClanPath() + "/sciences/" + std::to_string(FirstScience) + "/upgrade",
                      UpgradeBody())
                .status,
            200);
  ASSERT_TRUE(Answered());
  EXPECT_EQ(stops->count, 0) << stops->told;
  stops.reset();
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Past Sunday's end, a new week: both clans keep what was given them, and nothing was paid twice.
  AwayFor(generic::TimeSpan::FromDays(5));
  ASSERT_NO_FATAL_FAILURE(LaunchAt(ClanRank::Leader));
  stops = std::make_unique<testing::StopsCounted>(Networking());
  EXPECT_EQ(SciencePoints(kClanId, FirstScience), given);
  EXPECT_EQ(SciencePoints(kRivalClanId, FirstScience), given);
  EXPECT_EQ(ClanSciencePoints(kClanId), given);
  EXPECT_EQ(ClanSciencePoints(kRivalClanId), given);
  EXPECT_EQ(ItemOf(scholar.account, Bottle), 100 - 2 * FirstSciencePrice);
  EXPECT_EQ(StoredRank(scholar.account), std::nullopt) << "he is in the player's clan no more";
  EXPECT_EQ(Members(), 1);
  // The player's clan profile shows the science its scholar gave it.
  ASSERT_NO_FATAL_FAILURE(OpenHisClan());
  EXPECT_TRUE(Await([&] { return ProfileText("_scienceText") == std::to_string(given); }, 20))
      << "the profile shows " << ProfileText("_scienceText") << " of the clan's science";
  ASSERT_TRUE(Answered());
  EXPECT_EQ(stops->count, 0) << stops->told;
  stops.reset();
  ASSERT_NO_FATAL_FAILURE(Stop());
}

// A newcomer to the clan lends no hero to its camp on his first day; past it he lends one for its
// token, and when he leaves the clan the week after, the hero comes home to him and the camp is empty,
// his token spent once, across the player's restarts, a day's end and a week's end.
TEST_F(ClanWeeksPlay, ANewcomersLendWaitsForHisFirstDayAndHisHeroComesHomeWhenHeLeaves) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  const std::string player = AccountUid();
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(500));
  ASSERT_NO_FATAL_FAILURE(PutClan(kClanId, "Fenwardens", "FNW"));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, player, ClanRank::Leader));
  ASSERT_NO_FATAL_FAILURE(LaunchAt(ClanRank::Leader));
  auto stops = std::make_unique<testing::StopsCounted>(Networking());
  const std::int32_t hero = CardHero();
  ASSERT_NE(hero, 0);
  const std::string lend = R"({"config_id":[)" + std::to_string(hero) + "]}";

  // Monday: the lender joins the clan and would lend his hero at once.
  testing::OtherPlayer lender;
  ASSERT_NO_FATAL_FAILURE(MakePlayer(lender, kLenderName));
  ASSERT_NO_FATAL_FAILURE(PutHeroOf(lender.account, hero));
  ASSERT_NO_FATAL_FAILURE(GiveItem(lender.account, CampToken, 3));
  lender.Ok(HttpMethod::Post, ClanPath() + "/users");
  EXPECT_EQ(lender.Send(HttpMethod::Post, ClanPath() + "/clan_hero_shares", lend).status, 403)
      << "a newcomer lends nothing on his first day";
  EXPECT_EQ(ItemOf(lender.account, CampToken), 3) << "the refused lend took nothing";
  EXPECT_FALSE(HeroLent(lender.account, hero));
  EXPECT_EQ(CampHeroes(), 0);
  ASSERT_TRUE(Answered());
  EXPECT_EQ(stops->count, 0) << stops->told;
  stops.reset();
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Tuesday, past his first day: he lends the hero, once.
  AwayFor(generic::TimeSpan::FromHours(25));
  ASSERT_NO_FATAL_FAILURE(LaunchAt(ClanRank::Leader));
  stops = std::make_unique<testing::StopsCounted>(Networking());
  {
    auto db = Server();
    lender.SignIn(*game, db, lender.account);
  }
  lender.Ok(HttpMethod::Post, ClanPath() + "/clan_hero_shares", lend);
  EXPECT_TRUE(HeroLent(lender.account, hero));
  EXPECT_EQ(CampHeroes(), 1);
  EXPECT_EQ(ItemOf(lender.account, CampToken), 2);
  // The player's camp, as its screen asks for it, lists the lent hero.
  Camp()->Update(net::RequestSpinner::None);
  EXPECT_TRUE(Await([&] { return Camp()->Cards().size() == 1; }, 20)) << "the camp lists the lent hero";
  EXPECT_NE(lender.Send(HttpMethod::Post, ClanPath() + "/clan_hero_shares", lend).status, 200)
      << "a hero in the camp is not lent twice";
  EXPECT_EQ(CampHeroes(), 1);
  EXPECT_EQ(ItemOf(lender.account, CampToken), 2);
  ASSERT_TRUE(Answered());
  EXPECT_EQ(stops->count, 0) << stops->told;
  stops.reset();
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Past Sunday's end he leaves the clan: his hero comes home with him.
  AwayFor(generic::TimeSpan::FromDays(6));
  ASSERT_NO_FATAL_FAILURE(LaunchAt(ClanRank::Leader));
  stops = std::make_unique<testing::StopsCounted>(Networking());
  EXPECT_TRUE(HeroLent(lender.account, hero)) << "the lend lasts the week";
  EXPECT_EQ(CampHeroes(), 1);
  {
    auto db = Server();
    lender.SignIn(*game, db, lender.account);
  }
  lender.Ok(HttpMethod::Delete, ClanPath() + "/users/" + lender.account);
  EXPECT_FALSE(HeroLent(lender.account, hero)) << "the hero came home with his lender";
  EXPECT_EQ(CampHeroes(), 0);
  EXPECT_EQ(ItemOf(lender.account, CampToken), 2) << "the token was spent once";
  Camp()->Update(net::RequestSpinner::None);
  EXPECT_TRUE(Await([&] { return Camp()->Cards().empty(); }, 20)) << "the camp lists the hero no more";
  EXPECT_EQ(ClanLetters(player, 6), 1) << "the leader hears of the member who left";
  ASSERT_TRUE(Answered());
  EXPECT_EQ(stops->count, 0) << stops->told;
  stops.reset();
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_FALSE(HeroLent(lender.account, hero));
  EXPECT_EQ(CampHeroes(), 0);
  Camp()->Update(net::RequestSpinner::None);
  ASSERT_TRUE(Answered());
  EXPECT_TRUE(Camp()->Cards().empty());
}

// A scholar studies as fast as bottles let him: each upgrade's hour of waiting skipped, the skips of a
// day dearer one after another, and the next day at their first price again; each price is paid once,
// across the player's restarts and the day's end, and the clan's science counts every upgrade.
TEST_F(ClanWeeksPlay, SkippedStudyHoursCostMoreEachTimeInADayAndTheirFirstPriceTheNextDay) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  const std::string player = AccountUid();
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(500));
  ASSERT_NO_FATAL_FAILURE(PutClan(kClanId, "Fenwardens", "FNW"));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, player, ClanRank::Leader));
  ASSERT_NO_FATAL_FAILURE(LaunchAt(ClanRank::Leader));
  auto stops = std::make_unique<testing::StopsCounted>(Networking());
  testing::OtherPlayer scholar;
  ASSERT_NO_FATAL_FAILURE(MakePlayer(scholar, kScholarName));
  ASSERT_NO_FATAL_FAILURE(GiveItem(scholar.account, Bottle, 1000));
  scholar.Ok(HttpMethod::Post, ClanPath() + "/users");
  const std::string upgrade = ClanPath() + "/sciences/" + std::to_string(FirstScience) + "/upgrade";
  const std::string skip = ClanPath() + "/sciences/skip";
  std::int64_t bottles = 1000;
  int upgrades = 0;
  auto study = [&] {
    scholar.Ok(HttpMethod::Post, upgrade, UpgradeBody());
    bottles -= FirstSciencePrice;
    ++upgrades;
  };

  // Monday: an upgrade, a skip, an upgrade, a dearer skip, an upgrade.
  ASSERT_NO_FATAL_FAILURE(study());
  scholar.Ok(HttpMethod::Post, skip, "{}");
  bottles -= SkipBase;
  ASSERT_NO_FATAL_FAILURE(study());
  scholar.Ok(HttpMethod::Post, skip, "{}");
  bottles -= SkipBase + SkipStep;
  ASSERT_NO_FATAL_FAILURE(study());
  EXPECT_EQ(ItemOf(scholar.account, Bottle), bottles);
  EXPECT_EQ(scholar.Send(HttpMethod::Post, upgrade, UpgradeBody()).status, 403) << "the hour's wait holds";
  EXPECT_EQ(ItemOf(scholar.account, Bottle), bottles);
  const std::int64_t perUpgrade = SciencePoints(kClanId, FirstScience) / upgrades;
  EXPECT_EQ(SciencePoints(kClanId, FirstScience), upgrades * perUpgrade);
  ASSERT_TRUE(Answered());
  EXPECT_EQ(stops->count, 0) << stops->told;
  stops.reset();
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Past Monday's end, the first skip costs its first price again.
  AwayFor(generic::TimeSpan::FromHours(13));
  ASSERT_NO_FATAL_FAILURE(LaunchAt(ClanRank::Leader));
  stops = std::make_unique<testing::StopsCounted>(Networking());
  {
    auto db = Server();
    scholar.SignIn(*game, db, scholar.account);
  }
  EXPECT_EQ(ItemOf(scholar.account, Bottle), bottles) << "nothing was spent while the player was away";
  ASSERT_NO_FATAL_FAILURE(study());
  scholar.Ok(HttpMethod::Post, skip, "{}");
  bottles -= SkipBase;
  EXPECT_EQ(ItemOf(scholar.account, Bottle), bottles) << "the day's first skip at the first price";
  ASSERT_NO_FATAL_FAILURE(study());
  EXPECT_EQ(ItemOf(scholar.account, Bottle), bottles);
  EXPECT_EQ(SciencePoints(kClanId, FirstScience), upgrades * perUpgrade) << "every upgrade counted once";
  EXPECT_EQ(ClanSciencePoints(kClanId), upgrades * perUpgrade);
  ASSERT_TRUE(Answered());
  EXPECT_EQ(stops->count, 0) << stops->told;
  stops.reset();
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Past Sunday's end: the clan's science is as the upgrades left it.
  AwayFor(generic::TimeSpan::FromDays(6));
  ASSERT_NO_FATAL_FAILURE(LaunchAt(ClanRank::Leader));
  EXPECT_EQ(SciencePoints(kClanId, FirstScience), upgrades * perUpgrade);
  EXPECT_EQ(ItemOf(scholar.account, Bottle), bottles);
  ASSERT_NO_FATAL_FAILURE(OpenHisClan());
  EXPECT_TRUE(Await([&] { return ProfileText("_scienceText") == std::to_string(upgrades * perUpgrade); }, 20))
      << "the profile shows " << ProfileText("_scienceText") << " of the clan's science";
  ASSERT_NO_FATAL_FAILURE(Stop());
}

// The same in the player's own game: he studies for his clan with bottles and skips his hour's wait
// at the price his game asks, twice on Monday and once past the day's end, when the price is its first
// again; what his game holds of his bottles stays what the server keeps, across the restarts.
TEST_F(ClanWeeksPlay, TheGamesSkipPriceIsTheServersOnEitherSideOfTheDaysEnd) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  const std::string player = AccountUid();
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(500));
  ASSERT_NO_FATAL_FAILURE(GrantItem(Bottle, 1000));
  ASSERT_NO_FATAL_FAILURE(PutClan(kClanId, "Fenwardens", "FNW"));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, player, ClanRank::Leader));
  ASSERT_NO_FATAL_FAILURE(LaunchAt(ClanRank::Leader));
  auto stops = std::make_unique<testing::StopsCounted>(Networking());
  auto* science = Find<model::IScienceController>();
  auto* requests = Find<model::IScienceRequests>();
  const auto studied = [&] {
    requests->UpgradeScience(FirstScience, config::LootType::Bottle, generic::Quad(FirstSciencePrice), 0,
                             100);
    return Answered();
  };
  const auto skipped = [&](std::int64_t price) {
    EXPECT_EQ(science->CalculateResetCost(), price) << "the game asks the skip's price";
    requests->ResetCooldown(science->CalculateResetCost());
    return Answered();
  };
  ASSERT_TRUE(Await([&] { return GameBottles() == generic::Quad(1000); }, 20));
  ASSERT_TRUE(studied());
  ASSERT_TRUE(skipped(SkipBase));
  ASSERT_TRUE(studied());
  ASSERT_TRUE(skipped(SkipBase + SkipStep));
  ASSERT_TRUE(studied());
  std::int64_t bottles = 1000 - 3 * FirstSciencePrice - 2 * SkipBase - SkipStep;
  EXPECT_EQ(StoredItem(Bottle), bottles);
  EXPECT_EQ(GameBottles(), generic::Quad(bottles));
  EXPECT_EQ(stops->count, 0) << stops->told;
  stops.reset();
  ASSERT_NO_FATAL_FAILURE(Stop());

  AwayFor(generic::TimeSpan::FromHours(13));
  ASSERT_NO_FATAL_FAILURE(LaunchAt(ClanRank::Leader));
  stops = std::make_unique<testing::StopsCounted>(Networking());
  science = Find<model::IScienceController>();
  requests = Find<model::IScienceRequests>();
  EXPECT_EQ(GameBottles(), generic::Quad(bottles));
  ASSERT_TRUE(studied());
  ASSERT_TRUE(skipped(SkipBase));
  bottles -= FirstSciencePrice + SkipBase;
  EXPECT_EQ(StoredItem(Bottle), bottles) << "the server took the day's first price";
  EXPECT_EQ(GameBottles(), generic::Quad(bottles)) << "and so did the game";
  ASSERT_TRUE(studied());
  bottles -= FirstSciencePrice;
  EXPECT_EQ(SciencePoints(kClanId, FirstScience), 5 * 100);
  EXPECT_EQ(StoredItem(Bottle), bottles);
  EXPECT_EQ(stops->count, 0) << stops->told;
  stops.reset();
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(LaunchAt(ClanRank::Leader));
  EXPECT_EQ(GameBottles(), generic::Quad(bottles));
  EXPECT_EQ(StoredItem(Bottle), bottles);
}

// Skips just before midnight and one just after it in one sitting: the game, still running as the day
// ends, asks the new day's first price, as the server takes it, and holds the bottles the server keeps.
TEST_F(ClanWeeksPlay, SkipsOnEitherSideOfMidnightInOneSittingArePricedAsTheServerPricesThem) {
  serverNow = serverNow + generic::TimeSpan::FromHours(11) + generic::TimeSpan::FromMinutes(30);
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  const std::string player = AccountUid();
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(500));
  ASSERT_NO_FATAL_FAILURE(GrantItem(Bottle, 1000));
  ASSERT_NO_FATAL_FAILURE(PutClan(kClanId, "Fenwardens", "FNW"));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, player, ClanRank::Leader));
  ASSERT_NO_FATAL_FAILURE(LaunchAt(ClanRank::Leader));
  auto stops = std::make_unique<testing::StopsCounted>(Networking());
  auto* science = Find<model::IScienceController>();
  auto* requests = Find<model::IScienceRequests>();
  ASSERT_TRUE(Await([&] { return GameBottles() == generic::Quad(1000); }, 20));
  std::int64_t bottles = 1000;
  const auto studied = [&] {
    requests->UpgradeScience(FirstScience, config::LootType::Bottle, generic::Quad(FirstSciencePrice), 0,
                             100);
    bottles -= FirstSciencePrice;
    return Answered();
  };
  const auto skipped = [&] {
    requests->ResetCooldown(science->CalculateResetCost());
    return Answered();
  };
  // Monday, 23:30: two skips, the second dearer.
  ASSERT_TRUE(studied());
  ASSERT_TRUE(skipped());
  ASSERT_TRUE(studied());
  ASSERT_TRUE(skipped());
  ASSERT_TRUE(studied());
  bottles -= 2 * SkipBase + SkipStep;
  EXPECT_EQ(StoredItem(Bottle), bottles);
  // Tuesday, 00:30, the game still running: the day's first skip.
  game->ServerClock().Advance(generic::TimeSpan::FromHours(1));
  ASSERT_TRUE(studied());
  (void)science->Timer();
  Frames(2);
  EXPECT_EQ(science->CalculateResetCost(), SkipBase) << "the game asks the new day's first price";
  ASSERT_TRUE(skipped());
  bottles -= SkipBase;
  EXPECT_EQ(StoredItem(Bottle), bottles) << "the server takes the new day's first price";
  EXPECT_EQ(GameBottles(), generic::Quad(bottles)) << "the game holds what the server keeps";
  EXPECT_EQ(stops->count, 0) << stops->told;
  stops.reset();
  ASSERT_NO_FATAL_FAILURE(Stop());
}

}  // namespace
}  // namespace orvik::app
