#include <algorithm>
#include <iterator>
#include <string_view>

#include "generic/time/clock.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/backend/backend_routes.h"
#include "local_server/backend/login_provider.h"
#include "local_server/server/client_rate.h"
#include "local_server/server/database.h"
#include "local_server/server/player_text.h"

namespace orvik::local_server::backend {

using generic::Json;

namespace {

constexpr std::uint64_t kMostBackendBody = 64u << 10;

constexpr const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS accounts (uid TEXT PRIMARY KEY, username TEXT, metadata TEXT, avatar_url TEXT,
  avatar_updated_at TEXT, created_at TEXT);
CREATE TABLE IF NOT EXISTS devices (uid TEXT PRIMARY KEY, password_hash TEXT NOT NULL, pending_account_uid TEXT,
  created_at TEXT);
CREATE TABLE IF NOT EXISTS identities (provider TEXT NOT NULL, external_hash TEXT NOT NULL,
  account_uid TEXT NOT NULL REFERENCES accounts(uid), PRIMARY KEY (provider, external_hash));
CREATE TABLE IF NOT EXISTS tokens (token_hash TEXT PRIMARY KEY, account_uid TEXT NOT NULL, expires_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS link_choices (account_uid TEXT NOT NULL, other_uid TEXT NOT NULL,
  expires_at INTEGER NOT NULL, PRIMARY KEY (account_uid, other_uid));
CREATE TABLE IF NOT EXISTS link_tokens (token_hash TEXT PRIMARY KEY, account_uid TEXT NOT NULL,
  expires_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS tokens_by_account ON tokens (account_uid, expires_at);
CREATE INDEX IF NOT EXISTS tokens_by_expiry ON tokens (expires_at);
CREATE INDEX IF NOT EXISTS link_tokens_by_account ON link_tokens (account_uid, expires_at);
CREATE INDEX IF NOT EXISTS link_tokens_by_expiry ON link_tokens (expires_at);
CREATE INDEX IF NOT EXISTS link_choices_by_expiry ON link_choices (expires_at);
)SQL";

// The devices one client address may register: far more than the thousand players a server holds
// ever register in ten minutes (the load benchmark's thousand sign in at once), since on this machine's
// loopback the game and every client share one address, and a day's bound over that. Both are buckets
// that refill steadily, whole at their rate's most: with windows, a stranger who spent the address's
// share in a second and a half kept every newcomer of this machine from registering for the rest of
// the window, ten minutes (and a day's for the rest of the day); now a registration comes back every
// 0.4 s, and one of the day's every 17 s, so that a newcomer's game, which asks again, waits seconds.
const ClientRate kRegistrations{"device_registrations_bucket", 1500, generic::TimeSpan::FromMinutes(10),
                                1500};
const ClientRate kRegistrationsADay{"device_registrations_day_bucket", 5000, generic::TimeSpan::FromHours(24),
                                    5000};

// The logins of one identity (a device, a provider's user) and of one client address, each a bucket
// that refills steadily and holds a burst. The game signs in once a start, and again only when its
// token is refused, so a device's twenty at once and one every ten seconds after are far over it; an
// address's 1,500 at once hold the load benchmark's thousand players signing in together, and five a
// second after them a machine's players. Without them one device's logins from many connections,
// each a write, held every player's writes behind them.
const ClientRate kLoginsOfAnIdentity{"logins_bucket", 60, generic::TimeSpan::FromMinutes(10), 20};
const ClientRate kLoginsOfAnAddress{"logins_address_bucket", 3000, generic::TimeSpan::FromMinutes(10), 1500};

// How long a link lets its caller look at the other account that carries the identity.
const generic::TimeSpan kLinkChoiceLifetime = generic::TimeSpan::FromMinutes(30);

// Who the credentials of a login or link name: a provider's identity, or (for a link token) an account.
struct Identity {
  std::string provider;
  std::string externalHash;
  std::string linkedAccount;   // set for a link token
  std::string pendingAccount;  // the id a new device asked for at registration
};

std::string Member(const Json& body, const char* key) {
  const std::string* text = body[key].IfString();
  return text ? *text : std::string();
}

Identity ReadIdentity(const Json& body, RouteContext& context) {
  if (body.Contains("device_data")) {
    std::string uid = Member(body, "device_data");
    std::string password = Member(body, "device_token");
    auto device = context.db.Prepare("SELECT password_hash, pending_account_uid FROM devices WHERE uid = ?");
    device.Bind(1, uid);
    if (password.empty() || !device.Step() || device.Text(0) != HashSecret(password)) {
      throw RouteError{400, "Invalid device credentials", "invalid_credentials"};
    }
    return {"device", HashSecret(uid), {}, device.Text(1)};
  }
  if (body.Contains("link_token")) {
    std::string token = Member(body, "link_token");
    auto found = context.db.Prepare("SELECT account_uid, expires_at FROM link_tokens WHERE token_hash = ?");
    found.Bind(1, HashSecret(token));
    if (token.empty() || !found.Step()) throw RouteError{400, "Invalid link token", "invalid_link_token"};
    // The client tells an expired code from a wrong one by the status alone.
    if (found.Int(1) <= NowTicks(context)) throw RouteError{410, "Expired link token", "expired_link_token"};
    std::string account = found.Text(0);
    context.db.Prepare("DELETE FROM link_tokens WHERE token_hash = ?").Bind(1, HashSecret(token)).Run();
    return {"link", {}, account, {}};
  }
  // A store's ticket is proof only to the store that issued it, and this server has none to ask: a
  // ticket is refused rather than its user taken on the caller's word, unless the deployment says that
  // whoever sends tickets plays the store's part (a test of the store's sign-in).
  for (const char* prefix : {"steam", "mailru_games"}) {
    if (!body.Contains(std::string(prefix) + "_data")) continue;
    if (!context.settings.trustStoreTickets) {
      throw RouteError{400, "No store here can vouch for this ticket", "invalid_credentials"};
    }
    std::string data = Member(body, (std::string(prefix) + "_data").c_str());
    std::string ticket = Member(body, (std::string(prefix) + "_token").c_str());
    if (data.empty() || ticket.empty()) throw RouteError{400, "Invalid ticket", "invalid_credentials"};
    return {prefix, HashSecret(data), {}, {}};
  }
  // A provider token names its user only through the provider, here the stand-in sign-in page: the same
  // user signing in again brings another token and is still the same identity.
  // A sign-in that the deployment does not serve names no one: its token is taken only where it is
  // configured (`ServerSettings::signIns`).
  const auto served = [&](std::string_view source) {
    return std::ranges::find(context.settings.signIns, source) != context.settings.signIns.end();
  };
  if (body.Contains("facebook_token")) {
    if (!served("facebook"))
      throw RouteError{400, "No Facebook sign-in is served here", "invalid_credentials"};
    auto user = login_provider::UserOfToken(context, Member(body, "facebook_token"));
    if (!user) throw RouteError{400, "Invalid Facebook token", "invalid_credentials"};
    return {"facebook", HashSecret(*user), {}, {}};
  }
  // An OAuth provider's token, from the stand-in sign-in page, names the provider's user; the provider
  // is the source the game signed in with (its wire name), so that one user of two providers is two
  // identities, and a Facebook sign-in is the same identity whichever way it came.
  if (body.Contains("access_token")) {
    const std::string source = Member(body, "provider");
    constexpr std::string_view kOauthSources[] = {"facebook", "vkontakte", "odnoklassniki", "mailru",
                                                  "discord"};
    const bool named =
        std::find(std::begin(kOauthSources), std::end(kOauthSources), source) != std::end(kOauthSources);
    auto user = login_provider::UserOfToken(context, Member(body, "access_token"));
    if (!named || !served(source) || !user)
      throw RouteError{400, "Invalid OAuth token", "invalid_credentials"};
    return {source, HashSecret(*user), {}, {}};
  }
  // A bare provider and user id prove nothing: whoever knows another's device id or portal id would
  // sign in as that player.
  throw RouteError{400, "Unknown credentials", "invalid_credentials"};
}

std::optional<std::string> OwnerOf(RouteContext& context, const Identity& identity) {
  auto owner =
      context.db.Prepare("SELECT account_uid FROM identities WHERE provider = ? AND external_hash = ?");
  owner.Bind(1, identity.provider).Bind(2, identity.externalHash);
  if (owner.Step()) return owner.Text(0);
  return std::nullopt;
}

void Attach(RouteContext& context, const Identity& identity, const std::string& account) {
  context.db
      .Prepare(
          "INSERT INTO identities (provider, external_hash, account_uid) VALUES (?, ?, ?) "
          "ON CONFLICT (provider, external_hash) DO UPDATE SET account_uid = excluded.account_uid")
      .Bind(1, identity.provider)
      .Bind(2, identity.externalHash)
      .Bind(3, account)
      .Run();
}

ServerResponse Register(const ServerRequest& request, RouteContext& context) {
  RequireAppToken(request, context);
  if (!request.address.empty()) {
    TakeClientRate(context, kRegistrations, request.address);
    TakeClientRate(context, kRegistrationsADay, request.address);
  }
  const Json body = request.JsonBody();
  // The account id that the device asks for is kept only when no one has it, nor has asked for it:
  // an id taken or in another's hands gets the device a fresh account at its first login.
  std::optional<std::string> wanted;
  if (body.IsObject() && body.Contains("uid") && !body["uid"].IsNull()) {
    std::string asked = Member(body, "uid");
    if (!IsGuid(asked)) throw RouteError{400, "The account id is not a GUID", "bad_request"};
    asked = CanonicalId(asked);
    auto pending = context.db.Prepare("SELECT 1 FROM devices WHERE pending_account_uid = ?");
    pending.Bind(1, asked);
    if (MayTakeId(context, asked) && !pending.Step()) wanted = asked;
  }
  std::string uid = NewGuid();
  std::string password = RandomSecret(24);
  context.db
      .Prepare(
          "INSERT INTO devices (uid, password_hash, pending_account_uid, created_at) VALUES (?, ?, ?, ?)")
      .Bind(1, uid)
      .Bind(2, HashSecret(password))
      .Bind(3, wanted)
      .Bind(4, NowText(context))
      .Run();
  Json reply = Json::MakeObject();
  reply.Set("uid", uid);
  reply.Set("token", password);
  return ServerResponse::Json(reply, 201);
}

ServerResponse Login(const ServerRequest& request, RouteContext& context) {
  RequireAppToken(request, context);
  const Json body = request.JsonBody();
  if (!body.IsObject()) throw RouteError{400, "The body is not an object", "bad_request"};
  Identity identity = ReadIdentity(body, context);
  const std::string who = identity.linkedAccount.empty() ? identity.provider + " " + identity.externalHash
                                                         : "account " + identity.linkedAccount;
  std::string account;
  if (!identity.linkedAccount.empty()) {
    account = identity.linkedAccount;
  } else if (auto owner = OwnerOf(context, identity)) {
    account = *owner;
  } else {
    account = CreateAccount(context, identity.pendingAccount);
    Attach(context, identity, account);
  }
  // The address's share is divided among the players that sign in from it, so that a stranger's many
  // devices leave a player who signs in from here every day his part: a login is counted as its account,
  // a device's first as the account it makes, so that all the player does at the address earns him the
  // one standing there. A login refused past it makes no account, its work rolled back.
  TakeAddressShare(context, kLoginsOfAnAddress, request.address, account);
  TakeClientRate(context, kLoginsOfAnIdentity, who);
  return ServerResponse::Json(Profile(context, account, IssueToken(context, account)));
}

// A deleted account reads its own record still: the game's sign-in step reads it before the session's
// start, which tells the player of the deletion.
ServerResponse GetProfile(const ServerRequest& request, RouteContext& context) {
  return ServerResponse::Json(Profile(context, RequireAccountEvenDeleted(request, context)));
}

ServerResponse PatchProfile(const ServerRequest& request, RouteContext& context) {
  std::string account = RequireAccount(request, context);
  const Json body = request.JsonBody();
  const std::string* metadata = body["metadata"].IfString();
  if (metadata == nullptr) throw RouteError{400, "No metadata", "bad_request"};
  Json parsed;
  try {
    parsed = generic::ParseJson(*metadata, kClientJson);
  } catch (const std::exception&) {
    throw RouteError{400, "The metadata is not JSON", "bad_request"};
  }
  if (!parsed.IsObject()) throw RouteError{400, "The metadata is not an object", "bad_request"};
  RequirePlayerText(*metadata, player_text::kAccountMetadata);
  const std::string* name = parsed["username"].IfString();
  if (name != nullptr) RequirePlayerText(*name, player_text::kAccountName);
  context.db.Prepare("UPDATE accounts SET metadata = ? WHERE uid = ?")
      .Bind(1, *metadata)
      .Bind(2, account)
      .Run();
  if (name != nullptr) {
    context.db.Prepare("UPDATE accounts SET username = ? WHERE uid = ?")
        .Bind(1, *name)
        .Bind(2, account)
        .Run();
  }
  return ServerResponse::Json(Profile(context, account));
}

// Removes a few link choices past their time and link codes a day past theirs, of any account: a
// choice past its time reads as none, and a code is told expired (410) for a day before it is gone and
// told unknown. A code was dropped only by its own account's next, a choice never, so that a stranger's
// accounts left theirs for ever. More go with each request that makes one than it adds.
constexpr std::int64_t kExpiredLinksARequest = 8;
const generic::TimeSpan kExpiredCodeKept = generic::TimeSpan::FromDays(1);

void ForgetExpiredLinks(RouteContext& context) {
  static const StatementText kCodes(
      "DELETE FROM link_tokens WHERE rowid IN (SELECT rowid FROM link_tokens WHERE expires_at <= ? LIMIT ?)");
  static const StatementText kChoices(
      "DELETE FROM link_choices WHERE rowid IN (SELECT rowid FROM link_choices WHERE expires_at <= ? LIMIT "
      "?)");
  const std::int64_t now = NowTicks(context);
  context.db.Prepare(kCodes).Bind(1, now - kExpiredCodeKept.Ticks()).Bind(2, kExpiredLinksARequest).Run();
  context.db.Prepare(kChoices).Bind(1, now).Bind(2, kExpiredLinksARequest).Run();
}

ServerResponse Link(const ServerRequest& request, RouteContext& context) {
  std::string account = RequireAccount(request, context);
  const Json body = request.JsonBody();
  if (!body.IsObject()) throw RouteError{400, "The body is not an object", "bad_request"};
  bool relink = Member(body, "strategy") == "relink";
  Identity identity = ReadIdentity(body, context);
  std::optional<std::string> other;
  if (!identity.linkedAccount.empty()) {
    // A link code always names its account, the caller's own among them: the game refuses that one as
    // a link to itself.
    other = identity.linkedAccount;
  } else if (auto owner = OwnerOf(context, identity)) {
    if (*owner != account) {
      other = *owner;
      if (relink) Attach(context, identity, account);
    }
  } else {
    Attach(context, identity, account);
  }
  ForgetExpiredLinks(context);
  if (other && *other != account) {
    // The caller has just shown it holds this identity of the other account: for a while it may see
    // that account's game profile, to choose between the two.
    context.db
        .Prepare(
            "INSERT INTO link_choices (account_uid, other_uid, expires_at) VALUES (?, ?, ?) "
            "ON CONFLICT (account_uid, other_uid) DO UPDATE SET expires_at = excluded.expires_at")
        .Bind(1, account)
        .Bind(2, *other)
        .Bind(3, NowTicks(context) + kLinkChoiceLifetime.Ticks())
        .Run();
  }
  Json reply = Json::MakeObject();
  reply.Set("current_profile", Profile(context, account));
  if (other) reply.Set("linked_profile", Profile(context, *other, IssueToken(context, *other)));
  reply.Set("preferred_currency", "USD");
  return ServerResponse::Json(reply);
}

// The link codes one account holds at once; each read of the route makes one, and the oldest is
// dropped as the next is made past them, so that reading it over and over keeps no more.
constexpr std::int64_t kMostLinkCodesAnAccount = 8;

ServerResponse LinkToken(const ServerRequest& request, RouteContext& context) {
  std::string account = RequireAccount(request, context);
  ForgetExpiredLinks(context);
  std::string token = RandomSecret(8);
  std::int64_t expires = NowTicks(context) + context.settings.linkTokenLifetime.Ticks();
  context.db
      .Prepare(
          "DELETE FROM link_tokens WHERE account_uid = ? AND token_hash NOT IN (SELECT token_hash FROM"
          " link_tokens WHERE account_uid = ? ORDER BY expires_at DESC LIMIT ?)")
      .Bind(1, account)
      .Bind(2, account)
      .Bind(3, kMostLinkCodesAnAccount - 1)
      .Run();
  context.db.Prepare("INSERT INTO link_tokens (token_hash, account_uid, expires_at) VALUES (?, ?, ?)")
      .Bind(1, HashSecret(token))
      .Bind(2, account)
      .Bind(3, expires)
      .Run();
  Json reply = Json::MakeObject();
  reply.Set("token", token);
  reply.Set("expiring_at", TimeText(generic::DateTime(expires)));
  return ServerResponse::Json(reply);
}

ServerResponse SocialIdentity(const ServerRequest& request, RouteContext& context) {
  RequireAppToken(request, context);
  auto uid = request.Query("uid");
  auto provider = request.Query("provider");
  if (!uid || !provider) throw RouteError{400, "uid and provider are required", "bad_request"};
  auto found = context.db.Prepare("SELECT 1 FROM identities WHERE provider = ? AND external_hash = ?");
  found.Bind(1, *provider).Bind(2, HashSecret(*uid));
  Json reply = Json::MakeObject();
  reply.Set("exists", found.Step());
  return ServerResponse::Json(reply);
}

}  // namespace

void InstallProfileRoutes(RouteTable& routes) {
  routes.AddSchema(kSchema)
      .Add("POST", "/api/v2/profile/register", Register)
      .Add("POST", "/api/v2/profile", Login)
      .Add("GET", "/api/v2/profile", GetProfile)
      .Add("PATCH", "/api/v2/profile", PatchProfile)
      .Add("POST", "/api/v2/profile/link", Link)
      .Add("GET", "/api/v2/profile/link_token", LinkToken)
      .Add("GET", "/api/v2/social/identity", SocialIdentity);
}

void InstallBackend(RouteTable& routes) {
  const std::size_t first = routes.Routes().size();
  AddClientRateSchema(routes);
  InstallProfileRoutes(routes);
  InstallChatRoutes(routes);
  InstallPurchaseRoutes(routes);
  InstallContentRoutes(routes);
  InstallServiceRoutes(routes);
  InstallLoginProviderRoutes(routes);
  InstallOperatorClockRoutes(routes);
  // The backend's requests are small: a profile's metadata or a chat message of 4,096 characters is
  // under 50 KB however it is written, a search of a thousand ids some 40 KB. A larger body (but the
  // statistics', bounded by their own) is refused with 413 before it is read.
  routes.BoundBodiesFrom(first, kMostBackendBody);
  // A write waits for the writer as its token's account, so that one account's flood, however many
  // connections carry it, takes one turn in every round of the writer's and no more; an account made
  // within the day waits in the round of the fresh, after those of standing, so that a stranger's many
  // new accounts cost an honest player one turn a round, not one each. The account's row is found by
  // its key beside the token's: one statement, two lookups by primary key.
  routes.SetTurnOf([](const ServerRequest& request, RouteContext& context) {
    RouteTable::WriterClient client;
    const auto token = request.Header("x-auth-token");
    if (!token || token->empty()) return client;
    // A token past its time, or one whose account is no more, names no account: its request waits as
    // its address, as one with no token does, and takes no account's turn.
    static const StatementText kAccountOf(
        "SELECT tokens.account_uid, accounts.created_at FROM tokens JOIN accounts"
        " ON accounts.uid = tokens.account_uid WHERE tokens.token_hash = ? AND tokens.expires_at > ?");
    auto found = context.db.Prepare(kAccountOf);
    found.Bind(1, HashSecret(*token)).Bind(2, NowTicks(context));
    if (!found.Step()) return client;
    client.account = found.Text(0);
    // An account with no time of its making is one from before it was kept, of standing.
    client.fresh =
        !found.IsNull(1) && found.Text(1) > TimeText(context.clock.UtcNow() - generic::TimeSpan::FromDays(1));
    return client;
  });
}

}  // namespace orvik::local_server::backend
