#include "local_server/game/realm/realm_titles.h"

#include "config/titles/title_entry.h"
#include "config/titles/titles_config.h"
#include "generic/time/clock.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/game/account_deletion/account_deletion.h"
#include "local_server/game/chat/realm_cards.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/player_store.h"
#include "local_server/game/realm/home_realm.h"
#include "local_server/game/realm/realm_battles.h"
#include "local_server/game/realm/realm_players.h"
#include "local_server/game/realm/realm_store.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/database.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/clan_store.h"

namespace orvik::local_server::game::realm {

using generic::DateTime;
using generic::Json;

namespace {

constexpr const char* kTitlesTable =
    "CREATE TABLE IF NOT EXISTS realm_titles (realm INTEGER NOT NULL DEFAULT 0, config_id INTEGER NOT NULL,"
    " user_id TEXT NOT NULL, expires_at INTEGER NOT NULL, unlocked_at INTEGER NOT NULL,"
    " PRIMARY KEY (realm, config_id))";

struct HeldTitle {
  std::int32_t id = 0;
  std::string user;
  DateTime expiresAt;
  DateTime unlockedAt;
};

// The titles held in a realm: each realm's kings award its own.
std::vector<HeldTitle> HeldTitles(RouteContext& context, std::int32_t realm) {
  auto rows = context.db.Prepare(
      "SELECT config_id, user_id, expires_at, unlocked_at FROM realm_titles WHERE realm = ? AND expires_at > "
      "?"
      " ORDER BY config_id");
  rows.Bind(1, RealmKey(context, realm)).Bind(2, context.clock.UtcNow().Ticks());
  std::vector<HeldTitle> titles;
  while (rows.Step())
    titles.push_back(
        {static_cast<std::int32_t>(rows.Int(0)), rows.Text(1), DateTime(rows.Int(2)), DateTime(rows.Int(3))});
  return titles;
}

Json TitleTimesJson(const HeldTitle& title) {
  Json json = Json::MakeObject();
  json.Set("config_id", title.id);
  json.Set("expires_at", backend::TimeText(title.expiresAt));
  json.Set("unlocked_at", backend::TimeText(title.unlockedAt));
  return json;
}

// A held title with its holder, as the titles list and an award's reply carry it.
Json TitleJson(RouteContext& context, const HeldTitle& title) {
  Json json = TitleTimesJson(title);
  Json user = Json::MakeObject();
  user.Set("id", title.user);
  user.Set("name", LoadOrCreatePlayer(context, title.user).name);
  user.Set("avatar_url", LoadAvatar(context, title.user));
  user.Set("role", static_cast<std::int32_t>(model::PlayerFlag::None));
  if (auto membership = world::MembershipOf(context, title.user))
    if (auto clan = world::FindClan(context, membership->clanId)) user.Set("prefix", clan->prefix);
  json.Set("user", std::move(user));
  return json;
}

// When the ruling clan took the realm's throne: its latest coronation in the realm's chronicle.
std::optional<DateTime> CrownedAt(RouteContext& context, std::int32_t realm, const std::string& clan) {
  for (const ChronicleEvent& event : Chronicle(context, realm, 1, 0))
    if (event.clan == clan) return event.createdAt;
  return std::nullopt;
}

// A login's home-realm player is its account; its player on another realm has an id of its own.
bool PlayerExists(RouteContext& context, const std::string& id) {
  auto row = context.db.Prepare(
      "SELECT 1 FROM accounts WHERE uid = ? UNION ALL SELECT 1 FROM game_realm_players WHERE player_uid = ?");
  row.Bind(1, id).Bind(2, id);
  return row.Step();
}

// The holders of the caller's realm; another realm's are none of his.
Json ListTitles(const ServerRequest& request, RouteContext& context, const GameCall&) {
  const std::int32_t realm = CallerRealm(context);
  if (NamedRealm(request) != realm) NotFound("No such realm");
  BringUp(context);
  Json list = Json::MakeArray();
  for (const HeldTitle& title : HeldTitles(context, realm)) list.Push(TitleJson(context, title));
  Json reply = Json::MakeObject();
  reply.Set("titles", std::move(list));
  return reply;
}

Json AwardTitle(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  BringUp(context);
  const Json body = ObjectBody(request);
  const auto id = static_cast<std::int32_t>(ReadCount(body, "config_id", 1, 1'000'000));
  const Json* userValue = body.Find("user_id");
  const std::string* user = userValue ? userValue->IfString() : nullptr;
  if (!user || user->empty() || user->size() > 64) Refuse(400, "The request names no player");
  std::string userId = *user;
  for (char& c : userId) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);

  // The king of the caller's realm awards its titles, to its players alone.
  const std::int32_t realm = CallerRealm(context);
  const std::optional<world::ClanMembership> clan = world::MembershipOf(context, call.accountUid);
  const Throne throne = LoadThrone(context, realm);
  if (!clan || throne.king.empty() || clan->clanId != throne.king || clan->rank != model::ClanRank::Leader)
    Forbidden("Only the king's leader awards titles");
  const config::ITitlesConfig* titles = GameData::Of(context).Titles();
  std::shared_ptr<const config::TitleEntry> entry = titles ? titles->GetEntry(id) : nullptr;
  if (!entry) NotFound("No such title");
  // A deleted player is no one to award, from his day.
  if (!PlayerExists(context, userId) || IsDeletedPlayer(context, userId) || RealmOf(context, userId) != realm)
    NotFound("No such player");
  const DateTime now = context.clock.UtcNow();
  const std::optional<DateTime> crowned = CrownedAt(context, realm, throne.king);
  if (!crowned || now < *crowned + generic::TimeSpan::FromDays(entry->LockTime))
    Conflict("The title is locked");
  for (const HeldTitle& held : HeldTitles(context, realm))
    if (held.id == id && now < held.unlockedAt) Conflict("The title is held");
  HeldTitle title{id, userId, now + generic::TimeSpan::FromDays(entry->Duration), {}};
  title.unlockedAt = title.expiresAt;
  // A player holds one title at a time: a new award takes the old one away.
  context.db.Prepare("DELETE FROM realm_titles WHERE realm = ? AND (config_id = ? OR user_id = ?)")
      .Bind(1, RealmKey(context, realm))
      .Bind(2, static_cast<std::int64_t>(id))
      .Bind(3, userId)
      .Run();
  context.db
      .Prepare(
          "INSERT INTO realm_titles (realm, config_id, user_id, expires_at, unlocked_at) VALUES (?, ?, ?, ?, "
          "?)")
      .Bind(1, RealmKey(context, realm))
      .Bind(2, static_cast<std::int64_t>(id))
      .Bind(3, userId)
      .Bind(4, title.expiresAt.Ticks())
      .Bind(5, title.unlockedAt.Ticks())
      .Run();
  chat::PostTitleGranted(context, realm, userId, id, LoadOrCreatePlayer(context, call.accountUid).name);
  Json reply = Json::MakeObject();
  reply.Set("title", TitleJson(context, title));
  return reply;
}

// A store kept before each realm had titles of its own kept the home realm's alone, one holder a title:
// its rows are the home realm's, under 0.
void AddRealmToTitles(Database& db, const DateTime&) {
  if (db.Prepare("SELECT 1 FROM pragma_table_info('realm_titles') WHERE name = 'realm'").Step()) return;
  db.Exec("ALTER TABLE realm_titles RENAME TO realm_titles_of_one_realm");
  db.Exec(kTitlesTable);
  db.Exec(
      "INSERT INTO realm_titles (realm, config_id, user_id, expires_at, unlocked_at)"
      " SELECT 0, config_id, user_id, expires_at, unlocked_at FROM realm_titles_of_one_realm");
  db.Exec("DROP TABLE realm_titles_of_one_realm");
}

}  // namespace

std::optional<DateTime> KingsSince(RouteContext& context, const std::string& clanId) {
  // The throne the clan holds, in whichever realm of the group it reigns, whoever asks.
  for (const RealmRow& row : realm::ServedRealms(context).realms) {
    const Throne throne = LoadThrone(context, row.id);
    if (!throne.king.empty() && throne.king == clanId) return CrownedAt(context, row.id, clanId);
    // A claim that has run out is a coronation at its end, written by the next bring-up.
    if (throne.pretender == clanId && throne.claimUntil <= context.clock.UtcNow()) return throne.claimUntil;
  }
  return std::nullopt;
}

std::optional<Json> HeldTitleJson(RouteContext& context, const std::string& userId) {
  for (const HeldTitle& title : HeldTitles(context, RealmOf(context, userId)))
    if (title.user == userId) return TitleTimesJson(title);
  return std::nullopt;
}

void GiveUpTitleOf(RouteContext& context, const std::string& userId) {
  context.db.Prepare("DELETE FROM realm_titles WHERE user_id = ?").Bind(1, userId).Run();
}

void InstallTitleRoutes(GameRoutes& routes) {
  routes.AddSchema(kTitlesTable);
  routes.Table().AddMigration(AddRealmToTitles);
  routes.Add("GET", std::string("/api/realms/") + kRealmInPath + "/titles", Access::Session, ListTitles);
  routes.Add("POST", "/api/realm/titles", Access::Session, AwardTitle);
}

}  // namespace orvik::local_server::game::realm
