#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "local_server/server/route_table.h"

namespace orvik::local_server::backend {

// Random text of `bytes` bytes in hexadecimal, from the system's random source.
std::string RandomSecret(int bytes);
// Secrets are kept only as their SHA-256.
std::string HashSecret(std::string_view secret);
std::string NewGuid();
bool IsGuid(std::string_view text);
std::int64_t NowTicks(const RouteContext& context);
std::string NowText(const RouteContext& context);
// "yyyy-MM-ddTHH:mm:ss.fffZ", as the client reads dates.
std::string TimeText(generic::DateTime time);

// Refuses a request without the application's token.
void RequireAppToken(const ServerRequest& request, const RouteContext& context);
// The operator's token ("x-operator-token"), compared in a time that tells nothing of the right one:
// 404 when the settings hold none (no operator route is offered), 403 when the request's is not it.
void RequireOperator(const ServerRequest& request, const RouteContext& context);
// The account of the request's auth token; refuses a missing, unknown or expired one with 401, a
// device token of no registered device with 403, and an account whose deletion's day has come with
// 451 and the ban record that the game's routes refuse it with.
std::string RequireAccount(const ServerRequest& request, RouteContext& context);
// The same, a deleted account's among them: what a deleted account may still do so that the game is
// told at its session's start that it is deleted (its sign-in step reads the account).
std::string RequireAccountEvenDeleted(const ServerRequest& request, RouteContext& context);
// A fresh auth token for the account, kept as its hash until it expires.
std::string IssueToken(RouteContext& context, const std::string& accountUid);
// The profile as the client reads it; with a token when one is given.
generic::Json Profile(RouteContext& context, const std::string& accountUid,
                      const std::optional<std::string>& token = std::nullopt);
// An id in the canonical lower-case form that the server keeps and compares.
std::string CanonicalId(std::string_view id);
// Whether a new account may take the id: a GUID in canonical form, not all zeros, not of the version
// that marks the world's bots and clans, and held by no account, player of any realm, or clan.
bool MayTakeId(RouteContext& context, const std::string& canonicalId);
// Makes an account with that id in lower case, or a fresh one when the id may not be taken.
std::string CreateAccount(RouteContext& context, const std::string& wantedUid);

}  // namespace orvik::local_server::backend
