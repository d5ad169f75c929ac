// Typed reads of a game request's body: anything missing, of the wrong kind or out of range refuses
// the request with 400 before it changes anything.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generic/json/json.h"
#include "generic/numbers/quad.h"
#include "local_server/server/route_table.h"

namespace orvik::local_server::game {

// The body as an object; an empty body is an empty object.
generic::Json ObjectBody(const ServerRequest& request);
// An integer within [min, max]; `fallback` when missing and not required.
std::int64_t ReadCount(const generic::Json& body, std::string_view key, std::int64_t min, std::int64_t max,
                       std::optional<std::int64_t> fallback = std::nullopt);
// A list of integers within [min, max], at most `maxSize` long; empty when missing.
std::vector<std::int64_t> ReadCounts(const generic::Json& body, std::string_view key, std::int64_t min,
                                     std::int64_t max, std::size_t maxSize);
// A big number in one of the forms the game writes into requests: the dictionary of "b" and "s" (both
// the significand bits, or both left out for bits of 0) and "e" (the exponent, left out only beside the
// bits), the two-integer array, or the object of exactly "significant_bits" and "exponent", each of
// integers; NaN for any other shape, so that no member left out or added is read as some value.
generic::Quad RequestQuad(const generic::Json& value);
// A non-negative, finite amount of gold in any form `RequestQuad` reads.
generic::Quad ReadGold(const generic::Json& body, std::string_view key, bool required);
// A whole number written as text (in an address, a query, a key or a body's text), as the game writes
// one: a minus sign at most, then decimal digits, with nothing before or after them; none for any
// other text or one past 64 bits.
std::optional<std::int64_t> WholeNumber(std::string_view text);
// The same within 32 bits.
std::optional<std::int32_t> WholeInt(std::string_view text);
// The path's numbered group as an id within [min, max].
std::int32_t PathId(const ServerRequest& request, std::size_t group, std::int32_t min = 0,
                    std::int32_t max = 1'000'000'000);

// Refuses the request with the status and {"error": message}; its work is rolled back. Each route's
// client gives the statuses their meanings, so a route answers with the one its client reads:
[[noreturn]] void Refuse(int status, const std::string& message);
// A refusal whose reply carries data that the client reads beside the status, sent as
// {"error": {"message": data}}; its work is rolled back like any refusal's.
struct RefusalWithData {
  int status;
  generic::Json data;
};
[[noreturn]] void RefuseWith(int status, generic::Json data);
[[noreturn]] inline void Forbidden(const std::string& message) { Refuse(403, message); }  // not allowed
[[noreturn]] inline void NotFound(const std::string& message) { Refuse(404, message); }   // no such thing
[[noreturn]] inline void Conflict(const std::string& message) { Refuse(409, message); }   // not in this state
[[noreturn]] inline void Gone(const std::string& message) { Refuse(410, message); }       // it has ended

}  // namespace orvik::local_server::game
