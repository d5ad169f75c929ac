// The clan arena on the server: only a clan's members fight; a win climbs a round, earns influence and
// hearts and places a chest; a defeat costs influence, takes a hero and locks the arena until the lock
// is bought off at a price that grows with the day's skips; a chest counts down one at a time, opens
// once in time or at once for the bottles of the hours it has left.
#include "local_server/game/arena/arena_routes.h"

#include "config/arena/clan_arena_config.h"
#include "config/constants/global_config.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/loot/loot_extensions.h"
#include "local_server/game/clans/influence_store.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/loot/loot_packs.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/clan_store.h"
#include "model/clans/user_science.h"
#include "model/formulas/arena_chests.h"
#include "model/mail/letters.h"
#include "model/records/server_records.h"
#include "play_fixture.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using platform::HttpMethod;

class ArenaTest : public PlayTest {
 protected:
  void Join() {
    RouteContext context = Direct();
    world::SetMembership(context, _player.account,
                         world::ClanMembership{world::BotPopulation::Of(context).Clans().front().id});
  }
  // A fight begins with a damage hero in play: the first of the table, put back at level 1 when none is.
  void InPlay() {
    RouteContext context = Direct();
    if (!game::HasActiveDamageHero(context, _player.account)) PutHero(ActiveHero(DamageHero(), 1));
  }
  Json Finish(bool victory, int expected = 200) {
    InPlay();
    EXPECT_EQ(Status(HttpMethod::Post, "/api/pvp/arena/start", R"({"name":"Skarn","flag":"ITA"})"), 200);
    // The fight runs as long as a player's taps take.
    _clock.Advance(generic::TimeSpan::FromSeconds(20));
    auto answer =
        Call(HttpMethod::Post, "/api/pvp/arena/finish", victory ? R"({"result":0})" : R"({"result":1})");
    EXPECT_EQ(answer.status, expected) << answer.BodyText();
    return JsonOf(answer);
  }
  model::UserInfluence Influence(const Json& reply) {
    return model::UserInfluence::ParseInfluence(&reply["user_influence"]);
  }
  std::vector<model::PendingChest> Chests(const Json& reply) {
    return model::PendingChest::ParseList(reply["chests"]);
  }
  std::string Chest(const std::string& id, const std::string& action) {
    return "/api/pvp/pending_chests/" + id + "/" + action;
  }
  std::int32_t DamageHero() {
    for (const auto& hero : Data().Heroes().GetAllHeroes())
      if (hero->Type == config::HeroType::DPS) return hero->ID;
    throw std::logic_error("no damage hero");
  }
};

TEST_F(ArenaTest, WinsClimbAndPayWhileADefeatCostsInfluenceAHeroAndLocksTheArena) {
  EXPECT_EQ(Status(HttpMethod::Post, "/api/pvp/arena/start", "{}"), 403) << "no clan, no arena";
  Join();
  EXPECT_EQ(Status(HttpMethod::Post, "/api/pvp/arena/finish", R"({"result":0})"), 409) << "no fight runs";
  const std::int32_t heart = Unique(config::LootType::Heart);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/pvp/arena/start", "{}"), 409) << "no damage hero in play";
  InPlay();
  const Json start = Ok(HttpMethod::Post, "/api/pvp/arena/start", R"({"name":"Skarn","flag":"ITA"})");
  EXPECT_EQ(start["pvp"]["opponent"]["name"].AsString(), "Skarn");
  _clock.Advance(generic::TimeSpan::FromSeconds(20));
  const Json first = Ok(HttpMethod::Post, "/api/pvp/arena/finish", R"({"result":0})");
  EXPECT_EQ(Status(HttpMethod::Post, "/api/pvp/arena/finish", R"({"result":0})"), 409)
      << "a fight is paid once";
  EXPECT_EQ(first["hearts"].AsInt(), 1);
  EXPECT_EQ(Held(heart), 1);
  EXPECT_EQ(Influence(first).Points, game::arena::kWinInfluence);
  EXPECT_EQ(Influence(first).BattlesWon, 1);
  ASSERT_EQ(Chests(first).size(), 1u) << "the first round's chest";
  EXPECT_EQ(Chests(first)[0].ConfigID, 1);
  EXPECT_FALSE(Chests(first)[0].Unlocking());

  for (int i = 0; i < 3; ++i) Finish(true);
  const Json fifth = Finish(true);
  EXPECT_EQ(fifth["hearts"].AsInt(), 2) << "round five pays more";
  EXPECT_EQ(Chests(fifth).size(), game::arena::kMaxPlacedChests) << "no chest beyond the placed limit";

  const std::int32_t hero = DamageHero();
  PutHero(ActiveHero(hero, 10));
  const std::int64_t before = Influence(fifth).Points;
  const Json lost = Finish(false);
  EXPECT_EQ(Influence(lost).Points, before - game::arena::kDefeatInfluence);
  ASSERT_EQ(lost["pending_heroes"].AsArray().size(), 1u);
  EXPECT_EQ(Hero(hero)->State, model::HeroState::Dead);
  EXPECT_TRUE(Influence(lost).Locked);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/pvp/arena/start", "{}"), 409) << "locked";
  EXPECT_TRUE(model::UserInfluence::ParseInfluence(&Resume()["profile"]["influence"]).Locked)
      << "the session carries the lock";

  // The lock bought off: the base price, then a step more for the day's second skip.
  const auto& arena = Data().ClanArena();
  const std::int32_t bottle = Unique(config::LootType::Bottle);
  Grant(bottle, 100);
  const Json skip = Ok(HttpMethod::Post, "/api/pvp/arena/skip", R"({"price":0})");
  EXPECT_FALSE(Influence(skip).Locked);
  EXPECT_EQ(Held(bottle), 100 - arena.CooldownResetPriceBase());
  EXPECT_EQ(Status(HttpMethod::Post, "/api/pvp/arena/skip", R"({"price":0})"), 409) << "nothing to lift";
  Finish(false);
  Ok(HttpMethod::Post, "/api/pvp/arena/skip", R"({"price":0})");
  EXPECT_EQ(Held(bottle), 100 - 2 * arena.CooldownResetPriceBase() - arena.CooldownResetPriceFactor());
  // After the lock's time the arena opens by itself.
  Finish(false);
  _clock.Advance(generic::TimeSpan::FromMinutes(game::arena::kDefeatLockMinutes + 1));
  InPlay();
  EXPECT_EQ(Status(HttpMethod::Post, "/api/pvp/arena/start", "{}"), 200);
}

// A players' clan's influence moves with its member's fights, and a win into a higher league is the
// clan's news, written once; an NPC clan keeps its drawn figure.
TEST_F(ArenaTest, AMembersFightsMoveHisClansInfluenceAndANewLeagueIsItsNews) {
  world::ClanRecord clan;
  clan.id = "c0ffee00-0000-0000-0000-000000000001";
  clan.name = "Delvers";
  clan.prefix = "DLV";
  {
    RouteContext context = Direct();
    world::SaveClan(context, clan);
    world::SetMembership(context, _player.account, world::ClanMembership{clan.id});
    game::clans::MemberInfluence influence;
    influence.points = 95;
    game::clans::SaveMemberInfluence(context, _player.account, influence);
  }
  const auto clanInfluence = [&] {
    RouteContext context = Direct();
    return world::FindClan(context, clan.id)->influencePoints;
  };
  const auto leagueLines = [&] {
    RouteContext context = Direct();
    auto rows = context.db.Prepare("SELECT message FROM chat_messages WHERE chat_id = ?");
    rows.Bind(1, "CL-" + clan.id);
    std::vector<Json> lines;
    while (rows.Step()) {
      Json record = generic::ParseJson(rows.Text(0));
      if (record["type"].AsString() == "newleague") lines.push_back(std::move(record));
    }
    return lines;
  };
  Finish(true);
  EXPECT_EQ(clanInfluence(), game::arena::kWinInfluence);
  ASSERT_EQ(leagueLines().size(), 1u) << "95 and a win reach the second league";
  EXPECT_EQ(leagueLines()[0]["text"].AsString(), std::to_string(Data().ClanArena().FindLeague(105)->ID));
  const std::int64_t won = clanInfluence();
  Finish(true);
  EXPECT_EQ(leagueLines().size(), 1u) << "a win within the league is no news";
  EXPECT_GT(clanInfluence(), won);
  const std::int64_t high = clanInfluence();
  Finish(false);
  EXPECT_EQ(clanInfluence(), high - game::arena::kDefeatInfluence);
  // A fight left open past its clock is counted lost for the clan too.
  _clock.Advance(generic::TimeSpan::FromMinutes(game::arena::kDefeatLockMinutes + 1));
  InPlay();
  Ok(HttpMethod::Post, "/api/pvp/arena/start", "{}");
  _clock.Advance(generic::TimeSpan::FromHours(1));
  Ok(HttpMethod::Get, "/api/profile");
  Resume();
  EXPECT_EQ(clanInfluence(), high - 2 * game::arena::kDefeatInfluence);

  const std::string npc = world::BotPopulation::Of(Direct()).Clans().front().id;
  const std::int64_t drawn = world::FindClan(*std::make_unique<RouteContext>(Direct()), npc)->influencePoints;
  Join();
  _clock.Advance(generic::TimeSpan::FromMinutes(game::arena::kDefeatLockMinutes + 1));
  Finish(true);
  EXPECT_EQ(world::FindClan(*std::make_unique<RouteContext>(Direct()), npc)->influencePoints, drawn);
}

// A fight its client left is answered to no request: once counted lost, the player hears of it by
// letter, with the opponent, the influence and the hero it cost, and only once; a defeat the game
// reported itself is answered, and told by no letter.
TEST_F(ArenaTest, AFightTheClientLeftIsToldByLetterOnceCountedLost) {
  Join();
  {
    RouteContext context = Direct();
    game::clans::MemberInfluence influence;
    influence.points = 500;
    game::clans::SaveMemberInfluence(context, _player.account, influence);
  }
  const auto arenaLetters = [&] {
    const Json mail = Ok(HttpMethod::Get, "/api/profile/messages");
    std::vector<std::shared_ptr<model::LetterData>> letters;
    const auto inbox = model::LetterData::ParseDict(&mail, _player.account).first.value();
    for (const auto& letter : inbox)
      if (letter->Type == model::MailType::ArenaMail) letters.push_back(letter);
    return letters;
  };
  Finish(false);
  EXPECT_TRUE(arenaLetters().empty()) << "a reported defeat is answered, not written";

  _clock.Advance(generic::TimeSpan::FromMinutes(game::arena::kDefeatLockMinutes + 1));
  InPlay();
  Ok(HttpMethod::Post, "/api/pvp/arena/start", R"({"name":"Skarn","flag":"ITA"})");
  _clock.Advance(generic::TimeSpan::FromHours(1));
  Resume();
  const auto letters = arenaLetters();
  ASSERT_EQ(letters.size(), 1u);
  const model::LetterData& letter = *letters[0];
  EXPECT_EQ(letter.Subtype, 1) << "a defeat";
  EXPECT_EQ(letter.Contents["opponent_name"].AsString(), "Skarn");
  EXPECT_FALSE(letter.Contents["opponent_flag"].AsString().empty());
  EXPECT_EQ(letter.Contents["lost_influence"].AsInt(), game::arena::kDefeatInfluence);
  ASSERT_TRUE(letter.LostHeroes.has_value());
  ASSERT_EQ(letter.LostHeroes->size(), 1u);
  EXPECT_EQ(Hero(letter.LostHeroes->front())->State, model::HeroState::Dead);
  Resume();
  Ok(HttpMethod::Get, "/api/profile");
  EXPECT_EQ(arenaLetters().size(), 1u) << "the fight is counted lost once";
}

TEST_F(ArenaTest, AChestUnlocksInTimeOneAtATimeOrCracksForTheHoursLeft) {
  Join();
  Finish(true);
  Finish(true);
  const std::vector<model::PendingChest> chests = Chests(Finish(true));
  ASSERT_EQ(chests.size(), 3u);
  const std::string first = chests[0].ID, second = chests[1].ID, third = chests[2].ID;
  EXPECT_EQ(Status(HttpMethod::Post, Chest(first, "unlock")), 409) << "never started";
  EXPECT_EQ(Status(HttpMethod::Post, Chest("404", "unlock")), 404);
  ASSERT_EQ(Status(HttpMethod::Post, Chest(first, "start_unlock")), 200);
  EXPECT_EQ(Status(HttpMethod::Post, Chest(second, "start_unlock")), 409)
      << "one chest counts down at a time";
  EXPECT_EQ(Status(HttpMethod::Post, Chest(first, "unlock")), 409) << "its time has not passed";

  const auto entry = Data().ClanArena().GetChestEntry(chests[0].ConfigID);
  _clock.Advance(generic::TimeSpan::FromSeconds(entry->OpeningTime));
  const Json opened = Ok(HttpMethod::Post, Chest(first, "unlock"));
  ASSERT_TRUE(opened["loot"].IsObject());
  EXPECT_GT(opened["loot"].Size(), 0u);
  for (const auto& [id, count] : opened["loot"].AsObject()) EXPECT_GE(Held(std::stoi(id)), count.AsInt());
  EXPECT_EQ(Status(HttpMethod::Post, Chest(first, "unlock")), 404) << "opened once";

  // The second counts down; half an hour after its start it cracks for the hours left.
  const std::int32_t bottle = Unique(config::LootType::Bottle);
  Grant(bottle, 1000);
  ASSERT_EQ(Status(HttpMethod::Post, Chest(second, "start_unlock")), 200);
  _clock.Advance(generic::TimeSpan::FromMinutes(30));
  const auto secondEntry = Data().ClanArena().GetChestEntry(chests[1].ConfigID);
  const double perHour = Data().Global().ChestBottlesPrice();
  const std::int32_t price = model::arena_chests::CrackPrice(perHour, secondEntry->OpeningTime - 1800.0);
  // A cracked chest's prize may itself hold bottles: those come back on top of the price.
  const auto bottlesIn = [&](const Json& cracked) {
    const Json& loot = cracked["loot"];
    return loot.IsObject() && loot.Contains(std::to_string(bottle)) ? loot[std::to_string(bottle)].AsInt()
                                                                    : 0;
  };
  const std::int64_t firstPrize = bottlesIn(Ok(HttpMethod::Post, Chest(second, "crack"), R"({"cost":1})"));
  EXPECT_EQ(Held(bottle), 1000 - price + firstPrize) << "the server's price, whatever the client offered";
  // A chest never started cracks for its whole opening time.
  const auto thirdEntry = Data().ClanArena().GetChestEntry(chests[2].ConfigID);
  const std::int64_t secondPrize = bottlesIn(Ok(HttpMethod::Post, Chest(third, "crack"), R"({"cost":0})"));
  EXPECT_EQ(Held(bottle), 1000 - price - model::arena_chests::CrackPrice(perHour, thirdEntry->OpeningTime) +
                              firstPrize + secondPrize);
  EXPECT_TRUE(model::PendingChest::ParseList(Resume()["pending_chests"]).size() <= 1u)
      << "only a special chest may be left";
}

// A chest won in the clan's arena is its winner's: one half unlocked when he leaves the clan stays his,
// counts down on and opens with no clan.
TEST_F(ArenaTest, AChestHalfUnlockedIsKeptAndOpensAfterItsWinnerLeavesTheClan) {
  Join();
  const std::vector<model::PendingChest> chests = Chests(Finish(true));
  ASSERT_EQ(chests.size(), 1u);
  ASSERT_EQ(Status(HttpMethod::Post, Chest(chests[0].ID, "start_unlock")), 200);
  std::string clan;
  {
    RouteContext context = Direct();
    clan = world::MembershipOf(context, _player.account)->clanId;
  }
  ASSERT_EQ(Status(HttpMethod::Delete, "/api/clans/" + clan + "/users/" + _player.account), 200);
  EXPECT_EQ(model::PendingChest::ParseList(Resume()["pending_chests"]).size(), 1u);
  _clock.Advance(
      generic::TimeSpan::FromSeconds(Data().ClanArena().GetChestEntry(chests[0].ConfigID)->OpeningTime));
  const Json opened = Ok(HttpMethod::Post, Chest(chests[0].ID, "unlock"));
  EXPECT_GT(opened["loot"].Size(), 0u);
}

// The chest's pack is opened: each of three unlocks grants what the pack's contents give, once, and no
// pack id as an item.
TEST_F(ArenaTest, AnOpenedChestGrantsItsPacksContentsOnce) {
  Join();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const std::vector<model::PendingChest> chests = Chests(Finish(true));
    const auto placed =
        std::find_if(chests.begin(), chests.end(), [](const auto& c) { return !c.Special(); });
    ASSERT_NE(placed, chests.end());
    const std::string id = placed->ID;
    const auto entry = Data().ClanArena().GetChestEntry(placed->ConfigID);
    std::map<std::int32_t, std::pair<std::int64_t, std::int64_t>> possible;
    for (const auto& drop : config::LootConfigExtensions::PackChanceInfo(Data().Loot(), entry->Packs, false))
      possible[drop.LootEntry()->ID()] = {drop.MinCount(), drop.MaxCount()};
    ASSERT_FALSE(possible.empty()) << "the chest's packs have contents";
    for (const auto& element : entry->Packs) EXPECT_FALSE(possible.contains(element.LootFormat.ID));

    ASSERT_EQ(Status(HttpMethod::Post, Chest(id, "start_unlock")), 200);
    _clock.Advance(generic::TimeSpan::FromSeconds(entry->OpeningTime));
    std::map<std::int32_t, std::int64_t> before;
    for (const auto& [loot, range] : possible) before[loot] = Held(loot);
    const Json opened = Ok(HttpMethod::Post, Chest(id, "unlock"));
    ASSERT_GT(opened["loot"].Size(), 0u);
    for (const auto& [key, count] : opened["loot"].AsObject()) {
      const std::int32_t loot = std::stoi(key);
      ASSERT_TRUE(possible.contains(loot)) << loot << " is none of the packs' contents";
      EXPECT_GE(count.AsInt(), possible[loot].first);
      EXPECT_LE(count.AsInt(), possible[loot].second);
      EXPECT_EQ(Held(loot) - before[loot], count.AsInt()) << "granted once, as answered";
      before[loot] = Held(loot);
    }
    EXPECT_EQ(Status(HttpMethod::Post, Chest(id, "unlock")), 404);
    for (const auto& [loot, held] : before) EXPECT_EQ(Held(loot), held) << "nothing more after the open";
  }
}

TEST(ArenaCrackPrice, HoursLeftAreRoundedUpAndNothingLeftIsFree) {
  EXPECT_EQ(model::arena_chests::CrackPrice(10, 1800), 5);
  EXPECT_EQ(model::arena_chests::CrackPrice(10, 1), 1);
  EXPECT_EQ(model::arena_chests::CrackPrice(10, 0), 0);
  EXPECT_EQ(model::arena_chests::CrackPrice(10, -5), 0);
  EXPECT_EQ(model::arena_chests::CrackPrice(-3, 3600), 0);
  EXPECT_EQ(model::arena_chests::CrackPrice(std::numeric_limits<double>::quiet_NaN(), 3600), 0);
}

}  // namespace
}  // namespace orvik::local_server::testing
