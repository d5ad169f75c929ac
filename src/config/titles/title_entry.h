// A title a realm's kings may award to a player: its texts, icon, alignment, scope, opening delay and
// duration.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "config/enumerations/enumerations.h"
#include "config/tables/entries.h"

namespace orvik::config {

struct TitleEntry : LocalizableConfigEntry {
  TitleAlignment Alignment = TitleAlignment::Neutral;
  TitleEffect Effect = TitleEffect::None;
  // The description's parameters as percentage texts: "0", "-5%", "+10%".
  std::array<std::string, 3> Params{"0", "0", "0"};
  // Days after the clan became kings before the title can first be awarded.
  int32_t LockTime = 0;
  int32_t Duration = 0;

  // Columns are matched by name; every title is enabled.
  static std::shared_ptr<const TitleEntry> ParseFromRow(const CsvRow& row,
                                                        std::span<const std::string> header,
                                                        std::span<const ColumnRule> validHeader);
  // Empty is "0"; a negative number keeps its sign, any other gains "+"; then "%".
  static std::string PercentText(std::string_view cell);
};

}  // namespace orvik::config
