// The realm's news in the clans' channels: a siege begun and a place taken are told to both clans as
// cards the server writes with no sender, a lair's boss summoned is told to its clan as the summoner's
// line, and none of them counts anyone as about in the channel; a member's new hero and the science his
// upgrade completes are told to his clan as his lines.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "local_server/game/chat/realm_cards.h"
#include "local_server/game/clans/science_store.h"
#include "local_server/game/realm/realm_store.h"
#include "local_server/game/sieges/lair_store.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/clan_store.h"
#include "play_fixture.h"
#include "siege_week_tables.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using platform::HttpMethod;

constexpr const char* kOurs = "c1a7b6e4-0000-4000-8000-000000000001";

// Sets up two clans to hear the news: one saved here under a fixed id and the first of the bots'
// clans. The player starts as a plain member of the former under the name Rurik, which the cards
// are later checked for.
class ChatRealmCardsTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    RouteContext context = Direct();
    world::ClanRecord clan;
    clan.id = kOurs;
    clan.name = "Delvers";
    clan.prefix = "DLV";
    world::SaveClan(context, clan);
    // Takes for granted that the bot population has at least one clan, since front() of an empty
    // list is undefined.
    _theirs = world::BotPopulation::Of(context).Clans().front().id;
    Join(kOurs);
    auto player = game::LoadOrCreatePlayer(context, _player.account);
    player.name = "Rurik";
    game::SavePlayer(context, player);
  }

  // Overwrites the player's membership, so one account can move between the clans to read each
  // one's channel. A call without a rank puts him back to Member, even if he was Leader before.
  void Join(const std::string& clan, model::ClanRank rank = model::ClanRank::Member) {
    RouteContext context = Direct();
    world::SetMembership(context, _player.account, {clan, rank, {}, false});
  }

  // The records of a clan's channel as one of its members reads them, oldest first, bots' lines left out.
  std::vector<Json> Cards(const std::string& clan) {
    // Reading has a lasting effect: the player stays in this clan as a plain Member. A test that
    // goes on to act for its own clan, or as its leader, must join again afterwards.
    Join(clan);
    auto result = Send(HttpMethod::Get, "/api/v2/chats/CL-" + clan + "/messages?limit=50", "",
                       {{"x-auth-token", _player.token}, {"x-app-token", "test-app-token"}});
    EXPECT_EQ(result.status, 200);
    std::vector<Json> cards;
    const Json list = JsonOf(result);
    // The reply lists the newest line first, so it is walked backwards. The index runs from Size()
    // down to 1 and is used as i - 1, because an unsigned index could never fall below 0 to end
    // the loop.
    for (std::size_t i = list.Size(); i > 0; --i) {
      // Each line's "message" is itself JSON held as a string and needs a parse of its own.
      Json record = generic::ParseJson(list[i - 1]["message"].AsString());
      if (record["type"].AsString() != "text") cards.push_back(std::move(record));
    }
    return cards;
  }

  // Two stacks of 3 and 4 cards make the party 7 strong, the "power" that the clan mine's card is
  // checked for.
  game::realm::RealmParty Party() {
    game::realm::RealmParty party;
    party.account = _player.account;
    party.clan = kOurs;
    party.cards.resize(2);
    party.cards[0].card.count = 3;
    party.cards[1].card.count = 4;
    return party;
  }

  std::string _theirs;
};

TEST_F(ChatRealmCardsTest, ASiegeBegunIsToldToTheAttackersAndTheHoldersWithNoSender) {
  // The three places share one id and one owner and differ in kind alone, so differences between
  // their cards come from the kind. The order of posting below is the order in which the cards are
  // checked.
  game::realm::RealmEntity outpost;
  outpost.id = "0f8fad5b-d9cb-469f-a165-70867728950e";
  outpost.kind = game::realm::EntityKind::Outpost;
  outpost.owner = _theirs;
  game::realm::RealmEntity mine = outpost;
  mine.kind = game::realm::EntityKind::ClanMine;
  game::realm::RealmEntity lair = outpost;
  lair.kind = game::realm::EntityKind::Lair;
  {
    RouteContext context = Direct();
    game::chat::PostSiegeStarted(context, outpost, Party());
    game::chat::PostSiegeStarted(context, mine, Party());
    game::chat::PostSiegeStarted(context, lair, Party());
  }
  // Both channels must hold the same three cards: "owner_id" names the holders and "clan" the
  // attackers, whichever side is reading.
  for (const std::string& clan : {std::string(kOurs), _theirs}) {
    const std::vector<Json> cards = Cards(clan);
    ASSERT_EQ(cards.size(), 3u) << clan;
    EXPECT_EQ(cards[0]["type"].AsString(), "dark_castle");
    EXPECT_EQ(cards[0]["subtype"].AsString(), "outpost_battle_started");
    EXPECT_EQ(cards[0]["owner_id"].AsString(), _theirs);
    EXPECT_EQ(cards[0]["clan"]["id"].AsString(), kOurs);
    EXPECT_EQ(cards[0]["clan"]["name"].AsString(), "Delvers");
    EXPECT_EQ(cards[0]["user"]["name"].AsString(), "Rurik");
    EXPECT_FALSE(cards[0].Find("playerinfo")) << "the world's news has no sender";
    EXPECT_EQ(cards[1]["type"].AsString(), "clan_mine");
    EXPECT_EQ(cards[1]["subtype"].AsString(), "battle_started");
    EXPECT_EQ(cards[1]["power"].AsInt(), 7);
    EXPECT_EQ(cards[2]["type"].AsString(), "royal_hunt");
    EXPECT_EQ(cards[2]["subtype"].AsString(), "lair_battle_started");
    EXPECT_EQ(cards[2]["owner_id"].AsString(), _theirs);
    EXPECT_EQ(cards[2]["lair_id"].AsString(), lair.id);
  }
  // The loop ended with the player in the other clan, so he goes back before the count of his own
  // clan's members is read.
  Join(kOurs);
  const Json reply = Resume();
  EXPECT_EQ(reply["online"]["clan_members"].AsInt(), 0) << "a card counts nobody as about";
}

TEST_F(ChatRealmCardsTest, APlaceTakenIsToldToItsNewHolderAndTheOneBefore) {
  game::realm::RealmEntity castle;
  castle.id = "0f8fad5b-d9cb-469f-a165-70867728950f";
  castle.kind = game::realm::EntityKind::MainCastle;
  // The place already carries its new owner when the change is posted; the holder before it is
  // known only from the last argument.
  castle.owner = kOurs;
  {
    RouteContext context = Direct();
    game::chat::PostOwnerChanged(context, castle, _theirs);
  }
  for (const std::string& clan : {std::string(kOurs), _theirs}) {
    const std::vector<Json> cards = Cards(clan);
    ASSERT_EQ(cards.size(), 1u) << clan;
    EXPECT_EQ(cards[0]["type"].AsString(), "dark_castle");
    EXPECT_EQ(cards[0]["subtype"].AsString(), "main_captured");
    // With no king crowned yet the clan that held the castle speaks for the throne.
    EXPECT_EQ(cards[0]["owner_id"].AsString(), _theirs);
    EXPECT_TRUE(cards[0]["captured"].AsBool());
    EXPECT_EQ(cards[0]["clan"]["id"].AsString(), kOurs);
  }
}

TEST_F(ChatRealmCardsTest, ALairsBossSummonedIsToldToItsClanAsTheSummonersLine) {
  const Json lairs = Ok(HttpMethod::Get, "/api/royal_hunt/lairs")["lairs"];
  ASSERT_GT(lairs.Size(), 0u);
  const std::string lairId = lairs[0]["id"].AsString();
  {
    RouteContext context = Direct();
    std::optional<game::sieges::Lair> lair = game::sieges::FindLair(context, lairId);
    ASSERT_TRUE(lair);
    game::sieges::CaptureLair(context, *lair, kOurs);
  }
  // Raises the player from the Member that SetUp made him, so that the summon is sent with the
  // leader's rank.
  Join(kOurs, model::ClanRank::Leader);
  Ok(HttpMethod::Post, "/api/royal_hunt/lairs/" + lairId + "/summon_boss");
  const std::vector<Json> cards = Cards(kOurs);
  ASSERT_EQ(cards.size(), 1u);
  // The first lair is the goblins'.
  EXPECT_EQ(cards[0]["type"].AsString(), "goblins");
  // The subtype is a number here, while the cards for sieges and captures carry a word.
  EXPECT_EQ(cards[0]["subtype"].AsInt(), 1);
  EXPECT_EQ(cards[0]["lair_id"].AsString(), lairId);
  EXPECT_GT(cards[0]["boss_id"].AsInt(), 0);
  EXPECT_EQ(cards[0]["playerinfo"]["userid"].AsString(), _player.account);
  EXPECT_EQ(cards[0]["playerinfo"]["nickname"].AsString(), "Rurik");
}

// The shipped lairs with one more of each race that the lair table knows, and one of none.
class ChatLairRacesTest : public ChatRealmCardsTest {
 protected:
  std::filesystem::path TablesFolder() const override {
    // Being static, the folder is made once per process and shared by later calls. The process id
    // in its name keeps test processes running side by side apart.
    static const ScratchFolder folder{[] {
      const std::filesystem::path made =
          std::filesystem::temp_directory_path() / ("gloomdelver-lair-races-" + std::to_string(::getpid()));
      // Clears what an earlier process with the same id may have left; without it the recursive
      // copy would fail on files that already exist.
      std::filesystem::remove_all(made);
      std::filesystem::copy(ShippedTables(), made, std::filesystem::copy_options::recursive);
      // Rows are appended to the copy, so the shipped lairs 1 and 2 stay as they are. The shipped
      // table has to end with a line break for row 3 to start on a line of its own.
      std::ofstream lairs(made / "royal_hunt.lairs.csv", std::ios::app);
      // Pair deduction turns each literal into a const char*, so names of different lengths still
      // share the one type that the list needs.
      for (const auto& [id, race] : {std::pair{3, "Humans"}, std::pair{4, "Elves"}, std::pair{5, "None"}})
        lairs << id << ";LAIR_1;" << race << ";LAIR_1_D;lair_goblins;1,2,3;1,2,3,4,5;1,2,3,4,5;0;1\n";
      return made;
    }()};
    return folder.path;
  }
};

// A lair's boss summoned is told by the lair's race, "pomodoro" for a lair of none, and its siege
// shared by the summoner is a lair siege's card.
TEST_F(ChatLairRacesTest, ALairsBossIsToldByItsRaceAndItsSiegeSharedAsALairSiege) {
  const std::map<std::int32_t, std::string> kinds{
      {1, "goblins"}, {2, "undead"}, {3, "humans"}, {4, "elves"}, {5, "pomodoro"}};
  const Json lairs = Ok(HttpMethod::Get, "/api/royal_hunt/lairs")["lairs"];
  ASSERT_EQ(lairs.Size(), kinds.size());
  Join(kOurs, model::ClanRank::Leader);
  for (const Json& listed : lairs.AsArray()) {
    const std::string lairId = listed["id"].AsString();
    std::int32_t configId = 0;
    {
      RouteContext context = Direct();
      std::optional<game::sieges::Lair> lair = game::sieges::FindLair(context, lairId);
      ASSERT_TRUE(lair);
      // The listed id is the lair's own and says nothing of its race; the config id, 1 to 5, is
      // what the table of expected kinds is keyed by.
      configId = lair->configId;
      game::sieges::CaptureLair(context, *lair, kOurs);
    }
    SCOPED_TRACE(configId);
    Ok(HttpMethod::Post, "/api/royal_hunt/lairs/" + lairId + "/summon_boss");
    // The lair is read again because the copy above predates the summon that began the siege.
    // Dereferencing the pointer gives an lvalue context that lives to the end of the statement, by
    // which time the siege id has been copied out.
    const std::string siegeId =
        game::sieges::FindLair(*std::make_unique<RouteContext>(Direct()), lairId)->siegeId;
    ASSERT_FALSE(siegeId.empty());
    Ok(HttpMethod::Put, "/api/royal_hunt/sieges/" + siegeId + "/share");
    const std::vector<Json> cards = Cards(kOurs);
    // Cards has just made the player a plain Member, so the rank is restored here for the next
    // lair's summon.
    Join(kOurs, model::ClanRank::Leader);
    ASSERT_GE(cards.size(), 2u);
    // Earlier lairs' cards stay in the channel, ten by the fifth lair, so the check looks at the
    // last two: the summon, then the share that followed it.
    const Json& summoned = cards[cards.size() - 2];
    EXPECT_EQ(summoned["type"].AsString(), kinds.at(configId));
    EXPECT_EQ(summoned["lair_id"].AsString(), lairId);
    const Json& shared = cards.back();
    EXPECT_EQ(shared["type"].AsString(), "royal_hunt_siege");
    EXPECT_EQ(shared["siege_id"].AsString(), siegeId);
    EXPECT_EQ(shared["playerinfo"]["userid"].AsString(), _player.account);
  }
}

TEST_F(ChatRealmCardsTest, AMembersNewHeroAndTheScienceHeCompletesAreToldToHisClanAsHisLines) {
  SetGold(generic::Quad(1'000'000'000));
  Ok(HttpMethod::Post, "/api/profile/heroes/2", R"({"gold":)" + GoldArray(10) + "}");
  // A hero he held already, brought back into play as after a ritual, is no news.
  model::HeroData resting = ActiveHero(3, 0);
  resting.State = model::HeroState::Inactive;
  PutHero(resting);
  Ok(HttpMethod::Post, "/api/profile/heroes/3/activate", R"({"gold":)" + GoldArray(92) + "}");
  // A hero that comes as loot is his from then on.
  auto looted = Data().Heroes().GetHeroEntry(20);
  // Guards the grant below: a hero without a loot id in the table could not be handed out as loot.
  ASSERT_TRUE(looted && looted->HeroLootID > 0);
  Grant(looted->HeroLootID, 1);
  {
    RouteContext context = Direct();
    // Leaves the science at 950 points, near enough to its end that the single upgrade below
    // completes it. The third card depends on this, so a change to the science's cost may need
    // another number here.
    game::clans::SetClanSciencePoints(context, kOurs, 101, 950);
  }
  Json upgrade = Json::MakeObject();
  upgrade.Set("currency", Unique(config::LootType::Gold));
  upgrade.Set("price", generic::ParseJson(GoldArray(1)));
  upgrade.Set("ads", 0);
  upgrade.Set("tier", 0);
  Ok(HttpMethod::Post, std::string("/api/clans/") + kOurs + "/sciences/101/upgrade",
     generic::WriteJson(upgrade));

  const std::vector<Json> cards = Cards(kOurs);
  // Four actions came before but three cards are expected: hero 2 bought, hero 20 looted and
  // science 101 completed. Hero 3, merely brought back, would show as a fourth.
  ASSERT_EQ(cards.size(), 3u);
  EXPECT_EQ(cards[0]["type"].AsString(), "heroact");
  EXPECT_EQ(cards[0]["text"].AsString(), "2");
  EXPECT_EQ(cards[1]["type"].AsString(), "heroact");
  EXPECT_EQ(cards[1]["text"].AsString(), "20");
  EXPECT_EQ(cards[2]["type"].AsString(), "sciencecompl");
  EXPECT_EQ(cards[2]["text"].AsString(), "101");
  for (const Json& card : cards) {
    EXPECT_EQ(card["playerinfo"]["userid"].AsString(), _player.account);
    EXPECT_EQ(card["nickname"].AsString(), "Rurik");
  }
  // Checked last because this read moves the player into the other clan.
  EXPECT_TRUE(Cards(_theirs).empty()) << "another clan hears nothing";
}

}  // namespace
}  // namespace orvik::local_server::testing
