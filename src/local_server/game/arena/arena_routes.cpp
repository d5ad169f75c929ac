#include "local_server/game/arena/arena_routes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "config/arena/clan_arena_config.h"
#include "config/constants/global_config.h"
#include "config/enumerations/enumerations.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/pvp/pvp_config.h"
#include "generic/time/clock.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/game/achievements/achievement_store.h"
#include "local_server/game/chat/chat_routes.h"
#include "local_server/game/clans/influence_store.h"
#include "local_server/game/fight_bounds.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/loot/loot_packs.h"
#include "local_server/game/player_store.h"
#include "local_server/game/quests/quest_store.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/database.h"
#include "local_server/world/calendar.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/clan_store.h"
#include "local_server/world/letter_store.h"
#include "local_server/world/world_random.h"
#include "model/formulas/arena_chests.h"

namespace orvik::local_server::game::arena {

using generic::DateTime;
using generic::Json;

namespace {

constexpr std::uint64_t kLostHeroDraw = 0x4152'454e'0001ULL;
constexpr std::uint64_t kOpponentDraw = 0x4152'454e'0002ULL;
constexpr std::int32_t kOrdinary = 2147483647;
// Hours a hero lost in the arena stays out of play when the revive table names none.
constexpr std::int32_t kDefaultDeathHours = 12;
// The longest name or flag a fight keeps from the request.
constexpr std::size_t kMaxText = 64;

struct Member {
  std::int32_t round = 1;
  std::int64_t fights = 0;  // fights started, the open one included
  bool open = false;
  std::int64_t lockedUntil = 0;
  std::int32_t skipped = 0;
  std::int64_t skippedDay = -1;
  std::int64_t skippedAt = 0;
  std::int64_t chestsMade = 0;
};

struct Chest {
  std::string id;
  std::int32_t configId = 0;
  std::int64_t createdAt = 0;
  std::int64_t unlockedAt = 0;
  std::int32_t progressLeft = kOrdinary;
  bool Special() const { return progressLeft != kOrdinary; }
};

Member ReadMember(RouteContext& context, const std::string& account) {
  Statement read = context.db.Prepare(
      "SELECT round, fights, open, locked_until, skipped, skipped_day, skipped_at, chests_made "
      "FROM arena_members WHERE account_uid = ?");
  read.Bind(1, account);
  Member member;
  if (read.Step()) {
    member.round = static_cast<std::int32_t>(read.Int(0));
    member.fights = read.Int(1);
    member.open = read.Int(2) != 0;
    member.lockedUntil = read.Int(3);
    member.skipped = static_cast<std::int32_t>(read.Int(4));
    member.skippedDay = read.Int(5);
    member.skippedAt = read.Int(6);
    member.chestsMade = read.Int(7);
  }
  // The skips of an earlier realm day no longer raise the price.
  if (member.skippedDay != world::Calendar::Day(context)) member.skipped = 0;
  return member;
}

void SaveMember(RouteContext& context, const std::string& account, const Member& member);
std::optional<model::HeroData> LoseHero(RouteContext& context, const std::string& account,
                                        std::int64_t fight);

// What a lost fight costs: influence, the round, a hero, and the arena for a while from the fight's end.
std::optional<model::HeroData> Defeat(RouteContext& context, const std::string& account, Member& member,
                                      clans::MemberInfluence& influence, generic::DateTime end) {
  influence.points = std::max<std::int64_t>(0, influence.points - kDefeatInfluence);
  member.round = 1;
  member.open = false;
  member.lockedUntil = (end + generic::TimeSpan::FromMinutes(kDefeatLockMinutes)).Ticks();
  return LoseHero(context, account, member.fights);
}

// A players' clan's influence moves with each fight of its member's by what the fight moved his own,
// never below none; what he brought it stays the clan's when he leaves. An NPC clan keeps its drawn figure.
void MoveClanInfluence(RouteContext& context, const std::string& account, std::int64_t change) {
  if (change == 0) return;
  const auto membership = world::MembershipOf(context, account);
  if (!membership) return;
  std::optional<world::ClanRecord> clan = world::FindClan(context, membership->clanId);
  if (!clan || clan->npc) return;
  clan->influencePoints = std::max<std::int64_t>(0, clan->influencePoints + change);
  world::SaveClan(context, *clan);
}

// The flag a letter shows of an arena opponent: the first of its flag group, the game's own default
// where the table gives none (the flag its fight showed is the client's draw, which is not kept).
std::string OpponentFlag(const RouteContext& context, const std::string& name) {
  const config::IPVPConfig& pvp = GameData::Of(context).PVP();
  const auto row = pvp.Names().find(name);
  const auto group = row != pvp.Names().end() ? pvp.Flags().find(row->second.first) : pvp.Flags().end();
  if (group != pvp.Flags().end() && !group->second.empty()) return group->second.front();
  return config::PVPConfig::DefaultFlag;
}

// A fight that its client left was answered to no request: the player is told by letter of the
// opponent who won it, the influence it cost and the hero it took.
void PostLeftFightDefeat(RouteContext& context, const std::string& account, const std::string& opponent,
                         std::int64_t lostInfluence, const std::optional<model::HeroData>& lost) {
  world::Letter letter;
  letter.type = "pvp_arena";
  letter.body.Set("subtype", "defeat");
  letter.body.Set("opponent_name", opponent);
  letter.body.Set("opponent_flag", OpponentFlag(context, opponent));
  letter.body.Set("lost_influence", lostInfluence);
  Json heroes = Json::MakeArray();
  if (lost) heroes.Push(Json(static_cast<std::int64_t>(lost->ConfigId)));
  letter.body.Set("lost_heroes", std::move(heroes));
  world::PostLetter(context, account, letter);
}

// The member, with a fight that ran out of its clock and of the time its report may take counted lost:
// its client left it, by a quit or a lost connection. So is a fight that has no clock, which a fight of
// another kind begun over it ended. The count is the same whenever it is made, and the player hears of
// it by letter, but for a fight begun before its opponent was kept.
Member LoadMember(RouteContext& context, const std::string& account) {
  Member member = ReadMember(context, account);
  if (!member.open) return member;
  const std::optional<DateTime> start = fights::StartOf(context, account, fights::FightKind::Arena);
  const DateTime end = start ? *start + generic::TimeSpan::FromSeconds(fights::FightTimerSeconds(
                                            context, account, fights::FightKind::Arena))
                             : context.clock.UtcNow();
  if (start && context.clock.UtcNow() < end + generic::TimeSpan::FromSeconds(fights::kReportSeconds))
    return member;
  const std::optional<fights::FightOpponent> opponent =
      fights::OpponentOf(context, account, fights::FightKind::Arena);
  clans::MemberInfluence influence = clans::LoadMemberInfluence(context, account);
  const std::int64_t pointsBefore = influence.points;
  ++influence.battlesFought;
  const std::optional<model::HeroData> lost = Defeat(context, account, member, influence, end);
  clans::SaveMemberInfluence(context, account, influence);
  MoveClanInfluence(context, account, influence.points - pointsBefore);
  SaveMember(context, account, member);
  fights::End(context, account, fights::FightKind::Arena);
  if (opponent) PostLeftFightDefeat(context, account, opponent->name, pointsBefore - influence.points, lost);
  return member;
}

void SaveMember(RouteContext& context, const std::string& account, const Member& member) {
  context.db
      .Prepare(
          "INSERT INTO arena_members (account_uid, round, fights, open, locked_until, skipped, skipped_day,"
          " skipped_at, chests_made) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (account_uid) DO UPDATE "
          "SET"
          " round = excluded.round, fights = excluded.fights, open = excluded.open,"
          " locked_until = excluded.locked_until, skipped = excluded.skipped, skipped_day = "
          "excluded.skipped_day,"
          " skipped_at = excluded.skipped_at, chests_made = excluded.chests_made")
      .Bind(1, account)
      .Bind(2, member.round)
      .Bind(3, member.fights)
      .Bind(4, member.open ? 1 : 0)
      .Bind(5, member.lockedUntil)
      .Bind(6, member.skipped)
      .Bind(7, member.skippedDay)
      .Bind(8, member.skippedAt)
      .Bind(9, member.chestsMade)
      .Run();
}

std::vector<Chest> LoadChests(RouteContext& context, const std::string& account) {
  Statement read = context.db.Prepare(
      "SELECT id, config_id, created_at, unlocked_at, progress_left FROM arena_chests WHERE account_uid = ?"
      " ORDER BY created_at, id");
  read.Bind(1, account);
  std::vector<Chest> chests;
  while (read.Step())
    chests.push_back(Chest{read.Text(0), static_cast<std::int32_t>(read.Int(1)), read.Int(2), read.Int(3),
                           static_cast<std::int32_t>(read.Int(4))});
  return chests;
}

void SaveChest(RouteContext& context, const std::string& account, const Chest& chest) {
  context.db
      .Prepare(
          "INSERT INTO arena_chests (account_uid, id, config_id, created_at, unlocked_at, progress_left)"
          " VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (account_uid, id) DO UPDATE SET"
          " unlocked_at = excluded.unlocked_at, progress_left = excluded.progress_left")
      .Bind(1, account)
      .Bind(2, chest.id)
      .Bind(3, chest.configId)
      .Bind(4, chest.createdAt)
      .Bind(5, chest.unlockedAt)
      .Bind(6, chest.progressLeft)
      .Run();
}

void RemoveChest(RouteContext& context, const std::string& account, const std::string& id) {
  context.db.Prepare("DELETE FROM arena_chests WHERE account_uid = ? AND id = ?")
      .Bind(1, account)
      .Bind(2, id)
      .Run();
}

Json ChestJson(const Chest& chest) {
  Json json = Json::MakeObject();
  json.Set("id", chest.id);
  json.Set("config_id", chest.configId);
  json.Set("created_at", backend::TimeText(DateTime(chest.createdAt)));
  if (chest.unlockedAt > 0) json.Set("unlocked_at", backend::TimeText(DateTime(chest.unlockedAt)));
  if (chest.Special()) json.Set("special_progress_left", chest.progressLeft);
  return json;
}

std::int64_t Now(const RouteContext& context) { return context.clock.UtcNow().Ticks(); }

std::optional<std::string> ShortText(const Json& body, const char* key) {
  const Json* value = body.Find(key);
  if (value == nullptr || value->IsNull()) return std::nullopt;
  if (!value->IsString() || value->AsString().empty() || value->AsString().size() > kMaxText)
    Refuse(400, std::string(key) + " is a short text");
  return value->AsString();
}

std::int32_t DeathHours(const RouteContext& context) {
  for (const config::ReviveEntry& row : GameData::Of(context).Heroes().ReviveData())
    if (row.Hours > 0) return row.Hours;
  return kDefaultDeathHours;
}

// The hero a lost fight takes out of play: one of the member's own active damage heroes, drawn for
// this fight; none when there is no such hero.
std::optional<model::HeroData> LoseHero(RouteContext& context, const std::string& account,
                                        std::int64_t fight) {
  const config::IHeroesConfig& heroes = GameData::Of(context).Heroes();
  std::vector<model::HeroData> candidates;
  for (const model::HeroData& hero : LoadHeroes(context, account)) {
    const auto entry = heroes.GetHeroEntry(hero.ConfigId);
    if (entry != nullptr && entry->Type == config::HeroType::DPS && hero.IsActiveAndNotShared())
      candidates.push_back(hero);
  }
  if (candidates.empty()) return std::nullopt;
  std::uint64_t key = 14695981039346656037ULL;
  for (unsigned char c : account) key = (key ^ c) * 1099511628211ULL;
  world::WorldRandom random(
      world::KeyOf(context.settings.worldSeed, {kLostHeroDraw, key, static_cast<std::uint64_t>(fight)}));
  model::HeroData lost = random.Pick(std::span<const model::HeroData>(candidates));
  lost.State = model::HeroState::Dead;
  lost.DeadUntil = context.clock.UtcNow() + generic::TimeSpan::FromHours(DeathHours(context));
  SaveHero(context, account, lost);
  return lost;
}

// The chest a win of that round places: the enabled chests by id, a later round a later chest. A
// league's special chest is no round's: it comes by its league's wins, counted down apart.
std::shared_ptr<const config::ArenaChestEntry> ChestOfRound(const config::IClanArenaConfig& arena,
                                                            std::int32_t round) {
  std::set<std::int32_t> special;
  for (const auto& [id, league] : arena.AllLeagues())
    if (league != nullptr && league->SpecialChestID > 0) special.insert(league->SpecialChestID);
  std::vector<std::shared_ptr<const config::ArenaChestEntry>> chests;
  for (std::int32_t id = 1; id <= 100; ++id)
    if (auto chest = arena.GetChestEntry(id); chest != nullptr && chest->IsEnabled && !special.contains(id))
      chests.push_back(chest);
  if (chests.empty()) return nullptr;
  const std::size_t index =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(round, 1) - 1), chests.size() - 1);
  return chests[index];
}

// The opponent of a new fight: the client draws it from the names table and names it, and the server
// takes only a name of that table; with none named, the server draws one for this player and fight.
// Its level is kept with the fight's start, the player's highest reached level of now where the table
// gives none.
fights::FightOpponent ArenaOpponent(RouteContext& context, const std::string& account, std::int64_t fight,
                                    const std::optional<std::string>& name) {
  const auto& names = GameData::Of(context).PVP().Names();
  if (names.empty()) Refuse(409, "No opponents are configured");
  auto chosen = name ? names.find(*name) : names.end();
  if (name && chosen == names.end()) Refuse(409, "The opponent is not one the arena draws");
  if (chosen == names.end()) {
    std::uint64_t key = 14695981039346656037ULL;
    for (unsigned char c : account) key = (key ^ c) * 1099511628211ULL;
    world::WorldRandom random(
        world::KeyOf(context.settings.worldSeed, {kOpponentDraw, key, static_cast<std::uint64_t>(fight)}));
    std::vector<std::string> all;
    for (const auto& [opponent, row] : names) all.push_back(opponent);
    chosen = names.find(random.Pick(std::span<const std::string>(all)));
  }
  return fights::FightOpponent{
      chosen->first,
      fights::OpponentLevel(chosen->second.second, LoadOrCreatePlayer(context, account).maxReachedLevel)};
}

// The weakest the running fight's opponent may be: the one kept with its start, or for a fight begun
// before opponents were kept, the weakest of the table.
std::int32_t LeastOpponentLevel(RouteContext& context, const std::string& account) {
  if (const auto opponent = fights::OpponentOf(context, account, fights::FightKind::Arena))
    return opponent->level;
  const std::int64_t own = LoadOrCreatePlayer(context, account).maxReachedLevel;
  std::int32_t least = fights::OpponentLevel(0, own);
  for (const auto& [name, row] : GameData::Of(context).PVP().Names())
    least = std::min(least, fights::OpponentLevel(row.second, own));
  return least;
}

void RequireMember(RouteContext& context, const GameCall& call) {
  if (!world::MembershipOf(context, call.accountUid)) Forbidden("Only a clan's members fight in its arena");
}

Json Start(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  RequireMember(context, call);
  const Json body = ObjectBody(request);
  const std::optional<std::string> name = ShortText(body, "name");
  const std::optional<std::string> flag = ShortText(body, "flag");
  Member member = LoadMember(context, call.accountUid);
  if (member.lockedUntil > Now(context)) Refuse(409, "The arena is locked");
  // A fight begun is reported or runs out; another is not begun over it.
  if (member.open) Refuse(409, "An arena fight is running");
  // The game begins an arena fight only with a damage hero in play, whom a defeat may take.
  if (!HasActiveDamageHero(context, call.accountUid)) Refuse(409, "No damage hero is in play");
  member.open = true;
  ++member.fights;
  const fights::FightOpponent against = ArenaOpponent(context, call.accountUid, member.fights, name);
  SaveMember(context, call.accountUid, member);
  fights::Begin(context, call.accountUid, fights::FightKind::Arena, against);
  Json opponent = Json::MakeObject();
  opponent.Set("name", against.name);
  opponent.Set("flag", flag.value_or(""));
  Json pvp = Json::MakeObject();
  pvp.Set("opponent", std::move(opponent));
  Json reply = Json::MakeObject();
  reply.Set("pvp", std::move(pvp));
  reply.Set("user_influence", InfluenceJson(context, call.accountUid));
  return reply;
}

Json Finish(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const Json body = ObjectBody(request);
  const bool victory = ReadCount(body, "result", 0, 1) == 0;
  Member member = LoadMember(context, call.accountUid);
  if (!member.open) Refuse(409, "No arena fight is running");
  const config::IClanArenaConfig& arena = GameData::Of(context).ClanArena();
  if (victory) {
    const auto round = arena.GetRoundEntry(member.round);
    fights::RequireWinnable(
        context, call.accountUid, fights::FightKind::Arena,
        fights::LeastPvpOpponent(GameData::Of(context).PVP(), LeastOpponentLevel(context, call.accountUid),
                                 true, round != nullptr ? round->Difficulty : 1.0));
  }
  member.open = false;
  fights::End(context, call.accountUid, fights::FightKind::Arena);
  clans::MemberInfluence influence = clans::LoadMemberInfluence(context, call.accountUid);
  const std::int64_t pointsBefore = influence.points;
  ++influence.battlesFought;
  Json pending = Json::MakeArray();
  std::int64_t hearts = 0;
  if (victory) {
    ++influence.battlesWon;
    const auto league = arena.FindLeague(influence.points);
    const double bonus = league != nullptr ? std::max(1.0, league->BonusMultiplier) : 1.0;
    influence.points += std::llround(static_cast<double>(kWinInfluence) * bonus);
    hearts = 1 + (member.round - 1) / 3;
    GrantItem(context, call.accountUid, UniqueLootId(context, config::LootType::Heart), hearts);
    std::vector<Chest> chests = LoadChests(context, call.accountUid);
    const auto placed =
        std::count_if(chests.begin(), chests.end(), [](const Chest& c) { return !c.Special(); });
    if (static_cast<std::size_t>(placed) < kMaxPlacedChests) {
      if (auto entry = ChestOfRound(arena, member.round)) {
        ++member.chestsMade;
        SaveChest(context, call.accountUid,
                  Chest{std::to_string(member.chestsMade), entry->ID, Now(context), 0, kOrdinary});
      }
    }
    // The league's special chest counts the wins down.
    const auto now = arena.FindLeague(influence.points);
    auto special = std::find_if(chests.begin(), chests.end(), [](const Chest& c) { return c.Special(); });
    if (special != chests.end()) {
      if (special->progressLeft > 0) {
        --special->progressLeft;
        SaveChest(context, call.accountUid, *special);
      }
    } else if (now != nullptr && now->SpecialChestID > 0 &&
               arena.GetChestEntry(now->SpecialChestID) != nullptr) {
      ++member.chestsMade;
      SaveChest(context, call.accountUid,
                Chest{std::to_string(member.chestsMade), now->SpecialChestID, Now(context), 0,
                      std::max(0, now->SpecialChestWins - 1)});
    }
    ++member.round;
  } else if (std::optional<model::HeroData> lost =
                 Defeat(context, call.accountUid, member, influence, context.clock.UtcNow())) {
    pending.Push(lost->ToJson());
  }
  clans::SaveMemberInfluence(context, call.accountUid, influence);
  MoveClanInfluence(context, call.accountUid, influence.points - pointsBefore);
  // A win that lifts the member into a higher league is his clan's news.
  if (const auto reached = arena.FindLeague(influence.points); victory && reached != nullptr) {
    const auto before = arena.FindLeague(pointsBefore);
    if (before == nullptr || reached->PointsRequired > before->PointsRequired)
      chat::PostClanNews(context, call.accountUid, "newleague", reached->ID);
  }
  SaveMember(context, call.accountUid, member);
  if (victory)
    achievements::AddToStat(context, call.accountUid, config::AchievementType::PVPBattlesWon,
                            generic::Quad(1));
  quests::AdvanceQuests(context, call.accountUid,
                        {{config::QuestType::DoArenaBattle, 1},
                         {config::QuestType::DoPvpBattle, 1},
                         {config::QuestType::WinPvpBattle, victory ? 1 : 0},
                         {config::QuestType::CollectInfluencePoints, influence.points - pointsBefore}});
  Json reply = Json::MakeObject();
  reply.Set("hearts", hearts);
  reply.Set("pending_heroes", std::move(pending));
  reply.Set("chests", ChestsJson(context, call.accountUid));
  reply.Set("user_influence", InfluenceJson(context, call.accountUid));
  return reply;
}

// The lock lifted for bottles, at the server's price: the base and a step for each skip of the day.
Json Skip(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const Json body = ObjectBody(request);
  ReadCount(body, "price", 0, 1'000'000);
  Member member = LoadMember(context, call.accountUid);
  if (member.lockedUntil <= Now(context)) Refuse(409, "The arena is not locked");
  const config::IClanArenaConfig& arena = GameData::Of(context).ClanArena();
  const std::int64_t price = arena.CooldownResetPriceBase() +
                             static_cast<std::int64_t>(member.skipped) * arena.CooldownResetPriceFactor();
  SpendItem(context, call.accountUid, UniqueLootId(context, config::LootType::Bottle), price);
  member.lockedUntil = 0;
  ++member.skipped;
  member.skippedDay = world::Calendar::Day(context);
  member.skippedAt = Now(context);
  SaveMember(context, call.accountUid, member);
  Json reply = Json::MakeObject();
  reply.Set("user_influence", InfluenceJson(context, call.accountUid));
  return reply;
}

Chest FindChest(RouteContext& context, const GameCall& call, const ServerRequest& request) {
  const std::string id = request.matches.empty() ? std::string() : request.matches[0];
  for (const Chest& chest : LoadChests(context, call.accountUid))
    if (chest.id == id) return chest;
  NotFound("No such chest");
}

std::shared_ptr<const config::ArenaChestEntry> EntryOf(RouteContext& context, const Chest& chest) {
  auto entry = GameData::Of(context).ClanArena().GetChestEntry(chest.configId);
  if (entry == nullptr) NotFound("The chest is not in the tables");
  return entry;
}

// Grants what the chest's packs give and answers it as loot id to count.
Json Open(RouteContext& context, const GameCall& call, const Chest& chest,
          const config::ArenaChestEntry& entry) {
  RemoveChest(context, call.accountUid, chest.id);
  quests::AdvanceQuests(context, call.accountUid, config::QuestType::OpenArenaChest, 1, 0);
  const std::map<std::int32_t, std::int64_t> loot = OpenPack(context, entry.Packs, 1);
  Json given = Json::MakeObject();
  for (const auto& [id, count] : loot) {
    GrantItem(context, call.accountUid, id, count);
    given.Set(std::to_string(id), count);
  }
  Json reply = Json::MakeObject();
  reply.Set("loot", std::move(given));
  reply.Set("chests", ChestsJson(context, call.accountUid));
  return reply;
}

// One chest counts down at a time.
Json StartUnlock(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  Chest chest = FindChest(context, call, request);
  const auto entry = EntryOf(context, chest);
  if (chest.Special()) Refuse(409, "A special chest opens by wins");
  if (chest.unlockedAt > 0) Refuse(409, "The chest is unlocking already");
  for (const Chest& other : LoadChests(context, call.accountUid))
    if (!other.Special() && other.unlockedAt > Now(context)) Refuse(409, "Another chest is unlocking");
  chest.unlockedAt = (context.clock.UtcNow() + generic::TimeSpan::FromSeconds(entry->OpeningTime)).Ticks();
  SaveChest(context, call.accountUid, chest);
  Json reply = Json::MakeObject();
  reply.Set("chests", ChestsJson(context, call.accountUid));
  return reply;
}

Json Unlock(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const Chest chest = FindChest(context, call, request);
  const auto entry = EntryOf(context, chest);
  if (chest.Special() ? chest.progressLeft > 0 : chest.unlockedAt == 0 || chest.unlockedAt > Now(context))
    Refuse(409, "The chest is still locked");
  return Open(context, call, chest, *entry);
}

// Opens a placed chest at once for the server's price of the time it has left.
Json Crack(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const Json body = ObjectBody(request);
  ReadCount(body, "cost", 0, 1'000'000'000);
  const Chest chest = FindChest(context, call, request);
  const auto entry = EntryOf(context, chest);
  if (chest.Special()) Refuse(409, "A special chest cannot be cracked");
  const double left = chest.unlockedAt > 0
                          ? (DateTime(chest.unlockedAt) - context.clock.UtcNow()).TotalSeconds()
                          : static_cast<double>(entry->OpeningTime);
  const std::int32_t price =
      model::arena_chests::CrackPrice(GameData::Of(context).Global().ChestBottlesPrice(), left);
  if (price > 0) SpendItem(context, call.accountUid, UniqueLootId(context, config::LootType::Bottle), price);
  return Open(context, call, chest, *entry);
}

}  // namespace

bool FightRuns(RouteContext& context, const std::string& account) {
  return LoadMember(context, account).open;
}

void EndInPeace(RouteContext& context, const std::string& account) {
  Member member = ReadMember(context, account);
  if (!member.open) return;
  member.open = false;
  SaveMember(context, account, member);
  fights::End(context, account, fights::FightKind::Arena);
}

Json InfluenceJson(RouteContext& context, const std::string& account) {
  // The member first: a fight it left may be counted lost, which changes the influence.
  const Member member = LoadMember(context, account);
  Json json = clans::MemberInfluenceJson(clans::LoadMemberInfluence(context, account));
  const bool locked = member.lockedUntil > Now(context);
  json.Set("locked", locked);
  if (locked) json.Set("timer_till", backend::TimeText(DateTime(member.lockedUntil)));
  json.Set("skipped", member.skipped);
  if (member.skipped > 0) json.Set("skipped_at", backend::TimeText(DateTime(member.skippedAt)));
  return json;
}

Json ChestsJson(RouteContext& context, const std::string& account) {
  Json list = Json::MakeArray();
  for (const Chest& chest : LoadChests(context, account)) list.Push(ChestJson(chest));
  return list;
}

void InstallArenaRoutes(GameRoutes& routes) {
  fights::AddFightSchemas(routes);
  routes
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS arena_members (account_uid TEXT PRIMARY KEY, round INTEGER NOT NULL,"
          " fights INTEGER NOT NULL, open INTEGER NOT NULL, locked_until INTEGER NOT NULL,"
          " skipped INTEGER NOT NULL, skipped_day INTEGER NOT NULL, skipped_at INTEGER NOT NULL,"
          " chests_made INTEGER NOT NULL)")
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS arena_chests (account_uid TEXT NOT NULL, id TEXT NOT NULL,"
          " config_id INTEGER NOT NULL, created_at INTEGER NOT NULL, unlocked_at INTEGER NOT NULL,"
          " progress_left INTEGER NOT NULL, PRIMARY KEY (account_uid, id))")
      .Add("POST", "/api/pvp/arena/start/?", Access::Session, &Start)
      .Add("POST", "/api/pvp/arena/finish/?", Access::Session, &Finish)
      .Add("POST", "/api/pvp/arena/skip/?", Access::Session, &Skip)
      .Add("POST", "/api/pvp/pending_chests/([0-9A-Za-z-]+)/start_unlock/?", Access::Session, &StartUnlock)
      .Add("POST", "/api/pvp/pending_chests/([0-9A-Za-z-]+)/unlock/?", Access::Session, &Unlock)
      .Add("POST", "/api/pvp/pending_chests/([0-9A-Za-z-]+)/crack/?", Access::Session, &Crack);
}

}  // namespace orvik::local_server::game::arena
