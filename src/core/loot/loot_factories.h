// The per-kind ways loot enters the stores: each factory turns one amount into a store change and the
// record that the loot-issued popups show.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "config/enumerations/enumerations.h"
#include "config/loot/loot_base.h"
#include "config/loot/loot_data.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "model/events/event_groups.h"
#include "model/gameplay/constants.h"
#include "model/loot/issued_loot.h"
#include "model/loot/loot_aggregator.h"

namespace orvik::config {
class IHeroesConfig;
class ILootConfig;
struct HeroConfigEntry;
}  // namespace orvik::config

namespace orvik::model {
class IBankHelper;
class IHeroesProfile;
}  // namespace orvik::model

namespace orvik::core {

using IssueResult = std::optional<model::LootIssuedData>;
using LootEntryPtr = std::shared_ptr<const config::ILootBaseEntry>;

class LootFactory : public framework::IDependent {
 public:
  virtual bool ProcessZeroValues() const { return false; }
  virtual IssueResult Issue(const config::LootData& data, const LootEntryPtr& entry,
                            model::LootIssueSource source, model::LootStorageType storage) = 0;
  // Refuses negative amounts, and zero ones unless the kind handles them.
  IssueResult IssueLoot(const config::LootData& data, const LootEntryPtr& entry,
                        model::LootIssueSource source, model::LootStorageType storage);
};

// Counted items of the loot profile, capped at a billion.
class ClassicLootFactory final : public LootFactory {
 public:
  DEPENDENCY(model::ILootProfile, LootProfile);
  IssueResult Issue(const config::LootData& data, const LootEntryPtr& entry, model::LootIssueSource source,
                    model::LootStorageType storage) override;
};

// Expendables of the loot profile: as the counted items, and nothing shown when nothing was added.
class ExpandablesFactory final : public LootFactory {
 public:
  DEPENDENCY(model::ILootProfile, LootProfile);
  IssueResult Issue(const config::LootData& data, const LootEntryPtr& entry, model::LootIssueSource source,
                    model::LootStorageType storage) override;
};

// Currencies kept in the loot profile, each with its cap and its change events.
class StoredOnLootCurrencyFactory final : public LootFactory {
 public:
  DEPENDENCY(model::ILootProfile, LootProfile);
  DEPENDENCY(framework::INotifier<model::ICurrencyEvent>, CurrencyNotifier);

  explicit StoredOnLootCurrencyFactory(config::LootType type) : _type(type) {}
  generic::Quad Threshold() const;
  IssueResult Issue(const config::LootData& data, const LootEntryPtr& entry, model::LootIssueSource source,
                    model::LootStorageType storage) override;

 private:
  void NotifyCurrencyChanged(config::LootType type);
  config::LootType _type;
};

// Gold in the gold profile; zero amounts are issued too, so that the gold events still come. Levelled
// gold is the gold that a reward of that size is worth at the player's progress.
class GoldFactory final : public LootFactory {
 public:
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(model::IGoldProfile, GoldProfile);
  DEPENDENCY(model::IBankHelper, BankHelper);
  DEPENDENCY(framework::INotifier<model::ICurrencyEvent>, CurrencyNotifier);

  bool ProcessZeroValues() const override { return true; }
  IssueResult Issue(const config::LootData& data, const LootEntryPtr& entry, model::LootIssueSource source,
                    model::LootStorageType storage) override;
  IssueResult Issue(const LootEntryPtr& entry, generic::Quad amount);
  IssueResult IssueGold(const LootEntryPtr& entry, generic::Quad amount);
  IssueResult IssueLeveledGold(const LootEntryPtr& entry, generic::Quad amount);
};

// Hero shards in the loot profile, capped at a billion; each change is announced with its hero.
class HeroShardsFactory : public LootFactory {
 public:
  DEPENDENCY(framework::INotifier<model::IHeroesEvent>, HeroesNotifier);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(model::ILootProfile, LootProfile);

  static constexpr std::int64_t Threshold = model::constants::MaxHeroShardsCount;

  IssueResult Issue(const config::LootData& data, const LootEntryPtr& entry, model::LootIssueSource source,
                    model::LootStorageType storage) override;
  // None when the stock does not move.
  IssueResult IssueShards(const LootEntryPtr& entry, std::int32_t heroId, generic::Quad count,
                          model::LootStorageType storage);
};

// Whole heroes: a hero the player lacks is unlocked by the heroes controller on the event this raises;
// every other copy becomes the hero's shards.
class HeroesFactory final : public HeroShardsFactory {
 public:
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(config::ILootConfig, LootConfig);

  IssueResult Issue(const config::LootData& data, const LootEntryPtr& entry, model::LootIssueSource source,
                    model::LootStorageType storage) override;
  using HeroShardsFactory::IssueShards;
  IssueResult IssueShards(const config::HeroConfigEntry& hero, generic::Quad count, bool isHeroWasPresent,
                          model::LootStorageType storage);
};

// Artifacts are added by the artifacts controller on the event this raises.
class ArtifactsFactory final : public LootFactory {
 public:
  DEPENDENCY(framework::INotifier<model::IArtifactEvent>, ArtifactsNotifier);
  IssueResult Issue(const config::LootData& data, const LootEntryPtr& entry, model::LootIssueSource source,
                    model::LootStorageType storage) override;
};

}  // namespace orvik::core
