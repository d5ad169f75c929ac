/*
 * Configure copies the trading rules from the constants table and the tradable items from the
 * marketplace table into the data being built. Item names are left out there because they depend
 * on the language: TryFillLootNames adds them on demand. The namesFilled flag links it to
 * OnLanguageUpdated, which clears the flag so that the next call fills the names again.
 */
#include "config/market/marketplace_config.h"

#include <stdexcept>
#include <type_traits>

#include "config/definitions/processed_tables.h"
#include "config/definitions/table_kinds.h"
#include "config/tables/cell_text.h"
#include "generic/text/parsing.h"

namespace orvik::config {
namespace {

const ConfigTable& Single(const ConfigTables& tables, const TableDefinition& kind) {
  return SingleTable(tables, kind, "[MarketplaceConfig] No " + std::string(kind.name),
                     "[MarketplaceConfig] More than one " + std::string(kind.name));
}

}  // namespace

generic::Steps MarketplaceConfig::Configure(bool, ConfigTables tables) {
  // The cast is unchecked and relies on tables of this kind being ConstantsConfigTable objects.
  const auto& constants =
      static_cast<const ConstantsConfigTable&>(Single(tables, tables::ConstantsConfigTable));
  marketplace_detail::Data& data = Building();
  if (const auto* values = constants.Data()) {
    // A missing key leaves the field's default, such as 1000 for lotItemsLimit. The field's own
    // type picks the parser, so the 64-bit minInfluence goes through ToLong and the others through
    // ToInt.
    auto read = [&](const char* key, auto& field) {
      const auto found = values->find(key);
      if (found == values->end()) return;
      if constexpr (std::is_same_v<std::decay_t<decltype(field)>, int64_t>) {
        field = generic::parse::ToLong(found->second);
      } else {
        field = generic::parse::ToInt(found->second);
      }
    };
    read("marketplace_min_lvl", data.minLevel);
    read("marketplace_min_inf_points", data.minInfluence);
    read("marketplace_lot_limit", data.lotLimit);
    read("marketplace_comission", data.comission);
    read("marketplace_lot_expires_in", data.putUpTime);
    read("marketplace_max_items", data.lotItemsLimit);
    // The wish list's size falls back to 10 for a text that is not a number as well.
    const auto wishes = values->find("marketplace_request_limit");
    data.wishesLimit = 10;
    if (wishes != values->end()) {
      if (const auto parsed = generic::try_parse::ToInt(wishes->second)) data.wishesLimit = *parsed;
    }
  }

  const ConfigTable& items = Single(tables, tables::MarketplaceMainConfigTable);
  for (const CsvRow& row : items.Rows()) {
    MarketplaceLootEntry entry =
        MarketplaceLootEntry::ParseFromTable(row, items.Header(), items.ValidHeader());
    // A later row of the same item replaces the earlier.
    data.loot.insert_or_assign(entry.LootId, std::move(entry));
  }
  co_return;
}

void MarketplaceConfig::TryFillLootNames(const std::function<std::string(int32_t lootId)>& title) {
  marketplace_detail::Data& data = Resolving();
  // Makes repeated calls cheap: `title` is asked once per item until the language changes.
  if (data.namesFilled) return;
  data.namesFilled = true;
  for (auto& [id, entry] : data.loot) entry.Name = cell_text::Lower(title(id));
}

void MarketplaceConfig::ListenForLanguage(generic::Enevt<std::string>& languageUpdated) {
  languageUpdated.Please(true, this, &MarketplaceConfig::OnLanguageUpdated);
}

// Drops just the flag and ignores the language passed in. The old names stay in place until
// TryFillLootNames runs again.
void MarketplaceConfig::OnLanguageUpdated(std::string) { Resolving().namesFilled = false; }

}  // namespace orvik::config
