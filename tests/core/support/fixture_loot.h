// The config fixtures' loot tables for the loot rules' tests, with rows of a test's own after the
// fixtures' items and tickets where it needs them.
#pragma once

#include <string>
#include <string_view>

#include "../../config/fixtures/fixture_tables.h"
#include "config/definitions/table_kinds.h"
#include "config/loot/eviction_config.h"
#include "config/loot/loot_config.h"

namespace orvik::core::testing {

// Loads the eviction rules and hands them to the loot config.
inline void ConfigureFixtureEviction(config::EvictionConfig& gates, config::LootConfig& loot) {
  config::testing::FixtureTables eviction;
  eviction.AddFile(config::tables::EvictionConfigTable, "loot/gates.csv")
      .AddFile(config::tables::EvictionDataConfigTable, "loot/barred.csv");
  config::testing::ConfigurePass(gates, eviction);
  loot.EvictionConfig = &gates;
}

inline void ConfigureFixtureLoot(config::LootConfig& loot, std::string_view extraItems = {},
                                 std::string_view extraTickets = {}) {
  config::testing::FixtureTables tables;
  tables
      .Add(config::tables::LootConfigTable,
           config::testing::FixtureText("loot/items.csv") + std::string(extraItems))
      .AddFile(config::tables::ChestConfigTable, "loot/chests.csv")
      .AddFile(config::tables::SiegeBossSummonConfigTable, "loot/summons.csv")
      .Add(config::tables::InappTicketsTable,
           config::testing::FixtureText("loot/tickets.csv") + std::string(extraTickets))
      .AddFile(config::tables::LootContentConfigTable, "loot/contents.csv")
      .AddFile(config::tables::LootPacksConfigTable, "loot/packs.csv")
      .AddFile(config::tables::BankPacksConfigTable, "loot/bank_packs.csv");
  config::testing::ConfigurePass(loot, tables, true);
}

}  // namespace orvik::core::testing
