// The bank's rule book over the bank config, the profiles and the server's offers.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/bank/bank_helper.h"
#include "model/events/event_groups.h"

namespace orvik::config {
class BankItemInfo;
class IArtifactsConfig;
class IBankConfig;
class IBossSiegeConfig;
class IHeroesConfig;
class ILootConfig;
struct BankRestriction;
}  // namespace orvik::config

namespace orvik::model {
class IArtifactsProfile;
class IClickerStats;
class IHeroesProfile;
class ILootHelper;
class IProgressProfile;
class IRealmsController;
class IServerOffersController;
class IUserProfile;
}  // namespace orvik::model

namespace orvik::features::bank {

class BankHelper final : public model::IBankHelper, public framework::IDependent, public generic::Tracked {
 public:
  // Lots whose content is equal stand for each other: the real-money ones are the replacements, the
  // others the fallback.
  struct BankEntriesGroup {
    std::vector<Entry> ActiveReplacements;
    std::vector<Entry> Fallback;
    bool HasReplacements = false;
  };

  DEPENDENCY(framework::INotifier<model::IServerOfferEvent>, OfferNotifier);
  DEPENDENCY(config::IBankConfig, BankConfig);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(config::IArtifactsConfig, ArtifactsConfig);
  DEPENDENCY(config::IBossSiegeConfig, BossSiegeConfig);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IArtifactsProfile, ArtifactsProfile);
  DEPENDENCY(model::IClickerStats, ClickerStats);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::IServerOffersController, OffersController);
  DEPENDENCY(model::IRealmsController, RealmsController);

  // Nothing in the game writes these: a day of the week (0 to 6) in place of the server's, and a siege
  // for the siege restriction in place of the current one.
  std::int32_t OverrideSiegeId = INT32_MIN;
  std::int32_t DayOfWeekOverride = -1;

  void OnInjected() override;
  void OnDispose() override;

  bool BuyButtonIsActive(std::int32_t id) const override;
  bool CheckRestrictions(std::int32_t entryId) const override;
  bool IsAlreadyBought(std::int32_t bankEntryId) const override;
  bool IsValidPurchase(const config::BankEntry& entry) const override;
  bool ShouldAppearInBank(const config::BankEntry& entry) const override;
  bool ShouldBeRestored(std::int32_t bankItemId, bool isAutoRestoreOnAndroid) const override;
  generic::Quad GetGoldValueForPurchase(const config::BankEntry& entry, generic::Quad& mod) const override;
  generic::Quad GetGoldValueForOffer(const config::OfferEntry& offer, generic::Quad& mod) const override;
  generic::Quad GetGoldValueForReward(std::int64_t amount) const override;
  ItemInfo GetItemInfo(const Entry& entry) override;
  ItemInfo GetItemInfo(std::int32_t id) override;
  const std::vector<Entry>& GetAllInitedEntries() const override { return _initedBankEntries; }
  std::vector<ItemInfo> GetBankItemInfos() override;
  Entry GetHeroVoidShardsEntry(std::int32_t heroId) const override;
  std::vector<Entry> GetEntriesWithHeroes() const override;
  std::vector<ItemInfo> GetBottlesItemInfos() override;
  std::vector<ItemInfo> GetVoidItemInfos() override;
  bool CanPurchaseVoids() const override;
  bool CanPurchaseBottles() const override;
  void UpdateInitedBankEntries(
      const std::vector<std::shared_ptr<model::LegacyServerOfferDto>>& lots) override;

  // Sunday 0 to Saturday 6 of the server's week, unless overridden.
  std::int32_t DayOfWeek() const;

 private:
  template <class Filter>
  std::vector<Entry> FilterActiveBankEntries(const std::vector<BankEntriesGroup>& groups,
                                             const Filter& filter) const;
  std::vector<ItemInfo> Infos(const std::vector<BankEntriesGroup>& groups);
  bool CheckScreeningGroup(const config::BankEntry& entry) const;
  bool Holds(const config::BankRestriction& restriction, bool& stop) const;
  bool EnoughCurrencyForPurchase(const config::BankEntry& entry) const;
  bool HeroPresentFor(const config::BankEntry& entry, bool& found) const;
  generic::Quad GoldMultiplier() const;

  std::vector<Entry> _initedBankEntries;
  std::vector<BankEntriesGroup> _entriesGroups;
  std::vector<BankEntriesGroup> _bottlesGroups;
  std::vector<BankEntriesGroup> _voidsGroups;
  // Heroes in the order of their first lot.
  std::vector<std::pair<std::int32_t, std::vector<Entry>>> _initedBankEntriesByHeroId;
  std::unordered_map<std::int32_t, std::shared_ptr<config::BankItemInfo>> _cachedBankItemInfos;
};

// Whether two lots sell equal content: both packed loot with element-by-element equal packs.
bool SameContent(const config::BankEntry& a, const config::BankEntry& b);

}  // namespace orvik::features::bank
