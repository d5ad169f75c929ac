/*
 * Loads the player segments and answers questions about a group's offer odds and advert limit.
 * Configure reads each row by cell position into four maps that share the group id as key, and the
 * getters look that id up in the Live() data, falling back to zero.
 */
#include "config/screening/screening_groups_config.h"

#include <stdexcept>

#include "config/definitions/table_kinds.h"
#include "config/tables/cell_text.h"
#include "generic/text/parsing.h"
#include "generic/text/span_split.h"

namespace orvik::config {
namespace {

// Uses find because operator[] would insert missing keys and cannot be called on a const map.
template <class Map>
auto ValueOr(const Map& map, int32_t key, typename Map::mapped_type fallback) {
  const auto found = map.find(key);
  return found == map.end() ? fallback : found->second;
}

}  // namespace

generic::Steps ScreeningGroupsConfig::Configure(bool, ConfigTables tables) {
  const ConfigTable& table = GetTableOrThrowEx(tables, tables::ScreeningGroupsConfigTable);
  screening_detail::Data& data = Building();
  for (int r = 0; r < table.RowsCount(); ++r) {
    const CsvRow& row = table.Rows()[static_cast<size_t>(r)];
    // Read by declared place: id, name, player types, two unread chances, bank, bonus, adverts.
    if (row.size() < 8) {
      // The length must be tested before the reads below, since indexing a vector past its end is
      // undefined. A row of 7 cells would lack row[7], the advert limit.
      throw std::out_of_range("Screening group row " + std::to_string(r) + " has " +
                              std::to_string(row.size()) + " cells of 8");
    }
    const int32_t id = generic::parse::ToInt(row[0]);
    // A repeated id throws before the three maps below are written, so the first row's odds are
    // not overwritten.
    if (!data.groups.emplace(id, std::make_pair(row[1], ParseTypes(row[2]))).second) {
      throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                  std::to_string(id));
    }
    data.bankProbs[id] = generic::parse::ToFloat(row[5]);
    data.dpsProbs[id] = generic::parse::ToFloat(row[6]);
    data.adsPerDay[id] = generic::parse::ToInt(row[7]);
  }
  co_return;
}

float ScreeningGroupsConfig::GetBankOfferProb(int32_t groupID) const {
  return ValueOr(Live().bankProbs, groupID, 0.0f);
}

float ScreeningGroupsConfig::GetDPSOfferProb(int32_t groupID) const {
  return ValueOr(Live().dpsProbs, groupID, 0.0f);
}

int32_t ScreeningGroupsConfig::GetAdsPerDay(int32_t groupID) const {
  return ValueOr(Live().adsPerDay, groupID, 0);
}

std::vector<PlayerType> ScreeningGroupsConfig::ParseTypes(std::string_view value) {
  std::vector<PlayerType> types;
  if (cell_text::IsBlank(value)) return types;
  // The stripped text stays in a local that outlives the loop, because the parts are string_views.
  // "1, 2" becomes "1,2" and gives two types.
  const std::string compact = cell_text::RemoveSpaces(value);
  for (std::string_view part : generic::Split(compact, ',')) {
    types.push_back(generic::parse::ToEnumFromInt<PlayerType>(part));
  }
  return types;
}

}  // namespace orvik::config
