#include "local_server/world/bot_population.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "config/battler/battler_config.h"
#include "config/battler/battler_ui_config.h"
#include "config/constants/global_config.h"
#include "config/heroes/heroes_config.h"
#include "generic/time/time_span.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/game/game_data.h"
#include "local_server/game/realm/realm_players.h"
#include "local_server/server/database.h"
#include "local_server/server/route_table.h"
#include "local_server/world/bot_names.h"
#include "local_server/world/world_ids.h"
#include "local_server/world/world_random.h"
#include "model/clans/clan_logo.h"
#include "model/formulas/card_stats.h"
#include "model/formulas/hero_stats.h"
#include "model/formulas/periods.h"

namespace orvik::local_server::world {

using generic::Json;

// How a bot is drawn, in this order from the key of its id: region, name (3 draws), flag, avatar,
// level, ascensions, three best heroes (hero, level, rarity each), then its deck, party by party and
// slot by slot (card, stars, count). A clan is drawn from the key of its number: naming (4 draws),
// emblem (4), country, members, minimum level, age, influence, science. Adding a draw anywhere
// changes every bot after it, so new draws go at the end.
//
// A bot's avatar is the one of its place in its group, a clan's members or a league's bots: the group's
// members wear the visible avatars one after another in the table's order, from a first one of the
// group's, so that neighbours in a group's list differ and its first ten wear ten faces. The clans'
// first avatars are a shuffle of the table's places, so that the leaders of up to as many clans as there
// are avatars, each realm's king among them, wear faces of their own; a league's is drawn from its id.
// The avatar draw of the bot's own key is taken all the same, so that its later draws do not shift.
//
// A bot's name is its own in the world: the bots are taken in the world's order, the clans' members by
// their place in their clans (every leader first, then every clan's second, and so on) and then the
// leagues' bots league by league, and each keeps the name drawn from its key unless a player of the
// server or a bot before it holds it. Such a bot takes the first name not yet held of a drawn order of
// its region's names, then of all regions'. Its name draws are taken all the same.
namespace {

constexpr std::uint64_t kLeagueSalt = 1;
constexpr std::uint64_t kClanSalt = 2;
constexpr std::uint64_t kClanBotSalt = 3;
constexpr std::uint64_t kPointsSalt = 4;
constexpr std::uint64_t kRatingSalt = 5;
constexpr std::uint64_t kFaceSalt = 6;
constexpr std::uint64_t kNameSalt = 7;

// The strongest a bot may be drawn: a scale of 0 to 1000 that sets its level and its cards.
constexpr std::int32_t kMaxStrength = 1000;
// The strength from which a bot fills every slot of its parties with units in full stacks. Below it
// the parties hold fewer cards and the stacks shrink with the strength, down to one card of one, so
// that the bottom of the first league can be beaten by a new player's heroes.
constexpr std::int32_t kFullStacksStrength = 200;

// How many slots of a party a bot of that strength fills: at least one.
std::size_t FilledSlots(std::size_t slots, std::int32_t strength) {
  const auto filled = slots * static_cast<std::size_t>(std::clamp(strength, 0, kFullStacksStrength)) /
                      static_cast<std::size_t>(kFullStacksStrength);
  return std::clamp<std::size_t>(filled, std::min<std::size_t>(slots, 1), slots);
}

// The range a bot's unit stack is drawn from: the armies' minimum to twice that at full strength, and
// below it a range that grows with the square of the strength, slowly at first.
std::pair<std::int64_t, std::int64_t> StackRange(std::int64_t armies, std::int32_t strength) {
  const std::int64_t full = armies * 2;
  const std::int64_t part = std::clamp(strength, 0, kFullStacksStrength);
  const std::int64_t high = std::clamp<std::int64_t>(
      full * part * part / (std::int64_t{kFullStacksStrength} * kFullStacksStrength), 1, full);
  return {std::clamp<std::int64_t>(high / 2, 1, armies), high};
}

std::vector<std::shared_ptr<const config::BattlerHeroEntry>> PlayableCards(
    const config::IBattlerConfig& battler) {
  std::vector<std::shared_ptr<const config::BattlerHeroEntry>> cards;
  for (const auto& card : battler.GetAllHeroes()) {
    if (!card || !card->IsEnabled || card->IsHidden) continue;
    if (card->Type == battle_engine::CardType::Hero || card->Type == battle_engine::CardType::Unit)
      cards.push_back(card);
  }
  return cards;
}

// The region a bot of that key is drawn from, and the name drawn for it: the first four draws of its key.
std::pair<std::size_t, std::string> DrawRegionAndName(WorldRandom& random,
                                                      const std::vector<game::FlagGroup>& groups) {
  const std::int64_t region = random.Range(0, static_cast<std::int64_t>(groups.size()) - 1);
  std::string regionName = groups.empty() ? std::string() : groups[static_cast<std::size_t>(region)].name;
  return {static_cast<std::size_t>(std::max<std::int64_t>(region, 0)), DrawBotName(random, regionName)};
}

std::string Text(generic::DateTime time) { return backend::TimeText(time); }

// The avatar at `place` of a group whose members wear `avatars` one after another from `first`.
std::string GroupFace(const std::vector<std::string>& avatars, std::size_t first, std::int32_t place) {
  if (avatars.empty()) return {};
  return avatars[(first + static_cast<std::size_t>(std::max(place, 0))) % avatars.size()];
}

}  // namespace

BotPopulation::BotPopulation(std::uint64_t seed, const game::GameData& data)
    : _seed(seed), _data(data), _realm(data.FirstRealm().id) {}

BotPopulation BotPopulation::Of(const RouteContext& context) {
  BotPopulation population(context.settings.worldSeed, game::GameData::Of(context));
  population._realm = game::realm::CallerRealm(context);
  population._db = &context.db;
  return population;
}

const std::string& BotPopulation::OwnName(const std::string& botId, const std::string& drawn) const {
  if (!_names) _names = WorldNames();
  auto found = _names->find(botId);
  return found == _names->end() ? drawn : found->second;
}

namespace {

struct DrawnBot {
  std::uint64_t key = 0;
  std::string id;
  std::size_t region = 0;
  std::string name;
};

// The world's bots with their names settled among themselves, which depend on the seed and the data
// alone: drawn once a seed and kept with the data, since every request that reads a bot's name needs
// them and a world of some thousands of bots takes long to settle.
struct SettledNames {
  std::vector<DrawnBot> bots;                                       // in the world's order
  std::shared_ptr<const std::map<std::string, std::string>> names;  // by bot id
  std::set<std::string> held;
  // Where each settled name stands in `bots`.
  std::map<std::string, std::vector<std::size_t>> holders;
};

// Gives a bot whose name is held another one: the names of its region in a drawn order, walked from a
// place drawn from the bot's own key, so that one more name held elsewhere moves few others; then
// every region's; then its drawn name with a number of its own.
class NameTaker {
 public:
  NameTaker(std::uint64_t seed, const std::vector<game::FlagGroup>& groups, std::set<std::string>& held)
      : _seed(seed), _groups(groups), _held(held) {}

  std::string Another(const DrawnBot& bot) {
    std::optional<std::string> name = Next(bot, bot.region);
    if (!name) name = Next(bot, _groups.size());
    for (std::int32_t number = 2; !name; ++number) {
      std::string numbered = bot.name + ' ' + std::to_string(number);
      if (!_held.contains(numbered)) name = std::move(numbered);
    }
    _held.insert(*name);
    return *std::move(name);
  }

 private:
  // The names of a region in its drawn order; the region after the last is every region's.
  const std::vector<std::string>& Order(std::size_t region) {
    auto [at, made] = _orders.try_emplace(region);
    if (made) {
      at->second =
          BotNamesOf(region < _groups.size() ? std::string_view(_groups[region].name) : std::string_view());
      WorldRandom random(KeyOf(_seed, {kNameSalt, region}));
      random.Shuffle(at->second);
    }
    return at->second;
  }

  std::optional<std::string> Next(const DrawnBot& bot, std::size_t region) {
    const std::vector<std::string>& names = Order(region);
    if (names.empty()) return std::nullopt;
    WorldRandom random(KeyOf(bot.key, {kNameSalt}));
    const auto start = static_cast<std::size_t>(random.Range(0, static_cast<std::int64_t>(names.size()) - 1));
    for (std::size_t step = 0; step < names.size(); ++step) {
      const std::string& name = names[(start + step) % names.size()];
      if (!_held.contains(name)) return name;
    }
    return std::nullopt;
  }

  std::uint64_t _seed;
  const std::vector<game::FlagGroup>& _groups;
  std::set<std::string>& _held;
  std::map<std::size_t, std::vector<std::string>> _orders;
};

}  // namespace

std::shared_ptr<const std::map<std::string, std::string>> BotPopulation::WorldNames() const {
  const auto& groups = _data.FlagGroups();
  const std::shared_ptr<const SettledNames> settled = _data.OfWorldSeed<SettledNames>(_seed, [&] {
    auto made = std::make_shared<SettledNames>();
    std::vector<DrawnBot>& bots = made->bots;
    auto draw = [&](std::uint64_t key, WorldIdParts parts) {
      WorldRandom random(key);
      auto [region, name] = DrawRegionAndName(random, groups);
      bots.push_back({key, WorldId(_seed, parts), region, std::move(name)});
    };
    const std::vector<NpcClan> clans = Clans();
    for (std::int32_t index = 0; index < kMaxClanMembers; ++index)
      for (const NpcClan& clan : clans) {
        if (index >= clan.membersCount) continue;
        WorldIdParts parts{WorldIdKind::ClanBot, static_cast<std::uint16_t>(clan.number),
                           static_cast<std::uint8_t>(index)};
        draw(KeyOf(_seed, {kClanBotSalt, parts.group, parts.index}), parts);
      }
    // Every league's first bots are drawn before the seats beyond them, so that a league's seats added
    // later leave the names of the bots drawn before them as they were.
    const auto drawLeagueBots = [&](std::int32_t from, bool beyond) {
      for (const auto& league : _data.Battler().GetAllLeagues()) {
        if (!league || league->ID < 0 || league->ID > 0xffff) continue;
        const std::int32_t to = beyond ? LeagueSeats(*league) : std::min(kLeagueBots, LeagueSeats(*league));
        for (std::int32_t index = from; index < to; ++index) {
          WorldIdParts parts{WorldIdKind::LeagueBot, static_cast<std::uint16_t>(league->ID),
                             static_cast<std::uint8_t>(index)};
          draw(KeyOf(_seed, {kLeagueSalt, parts.group, parts.index}), parts);
        }
      }
    };
    drawLeagueBots(0, false);
    drawLeagueBots(kLeagueBots, true);

    // The bots' names are settled among themselves first, and only then does a bot whose name a
    // player goes by take another, so that a player's name moves that bot alone.
    auto names = std::make_shared<std::map<std::string, std::string>>();
    std::vector<const DrawnBot*> renamed;
    for (const DrawnBot& bot : bots) {
      if (made->held.insert(bot.name).second) {
        names->emplace(bot.id, bot.name);
      } else {
        renamed.push_back(&bot);
      }
    }
    NameTaker taker(_seed, groups, made->held);
    for (const DrawnBot* bot : renamed) names->emplace(bot->id, taker.Another(*bot));
    for (std::size_t place = 0; place < bots.size(); ++place)
      made->holders[names->at(bots[place].id)].push_back(place);
    made->names = std::move(names);
    return made;
  });
  if (_db == nullptr) return settled->names;
  std::set<std::string> players;
  std::vector<std::size_t> moved;
  auto stored = _db->Prepare("SELECT name FROM game_players");
  while (stored.Step()) {
    std::string name = stored.Text(0);
    if (auto found = settled->holders.find(name); found != settled->holders.end())
      moved.insert(moved.end(), found->second.begin(), found->second.end());
    players.insert(std::move(name));
  }
  if (moved.empty()) return settled->names;
  // A bot whose name a player goes by takes another, in the world's order, among the names that no
  // bot nor player holds.
  std::ranges::sort(moved);
  moved.erase(std::ranges::unique(moved).begin(), moved.end());
  std::set<std::string> held = settled->held;
  held.insert(players.begin(), players.end());
  auto names = std::make_shared<std::map<std::string, std::string>>(*settled->names);
  NameTaker taker(_seed, groups, held);
  for (std::size_t place : moved) (*names)[settled->bots[place].id] = taker.Another(settled->bots[place]);
  return names;
}

bool BotPopulation::IsWorldId(std::string_view id) const { return ReadWorldId(_seed, id).has_value(); }

Bot BotPopulation::MakeBot(std::uint64_t key, std::string id, std::int32_t strength) const {
  WorldRandom random(key);
  strength = std::clamp(strength, 0, kMaxStrength);
  Bot bot;
  bot.id = std::move(id);
  const auto& groups = _data.FlagGroups();
  auto [region, drawn] = DrawRegionAndName(random, groups);
  bot.name = OwnName(bot.id, drawn);
  if (groups.empty()) {
    random.Next();
    bot.country = "WOR";
  } else {
    bot.country = random.Pick(std::span<const std::string>(groups[static_cast<std::size_t>(region)].flags));
  }
  // The avatar's draw: the bot's place in its group chooses its face.
  random.Next();
  // Stronger bots have played further: the level grows with the strength, with some spread.
  const std::int32_t needed = _data.Battler().NeededReachedLevel();
  bot.level = static_cast<std::int32_t>(needed + strength * 2 + random.Range(0, 150));
  bot.ascensions = static_cast<std::int32_t>(random.Range(strength / 200, strength / 100 + 1));

  const auto& heroes = _data.Heroes().GetAllHeroes();
  for (int i = 0; i < 3; ++i) {
    std::int64_t pick = random.Range(0, static_cast<std::int64_t>(heroes.size()) - 1);
    std::int32_t level = static_cast<std::int32_t>(random.Range(bot.level / 4, bot.level / 2 + 1));
    std::int32_t rarity = static_cast<std::int32_t>(random.Range(0, 2 + strength / 250));
    if (heroes.empty()) continue;
    const auto& hero = heroes[static_cast<std::size_t>(pick)];
    if (!hero) continue;
    bool repeated =
        std::ranges::any_of(bot.heroes, [&](const BotHero& had) { return had.configId == hero->ID; });
    if (!repeated) bot.heroes.push_back({hero->ID, level, rarity});
  }

  const config::IBattlerConfig& battler = _data.Battler();
  const auto cards = PlayableCards(battler);
  const std::int32_t parties = std::max(battler.PartiesCount(), 0);
  const std::int32_t slots = std::max(battler.PartyHeroesCount(), 0);
  const auto [fewest, most] = StackRange(std::max(battler.ArmiesMinimum(), 1), strength);
  bot.deck.assign(static_cast<std::size_t>(parties), {});
  for (auto& party : bot.deck) {
    party.Cards.assign(static_cast<std::size_t>(slots), std::nullopt);
    // A party holds each card once: draw from the cards not yet in it.
    std::vector<std::size_t> left(cards.size());
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = i;
    const std::size_t filled = FilledSlots(party.Cards.size(), strength);
    for (std::size_t index = 0; index < party.Cards.size(); ++index) {
      auto& slot = party.Cards[index];
      std::int64_t pick = random.Range(0, static_cast<std::int64_t>(left.size()) - 1);
      std::int32_t stars = static_cast<std::int32_t>(random.Range(1, 1 + strength / 250));
      std::int64_t count = random.Range(fewest, most);
      // The slots a weak bot leaves empty take their draws all the same, so that later draws do not shift.
      if (left.empty() || index >= filled) continue;
      const auto& entry = cards[left[static_cast<std::size_t>(pick)]];
      left.erase(left.begin() + pick);
      model::BattlerCardData card;
      card.Id = entry->ID;
      card.Rarity = entry->InitialRarity;
      card.Stars = stars;
      card.Count = entry->Type == battle_engine::CardType::Unit ? count : 1;
      // The deck's power is its cards' scaled power, as the card screens reckon it.
      auto scale = model::card_stats::ScaleOf(_data.BattlerUI(), card.Rarity, card.Stars, 0, 0, card.Count);
      bot.defensePower += model::card_stats::Scale(*entry, scale).power;
      slot = std::move(card);
    }
  }
  return bot;
}

std::int32_t BotPopulation::LeagueSeats(const config::BattlerLeagueEntry& league) {
  return std::clamp(league.Players > 0 ? league.Players : kLeagueBots, 1, 0xff);
}

std::int32_t BotPopulation::LeagueSeats(std::int32_t leagueId) const {
  const auto league = _data.Battler().GetLeagueEntry(leagueId);
  return league ? LeagueSeats(*league) : 0;
}

std::vector<Bot> BotPopulation::LeagueBots(std::int32_t leagueId) const {
  std::vector<Bot> bots;
  const std::int32_t seats = LeagueSeats(leagueId);
  bots.reserve(static_cast<std::size_t>(seats));
  for (std::int32_t index = 0; index < seats; ++index) {
    auto bot = LeagueBot(leagueId, index);
    if (!bot) break;
    bots.push_back(*std::move(bot));
  }
  return bots;
}

bool BotPopulation::IsLeague(std::int32_t leagueId) const {
  const auto leagues = _data.Battler().GetAllLeagues();
  return leagueId >= 0 && leagueId <= 0xffff &&
         std::ranges::any_of(leagues, [&](const auto& league) { return league && league->ID == leagueId; });
}

std::optional<Bot> BotPopulation::LeagueBot(std::int32_t leagueId, std::int32_t index) const {
  const auto leagues = _data.Battler().GetAllLeagues();
  auto found =
      std::ranges::find_if(leagues, [&](const auto& league) { return league && league->ID == leagueId; });
  if (found == leagues.end() || leagueId < 0 || leagueId > 0xffff || index < 0 ||
      index >= LeagueSeats(**found))
    return std::nullopt;
  const std::int32_t seats = LeagueSeats(**found);
  // Each league up the table holds stronger bots; within a league the first are the strongest. Each
  // bot is drawn from its own key, so one is drawn alone as it is among the others.
  const auto step = kMaxStrength / static_cast<std::int32_t>(std::max<std::size_t>(leagues.size(), 1));
  const auto base = static_cast<std::int32_t>(found - leagues.begin()) * step;
  WorldIdParts parts{WorldIdKind::LeagueBot, static_cast<std::uint16_t>(leagueId),
                     static_cast<std::uint8_t>(index)};
  std::int32_t strength = base + step * (seats - index) / seats;
  Bot bot = MakeBot(KeyOf(_seed, {kLeagueSalt, parts.group, parts.index}), WorldId(_seed, parts), strength);
  bot.leagueId = leagueId;
  const auto& avatars = _data.AvatarIds();
  WorldRandom faces(KeyOf(_seed, {kFaceSalt, kLeagueSalt, parts.group}));
  const auto first = faces.Range(0, static_cast<std::int64_t>(avatars.size()) - 1);
  bot.avatar = GroupFace(avatars, static_cast<std::size_t>(first), index);
  return bot;
}

NpcClan BotPopulation::MakeClan(std::int32_t number) const {
  WorldRandom random(KeyOf(_seed, {kClanSalt, static_cast<std::uint64_t>(number)}));
  NpcClan clan;
  clan.number = number;
  clan.id = WorldId(_seed, {WorldIdKind::NpcClan, static_cast<std::uint16_t>(number), 0});
  ClanNaming naming = DrawClanNaming(random);
  clan.name = std::move(naming.name);
  clan.prefix = std::move(naming.prefix);
  clan.description = std::move(naming.description);
  model::ClanLogo logo;
  logo.BaseColorIndex = static_cast<std::int32_t>(random.Range(0, 7));
  logo.BaseSpriteIndex = static_cast<std::int32_t>(random.Range(1, 8));
  logo.LogoColorIndex = static_cast<std::int32_t>(random.Range(0, 7));
  logo.LogoSpriteIndex = static_cast<std::int32_t>(random.Range(0, 11));
  clan.emblem = logo.ToString();
  const auto& groups = _data.FlagGroups();
  std::int64_t group = random.Range(0, static_cast<std::int64_t>(groups.size()) - 1);
  clan.country = groups.empty() ? "WOR" : groups[static_cast<std::size_t>(group)].flags.front();
  clan.membersCount = static_cast<std::int32_t>(random.Range(kMinClanMembers, kMaxClanMembers));
  clan.maxMembers = kMaxClanMembers;
  clan.minLevel = static_cast<std::int32_t>(random.Range(0, 10)) * 50;
  // Founded some weeks before the reference week, so that its age does not hang on the clock.
  clan.createdAt = model::periods::ReferenceStart() -
                   generic::TimeSpan::FromDays(static_cast<double>(random.Range(30, 700)));
  // Its points as its members would have earned them: influence from the arena's fights, ten a win, and
  // science from the upgrades' points, in hundreds; a clan that asks a higher level has fought and
  // studied more, member for member.
  const std::int64_t members = clan.membersCount;
  const std::int64_t seniority = 100 + clan.minLevel / 5;  // in hundredths: 100 to 200
  clan.influencePoints = members * random.Range(3, 30) * 10 * seniority / 100;
  clan.sciencePoints = members * random.Range(2, 25) * 100 * seniority / 100;
  return clan;
}

std::vector<NpcClan> BotPopulation::Clans() const {
  std::vector<NpcClan> clans;
  clans.reserve(kNpcClans);
  for (std::int32_t number = 0; number < kNpcClans; ++number) clans.push_back(MakeClan(number));
  return clans;
}

std::optional<NpcClan> BotPopulation::Clan(std::string_view clanId) const {
  auto parts = ReadWorldId(_seed, clanId);
  if (!parts || parts->kind != WorldIdKind::NpcClan || parts->group >= kNpcClans) return std::nullopt;
  return MakeClan(parts->group);
}

Bot BotPopulation::MakeClanBot(const NpcClan& clan, std::int32_t index) const {
  WorldIdParts parts{WorldIdKind::ClanBot, static_cast<std::uint16_t>(clan.number),
                     static_cast<std::uint8_t>(index)};
  // The leader and the officers are the strongest; a clan as a whole is stronger the higher it asks.
  std::int32_t strength = clan.minLevel + (kMaxClanMembers - index) * 10;
  Bot bot = MakeBot(KeyOf(_seed, {kClanBotSalt, parts.group, parts.index}), WorldId(_seed, parts), strength);
  bot.clanId = clan.id;
  const auto& avatars = _data.AvatarIds();
  std::vector<std::size_t> firsts(avatars.size());
  for (std::size_t place = 0; place < firsts.size(); ++place) firsts[place] = place;
  WorldRandom faces(KeyOf(_seed, {kFaceSalt, kClanSalt}));
  faces.Shuffle(firsts);
  if (!firsts.empty())
    bot.avatar = GroupFace(avatars, firsts[static_cast<std::size_t>(clan.number) % firsts.size()], index);
  bot.level = std::max(bot.level, clan.minLevel);
  // A clan fills its three admins' places, as many as a clan may have: a clan that holds the Dark Castle
  // names one on each of its three outposts.
  if (index == 0) {
    bot.rank = model::ClanRank::Leader;
  } else if (index <= 3) {
    bot.rank = model::ClanRank::Admin;
  } else if (index <= 5) {
    bot.rank = model::ClanRank::Elder;
  } else if (index <= 12) {
    bot.rank = model::ClanRank::Warrior;
  } else if (index < clan.membersCount - 2) {
    bot.rank = model::ClanRank::Member;
  } else {
    bot.rank = model::ClanRank::Novice;
  }
  // Members joined one after another since the clan's founding, the leader first.
  bot.memberSince = clan.createdAt + generic::TimeSpan::FromDays(static_cast<double>(index) * 3);
  return bot;
}

std::vector<Bot> BotPopulation::ClanBots(std::string_view clanId) const {
  std::vector<Bot> bots;
  auto clan = Clan(clanId);
  if (!clan) return bots;
  bots.reserve(static_cast<std::size_t>(clan->membersCount));
  for (std::int32_t index = 0; index < clan->membersCount; ++index) bots.push_back(MakeClanBot(*clan, index));
  return bots;
}

std::vector<std::string> BotPopulation::ClanBotIds(std::string_view clanId) const {
  std::vector<std::string> ids;
  auto clan = Clan(clanId);
  if (!clan) return ids;
  ids.reserve(static_cast<std::size_t>(clan->membersCount));
  for (std::int32_t index = 0; index < clan->membersCount; ++index) {
    WorldIdParts parts{WorldIdKind::ClanBot, static_cast<std::uint16_t>(clan->number),
                       static_cast<std::uint8_t>(index)};
    ids.push_back(WorldId(_seed, parts));
  }
  return ids;
}

namespace {

// What `BotPopulation::AllClanBotIds` keeps with the data.
struct ClanBotIdList {
  std::vector<std::string> ids;
};

}  // namespace

std::shared_ptr<const std::vector<std::string>> BotPopulation::AllClanBotIds() const {
  const std::shared_ptr<const ClanBotIdList> kept = _data.OfWorldSeed<ClanBotIdList>(_seed, [&] {
    auto made = std::make_shared<ClanBotIdList>();
    for (const NpcClan& clan : Clans()) {
      for (std::string& id : ClanBotIds(clan.id)) made->ids.push_back(std::move(id));
    }
    return made;
  });
  return {kept, &kept->ids};
}

std::optional<Bot> BotPopulation::Find(std::string_view botId) const {
  auto parts = ReadWorldId(_seed, botId);
  if (!parts) return std::nullopt;
  if (parts->kind == WorldIdKind::LeagueBot) {
    return LeagueBot(parts->group, parts->index);
  }
  if (parts->kind == WorldIdKind::ClanBot) {
    if (parts->group >= kNpcClans) return std::nullopt;
    NpcClan clan = MakeClan(parts->group);
    if (parts->index >= clan.membersCount) return std::nullopt;
    return MakeClanBot(clan, parts->index);
  }
  return std::nullopt;
}

std::int32_t BotPopulation::LeaguePoints(const Bot& bot, std::int32_t period) const {
  auto parts = ReadWorldId(_seed, bot.id);
  if (!parts || bot.leagueId == 0) return 0;
  WorldRandom random(
      KeyOf(_seed, {kPointsSalt, parts->group, parts->index, static_cast<std::uint32_t>(period)}));
  // The first bots of a league lead it, with a week's luck on top.
  // The lead runs from 90 for the strongest down to 3 for the weakest whatever the league's seats, as
  // it did over thirty bots, so that a player of fewer than 3 points ties no bot.
  const std::int32_t seats = std::max(LeagueSeats(bot.leagueId), 2);
  std::int32_t lead = 3 + (seats - 1 - parts->index) * 87 / (seats - 1);
  return lead + static_cast<std::int32_t>(random.Range(0, 40));
}

Rivals BotPopulation::LeagueRivals(std::int32_t period) const {
  return [population = *this, period](std::int32_t leagueId) {
    std::vector<std::pair<std::string, std::int64_t>> rivals;
    if (!population.IsLeague(leagueId)) return rivals;
    // The league holds its table's players: each stored player of the week takes the seat of its
    // weakest bot still seated.
    std::int32_t seats = population.LeagueSeats(leagueId);
    if (population._db != nullptr) {
      auto stored = population._db->Prepare(
          "SELECT COUNT(*) FROM world_standings WHERE board = ? AND period = ? AND grp = ?");
      stored.Bind(1, std::string(kLeagueBoard)).Bind(2, static_cast<std::int64_t>(period));
      stored.Bind(3, static_cast<std::int64_t>(leagueId));
      if (stored.Step()) seats -= static_cast<std::int32_t>(std::min<std::int64_t>(stored.Int(0), seats));
    }
    // A bot's points come of its id and league alone, so the bots themselves are not drawn.
    for (std::int32_t index = 0; index < seats; ++index) {
      Bot bot;
      bot.id = WorldId(population._seed, {WorldIdKind::LeagueBot, static_cast<std::uint16_t>(leagueId),
                                          static_cast<std::uint8_t>(index)});
      bot.leagueId = leagueId;
      rivals.emplace_back(bot.id, population.LeaguePoints(bot, period));
    }
    return rivals;
  };
}

std::int64_t BotPopulation::RatingPoints(const Bot& bot, std::int32_t period, std::int32_t ratingId) const {
  auto parts = ReadWorldId(_seed, bot.id);
  if (!parts || bot.clanId.empty()) return 0;
  WorldRandom random(
      KeyOf(_seed, {kRatingSalt, parts->group, parts->index, static_cast<std::uint32_t>(period),
                    static_cast<std::uint32_t>(ratingId)}));
  // A bot of higher levels plays through more of them in a week, with the week's luck on top.
  return bot.level / 4 + random.Range(0, 120);
}

Rivals BotPopulation::RatingRivals(std::int32_t period) const {
  return [population = *this, period](std::int32_t ratingId) {
    std::vector<std::pair<std::string, std::int64_t>> rivals;
    for (const NpcClan& clan : population.Clans())
      for (const Bot& bot : population.ClanBots(clan.id))
        rivals.emplace_back(bot.id, population.RatingPoints(bot, period, ratingId));
    return rivals;
  };
}

Json BotPopulation::CardJson(const model::BattlerCardData& card) {
  Json json = Json::MakeObject();
  json.Set("config_id", card.Id);
  json.Set("rarity", card.Rarity);
  json.Set("stars", card.Stars);
  json.Set("count", card.Count);
  json.Set("guild_rank", card.GuildRank);
  json.Set("valor_rank", card.Valor);
  return json;
}

Json BotPopulation::DeckJson(const model::BattlerDeckParties& deck) {
  Json parties = Json::MakeArray();
  for (const auto& party : deck) {
    Json cards = Json::MakeArray();
    for (const auto& card : party.Cards) cards.Push(card ? CardJson(*card) : Json());
    parties.Push(std::move(cards));
  }
  return parties;
}

Json BotPopulation::ClanJson(const NpcClan& clan, bool details) const {
  Json json = Json::MakeObject();
  json.Set("id", clan.id);
  json.Set("name", clan.name);
  json.Set("prefix", clan.prefix);
  json.Set("emblem", clan.emblem);
  json.Set("privacy", static_cast<std::int32_t>(model::ClanPrivacy::Npc));
  if (details) {
    json.Set("description", clan.description);
    json.Set("country", clan.country);
    json.Set("min_level", clan.minLevel);
    json.Set("max_users", clan.maxMembers);
    json.Set("nb_users", clan.membersCount);
    json.Set("science_points", clan.sciencePoints);
    json.Set("influence_points", clan.influencePoints);
    json.Set("created_at", Text(clan.createdAt));
    json.Set("realm_id", _realm);
  }
  return json;
}

Json BotPopulation::ProfileJson(const Bot& bot, std::int32_t period) const {
  Json json = Json::MakeObject();
  json.Set("id", bot.id);
  json.Set("name", bot.name);
  json.Set("avatar_url", bot.avatar);
  // Bots stand in for other players, so they carry no NPC mark of their own.
  json.Set("role", static_cast<std::int32_t>(model::PlayerFlag::None));
  json.Set("country", bot.country);
  json.Set("max_reached_level", bot.level);
  json.Set("ascension_count", bot.ascensions);
  json.Set("realm_id", _realm);
  Json heroes = Json::MakeArray();
  model::LevelMilestones milestones(_data.Global().HeroDPSMultipliers());
  for (const BotHero& hero : bot.heroes) {
    Json entry = Json::MakeObject();
    entry.Set("id", hero.configId);
    if (auto config = _data.Heroes().GetHeroEntry(hero.configId))
      entry.Set("dps_value", generic::ToJsonValue(model::hero_stats::ProfileDps(
                                 _data.Heroes(), *config, milestones, hero.level, 0, 0, hero.rarity)));
    entry.Set("level", hero.level);
    entry.Set("rarity", hero.rarity);
    heroes.Push(std::move(entry));
  }
  json.Set("best_heroes", std::move(heroes));
  json.Set("has_defence", !bot.deck.empty());
  if (bot.leagueId != 0) {
    Json league = Json::MakeObject();
    league.Set("league_id", bot.leagueId);
    league.Set("points", LeaguePoints(bot, period));
    json.Set("battler_score_info", std::move(league));
  }
  if (!bot.clanId.empty()) {
    if (auto clan = Clan(bot.clanId)) {
      Json info = ClanJson(*clan, false);
      info.Set("clan_role", static_cast<std::int32_t>(bot.rank));
      info.Set("member_since", Text(bot.memberSince));
      json.Set("clan_info", std::move(info));
    }
  }
  return json;
}

}  // namespace orvik::local_server::world
