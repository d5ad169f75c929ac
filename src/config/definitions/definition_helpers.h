// What the files of table definitions share.
#pragma once

#include <memory>

#include "config/definitions/table_checks.h"
#include "config/definitions/table_kinds.h"
#include "config/tables/config_table.h"
#include "config/tables/header_check.h"

namespace orvik::config::tables {

namespace c = ::orvik::config::checks;

// The result is owned by the caller through the base type, so instantiations for different T share
// one signature and fit the same .make field.
template <class T>
std::unique_ptr<ConfigTable> Make(const TableDefinition& definition) {
  return std::make_unique<T>(definition);
}

inline constexpr CellCheck kFlag = {"BinaryInt", nullptr};

}  // namespace orvik::config::tables
