// The rules of the player marketplace: who may put up lots, how many and for how long, the
// commission, the wish list's size, and the items that may be traded.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "config/craft/craft_entries.h"
#include "config/tables/configurable.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/tracked.h"

namespace orvik::config {

class IMarketConfig {
 public:
  virtual ~IMarketConfig() = default;
  virtual int32_t MinLvl4LotCreation() const = 0;
  virtual int64_t MinInfluence4LotCreation() const = 0;
  virtual int32_t PlayerLotLimit() const = 0;
  virtual const std::map<int32_t, MarketplaceLootEntry>& Loot() const = 0;
  // In percent of the price.
  virtual int32_t Comission() const = 0;
  virtual int32_t PutUpTime() const = 0;
  virtual int32_t LotItemsLimit() const = 0;
  virtual int32_t WishesLimit() const = 0;
  // Gives every item its displayed name in lower case, for the name search, once a language: `title`
  // answers an item's displayed title.
  virtual void TryFillLootNames(const std::function<std::string(int32_t lootId)>& title) = 0;
};

namespace marketplace_detail {
struct Data {
  int32_t minLevel = 0;
  int64_t minInfluence = 0;
  int32_t lotLimit = 0;
  int32_t comission = 0;
  int32_t putUpTime = 0;
  int32_t lotItemsLimit = 1000;
  int32_t wishesLimit = 10;
  std::map<int32_t, MarketplaceLootEntry> loot;
  bool namesFilled = false;
};
}  // namespace marketplace_detail

class MarketplaceConfig final : public StagedConfigurable<marketplace_detail::Data>,
                                public IMarketConfig,
                                public generic::Tracked {
 public:
  // Fails unless exactly one constants table and one marketplace table are given.
  generic::Steps Configure(bool wait, ConfigTables tables) override;

  int32_t MinLvl4LotCreation() const override { return Live().minLevel; }
  int64_t MinInfluence4LotCreation() const override { return Live().minInfluence; }
  int32_t PlayerLotLimit() const override { return Live().lotLimit; }
  const std::map<int32_t, MarketplaceLootEntry>& Loot() const override { return Live().loot; }
  int32_t Comission() const override { return Live().comission; }
  int32_t PutUpTime() const override { return Live().putUpTime; }
  int32_t LotItemsLimit() const override { return Live().lotItemsLimit; }
  int32_t WishesLimit() const override { return Live().wishesLimit; }
  void TryFillLootNames(const std::function<std::string(int32_t lootId)>& title) override;

  // Names are filled again after every change of language; the composition hands in the texts' event.
  void ListenForLanguage(generic::Enevt<std::string>& languageUpdated);
  void OnLanguageUpdated(std::string language);
};

}  // namespace orvik::config
