// The behaviour of each production kind: what it takes and yields, when its slots start and
// stop, and the events it raises.
#pragma once

#include <functional>

#include "idle_builder/config/rh_config.h"
#include "idle_builder/modifiers/modifier_storage.h"
#include "idle_builder/production/production_storages.h"
#include "idle_builder/storage/loot_storage.h"
#include "idle_builder/storage/worker_storage.h"

namespace orvik::idle_builder {

// Work that needs no arguments from its caller; the implementer brings all it needs with it.
class IRhPerformable {
 public:
  virtual ~IRhPerformable() = default;
  virtual void Perform() = 0;
};

// The production comes in with each call instead of being held, so one performer can serve several
// productions of the same kind.
template <class TProduction>
class IRhProductionPerformer {
 public:
  virtual ~IRhProductionPerformer() = default;
  virtual void Perform(TProduction& production, const RhProductionContext& context) = 0;
};

// Runs the timed cycles of every slot of a production; the kinds supply the conditions.
template <class TProduction, class TSlot>
class RhSlottedProductionPerformer : public IRhProductionPerformer<TProduction> {
 public:
  explicit RhSlottedProductionPerformer(RhLootStorage& lootStorage) : LootStorage(lootStorage) {}

  // Slots run in index order and each settles its loot before the next is looked at, so a lower
  // slot has first call on stock that is too small for all.
  void Perform(TProduction& production, const RhProductionContext& context) override {
    for (std::size_t index = 0; index < production.SlotCount(); ++index) {
      ProcessSlot(production, production.CoreSlot(index), static_cast<std::int32_t>(index), context);
    }
  }

  // A null list means nothing is required. Stock equal to the amount is enough: 5 held against 5
  // required is not a shortage, 4.5 against 5 is.
  static bool HasInsufficientResources(const RhLootCountList* required, const RhLootStorage& lootStorage) {
    if (required == nullptr) return false;
    for (const auto& [loot, amount] : *required) {
      if (lootStorage.GetLootCount(loot) < static_cast<double>(amount)) return true;
    }
    return false;
  }

 protected:
  // Asked both to resume a stopped slot and to begin a new cycle. notEnough tells a shortage of
  // loot from other reasons and reaches listeners only through PauseSlot; on a failed resume it is
  // dropped and the slot keeps the reason it was first stopped with.
  virtual bool CanStartWork(TProduction& prod, TSlot& slot, const RhProductionContext& ctx,
                            bool& notEnough) = 0;
  virtual bool CanContinueWork(TProduction& prod, TSlot& slot, const RhProductionContext& ctx,
                               bool& notEnough) = 0;
  virtual void NotifySlotStarted(TProduction& prod, std::int32_t slotIndex) = 0;
  virtual void NotifySlotPaused(TProduction& prod, std::int32_t slotIndex) = 0;
  // Runs after the cycle's loot has been settled. Returning false pauses the slot without a
  // shortage; the finished output is kept either way.
  virtual bool OnCycleFinished(TProduction&, TSlot&, const RhProductionContext&) { return true; }
  // Returning false leaves the slot idle with no stoppage and no event, so the question is asked
  // again on the next pass.
  virtual bool ShouldStartNewCycle(TProduction&, TSlot&, const RhProductionContext&) { return true; }
  // Called once the start is certain but before the end time is set and the start event is raised,
  // so a kind can fill in slot fields that the event will report.
  virtual void OnCycleStarted(TProduction&, TSlot&, std::int32_t, const RhProductionContext&) {}
  // The stoppage is recorded before the event, because the storages read the reason back from the
  // slot when they build the event.
  virtual void PauseSlot(TProduction& prod, TSlot& slot, std::int32_t slotIndex,
                         const RhProductionContext& ctx, bool notEnoughResources) {
    slot.SetStoppage(ctx.RealTime, notEnoughResources);
    NotifySlotPaused(prod, slotIndex);
  }

  // Two times on the slot hold its state. StoppedAt set means paused, EndAt set means a cycle is
  // under way, both mean paused midway, and neither means ready for a new cycle. One call finishes
  // at most one cycle and begins at most one.
  void ProcessSlot(TProduction& prod, TSlot& slot, std::int32_t slotIndex, const RhProductionContext& ctx) {
    bool notEnough = false;
    if (rh_time::IsSet(slot.StoppedAt)) {
      if (!CanStartWork(prod, slot, ctx, notEnough)) return;
      // A cycle stopped midway has its end shifted by the length of the pause, so that time does
      // not count as work. Stopped at 60 with its end at 100 and resumed at 90, it is shifted by
      // 30. A slot stopped between cycles has no end to shift.
      if (rh_time::IsSet(slot.EndAt)) {
        slot.EndAt = rh_time::Add(slot.EndAt, rh_time::Between(ctx.RealTime, slot.StoppedAt));
      }
      slot.ResetStoppage();
      NotifySlotStarted(prod, slotIndex);
    }
    if (rh_time::IsSet(slot.EndAt)) {
      // Cleared because the start check above may have written to it, and the pause below must
      // report its own reason.
      notEnough = false;
      // Asked before the time is looked at, so a cycle whose end has passed still pauses, with
      // nothing settled, when its conditions fail. EndAt is left in place for the resume.
      if (!CanContinueWork(prod, slot, ctx, notEnough)) {
        PauseSlot(prod, slot, slotIndex, ctx, notEnough);
        return;
      }
      if (ctx.RealTime < slot.EndAt) return;
      // Settles with the parameters stored when the cycle began, not the production's current
      // ones, so a modifier that changes midway counts from the next cycle.
      RhProductionParams params = slot.ProductionParams;
      // Inputs leave the stock here, at the end of the cycle. Until then they stay in the shared
      // storage, where other productions can use them up.
      if (params.RequiredLoot) {
        for (const auto& [loot, amount] : *params.RequiredLoot)
          LootStorage.AddLoot(loot, -static_cast<double>(amount));
      }
      if (params.Output) LootStorage.AddManyLoot(*params.Output);
      // Cleared before the hook below, so that a pause there leaves a slot with no cycle in
      // progress and a later resume cannot settle the same cycle twice.
      slot.EndAt = rh_time::Unset;
      if (!OnCycleFinished(prod, slot, ctx)) {
        PauseSlot(prod, slot, slotIndex, ctx, false);
        return;
      }
    }
    if (!ShouldStartNewCycle(prod, slot, ctx)) return;
    // Taken before the start check, so that the slot handed to it already carries the needs and
    // duration of the coming cycle.
    slot.ProductionParams = prod.Params();
    notEnough = false;
    if (CanStartWork(prod, slot, ctx, notEnough)) {
      OnCycleStarted(prod, slot, slotIndex, ctx);
      // Counted from now, not from the previous end. A 20 second cycle that was due at 100 but is
      // handled at 130 is followed by one that ends at 150.
      slot.EndAt = rh_time::Add(ctx.RealTime, rh_time::FromSeconds(slot.ProductionParams.RequiredSecs));
      NotifySlotStarted(prod, slotIndex);
      return;
    }
    // EndAt is unset here, so only the stoppage is recorded; later passes retry through the resume
    // branch at the top.
    PauseSlot(prod, slot, slotIndex, ctx, notEnough);
  }

  RhLootStorage& LootStorage;
};

// Loot work has one set of conditions for starting and for going on, so whatever would prevent a
// start also pauses a running cycle.
class RhLootProductionPerformer final
    : public RhSlottedProductionPerformer<RhLootProduction, RhLootProductionSlot> {
 public:
  using SlotAction = std::function<void(std::int32_t, std::int32_t)>;
  // Both callbacks are called unchecked, and an empty std::function throws when called, so each
  // must hold a target. The storages are kept by reference and must outlive the performer.
  RhLootProductionPerformer(RhLootStorage& lootStorage, RhWorkerStorage& workerStorage,
                            SlotAction onSlotStarted, SlotAction onSlotPaused)
      : RhSlottedProductionPerformer(lootStorage),
        _workerStorage(workerStorage),
        _onSlotStarted(std::move(onSlotStarted)),
        _onSlotPaused(std::move(onSlotPaused)) {}

 protected:
  bool CanWork(RhLootProduction& production, RhLootProductionSlot& slot, const RhProductionContext& context,
               bool& notEnough);
  bool CanStartWork(RhLootProduction& prod, RhLootProductionSlot& slot, const RhProductionContext& ctx,
                    bool& notEnough) override {
    return CanWork(prod, slot, ctx, notEnough);
  }
  bool CanContinueWork(RhLootProduction& prod, RhLootProductionSlot& slot, const RhProductionContext& ctx,
                       bool& notEnough) override {
    return CanWork(prod, slot, ctx, notEnough);
  }
  // The production id goes along with the index, since many loot productions share this performer
  // and an index alone would not tell them apart.
  void NotifySlotStarted(RhLootProduction& prod, std::int32_t slotIndex) override {
    _onSlotStarted(prod.Id(), slotIndex);
  }
  void NotifySlotPaused(RhLootProduction& prod, std::int32_t slotIndex) override {
    _onSlotPaused(prod.Id(), slotIndex);
  }

 private:
  RhWorkerStorage& _workerStorage;
  SlotAction _onSlotStarted;
  SlotAction _onSlotPaused;
};

// Cooks only during the work activity: the two hooks below stop the chain of cycles once the
// activity changes. Its callbacks carry just a slot index, because the kitchen storage holds a
// single production.
class RhKitchenProductionPerformer final
    : public RhSlottedProductionPerformer<RhKitchenProduction, RhKitchenProductionSlot> {
 public:
  using SlotAction = std::function<void(std::int32_t)>;
  RhKitchenProductionPerformer(RhLootStorage& lootStorage, RhWorkerStorage& workerStorage,
                               SlotAction onSlotStarted, SlotAction onSlotPaused)
      : RhSlottedProductionPerformer(lootStorage),
        _workerStorage(workerStorage),
        _onSlotStarted(std::move(onSlotStarted)),
        _onSlotPaused(std::move(onSlotPaused)) {}

  // Whether the kitchen could cook now: food below one portion a worker, and inputs in stock.
  static bool IsReadyToStart(const RhKitchenProduction& production, const RhTimedProductionSlotBase& slot,
                             const RhLootStorage& lootStorage, const IRhWorkerStorage& workerStorage);

 protected:
  bool CanStartWork(RhKitchenProduction& prod, RhKitchenProductionSlot& slot, const RhProductionContext& ctx,
                    bool& notEnough) override;
  bool CanContinueWork(RhKitchenProduction& prod, RhKitchenProductionSlot& slot,
                       const RhProductionContext& ctx, bool& notEnough) override;
  void NotifySlotStarted(RhKitchenProduction&, std::int32_t slotIndex) override { _onSlotStarted(slotIndex); }
  void NotifySlotPaused(RhKitchenProduction&, std::int32_t slotIndex) override { _onSlotPaused(slotIndex); }
  // The food is already in the storage at this point, so a cycle that ends outside work time keeps
  // its output, and the slot is then paused with no shortage reported.
  bool OnCycleFinished(RhKitchenProduction&, RhKitchenProductionSlot&,
                       const RhProductionContext& ctx) override {
    return ctx.CurrentActivity == RhActivityType::Work;
  }
  // Covers a slot that is idle without having just finished a cycle. Outside work time it is left
  // as it is, with no pause event.
  bool ShouldStartNewCycle(RhKitchenProduction&, RhKitchenProductionSlot&,
                           const RhProductionContext& ctx) override {
    return ctx.CurrentActivity == RhActivityType::Work;
  }
  void OnCycleStarted(RhKitchenProduction& prod, RhKitchenProductionSlot& slot, std::int32_t slotIndex,
                      const RhProductionContext& ctx) override;
  // Replaces the base step, so the stoppage and the pause event happen only if this override does
  // them or calls the base version.
  void PauseSlot(RhKitchenProduction& prod, RhKitchenProductionSlot& slot, std::int32_t slotIndex,
                 const RhProductionContext& ctx, bool notEnoughResources) override;

 private:
  static bool HasReachedFoodLimit(const RhKitchenProduction& production, const RhLootStorage& lootStorage,
                                  const IRhWorkerStorage& workerStorage);
  static bool CanContinueWorking(const RhKitchenProduction& production, const RhTimedProductionSlotBase& slot,
                                 const RhLootStorage& lootStorage, const IRhWorkerStorage& workerStorage,
                                 bool& notEnough);

  RhWorkerStorage& _workerStorage;
  SlotAction _onSlotStarted;
  SlotAction _onSlotPaused;
};

class RhEnergyProductionPerformer final : public IRhProductionPerformer<RhEnergyProduction> {
 public:
  RhEnergyProductionPerformer(RhWorkerStorage& workerStorage, const RhGameClock& clock,
                              const IRhProductionParameterCalculator& paramCalculator)
      : _workerStorage(workerStorage), _clock(clock), _paramCalculator(paramCalculator) {}

  void Perform(RhEnergyProduction& energyProd, const RhProductionContext& context) override;
  float GetModifiedEnergyValue(const RhEnergyProduction& production) const;
  // Spreads a night's energy evenly over the real seconds of sleep: 100 over 50 seconds gives 2
  // for each second. The sleep duration must not be zero. The division is done in double and
  // narrowed afterwards.
  float CalculateStepEnergy(float totalEnergyForNight) const {
    return static_cast<float>(static_cast<double>(totalEnergyForNight) /
                              _clock.SleepDurationInRealtimeSecs());
  }

 private:
  RhWorkerStorage& _workerStorage;
  const RhGameClock& _clock;
  const IRhProductionParameterCalculator& _paramCalculator;
};

// Besides the regular Perform pass, it has handlers for a worker's arrival and for a change of
// activity.
class RhEateryProductionPerformer final : public IRhProductionPerformer<RhEateryProduction> {
 public:
  RhEateryProductionPerformer(RhEateryProductionStorage& storage, RhWorkerStorage& workerStorage,
                              const RhConfig& config, RhGameClock& clock);

  void Perform(RhEateryProduction& prod, const RhProductionContext& context) override;
  // The arguments come in the order in which RhEateryProductionStorage raises
  // WorkerReachedEatPoint. Both are plain integers, so swapping them would still compile.
  void OnWorkerReachedEatPoint(std::int32_t workerId, std::int32_t productionId);
  void OnActivityChanged(RhActivityType oldActivity, RhActivityType newActivity);

 private:
  RhEateryProductionStorage& _storage;
  RhWorkerStorage& _workerStorage;
  const RhConfig& _config;
  RhGameClock& _clock;
};

// Has no Perform and is not a production performer in the sense above; its entry points are an
// arrival at a slot and a change of activity.
class RhHuntProductionPerformer final {
 public:
  RhHuntProductionPerformer(RhLootStorage& lootStorage, RhHuntProductionStorage& huntStorage,
                            RhGameClock& clock);

  // Matches the signature of the hunt storage's ProdSlotReached, which is raised only after the
  // production id and slot index have been checked.
  void OnProdSlotReached(RhHuntProduction* prod, std::int32_t slotIndex);
  void OnActivityChanged(RhActivityType oldActivity, RhActivityType newActivity);

 private:
  RhLootStorage& _lootStorage;
  RhHuntProductionStorage& _huntStorage;
  RhGameClock& _clock;
};

class RhModifierProductionPerformer final : public IRhProductionPerformer<RhModifierProduction> {
 public:
  RhModifierProductionPerformer(RhModifierProductionStorage& storage, RhModifierStorage& modStorage,
                                RhLootStorage& lootStorage)
      : _storage(storage), _modStorage(modStorage), _lootStorage(lootStorage) {}

  void Perform(RhModifierProduction& modProd, const RhProductionContext& context) override;
  void DeactivateProduction(std::int32_t prodId, const RhModifierSourceKey& key);
  // Static, so the parameters for a given number of active slots can be worked out from the config
  // without a performer or a placed production.
  static RhModifierProductionParams CalculateExactParams(std::int64_t prodConfigId, std::uint8_t activeSlots,
                                                         const RhProductionConfig& config);

 private:
  RhModifierProductionStorage& _storage;
  RhModifierStorage& _modStorage;
  RhLootStorage& _lootStorage;
};

// The switch through which the player's action changes a modifier production's active slots.
class RhModifierProductionAPI final {
 public:
  RhModifierProductionAPI(RhModifierProductionStorage& storage, RhModifierProductionPerformer& performer,
                          RhModifierStorage& modStorage);

  // False when no modifier production has that id.
  bool ChangeActiveSlots(std::int32_t prodId, std::uint8_t activeSlots);
  // An unknown id is ignored by the storage.
  void Remove(std::int32_t prodId) { _storage.Remove(prodId); }
  // The storage raises its removal event after taking the production out, so read it through this
  // pointer; a lookup by id no longer finds it. The object is destroyed once that event has been
  // handled.
  void OnProductionRemoved(RhModifierProduction* removedProd);

 private:
  RhModifierProductionStorage& _storage;
  RhModifierProductionPerformer& _performer;
  RhModifierStorage& _modStorage;
};

}  // namespace orvik::idle_builder
