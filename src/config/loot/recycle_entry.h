// The packs offered for recycling at a level, and a winning combination of the slot game.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "config/loot/pack_formats.h"
#include "config/tables/entries.h"

namespace orvik::config {

struct RecycleEntry final : HideableConfigEntry, IPackFormatsEntry {
  int32_t Level = 0;
  config::PackFormats Packs;

  const config::PackFormats& PackFormats() const override { return Packs; }

  // "pack[:count]" items joined by ","; pack ids from 1, counts from 0. Nothing for blank or
  // malformed text.
  static std::optional<config::PackFormats> ParsePacks(std::string_view text);
  // Nothing when the packs cell is refused.
  static std::optional<RecycleEntry> ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                                    std::span<const ColumnRule> validHeader);
};

struct SgamesCombinationEntry final : BaseConfigEntry {
  uint32_t Id = 0;
  // Lower case.
  std::string Symbol;
  uint8_t Size = 0;
  uint64_t Reward = 0;

  bool Invalid() const { return Id == 0 || Symbol.empty() || Size == 0 || Reward == 0; }

  // Nothing for an invalid row; `lair` changes nothing.
  static std::optional<SgamesCombinationEntry> ParseFromTable(const CsvRow& row,
                                                              std::span<const std::string> header,
                                                              std::span<const ColumnRule> validHeader,
                                                              bool lair);
};

}  // namespace orvik::config
