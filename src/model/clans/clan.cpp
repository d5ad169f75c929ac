/*
 * Builds a clan from one JSON object in two passes: the identity first, then the details from the
 * same object. Members, medals, the member count and the influence and science minimums are not
 * read in the second pass and stay at their defaults there.
 */
#include "model/clans/clan.h"

#include "model/json/dict_reads.h"

namespace orvik::model {

using generic::DateTime;
using generic::Json;

std::shared_ptr<Clan> Clan::Parse(const Json& dict) {
  if (!dict.IsObject()) return nullptr;
  auto clan = std::make_shared<Clan>();
  clan->Base = ClanBaseData::ParseBaseData(dict);
  clan->ParseMoreData(dict);
  return clan;
}

void Clan::ParseMoreData(const Json& dict) {
  _createdAt = dict::GetUniversalTime(dict, "created_at");
  _lastOwnershipChange = dict::GetUniversalTime(dict, "ownership_changed_at");
  LocationValue = dict::GetText(dict, "country", "WOR").value_or("");
  DescriptionValue = dict::GetText(dict, "description", "null").value_or("");
  _minLevel = dict::GetInt(dict, "min_level");
  MaxMembersCountValue = dict::GetInt(dict, "max_users");
  SciencePointsValue = dict::GetLong(dict, "science_points");
  InfluencePointsValue = dict::GetLong(dict, "influence_points");
  DateTime kings = dict::GetUniversalTime(dict, "realm_owner_since");
  // MinValue marks the absence of a time, so it becomes none instead of passing for a very early
  // throne date.
  KingsSinceValue = kings == DateTime::MinValue() ? std::nullopt : std::optional(kings);
  RealmIdValue = dict::GetInt(dict, "realm_id", -1);
}

}  // namespace orvik::model
