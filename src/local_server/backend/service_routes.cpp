#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "local_server/backend/backend_auth.h"
#include "local_server/backend/backend_routes.h"
#include "local_server/game/account_deletion/account_deletion.h"
#include "local_server/server/client_rate.h"
#include "local_server/server/database.h"

namespace orvik::local_server::backend {

using generic::Json;

namespace {

constexpr const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS statistics (id INTEGER PRIMARY KEY AUTOINCREMENT, received_at TEXT NOT NULL,
  event TEXT NOT NULL, record TEXT NOT NULL);
)SQL";

ServerResponse Ping(const ServerRequest& request, RouteContext& context) {
  RequireAppToken(request, context);
  Json reply = Json::MakeObject();
  reply.Set("db_ok", true);
  reply.Set("time", NowText(context));
  return ServerResponse::Json(reply);
}

constexpr std::size_t kMaxBatchBytes = 1u << 20;
// A record of the game's is a few hundred bytes: an event, its device facts and a few properties.
constexpr std::size_t kMostRecordBytes = 16u << 10;
// The newest records kept; each batch stored drops those past them, oldest first. Nobody signs a
// batch, so the store's share of them has to be bounded by itself, whoever sends how many.
constexpr std::int64_t kMostRecordsKept = 20000;
// What the batches of one client address may bring, in kilobytes as sent: the game's batches of ten
// records of some hundred bytes, a thousand players' together, stay far under it. Every batch is one
// more write in the one writer that all players share, and the largest batches from a few connections
// of a stranger with no account took it at some eighty megabytes a second, the others' saves waiting
// fifty times as long. The first is a bucket that refills at 256 MB in ten minutes (some 440 KB a
// second) and holds 16 MB at once, five of the largest bodies: a window of the same rate let an
// address's first 256 MB through at once, and honest saves waited behind the writer for them. The
// second, a day's, is a bucket too, whole at its gigabyte and refilling some 12 KB a second: as a window
// it was spent by a stranger in forty minutes, and no batch of this machine's was taken for the rest of
// the day, where now a game's batch of a few kilobytes waits a second.
const ClientRate kStatisticsBytes{"statistics_bucket_kb", 256 << 10, generic::TimeSpan::FromMinutes(10),
                                  16 << 10};
const ClientRate kStatisticsBytesADay{"statistics_bucket_kb_day", 1 << 20, generic::TimeSpan::FromHours(24),
                                      1 << 20};

// The most a batch's body is as sent: its batch's text as a JSON string, each byte of it written as
// at most three (a letter of two bytes as "\u00e9"), and the member's name around it. A longer body
// holds no batch the route takes, and is refused from its length before it is read.
constexpr std::uint64_t kMostBatchBody = 3 * kMaxBatchBytes + 4096;

// What a batch brings of its address's share, in kilobytes as sent.
std::int64_t BatchKilobytes(std::uint64_t sent) { return static_cast<std::int64_t>(sent / 1024 + 1); }

// The most a batch brings, in kilobytes, that is read past its address's share for the device that
// sends it: the game's batches are ten records of some four hundred bytes each.
constexpr std::int64_t kMostBatchPastTheShare = 64;

// A batch past its address's share is refused from its head, its body never read, unless it is small
// enough to be the game's, whose device may still have its part of the share.
std::optional<ServerResponse> StatisticsHead(const ServerRequest& head, RouteContext& context) {
  RequireAppToken(head, context);
  const std::int64_t kilobytes = BatchKilobytes(head.sentBytes);
  if (kilobytes > kMostBatchPastTheShare &&
      (ClientRateLeft(context, kStatisticsBytes, head.address) < kilobytes ||
       ClientRateLeft(context, kStatisticsBytesADay, head.address) < kilobytes))
    throw RouteError{429, "Too many requests of this kind: wait a while", "rate_limited"};
  return std::nullopt;
}

// The device a batch is sent by, whose part of its address's share it takes: the registered device
// that every record names ("did"), as the game writes it; none when the records name none, or several.
std::string BatchDevice(RouteContext& context, const ServerRequest& request) {
  Json batch;
  try {
    const Json body = request.JsonBody();
    const std::string* data = body["data"].IfString();
    if (data == nullptr || data->size() > kMaxBatchBytes) return "";
    batch = generic::ParseJson(*data, kClientJson);
  } catch (const RouteError&) {
    return "";
  } catch (const std::exception&) {
    return "";
  }
  if (!batch.IsArray() || batch.AsArray().empty()) return "";
  std::string device;
  for (const Json& record : batch.AsArray()) {
    const std::string* named = record["did"].IfString();
    if (named == nullptr || !IsGuid(*named)) return "";
    const std::string id = CanonicalId(*named);
    if (!device.empty() && id != device) return "";
    device = id;
  }
  auto registered = context.db.Prepare("SELECT 1 FROM devices WHERE uid = ?");
  registered.Bind(1, device);
  return registered.Step() ? "device " + device : "";
}

// The records of a batch as they are stored, each its event and its text; a RouteError when the batch
// is none the route takes.
std::vector<std::pair<std::string, std::string>> BatchRecords(const ServerRequest& request) {
  const Json body = request.JsonBody();
  const std::string* data = body["data"].IfString();
  if (data == nullptr) throw RouteError{400, "No data", "bad_request"};
  // The game sends ten events at a time; a batch this large is no batch of the game's.
  if (data->size() > kMaxBatchBytes) throw RouteError{400, "The batch is too large", "bad_request"};
  Json batch;
  try {
    batch = generic::ParseJson(*data, kClientJson);
  } catch (const std::exception&) {
    throw RouteError{400, "The data is not JSON", "bad_request"};
  }
  if (!batch.IsArray()) throw RouteError{400, "The data is not a list", "bad_request"};
  std::vector<std::pair<std::string, std::string>> records;
  for (const Json& record : batch.AsArray()) {
    const std::string* event = record["event"].IfString();
    if (event == nullptr) throw RouteError{400, "A record has no event", "bad_request"};
    std::string text = generic::WriteJson(record);
    if (text.size() > kMostRecordBytes) throw RouteError{400, "A record is too large", "bad_request"};
    records.emplace_back(*event, std::move(text));
  }
  return records;
}

// A batch arrives as the JSON text of an array inside the member "data"; only 204 means stored.
ServerResponse Statistics(const ServerRequest& request, RouteContext& context) {
  RequireAppToken(request, context);
  const std::int64_t kilobytes = BatchKilobytes(request.body.size());
  // The address's share is divided among the devices that send from it, so that a stranger's batches
  // leave a device that sends from here every day its part.
  const std::string device = BatchDevice(context, request);
  TakeAddressShare(context, kStatisticsBytes, request.address, device, kilobytes);
  TakeAddressShare(context, kStatisticsBytesADay, request.address, device, kilobytes);
  std::vector<std::pair<std::string, std::string>> records;
  try {
    records = BatchRecords(request);
  } catch (const RouteError& refused) {
    // A batch the route refuses cost the writer its reading all the same, so its bytes count against
    // its address's share: the count stands, and nothing of the batch is stored, since it is read whole
    // before any record is written.
    ServerResponse response = ServerResponse::Error(refused.status, refused.message, refused.reason);
    response.keepsWrites = true;
    return response;
  }
  for (const auto& [event, text] : records) {
    context.db.Prepare("INSERT INTO statistics (received_at, event, record) VALUES (?, ?, ?)")
        .Bind(1, NowText(context))
        .Bind(2, event)
        .Bind(3, text)
        .Run();
  }
  context.db.Prepare("DELETE FROM statistics WHERE id <= (SELECT MAX(id) FROM statistics) - ?")
      .Bind(1, kMostRecordsKept)
      .Run();
  return ServerResponse::NoContent();
}

// A player's public record; none for an account past its deletion's day, whose name and picture are
// kept only until it.
Json Player(RouteContext& context, const std::string& uid) {
  if (game::BanOfADeletedLogin(context, uid)) return Json();
  auto row = context.db.Prepare("SELECT username, avatar_url, avatar_updated_at FROM accounts WHERE uid = ?");
  row.Bind(1, uid);
  if (!row.Step()) return Json();
  Json player = Json::MakeObject();
  player.Set("uid", uid);
  auto name = row.OptText(0);
  player.Set("username", name ? Json(*name) : Json());
  auto avatar = row.OptText(1);
  player.Set("avatar_url", avatar ? Json(*avatar) : Json());
  auto time = row.OptText(2);
  player.Set("avatar_updated_at", time ? Json(*time) : Json());
  return player;
}

ServerResponse GetPlayer(const ServerRequest& request, RouteContext& context) {
  RequireAccount(request, context);
  Json player = Player(context, request.matches.empty() ? std::string() : request.matches[0]);
  if (player.IsNull()) throw RouteError{404, "No such player", "not_found"};
  return ServerResponse::Json(player);
}

// The game asks for the players of one list it shows whose avatars it lacks (a clan's members, a
// rating's page, a battle history), and only for a list of fewer than 87 (`ProfileHelper::PreloadLimit`);
// a search past this is no list of the game's.
constexpr std::size_t kMostSearchedIds = 200;

// The players of the list of texts in its order, each as `Player` gives it, in one statement: its
// accounts, less those past their deletion's day where the store keeps deletions. Before, each id was
// three statements of its own, and a search of 1,000 ids held a reader for some 22 to 55 ms.
Json SearchedPlayers(RouteContext& context, const std::string& ids) {
  static const StatementText kKept(
      "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'game_account_deletions'");
  static const StatementText kFind(
      "SELECT a.uid, a.username, a.avatar_url, a.avatar_updated_at FROM json_each(?1) AS j"
      " CROSS JOIN accounts AS a ON a.uid = j.value WHERE j.type = 'text' ORDER BY j.key");
  static const StatementText kFindLiving(
      "SELECT a.uid, a.username, a.avatar_url, a.avatar_updated_at FROM json_each(?1) AS j"
      " CROSS JOIN accounts AS a ON a.uid = j.value WHERE j.type = 'text' AND NOT EXISTS (SELECT 1 FROM"
      " game_account_deletions AS d WHERE d.delete_at <= ?2 AND (d.account_uid = a.uid OR d.account_uid IN"
      " (SELECT player_uid FROM game_realm_players WHERE account_uid = a.uid))) ORDER BY j.key");
  const bool keepsDeletions = context.db.Prepare(kKept).Step();
  auto rows = context.db.Prepare(keepsDeletions ? kFindLiving : kFind);
  rows.Bind(1, ids);
  if (keepsDeletions) rows.Bind(2, NowTicks(context));
  Json list = Json::MakeArray();
  while (rows.Step()) {
    Json player = Json::MakeObject();
    player.Set("uid", rows.Text(0));
    auto name = rows.OptText(1);
    player.Set("username", name ? Json(*name) : Json());
    auto avatar = rows.OptText(2);
    player.Set("avatar_url", avatar ? Json(*avatar) : Json());
    auto time = rows.OptText(3);
    player.Set("avatar_updated_at", time ? Json(*time) : Json());
    list.Push(std::move(player));
  }
  return list;
}

ServerResponse SearchPlayers(const ServerRequest& request, RouteContext& context) {
  RequireAccount(request, context);
  const Json body = request.JsonBody();
  // The ids are a list of texts, or none: a body of another form, or ids of another type, was
  // answered as a search that found nobody.
  if (!body.IsObject()) throw RouteError{400, "The search is an object", "bad_request"};
  const Json* given = body.Find("ids");
  if (given == nullptr || given->IsNull()) return ServerResponse::Json(Json::MakeArray());
  const auto* ids = given->IfArray();
  if (ids == nullptr) throw RouteError{400, "The search's ids are a list", "bad_request"};
  if (ids->size() > kMostSearchedIds)
    throw RouteError{400, "The search names too many players", "bad_request"};
  for (const Json& id : *ids)
    if (id.IfString() == nullptr) throw RouteError{400, "The search's ids are texts", "bad_request"};
  return ServerResponse::Json(SearchedPlayers(context, generic::WriteJson(*given)));
}

}  // namespace

void InstallServiceRoutes(RouteTable& routes) {
  routes.AddSchema(kSchema)
      .Add("GET", "/api/v2/ping", Ping)
      .Add("POST", "/api/v2/statistics", Statistics)
      .BoundBody("POST", "/api/v2/statistics", kMostBatchBody)
      .AddHeadCheck("POST", "/api/v2/statistics", StatisticsHead)
      .AddRead("POST", "/api/v2/players/search", SearchPlayers)
      .Add("GET", "/api/v2/players/([^/]+)", GetPlayer);
}

}  // namespace orvik::local_server::backend
