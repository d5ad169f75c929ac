// The builder's ten tables: each reads its file's columns by lower-cased header name into the
// typed records, and checks its cells, stopping at the first that fails.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "config/tables/config_table.h"
#include "idle_builder/config/rh_config.h"

namespace orvik::idle_builder {

// A column of a table: its name, the check of its cells, and whether a failure is reported
// through ValidationFailed before the table stops.
struct RhColumnCheck {
  std::string_view Name;
  std::string_view CheckName;
  std::function<bool(std::string_view)> Check;
  bool Reported = true;
};

class RhTable : public config::ConfigTable {
 public:
  explicit RhTable(const config::TableDefinition& definition) : ConfigTable(definition) {}
  // Processes the rows into `data`.
  virtual void ProcessInto(RhConfigData& data) = 0;
  bool Validate() const override;

 protected:
  // The known columns and their checks; empty for a key/value table.
  virtual std::vector<RhColumnCheck> Checks() const = 0;
  // Form B tables throw for a bad header instead of failing their first cell.
  virtual bool HeaderThrows() const { return false; }
  // Checks that go beyond a plain predicate; throws for a bad cell.
  virtual void CheckSpecial(int, int, std::string_view, std::string_view) const {}
  // The lower-cased header name at a file position.
  std::string_view Column(int position) const;
  // Calls `visit(column name, position)` for every cell of a row.
  void ForEachCell(int row, const std::function<void(std::string_view, int)>& visit) const;
};

// Makes the ten tables in their load order.
std::vector<std::unique_ptr<RhTable>> MakeRhTables();
// The file name of each table, in load order.
const std::vector<std::string>& RhTableFileNames();

}  // namespace orvik::idle_builder
