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
#include "model/loot/issued_loot.h"
#include "model/loot/loot_aggregator.h"

namespace orvik::config {
class ILootConfig;
}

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

// Gold in the gold profile; zero amounts are issued too, so that the gold events still come.
class GoldFactory final : public LootFactory {
 public:
  DEPENDENCY(model::IGoldProfile, GoldProfile);
  DEPENDENCY(framework::INotifier<model::ICurrencyEvent>, CurrencyNotifier);

  bool ProcessZeroValues() const override { return true; }
  IssueResult Issue(const config::LootData& data, const LootEntryPtr& entry, model::LootIssueSource source,
                    model::LootStorageType storage) override;
};

// Artifacts are added by the artifacts controller on the event this raises.
class ArtifactsFactory final : public LootFactory {
 public:
  DEPENDENCY(framework::INotifier<model::IArtifactEvent>, ArtifactsNotifier);
  IssueResult Issue(const config::LootData& data, const LootEntryPtr& entry, model::LootIssueSource source,
                    model::LootStorageType storage) override;
};

}  // namespace orvik::core
