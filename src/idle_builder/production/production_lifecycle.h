// For one production type, which production each building has at its level: restored from the
// save, created when a built building lacks one, switched when a level names another config,
// and recomputed when a modifier aimed at it changes.
#pragma once

#include <functional>
#include <vector>

#include "idle_builder/config/rh_config.h"
#include "idle_builder/modifiers/modifier_storage.h"
#include "idle_builder/production/production_factories.h"
#include "idle_builder/world/world_data.h"

namespace orvik::idle_builder {

// Hides the factory and storage types, so managers of different production types can be driven
// alike. Init belongs before the building updates: a building whose saved production is not yet in
// storage would be given a second one. SetIdFunc has to come before any update that may create.
class IRhProductionLifecycleManager {
 public:
  virtual ~IRhProductionLifecycleManager() = default;
  virtual RhProductionType Type() const = 0;
  virtual void SetIdFunc(std::function<std::int32_t()> idFunc) = 0;
  virtual void Init(const RhRegionSave& save) = 0;
  virtual void UpdateBuildingProductions(IRhBuilding& building) = 0;
};

// The storage type must offer AddProduction and TryGetProduction, the latter returning a pointer
// that can be cast dynamically.
template <class TFactory, class TStorage>
class RhProductionLifecycleManager final : public IRhProductionLifecycleManager {
 public:
  using TProduction = typename TFactory::Production;
  using TSave = typename TFactory::Save;
  using SavedSelector = std::function<std::vector<const TSave*>(const RhRegionSave&)>;
  using ConfigSwitched = std::function<void(TProduction&, std::int64_t oldConfigId)>;

  RhProductionLifecycleManager(RhProductionType type, TFactory& factory,
                               const IRhProductionParameterCalculator& calculator, TStorage& storage,
                               const RhConfig& config, RhModifierStorage& modifiers,
                               SavedSelector getSavedProductions, ConfigSwitched onConfigSwitched = nullptr)
      : _type(type),
        _factory(factory),
        _calculator(calculator),
        _storage(storage),
        _config(config),
        _modifiers(modifiers),
        _getSavedProductions(std::move(getSavedProductions)),
        _onConfigSwitched(std::move(onConfigSwitched)) {
    // Registers this object's address, so the destructor has to remove the same pair. The modifier
    // storage must therefore outlive the manager, as must the other objects held by reference.
    _modifiers.ModifierChanged().Add(this, &RhProductionLifecycleManager::OnModifierChanged);
  }
  ~RhProductionLifecycleManager() override {
    _modifiers.ModifierChanged().Remove(this, &RhProductionLifecycleManager::OnModifierChanged);
  }

  RhProductionType Type() const override { return _type; }
  void SetIdFunc(std::function<std::int32_t()> idFunc) override { _idFunc = std::move(idFunc); }

  void Init(const RhRegionSave& save) override {
    for (const TSave* record : _getSavedProductions(save)) _storage.AddProduction(_factory.Restore(*record));
  }

  void UpdateBuildingProductions(IRhBuilding& building) override {
    if (building.Level() == 0) return;
    const RhBuildingConfig& buildConf = _config.Building(building.ConfigId());
    const RhProductionConfig* prodConf = GetProductionConfigForBuilding(buildConf, building.Level());
    // Without a production of this type at the level, the building is left as it is; one it
    // already has is not removed.
    if (prodConf == nullptr || prodConf->Id < 1) return;
    for (std::int32_t id : building.ProductionIds()) {
      // Find gives null for ids of other production types, so a mixed building is searched until
      // its own type turns up. That first match settles the matter, and nothing is created.
      if (TProduction* production = Find(id)) {
        if (production->ConfigId() != prodConf->Id) UpdateExistingProduction(id, prodConf->Id);
        return;
      }
    }
    std::int32_t newId = _idFunc();
    // Stored before the building is told, so the id it receives can already be looked up.
    _storage.AddProduction(_factory.Create(newId, building.ConfigId(), prodConf->Id));
    building.AddProduction(newId);
  }

  const RhProductionConfig* GetProductionConfigForBuilding(const RhBuildingConfig& buildConf,
                                                           std::int32_t level) const {
    // Levels count from 1 and the list from 0: level 3 reads Productions[2]. With three entries,
    // level 4 gives null, not the last entry.
    if (level < 1 || static_cast<std::size_t>(level) > buildConf.Productions.size()) return nullptr;
    for (std::int64_t id : buildConf.Productions[static_cast<std::size_t>(level - 1)]) {
      const RhProductionConfig& conf = _config.Production(id);
      if (conf.Type == _type) return &conf;
    }
    return nullptr;
  }

  void UpdateExistingProduction(std::int32_t prodId, std::int64_t newConfigId) {
    TProduction* production = Find(prodId);
    if (production == nullptr) return;
    std::int64_t old = production->ConfigId();
    // Set before ApplyModifiers, which calculates from the production's current config id.
    production->SetConfigId(newConfigId);
    // The callback runs only on a real switch. It sees the new config id but still the old
    // parameters, because the calculation follows.
    if (_onConfigSwitched && old != newConfigId) _onConfigSwitched(*production, old);
    production->ApplyModifiers(_calculator);
  }

  void OnModifierChanged(const IRhModifier* modifier) {
    RhModifierTarget target = modifier->TargetKey().Target;
    // Changes to other targets, such as temperature, do not lead to a recalculation here.
    if (target != RhModifierTarget::ProductionTime && target != RhModifierTarget::ProductionOutput) return;
    // Keeps the low 32 bits of the 64-bit entity id: 4294967301, which is 2^32 + 5, finds
    // production 5.
    auto id = static_cast<std::int32_t>(static_cast<std::uint32_t>(modifier->TargetKey().EntityId));
    // Passing the production's own config id makes this a plain recalculation without the switch
    // callback.
    if (TProduction* production = Find(id)) UpdateExistingProduction(id, production->ConfigId());
  }

 private:
  // An unknown id and a production of another type both come back as null, which lets several
  // managers share one storage and react to the same events.
  TProduction* Find(std::int32_t id) const {
    return dynamic_cast<TProduction*>(_storage.TryGetProduction(id));
  }

  RhProductionType _type;
  TFactory& _factory;
  const IRhProductionParameterCalculator& _calculator;
  TStorage& _storage;
  const RhConfig& _config;
  RhModifierStorage& _modifiers;
  SavedSelector _getSavedProductions;
  ConfigSwitched _onConfigSwitched;
  std::function<std::int32_t()> _idFunc;
};

}  // namespace orvik::idle_builder
