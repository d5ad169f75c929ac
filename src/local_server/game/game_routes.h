#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generic/json/json.h"
#include "local_server/game/read_rate.h"
#include "local_server/server/route_table.h"

namespace orvik::model {
struct ArtifactData;
}

namespace orvik::local_server::world {
class Calendar;
}

namespace orvik::local_server::game {

class WriteRate;

// Who made a game request: the player of its auth token's account on the realm that account plays on
// (whose records the game tables keep), the account itself and, once a session is open, its session.
struct GameCall {
  std::string accountUid;
  std::string loginUid;
  std::string sessionId;  // empty before the session has started
};

// A game route's work: the reply object, to which "backend_time" and the reply keys are added.
using GameHandler = std::function<generic::Json(const ServerRequest&, RouteContext&, const GameCall&)>;

// The reply of a route that answers more than an object with 200: a status that the client reads as
// its own outcome (206, a partial result), or a list. An object gets "backend_time" and the reply keys;
// a list goes out as it is.
struct GameReply {
  int status = 200;
  generic::Json body;

  static GameReply Object(generic::Json object, int status = 200);
  static GameReply List(generic::Json list);
  // 206: done in part, as the route's client reads it.
  static GameReply Partial(generic::Json object);
};
using GameReplyHandler = std::function<GameReply(const ServerRequest&, RouteContext&, const GameCall&)>;

// Adds keys to every game reply of an account (a feature's counters, a pending notice).
using ReplyKeys = std::function<void(generic::Json& reply, RouteContext&, const GameCall&)>;

// Carries out what fell due at a moment of its own rather than at a day's or a week's end (a deletion
// on its day), in the transaction of the request that comes next, before its route reads anything. It
// reads only the store and the clock, so whichever request comes first the outcome is the same; the
// call is there only to refuse a caller whom what fell due shuts out.
using DueWork = std::function<void(RouteContext&, const GameCall&)>;

// What a game route refuses from its request's head before its body is read (`HeadCheck`), given the
// login of the request's auth token: it throws a `RouteError` to refuse.
using GameHeadCheck =
    std::function<void(const ServerRequest& head, RouteContext&, const std::string& loginUid)>;

// Who may call a route.
enum class Access : std::uint8_t {
  Public,   // no token: the bootstrap, the content and the ping
  Account,  // a valid auth token: the session start
  Session,  // a valid token and the account's current session
};

// The game server's routes over a route table: each is checked, kept to its own account, answered
// in the game's reply form, and replayed rather than applied twice when the client retries it.
class GameRoutes {
 public:
  explicit GameRoutes(RouteTable& routes);

  GameRoutes& Add(const std::string& method, const std::string& path, Access access, GameHandler handler);
  // A route that chooses its status or answers a list.
  GameRoutes& AddReply(const std::string& method, const std::string& path, Access access,
                       GameReplyHandler handler);
  // Adds a check of the head to a route of a token added already, run for bodies of at least `from`
  // bytes once the token is found good; refused in the game's error form.
  GameRoutes& AddHeadCheck(const std::string& method, const std::string& path, std::uint64_t from,
                           GameHeadCheck check);
  // Adds a check of a route of a token added already, run once the body is read and the token found
  // good, on a reading connection before the write waits for the writer; refused in the game's form.
  GameRoutes& AddBodyCheck(const std::string& method, const std::string& path, GameHeadCheck check);
  // Raises (or lowers) the largest body of a route added already from `kMostGameWriteBody`.
  GameRoutes& BoundBody(const std::string& method, const std::string& path, std::uint64_t mostBody);
  // Bounds how often an account, and an address among its accounts, asks a read of a route added
  // already (`ReadRate`): counted once the token is found good, before anything else is read, and
  // refused 429 past it. Routes bound by one `bound.what` are counted together.
  GameRoutes& BoundReads(const std::string& method, const std::string& path, const ReadBound& bound);
  GameRoutes& AddSchema(std::string sql);
  GameRoutes& AddReplyKeys(ReplyKeys keys);
  // Work that every game request with a token runs after the calendar's rollovers, in the order added.
  GameRoutes& AddDueWork(DueWork work);
  // The same, run before the rollovers: for what fell due before a boundary that no request has
  // closed yet, so that the rollover closing it finds it done, as it would have been on time.
  GameRoutes& AddDueWorkBeforeRollovers(DueWork work);
  RouteTable& Table() { return _routes; }
  // The server's one calendar: features register their rollovers on it while installing. Every game
  // request that carries a token brings it up to the clock before its route runs.
  world::Calendar& Calendar() { return *_calendar; }

 private:
  RouteTable& _routes;
  std::shared_ptr<std::vector<ReplyKeys>> _replyKeys;
  std::shared_ptr<std::vector<DueWork>> _dueWork;
  std::shared_ptr<std::vector<DueWork>> _earlyWork;
  std::shared_ptr<world::Calendar> _calendar;
  // The count of each account's writes, shared by every route added.
  std::shared_ptr<WriteRate> _writes;
  // The counts of the bounded reads, and each route's bound by its method and pattern, none until
  // `BoundReads` gives one.
  std::shared_ptr<ReadRate> _reads;
  std::map<std::string, std::shared_ptr<std::optional<ReadBound>>> _readBounds;
};

// The whole game server: start-up, the session and play, each feature's routes from its own file.
void InstallGame(RouteTable& routes);
// The same, with more routes (and rollovers) installed after the game's own and before the fallback.
void InstallGameWith(RouteTable& routes, const std::function<void(GameRoutes&)>& more);

void InstallStartupRoutes(GameRoutes& routes);
void InstallSessionRoutes(GameRoutes& routes);
void InstallProgressRoutes(GameRoutes& routes);
void InstallHeroRoutes(GameRoutes& routes);
void InstallRecycleRoutes(GameRoutes& routes);
void InstallAbilityRoutes(GameRoutes& routes);
void InstallArtifactRoutes(GameRoutes& routes);
void InstallLootRoutes(GameRoutes& routes);
void InstallCraftRoutes(GameRoutes& routes);
void InstallMineRoutes(GameRoutes& routes);
void InstallCaveRoutes(GameRoutes& routes);

// Makes the artifact the account's at level 1 with nothing spent, unless it is owned already.
void GrantArtifact(RouteContext& context, const std::string& account, std::int32_t configId);
// The account's rewarded caves in the session reply's form: cave id to the highest level rewarded.
generic::Json RewardedCavesJson(RouteContext& context, const std::string& account);
// The account's artifacts in the session reply's form.
generic::Json ArtifactsJson(RouteContext& context, const std::string& account);
// The account's artifacts with their levels, by config id.
std::vector<model::ArtifactData> OwnedArtifacts(RouteContext& context, const std::string& account);
// The level the account's game starts a run at, as its artifacts give it: one more than the sum of the
// starting-level artifacts' levels times their values' whole parts, at most 100,000.
std::int32_t ArtifactStartingLevel(RouteContext& context, const std::string& account);

// How many of a session's latest replies are kept for its retries: the client has only a few requests
// in flight at once. A session's replies go when the account starts its next one, since a request of a
// superseded session is refused before its reply would be looked for.
inline constexpr std::int64_t kKeptReplies = 64;
// The most bytes of a session's kept replies: past it the oldest go first, and the latest is kept
// whatever its size, since the game sends again after a reconnect only what it still waits for. A
// reply the game keeps is a few kilobytes at most, so some dozen of the latest stay; before, a
// session's 64 replies, each as large as a stranger could make it, stayed until its account's next
// start, and a stranger's many accounts each kept as much.
inline constexpr std::int64_t kKeptReplyBytes = 64 << 10;
// The window in which an account's game writes are counted (`ServerSettings::mostGameWrites`).
inline constexpr double kGameWritesWindowSeconds = 10;
// The game's requests are small; a body larger than this is no request the client makes, refused
// with 413 from its "Content-Length" before it is read.
inline constexpr std::uint64_t kMostGameBody = 1u << 20;
// The largest body of a game write but those that raise it (`GameRoutes::BoundBody`), as sent and once
// inflated: the game's own writes are under a kilobyte (821 bytes the largest, a save, over the play
// tests), and the largest a route reads, a progress report's 512 level packs, some 10 KB.
inline constexpr std::uint64_t kMostGameWriteBody = 64u << 10;

// The game's error reply, {"error": text}, with "backend_time".
ServerResponse GameError(int status, const std::string& text, const RouteContext& context);

}  // namespace orvik::local_server::game
