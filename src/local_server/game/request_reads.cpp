/*
 * Reads numbers, gold and ids from a request's JSON body and path, and ends the request with an
 * exception when a value has the wrong form or range. The readers share one strict reading of JSON
 * integers and one of digits spelled as text. They report a bad value through Refuse, which
 * throws, so the code after a failed check runs only on values that passed it.
 */
#include "local_server/game/request_reads.h"

#include <algorithm>

#include "generic/text/parsing.h"

namespace orvik::local_server::game {

using generic::Json;
using generic::Quad;

namespace {

// An unsigned value above INT64_MAX gives none, since the cast would turn it negative.
std::optional<std::int64_t> AsInt(const Json& value) {
  if (const std::int64_t* number = value.IfInt()) return *number;
  if (const std::uint64_t* number = value.IfUInt()) {
    if (*number <= static_cast<std::uint64_t>(INT64_MAX)) return static_cast<std::int64_t>(*number);
  }
  return std::nullopt;
}

// A negative number gives none: cast to unsigned, -1 would become the largest 64-bit value.
std::optional<std::uint64_t> AsBits(const Json& value) {
  if (const std::uint64_t* number = value.IfUInt()) return *number;
  if (const std::int64_t* number = value.IfInt(); number && *number >= 0)
    return static_cast<std::uint64_t>(*number);
  return std::nullopt;
}

}  // namespace

std::optional<std::int64_t> WholeNumber(std::string_view text) {
  // The minus is set aside for the digit check alone, and the whole text is parsed. So "-12"
  // passes, while "", "-", "+5" and " 5" give none.
  const std::string_view digits = !text.empty() && text.front() == '-' ? text.substr(1) : text;
  if (digits.empty() || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return generic::try_parse::ToLong(text);
}

std::optional<std::int32_t> WholeInt(std::string_view text) {
  const std::optional<std::int64_t> number = WholeNumber(text);
  // Checked before narrowing: 2147483648 gives none instead of wrapping to a negative number.
  if (!number || *number < INT32_MIN || *number > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(*number);
}

Quad RequestQuad(const Json& value) {
  if (!value.IsObject() || value.Contains("significant_bits")) return generic::DeserializeQuad(value);
  const Json* bits = value.Find("b");
  const Json* copy = value.Find("s");
  const Json* exponent = value.Find("e");
  const std::size_t known = (bits ? 1 : 0) + (copy ? 1 : 0) + (exponent ? 1 : 0);
  // Counting the known keys against the object's size rejects any other key: {"b":5,"s":5,"x":1}
  // has two known of three. "b" and "s" come together or not at all, "e" may stand alone, and an
  // empty object is NaN.
  if (known != value.AsObject().size() || (bits == nullptr) != (copy == nullptr) || (!bits && !exponent))
    return Quad::NaN;
  std::optional<std::uint64_t> significand = bits ? AsBits(*bits) : std::optional<std::uint64_t>(0);
  // An unreadable copy is an empty optional, which differs from the significand and so fails here
  // too.
  if (!significand || (copy && AsBits(*copy) != significand)) return Quad::NaN;
  std::optional<std::int64_t> power = exponent ? AsInt(*exponent) : std::optional<std::int64_t>(0);
  if (!power) return Quad::NaN;
  return Quad::FromBits(*significand, *power);
}

void Refuse(int status, const std::string& message) {
  // The code follows from the status alone: a 403 also carries "bad_request".
  throw RouteError{status, message, status == 409 ? "not_enough" : "bad_request"};
}

void RefuseWith(int status, Json data) { throw RefusalWithData{status, std::move(data)}; }

Json ObjectBody(const ServerRequest& request) {
  if (request.body.empty()) return Json::MakeObject();
  Json body = request.JsonBody();
  if (body.IsNull()) return Json::MakeObject();
  if (!body.IsObject()) Refuse(400, "The body is not an object");
  return body;
}

// Both bounds are inclusive, and an explicit null counts as missing. The fallback is returned
// without a range check.
std::int64_t ReadCount(const Json& body, std::string_view key, std::int64_t min, std::int64_t max,
                       std::optional<std::int64_t> fallback) {
  const Json* value = body.Find(key);
  if (value == nullptr || value->IsNull()) {
    if (fallback) return *fallback;
    Refuse(400, "The request has no " + std::string(key));
  }
  std::optional<std::int64_t> number = AsInt(*value);
  // The client writes some numbers as texts; those read as the number they spell.
  if (!number && value->IsString()) number = WholeNumber(*value->IfString());
  if (!number || *number < min || *number > max)
    Refuse(400, "The request's " + std::string(key) + " is out of range");
  return *number;
}

// A missing list reads as empty. Order and duplicates are kept, so a caller that needs distinct
// values checks that itself.
std::vector<std::int64_t> ReadCounts(const Json& body, std::string_view key, std::int64_t min,
                                     std::int64_t max, std::size_t maxSize) {
  std::vector<std::int64_t> numbers;
  const Json* value = body.Find(key);
  if (value == nullptr || value->IsNull()) return numbers;
  if (!value->IsArray() || value->Size() > maxSize)
    Refuse(400, "The request's " + std::string(key) + " is not a list");
  for (const Json& item : value->AsArray()) {
    // Unlike in ReadCount, a number written as text is refused here.
    std::optional<std::int64_t> number = AsInt(item);
    if (!number || *number < min || *number > max)
      Refuse(400, "The request's " + std::string(key) + " holds a value out of range");
    numbers.push_back(*number);
  }
  return numbers;
}

Quad ReadGold(const Json& body, std::string_view key, bool required) {
  const Json* value = body.Find(key);
  if (value == nullptr || value->IsNull()) {
    if (required) Refuse(400, "The request has no " + std::string(key));
    return Quad::Zero;
  }
  Quad gold = Quad::NaN;
  try {
    gold = RequestQuad(*value);
  } catch (const std::exception&) {
    // Turns a parsing exception into a 400; a malformed value that came back as NaN is refused by
    // the finite check below.
    Refuse(400, "The request's " + std::string(key) + " is not gold");
  }
  if (!gold.IsFinite() || gold.IsNegativeFinite())
    Refuse(400, "The request's " + std::string(key) + " is not gold");
  return gold;
}

std::int32_t PathId(const ServerRequest& request, std::size_t group, std::int32_t min, std::int32_t max) {
  if (group >= request.matches.size()) Refuse(400, "The address names no id");
  const std::optional<std::int64_t> id = WholeNumber(request.matches[group]);
  if (!id || *id < min || *id > max) Refuse(400, "The address names no valid id");
  return static_cast<std::int32_t>(*id);
}

}  // namespace orvik::local_server::game
