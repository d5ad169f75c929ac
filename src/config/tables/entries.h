// The bases of config entries, the typed id of the loot domain, and the shared way an entry is read
// from one row: each file column is matched by name against the table's declared columns.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "config/tables/config_table.h"
#include "config/tables/header_check.h"
#include "generic/text/parsing.h"

namespace orvik::config {

struct BaseConfigEntry {
  virtual ~BaseConfigEntry() = default;
};

struct HideableConfigEntry : BaseConfigEntry {
  bool IsEnabled = false;
  bool IsHidden = false;
};

struct ClickerConfigEntry : HideableConfigEntry {
  ClickerConfigEntry() = default;
  ClickerConfigEntry(int32_t id, bool isEnabled, bool isHidden) : ID(id) {
    IsEnabled = isEnabled;
    IsHidden = isHidden;
  }
  int32_t ID = 0;
};

struct LocalizableConfigEntry : ClickerConfigEntry {
  LocalizableConfigEntry() = default;
  LocalizableConfigEntry(int32_t id, std::string nameID, std::string descriptionID, std::string iconID,
                         bool isHidden, bool isEnabled)
      : ClickerConfigEntry(id, isEnabled, isHidden),
        NameID(std::move(nameID)),
        DescriptionID(std::move(descriptionID)),
        IconID(std::move(iconID)) {}
  std::string NameID;
  std::string DescriptionID;
  std::string IconID;
};

// An id of entries of class T: ids of different entry classes cannot be mixed up.
template <class T>
struct EntryIdentifier {
  int32_t Value = 0;

  constexpr EntryIdentifier() = default;
  constexpr EntryIdentifier(int32_t value) : Value(value) {}
  constexpr operator int32_t() const { return Value; }
  std::string ToString() const { return std::to_string(Value); }
  friend constexpr bool operator==(EntryIdentifier, EntryIdentifier) = default;
  // Comparing with a plain integer or another class's id is not equality of ids.
  template <class U>
  bool operator==(EntryIdentifier<U>) const = delete;
  bool operator==(int32_t) const = delete;
};

// Calls `read(declaredPosition, cell)` for every file column that names a declared column, in file
// order; undeclared columns are passed over, and declared ones the file lacks are never called.
// Throws std::out_of_range when a declared column lies beyond the end of a short row.
template <class F>
void ForEachDeclaredCell(const CsvRow& row, std::span<const std::string> header,
                         std::span<const ColumnRule> validHeader, const F& read) {
  for (size_t i = 0; i < header.size(); ++i) {
    const int k = ConfigValidationExtensions::TakeIndex(validHeader, header[i]);
    if (k < 0) continue;
    if (i >= row.size()) {
      throw std::out_of_range("The row has " + std::to_string(row.size()) + " cells; column '" + header[i] +
                              "' is beyond its end");
    }
    read(k, std::string_view(row[i]));
  }
}

// As ForEachDeclaredCell, with the declared name of the column: `read(column, cell)`.
template <class F>
void ForEachNamedCell(const CsvRow& row, std::span<const std::string> header,
                      std::span<const ColumnRule> validHeader, const F& read) {
  ForEachDeclaredCell(row, header, validHeader, [&](int k, std::string_view cell) {
    read(std::string_view(validHeader[static_cast<size_t>(k)].name), cell);
  });
}

// The entry that a config's map holds under `key`, or null when it holds none.
template <class Map>
typename Map::mapped_type FindEntry(const Map& map, const typename Map::key_type& key) {
  const auto found = map.find(key);
  return found == map.end() ? nullptr : found->second;
}

// The columns that the entry bases share, for the readers of the rows built on them: each sets the
// field of its column and answers true, or answers false for any other column.
inline bool ReadHideableCell(HideableConfigEntry& entry, std::string_view column, std::string_view cell) {
  if (column == "ishidden") {
    entry.IsHidden = generic::parse::ToBoolFromInt(cell);
  } else if (column == "isenabled") {
    entry.IsEnabled = generic::parse::ToBoolFromInt(cell);
  } else {
    return false;
  }
  return true;
}

inline bool ReadClickerCell(ClickerConfigEntry& entry, std::string_view column, std::string_view cell) {
  if (column != "id") return ReadHideableCell(entry, column, cell);
  entry.ID = generic::parse::ToInt(cell);
  return true;
}

inline bool ReadLocalizableCell(LocalizableConfigEntry& entry, std::string_view column,
                                std::string_view cell) {
  if (column == "nameid") {
    entry.NameID = cell;
  } else if (column == "descrid") {
    entry.DescriptionID = cell;
  } else if (column == "iconid") {
    entry.IconID = cell;
  } else {
    return ReadClickerCell(entry, column, cell);
  }
  return true;
}

}  // namespace orvik::config

template <class T>
struct std::hash<orvik::config::EntryIdentifier<T>> {
  size_t operator()(orvik::config::EntryIdentifier<T> id) const { return std::hash<int32_t>()(id.Value); }
};
