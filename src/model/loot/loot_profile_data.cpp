/*
 * Converts the saved item list between JSON and the id-to-amount map, using the same two keys in
 * both directions.
 */
#include "model/loot/loot_profile_data.h"

#include "model/json/dict_reads.h"

namespace orvik::model {

using generic::Json;

bool LootProfileData::Parse(const Json& list) {
  Items.Clear();
  if (!list.IsArray()) return false;
  for (const Json& item : list.AsArray()) {
    if (!item.IsObject()) return false;
    std::int64_t amount = dict::GetLong(item, "amount", -1);
    std::int32_t id = dict::GetInt(item, "config_id", -1);
    // Items read before a bad element stay in the map when this returns false.
    if (amount < 0 || id < 0) return false;
    // The first non-zero amount of an id wins: 0, 3, then 8 for one id keeps 3.
    if (amount == 0 || Items.Contains(id)) continue;
    Items.Set(id, amount);
  }
  return true;
}

Json LootProfileData::ToJson() const {
  Json list = Json::MakeArray();
  for (const auto& [id, amount] : Items) {
    Json item = Json::MakeObject();
    item.Set("config_id", id);
    item.Set("amount", amount);
    list.Push(std::move(item));
  }
  return list;
}

}  // namespace orvik::model
