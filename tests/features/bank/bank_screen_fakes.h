// Stand-ins for what the bank's screens ask of the rules: a catalogue of lots made in the test, the
// damage per second, no abilities, the hero info popups and pack previews that only record.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "config/bank/bank_entries.h"
#include "config/bank/bank_item_info.h"
#include "config/bank/bank_prices.h"
#include "config/loot/loot_base.h"
#include "model/abilities/abilities.h"
#include "model/bank/bank_helper.h"
#include "model/bank/bank_mediator_helper.h"
#include "model/heroes/hero_frame_registry.h"
#include "model/heroes/heroes_info_helper.h"
#include "model/loot/pack_info_data.h"
#include "model/stats/clicker_stats.h"

namespace orvik::features::bank::testing {

using config::BankEntry;
using config::BankItemType;
using config::LootType;
using generic::Quad;

// The lots a test sells, each with its buy button's state; every look-up is counted.
class Catalogue final : public model::IBankHelper {
 public:
  // Builds a lot and registers it under its id. The returned entry is the one the catalogue holds,
  // so a test can change it after the sale and later look-ups see the change. Lots are listed in
  // the order of the Sell calls; tab and sortId are stored but sort nothing here. Selling the same
  // id twice replaces the entry but lists the id twice.
  std::shared_ptr<BankEntry> Sell(std::int32_t id, std::int32_t tab, std::int32_t sortId, LootType contents,
                                  LootType price, std::int64_t amount = 100) {
    auto entry = std::make_shared<BankEntry>();
    entry->Id = id;
    entry->SortId = sortId;
    entry->Tab = tab;
    entry->NameID = "BANK_LOT_" + std::to_string(id);
    entry->DescriptionID = "BANK_LOT_" + std::to_string(id) + "_D";
    entry->IconID = "currency_bottle";
    entry->BankItemType = BankItemType::Packs;
    // The currency id follows the price type: 10 for bottles, 37 for void shards and 1 for any
    // other type, so a new priced type needs its own branch to be told apart.
    entry->CurrencyId = price == LootType::Bottle ? 10 : price == LootType::VoidShard ? 37 : 1;
    entry->PriceAmount = 50;
    entry->Formats = config::PackFormats({{config::LootFormat(false, 10, amount, 0), 1}}, false);
    // The pack holds one loot row of the requested type. Its amount is not here but in Formats
    // above, from which GetItemInfo reads the quantity.
    entry->LootFromPack = {std::make_shared<config::LootBaseData>(10, contents, 0, false, false)};
    entry->LootPrice = std::make_shared<config::LootBaseData>(entry->CurrencyId, price, 0, false, false);
    entries[id] = entry;
    order.push_back(id);
    return entry;
  }
  // The set holds the exceptions: a lot's button is active unless the test puts its id in
  // `disabled`, and an id that was never sold counts as active too.
  bool BuyButtonIsActive(std::int32_t id) const override { return !disabled.contains(id); }
  // True means that the lot passes, so an id has to be put in `restricted` to fail.
  bool CheckRestrictions(std::int32_t id) const override { return !restricted.contains(id); }
  bool IsAlreadyBought(std::int32_t) const override { return false; }
  bool IsValidPurchase(const BankEntry&) const override { return true; }
  bool ShouldAppearInBank(const BankEntry&) const override { return true; }
  bool ShouldBeRestored(std::int32_t, bool) const override { return false; }
  // The gold value is zero and the Quad passed by reference is left as the caller set it; the
  // offer overload below does the same.
  Quad GetGoldValueForPurchase(const BankEntry&, Quad&) const override { return Quad(0); }
  Quad GetGoldValueForOffer(const config::OfferEntry&, Quad&) const override { return Quad(0); }
  Quad GetGoldValueForReward(std::int64_t) const override { return Quad(0); }
  // Makes a new item info on each call, so changes to one are not seen in the next, while the
  // entry behind it stays shared. The entry must not be null, as its formats are read at once.
  ItemInfo GetItemInfo(const Entry& entry) override {
    auto info = std::make_shared<config::BankItemInfo>(entry);
    info->SetQuantity(Quad(entry->Formats.SimpleCount()));
    // A price text is attached just for lots listed in `prices`; the others keep an info without
    // one. The numeric price is a fixed 1, so tests should rely on the text, as with {7, "$4.99"},
    // which gives price id "p7" and text "$4.99".
    if (auto price = prices.find(entry->Id); price != prices.end())
      info->SetPriceInfo(
          std::make_shared<config::BankItemPriceInfo>("p" + std::to_string(entry->Id), price->second, 1));
    return info;
  }
  // An unknown id gives null here, while the list methods below throw for one because they use
  // at().
  ItemInfo GetItemInfo(std::int32_t id) override {
    auto found = entries.find(id);
    return found == entries.end() ? nullptr : GetItemInfo(found->second);
  }
  // The interface returns a reference, so the empty list is a member that lives as long as the
  // catalogue.
  const std::vector<Entry>& GetAllInitedEntries() const override { return none; }
  std::vector<ItemInfo> GetBankItemInfos() override {
    // Of the methods here this one alone raises `listed`, so a test can tell how often the whole
    // catalogue was asked for; single look-ups and the bottle and void lists leave it unchanged.
    ++listed;
    std::vector<ItemInfo> infos;
    for (std::int32_t id : order) infos.push_back(GetItemInfo(entries.at(id)));
    return infos;
  }
  Entry GetHeroVoidShardsEntry(std::int32_t) const override { return nullptr; }
  std::vector<Entry> GetEntriesWithHeroes() const override { return {}; }
  // Sell does not fill `bottles`; the test adds the ids itself. Each must have been sold first, or
  // at() throws std::out_of_range. The same holds for `voids` in GetVoidItemInfos.
  std::vector<ItemInfo> GetBottlesItemInfos() override {
    std::vector<ItemInfo> infos;
    for (std::int32_t id : bottles) infos.push_back(GetItemInfo(entries.at(id)));
    return infos;
  }
  std::vector<ItemInfo> GetVoidItemInfos() override {
    std::vector<ItemInfo> infos;
    for (std::int32_t id : voids) infos.push_back(GetItemInfo(entries.at(id)));
    return infos;
  }
  bool CanPurchaseVoids() const override { return canPurchaseVoids; }
  bool CanPurchaseBottles() const override { return true; }
  void UpdateInitedBankEntries(const std::vector<std::shared_ptr<model::LegacyServerOfferDto>>&) override {}

  std::map<std::int32_t, std::shared_ptr<BankEntry>> entries;
  std::vector<std::int32_t> order;
  std::set<std::int32_t> disabled, restricted;
  // The void-shard lots and the bottle lots, in catalogue order.
  std::vector<std::int32_t> voids, bottles;
  // Switches the answer of CanPurchaseVoids; the bottle counterpart is fixed to true.
  bool canPurchaseVoids = true;
  // The store's price texts of real-money lots.
  std::map<std::int32_t, std::string> prices;
  std::vector<Entry> none;
  int listed = 0;
};

// The damage per second is all that is read.
struct Damage final : model::IClickerStats {
  int64_t TimeStamp() const override { return 0; }
  // The interface wants a reference to stats data that this fake does not hold, so a call throws
  // and stops the test instead of giving made-up numbers.
  const model::IClickerStatsData& Stats() const override { throw std::logic_error("not used"); }
  // Modifiers are dropped, so setting or removing them never moves `dps`; a test changes the
  // damage by assigning the field.
  void SetModifier(std::string, model::StatType, model::ModifierType, Quad, model::Element) override {}
  Quad GetModifierValue(std::string_view) const override { return Quad(0); }
  Quad GetBaseModifiersValue(
      const std::function<bool(const std::string&, const model::StatsModifier&)>&) const override {
    return Quad(0);
  }
  Quad GetBaseMultiplicativeModifiersValue(std::string_view, model::StatType, model::Element) override {
    return Quad(0);
  }
  Quad GetBaseAdditiveModifiersValue(std::string_view, model::StatType, model::Element) override {
    return Quad(0);
  }
  Quad GetStatValue(model::StatType type, model::Element) const override {
    // The element is ignored: the same `dps` answers for each element, and stats other than DPS
    // read as zero.
    return type == model::StatType::DPS ? dps : Quad(0);
  }
  void RemoveAllModifiers(const std::function<bool(const std::string&)>&) override {}
  bool RemoveModifier(std::string_view) override { return false; }
  void Reset() override {}
  Quad PrecalculateStat(model::StatType, model::ModifierType, Quad, model::Element) const override {
    return Quad(0);
  }
  int32_t CountModifiersOfType(model::ModifierType) const override { return 0; }
  std::map<std::string, double> GetStatInfo(model::StatType) const override { return {}; }
  Quad GetRecalculatedValue(model::StatType, Quad&) const override { return Quad(0); }
  void PrepareRecalculation() override {}
  void Recalculate() override {}
  Quad dps = Quad(0);
};

// No ability at all, so none is cooling down.
struct NoAbilities final : model::IAbilitiesController {
  bool DoubleEffectActivated() const override { return false; }
  config::AbilityType LastUsed() const override { return config::AbilityType::Undefined; }
  generic::DateTime LastAscensionTime() const override { return {}; }
  void UseExpendable(config::PVPExpendableType) override {}
  // Every ability type gives null, in step with the empty list from Abilities, so code under test
  // has to cope with a missing ability.
  model::IActiveAbility* operator[](config::AbilityType) const override { return nullptr; }
  std::vector<model::IActiveAbility*> Abilities() const override { return {}; }
};

// Says that every hero is owned, yet has no config entry for any of them. Calls to show a popup
// are kept in `shown` as hero id and buy flag, in call order, so a test can check both the hero
// and whether buying was offered.
struct HeroPopups final : model::IHeroesInfoHelper {
  bool HasHero(std::int32_t) const override { return true; }
  std::shared_ptr<const config::HeroConfigEntry> GetHeroConfigEntry(std::int32_t, LootType) const override {
    return nullptr;
  }
  void ShowHeroInfoPopup(std::int32_t heroId, bool showBuy) override { shown.emplace_back(heroId, showBuy); }
  std::vector<std::pair<std::int32_t, bool>> shown;
};

// Ignores the pack's contents and hands the source id back as PackId, which lets a test see which
// lot a preview was asked for. Without an id, PackId is the empty string.
struct Previews final : model::IBankMediatorHelper {
  model::PackInfoItemsData GetPackPreview(const config::PackFormats*, std::optional<std::string> sourceId,
                                          bool) override {
    model::PackInfoItemsData preview;
    preview.PackId = sourceId.value_or("");
    return preview;
  }
  model::PackInfoItemsData GetPackPreview(const std::vector<config::LootData>*, std::optional<std::string> id,
                                          bool notzero) override {
    // The cast picks the overload: a bare nullptr fits both pointer types and would not compile.
    return GetPackPreview(static_cast<const config::PackFormats*>(nullptr), std::move(id), notzero);
  }
  // No loot gets display data, so callers take their path for an absent value.
  std::optional<model::PackInfoUIItemData> GetUIData(const config::PackedLootInfo&) override {
    return std::nullopt;
  }
  void TryShowTicketInfo() override {}
};

// Every hero on the common frame.
class DefaultFrames final : public model::IHeroFrameRegistry {
 public:
  // Returns a reference to the member, valid as long as the registry lives; the GetFrameSpriteData
  // overloads return copies of it and never an empty optional.
  const model::HeroFrameData& GetDefaultData() const override { return _default; }
  std::optional<model::HeroFrameData> GetFrameSpriteData(std::int32_t, std::int32_t, bool, std::int32_t,
                                                         model::EliteData,
                                                         const std::string&) const override {
    return _default;
  }
  std::optional<model::HeroFrameData> GetFrameSpriteData(const model::HeroInfo&) const override {
    return _default;
  }
  std::optional<model::HeroFrameData> GetFrameSpriteData(const config::HeroConfigEntry*,
                                                         bool) const override {
    return _default;
  }
  std::optional<model::HeroFrameData> GetFrameSpriteData(const config::HeroConfigEntry*, bool,
                                                         model::EliteData) const override {
    return _default;
  }
  std::optional<model::HeroFrameData> GetFrameSpriteData(const model::HeroData&) const override {
    return _default;
  }
  std::optional<model::HeroFrameData> GetFrameSpriteData(const config::BattlerHeroEntry&,
                                                         model::EliteData) const override {
    return _default;
  }
  std::optional<model::HeroFrameData> GetFrameSpriteData(const model::BattlerCardData&,
                                                         const config::BattlerHeroEntry&,
                                                         model::EliteData) const override {
    return _default;
  }

 private:
  // The one frame behind all the getters; changing it changes the picture for every hero, whatever
  // the level, rarity or elite data passed in.
  model::HeroFrameData _default{"portrait-common"};
};

}  // namespace orvik::features::bank::testing
