// The factories that make a new production for a building or rebuild one from its save record.
#pragma once

#include <memory>

#include "idle_builder/config/rh_config.h"
#include "idle_builder/production/production_performers.h"
#include "idle_builder/save/region_save.h"

namespace orvik::idle_builder {

// Pairs a production type with its save record. The two aliases let the lifecycle manager derive
// both types from the factory type alone, so every factory used there has to provide them.
template <class TProduction, class TSave>
class IRhProductionFactory {
 public:
  using Production = TProduction;
  using Save = TSave;
  virtual ~IRhProductionFactory() = default;
  // The caller picks the id and must file the result under it; the factory keeps no list of ids
  // and does not look for duplicates.
  virtual std::unique_ptr<TProduction> Create(std::int32_t id, std::int64_t buildingConfigId,
                                              std::int64_t productionConfigId) = 0;
  // Keeps the id from the record instead of asking for a new one, since buildings refer to their
  // productions by id.
  virtual std::unique_ptr<TProduction> Restore(const TSave& savedData) = 0;
};

// Creation reads the slot rule from config, while restoring needs only the calculator, because the
// record already lists the slots.
class RhLootProductionFactory final : public IRhProductionFactory<RhLootProduction, RhLootProductionSave> {
 public:
  RhLootProductionFactory(const RhConfig& config, const IRhProductionParameterCalculator& calculator)
      : _config(config), _paramCalculator(calculator) {}
  std::unique_ptr<RhLootProduction> Create(std::int32_t id, std::int64_t buildingConfigId,
                                           std::int64_t productionConfigId) override;
  std::unique_ptr<RhLootProduction> Restore(const RhLootProductionSave& savedData) override;

 private:
  // Borrowed, like the calculator: both objects have to outlive the factory.
  const RhConfig& _config;
  const IRhProductionParameterCalculator& _paramCalculator;
};

// Takes the same steps as the loot factory. It stays a class of its own because the production,
// the record and the slot fields differ.
class RhKitchenProductionFactory final
    : public IRhProductionFactory<RhKitchenProduction, RhKitchenProductionSave> {
 public:
  RhKitchenProductionFactory(const RhConfig& config, const IRhProductionParameterCalculator& calculator)
      : _config(config), _paramCalculator(calculator) {}
  std::unique_ptr<RhKitchenProduction> Create(std::int32_t id, std::int64_t buildingConfigId,
                                              std::int64_t productionConfigId) override;
  std::unique_ptr<RhKitchenProduction> Restore(const RhKitchenProductionSave& savedData) override;

 private:
  const RhConfig& _config;
  const IRhProductionParameterCalculator& _paramCalculator;
};

// The save record carries no output for its slots; a hunt slot's loot is derived from config and
// modifiers, so it is calculated again on both routes.
class RhHuntProductionFactory final : public IRhProductionFactory<RhHuntProduction, RhHuntProductionSave> {
 public:
  RhHuntProductionFactory(const RhConfig& config, const IRhProductionParameterCalculator& calculator)
      : _config(config), _paramCalculator(calculator) {}
  std::unique_ptr<RhHuntProduction> Create(std::int32_t id, std::int64_t buildingConfigId,
                                           std::int64_t productionConfigId) override;
  std::unique_ptr<RhHuntProduction> Restore(const RhHuntProductionSave& savedData) override;

 private:
  const RhConfig& _config;
  const IRhProductionParameterCalculator& _paramCalculator;
};

// Needs no config, since no slot rule applies: the number of worker places is fixed on creation
// and comes from the record on restore.
class RhEnergyProductionFactory final
    : public IRhProductionFactory<RhEnergyProduction, RhEnergyProductionSave> {
 public:
  explicit RhEnergyProductionFactory(const IRhProductionParameterCalculator& calculator)
      : _paramCalculator(calculator) {}
  std::unique_ptr<RhEnergyProduction> Create(std::int32_t id, std::int64_t buildingConfigId,
                                             std::int64_t productionConfigId) override;
  std::unique_ptr<RhEnergyProduction> Restore(const RhEnergyProductionSave& savedData) override;

 private:
  const IRhProductionParameterCalculator& _paramCalculator;
};

// Also works without config. A new eatery starts with one table and no slots, and a restored one
// takes both from its record.
class RhEateryProductionFactory final
    : public IRhProductionFactory<RhEateryProduction, RhEateryProductionSave> {
 public:
  explicit RhEateryProductionFactory(const IRhProductionParameterCalculator& calculator)
      : _paramCalculator(calculator) {}
  std::unique_ptr<RhEateryProduction> Create(std::int32_t id, std::int64_t buildingConfigId,
                                             std::int64_t productionConfigId) override;
  std::unique_ptr<RhEateryProduction> Restore(const RhEateryProductionSave& savedData) override;

 private:
  const IRhProductionParameterCalculator& _paramCalculator;
};

// Takes no parameter calculator: these productions derive their values from the config row and the
// number of active slots, and other modifiers do not affect them.
class RhModifierProductionFactory final
    : public IRhProductionFactory<RhModifierProduction, RhModifierProductionSave> {
 public:
  explicit RhModifierProductionFactory(const RhConfig& config) : _config(config) {}
  std::unique_ptr<RhModifierProduction> Create(std::int32_t id, std::int64_t buildingConfigId,
                                               std::int64_t productionConfigId) override;
  std::unique_ptr<RhModifierProduction> Restore(const RhModifierProductionSave& savedData) override;
  // Translates a config result id into what the modifier acts on. A new kind of result needs a
  // case here; until then its productions get None, which names no quantity to change.
  static RhModifierTarget ProdResultIdToTarget(std::int64_t id) {
    return id == 1 ? RhModifierTarget::Temperature : RhModifierTarget::None;
  }

 private:
  const RhConfig& _config;
};

}  // namespace orvik::idle_builder
