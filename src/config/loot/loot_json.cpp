/*
 * Converts between JSON and lists of LootData. ParseReplyLoot chooses ParseObjDict or ParseList by
 * the shape of the value; list items go on to ParsePair or Parse. Pairs and id-to-amount objects
 * read numbers through WholeNumber, while records go through Member, and in both an unreadable
 * value becomes nullopt. The numeric writers clamp amounts to 64 bits, because a Quad can hold
 * more.
 */
#include "config/loot/loot_json.h"

#include <cmath>

#include "generic/json/reads.h"
#include "generic/numbers/quad_math.h"
#include "generic/text/parsing.h"

namespace orvik::config::loot_json {
namespace {

using generic::Json;

// The value read as its text form would read: integers as they are, numeric texts parsed, whole
// doubles within range; anything else gives nothing.
std::optional<int64_t> WholeNumber(const Json& value) {
  if (const int64_t* i = value.IfInt()) return *i;
  if (const uint64_t* u = value.IfUInt()) {
    // A value past INT64_MAX would turn negative in the cast, so it is refused.
    if (*u > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<int64_t>(*u);
  }
  if (const std::string* text = value.IfString()) return generic::try_parse::ToLong(*text);
  if (const double* d = value.IfDouble()) {
    // The bounds lie just inside the int64_t range of about 9.22e18, because casting a double
    // outside it is undefined. 2.0 reads as 2, while 2.5 gives nothing.
    if (!std::isfinite(*d) || std::trunc(*d) != *d || *d < -9.2e18 || *d > 9.2e18) return std::nullopt;
    return static_cast<int64_t>(*d);
  }
  return std::nullopt;
}

std::optional<int32_t> WholeInt(const Json& value) {
  std::optional<int64_t> whole = WholeNumber(value);
  // Checked before narrowing, so 4294967297 is refused instead of becoming 1.
  if (!whole || *whole < INT32_MIN || *whole > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(*whole);
}

// A record member converted as the typed readers do; a missing, null or unconvertible one is absent.
template <class T>
std::optional<T> Member(const Json& object, std::string_view key) {
  const Json& value = object[key];
  if (value.IsNull()) return std::nullopt;
  try {
    return generic::ConvertStrict<T>(value);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<LootData> ParsePair(const Json& id, const Json& amount) {
  std::optional<int32_t> lootId = WholeInt(id);
  std::optional<int64_t> count = WholeNumber(amount);
  if (!lootId || !count) return std::nullopt;
  return LootData(*lootId, generic::Quad(*count));
}

}  // namespace

// An unreadable name or amount drops only its own member. A value that is not an object gives
// nullopt, while an object with nothing readable gives an empty list.
std::optional<std::vector<LootData>> ParseObjDict(const Json& dict, bool skipZeroCount) {
  const Json::Object* members = dict.IfObject();
  if (members == nullptr) return std::nullopt;
  std::vector<LootData> loot;
  for (const auto& [name, value] : *members) {
    std::optional<int32_t> id = generic::try_parse::ToInt(name);
    if (!id) continue;
    std::optional<int64_t> amount = WholeNumber(value);
    if (!amount) continue;
    if (skipZeroCount && *amount < 1) continue;
    loot.emplace_back(*id, generic::Quad(*amount));
  }
  return loot;
}

std::optional<LootData> Parse(const Json& value) {
  if (const Json::Array* items = value.IfArray()) {
    if (items->size() != 2) return std::nullopt;
    return ParsePair((*items)[0], (*items)[1]);
  }
  if (value.IsObject()) {
    std::optional<int32_t> id = Member<int32_t>(value, "config_id");
    // "loot_id" is consulted when "config_id" is absent, unreadable or negative. A negative amount
    // voids a record, whereas the pair form accepts one.
    if (!id || *id < 0) id = Member<int32_t>(value, "loot_id");
    if (!id || *id < 0) return std::nullopt;
    std::optional<int64_t> amount = Member<int64_t>(value, "amount");
    if (!amount || *amount < 0) return std::nullopt;
    return LootData(*id, generic::Quad(*amount));
  }
  return std::nullopt;
}

// Null gives nullopt, but any other value that is not an array gives an empty list. Unreadable
// items are passed over one by one.
std::optional<std::vector<LootData>> ParseList(const Json& data, bool nonZeros) {
  if (data.IsNull()) return std::nullopt;
  std::vector<LootData> loot;
  const Json::Array* items = data.IfArray();
  if (items == nullptr) return loot;
  for (const Json& item : *items) {
    std::optional<LootData> one;
    // An object such as {"7": 3} means id 7, amount 3. It is told apart by its single member,
    // since a record needs at least an id and an amount. The name is wrapped as a JSON string so
    // that WholeNumber parses it as text.
    if (const Json::Object* members = item.IfObject(); members != nullptr && members->size() == 1) {
      const auto& [name, value] = *members->begin();
      one = ParsePair(Json(name), value);
    } else if (item.IsObject() || item.IsArray()) {
      one = Parse(item);
    }
    if (!one) continue;
    if (nonZeros && !(one->Count() > generic::Quad(0))) continue;
    loot.push_back(*one);
  }
  return loot;
}

std::vector<LootData> ParseReplyLoot(const Json& loot) {
  std::optional<std::vector<LootData>> read =
      loot.IsObject() ? ParseObjDict(loot, true) : ParseList(loot, true);
  // Unreadable loot and no loot look the same to the caller: an empty list.
  return read ? std::move(*read) : std::vector<LootData>();
}

std::vector<LootDataSerializable> ToJSONList(const std::vector<LootData>& data) {
  std::vector<LootDataSerializable> records;
  records.reserve(data.size());
  for (const LootData& item : data) records.push_back({item.Id(), generic::ClampToLong(item.Count())});
  return records;
}

std::vector<LootDataSerializable> ToJSONList(const LootData& data) { return ToJSONList(std::vector{data}); }

Json ToJson(const std::vector<LootDataSerializable>& records) {
  Json array = Json::MakeArray();
  for (const LootDataSerializable& record : records) array.Push(generic::WriteRecord(record));
  return array;
}

std::vector<int64_t> ToFlatArray(const std::vector<LootData>& data) {
  std::vector<int64_t> flat;
  flat.reserve(data.size() * 2);
  for (const LootData& item : data) {
    flat.push_back(item.Id());
    flat.push_back(generic::ClampToLong(item.Count()));
  }
  return flat;
}

// The map returns ids in ascending order. Zero is tested per item, not on the sum, so 5 and -5 of
// one id leave an entry of 0 even with `notZero`.
std::map<int32_t, int64_t> Compress(const std::vector<LootData>& data, bool notZero) {
  std::map<int32_t, int64_t> sums;
  for (const LootData& item : data) {
    const int64_t amount = generic::ClampToLong(item.Count());
    if (notZero && amount == 0) continue;
    // Sums wrap as the server's do rather than trapping on overflow.
    int64_t& sum = sums[item.Id()];
    sum = static_cast<int64_t>(static_cast<uint64_t>(sum) + static_cast<uint64_t>(amount));
  }
  return sums;
}

// Prints the full amount without clamping, unlike the numeric forms above.
std::string ToString(const std::vector<LootData>& loot) {
  std::string text = "[Loot: \n";
  for (const LootData& item : loot) text += std::to_string(item.Id()) + ":" + item.Count().ToString() + " ";
  return text + "]";
}

}  // namespace orvik::config::loot_json
