/*
 * Picks the tables of a wanted kind out of the list handed to a config object. FindTable and
 * CountTables apply the same test and skip null entries, which SingleTable relies on: a count of
 * one means that FindTable returns a table. FirstTable turns a missing table into an exception,
 * and BaseConfigurable adds the object's own class name to its message.
 */
#include "config/tables/configurable.h"

#include <stdexcept>
#include <typeinfo>

#include "framework/core/type_id.h"

namespace orvik::config {

const ConfigTable* FindTable(const ConfigTables& tables, const TableDefinition& kind) {
  for (const ConfigTable* table : tables) {
    // List order decides when several tables match.
    if (table != nullptr && table->Definition().Is(kind)) return table;
  }
  return nullptr;
}

const ConfigTable& FirstTable(const ConfigTables& tables, const TableDefinition& kind,
                              const std::string& missing) {
  const ConfigTable* table = FindTable(tables, kind);
  if (table == nullptr) throw std::runtime_error(missing);
  return *table;
}

std::size_t CountTables(const ConfigTables& tables, const TableDefinition& kind) {
  std::size_t count = 0;
  for (const ConfigTable* table : tables) {
    if (table != nullptr && table->Definition().Is(kind)) ++count;
  }
  return count;
}

const ConfigTable& BaseConfigurable::GetTableOrThrowEx(const ConfigTables& tables,
                                                       const TableDefinition& kind) const {
  return FirstTable(tables, kind, "[" + ShortName() + "] " + kind.FullName() + " was not found!");
}

std::string BaseConfigurable::ShortName() const {
  // typeid on a polymorphic object gives the derived class, so "orvik::config::ItemConfig" becomes
  // "ItemConfig". Inside a base constructor it would still name the base.
  std::string name = framework::DemangledName(typeid(*this));
  const size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace orvik::config
