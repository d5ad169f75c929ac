// The one place that knows the content file of every table kind and of the JSON settings, and which
// downloaded files are the game's own content.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/tables/table_definition.h"
#include "generic/enums/enums.h"

namespace orvik::config {

ORVIK_ENUM(ConfigType, int32_t, CSV = 0, XML = 1, JSON = 2, Localization = 3)

// A settings file read as JSON text.
struct JsonDefinition {
  std::string_view name;
  std::string_view file;
};

// The world map's events and their settings.
extern const JsonDefinition WorldMapSettings;

class ConfigNames {
 public:
  // The product folder that every downloaded content path starts with.
  static constexpr std::string_view Prefix = "gloomdelver";

  // For CSV every single file name, lower-cased and in catalogue order; for JSON the settings files;
  // for XML none; for a type without files, nothing.
  std::optional<std::vector<std::string>> Names(ConfigType type) const;
  // The kind's file text, lower-cased; several files stay joined by "|". Nothing for a type that
  // does not hold the kind.
  std::optional<std::string> GetName(const TableDefinition& kind, ConfigType type) const;
  std::optional<std::string> GetName(const JsonDefinition& kind, ConfigType type) const;

  // Whether a downloaded path is one of the game's content files: under the product folder, a
  // catalogued table, a localisation file or the world-map settings.
  static bool IsValidSource(std::string_view name);
};

}  // namespace orvik::config
