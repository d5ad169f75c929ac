// The architecture page's worked example, kept compiling: a config object over the monsters table.
#include <gtest/gtest.h>

#include "config/definitions/table_kinds.h"
#include "config/enumerations/enumerations.h"
#include "config/tables/configurable.h"
#include "config/tables/entries.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_execute.h"

namespace orvik::config {
namespace {

struct MobEntry : ClickerConfigEntry {
  int32_t Armor = 0;
  Element WeakElement = Element::Unknown;
  static std::shared_ptr<const MobEntry> ParseFromTable(const CsvRow& row,
                                                        std::span<const std::string> header,
                                                        std::span<const ColumnRule> validHeader) {
    auto entry = std::make_shared<MobEntry>();
    // The column passed in is the index in the declared header, not the place in the file. The
    // test's row 1;5;7;2 under isenabled;armor;id;weakelement therefore sets IsEnabled through
    // case 11, Armor 5 through case 9, ID 7 through case 0 and WeakElement through case 8. Moving
    // a declared column means changing these numbers.
    ForEachDeclaredCell(row, header, validHeader, [&](int column, std::string_view cell) {
      switch (column) {
        case 0:
          entry->ID = generic::parse::ToInt(cell);
          break;
        case 8:
          entry->WeakElement = generic::parse::ToEnumFromInt<Element>(cell);
          break;
        case 9:
          entry->Armor = generic::parse::ToInt(cell);
          break;
        case 11:
          entry->IsEnabled = generic::parse::ToBoolFromInt(cell);
          break;
      }
    });
    return entry;
  }
};

class IMobsConfig {
 public:
  virtual ~IMobsConfig() = default;
  virtual std::shared_ptr<const MobEntry> GetEntry(int32_t id) const = 0;
};

struct MobsData {
  std::unordered_map<int32_t, std::shared_ptr<const MobEntry>> byId;
};

// Configure fills Building() and GetEntry reads Live(), so the rows of a running pass stay out of
// look-ups until it is committed.
class MobsConfig final : public IMobsConfig, public StagedConfigurable<MobsData> {
 public:
  generic::Steps Configure(bool, ConfigTables configTables) override {
    const ConfigTable& mobs = GetTableOrThrowEx(configTables, tables::MobsConfigTable);
    for (const CsvRow& row : mobs.Rows()) {
      auto entry = MobEntry::ParseFromTable(row, mobs.Header(), mobs.ValidHeader());
      // Disabled rows are dropped here. std::move is only a cast, so entry->ID is still readable
      // for the key, and a repeated id keeps the later row.
      if (entry->IsEnabled) Building().byId[entry->ID] = std::move(entry);
    }
    // The co_return makes this a coroutine; with no suspension point in the loop, the whole table
    // is read in one step.
    co_return;
  }
  // The caller shares ownership of the entry, and an unknown id gives null.
  std::shared_ptr<const MobEntry> GetEntry(int32_t id) const override {
    auto found = Live().byId.find(id);
    return found == Live().byId.end() ? nullptr : found->second;
  }
};

TEST(WorkedExample, EntriesOutliveTheirTablesAndTheNextPass) {
  ConfigTable mobs(tables::MobsConfigTable);
  mobs.LoadData(generic::CsvUtils::LoadTable("isenabled;armor;id;weakelement\n1;5;7;2\n0;1;8;1\n", false));
  MobsConfig config;
  // The order matters: open the pass, run the routine to its end, and only then commit and settle.
  config.BeginPass();
  generic::Routine pass(config.Configure(false, {&mobs}));
  generic::RoutineExecute::RunToEnd(pass);
  config.Commit();
  config.Settle();
  mobs.DropData();

  std::shared_ptr<const MobEntry> seven = config.GetEntry(7);
  ASSERT_NE(seven, nullptr);
  EXPECT_EQ(seven->Armor, 5);
  EXPECT_EQ(seven->WeakElement, Element::Fire);
  EXPECT_EQ(config.GetEntry(8), nullptr);

  // An empty pass replaces the look-ups; the entry held stays whole.
  ConfigTable none(tables::MobsConfigTable);
  // A header without rows: the loop in Configure has nothing to visit, so the pass adds no entry.
  none.LoadData(generic::CsvUtils::LoadTable("id\n", false));
  config.BeginPass();
  generic::Routine again(config.Configure(false, {&none}));
  generic::RoutineExecute::RunToEnd(again);
  config.Commit();
  config.Settle();
  EXPECT_EQ(config.GetEntry(7), nullptr);
  EXPECT_EQ(seven->Armor, 5);
}

}  // namespace
}  // namespace orvik::config
