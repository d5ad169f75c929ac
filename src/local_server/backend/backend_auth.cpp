/*
 * Identifies who is calling, and creates the accounts, ids and tokens that this relies on. A
 * request passes the app token, then a device token if it sends one, then the auth token, whose
 * hash leads to the account; RequireAccount adds the check for a deleted account. Refusals are
 * thrown as RouteError, so a route that gets a value back may go on. IssueToken and
 * RequireAccountEvenDeleted share the tokens table and must agree on the hash and on expiry in
 * ticks.
 */
#include "local_server/backend/backend_auth.h"

#include <random>
#include <string>
#include <utility>

#include "generic/time/clock.h"
#include "generic/time/date_time.h"
#include "local_server/game/account_deletion/account_deletion.h"
#include "local_server/server/database.h"
#include "local_server/world/world_ids.h"
#include "platform/storage/digest.h"

namespace orvik::local_server::backend {

using generic::Json;

std::string RandomSecret(int bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device device;
  std::string text;
  for (int i = 0; i < bytes; ++i) {
    // One draw gives one byte, written as two digits: 0xa7 becomes "a7", so RandomSecret(32) is 64
    // characters long.
    unsigned value = device() & 0xff;
    text.push_back(kHex[value >> 4]);
    text.push_back(kHex[value & 15]);
  }
  return text;
}

// The digest takes no salt, so one secret gives the same hash each time and a token can be found
// by equality on token_hash.
std::string HashSecret(std::string_view secret) { return platform::Sha256Hex(platform::AsBytes(secret)); }

std::string NewGuid() {
  std::string hex = RandomSecret(16);
  // Index 12 opens the third group, where a GUID holds its version: 4, for a random one.
  hex[12] = '4';
  // The variant digit must be 8, 9, a or b, so the low two bits of the random digit choose among
  // them: 'e' is 14, 14 & 3 is 2, which gives 'a'.
  hex[16] = "89ab"[std::stoi(std::string(1, hex[16]), nullptr, 16) & 3];
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20);
}

bool IsGuid(std::string_view text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The dashes of the 8-4-4-4-12 form. Hex digits of either case pass, and the version is not
    // looked at; callers needing lower case must compare with CanonicalId as well.
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    char c = text[i];
    if (dash ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

std::int64_t NowTicks(const RouteContext& context) { return context.clock.UtcNow().Ticks(); }

std::string NowText(const RouteContext& context) { return TimeText(context.clock.UtcNow()); }

std::string TimeText(generic::DateTime now) {
  char text[32];
  // Fixed-width fields from year down to millisecond make the text sort in time order, which the
  // chat tables rely on when they compare times as text.
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", now.Year(), now.Month(), now.Day(),
                now.Hour(), now.Minute(), now.Second(), now.Millisecond());
  return text;
}

void RequireAppToken(const ServerRequest& request, const RouteContext& context) {
  auto token = request.Header("x-app-token");
  if (!token || *token != context.settings.appToken) {
    throw RouteError{403, "Invalid application token", "app_token"};
  }
}

void RequireOperator(const ServerRequest& request, const RouteContext& context) {
  const std::string& expected = context.settings.operatorToken;
  // Must come before the comparison: a request without the header reads as "", which would equal
  // an empty expected token.
  if (expected.empty()) throw RouteError{404, "Not found", "not_found"};
  const std::string given = request.Header("x-operator-token").value_or("");
  // Starts at 1 when the lengths differ, and the loop only ever adds bits, so a later match cannot
  // undo an earlier mismatch and there is no early exit.
  unsigned char difference = given.size() == expected.size() ? 0 : 1;
  for (std::size_t i = 0; i < given.size(); ++i)
    difference |= static_cast<unsigned char>(given[i] ^ (i < expected.size() ? expected[i] : 0));
  if (difference != 0) throw RouteError{403, "Invalid operator token", "operator_token"};
}

std::string RequireAccount(const ServerRequest& request, RouteContext& context) {
  // Token checks come first, so the ban record is looked up, and shown, only for a caller who
  // holds a valid token of that account.
  std::string account = RequireAccountEvenDeleted(request, context);
  if (auto ban = game::BanOfADeletedLogin(context, account))
    throw RouteError{451, "The account is deleted", "account_deleted", std::move(*ban)};
  return account;
}

std::string RequireAccountEvenDeleted(const ServerRequest& request, RouteContext& context) {
  RequireAppToken(request, context);
  // The device token is optional: a request without the header goes on, but one that sends it must
  // name a registered device.
  if (auto device = request.Header("x-device-token")) {
    auto known = context.db.Prepare("SELECT 1 FROM devices WHERE uid = ?");
    known.Bind(1, *device);
    if (!known.Step()) throw RouteError{403, "Invalid device token", "device_token"};
  }
  auto token = request.Header("x-auth-token");
  if (!token || token->empty()) throw RouteError{401, "Authentication required", "unauthorized"};
  auto found = context.db.Prepare("SELECT account_uid, expires_at FROM tokens WHERE token_hash = ?");
  found.Bind(1, HashSecret(*token));
  if (!found.Step()) throw RouteError{401, "Invalid auth token", "unauthorized"};
  // A token is already expired at the very tick of expires_at, the same boundary that IssueToken
  // uses when it deletes expired rows.
  if (found.Int(1) <= NowTicks(context)) throw RouteError{401, "The auth token has expired", "token_expired"};
  return found.Text(0);
}

// The auth tokens one account holds at once: one a device it plays on, with room to spare. Each login
// issues one, so that without a bound a client signing in over and over kept a token a login.
constexpr std::int64_t kMostTokensAnAccount = 16;

std::string IssueToken(RouteContext& context, const std::string& accountUid) {
  std::string token = RandomSecret(32);
  context.db.Prepare("DELETE FROM tokens WHERE expires_at <= ?").Bind(1, NowTicks(context)).Run();
  // Keeps the 15 tokens that expire last, leaving room for the one inserted next. An account
  // holding 16 loses the one nearest its expiry and ends at 16 again, so that older session has to
  // sign in anew.
  context.db
      .Prepare(
          "DELETE FROM tokens WHERE account_uid = ? AND token_hash NOT IN (SELECT token_hash FROM tokens"
          " WHERE account_uid = ? ORDER BY expires_at DESC LIMIT ?)")
      .Bind(1, accountUid)
      .Bind(2, accountUid)
      .Bind(3, kMostTokensAnAccount - 1)
      .Run();
  context.db.Prepare("INSERT INTO tokens (token_hash, account_uid, expires_at) VALUES (?, ?, ?)")
      .Bind(1, HashSecret(token))
      .Bind(2, accountUid)
      .Bind(3, NowTicks(context) + context.settings.tokenLifetime.Ticks())
      .Run();
  // The plain token exists only in this return value, since the table holds its hash; it cannot be
  // read back later.
  return token;
}

Json Profile(RouteContext& context, const std::string& accountUid, const std::optional<std::string>& token) {
  auto account =
      context.db.Prepare("SELECT username, avatar_url, avatar_updated_at FROM accounts WHERE uid = ?");
  account.Bind(1, accountUid);
  if (!account.Step()) throw RouteError{404, "No such account", "not_found"};
  Json profile = Json::MakeObject();
  profile.Set("uid", accountUid);
  // Left out entirely when no token is given, whereas a missing username or avatar is sent as an
  // explicit null.
  if (token) profile.Set("authentication_token", *token);
  auto username = account.OptText(0);
  profile.Set("username", username ? Json(*username) : Json());
  Json providers = Json::MakeArray();
  // DISTINCT lists a provider once even if the account has several identities with it.
  auto identities =
      context.db.Prepare("SELECT DISTINCT provider FROM identities WHERE account_uid = ? ORDER BY provider");
  identities.Bind(1, accountUid);
  while (identities.Step()) providers.Push(identities.Text(0));
  profile.Set("providers", std::move(providers));
  auto avatar = account.OptText(1);
  profile.Set("avatar_url", avatar ? Json(*avatar) : Json());
  auto avatarTime = account.OptText(2);
  profile.Set("avatar_updated_at", avatarTime ? Json(*avatarTime) : Json());
  return profile;
}

std::string CanonicalId(std::string_view id) {
  std::string canonical(id);
  // The cast matters because tolower is undefined for negative char values.
  for (char& c : canonical) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return canonical;
}

namespace {

// Every place that keeps an id the server has given to someone: the accounts, the players of every
// realm (the home realm's are the accounts' own ids), the clans and their members. A table that this
// server's routes do not keep is passed over.
constexpr std::pair<const char*, const char*> kGivenIds[] = {
    {"accounts", "uid"},
    {"game_players", "account_uid"},
    {"game_realm_players", "player_uid"},
    {"game_realm_players", "account_uid"},
    {"world_clans", "id"},
    {"world_clan_members", "player_id"},
};

}  // namespace

bool MayTakeId(RouteContext& context, const std::string& id) {
  // The shape is tested before the tables are read, so an empty or malformed id costs no query. An
  // id with capitals is refused here, which is why CreateAccount lowers it first.
  if (!IsGuid(id) || id != CanonicalId(id) || world::IsWorldVersion(id)) return false;
  // Finds no character other than '0' and '-', which after the shape test means the all-zero GUID.
  if (id.find_first_not_of("0-") == std::string::npos) return false;
  for (const auto& [table, column] : kGivenIds) {
    // Asks SQLite's own catalogue first, because preparing a SELECT on a table that does not exist
    // fails.
    auto kept = context.db.Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    kept.Bind(1, table);
    if (!kept.Step()) continue;
    // The names are this file's own constants, never a request's.
    auto held =
        context.db.Prepare(std::string("SELECT 1 FROM ") + table + " WHERE " + column + " = ? LIMIT 1");
    held.Bind(1, id);
    if (held.Step()) return false;
  }
  return true;
}

std::string CreateAccount(RouteContext& context, const std::string& wantedUid) {
  std::string uid = CanonicalId(wantedUid);
  // Replaces an id that may not be taken without an error, and an empty wantedUid gets a fresh id
  // the same way, so callers must go on with the returned uid and not the one they asked for.
  if (!MayTakeId(context, uid)) uid = NewGuid();
  context.db.Prepare("INSERT INTO accounts (uid, created_at) VALUES (?, ?)")
      .Bind(1, uid)
      .Bind(2, NowText(context))
      .Run();
  return uid;
}

}  // namespace orvik::local_server::backend
