// The six kinds of production, their slots and the interfaces the rest of the core sees them by.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "idle_builder/core/rh_event.h"
#include "idle_builder/modifiers/modifier.h"
#include "idle_builder/production/production_params.h"

namespace orvik::idle_builder {

// What a lifecycle manager needs from a production whatever its kind: an identity and a way to
// recalculate.
class IRhProduction {
 public:
  virtual ~IRhProduction() = default;
  virtual std::int32_t Id() const = 0;
  virtual void SetId(std::int32_t id) = 0;
  virtual std::int64_t ConfigId() const = 0;
  virtual void SetConfigId(std::int64_t id) = 0;
  virtual std::int64_t BuildingConfigId() const = 0;
  virtual void SetBuildingConfigId(std::int64_t id) = 0;
  // Works from the current ids, so it has to run again after the config id changes; setting an id
  // recalculates nothing by itself.
  virtual void ApplyModifiers(const IRhProductionParameterCalculator& calculator) = 0;
};

// A worker place of a slotted production.
struct RhProductionSlotBase {
  virtual ~RhProductionSlotBase() = default;
  // 0 means that nobody is assigned, so a real worker cannot have the id 0.
  std::int32_t AssignedWorkerId = 0;
  // Any non-zero value closes the slot, whatever level the hero has. Opening it means setting this
  // to 0; nothing here compares levels.
  std::int16_t HeroLockLvl = 0;
  bool CanAssignWorker() const { return HeroLockLvl == 0 && AssignedWorkerId == 0; }
};
using IRhProductionSlot = RhProductionSlotBase;

struct RhTimedProductionSlotBase : RhProductionSlotBase {
  RhProductionParams ProductionParams;
  // Doubles as the activity flag: Unset means idle, and a set time counts as active even once that
  // time has passed.
  RhSpan EndAt = rh_time::Unset;
  bool IsActive() const { return rh_time::IsSet(EndAt); }
};

// Time and reason of a stop are written and cleared together, so one never lingers without the
// other. Neither method touches EndAt, so a stopped slot can still report itself active.
struct RhStoppableProductionSlot : RhTimedProductionSlotBase {
  RhSpan StoppedAt = rh_time::Unset;
  bool NotEnoughResources = false;
  void ResetStoppage() {
    StoppedAt = rh_time::Unset;
    NotEnoughResources = false;
  }
  void SetStoppage(RhSpan at, bool notEnoughResources) {
    StoppedAt = at;
    NotEnoughResources = notEnoughResources;
  }
};

struct RhLootProductionSlot final : RhStoppableProductionSlot {};

struct RhKitchenProductionSlot final : RhStoppableProductionSlot {
  // Separate from the assigned worker; CanAssignWorker looks only at the assignment and the lock.
  std::int32_t WorkingWorkerId = 0;
};

struct RhHuntProductionSlot final : RhProductionSlotBase {
  // Rewritten by each recalculation of the production, so a value set by hand lasts only until the
  // next one.
  std::pair<std::int64_t, double> OutputLoot{0, 0.0};
  bool Used = false;
};

// Stands apart from the slot base and so has no hero lock. The defaulted equality compares worker
// and time alike.
struct RhEnergyProdSlot {
  std::int32_t WorkerId = 0;
  RhSpan CanAssignAfterGT = 0;
  friend bool operator==(const RhEnergyProdSlot&, const RhEnergyProdSlot&) = default;
};

// A plain aggregate that the factory fills by position; reordering its members would silently
// change what a restored slot contains.
struct RhEateryProdSlot {
  std::int32_t WorkerId = 0;
  RhSpan LastProdTime = 0;
  RhSpan EndTime = 0;
  float SatietyProdValue = 0;
};

// Lets callers walk the slots by index without knowing the slot class.
class IRhSlottedProduction : public IRhProduction {
 public:
  virtual const RhProductionParams& Params() const = 0;
  virtual std::size_t SlotCount() const = 0;
  virtual IRhProductionSlot& Slot(std::size_t index) = 0;
  virtual const IRhProductionSlot& Slot(std::size_t index) const = 0;
  virtual void AddEmptySlot(const RhProductionParams& currentParams, std::int16_t heroLockLvl) = 0;
};

// Inherits from the interface it is given, so one implementation of the ids serves plain and
// slotted productions alike without a second base class. The ids are 0 until a factory sets them.
template <class Interface>
class RhProductionIdentity : public Interface {
 public:
  std::int32_t Id() const override { return _id; }
  void SetId(std::int32_t id) override { _id = id; }
  std::int64_t ConfigId() const override { return _configId; }
  void SetConfigId(std::int64_t id) override { _configId = id; }
  std::int64_t BuildingConfigId() const override { return _buildingConfigId; }
  void SetBuildingConfigId(std::int64_t id) override { _buildingConfigId = id; }

 private:
  std::int32_t _id = 0;
  std::int64_t _configId = 0;
  std::int64_t _buildingConfigId = 0;
};

// A slotted production over one slot class; the slots keep their addresses as slots are added.
template <class TSlot>
class RhSlottedProductionBase : public RhProductionIdentity<IRhSlottedProduction> {
 public:
  const RhProductionParams& Params() const override { return _params; }
  std::size_t SlotCount() const override { return _slots.size(); }
  // at() throws std::out_of_range for an index of SlotCount() or more instead of reading past the
  // end.
  IRhProductionSlot& Slot(std::size_t index) override { return *_slots.at(index); }
  const IRhProductionSlot& Slot(std::size_t index) const override { return *_slots.at(index); }
  // Reaches the same slot by its concrete class, which saves code that knows the kind a cast.
  TSlot& CoreSlot(std::size_t index) { return *_slots.at(index); }
  const TSlot& CoreSlot(std::size_t index) const { return *_slots.at(index); }
  // The new slot is unlocked, has no worker and is idle if timed. Its parameters or loot are still
  // empty, and the caller has to fill them.
  TSlot& AppendSlot() { return *_slots.emplace_back(std::make_unique<TSlot>()); }

 protected:
  RhProductionParams _params;
  // Sole owner of the slots, which also makes the production movable but not copyable.
  std::vector<std::unique_ptr<TSlot>> _slots;
};

class RhLootProduction final : public RhSlottedProductionBase<RhLootProductionSlot> {
 public:
  void ApplyModifiers(const IRhProductionParameterCalculator& calculator) override;
  void AddEmptySlot(const RhProductionParams& currentParams, std::int16_t heroLockLvl) override;
  bool Overwork = false;
};

class RhKitchenProduction final : public RhSlottedProductionBase<RhKitchenProductionSlot> {
 public:
  void ApplyModifiers(const IRhProductionParameterCalculator& calculator) override;
  void AddEmptySlot(const RhProductionParams& currentParams, std::int16_t heroLockLvl) override;
};

class RhHuntProduction final : public RhSlottedProductionBase<RhHuntProductionSlot> {
 public:
  void ApplyModifiers(const IRhProductionParameterCalculator& calculator) override;
  void AddEmptySlot(const RhProductionParams& currentParams, std::int16_t heroLockLvl) override;
};

class RhEnergyProduction final : public RhProductionIdentity<IRhProduction> {
 public:
  void ApplyModifiers(const IRhProductionParameterCalculator& calculator) override;
  std::vector<RhEnergyProdSlot> WorkerSlots;
  // Amount of the first output at the last calculation; 0 until ApplyModifiers has run.
  float EnergyProductionDuringSleep = 0;
};

class RhEateryProduction final : public RhProductionIdentity<IRhProduction> {
 public:
  void ApplyModifiers(const IRhProductionParameterCalculator& calculator) override;
  float EnergyProductionValue = 0;
  std::int32_t TableCount = 1;
  std::set<std::int32_t> CoreAteWorkers;
  std::vector<RhEateryProdSlot> Slots;
};

// Announces its own changes instead of being recalculated from outside. Only SetExactParams raises
// the event; writing Target, Action, Config or NotEnoughResources directly tells nobody.
class RhModifierProduction final : public RhProductionIdentity<IRhProduction> {
 public:
  // The parameters do not follow other modifiers.
  void ApplyModifiers(const IRhProductionParameterCalculator&) override {}
  const RhModifierProductionParams& ExactParams() const { return _exactParams; }
  void SetExactParams(RhModifierProductionParams exactParams);
  RhEvent<RhModifierProduction*>& OnChange() { return _onChange; }

  RhModifierTarget Target = RhModifierTarget::None;
  RhModifierAction Action = RhModifierAction::Add;
  RhProductionConfig Config;
  bool NotEnoughResources = false;

 private:
  RhModifierProductionParams _exactParams;
  RhEvent<RhModifierProduction*> _onChange;
};

}  // namespace orvik::idle_builder
