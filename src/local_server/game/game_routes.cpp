#include "local_server/game/game_routes.h"
#include "local_server/game/account_deletion/account_deletion.h"

#include <algorithm>

#include "generic/time/clock.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/backend/backend_routes.h"
#include "local_server/game/abilities/ability_store.h"
#include "local_server/game/achievements/achievement_routes.h"
#include "local_server/game/arena/arena_routes.h"
#include "local_server/game/bank/bank_routes.h"
#include "local_server/game/bank/priced_offers.h"
#include "local_server/game/battler/league_routes.h"
#include "local_server/game/chat/chat_routes.h"
#include "local_server/game/chess/chess_routes.h"
#include "local_server/game/clans/camp_routes.h"
#include "local_server/game/clans/clan_routes.h"
#include "local_server/game/clans/player_profile_routes.h"
#include "local_server/game/clans/science_routes.h"
#include "local_server/game/content_files.h"
#include "local_server/game/daily_boss/daily_boss_routes.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/mail/mail_routes.h"
#include "local_server/game/market/market_routes.h"
#include "local_server/game/offers/ad_impression_routes.h"
#include "local_server/game/offers/offer_routes.h"
#include "local_server/game/player_store.h"
#include "local_server/game/pvp/pvp_items.h"
#include "local_server/game/pvp/pvp_routes.h"
#include "local_server/game/pvp/rating_boss_routes.h"
#include "local_server/game/quests/day_reward_routes.h"
#include "local_server/game/quests/quest_routes.h"
#include "local_server/game/ratings/weekly_rating_routes.h"
#include "local_server/game/realm/home_realm.h"
#include "local_server/game/realm/realm_players.h"
#include "local_server/game/realm/realm_routes.h"
#include "local_server/game/request_reads.h"
#include "local_server/game/sieges/siege_routes.h"
#include "local_server/game/write_rate.h"
#include "local_server/server/client_rate.h"
#include "local_server/server/database.h"
#include "local_server/server/logged_text.h"
#include "local_server/world/calendar.h"
#include "local_server/world/world.h"
#include "platform/system/log.h"

namespace orvik::local_server::game {

using generic::Json;

namespace {

// A token the backend no longer knows, or one that has expired, is refused with the answer that
// tells the client to refresh its account and send the request again.
constexpr const char* kRefreshToken = "Invalid credentials. You need to refresh xel token";

std::string RequireGameAccount(const ServerRequest& request, RouteContext& context) {
  auto token = request.Header("x-auth-token");
  if (!token || token->empty()) throw RouteError{401, "Authentication required", "unauthorized"};
  static const StatementText kFind("SELECT account_uid, expires_at FROM tokens WHERE token_hash = ?");
  auto found = context.db.Prepare(kFind);
  found.Bind(1, backend::HashSecret(*token));
  if (!found.Step() || found.Int(1) <= backend::NowTicks(context))
    throw RouteError{401, kRefreshToken, "unauthorized"};
  return found.Text(0);
}

// The request's session must be the account's current one: an older session, or one of another
// account, has been superseded by a start elsewhere.
std::string RequireCurrentSession(const ServerRequest& request, RouteContext& context,
                                  const std::string& account) {
  auto session = request.Header("x-session-id");
  if (!session || session->empty()) throw RouteError{401, "No session", "no_session"};
  static const StatementText kCurrent("SELECT session_id FROM game_current_sessions WHERE account_uid = ?");
  auto current = context.db.Prepare(kCurrent);
  current.Bind(1, account);
  if (!current.Step() || current.Text(0) != *session) {
    throw RouteError{491, "The session was started on another device", "another_device"};
  }
  return *session;
}

constexpr const char* kTooManyWrites = "Too many writes of this account: wait a while";

// The address's share of the game's writes (`ServerSettings::mostGameWritesOfAnAddress`), a bucket
// that refills at its rate and holds ten seconds of it at once, divided among its accounts of standing
// once spent, each account's part counted over ten seconds: 200 players of one address playing as fast
// as they are answered stay under it, and past it a stranger's many accounts, made a day before or
// not, are refused first while a player of standing keeps his part. A window of a minute let a flood
// take its whole minute's share in its first ten seconds, at the writer's full rate.
ClientRate GameWritesOfAnAddress(const ServerSettings& settings) {
  const std::int64_t tenSeconds = std::max<std::int64_t>(settings.mostGameWritesOfAnAddress / 6, 1);
  return ClientRate{"game_writes_address", tenSeconds, generic::TimeSpan::FromSeconds(10), tenSeconds};
}

// The rows the store's connection has inserted, updated or deleted since it opened.
std::int64_t TotalChanges(RouteContext& context) {
  static const StatementText kChanges("SELECT total_changes()");
  auto changes = context.db.Prepare(kChanges);
  changes.Step();
  return changes.Int(0);
}

// A kept reply is the reply of one request, its method and address with its counter: a counter sent
// again on another route is that route's own request, run as it comes, never answered with what the
// first route kept.
std::string KeptReplyKey(const ServerRequest& request, const std::string& counter) {
  return request.method + " " + request.path + " " + counter;
}

std::optional<ServerResponse> StoredReply(RouteContext& context, const GameCall& call,
                                          const std::string& counter) {
  static const StatementText kStored(
      "SELECT status, body FROM game_replies WHERE session_id = ? AND counter = ?");
  auto stored = context.db.Prepare(kStored);
  stored.Bind(1, call.sessionId).Bind(2, counter);
  if (!stored.Step()) return std::nullopt;
  ServerResponse response;
  response.status = static_cast<int>(stored.Int(0));
  response.body = stored.Text(1);
  return response;
}

}  // namespace

ServerResponse GameError(int status, const std::string& text, const RouteContext& context) {
  Json body = Json::MakeObject();
  body.Set("error", text);
  body.Set("backend_time", backend::NowText(context));
  return ServerResponse::Json(body, status);
}

GameReply GameReply::Object(Json object, int status) { return GameReply{status, std::move(object)}; }

GameReply GameReply::List(Json list) {
  if (!list.IsArray()) throw std::logic_error("A list reply holds something other than a list");
  return GameReply{200, std::move(list)};
}

GameReply GameReply::Partial(Json object) { return GameReply{206, std::move(object)}; }

GameRoutes::GameRoutes(RouteTable& routes)
    : _routes(routes),
      _replyKeys(std::make_shared<std::vector<ReplyKeys>>()),
      _dueWork(std::make_shared<std::vector<DueWork>>()),
      _earlyWork(std::make_shared<std::vector<DueWork>>()),
      _calendar(std::make_shared<world::Calendar>()),
      _writes(std::make_shared<WriteRate>()),
      _reads(std::make_shared<ReadRate>()) {
  _routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS game_replies (session_id TEXT NOT NULL, counter TEXT NOT NULL,"
      " status INTEGER NOT NULL, body TEXT NOT NULL, PRIMARY KEY (session_id, counter))");
}

GameRoutes& GameRoutes::AddHeadCheck(const std::string& method, const std::string& path, std::uint64_t from,
                                     GameHeadCheck check) {
  _routes.AddHeadCheck(
      method, path,
      [check = std::move(check)](const ServerRequest& head,
                                 RouteContext& context) -> std::optional<ServerResponse> {
        try {
          check(head, context, RequireGameAccount(head, context));
        } catch (const RouteError& error) {
          return GameError(error.status, error.message, context);
        }
        return std::nullopt;
      },
      from);
  return *this;
}

GameRoutes& GameRoutes::AddBodyCheck(const std::string& method, const std::string& path,
                                     GameHeadCheck check) {
  _routes.AddBodyCheck(method, path,
                       [check = std::move(check)](const ServerRequest& request,
                                                  RouteContext& context) -> std::optional<ServerResponse> {
                         try {
                           check(request, context, RequireGameAccount(request, context));
                         } catch (const RouteError& error) {
                           return GameError(error.status, error.message, context);
                         }
                         return std::nullopt;
                       });
  return *this;
}

GameRoutes& GameRoutes::BoundBody(const std::string& method, const std::string& path,
                                  std::uint64_t mostBody) {
  _routes.BoundBody(method, path, mostBody);
  return *this;
}

GameRoutes& GameRoutes::BoundReads(const std::string& method, const std::string& path,
                                   const ReadBound& bound) {
  auto found = _readBounds.find(method + " " + path);
  if (found == _readBounds.end()) throw std::logic_error("A read is bounded before its route is added");
  *found->second = bound;
  return *this;
}

GameRoutes& GameRoutes::AddSchema(std::string sql) {
  _routes.AddSchema(std::move(sql));
  return *this;
}

GameRoutes& GameRoutes::AddReplyKeys(ReplyKeys keys) {
  _replyKeys->push_back(std::move(keys));
  return *this;
}

GameRoutes& GameRoutes::AddDueWork(DueWork work) {
  _dueWork->push_back(std::move(work));
  return *this;
}

GameRoutes& GameRoutes::AddDueWorkBeforeRollovers(DueWork work) {
  _earlyWork->push_back(std::move(work));
  return *this;
}

GameRoutes& GameRoutes::Add(const std::string& method, const std::string& path, Access access,
                            GameHandler handler) {
  return AddReply(method, path, access,
                  [handler = std::move(handler)](const ServerRequest& request, RouteContext& context,
                                                 const GameCall& call) {
                    return GameReply::Object(handler(request, context, call));
                  });
}

GameRoutes& GameRoutes::AddReply(const std::string& method, const std::string& path, Access access,
                                 GameReplyHandler handler) {
  auto replyKeys = _replyKeys;
  auto calendar = _calendar;
  auto dueWork = _dueWork;
  auto earlyWork = _earlyWork;
  auto writes = _writes;
  auto reads = _reads;
  auto readBound = std::make_shared<std::optional<ReadBound>>();
  _readBounds[method + " " + path] = readBound;
  _routes.Add(
      method, path,
      [access, handler = std::move(handler), replyKeys, calendar, dueWork, earlyWork, writes, reads,
       readBound](const ServerRequest& request, RouteContext& context) {
        // What the request has changed so far: one that changed nothing keeps no reply, since sending
        // it again changes nothing either and reads what is there then.
        std::int64_t changesBefore = TotalChanges(context);
        try {
          if (request.body.size() > kMostGameBody)
            throw RouteError{413, "The request is too large", "too_large"};
          GameCall call;
          if (access != Access::Public) {
            call.loginUid = RequireGameAccount(request, context);
            // A write is counted to its account before anything else is done, so that one refused
            // past the rate costs the store nothing more.
            if (request.method != "GET" &&
                !writes->Take(call.loginUid, context.clock.UtcNow(), context.settings.mostGameWrites,
                              generic::TimeSpan::FromSeconds(kGameWritesWindowSeconds)))
              throw RouteError{429, kTooManyWrites, "rate_limited"};
            if (request.method != "GET") {
              try {
                TakeAddressShare(context, GameWritesOfAnAddress(context.settings), request.address,
                                 call.loginUid);
              } catch (const RouteError& refused) {
                if (refused.status == 429) throw RouteError{429, kTooManyWrites, "rate_limited"};
                throw;
              }
              // What the share counted is none of the request's own changes.
              changesBefore = TotalChanges(context);
            }
            // So is a bounded read. One that its reading connection runs again as a write (it found
            // something due to change) is counted again, which only the first read of a change does.
            if (*readBound && !reads->Take(**readBound, ClientAddressOf(request.address), call.loginUid,
                                           context.clock.UtcNow(), [&] {
                                             return HasStandingAt(context, request.address, call.loginUid);
                                           }))
              throw RouteError{429, "Too many reads of this kind: wait a while", "rate_limited"};
            call.accountUid = realm::EnterActiveRealm(context, call.loginUid);
          }
          auto counter = request.Header("x-request-counter");
          // What time has closed is settled before anything reads it, whichever request comes first.
          if (access != Access::Public) {
            for (const auto& work : *earlyWork) work(context, call);
            calendar->CatchUp(context);
            for (const auto& work : *dueWork) work(context, call);
          }
          if (access == Access::Session) {
            call.sessionId = RequireCurrentSession(request, context, call.accountUid);
            // A retry of a request that was applied gets the same reply and changes nothing again.
            if (counter && !counter->empty()) {
              if (auto stored = StoredReply(context, call, KeptReplyKey(request, *counter))) {
                AddContentHeaders(*stored, *CurrentContent(context.settings.contentFolder));
                return *stored;
              }
            }
          }
          GameReply reply = handler(request, context, call);
          if (reply.body.IsObject()) {
            if (access != Access::Public) {
              for (const auto& keys : *replyKeys) keys(reply.body, context, call);
            }
            reply.body.Set("backend_time", backend::NowText(context));
          } else if (!reply.body.IsArray()) {
            throw std::logic_error("A game route answered neither an object nor a list");
          }
          if (reply.status >= 400) throw std::logic_error("A game route answered an error without refusing");
          ServerResponse response = ServerResponse::Json(reply.body, reply.status);
          if (access == Access::Session && counter && !counter->empty() &&
              TotalChanges(context) != changesBefore) {
            static const StatementText kKeep(
                "INSERT INTO game_replies (session_id, counter, status, body) VALUES (?, ?, ?, ?)");
            context.db.Prepare(kKeep)
                .Bind(1, call.sessionId)
                .Bind(2, KeptReplyKey(request, *counter))
                .Bind(3, static_cast<std::int64_t>(response.status))
                .Bind(4, response.body)
                .Run();
            // The client sends its writes one at a time and retries only what is still in flight, so a
            // session keeps its latest replies, as many and as large as `kKeptReplies` and
            // `kKeptReplyBytes` allow, the latest always, and the older ones go.
            static const StatementText kOldest(
                "DELETE FROM game_replies WHERE session_id = ?1 AND rowid <= (SELECT rowid FROM"
                " (SELECT rowid, ROW_NUMBER() OVER latest AS n, SUM(length(CAST(body AS BLOB))) OVER latest"
                " AS bytes FROM game_replies WHERE session_id = ?1 WINDOW latest AS (ORDER BY rowid DESC))"
                " WHERE n > ?2 OR (n > 1 AND bytes > ?3) ORDER BY rowid DESC LIMIT 1)");
            context.db.Prepare(kOldest)
                .Bind(1, call.sessionId)
                .Bind(2, kKeptReplies)
                .Bind(3, kKeptReplyBytes)
                .Run();
          }
          // Every reply says which content is in force, so that content published during play reaches
          // the players who are in the game.
          AddContentHeaders(response, *CurrentContent(context.settings.contentFolder));
          return response;
        } catch (const RouteError& error) {
          return GameError(error.status, error.message, context);
        } catch (const RefusalWithData& refusal) {
          Json error = Json::MakeObject();
          error.Set("message", refusal.data);
          Json body = Json::MakeObject();
          body.Set("error", std::move(error));
          body.Set("backend_time", backend::NowText(context));
          return ServerResponse::Json(body, refusal.status);
        }
      });
  if (method != "GET") {
    _routes.BoundBody(method, path, kMostGameWriteBody);
    // A large body of no good token is refused before it is read, and a write past its account's rate
    // or its address's share whatever its size, so that it takes no turn of the writer.
    if (access != Access::Public) {
      AddHeadCheck(
          method, path, 0,
          [writes](const ServerRequest& head, RouteContext& context, const std::string& login) {
            if (writes->Spent(login, context.clock.UtcNow(), context.settings.mostGameWrites,
                              generic::TimeSpan::FromSeconds(kGameWritesWindowSeconds)) ||
                AddressShareLeft(context, GameWritesOfAnAddress(context.settings), head.address, login) <= 0)
              throw RouteError{429, kTooManyWrites, "rate_limited"};
          });
    }
  }
  return *this;
}

void InstallGame(RouteTable& table) { InstallGameWith(table, {}); }

void InstallGameWith(RouteTable& table, const std::function<void(GameRoutes&)>& more) {
  GameRoutes routes(table);
  world::AddWorldSchemas(table);
  AddPlayerSchemas(table);
  AddHeroSchemas(table);
  AddAbilitySchemas(table);
  realm::InstallHomeRealm(routes);
  InstallStartupRoutes(routes);
  InstallSessionRoutes(routes);
  InstallAccountDeletionRoutes(routes);
  InstallProgressRoutes(routes);
  InstallHeroRoutes(routes);
  InstallRecycleRoutes(routes);
  InstallAbilityRoutes(routes);
  InstallArtifactRoutes(routes);
  InstallLootRoutes(routes);
  InstallCraftRoutes(routes);
  quests::InstallQuestRoutes(routes);
  InstallMineRoutes(routes);
  InstallCaveRoutes(routes);
  achievements::InstallAchievementRoutes(routes);
  quests::InstallDayRewardRoutes(routes);
  battler::InstallLeagueRoutes(routes);
  ratings::InstallWeeklyRatingRoutes(routes);
  pvp::InstallPvpRoutes(routes);
  arena::InstallArenaRoutes(routes);
  pvp::InstallPvpItemRoutes(routes);
  pvp::InstallRatingBossRoutes(routes);
  daily_boss::InstallDailyBossRoutes(routes);
  clans::InstallClanRoutes(routes);
  clans::InstallPlayerProfileRoutes(routes);
  mail::InstallMailRoutes(routes);
  clans::InstallScienceRoutes(routes);
  clans::InstallCampRoutes(routes);
  bank::InstallBankRoutes(routes);
  bank::InstallPromoRoutes(routes);
  bank::InstallPricedOfferRoutes(routes);
  offers::InstallOfferRoutes(routes);
  offers::InstallAdImpressionRoutes(routes);
  realm::InstallRealmRoutes(routes);
  realm::InstallRealmPlayerRoutes(routes);
  sieges::InstallSiegeRoutes(routes);
  chat::InstallChatRoutes(routes);
  chat::InstallBlacklistRoutes(routes);
  market::InstallMarketRoutes(routes);
  chess::InstallChessRoutes(routes);
  if (more) more(routes);
  // Stored ids in the canonical GUID form, once every table that keeps them exists.
  world::AddIdMigration(table);
  // Anything else is no route of ours: a logged 404, never a success. This comes last, after every
  // table that the program installs before the game's.
  // Its line carries the address cut short and escaped, and no more than a minute's share of such lines
  // goes to the log: before, a stranger's 8 KB addresses wrote 36 MB of log a second from four
  // connections, and his escapes went into the log as they came.
  auto unknown = [](const ServerRequest& request, RouteContext& context) {
    static LogLines lines(kUnroutedLinesAMinute);
    std::int64_t heldBack = 0;
    if (lines.Take(heldBack)) {
      std::string line = "[LocalServer] No route for " + request.method + " " + LoggedText(request.path);
      if (heldBack > 0) line += " (and " + std::to_string(heldBack) + " more since the last line)";
      platform::LogWarning(line);
    }
    return GameError(404, "No such route", context);
  };
  for (const char* method : {"GET", "POST", "PUT", "PATCH", "DELETE"}) table.Add(method, ".*", unknown);
}

}  // namespace orvik::local_server::game
