// The three upgrade offers of a science, drawn from the member's seed, and the price of each.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "config/enumerations/enumerations.h"
#include "generic/numbers/quad.h"

namespace orvik::config {
struct ScienceEntry;
}

namespace orvik::model {

class ScienceUpgrades {
 public:
  // The weights of one tier's offer: its chance in per cent, then the share of each currency.
  struct Data {
    std::int32_t chance = 0, gold = 0, soul = 0, bottle = 0, ads = 0;
    std::int32_t Summ() const { return gold + soul + bottle + ads; }
    // The currency a roll below Summ picks; none past it.
    std::optional<config::LootType> Random(std::int32_t s) const;
  };
  using Offers = std::array<std::optional<config::LootType>, 3>;

  static constexpr std::array<std::int32_t, 3> BasePoints{100, 500, 2500};
  static constexpr std::array<std::int32_t, 3> UserPoints{150, 750, 3750};
  static constexpr std::array<Data, 3> MainData{
      {{100, 100, 0, 0, 0}, {60, 40, 15, 30, 0}, {35, 15, 15, 80, 0}}};
  static constexpr std::array<Data, 3> AdsData{
      {{100, 100, 0, 0, 0}, {60, 40, 15, 30, 30}, {35, 15, 15, 80, 30}}};

  // Slot i is the currency offered for tier i, or none when the tier is not offered; the client and
  // the server draw them alike.
  static Offers Calculate(std::int32_t seed, std::int32_t scienceId, bool adsSupported);
  static generic::Quad GetPrice(const config::ScienceEntry& entry, config::LootType type,
                                std::int64_t soulsmod);
};

}  // namespace orvik::model
