// The rows of the clan science tables: one research with its prices, points and effect, and one tree of
// them grouped by level.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "config/tables/entries.h"
#include "generic/numbers/quad.h"

namespace orvik::config {

struct ScienceEntry : LocalizableConfigEntry {
  generic::Quad BaseCost;
  double SoulsCost = 0;
  int32_t BottlesCost = 0;
  int64_t MaxProgress = 0;
  ScienceEffectType EffectType = ScienceEffectType::Undefined;
  // For a tree unlock, the id of the tree.
  double EffectValue = 0;
  std::vector<int32_t> RequiredSciences;

  // Cells are matched by the exact name of the loaded header; other columns are ignored.
  static std::shared_ptr<ScienceEntry> ParseFromTable(const CsvRow& row, std::span<const std::string> header);
};

struct ScienceTreeEntry : LocalizableConfigEntry {
  std::vector<std::vector<int32_t>> Levels;
  int32_t MinMemberLevel = 0;
  // The sum of the points of the tree's known sciences; filled in when configuring.
  int64_t MaxPoints = 0;

  // Every id of every level, level by level, repeats kept.
  std::vector<int32_t> Sciences() const;

  // Cells are matched by the lower-cased name of the loaded header.
  static std::shared_ptr<ScienceTreeEntry> ParseFromTable(const CsvRow& row,
                                                          std::span<const std::string> header);
  // "1,2:3" is two levels, [1, 2] and [3].
  static std::vector<std::vector<int32_t>> ParseLevels(std::string_view value);
};

}  // namespace orvik::config
