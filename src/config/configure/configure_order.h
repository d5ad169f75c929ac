// The fixed order in which the config objects are fed their tables: written once, and run the same
// by the game and by the local server.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "config/tables/table_definition.h"

namespace orvik::config {

struct TableUse {
  const TableDefinition* kind;
  // A table that may be missing is handed over empty.
  bool optional = false;
};

struct ConfigureStep {
  // The config object's interface, under whose name it is registered as an IConfigurable.
  std::string_view key;
  std::vector<TableUse> tables;
  // With waiting on, a frame passes after the step.
  bool frameAfter = false;
};

std::span<const ConfigureStep> ConfigureOrder();

}  // namespace orvik::config
