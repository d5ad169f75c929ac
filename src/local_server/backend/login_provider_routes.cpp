#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "local_server/backend/backend_auth.h"
#include "local_server/backend/backend_routes.h"
#include "local_server/backend/login_provider.h"
#include "local_server/server/client_rate.h"
#include "local_server/server/database.h"
#include "local_server/server/player_text.h"

namespace orvik::local_server::backend {

using generic::Json;

namespace {

constexpr const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS provider_users (id TEXT PRIMARY KEY, login TEXT NOT NULL UNIQUE, created_at TEXT);
CREATE TABLE IF NOT EXISTS provider_tokens (token_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL
  REFERENCES provider_users(id), expires_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS provider_secrets (user_id TEXT PRIMARY KEY REFERENCES provider_users(id),
  salt TEXT NOT NULL, secret_hash TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS provider_wrong_secrets (kind TEXT NOT NULL, who TEXT NOT NULL,
  wrong INTEGER NOT NULL, first_at INTEGER NOT NULL, locked_until INTEGER NOT NULL, PRIMARY KEY (kind, who));
CREATE INDEX IF NOT EXISTS provider_tokens_expiry ON provider_tokens (expires_at);
CREATE INDEX IF NOT EXISTS provider_wrong_secrets_first ON provider_wrong_secrets (first_at);
)SQL";

// Wrong secrets a name may be tried with within `kWrongSecretWindow` of the first; the next locks the
// name out for `kLockOut`, in which even its right secret is refused and nothing is counted. A client
// address that has sent `kWrongSecretsOfAnAddress` over all names within the window locks each name
// without standing at the address that it then guesses wrong at once: a lock takes the guessed name
// only, never everyone behind the address, which on this machine's loopback is every player. A sign-in
// with the right secret clears its name's count.
constexpr std::int64_t kWrongSecretsOfAName = 5;
constexpr std::int64_t kWrongSecretsOfAnAddress = 20;
const generic::TimeSpan kWrongSecretWindow = generic::TimeSpan::FromMinutes(15);
const generic::TimeSpan kLockOut = generic::TimeSpan::FromMinutes(15);

// The secret that a name signs in with, chosen at the name's first sign-in: at least this many
// characters, and at most `kMostSecret`.
constexpr std::size_t kLeastSecret = 8;
constexpr std::size_t kMostSecret = 256;

// The secret kept for a name, salted so that two names of one secret keep different hashes.
std::string SaltedHash(const std::string& salt, const std::string& secret) {
  return HashSecret(salt + secret);
}

// The sign-ins one client address may make, each keeping a token and a new name its user: far more
// than a person links in ten minutes, so that a stranger cannot grow the store without end. A bucket
// that refills steadily and holds the whole rate at once: as a window, a stranger who spent it in half a
// second kept every other sign-in of this machine (whose loopback is one address) out for ten minutes;
// now one comes back every 2 s.
const ClientRate kSignIns{"provider_sign_ins_bucket", 300, generic::TimeSpan::FromMinutes(10), 300};

// How long a token that the page hands out stays good.
const generic::TimeSpan kTokenLifetime = generic::TimeSpan::FromHours(1);

std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string PercentEncoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

ServerResponse Page(int status, const std::string& body) {
  ServerResponse response;
  response.status = status;
  response.contentType = "text/html; charset=utf-8";
  response.body =
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Gloomdelver sign-in</title></head><body>" +
      body + "</body></html>";
  // The page is the provider's own: it is shown in no frame of another.
  response.headers.emplace_back("X-Frame-Options", "DENY");
  response.headers.emplace_back("Cache-Control", "no-store");
  return response;
}

// Who wrong secrets are counted against: the name tried, and the client's address.
struct Guesser {
  const char* kind;
  std::string who;
  std::int64_t most;
};

bool LockedOut(RouteContext& context, const Guesser& guesser) {
  auto row = context.db.Prepare("SELECT locked_until FROM provider_wrong_secrets WHERE kind = ? AND who = ?");
  row.Bind(1, guesser.kind).Bind(2, guesser.who);
  return row.Step() && row.Int(0) > NowTicks(context);
}

// Counts a wrong secret against the guesser; once its count reaches `most` within the window, and
// `locks`, it is locked out and its count starts afresh. True when the count has reached `most`.
bool CountWrongSecret(RouteContext& context, const Guesser& guesser, bool locks) {
  const std::int64_t now = NowTicks(context);
  std::int64_t wrong = 0;
  std::int64_t first = now;
  auto row =
      context.db.Prepare("SELECT wrong, first_at FROM provider_wrong_secrets WHERE kind = ? AND who = ?");
  row.Bind(1, guesser.kind).Bind(2, guesser.who);
  if (row.Step() && row.Int(1) + kWrongSecretWindow.Ticks() > now) {
    wrong = row.Int(0);
    first = row.Int(1);
  }
  ++wrong;
  const bool reached = wrong >= guesser.most;
  const std::int64_t lockedUntil = reached && locks ? now + kLockOut.Ticks() : 0;
  // A lock-out starts the count afresh once it ends.
  if (lockedUntil > 0) wrong = 0;
  context.db
      .Prepare(
          "INSERT INTO provider_wrong_secrets (kind, who, wrong, first_at, locked_until) VALUES (?, ?, ?, ?, "
          "?)"
          " ON CONFLICT (kind, who) DO UPDATE SET wrong = excluded.wrong, first_at = excluded.first_at,"
          " locked_until = excluded.locked_until")
      .Bind(1, guesser.kind)
      .Bind(2, guesser.who)
      .Bind(3, wrong)
      .Bind(4, lockedUntil > 0 ? lockedUntil : first)
      .Bind(5, lockedUntil)
      .Run();
  return reached;
}

// Counts a wrong secret for the name and the address it came from; an address past its bound locks
// the name it guessed at once, unless the name has standing at the address (signed in from it a day
// ago or more, and back within the week, as the address's share of sign-ins counts it): such a name
// is a player who signs in from here, no guesser spreading his guesses, and keeps its own count of
// five whatever the address has sent. So a stranger behind the same address locks an honest name only
// by its own five wrong secrets within the window, the bound any guesser has of a name.
void CountWrongSecret(RouteContext& context, const std::string& login, const ServerRequest& request) {
  const Guesser name{"name", login, kWrongSecretsOfAName};
  if (!request.address.empty() &&
      CountWrongSecret(context, {"address", request.address, kWrongSecretsOfAnAddress}, false) &&
      !HasStandingAt(context, request.address, "name " + login)) {
    CountWrongSecret(context, {name.kind, name.who, 1}, true);
    return;
  }
  CountWrongSecret(context, name, true);
}

// Removes a few of the provider's rows that remember nothing any more: tokens past their time, and
// counts of wrong secrets whose window has passed and whose lock has ended, each read as none. Every
// sign-in keeps a token and a wrong secret may keep a count of a name or an address, so that without
// this a stranger's sign-ins left their rows for ever; more go with each sign-in than it adds.
constexpr std::int64_t kForgottenASignIn = 8;

void ForgetWhatRemembersNothing(RouteContext& context) {
  const std::int64_t now = NowTicks(context);
  context.db
      .Prepare(
          "DELETE FROM provider_tokens WHERE rowid IN (SELECT rowid FROM provider_tokens WHERE expires_at <= "
          "?"
          " LIMIT ?)")
      .Bind(1, now)
      .Bind(2, kForgottenASignIn)
      .Run();
  context.db
      .Prepare(
          "DELETE FROM provider_wrong_secrets WHERE rowid IN (SELECT rowid FROM provider_wrong_secrets"
          " WHERE first_at <= ? AND locked_until <= ? LIMIT ?)")
      .Bind(1, now - kWrongSecretWindow.Ticks())
      .Bind(2, now)
      .Bind(3, kForgottenASignIn)
      .Run();
}

// What a sign-in asks for, checked the same way for the page and for its form.
struct SignInRequest {
  std::string redirect;
  std::string state;
};

SignInRequest ReadSignIn(const ServerRequest& request) {
  SignInRequest sign{request.Query("redirect_uri").value_or(""), request.Query("state").value_or("")};
  // The token goes nowhere but back to this machine's game.
  if (!login_provider::IsLoopbackRedirect(sign.redirect))
    throw RouteError{400, "The redirect address is not this machine's loopback", "invalid_redirect_uri"};
  if (sign.state.empty() || sign.state.size() > 256)
    throw RouteError{400, "The sign-in carries no state", "invalid_request"};
  return sign;
}

ServerResponse SignInPage(const ServerRequest& request, RouteContext&) {
  const SignInRequest sign = ReadSignIn(request);
  return Page(200,
              "<h1>Sign in to link your game</h1>"
              "<p>This sign-in stands in for an outside account, on this machine only.</p>"
              "<form method=\"post\" action=\"/oauth/authorize\">"
              "<label>Account name <input name=\"login\" maxlength=\"64\" required autofocus></label>"
              "<label>Secret <input name=\"secret\" type=\"password\" minlength=\"8\" maxlength=\"256\""
              " required autocomplete=\"current-password\"></label>"
              "<p>A new name keeps the secret it first signs in with; a name signs in only with its own.</p>"
              "<input type=\"hidden\" name=\"redirect_uri\" value=\"" +
                  Escaped(sign.redirect) + "\"><input type=\"hidden\" name=\"state\" value=\"" +
                  Escaped(sign.state) + "\"><button type=\"submit\">Sign in</button></form>");
}

ServerResponse SignIn(const ServerRequest& request, RouteContext& context) {
  const SignInRequest sign = ReadSignIn(request);
  const std::string login = request.Query("login").value_or("");
  if (!login_provider::IsValidLogin(login))
    return Page(400, "<p>An account name is 1 to 64 characters on one line.</p>");
  const std::string secret = request.Query("secret").value_or("");
  const auto characters = static_cast<std::size_t>(
      std::ranges::count_if(secret, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
  if (characters < kLeastSecret || characters > kMostSecret)
    return Page(400, "<p>A secret is 8 to 256 characters.</p>");
  if (LockedOut(context, {"name", login, kWrongSecretsOfAName}))
    return Page(429, "<p>Too many wrong secrets were tried: wait a quarter of an hour.</p>");
  ForgetWhatRemembersNothing(context);
  std::string user;
  {
    auto found = context.db.Prepare(
        "SELECT u.id, s.salt, s.secret_hash FROM provider_users u LEFT JOIN provider_secrets s ON s.user_id "
        "= u.id"
        " WHERE u.login = ?");
    found.Bind(1, login);
    if (found.Step()) {
      // A name made before names had secrets has none to prove it by: it signs in no more, since
      // whoever typed it first would otherwise take the identity that it links.
      if (found.IsNull(1) || SaltedHash(found.Text(1), secret) != found.Text(2)) {
        CountWrongSecret(context, login, request);
        ServerResponse refused = Page(403, "<p>That name signs in only with its own secret.</p>");
        refused.keepsWrites = true;
        return refused;
      }
      user = found.Text(0);
      context.db.Prepare("DELETE FROM provider_wrong_secrets WHERE kind = 'name' AND who = ?")
          .Bind(1, login)
          .Run();
    }
  }
  if (user.empty()) {
    user = NewGuid();
    context.db.Prepare("INSERT INTO provider_users (id, login, created_at) VALUES (?, ?, ?)")
        .Bind(1, user)
        .Bind(2, login)
        .Bind(3, NowText(context))
        .Run();
    const std::string salt = RandomSecret(16);
    context.db.Prepare("INSERT INTO provider_secrets (user_id, salt, secret_hash) VALUES (?, ?, ?)")
        .Bind(1, user)
        .Bind(2, salt)
        .Bind(3, SaltedHash(salt, secret))
        .Run();
  }
  if (!request.address.empty()) {
    // The address's share is divided among the names signed in to, so that a stranger's many names
    // leave a name that signs in from here every day its part.
    if (AddressShareLeft(context, kSignIns, request.address, "name " + login) == 0)
      return Page(429, "<p>Too many sign-ins from here: wait a while.</p>");
    TakeAddressShare(context, kSignIns, request.address, "name " + login);
  }
  const std::string token = RandomSecret(24);
  context.db.Prepare("INSERT INTO provider_tokens (token_hash, user_id, expires_at) VALUES (?, ?, ?)")
      .Bind(1, HashSecret(token))
      .Bind(2, user)
      .Bind(3, NowTicks(context) + kTokenLifetime.Ticks())
      .Run();
  ServerResponse response = Page(302, "<p>Signed in: back to the game.</p>");
  const char joiner = sign.redirect.find('?') == std::string::npos ? '?' : '&';
  response.headers.emplace_back("Location",
                                sign.redirect + joiner + "access_token=" + PercentEncoded(token) +
                                    "&token_type=bearer&expires_in=" +
                                    std::to_string(static_cast<std::int64_t>(kTokenLifetime.TotalSeconds())) +
                                    "&state=" + PercentEncoded(sign.state));
  return response;
}

// The provider's own check of a token: whose it is.
ServerResponse Me(const ServerRequest& request, RouteContext& context) {
  std::string token = request.Query("access_token").value_or("");
  if (auto header = request.Header("authorization");
      token.empty() && header && header->rfind("Bearer ", 0) == 0)
    token = header->substr(7);
  auto user = login_provider::UserOfToken(context, token);
  if (!user) throw RouteError{400, "Invalid OAuth access token", "invalid_token"};
  Json reply = Json::MakeObject();
  reply.Set("id", *user);
  return ServerResponse::Json(reply);
}

}  // namespace

namespace login_provider {

bool IsLoopbackRedirect(std::string_view uri) {
  constexpr std::string_view scheme = "http://";
  if (uri.substr(0, scheme.size()) != scheme) return false;
  std::string_view rest = uri.substr(scheme.size());
  const std::size_t end = rest.find_first_of("/?#");
  const std::string_view authority = rest.substr(0, end);
  if (end != std::string_view::npos && rest[end] == '#') return false;
  if (rest.find('#') != std::string_view::npos) return false;
  std::string_view host = authority;
  std::string_view port;
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return false;
    host = authority.substr(0, close + 1);
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return false;
      port = after.substr(1);
    }
  } else if (const std::size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
  }
  if (host != "127.0.0.1" && host != "localhost" && host != "[::1]") return false;
  if (!port.empty()) {
    if (port.size() > 5) return false;
    for (char c : port)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    if (std::stoi(std::string(port)) > 65535) return false;
  }
  for (char c : uri)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  return true;
}

bool IsValidLogin(std::string_view login) {
  return CheckPlayerText(login, player_text::kProviderLogin) == TextFault::None;
}

std::optional<std::string> UserOfToken(RouteContext& context, const std::string& token) {
  if (token.empty()) return std::nullopt;
  auto found = context.db.Prepare("SELECT user_id, expires_at FROM provider_tokens WHERE token_hash = ?");
  found.Bind(1, HashSecret(token));
  if (!found.Step() || found.Int(1) <= NowTicks(context)) return std::nullopt;
  return found.Text(0);
}

}  // namespace login_provider

void InstallLoginProviderRoutes(RouteTable& routes) {
  routes.AddSchema(kSchema)
      .Add("GET", "/oauth/authorize", SignInPage)
      // The same page stands in for each provider the game links, at that provider's own path.
      .Add("GET", "/oauth/facebook/v13.0/dialog/oauth", SignInPage)
      .Add("GET", "/oauth/vkontakte/authorize", SignInPage)
      .Add("GET", "/oauth/odnoklassniki/oauth/authorize", SignInPage)
      .Add("GET", "/oauth/mailru/oauth/authorize", SignInPage)
      .Add("GET", "/oauth/discord/api/oauth2/authorize", SignInPage)
      .Add("POST", "/oauth/authorize", SignIn)
      .Add("GET", "/oauth/me", Me);
}

}  // namespace orvik::local_server::backend
