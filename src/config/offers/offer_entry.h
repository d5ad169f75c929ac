// One client-side offer: its kind, magnitude, the levels at which it may be made, its prices and its
// texts and icons.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "config/enumerations/enumerations.h"
#include "config/tables/entries.h"

namespace orvik::config {

struct OfferEntry final : BaseConfigEntry {
  int32_t ID = 0;
  OfferType Type = OfferType::Undefined;
  // The multiplier of a bonus or of offline gold, or the per cent of a gold pack; "-" reads as 0.
  int32_t Value = 0;
  int32_t MinLevel = 0;
  // A negative cell reads as 100000.
  int32_t MaxLevel = 0;
  // In bottles; 0 when the offer cannot be bought for bottles.
  int32_t Price = 0;
  // Above 0 when the offer can be taken for a watched advert.
  int32_t AdsPrice = 0;
  bool IsEnabled = false;
  std::string GetKey;
  std::string GotKey;
  std::string OfferIcon;
  std::string BonusIcon;
  std::string NameID;
  std::string DescriptionID;

  static constexpr int32_t kNoMaxLevel = 100000;
  static std::shared_ptr<const OfferEntry> ParseFromTable(const CsvRow& row,
                                                          std::span<const std::string> header,
                                                          std::span<const ColumnRule> validHeader);
};

}  // namespace orvik::config
