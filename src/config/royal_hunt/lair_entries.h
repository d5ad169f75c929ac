// The rows of the royal hunt: the kinds of lair, the experience a lair level needs, and the defender
// of a lair at each level.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "config/tables/entries.h"

namespace orvik::config {

// One kind of lair. Lists whose column the file lacks stay absent.
struct LairConfigEntry final : LocalizableConfigEntry {
  // Rows of the lair bosses, ordered into a chain by their sort id.
  std::optional<std::vector<std::int32_t>> Bosses;
  // Rows of the lair rewards, one loot pack for a lair level each.
  std::optional<std::vector<std::int32_t>> Rewards;
  // Rows of the lair trees, the defender card for a lair level each.
  std::optional<std::vector<std::int32_t>> Trees;
  LairType Race = LairType::None;

  static std::shared_ptr<const LairConfigEntry> ParseFromTable(const CsvRow& row,
                                                               std::span<const std::string> header,
                                                               std::span<const ColumnRule> validHeader);
};

// A lair has at least `level` once its experience reaches `exp`: (exp, level).
struct LairEconomyEntry {
  static std::pair<std::int32_t, std::int32_t> ParseFromTable(const CsvRow& row,
                                                              std::span<const std::string> header,
                                                              std::span<const ColumnRule> validHeader);
};

// At lair level `level` the defender of lairs naming row `id` is the battle card `heroid`:
// (id, level, heroid).
struct LairTreeEntry {
  static std::tuple<std::int32_t, std::int32_t, std::int32_t> ParseFromTable(
      const CsvRow& row, std::span<const std::string> header, std::span<const ColumnRule> validHeader);
};

}  // namespace orvik::config
