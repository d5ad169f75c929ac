#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "generic/time/time_span.h"
#include "local_server/world/world_random.h"

namespace orvik::generic {
class IClock;
class ForwardClock;
}  // namespace orvik::generic

namespace orvik::local_server {

// How JSON that a client sent is read: numbers only as JSON writes them ("01", "+1" and ".5" are
// no numbers), whatever the reader of the server's own stored JSON tolerates.
inline constexpr generic::JsonParseOptions kClientJson{.strictNumbers = true};

class Database;
class SharedAnswers;
namespace match {
class MatchServer;
}

// What the server logs of the requests it serves. Every level logs errors, slow requests and, once a
// minute while requests come, how many came; `Requests` also logs each request's method, path, status
// and time.
enum class RequestLog : std::uint8_t { Summary, Requests };

// What the server knows of its deployment: all settings, no secret in the code.
struct ServerSettings {
  std::filesystem::path dataFolder;     // the SQLite file and the remote resources live here
  std::filesystem::path contentFolder;  // the packed content that the content server hands out
  std::filesystem::path tablesFolder;   // the game's tables; empty takes those of the packed content
  std::optional<std::vector<std::uint8_t>> contentKey;  // what the packed tables are scrambled with
  int port = 0;                                         // 0 takes a free one
  std::string appToken;  // the application token that every backend request must carry
  generic::TimeSpan tokenLifetime = generic::TimeSpan::FromHours(24);
  generic::TimeSpan linkTokenLifetime = generic::TimeSpan::FromMinutes(10);
  int chatPageSize = 50;  // the most messages in one page
  // The sign-ins that the bootstrap offers the link panel, each served by the stand-in provider page
  // ("facebook", "vkontakte", "odnoklassniki", "mailru", "discord"); none by default, since a sign-in
  // waits for a browser that a game without one never has.
  std::vector<std::string> signIns;
  // What the world's bots and NPC clans are drawn from: the same seed gives the same world.
  std::uint64_t worldSeed = 20260330;
  // What the autochess matches' deals are drawn from; none draws them from the machine's entropy, as a
  // live server's must be. A run that is to play alike every time gives one.
  std::optional<std::uint64_t> dealSeed;
  // What the server's other draws (packs, chests, crafts, artifact offers, room keys) are drawn from;
  // none takes a fresh seed at each start. A run that is to draw alike every time gives one.
  std::optional<std::uint64_t> drawSeed;
  const generic::IClock* clock = nullptr;  // none takes the system clock
  // The clock the operator may move forward ("POST /api/operator/clock"): the server's own system
  // clock, set by the server when `clock` is none; none when a clock is given, which is its giver's.
  generic::ForwardClock* operatorClock = nullptr;
  // The clock that the time a player's clicker play took is measured on, which bounds the kills of
  // its progress reports; none takes `clock`. A test whose game runs its frames apart from the world's
  // clock drives this one with the frames, so that the game's play has the time its frames took.
  const generic::IClock* playClock = nullptr;
  // How the pretend store's checkout ends when the client does not choose: "pay", "cancel", "fail"
  // or "later"; empty pays.
  std::string storeOutcome;
  // The autochess match server's port (0 takes a free one); none runs no match server.
  std::optional<int> matchPort;
  // How long a match's preparation and its battle last each round; none keeps the match's own (30 s
  // and 25 s). A test of many whole matches shortens them.
  std::optional<generic::TimeSpan> matchPrepare;
  std::optional<generic::TimeSpan> matchBattle;
  // The oldest game version that may join an autochess match ("1.4.0"); empty lets every version in.
  std::string chessMinClientVersion;
  // What the operator's notices must carry ("X-Operator-Token"); empty offers no operator route.
  std::string operatorToken;
  // The names besides 127.0.0.1, localhost and [::1] by which clients reach this server, as a request's
  // `Host` gives them (GLOOMDELVER_SERVER_HOSTS); a request naming any other is refused.
  std::vector<std::string> hostNames;
  // Whether a desktop store's sign-in ticket is taken as naming its user. A ticket is proof only to
  // the store that issued it, and no store runs beside this server to be asked, so by default a ticket
  // is refused; a test that plays the store's part itself turns this on.
  bool trustStoreTickets = false;
  // The most of the game's writes (its routes that are no GET and need a token) that one account may
  // send within 10 s of the first, counted together, past which they are refused with 429: far over
  // what the game sends one at a time as it is played, so that no account's flood of writes holds the
  // store's writes, which run one at a time, from every other player. A test that floods one client's
  // writes on purpose raises it.
  std::int64_t mostGameWrites = 600;
  // The most of the game's writes that the accounts of one client address may send together within a
  // minute of the first, past which they are divided among the address's accounts of standing
  // (`TakeAddressShare`): an address holds many players (loopback holds every one here), and accounts
  // cost a stranger nothing but a registration, so that his many accounts, each within its own rate,
  // took the writer from every other player. Far over what a few hundred players of one address send
  // as they play. A test that floods on purpose raises it.
  std::int64_t mostGameWritesOfAnAddress = 60'000;
  // The most pages the store's log grows to before the writer copies it into the store and empties
  // it; none keeps `LogCheckpoints::kMostLogPages`. A test of the bound lowers it.
  std::optional<std::int64_t> mostLogPages;
  // GLOOMDELVER_SERVER_LOG ("requests" for a line a request, "summary" for none).
  RequestLog requestLog = RequestLog::Summary;
};

// One request as a route sees it.
struct ServerRequest {
  std::string method;
  std::string path;
  std::vector<std::string> matches;  // the pattern's groups
  std::vector<std::pair<std::string, std::string>> query;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
  std::string host;     // "127.0.0.1:port", for addresses the reply gives out
  std::string address;  // the client's IP address as counted (`ClientAddressOf`); empty when unknown
  // The body's length as its "Content-Length" gives it, encoded as sent; before the body is read, as
  // a route's head check sees the request, it is all there is of the body.
  std::uint64_t sentBytes = 0;

  std::optional<std::string> Header(const std::string& lowerName) const;
  std::optional<std::string> Query(const std::string& name) const;
  std::vector<std::string> QueryAll(const std::string& name) const;
  // The body as JSON; throws BadRequest when it is not.
  generic::Json JsonBody() const;
  // Parses the body ahead of its route, beside the other requests, so that a write's parse is done
  // before it waits for the writer and `JsonBody` only hands the value out. The bodies parsed ahead
  // and not yet done with hold at most `kMostBytesParsedAhead` of text at once (one alone any size):
  // a body past it waits for room, and after ten seconds without any is parsed in its own turn.
  void ParseBodyAhead();
  static constexpr std::size_t kMostBytesParsedAhead = 16u << 20;
  // The bound for every server of the process, as a test lowers it; `kMostBytesParsedAhead` by default.
  static void SetMostBytesParsedAhead(std::size_t most);

 private:
  std::shared_ptr<const generic::Json> _parsedBody;  // the body parsed ahead, if it was
  bool _bodyNotJson = false;                         // a body parsed ahead that is not JSON
};

struct RouteError;

struct ServerResponse {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  std::vector<std::pair<std::string, std::string>> headers;
  // A refusal whose writes stand: what a route counts of the refused attempts themselves (wrong
  // secrets), which a refusal would otherwise take back with the rest of the request's work.
  bool keepsWrites = false;
  // A body sent in `body`'s place that many replies hold at once, as a file served unchanged: it is kept
  // once however many readers are sending it, so it counts against no reply's share of what the door
  // holds.
  std::shared_ptr<const std::string> sharedBody;

  static ServerResponse Json(const generic::Json& value, int status = 200);
  // {"error": {"message", "reason"}}.
  static ServerResponse Error(int status, const std::string& message, const std::string& reason);
  // The same for a refusal thrown, its data in the message's place when it carries any.
  static ServerResponse Error(const RouteError& error);
  static ServerResponse NoContent();
};

// A failure that a route reports to the client as an error reply; the request's work is rolled back.
struct RouteError {
  int status;
  std::string message;
  std::string reason;
  // What the client reads beside the status (a ban's record), sent as the error's message; null sends
  // the message's text.
  generic::Json data = {};
};

// What a route works with: the database inside the request's transaction, the clock, the settings.
struct RouteContext {
  Database& db;
  const generic::IClock& clock;
  const ServerSettings& settings;
  // The autochess match server, when one runs.
  match::MatchServer* match = nullptr;
  // The client's IP address (`ServerRequest::address`), for what is bounded per client; empty when unknown.
  std::string clientAddress;
  // The realm that the calling player plays on, once the game's routes know the caller; 0 before.
  std::int32_t realm = 0;
  // The home realm as the store records it, once a request has read it; 0 before.
  mutable std::int32_t homeRealm = 0;
  // Where a read on a reading connection leaves the changes it asks for (`WriteAfterRead`); none on
  // the writing connection.
  std::vector<std::function<void(Database&)>>* afterRead = nullptr;
  // The server's draws; a context made without them (a test's own) takes the process's, freshly seeded.
  world::ServerDraws* draws = nullptr;
  // The answers every reader of one state of the store shares (`SharedAnswer`), and how many of the
  // store's commits this request's view holds at least: on a reading connection only, since the
  // writer's view holds its group's changes before they are committed; none and -1 elsewhere.
  SharedAnswers* answers = nullptr;
  std::int64_t storeVersion = -1;

  // A stream of draws for this request, from the server's draws.
  world::WorldRandom Draws() const;

  // A small change that a read makes once it has read, which must be right whenever it lands after
  // what the read saw (a mark that only moves on, never back): on a reading connection the writer
  // makes it, as a write of its own, before the read is answered; on the writing connection it is
  // made at once. A read that fails makes none of them.
  void WriteAfterRead(std::function<void(Database&)> change);
};

using RouteHandler = std::function<ServerResponse(const ServerRequest&, RouteContext&)>;
// What a route refuses from its request's head alone, before a byte of its body is read: the request
// with its headers, its address and its body's length (`sentBytes`) and no body, on a connection that
// may only read. A reply (or a `RouteError`) refuses the request, and its connection is closed once
// the reply has gone, its body never read; none lets the body be read and the route serve it.
using HeadCheck = std::function<std::optional<ServerResponse>(const ServerRequest& head, RouteContext&)>;

// The routes that features fill, each from an Install function of its own, and the tables they need.
class RouteTable {
 public:
  struct Route {
    std::string method;
    std::string pattern;  // a regular expression over the whole path
    RouteHandler handler;
    // A read (every GET): it runs beside other requests on a connection that may only read, and
    // again as a write, alone, when it turns out to change something (a rollover due, a first visit).
    bool reads = false;
    // The largest body the route ever takes, as sent (0: the door's own bound): a longer
    // "Content-Length" is refused with 413 before the body is read.
    std::uint64_t mostBody = 0;
    // Run in order before the body is read, each for a body at least its `from` long: a small body
    // costs less to read than a check that reads the store.
    struct Head {
      HeadCheck check;
      std::uint64_t from = 0;
    };
    std::vector<Head> headChecks;
    // Run in order once the body is read, on a connection that may only read, before the write waits
    // for the writer: what a check of the head can't tell apart without the body.
    std::vector<HeadCheck> bodyChecks;
    // Whether its reply grows with what players have written and is made anew for each reader (a
    // mailbox, a chat's page): made only in a turn of `CostlyReplies`, a few at once.
    bool costly = false;
  };

  RouteTable& Add(std::string method, std::string pattern, RouteHandler handler);
  // A route of another method than GET that only reads (a look-up whose question comes in a body):
  // served as a read, beside the other requests, so that it never holds the writer.
  RouteTable& AddRead(std::string method, std::string pattern, RouteHandler handler);
  // Bounds the body of the route of `method` and `pattern` (added already) before it is read.
  RouteTable& BoundBody(const std::string& method, const std::string& pattern, std::uint64_t mostBody);
  // Makes the route of `method` and `pattern` (added already) wait for a turn of the costly replies.
  RouteTable& MakesCostlyReplies(const std::string& method, const std::string& pattern);
  // Bounds the body of every route but a GET added from the `first`th on that has no bound of its own.
  RouteTable& BoundBodiesFrom(std::size_t first, std::uint64_t mostBody);
  // Adds a check of the head to the route of `method` and `pattern` (added already), run for bodies of
  // at least `from` bytes.
  RouteTable& AddHeadCheck(const std::string& method, const std::string& pattern, HeadCheck check,
                           std::uint64_t from = 0);
  // Adds a check to the route of `method` and `pattern` (added already), run as a head check is, with
  // the request's body read, before the write takes its turn of the writer.
  RouteTable& AddBodyCheck(const std::string& method, const std::string& pattern, HeadCheck check);
  // SQL run once at start, in order of addition; it must be safe to run again on an existing file.
  RouteTable& AddSchema(std::string sql);
  // Work on the store run once at start after every schema, in order of addition, in one transaction
  // with them: moving what an older store kept into today's form, given the server's time at start. It
  // must be safe to run again.
  using Migration = std::function<void(Database&, const generic::DateTime& now)>;
  RouteTable& AddMigration(Migration migration);
  // Work run once at start after the migrations, in their transaction, with the server's settings:
  // what reads the game's tables as well as the store. It throws to refuse a store that the tables no
  // longer fit, and must be safe to run again.
  using StartWork = std::function<void(RouteContext&)>;
  RouteTable& AddStartWork(StartWork work);

  // Who a write waits for the writer as (its account, and whether the account is fresh, made within
  // the day): read on a reading connection before the write takes its turn, so that the writer takes
  // its clients in turn (`WriteTurns`); an empty account names none, and the request's address is then
  // its client, of standing.
  struct WriterClient {
    std::string account;
    bool fresh = false;
  };
  using TurnOf = std::function<WriterClient(const ServerRequest&, RouteContext&)>;
  RouteTable& SetTurnOf(TurnOf turnOf);
  const TurnOf& TurnOfWrites() const { return _turnOf; }

  const std::vector<Route>& Routes() const { return _routes; }
  // One object of the type per table, made on first use: how a group of routes leaves hooks for the
  // groups installed after it to fill before the server starts.
  template <class T>
  std::shared_ptr<T> Shared() {
    auto& slot = _shared[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return std::static_pointer_cast<T>(slot);
  }
  const std::vector<std::string>& Schemas() const { return _schemas; }
  const std::vector<Migration>& Migrations() const { return _migrations; }
  const std::vector<StartWork>& StartWorks() const { return _startWork; }

 private:
  Route& Find(const std::string& method, const std::string& pattern);

  std::vector<Route> _routes;
  std::vector<std::string> _schemas;
  std::vector<Migration> _migrations;
  std::vector<StartWork> _startWork;
  TurnOf _turnOf;
  std::map<std::type_index, std::shared_ptr<void>> _shared;
};

}  // namespace orvik::local_server
