// Counts and spends loot in the store that holds each kind: gold in the gold profile, the rest in the
// loot profile, and nothing for kinds no store keeps.
#pragma once

#include <map>
#include <memory>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_groups.h"
#include "model/loot/loot_helper.h"

namespace orvik::config {
class ILootConfig;
}

namespace orvik::model {
struct DarkRitualData;
}

namespace orvik::core {

// Calls may name loot by kind, by ID or by both: LootType::None leaves the kind to the ID, and an
// ID of -1 leaves the ID to the kind. The second form works only for kinds with a single item.
class LootHelper final : public model::ILootHelper, public framework::IDependent, public generic::Tracked {
 public:
  // Dereferenced without a test, so it must be present; the profiles and notifiers are checked
  // before use.
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(model::IGoldProfile, GoldProfile);
  DEPENDENCY(model::ILootProfile, LootProfile);
  DEPENDENCY(framework::INotifier<model::ICurrencyEvent>, CurrencyNotifier);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  void OnInjected() override;
  void OnDispose() override;

  bool Spend(config::LootType type, generic::Quad count, std::int32_t lootId) override;
  generic::Quad Count(config::LootType lootType, std::int32_t lootId,
                      model::LootStorageType storage) const override;
  // Returns 0 without any change when fewer than `integer` whole units are held.
  std::int64_t SpendInteger(config::LootType lootType, std::int64_t integer, std::int32_t lootId) override;
  bool MoveUnits(std::int32_t lootId, bool add, generic::Quad count) override;
  bool MoveRunes(std::int32_t lootId, bool add, generic::Quad count) override;
  void SetupGoldAfterAscend(generic::Quad value) override;
  void TransferSouls() override;

 private:
  config::LootType ResolveType(config::LootType type, std::int32_t lootId) const;
  std::int32_t ResolveId(config::LootType type, std::int32_t lootId) const;
  // Gives a usable store for any kind, falling back to _empty, so callers need no null check.
  model::ILootAggregator& Store(config::LootType type) const;
  void NotifyChanged(config::LootType type);
  bool Move(std::int32_t lootId, bool add, generic::Quad count, config::LootType type);
  void OnDarkRitual(std::shared_ptr<const model::DarkRitualData>);

  // Borrowed pointers to the profiles or to _empty, filled in on demand by the const Store.
  mutable std::map<config::LootType, model::ILootAggregator*> _stores;
  mutable model::EmptyAggregator _empty;
};

}  // namespace orvik::core
