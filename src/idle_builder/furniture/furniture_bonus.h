// Keeps the modifiers and slots that furniture levels give in step with those levels, on load
// and at every upgrade, and previews what a piece's next level would change.
#pragma once

#include <vector>

#include "idle_builder/config/rh_config.h"
#include "idle_builder/modifiers/modifier_storage.h"
#include "idle_builder/storage/storage_module.h"
#include "idle_builder/world/world_data.h"

namespace orvik::idle_builder {

// A default value, with target None, means there is nothing to preview.
struct RhFurnitureUpgradePreview {
  RhModifierTarget ModifierTarget = RhModifierTarget::None;
  // For production output, the change in amount of the first output loot; negative if the next
  // level yields less.
  double BonusDelta = 0;
  // The loot id of that first output, or -1 for a production time preview, which concerns no loot.
  std::int64_t AffectedLootId = 0;
  friend bool operator==(const RhFurnitureUpgradePreview&, const RhFurnitureUpgradePreview&) = default;
};

// Registers its own address with each building's upgrade event, so it must stay in place between
// Init and Clear. It owns neither the buildings nor the stores.
class RhFurnitureBonusController final {
 public:
  RhFurnitureBonusController(const RhConfig& config, RhModifierStorage& modifierStorage, RhStorage& storage)
      : _config(config), _modifierStorage(modifierStorage), _storage(storage) {}
  // The buildings passed to Init must still exist at this point, since the handlers are removed
  // from them.
  ~RhFurnitureBonusController() { Clear(); }

  void Init(const std::vector<IRhBuilding*>& buildings);
  void OnFurnitureUpgraded(IRhBuilding* building, std::uint8_t furnIndex, std::int16_t prevLvl);
  void ApplyRegularModifier(const IRhBuilding& building, std::int64_t furnConfigId,
                            const RhFurnitureConfig& furnConfig, std::int16_t furnLvl,
                            std::int32_t targetProductionId);
  void RestoreE10Modifiers(const IRhBuilding& building, std::int64_t furnConfigId,
                           const RhFurnitureConfig& furnConfig, std::int16_t furnLvl,
                           std::int32_t targetProductionId);
  void AddE10Modifier(const IRhBuilding& building, std::int64_t furnConfigId, int e10Index, int percent,
                      std::int32_t targetProductionId);
  void AddSlotsToProduction(std::int32_t productionId, int count);
  void Clear();
  void Dispose() { Clear(); }
  // Raised with the production id after its slots have been added, so a listener can read the new
  // count.
  RhEvent<std::int32_t>& SlotCountChanged() { return _slotCountChanged; }

  // Building 3 and furniture 42 give 300042. Keys stay distinct as long as furniture ids are below
  // 100000.
  static std::int64_t GetFurnKey(std::int64_t buildConfigId, std::int64_t furnConfigId) {
    return furnConfigId + buildConfigId * 100000;
  }
  // Building 3, furniture 42 and index 1 give 30004201. This needs indexes below 100 and furniture
  // ids below 100000; beyond that, two bonuses could share a key.
  static std::int64_t GetE10Key(std::int64_t buildConfigId, std::int64_t furnConfigId, int e10Index) {
    return buildConfigId * 10000000 + furnConfigId * 100 + e10Index;
  }
  // The value is a factor, so 1.0 changes nothing and 1.2 adds a fifth.
  static RhModifier MakeModifier(RhModifierSourceKey modKey, RhModifierTarget target, double value,
                                 std::int32_t targetProductionId) {
    return RhModifier(modKey, target, RhModifierAction::Multiply, value, targetProductionId);
  }
  // The multiplier of an every-tenth-level bonus of `percent` percent: +20 gives 1.2.
  static double E10Multiplier(int percent) { return 1.0 + percent / 100.0; }

 private:
  // Furniture acts on the building's first production; 0 stands for a building without one.
  static std::int32_t TargetProduction(const IRhBuilding& building) {
    return building.ProductionIds().empty() ? 0 : building.ProductionIds().front();
  }
  bool IsBonusLevel(const RhFurnitureConfig& furnConfig, std::int16_t level) const;

  const RhConfig& _config;
  RhModifierStorage& _modifierStorage;
  RhStorage& _storage;
  std::vector<IRhBuilding*> _buildings;
  RhEvent<std::int32_t> _slotCountChanged;
};

}  // namespace orvik::idle_builder
