/*
 * Converts between clan data and the JSON of clan requests and replies. On the way out, a search
 * query becomes a parameter object, or key=value texts made from that object, and a clan becomes a
 * request body. On the way in, ToClanList hands each object to ToClan, which parses the clan first
 * and then fills in its member count, members and medals. Enum values out of range, a missing logo
 * and a medal key that is not a number throw instead of being skipped.
 */
#include "net/features/clan_json.h"

#include <stdexcept>

#include "generic/debug/errors.h"
#include "generic/numbers/quad.h"
#include "model/clans/clan.h"
#include "model/json/dict_reads.h"

namespace orvik::net {

using generic::Json;

std::string ClansSearchQueryParams::GetSortColumn(ClanSortColumn column) {
  switch (column) {
    case ClanSortColumn::Name:
      return "name";
    case ClanSortColumn::MembersCount:
      return "nb_users";
    case ClanSortColumn::MaxMembersCount:
      return "max_users";
    case ClanSortColumn::SciencePoints:
      return "science_points";
    case ClanSortColumn::InfluencePoints:
      return "influence_points";
  }
  throw std::out_of_range("column: " + std::to_string(static_cast<std::int32_t>(column)));
}

std::string ClansSearchQueryParams::GetSortDirection(ClanSortDirection direction) {
  switch (direction) {
    case ClanSortDirection::Ascending:
      return "asc";
    case ClanSortDirection::Descending:
      return "desc";
  }
  throw std::out_of_range("direction: " + std::to_string(static_cast<std::int32_t>(direction)));
}

// With the defaults no filter is sent, and the result is available_to_join 1, limit 50, sort_order
// asc and sort_column name. A bound of 0 is sent, since only negative ones are left out.
Json ClansSearchQueryParams::ToRequestParams() const {
  Json params = Json::MakeObject();
  if (ClanName && !ClanName->empty()) {
    params.Set("name", *ClanName);
  } else {
    if (Location && !Location->empty()) params.Set("country", *Location);
    if (MinMembers >= 0) params.Set("nb_users_min", MinMembers);
    if (MaxMembers >= 0) params.Set("nb_users_max", MaxMembers);
    if (MinScience >= 0) params.Set("science_points_min", MinScience);
    if (MinInfluence >= 0) params.Set("influence_points_min", MinInfluence);
  }
  params.Set("available_to_join", static_cast<std::int32_t>(AvailableToJoin ? 1 : 0));
  params.Set("limit", Limit);
  params.Set("sort_order", GetSortDirection(SortDirection));
  params.Set("sort_column", GetSortColumn(SortColumn));
  return params;
}

std::vector<std::string> ClansSearchQueryParams::ToRequestParamsArray() const {
  std::vector<std::string> pairs;
  const Json params = ToRequestParams();
  // Strings go in bare because WriteJson would put quotes around them; numbers are written as
  // JSON, so a limit of 50 gives limit=50.
  for (const auto& [key, value] : params.AsObject())
    pairs.push_back(key + "=" + (value.IsString() ? value.AsString() : generic::WriteJson(value)));
  return pairs;
}

Json ToDictionary(const model::IClan& clan) {
  if (!clan.Logo()) throw generic::ArgumentError("clan", "A clan is sent with its logo");
  Json dict = Json::MakeObject();
  dict.Set("name", clan.Name());
  dict.Set("prefix", clan.Prefix());
  dict.Set("country", clan.Location());
  dict.Set("privacy", static_cast<std::int32_t>(clan.Privacy()));
  dict.Set("description", clan.Description());
  dict.Set("min_level", clan.MinLevel());
  dict.Set("min_influence", clan.MinInfluence());
  dict.Set("min_science", clan.MinScience());
  dict.Set("emblem", clan.Logo()->ToString());
  return dict;
}

std::vector<config::LootData> GetMedals(const Json& dict) {
  std::vector<config::LootData> medals;
  const Json* object = model::dict::GetObject(dict, "medals");
  if (object == nullptr) return medals;
  for (const auto& [key, value] : object->AsObject()) {
    // The key is read before the count, so a bad key throws even when its count is 0 and would be
    // dropped.
    std::optional<std::int32_t> id = model::dict::ToInt(Json(key));
    if (!id) throw generic::FormatError("A medal is keyed '" + key + "', not a loot id");
    generic::Quad count;
    // A count may come as text or as a number; both become text so that TryParse reads them alike.
    // Unreadable, zero and negative counts are left out.
    const std::string text = value.IsString() ? value.AsString() : generic::WriteJson(value);
    if (generic::Quad::TryParse(text, count) && count > generic::Quad::Zero) medals.emplace_back(*id, count);
  }
  return medals;
}

std::shared_ptr<model::Clan> ToClan(const Json& dict) {
  std::shared_ptr<model::Clan> clan = model::Clan::Parse(dict);
  if (!clan) return nullptr;
  const Json* members = model::dict::GetList(dict, "members_info");
  std::vector<config::LootData> medals = GetMedals(dict);
  // A clan whose privacy is Dead gets one extra entry, id -1 with count 1, after the medals of the
  // reply.
  if (clan->Privacy() == model::ClanPrivacy::Dead) medals.emplace_back(-1, generic::Quad(1));
  std::int32_t period = model::dict::GetInt(dict, "ratings_period");
  // The list wins over the stated number: three entries in "members_info" give 3 even if
  // "nb_users" says 5.
  clan->MembersCountValue =
      members != nullptr ? static_cast<std::int32_t>(members->Size()) : model::dict::GetInt(dict, "nb_users");
  clan->SetMembers(std::make_shared<const model::ClanMembersExtendedList>(
      model::ClanMembersExtendedList::Parse(members != nullptr ? *members : Json(), period)));
  clan->SetMedals(std::move(medals));
  return clan;
}

std::vector<std::shared_ptr<model::Clan>> ToClanList(const Json& list) {
  std::vector<std::shared_ptr<model::Clan>> clans;
  if (!list.IsArray()) return clans;
  bool anyObject = false;
  for (const Json& item : list.AsArray()) anyObject = anyObject || item.IsObject();
  // [null, 7] gives an empty list, while [null, {...}] gives two entries with the first one null,
  // so positions match the reply and callers must check each pointer.
  if (!anyObject) return clans;
  for (const Json& item : list.AsArray()) clans.push_back(item.IsObject() ? ToClan(item) : nullptr);
  return clans;
}

}  // namespace orvik::net
