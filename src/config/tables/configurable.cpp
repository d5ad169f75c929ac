#include "config/tables/configurable.h"

#include <stdexcept>
#include <typeinfo>

#include "framework/core/type_id.h"

namespace orvik::config {

const ConfigTable& BaseConfigurable::GetTableOrThrowEx(const ConfigTables& tables,
                                                       const TableDefinition& kind) const {
  for (const ConfigTable* table : tables) {
    if (table != nullptr && table->Definition().Is(kind)) return *table;
  }
  throw std::runtime_error("[" + ShortName() + "] " + kind.FullName() + " was not found!");
}

std::string BaseConfigurable::ShortName() const {
  std::string name = framework::DemangledName(typeid(*this));
  const size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace orvik::config
