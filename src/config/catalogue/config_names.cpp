/*
 * Answers which content files exist, what file belongs to a table or settings kind, and whether a
 * downloaded path may be accepted. The CSV names come from splitting the table catalogue's file
 * texts once, on first use; the path check then works on a hash set built from that same list, so
 * a table added to the catalogue is recognised by both. Everything is compared in lower case.
 */
#include "config/catalogue/config_names.h"

#include <unordered_set>

#include "config/definitions/table_kinds.h"
#include "config/tables/cell_text.h"
#include "generic/text/span_split.h"

namespace orvik::config {

const JsonDefinition WorldMapSettings{.name = "WorldMapSettings", .file = "worldmapsettings.json"};

namespace {

const JsonDefinition* const kJsonFiles[] = {&WorldMapSettings};

// Every single table file, lower-cased, without an optional mark, in catalogue order.
const std::vector<std::string>& CsvNames() {
  // Built on the first call and kept. Each piece is a view into the lower-cased text of its kind,
  // so it has to be copied into the list before that text goes out of scope.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const TableDefinition* kind : tables::Catalogue()) {
      const std::string lower = cell_text::Lower(kind->files);
      for (std::string_view piece : generic::Split(lower, '|')) {
        while (piece.starts_with('~')) piece.remove_prefix(1);
        all.emplace_back(piece);
      }
    }
    return all;
  }();
  return names;
}

const std::unordered_set<std::string>& CsvNameSet() {
  static const std::unordered_set<std::string> set(CsvNames().begin(), CsvNames().end());
  return set;
}

}  // namespace

std::optional<std::vector<std::string>> ConfigNames::Names(ConfigType type) const {
  switch (type) {
    case ConfigType::CSV:
      return CsvNames();
    case ConfigType::XML:
      return std::vector<std::string>();
    case ConfigType::JSON: {
      std::vector<std::string> names;
      for (const JsonDefinition* kind : kJsonFiles) names.push_back(cell_text::Lower(kind->file));
      return names;
    }
    default:
      return std::nullopt;
  }
}

std::optional<std::string> ConfigNames::GetName(const TableDefinition& kind, ConfigType type) const {
  if (type != ConfigType::CSV || kind.files.empty()) return std::nullopt;
  for (const TableDefinition* catalogued : tables::Catalogue()) {
    // Kinds are matched by address, not by name or content: a copy of a catalogued definition gets
    // no name.
    if (catalogued == &kind) return cell_text::Lower(kind.files);
  }
  return std::nullopt;
}

std::optional<std::string> ConfigNames::GetName(const JsonDefinition& kind, ConfigType type) const {
  if (type != ConfigType::JSON) return std::nullopt;
  for (const JsonDefinition* catalogued : kJsonFiles) {
    if (catalogued == &kind) return cell_text::Lower(kind.file);
  }
  return std::nullopt;
}

bool ConfigNames::IsValidSource(std::string_view name) {
  if (name.empty()) return false;
  const std::string lower = cell_text::Lower(name);
  const size_t separator = lower.find_last_of("/\\");
  // A bare file name without a folder is refused, as is a path that does not begin with the
  // product folder.
  if (separator == std::string::npos || !lower.starts_with(Prefix)) return false;
  // A path that climbs out of its folder would be written outside the content folder.
  for (std::string_view segment : generic::Split(lower, "/\\", false)) {
    if (segment == "..") return false;
  }
  const std::string_view file = std::string_view(lower).substr(separator + 1);
  const size_t point = file.rfind('.');
  if (point == std::string_view::npos) return false;
  // The extension starts at the last point, so "levels.caves.csv" gives ".csv" and the whole file
  // name is then looked up in the catalogue's set.
  const std::string_view extension = file.substr(point);
  if (extension == ".csv") return CsvNameSet().contains(std::string(file));
  if (extension == ".bin") return file.starts_with("localization");
  if (extension == ".json") return file == "worldmapsettings.json";
  return false;
}

}  // namespace orvik::config
