// The bank's rule book: which lots exist this session, which are offered and in which order, whether a
// lot's restrictions hold and its buy button is active, and what a purchase gives.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "generic/numbers/quad.h"

namespace orvik::config {
struct BankEntry;
class IBankItemInfo;
struct OfferEntry;
}  // namespace orvik::config

namespace orvik::model {

class LegacyServerOfferDto;

class IBankHelper {
 public:
  using Entry = std::shared_ptr<const config::BankEntry>;
  using ItemInfo = std::shared_ptr<const config::IBankItemInfo>;

  virtual ~IBankHelper() = default;
  virtual bool BuyButtonIsActive(std::int32_t id) const = 0;
  // Every restriction of the lot holds; false for an unknown id.
  virtual bool CheckRestrictions(std::int32_t entryId) const = 0;
  // The player already owns what the lot sells: its hero, its artifact or its VIP level.
  virtual bool IsAlreadyBought(std::int32_t bankEntryId) const = 0;
  virtual bool IsValidPurchase(const config::BankEntry& entry) const = 0;
  virtual bool ShouldAppearInBank(const config::BankEntry& entry) const = 0;
  virtual bool ShouldBeRestored(std::int32_t bankItemId, bool isAutoRestoreOnAndroid) const = 0;
  // The gold of a gold pack; `mod` receives the gold multiplier.
  virtual generic::Quad GetGoldValueForPurchase(const config::BankEntry& entry, generic::Quad& mod) const = 0;
  virtual generic::Quad GetGoldValueForOffer(const config::OfferEntry& offer, generic::Quad& mod) const = 0;
  virtual generic::Quad GetGoldValueForReward(std::int64_t amount) const = 0;
  // The lot's information with its store price and amount refreshed; none for no lot.
  virtual ItemInfo GetItemInfo(const Entry& entry) = 0;
  virtual ItemInfo GetItemInfo(std::int32_t id) = 0;
  virtual const std::vector<Entry>& GetAllInitedEntries() const = 0;
  // The lots offered in the bank, in catalogue order.
  virtual std::vector<ItemInfo> GetBankItemInfos() = 0;
  virtual Entry GetHeroVoidShardsEntry(std::int32_t heroId) const = 0;
  virtual std::vector<Entry> GetEntriesWithHeroes() const = 0;
  // The offered bottle and void-shard lots, amount ascending.
  virtual std::vector<ItemInfo> GetBottlesItemInfos() = 0;
  virtual std::vector<ItemInfo> GetVoidItemInfos() = 0;
  virtual bool CanPurchaseVoids() const = 0;
  virtual bool CanPurchaseBottles() const = 0;
  // Rebuilds the catalogue: real-money lots are in it only while the server offers them.
  virtual void UpdateInitedBankEntries(
      const std::vector<std::shared_ptr<LegacyServerOfferDto>>& serverLegacyLots) = 0;
};

}  // namespace orvik::model
