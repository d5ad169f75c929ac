// The JSON forms of loot amounts: replies, letters, craft and market data read into lists of
// LootData, and the forms written back. Readers never throw: what cannot be read is passed over.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/loot/loot_data.h"
#include "generic/json/json.h"

namespace orvik::config::loot_json {

// An object whose member names are loot ids and whose values are amounts. Nothing for a null value;
// with `skipZeroCount`, amounts below 1 are left out.
std::optional<std::vector<LootData>> ParseObjDict(const generic::Json& dict, bool skipZeroCount);
// A pair [id, amount], or a record with "config_id" (or "loot_id") and "amount".
std::optional<LootData> Parse(const generic::Json& value);
// An array of pairs, one-member objects and records; with `nonZeros`, amounts not above 0 are left
// out. Nothing for a null value.
std::optional<std::vector<LootData>> ParseList(const generic::Json& data, bool nonZeros);
// A reply's "loot" member, in either shape; zero amounts are dropped.
std::vector<LootData> ParseReplyLoot(const generic::Json& loot);

std::vector<LootDataSerializable> ToJSONList(const std::vector<LootData>& data);
std::vector<LootDataSerializable> ToJSONList(const LootData& data);
// The records as a JSON array, as letters write their "items".
generic::Json ToJson(const std::vector<LootDataSerializable>& records);
// [id1, amount1, id2, amount2, ...], amounts saturated to 64 bits.
std::vector<int64_t> ToFlatArray(const std::vector<LootData>& data);
// Loot id to the sum of its saturated amounts; with `notZero`, items of amount 0 are left out.
std::map<int32_t, int64_t> Compress(const std::vector<LootData>& data, bool notZero);
// "[Loot: \n" then "id:amount " for each item, then "]".
std::string ToString(const std::vector<LootData>& loot);

}  // namespace orvik::config::loot_json
