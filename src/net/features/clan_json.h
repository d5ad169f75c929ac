#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/loot/loot_data.h"
#include "generic/enums/enums.h"
#include "generic/json/json.h"

namespace orvik::model {
class Clan;
class IClan;
}  // namespace orvik::model

namespace orvik::net {

ORVIK_ENUM(ClanSortColumn, std::int32_t, Name = 0, MembersCount = 1, MaxMembersCount = 2, SciencePoints = 3,
           InfluencePoints = 4)
ORVIK_ENUM(ClanSortDirection, std::int32_t, Ascending = 0, Descending = 1)

// The filter, order and limit of a clan search.
struct ClansSearchQueryParams {
  // When not empty, the country, member, influence and science filters are left out.
  std::optional<std::string> ClanName;
  bool AvailableToJoin = true;
  std::optional<std::string> Location;
  // Negative filters are not sent.
  std::int64_t MinMembers = -1;
  std::int64_t MaxMembers = -1;
  std::int64_t MinInfluence = -1;
  std::int64_t MinScience = -1;
  std::int64_t Limit = 50;
  ClanSortColumn SortColumn = ClanSortColumn::Name;
  ClanSortDirection SortDirection = ClanSortDirection::Ascending;

  ClansSearchQueryParams Clone() const { return *this; }
  // The query's pairs in their order. A column or direction outside its enumeration throws
  // std::out_of_range naming the argument.
  generic::Json ToRequestParams() const;
  // The same pairs as "key=value" texts.
  std::vector<std::string> ToRequestParamsArray() const;
  static std::string GetSortColumn(ClanSortColumn column);
  static std::string GetSortDirection(ClanSortDirection direction);
};

// The body of the clan create and edit requests. The name is sent as given: the clan editor normalises
// it with the input rules first. The clan must carry a logo.
generic::Json ToDictionary(const model::IClan& clan);
// A clan object of a reply to the full clan with its members and medals; none for a value that is not
// an object. A medal key that is not a number throws generic::FormatError.
std::shared_ptr<model::Clan> ToClan(const generic::Json& dict);
// One entry an element, none for an element that is not an object; empty when no element is an object.
std::vector<std::shared_ptr<model::Clan>> ToClanList(const generic::Json& list);
// The "medals" object's positive counts in its order.
std::vector<config::LootData> GetMedals(const generic::Json& dict);

}  // namespace orvik::net
