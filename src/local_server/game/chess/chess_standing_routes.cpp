// The autochess standings, histories and statistics that the lobby and its screens read, and the
// oldest game version the match lets in.
#include <charconv>

#include "generic/text/parsing.h"
#include "local_server/game/chess/chess_results.h"
#include "local_server/game/chess/chess_routes.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/database.h"

namespace orvik::local_server::game::chess {

namespace {

using generic::Json;

// An absent and an empty parameter both give none, so each route picks its own default. The 32-bit
// range is checked before the cast below, so a number too large for it is answered with 400 and
// never cut down to another value.
std::optional<std::int32_t> WholeQuery(const ServerRequest& request, const char* name) {
  auto text = request.Query(name);
  if (!text || text->empty()) return std::nullopt;
  std::optional<std::int64_t> read = WholeNumber(*text);
  if (!read || *read < INT32_MIN || *read > INT32_MAX) Refuse(400, std::string(name) + " is a whole number");
  return static_cast<std::int32_t>(*read);
}

// The numbers of a dotted version, "1.10.2" as 1, 10, 2; what follows the digits of a part is ignored.
std::vector<std::int64_t> VersionParts(const std::string& version) {
  // A part without leading digits stays 0, so "1.x.3" reads as 1, 0, 3.
  std::vector<std::int64_t> parts;
  std::size_t at = 0;
  // The bound includes the size itself, so an empty string or a trailing dot still yields one last
  // part, which is 0 and is dropped again below.
  while (at <= version.size()) {
    std::size_t dot = version.find('.', at);
    std::string part = version.substr(at, dot == std::string::npos ? std::string::npos : dot - at);
    std::int64_t value = 0;
    std::from_chars(part.data(), part.data() + part.size(), value);
    parts.push_back(value);
    if (dot == std::string::npos) break;
    at = dot + 1;
  }
  while (!parts.empty() && parts.back() == 0) parts.pop_back();
  // Trailing zeros are gone by now, so "1.10.0" equals "1.10", and an empty version is an empty
  // list.
  return parts;
}

// The game version of the caller's session, as its start named it.
std::string SessionVersion(RouteContext& context, const GameCall& call) {
  // A session without a row, or whose metadata names no version as a string, gives an empty
  // version. That sorts below every minimum with a part above 0, so such a caller counts as old.
  auto read = context.db.Prepare("SELECT metadata FROM game_sessions WHERE session_id = ?");
  read.Bind(1, call.sessionId);
  if (!read.Step()) return {};
  Json meta = generic::ParseJson(read.Text(0));
  const Json* version = meta.IsObject() ? meta.Find("app_version") : nullptr;
  return version != nullptr && version->IsString() ? *version->IfString() : std::string();
}

}  // namespace

bool VersionBelow(const std::string& version, const std::string& least) {
  // The lists compare number by number, and a list that is the start of the other is the smaller:
  // 1, 9 comes before 1, 10, and 1 before 1, 2.
  return VersionParts(version) < VersionParts(least);
}

void RefuseAnOldClient(RouteContext& context, const GameCall& call) {
  const std::string& least = context.settings.chessMinClientVersion;
  // An empty minimum turns the check off before the session is read.
  if (least.empty() || !VersionBelow(SessionVersion(context, call), least)) return;
  Json data = Json::MakeObject();
  data.Set("latest_version_label", least);
  RefuseWith(490, std::move(data));
}

void InstallChessStandingRoutes(GameRoutes& routes) {
  AddResultSchemas(routes);
  routes.Add("GET", "/api/autochess/scores/?", Access::Session,
             [](const ServerRequest& request, RouteContext& context, const GameCall& call) -> Json {
               std::int32_t period = WholeQuery(request, "period").value_or(0);
               // Absent, empty, zero and negative periods all mean the current one.
               if (period < 1) period = CurrentChessPeriod(context);
               return ScoresJson(context, call.accountUid, period);
             });
  routes.Add("GET", "/api/autochess/room_users", Access::Session,
             [](const ServerRequest& request, RouteContext& context, const GameCall& call) -> Json {
               // Without a user_id the history is the caller's own; the session does not limit
               // whose history may be asked for.
               std::string player = request.Query("user_id").value_or(call.accountUid);
               std::int32_t count = WholeQuery(request, "count").value_or(-25);
               auto reference = request.Query("ref_room_user_id");
               // An empty reference counts as none, so HistoryJson never receives an empty id.
               if (reference && reference->empty()) reference.reset();
               return HistoryJson(context, player, count, reference);
             });
  routes.Add("GET", "/api/autochess/room_users/([0-9a-fA-F-]{32,36})", Access::Session,
             [](const ServerRequest& request, RouteContext& context, const GameCall&) -> Json {
               // The pattern checks only the characters and the length, so the text passed on may
               // still be no well-formed id.
               return HistoryRoomJson(context, request.matches.at(0));
             });
  routes.Add("GET", "/api/autochess/user_stats/([^/]{1,64})", Access::Session,
             [](const ServerRequest& request, RouteContext& context, const GameCall&) -> Json {
               std::int32_t period = WholeQuery(request, "period").value_or(0);
               if (period < 1) period = CurrentChessPeriod(context);
               return UserStatsJson(context, request.matches.at(0), period);
             });
}

}  // namespace orvik::local_server::game::chess
