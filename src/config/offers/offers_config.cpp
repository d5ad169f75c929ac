/*
 * Keeps the enabled offers by id and reads three tuning numbers from the constants table.
 * Configure fills the Building() data, and the lookups read Live(). A bad tuning number is logged
 * and added to the reports instead of stopping the load.
 */
#include "config/offers/offers_config.h"

#include <optional>

#include "config/definitions/processed_tables.h"
#include "config/definitions/table_kinds.h"
#include "generic/debug/debug.h"
#include "generic/text/parsing.h"

namespace orvik::config {

generic::Steps OffersConfig::Configure(bool, ConfigTables tables) {
  _reports.clear();
  offers_detail::Data& data = Building();
  const ConfigTable& offers = GetTableOrThrowEx(tables, tables::OffersConfigTable);
  for (const CsvRow& row : offers.Rows()) {
    auto entry = OfferEntry::ParseFromTable(row, offers.Header(), offers.ValidHeader());
    if (entry->IsEnabled) data.offers.Set(entry->ID, std::move(entry));
  }
  const auto& constants = GetTableOrThrowEx(tables, tables::ConstantsConfigTable);
  const auto* values = constants.Data();
  // Each key is tied to the member it fills, so the checks and the report below are written once
  // for all of them.
  const std::pair<const char*, int32_t offers_detail::Data::*> keys[] = {
      {"offer_mobs_item_count", &offers_detail::Data::bankItemCount},
      {"offer_mobs_dps_count", &offers_detail::Data::dpsCount},
      {"offer_bonus_time", &offers_detail::Data::bonusMaxTime}};
  for (const auto& [key, field] : keys) {
    // Stays empty when the table has no data, the key is absent or the text is no integer, so the
    // single test below covers every case, including 0 and negative numbers.
    std::optional<int32_t> value;
    if (values != nullptr) {
      if (const auto found = values->find(key); found != values->end())
        value = generic::try_parse::ToInt(found->second);
    }
    if (value && *value > 0) {
      data.*field = *value;
    } else {
      std::string message = "Constants do not contain key " + std::string(key);
      generic::debug::LogErrorFormat("{}", message);
      _reports.push_back(std::move(message));
    }
  }
  co_return;
}

std::shared_ptr<const OfferEntry> OffersConfig::operator[](int32_t offerID) const {
  // Find gives a pointer to the stored shared pointer, or null; disabled offers were never stored,
  // so they come out as null too.
  const auto* found = Live().offers.Find(offerID);
  return found == nullptr ? nullptr : *found;
}

std::vector<std::shared_ptr<const OfferEntry>> OffersConfig::Offers() const {
  std::vector<std::shared_ptr<const OfferEntry>> all;
  for (const auto& [id, entry] : Live().offers) all.push_back(entry);
  return all;
}

}  // namespace orvik::config
