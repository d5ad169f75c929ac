// The game session: its start, the progress packages and metadata that follow it, and the profile.
#include <algorithm>
#include <optional>
#include <string_view>

#include "config/constants/global_config.h"
#include "config/pvp/pvp_config.h"
#include "generic/numbers/quad.h"
#include "generic/text/utf8.h"
#include "generic/time/clock.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/game/abilities/ability_store.h"
#include "local_server/game/account_deletion/account_deletion.h"
#include "local_server/game/achievements/achievement_store.h"
#include "local_server/game/arena/arena_routes.h"
#include "local_server/game/bank/bank_routes.h"
#include "local_server/game/battler/league_decks.h"
#include "local_server/game/chat/chat_routes.h"
#include "local_server/game/chess/chess_decks.h"
#include "local_server/game/chess/chess_results.h"
#include "local_server/game/chess/chess_routes.h"
#include "local_server/game/clans/science_store.h"
#include "local_server/game/daily_boss/daily_boss_routes.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/offers/offer_routes.h"
#include "local_server/game/player_store.h"
#include "local_server/game/progress/play_clock.h"
#include "local_server/game/pvp/pvp_items.h"
#include "local_server/game/pvp/rating_boss_routes.h"
#include "local_server/game/quests/day_reward_routes.h"
#include "local_server/game/quests/quest_store.h"
#include "local_server/game/realm/realm_players.h"
#include "local_server/game/realm/realm_routes.h"
#include "local_server/game/sieges/siege_store.h"
#include "local_server/game/time_warp.h"
#include "local_server/server/client_rate.h"
#include "local_server/server/database.h"
#include "local_server/server/player_text.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/calendar.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/standings.h"
#include "model/formulas/name_change.h"
#include "model/formulas/periods.h"

namespace orvik::local_server::game {

using generic::Json;

namespace {

constexpr std::size_t kMaxEvents = 2000;
// A device's description is its model, system and version: a few hundred bytes as written.
constexpr std::size_t kMostMetadataBytes = 16u << 10;
// The saved state with every part it holds: a whole save of the game's comes in one request of at
// most a megabyte, so twice that holds it with the parts an older game wrote and this one no longer
// sends. Past it every save would rewrite a row without end in the one write that all players share.
constexpr std::size_t kMostSnapshotBytes = 2u << 20;
// What the saved states of one client address may grow by, in kilobytes: a thousand players starting
// at once with the game's saves of some tens of kilobytes stay far under it. Every account may keep
// its cap, and one address registers a thousand and a half accounts in ten minutes: without it a
// stranger filled the disk with their states by three gigabytes a minute. A save that grows its state
// nothing (the game's, replacing its parts) is never counted.
const ClientRate kSavedStateGrowth{"saved_state_kb", 256 << 10, generic::TimeSpan::FromMinutes(10)};
const ClientRate kSavedStateGrowthADay{"saved_state_kb_day", 1 << 20, generic::TimeSpan::FromHours(24)};
// What the saves of one account (its login, whichever realm it plays), and of one client address, may
// write of saved state in kilobytes, counting the whole state each save rewrites, grown or not: every
// save rewrites its row in the one write that all players share, and two states of a megabyte sent in
// turn grow nothing yet took that write from everyone. Each is a bucket that refills at its rate and
// holds a burst: an account's at 64 MB in ten minutes (some 110 KB a second) with 8 MB at once, four of
// the largest states; an address's, which holds many players behind it (loopback holds all of them
// here), at a gigabyte in ten minutes (some 1.7 MB a second, a sixtieth of what the writer rewrites)
// with 32 MB at once. The game saves a state of under a kilobyte once a minute and on a few actions,
// far under either. A window of the same rates let an address's first gigabyte through at
// once, and honest saves waited behind it for the ten seconds it took the writer. The address's shares
// of writes and of growth are divided among its players once spent (`TakeAddressShare`), so that a
// stranger's fresh accounts that spend them leave a player of standing his part.
const ClientRate kSavedStateWrites{"saved_state_bucket_kb", 64 << 10, generic::TimeSpan::FromMinutes(10),
                                   8 << 10};
const ClientRate kSavedStateWritesOfAnAddress{"saved_state_bucket_kb_address", 1 << 20,
                                              generic::TimeSpan::FromMinutes(10), 32 << 10};
// The sessions one account (its login, whichever realm) starts: a bucket of thirty at once that refills
// at one every ten seconds. The game starts one at each start and again only when its session is
// superseded, far under it; each start reads and answers the whole player on the one writer.
const ClientRate kSessionStarts{"session_starts_bucket", 60, generic::TimeSpan::FromMinutes(10), 30};
// The sessions one client address starts, whatever its accounts, divided among them once it is spent
// (`TakeAddressShare`): an address registers 1,500 accounts in ten minutes, and its share lets each of
// them start once in that time, all at once if they like. A stranger's 300 accounts, each within its
// own bucket, started 8,300 sessions in 20 s before, each reading and answering the whole player in the
// writer's turn, and held an honest player's writes behind them; past the share a player who played
// from the address before still starts his, and a stranger's fresh accounts are refused.
const ClientRate kSessionStartsOfAnAddress{"session_starts_bucket_address", 1500,
                                           generic::TimeSpan::FromMinutes(10), 1500};
// A package of the game's events without a save: ten events of some hundred bytes, or a few hundred
// after a long time offline, far under it.
constexpr std::size_t kLargestEventsBytes = 256u << 10;
constexpr std::size_t kMaxAvatar = 256;
constexpr double kMaxAwaySeconds = 7 * 24 * 3600;
// A player is new to the realm for its first week.
constexpr double kNewbieDays = 7;

Json ObjectBody(const ServerRequest& request) {
  if (request.body.empty()) return Json::MakeObject();
  Json body = request.JsonBody();
  if (!body.IsObject()) throw RouteError{400, "The body is not an object", "bad_request"};
  return body;
}

bool IsNewbie(const RouteContext& context, const PlayerRecord& player) {
  auto created = generic::DateTime::TryParse(player.createdAt);
  return created && (context.clock.UtcNow() - *created).TotalDays() < kNewbieDays;
}

// How often the player changed a name it already had; the game prices the next change by it.
std::int64_t NameChanges(RouteContext& context, const std::string& account) {
  auto row = context.db.Prepare("SELECT changes FROM game_player_renames WHERE account_uid = ?");
  row.Bind(1, account);
  return row.Step() ? row.Int(0) : 0;
}

void CountNameChange(RouteContext& context, const std::string& account) {
  context.db
      .Prepare(
          "INSERT INTO game_player_renames (account_uid, changes) VALUES (?, 1)"
          " ON CONFLICT (account_uid) DO UPDATE SET changes = changes + 1")
      .Bind(1, account)
      .Run();
}

Json PlayerProfile(RouteContext& context, const PlayerRecord& player, bool first) {
  Json profile = Json::MakeObject();
  profile.Set("id", player.accountUid);
  profile.Set("name", player.name);
  profile.Set("country", LoadCountry(context, player.accountUid));
  profile.Set("avatar_url", LoadAvatar(context, player.accountUid));
  profile.Set("account_first", first);
  profile.Set("name_changes", NameChanges(context, player.accountUid));
  profile.Set("newbie", IsNewbie(context, player));
  // The server sends no pushes of its own, and the player has not been asked to turn them off.
  profile.Set("push_notifications_enabled", true);
  profile.Set("realm_id", realm::RealmOf(context, player.accountUid));
  profile.Set("best_heroes", BestHeroesJson(context, player.accountUid));
  profile.Set("ascension_count", AscensionCount(context, player.accountUid));
  profile.Set("vip_account_level", bank::VipLevel(context, player.accountUid));
  profile.Set("badges", achievements::BadgesJson(context, player.accountUid));
  // The screening group joins the player's statistics; what else they hold is kept.
  Json* stats = profile.Find("stats");
  if (stats == nullptr || !stats->IsObject()) stats = &profile.Set("stats", Json::MakeObject());
  stats->Set("battler_id", bank::ScreeningGroup(player.accountUid));
  if (auto membership = world::MembershipOf(context, player.accountUid)) {
    Json clan = world::MembershipJson(context, *membership);
    if (!clan.IsNull()) profile.Set("clan_info", std::move(clan));
  }
  profile.Set("science", clans::MemberScienceJson(clans::LoadMemberScience(context, player.accountUid)));
  profile.Set("influence", arena::InfluenceJson(context, player.accountUid));
  const std::int32_t period = world::Calendar::Period(context);
  auto population = world::BotPopulation::Of(context);
  if (auto standing = world::StandingOf(context, world::kLeagueBoard, period, player.accountUid,
                                        population.LeagueRivals(period))) {
    Json league = Json::MakeObject();
    league.Set("league_id", standing->group);
    league.Set("rank", standing->place);
    league.Set("points", standing->points);
    profile.Set("battler_score_info", std::move(league));
  }
  if (std::optional<battler::StoredDeck> deck = battler::LoadDeck(context, player.accountUid))
    profile.Set("battler_deck", battler::DeckJson(context, player.accountUid, *deck));
  // The squads saved for boss sieges, lairs and the labyrinth, each under its deck's index.
  for (const auto& [key, kind] : {std::pair{"boss_siege_deck", sieges::SiegeKind::Boss},
                                  std::pair{"royal_hunt_deck", sieges::SiegeKind::Lair},
                                  std::pair{"labyrinth_deck", sieges::SiegeKind::Labyrinth}})
    if (Json squads = sieges::SquadsJson(context, player.accountUid, kind); squads.IsObject())
      profile.Set(key, std::move(squads));
  if (Json chess = chess::ChessDeckJson(context, player.accountUid); chess.IsObject())
    profile.Set("autochess_deck", std::move(chess));
  if (std::int32_t chessPeriod = chess::CurrentChessPeriod(context); chessPeriod > 0)
    profile.Set("autochess_score_info", chess::ScoreInfoJson(context, player.accountUid, chessPeriod));
  return profile;
}

Json Items(RouteContext& context, const std::string& account) {
  Json items = Json::MakeArray();
  auto rows = context.db.Prepare(
      "SELECT item, amount FROM game_loot WHERE account_uid = ? AND kind = 'item' AND amount > 0 ORDER BY "
      "item");
  rows.Bind(1, account);
  while (rows.Step()) {
    Json item = Json::MakeObject();
    item.Set("config_id", std::stoll(rows.Text(0)));
    item.Set("amount", rows.Int(1));
    items.Push(std::move(item));
  }
  return items;
}

// The gold of the time away: the level the player plays, farmed at the pace of its last reports by the
// idle simulation's own reckoning (`FarmedGold`), for at most a week. Credited to the purse and shown as
// offline.
generic::Quad OfflineGold(RouteContext& context, PlayerRecord& player) {
  PlayerActivity activity = LoadActivity(context, player.accountUid);
  generic::DateTime now = context.clock.UtcNow();
  generic::Quad offline = generic::Quad::Zero;
  const auto& global = GameData::Of(context).Global();
  if (activity.lastSeen) {
    double away = std::min((now - *activity.lastSeen).TotalSeconds(), kMaxAwaySeconds);
    if (away > global.TimeWithoutCalculation()) offline = FarmedGold(context, player, activity, away);
  }
  if (offline > generic::Quad::Zero) {
    player.gold = player.gold + offline;
    SavePlayer(context, player);
    achievements::CountGoldEarned(context, player.accountUid, offline);
  }
  // An offer may multiply it once, until the next start.
  offers::KeepOfflineGold(context, player.accountUid, offline);
  activity.lastSeen = now;
  // A report after the time away is no measure of the pace.
  activity.lastReport.reset();
  SaveActivity(context, player.accountUid, activity);
  return offline;
}

Json SessionReply(RouteContext& context, const PlayerRecord& player, const std::string& sessionId, bool first,
                  generic::Quad offline) {
  // An arena fight the game left is counted lost first: its defeat takes a hero, whom the heroes told
  // below must show dead, as the server then holds him.
  (void)arena::FightRuns(context, player.accountUid);
  // A match that ended while no autochess request came, a restart of the server between, is
  // recorded before the profile tells its rating.
  chess::SettleMatchesOf(context, player.accountUid);
  Json state = Json::MakeObject();
  Json snapshot = KeptSnapshot(context, player);
  state.Set("data", snapshot.IsObject() ? std::move(snapshot) : Json::MakeObject());
  state.Set("created_at", player.createdAt);
  state.Set("heroes", HeroesJson(LoadHeroes(context, player.accountUid)));
  state.Set("base_heroes", BaseHeroIds(context));
  state.Set("items", Items(context, player.accountUid));
  state.Set("max_reached_level", player.maxReachedLevel);
  RunLevels run = LoadRunLevels(context, player.accountUid);
  state.Set("current_max_level", run.currentMaxLevel);
  state.Set("current_progress", run.currentProgress);
  state.Set("current_level", run.currentLevel);
  state.Set("artifacts", ArtifactsJson(context, player.accountUid));
  if (PendingDrops(context, player.accountUid) > 0) state.Set("has_pending_loot", true);

  Json gold = Json::MakeObject();
  gold.Set("value", player.gold.ToDict());
  gold.Set("offline", offline.ToDict());
  Json modifiers =
      achievements::ModifiersJson(context, player.accountUid, AntientBonus(context, player.accountUid));
  Json reply = Json::MakeObject();
  reply.Set("session_id", sessionId);
  reply.Set("seed", player.seed);
  reply.Set("first_session", first);
  Json profile = PlayerProfile(context, player, first);
  // When the player last ascended: the abilities count the ascension bonus's time from it.
  if (std::string ascended = LastAscensionText(context, player.accountUid); !ascended.empty())
    profile.Set("last_ascension_at", ascended);
  reply.Set("profile", std::move(profile));
  reply.Set("realm", realm::RealmJson(context));
  reply.Set("user_gold", std::move(gold));
  reply.Set("modifiers", std::move(modifiers));
  if (auto membership = world::MembershipOf(context, player.accountUid))
    reply.Set("science_modifiers", clans::ScienceModifiersJson(context, membership->clanId));
  reply.Set("science_seed", clans::LoadMemberScience(context, player.accountUid).seed);
  reply.Set("science_souls_multiplier", clans::kSoulsMultiplier);
  reply.Set("pvp_abilities", pvp::ItemLevelsJson(context, player.accountUid));
  reply.Set("daily_boss", daily_boss::DailyBossJson(context, player.accountUid));
  reply.Set("pending_chests", arena::ChestsJson(context, player.accountUid));
  reply.Set("rating_boss", pvp::RatingBossJson(context, player.accountUid));
  reply.Set("offers", bank::ServerOffersJson(context, player.accountUid));
  reply.Set("clicker_bonuses", offers::ClickerBonusesJson(context, player.accountUid));
  // A new player gets no "stngs": an empty one would turn sound and auto-advance off.
  reply.Set("state", std::move(state));
  reply.Set("clicker_abilities", AbilitiesJson(context, player.accountUid));
  reply.Set("quests", quests::QuestsJson(context, player.accountUid));
  quests::AddDayRewards(reply, context, player.accountUid);
  reply.Set("caves", RewardedCavesJson(context, player.accountUid));
  reply.Set("autochess", chess::SessionChessJson(context, player.accountUid));
  return reply;
}

Json StartSession(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  RefuseADeletedLogin(context, call.loginUid);
  TakeClientRate(context, kSessionStarts, call.loginUid);
  TakeAddressShare(context, kSessionStartsOfAnAddress, request.address, call.loginUid);
  Json body = ObjectBody(request);
  auto known = context.db.Prepare("SELECT 1 FROM game_players WHERE account_uid = ?");
  known.Bind(1, call.accountUid);
  bool first = !known.Step();
  PlayerRecord player = LoadOrCreatePlayer(context, call.accountUid);
  // The player's play is counted from here when it has no clock of its own yet.
  StartPlayClock(context, player);
  std::string sessionId = backend::RandomSecret(16);
  const Json* meta = body.Find("meta");
  const std::string metadata = meta && meta->IsObject() ? generic::WriteJson(*meta) : std::string("{}");
  if (metadata.size() > kMostMetadataBytes) throw RouteError{413, "The metadata is too large", "too_large"};
  // The session it supersedes is answered 491 by the current session's record alone, so its own row,
  // with the metadata it kept, goes: every start would keep one more otherwise.
  context.db
      .Prepare(
          "DELETE FROM game_sessions WHERE session_id = (SELECT session_id FROM game_current_sessions"
          " WHERE account_uid = ?)")
      .Bind(1, call.accountUid)
      .Run();
  context.db
      .Prepare(
          "INSERT INTO game_sessions (session_id, account_uid, started_at, metadata) VALUES (?, ?, ?, ?)")
      .Bind(1, sessionId)
      .Bind(2, call.accountUid)
      .Bind(3, backend::NowTicks(context))
      .Bind(4, metadata)
      .Run();
  // The newest session wins; every older one of the account is answered 491 from now on, so the
  // replies kept for the last one's retries can never be sent again.
  context.db
      .Prepare(
          "DELETE FROM game_replies WHERE session_id = (SELECT session_id FROM game_current_sessions"
          " WHERE account_uid = ?)")
      .Bind(1, call.accountUid)
      .Run();
  context.db
      .Prepare(
          "INSERT INTO game_current_sessions (account_uid, session_id) VALUES (?, ?)"
          " ON CONFLICT (account_uid) DO UPDATE SET session_id = excluded.session_id")
      .Bind(1, call.accountUid)
      .Bind(2, sessionId)
      .Run();
  // The device's locale names the player's country until the player picks a flag of its own.
  if (const Json* locale = body.Find("locale"); locale && locale->IsString()) {
    std::string flag = GameData::Of(context).FlagOfLocale(*locale->IfString());
    if (!flag.empty()) SaveCountry(context, call.accountUid, flag, false);
  }
  generic::Quad offline = OfflineGold(context, player);
  return SessionReply(context, player, sessionId, first, offline);
}

// A save is refused before its state is read and written once less is left of the account's or the
// address's share than it could write: the kept state with the package's parts, never more than the
// largest state. A refusal that read and wrote the kept state first still took the one writer from
// everyone; and one that asked every save for the largest state left refused the game's saves of a
// kilobyte on a machine whose one address a stranger's large saves kept drained. A package past
// `kLargestEventsBytes` is refused so from its head, before its body is read.
void RefuseASaveOnceItsShareIsSpent(const ServerRequest& request, RouteContext& context,
                                    const std::string& login, const std::string& player) {
  constexpr auto kLargestKb = static_cast<std::int64_t>(kMostSnapshotBytes / 1024);
  const std::int64_t left =
      std::min(AddressShareLeft(context, kSavedStateWritesOfAnAddress, request.address, login),
               ClientRateLeft(context, kSavedStateWrites, login));
  if (left >= kLargestKb) return;
  static const StatementText kKept(
      "SELECT length(CAST(snapshot AS BLOB)) FROM game_players WHERE account_uid = ?");
  auto kept = context.db.Prepare(kKept);
  kept.Bind(1, player);
  const std::int64_t keptBytes = kept.Step() && !kept.IsNull(0) ? kept.Int(0) : 0;
  const auto sent =
      static_cast<std::int64_t>(std::max<std::uint64_t>(request.body.size(), request.sentBytes));
  if (left < std::min(kLargestKb, (keptBytes + sent + 1023) / 1024))
    throw RouteError{429, "Too many saves of this size: wait a while", "rate_limited"};
}

// A save's head: the login's player on the realm it plays.
void RefuseASaveFromItsHead(const ServerRequest& head, RouteContext& context, const std::string& login) {
  const auto player = realm::PlayerOn(context, login, realm::ActiveRealm(context, login), false);
  RefuseASaveOnceItsShareIsSpent(head, context, login, player.value_or(std::string()));
}

// A start that its account's or its address's share already refuses is refused from its head, on a
// reading connection: a flood of starts past its shares then takes no turn of the writer's, where each
// of its refusals waited for the writer beside the honest players' writes.
void RefuseAStartOnceItsShareIsSpent(const ServerRequest& head, RouteContext& context,
                                     const std::string& login) {
  if (ClientRateLeft(context, kSessionStarts, login) <= 0 ||
      AddressShareLeft(context, kSessionStartsOfAnAddress, head.address, login) <= 0)
    throw RouteError{429, "Too many requests of this kind: wait a while", "rate_limited"};
}

// A package of progress events; the last snapshot among them is kept and echoed at the next start.
Json SyncProgress(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  // The game's packages of events alone are a few kilobytes: a larger one carries a save, refused
  // before its body is even read once the save's share is spent.
  if (request.body.size() > kLargestEventsBytes)
    RefuseASaveOnceItsShareIsSpent(request, context, call.loginUid, call.accountUid);
  Json events = request.JsonBody();
  if (!events.IsArray()) throw RouteError{400, "The body is not a list of events", "bad_request"};
  if (events.Size() > kMaxEvents) throw RouteError{413, "Too many events", "too_large"};
  auto last = context.db.Prepare("SELECT last_seq FROM game_sessions WHERE session_id = ?");
  last.Bind(1, call.sessionId);
  std::int64_t lastSeq = last.Step() ? last.Int(0) : -1;
  const Json* snapshot = nullptr;
  std::int64_t newest = lastSeq;
  for (const Json& event : events.AsArray()) {
    if (!event.IsObject()) throw RouteError{400, "An event is not an object", "bad_request"};
    const Json* seq = event.Find("seq_num");
    if (seq == nullptr || !seq->IsInteger()) throw RouteError{400, "An event has no number", "bad_request"};
    std::int64_t number = seq->IfInt() ? *seq->IfInt() : static_cast<std::int64_t>(*seq->IfUInt());
    // An event already applied in this session comes again only with a resent package.
    if (number <= lastSeq) continue;
    newest = std::max(newest, number);
    if (const Json* state = event.Find("state")) {
      if (!state->IsObject()) throw RouteError{400, "A saved state is not an object", "bad_request"};
      snapshot = state;
    }
  }
  if (snapshot) RefuseASaveOnceItsShareIsSpent(request, context, call.loginUid, call.accountUid);
  PlayerActivity activity = LoadActivity(context, call.accountUid);
  activity.lastSeen = context.clock.UtcNow();
  SaveActivity(context, call.accountUid, activity);
  if (snapshot) {
    // A snapshot replaces the parts it holds and keeps the others: one that a failed save preparation
    // left empty must not wipe the settings, which would turn sound and auto-advance off.
    PlayerRecord player = LoadOrCreatePlayer(context, call.accountUid);
    if (!ReadSnapshot(context, player).IsObject()) player.snapshot = Json::MakeObject();
    const std::size_t was = generic::WriteJson(player.snapshot).size();
    for (const auto& [path, part] : snapshot->AsObject()) {
      if (!part.IsNull()) player.snapshot.Set(path, part);
    }
    const std::size_t is = generic::WriteJson(player.snapshot).size();
    if (is > kMostSnapshotBytes) throw RouteError{413, "The saved state is too large", "too_large"};
    const auto written = static_cast<std::int64_t>((is + 1023) / 1024);
    TakeClientRate(context, kSavedStateWrites, call.loginUid, written);
    TakeAddressShare(context, kSavedStateWritesOfAnAddress, request.address, call.loginUid, written);
    if (is > was) {
      const auto grown = static_cast<std::int64_t>((is - was + 1023) / 1024);
      TakeAddressShare(context, kSavedStateGrowth, request.address, call.loginUid, grown);
      TakeAddressShare(context, kSavedStateGrowthADay, request.address, call.loginUid, grown);
    }
    SavePlayer(context, player);
  }
  context.db.Prepare("UPDATE game_sessions SET last_seq = ? WHERE session_id = ?")
      .Bind(1, newest)
      .Bind(2, call.sessionId)
      .Run();
  // The reply corrects what the server owns: the drops waiting and the quests. It carries no heroes,
  // since the server changes none on its own and a list would undo the client's pending batches.
  Json reply = Json::MakeObject();
  reply.Set("has_pending_loot", PendingDrops(context, call.accountUid) > 0);
  reply.Set("quests", quests::QuestsJson(context, call.accountUid));
  reply.Set("has_pending_achievements", achievements::AnyPending(context, call.accountUid));
  return reply;
}

Json UpdateMetadata(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  Json body = ObjectBody(request);
  const Json* data = body.Find("data");
  if (data == nullptr || !data->IsObject())
    throw RouteError{400, "The metadata is not an object", "bad_request"};
  const std::string metadata = generic::WriteJson(*data);
  if (metadata.size() > kMostMetadataBytes) throw RouteError{413, "The metadata is too large", "too_large"};
  context.db.Prepare("UPDATE game_sessions SET metadata = ? WHERE session_id = ?")
      .Bind(1, metadata)
      .Bind(2, call.sessionId)
      .Run();
  return Json::MakeObject();
}

Json GetProfile(const ServerRequest&, RouteContext& context, const GameCall& call) {
  return PlayerProfile(context, LoadOrCreatePlayer(context, call.accountUid), false);
}

Json UpdateProfile(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  Json body = ObjectBody(request);
  // Every field is checked before anything is stored, so that a refused request changes nothing.
  std::optional<std::string> name, country, avatar;
  if (const Json* given = body.Find("name"); given && !given->IsNull()) {
    const std::string* text = given->IfString();
    if (text == nullptr) throw RouteError{400, "The name is not valid", "bad_request"};
    RequirePlayerText(*text, player_text::kPlayerName);
    name = *text;
  }
  if (const Json* given = body.Find("country"); given && !given->IsNull()) {
    const std::string* flag = given->IfString();
    bool letters = flag != nullptr && flag->size() == 3 &&
                   std::ranges::all_of(*flag, [](char c) { return c >= 'A' && c <= 'Z'; });
    if (!letters) throw RouteError{400, "The country is not valid", "bad_request"};
    country = *flag;
  }
  // The picture is a name the game looks up, never a place the server fetches: none, an icon of the
  // game's icon table, or the caller's own backend picture.
  if (const Json* given = body.Find("avatar_url"); given && !given->IsNull()) {
    const std::string* text = given->IfString();
    bool known = text != nullptr && text->size() <= kMaxAvatar &&
                 (text->empty() || *text == "xel://" + call.accountUid ||
                  !GameData::Of(context).PVP().GetIcon(*text, false).empty());
    if (!known) throw RouteError{400, "The avatar is not valid", "bad_request"};
    avatar = *text;
  }
  PlayerRecord player = LoadOrCreatePlayer(context, call.accountUid);
  if (name && *name != player.name) {
    // A first name is no change; replacing one is, and is paid for here at the price the game showed:
    // a player short of the bottles is refused with 409 and keeps the name it had.
    if (!player.name.empty()) {
      const std::int32_t cost = model::name_change::Cost(NameChanges(context, call.accountUid));
      if (cost > 0)
        SpendItem(context, call.accountUid, UniqueLootId(context, config::LootType::Bottle), cost);
      CountNameChange(context, call.accountUid);
      // The clan hears of the new name under the old one, written before the new one is stored.
      if (const auto clanChat = chat::ClanChannelOf(context, call.accountUid)) {
        Json fields = Json::MakeObject();
        fields.Set("text", *name);
        chat::PostPlayerCard(context, call.accountUid, *clanChat, "changedname", std::move(fields));
      }
    }
    player.name = *name;
  }
  // The game sends "WOR" when the player has picked no flag, and that picks none.
  if (country && *country != "WOR") SaveCountry(context, call.accountUid, *country, true);
  if (avatar) SaveAvatar(context, call.accountUid, *avatar);
  SavePlayer(context, player);
  return PlayerProfile(context, player, false);
}

// An account's best game profile, for the choice between two accounts: only to the account itself,
// or to an account whose link has just shown that it holds an identity of this one.
// An account's best profile (the highest level among its realms' players) and how many it has, for
// its owner or for an account that is choosing between the two.
Json AccountProfile(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  std::string id = request.matches[0];
  for (char& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  bool allowed = id == call.loginUid;
  if (!allowed) {
    auto choice = context.db.Prepare(
        "SELECT 1 FROM link_choices WHERE account_uid = ? AND other_uid = ? AND expires_at > ?");
    choice.Bind(1, call.loginUid).Bind(2, id).Bind(3, backend::NowTicks(context));
    allowed = choice.Step();
  }
  if (!allowed) throw RouteError{403, "The profile is its owner's", "forbidden"};
  const std::vector<realm::RealmPlayer> players = realm::PlayersOf(context, id);
  if (players.empty()) throw RouteError{404, "No such account", "not_found"};
  std::optional<PlayerRecord> best;
  std::int32_t bestRealm = 0;
  for (const realm::RealmPlayer& each : players) {
    PlayerRecord player = LoadOrCreatePlayer(context, each.player);
    if (!best || player.maxReachedLevel > best->maxReachedLevel) {
      best = std::move(player);
      bestRealm = each.realm;
    }
  }
  Json profile = Json::MakeObject();
  profile.Set("id", best->accountUid);
  profile.Set("name", best->name);
  profile.Set("avatar_url", LoadAvatar(context, best->accountUid));
  profile.Set("country", LoadCountry(context, best->accountUid));
  profile.Set("realm_id", bestRealm);
  profile.Set("max_reached_level", best->maxReachedLevel);
  Json reply = Json::MakeObject();
  reply.Set("best_profile", std::move(profile));
  reply.Set("total_profiles", static_cast<std::int64_t>(players.size()));
  return reply;
}

}  // namespace

void InstallSessionRoutes(GameRoutes& routes) {
  routes
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS game_sessions (session_id TEXT PRIMARY KEY, account_uid TEXT NOT NULL,"
          " started_at INTEGER NOT NULL, metadata TEXT NOT NULL, last_seq INTEGER NOT NULL DEFAULT -1)")
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS game_current_sessions (account_uid TEXT PRIMARY KEY,"
          " session_id TEXT NOT NULL)")
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS game_player_renames (account_uid TEXT PRIMARY KEY,"
          " changes INTEGER NOT NULL)")
      .Add("POST", "/api/session", Access::Account, StartSession)
      .Add("PUT", "/api/session", Access::Session, SyncProgress)
      // A save carries its state, bounded by its own shares.
      .BoundBody("PUT", "/api/session", kMostGameBody)
      .AddHeadCheck("POST", "/api/session", 0, RefuseAStartOnceItsShareIsSpent)
      .AddHeadCheck("PUT", "/api/session", kLargestEventsBytes + 1, RefuseASaveFromItsHead)
      .Add("PUT", "/api/session/metadata", Access::Session, UpdateMetadata)
      .Add("GET", "/api/accounts/([0-9A-Fa-f-]{36})", Access::Account, AccountProfile)
      .Add("GET", "/api/profile", Access::Session, GetProfile)
      .Add("PUT", "/api/profile", Access::Session, UpdateProfile);
}

}  // namespace orvik::local_server::game
