// What a bank lot sells, asked of its entry, and a lot as the shop shows it with its store price and
// the amount it gives.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "config/bank/bank_entries.h"
#include "config/bank/bank_prices.h"
#include "generic/numbers/quad.h"

namespace orvik::config {

class IBankItemInfo {
 public:
  virtual ~IBankItemInfo() = default;
  virtual const std::shared_ptr<const BankEntry>& Entry() const = 0;
  virtual const std::shared_ptr<const BankItemPriceInfo>& PriceInfo() const = 0;
  // The store's text of the attached price; empty without one.
  virtual std::string SourcePrice() const = 0;
  // The store's price when one is attached, else the lot's own.
  virtual double Price() const = 0;
  virtual const generic::Quad& Quantity() const = 0;
};

class BankItemInfo final : public IBankItemInfo {
 public:
  explicit BankItemInfo(std::shared_ptr<const BankEntry> entry) : _entry(std::move(entry)) {}

  const std::shared_ptr<const BankEntry>& Entry() const override { return _entry; }
  const std::shared_ptr<const BankItemPriceInfo>& PriceInfo() const override { return _priceInfo; }
  void SetPriceInfo(std::shared_ptr<const BankItemPriceInfo> info) { _priceInfo = std::move(info); }
  std::string SourcePrice() const override { return _priceInfo ? _priceInfo->SourcePrice : std::string(); }
  double Price() const override {
    return _priceInfo ? _priceInfo->Price : static_cast<double>(_entry ? _entry->PriceAmount : 0);
  }
  const generic::Quad& Quantity() const override { return _quantity; }
  void SetQuantity(generic::Quad quantity) { _quantity = quantity; }

 private:
  std::shared_ptr<const BankEntry> _entry;
  std::shared_ptr<const BankItemPriceInfo> _priceInfo;
  generic::Quad _quantity = generic::Quad(1);
};

namespace bank_entry_extensions {
// Priced in real money.
bool IsReal(const BankEntry& entry);
// A pack with at least one element, not all of count 0.
bool IsPackedLoot(const BankEntry& entry);
// Packed loot of exactly one item.
bool IsSimpleLoot(const BankEntry& entry);
bool IsPacks(const BankEntry& entry);
bool ContainsPacks(const BankEntry& entry);
bool IsSimpleLootOfType(const BankEntry& entry, LootType type);
bool IsHero(const BankEntry& entry);
bool IsBottles(const BankEntry& entry);
bool IsVoidShards(const BankEntry& entry);
bool IsDoubloons(const BankEntry& entry);
bool IsArtifact(const BankEntry& entry);
bool IsGildPoints(const BankEntry& entry);
bool IsSiegeGun(const BankEntry& entry);
bool IsSimpleLootOfPredicate(const BankEntry& entry,
                             const std::function<bool(const ILootBaseEntry&)>& predicate);
// The horn and the two horseshoes, which the shop pictures apart.
inline constexpr int32_t BigHornId = 56;
inline constexpr int32_t GoldenHorseshoe = 76;
inline constexpr int32_t AdamantineHorseshoe = 78;
bool IsHorns(const BankEntry& entry);
bool IsHorseshoes(const BankEntry& entry);
// The kind of lot that sells the lot's currency: gold packs for gold, soul transfers for souls, packs
// for any other currency, and Undefined for a price that is no currency.
BankItemType CurrencyToResultType(const BankEntry& entry);
// The lots of `entries` that sell what `entry` costs; of the pack lots only those of that one item.
std::vector<std::shared_ptr<const BankEntry>> GetBankEntriesSellingTheSameCurrency(
    const BankEntry& entry, std::span<const std::shared_ptr<const BankEntry>> entries);
// The one loot of simple loot and its count; none and 0 otherwise.
std::pair<std::shared_ptr<const ILootBaseEntry>, int64_t> GetSimpleLootEntry(const BankEntry& entry);
}  // namespace bank_entry_extensions

// The same questions asked of a lot as the shop shows it.
namespace bank_info_extensions {
bool IsBottles(const IBankItemInfo& info);
bool IsHero(const IBankItemInfo& info);
bool IsPacks(const IBankItemInfo& info);
bool IsHorns(const IBankItemInfo& info);
bool IsHorseshoes(const IBankItemInfo& info);
bool IsVoidShards(const IBankItemInfo& info);
bool IsDoubloons(const IBankItemInfo& info);
bool IsSiegeGun(const IBankItemInfo& info);
bool ContainsPacks(const IBankItemInfo& info);
bool IsArtifact(const IBankItemInfo& info);
bool IsGildPoints(const IBankItemInfo& info);
bool IsChest(const IBankItemInfo& info);
bool IsGold(const IBankItemInfo& info);
}  // namespace bank_info_extensions

}  // namespace orvik::config
