// The world's bots and NPC clans: drawn the same from the same seed, decks the battler accepts, and ids
// that name them and never a player.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "config/battler/battler_config.h"
#include "game_fixture.h"
#include "local_server/game/game_data.h"
#include "local_server/game/player_store.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/world_ids.h"
#include "model/clans/clan_logo.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using world::Bot;
using world::BotPopulation;

// Everything a bot shows, so that two draws compare whole.
std::string Describe(const BotPopulation& population, const Bot& bot) {
  return generic::WriteJson(population.ProfileJson(bot, 500)) +
         generic::WriteJson(BotPopulation::DeckJson(bot.deck));
}

class WorldBotsTest : public GameServerTest {
 protected:
  std::vector<std::string> WholeWorld() {
    BotPopulation population = BotPopulation::Of(Direct());
    std::vector<std::string> world;
    for (std::int32_t league : {10, 20})
      for (const Bot& bot : population.LeagueBots(league)) world.push_back(Describe(population, bot));
    for (const world::NpcClan& clan : population.Clans()) {
      world.push_back(generic::WriteJson(population.ClanJson(clan, true)));
      for (const Bot& bot : population.ClanBots(clan.id)) world.push_back(Describe(population, bot));
    }
    return world;
  }
};

TEST_F(WorldBotsTest, TheSameSeedGivesTheSameWorldAfterARestart) {
  auto before = WholeWorld();
  RestartServer();
  EXPECT_EQ(WholeWorld(), before);
  // The first bot of the first league, as this seed and the shipped tables draw it.
  BotPopulation population = BotPopulation::Of(Direct());
  Bot first = population.LeagueBots(10).front();
  EXPECT_EQ(first.id, world::WorldId(20260330, {world::WorldIdKind::LeagueBot, 10, 0}));
  EXPECT_EQ(first.name, "Hazel Grimsby");

  const game::GameData& data = game::GameData::Of(Direct());
  BotPopulation other(7, data);
  EXPECT_NE(other.LeagueBots(10).front().id, first.id);
  EXPECT_FALSE(other.Find(first.id)) << "an id of another world names nothing here";
}

TEST_F(WorldBotsTest, LeagueBotsCarryDecksTheBattlerAccepts) {
  RouteContext context = Direct();
  const auto& battler = game::GameData::Of(context).Battler();
  BotPopulation population = BotPopulation::Of(context);
  auto bots = population.LeagueBots(20);
  ASSERT_EQ(static_cast<std::int32_t>(bots.size()), BotPopulation::LeagueSeats(*battler.GetLeagueEntry(20)))
      << "a league holds its table's players";
  EXPECT_TRUE(population.LeagueBots(15).empty()) << "no such league";
  std::set<std::string> ids;
  for (const Bot& bot : bots) {
    ids.insert(bot.id);
    EXPECT_EQ(bot.leagueId, 20);
    EXPECT_FALSE(bot.name.empty());
    EXPECT_EQ(bot.country.size(), 3u);
    EXPECT_GE(bot.level, battler.NeededReachedLevel()) << "a bot in a league has the level to play";
    ASSERT_EQ(bot.deck.size(), static_cast<std::size_t>(battler.PartiesCount()));
    for (const auto& party : bot.deck) {
      ASSERT_EQ(party.Cards.size(), static_cast<std::size_t>(battler.PartyHeroesCount()));
      std::set<std::int32_t> cards;
      for (const auto& card : party.Cards) {
        ASSERT_TRUE(card);
        auto entry = battler.GetHeroEntry(card->Id);
        ASSERT_TRUE(entry) << card->Id;
        EXPECT_TRUE(entry->IsEnabled && !entry->IsHidden);
        EXPECT_TRUE(cards.insert(card->Id).second) << "a party holds a card once";
        if (entry->Type == battle_engine::CardType::Unit) EXPECT_GE(card->Count, battler.ArmiesMinimum());
      }
    }
    EXPECT_GT(bot.defensePower, 0);
    // Stronger bots come first and lead the week, give or take its luck.
  }
  EXPECT_EQ(ids.size(), bots.size()) << "each bot an id of its own";
  EXPECT_GT(population.LeaguePoints(bots.front(), 500), population.LeaguePoints(bots.back(), 500) - 40);
}

TEST_F(WorldBotsTest, NpcClansHaveTheirMembersAndEveryIdNamesItsOwner) {
  BotPopulation population = BotPopulation::Of(Direct());
  auto clans = population.Clans();
  ASSERT_EQ(clans.size(), static_cast<std::size_t>(BotPopulation::kNpcClans));
  std::set<std::string> names;
  std::vector<std::string> everyMember;
  for (const world::NpcClan& clan : clans) {
    names.insert(clan.name);
    EXPECT_GE(clan.membersCount, 2);
    EXPECT_LE(clan.membersCount, 40);
    EXPECT_TRUE(model::ClanLogo::FromString(clan.emblem)) << clan.emblem;
    Json json = population.ClanJson(clan, true);
    EXPECT_EQ(json["privacy"].AsInt(), static_cast<std::int64_t>(model::ClanPrivacy::Npc));
    auto parsed = model::ClanBaseData::Parse(json);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Prefix, clan.prefix);
    auto members = population.ClanBots(clan.id);
    ASSERT_EQ(members.size(), static_cast<std::size_t>(clan.membersCount));
    const auto ids = population.ClanBotIds(clan.id);
    ASSERT_EQ(ids.size(), members.size());
    for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], members[i].id);
    everyMember.insert(everyMember.end(), ids.begin(), ids.end());
    EXPECT_EQ(members.front().rank, model::ClanRank::Leader);
    int leaders = 0, admins = 0;
    for (const Bot& bot : members) {
      leaders += bot.rank == model::ClanRank::Leader;
      admins += bot.rank == model::ClanRank::Admin;
      EXPECT_EQ(bot.clanId, clan.id);
      auto found = population.Find(bot.id);
      ASSERT_TRUE(found);
      EXPECT_EQ(Describe(population, *found), Describe(population, bot));
      // A member's profile reads back with its clan and rank.
      model::Player player = model::Player::Parse(population.ProfileJson(bot, 500));
      ASSERT_TRUE(player.Clan);
      EXPECT_EQ(player.Clan->ID, clan.id);
      EXPECT_EQ(player.Rank, bot.rank);
    }
    EXPECT_EQ(leaders, 1);
    // A clan fills the three admins' places a clan has, one for each outpost of a Dark Castle it holds.
    EXPECT_EQ(admins, std::min(3, clan.membersCount - 1)) << clan.id;
    EXPECT_TRUE(population.Clan(clan.id));
    EXPECT_FALSE(population.Find(clan.id)) << "a clan is no bot";
  }
  EXPECT_GT(names.size(), 4u) << "clans are told apart by name";
  // The kept list of every member is the clans' own, and another seed's world keeps its own.
  EXPECT_EQ(*population.AllClanBotIds(), everyMember);
  EXPECT_EQ(*BotPopulation::Of(Direct()).AllClanBotIds(), everyMember);
  const auto& data = game::GameData::Of(Direct());
  EXPECT_NE(*BotPopulation(Direct().settings.worldSeed + 1, data).AllClanBotIds(), everyMember);

  Bot bot = population.LeagueBots(10)[7];
  std::string tampered = bot.id;
  tampered[30] = tampered[30] == '0' ? '1' : '0';
  EXPECT_FALSE(population.Find(tampered));
  EXPECT_FALSE(population.Find("not an id"));
}

// Every bot wears an avatar of the table's visible ones, each for about its share of the world, and never
// a hidden one or none, which a screen would draw as the placeholder of a player without an avatar.
TEST_F(WorldBotsTest, EveryVisibleAvatarIsWornByItsShareOfTheBots) {
  RouteContext context = Direct();
  const auto& avatars = game::GameData::Of(context).AvatarIds();
  ASSERT_GE(avatars.size(), 2u);
  EXPECT_EQ(std::ranges::find(avatars, "moth"), avatars.end()) << "the hidden avatar is offered to no bot";
  BotPopulation population = BotPopulation::Of(context);
  std::map<std::string, int> worn;
  int bots = 0;
  auto count = [&](const Bot& bot) {
    EXPECT_NE(std::ranges::find(avatars, bot.avatar), avatars.end())
        << bot.id << " wears '" << bot.avatar << "'";
    ++worn[bot.avatar];
    ++bots;
  };
  for (std::int32_t league : {10, 20})
    for (const Bot& bot : population.LeagueBots(league)) count(bot);
  for (const world::NpcClan& clan : population.Clans())
    for (const Bot& bot : population.ClanBots(clan.id)) count(bot);
  const double share = static_cast<double>(bots) / static_cast<double>(avatars.size());
  for (const std::string& avatar : avatars) {
    EXPECT_GE(worn[avatar], share / 2) << avatar << " of " << bots << " bots";
    EXPECT_LE(worn[avatar], share * 2) << avatar << " of " << bots << " bots";
  }
}

// A bot's face is that of its place in its group: the leaders of the NPC clans, each realm's king among
// them, wear faces of their own, and a clan's members and a league's bots differ from their neighbours,
// any run of them as long as the avatars are many wearing as many faces; the same after a restart.
TEST_F(WorldBotsTest, TheClansLeadersAndAGroupsNeighboursWearFacesOfTheirOwn) {
  RouteContext context = Direct();
  const std::size_t faces = game::GameData::Of(context).AvatarIds().size();
  ASSERT_GE(faces, static_cast<std::size_t>(BotPopulation::kNpcClans));
  auto group = [&](const std::vector<Bot>& bots, const std::string& name) {
    for (std::size_t from = 0; from < bots.size(); ++from) {
      std::set<std::string> run;
      for (std::size_t at = from; at < std::min(bots.size(), from + faces); ++at) run.insert(bots[at].avatar);
      EXPECT_EQ(run.size(), std::min(bots.size() - from, faces)) << name << " from its member " << from;
    }
  };
  auto world = [&] {
    BotPopulation population = BotPopulation::Of(Direct());
    std::vector<std::string> leaders;
    for (const world::NpcClan& clan : population.Clans()) {
      const std::vector<Bot> members = population.ClanBots(clan.id);
      leaders.push_back(members.front().avatar);
      group(members, clan.prefix);
    }
    for (std::int32_t league : {10, 20})
      group(population.LeagueBots(league), "league " + std::to_string(league));
    return leaders;
  };
  const std::vector<std::string> leaders = world();
  EXPECT_EQ(std::set<std::string>(leaders.begin(), leaders.end()).size(), leaders.size())
      << "each clan's leader wears a face of his own";
  RestartServer();
  EXPECT_EQ(world(), leaders);
}

// No two bots of the world go by one name, whether they stand in one clan, in two clans, in a league or
// in a clan and a league, so that a chat, a rating or a chess room never shows one name for two; and no
// bot takes a name a player of the server goes by.
TEST_F(WorldBotsTest, EveryBotOfTheWorldGoesByANameOfItsOwn) {
  const game::GameData& data = game::GameData::Of(Direct());
  auto whole = [&](const BotPopulation& population) {
    std::map<std::string, Bot> byId;
    for (const auto& league : data.Battler().GetAllLeagues())
      for (Bot& bot : population.LeagueBots(league->ID)) byId[bot.id] = std::move(bot);
    for (const world::NpcClan& clan : population.Clans())
      for (Bot& bot : population.ClanBots(clan.id)) byId[bot.id] = std::move(bot);
    return byId;
  };
  auto distinct = [](const std::map<std::string, Bot>& byId) {
    std::map<std::string, std::string> holder;
    for (const auto& [id, bot] : byId) {
      EXPECT_FALSE(bot.name.empty()) << id;
      auto [at, fresh] = holder.emplace(bot.name, id);
      EXPECT_TRUE(fresh) << "'" << bot.name << "' is the name of " << at->second << " and of " << id;
    }
  };
  BotPopulation population = BotPopulation::Of(Direct());
  const auto before = whole(population);
  ASSERT_GT(before.size(), 300u);
  distinct(before);
  // A bot found alone goes by the name it has among the others.
  for (const auto& [id, bot] : before) {
    auto found = population.Find(id);
    ASSERT_TRUE(found) << id;
    EXPECT_EQ(found->name, bot.name);
  }

  // A player who goes by a clan leader's name keeps it: that bot alone takes another, and its face,
  // level, heroes and deck stay as they were.
  RouteContext context = Direct();
  const Bot leader = population.ClanBots(population.Clans().front().id).front();
  game::PlayerRecord player = game::LoadOrCreatePlayer(context, NewPlayer().account);
  player.name = leader.name;
  game::SavePlayer(context, player);
  BotPopulation after = BotPopulation::Of(Direct());
  const auto renamed = whole(after);
  distinct(renamed);
  for (const auto& [id, bot] : renamed) {
    EXPECT_NE(bot.name, leader.name) << id;
    const Bot& was = before.at(id);
    if (id != leader.id) EXPECT_EQ(bot.name, was.name) << id;
    Bot named = bot;
    named.name = was.name;
    EXPECT_EQ(Describe(after, named), Describe(population, was)) << id;
  }
}

TEST_F(WorldBotsTest, APlayerIsNeverGivenABotsId) {
  RouteContext context = Direct();
  BotPopulation population = BotPopulation::Of(context);
  std::string botId = population.LeagueBots(10).front().id;
  std::string account = backend::CreateAccount(context, botId);
  EXPECT_NE(account, botId);
  EXPECT_FALSE(population.IsWorldId(account));
  for (int i = 0; i < 200; ++i) EXPECT_FALSE(world::IsWorldVersion(backend::NewGuid()));
}

}  // namespace
}  // namespace orvik::local_server::testing
