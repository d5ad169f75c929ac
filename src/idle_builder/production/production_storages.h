// The storages of the six production kinds, which hold the region's productions and carry the
// kinds' events. Removal events carry productions already taken out of their storage.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "generic/collections/ordered_map.h"
#include "idle_builder/core/core_log.h"
#include "idle_builder/production/production_kinds.h"

namespace orvik::idle_builder {

// Payload shared by the started and paused events of a slot. The storages pass false for
// NotEnoughResources on a start, so the flag carries meaning only on a pause.
struct RhSlotProductionStateChangeEvtParams {
  std::int32_t ProductionId = 0;
  std::int32_t SlotIndex = 0;
  std::int32_t WorkerId = 0;
  bool NotEnoughResources = false;
  friend bool operator==(const RhSlotProductionStateChangeEvtParams&,
                         const RhSlotProductionStateChangeEvtParams&) = default;
};

class IRhProductionStorage {
 public:
  virtual ~IRhProductionStorage() = default;
  // The pointer is borrowed: the storage keeps ownership, and null means that no production with
  // that id is held.
  virtual IRhProduction* TryGetProduction(std::int32_t id) const = 0;
};

// Lets a caller handle loot, kitchen and hunt productions alike, whether the storage behind it
// holds many or one.
class IRhSlottedProductionStorage : public IRhProductionStorage {
 public:
  // Raised with the new worker on an assignment and with the former one on a removal. The event
  // does not say which it was, so a listener has to look at the production's slots.
  virtual RhEvent<IRhSlottedProduction*, std::int32_t>& AssignedWorkersChanged() = 0;
  virtual RhEvent<RhSlotProductionStateChangeEvtParams>& ProdSlotPaused() = 0;
  virtual RhEvent<RhSlotProductionStateChangeEvtParams>& ProdSlotStarted() = 0;
  virtual IRhSlottedProduction* TryGetSlottedProduction(std::int32_t id) const = 0;
  virtual std::vector<IRhSlottedProduction*> GetAllProductions() const = 0;
  // The order is worker, production, slot, while ProductionSlotHelper takes the slot before the
  // worker. All are 32-bit integers, so a mix-up would compile.
  virtual void AssignWorkerToSlot(std::int32_t workerId, std::int32_t productionId,
                                  std::int32_t slotIndex) = 0;
  virtual void RemoveWorkerFromSlot(std::int32_t productionId, std::int32_t slotIndex) = 0;
};

// Sets or clears the worker of a slot, after checking the production and the index.
struct ProductionSlotHelper {
  // The caller passes in its own event and name, so the helper can serve every slotted storage
  // while listeners and log entries stay with the right one.
  static void AssignWorkerToSlot(IRhSlottedProduction* production, std::int32_t slotIndex,
                                 std::int32_t workerId, RhEvent<IRhSlottedProduction*, std::int32_t>& changed,
                                 const char* storageName);
  static void RemoveWorkerFromSlot(IRhSlottedProduction* production, std::int32_t slotIndex,
                                   RhEvent<IRhSlottedProduction*, std::int32_t>& changed,
                                   const char* storageName);
};

// Owns any number of productions, each under its own id. Interface is the base to implement, which
// lets slotted kinds put the wider slotted interface under the same code. Pointers handed out stay
// owned here and end with the production's removal.
template <class TProduction, class Interface = IRhProductionStorage>
class RhProductionStorageBase : public Interface {
 public:
  void AddProduction(std::unique_ptr<TProduction> production);
  void RemoveProduction(std::int32_t productionId);
  IRhProduction* TryGetProduction(std::int32_t id) const override { return GetProduction(id); }
  // Find gives the address of the stored unique_ptr, or null if the id is unknown, hence the check
  // before it is unwrapped.
  TProduction* GetProduction(std::int32_t productionId) const {
    const auto* found = _productions.Find(productionId);
    return found == nullptr ? nullptr : found->get();
  }
  // The productions in the order added.
  std::vector<TProduction*> Productions() const {
    std::vector<TProduction*> list;
    list.reserve(_productions.size());
    for (const auto& [id, production] : _productions) list.push_back(production.get());
    return list;
  }
  std::size_t Count() const { return _productions.size(); }

  RhEvent<TProduction*>& ProductionAdded() { return _productionAdded; }
  RhEvent<TProduction*>& ProductionRemoved() { return _productionRemoved; }
  RhEvent<RhSlotProductionStateChangeEvtParams>& SlotPausedEvent() { return _prodSlotPaused; }
  RhEvent<RhSlotProductionStateChangeEvtParams>& SlotStartedEvent() { return _prodSlotStarted; }
  // Only raises the event; neither the id nor the slot is checked against what is held.
  void NotifySlotStarted(std::int32_t productionId, std::int32_t slotIndex, std::int32_t workerId) {
    _prodSlotStarted.Raise({productionId, slotIndex, workerId, false});
  }
  void NotifySlotPaused(std::int32_t productionId, std::int32_t slotIndex, std::int32_t workerId,
                        bool notEnough) {
    _prodSlotPaused.Raise({productionId, slotIndex, workerId, notEnough});
  }

 protected:
  // Used as the prefix of this base's error messages.
  virtual const char* StorageName() const = 0;
  generic::OrderedMap<std::int32_t, std::unique_ptr<TProduction>> _productions;
  RhEvent<TProduction*> _productionAdded;
  RhEvent<TProduction*> _productionRemoved;
  RhEvent<RhSlotProductionStateChangeEvtParams> _prodSlotPaused;
  RhEvent<RhSlotProductionStateChangeEvtParams> _prodSlotStarted;
};

// Holds at most one production but offers the same members as the base above, so RhSlottedStorage
// can sit on either.
template <class TProduction, class Interface = IRhProductionStorage>
class RhSingleProductionStorageBase : public Interface {
 public:
  // Replaces whatever was held, without a removal event.
  void AddProduction(std::unique_ptr<TProduction> production) {
    // The old production is kept alive until the added event has been handled, so a listener that
    // still points to it can let go of it first.
    _previous = std::move(_production);
    _production = std::move(production);
    // Adding null empties the storage and raises nothing.
    if (_production) _productionAdded.Raise(_production.get());
    _previous.reset();
  }
  // The id is not looked at: whatever is held is taken out. The member is already empty when the
  // event is raised, and the production is destroyed on return, so listeners must not keep the
  // pointer.
  void RemoveProduction(std::int32_t) {
    std::unique_ptr<TProduction> removed = std::move(_production);
    if (removed) _productionRemoved.Raise(removed.get());
  }
  IRhProduction* TryGetProduction(std::int32_t id) const override { return Get(id); }
  TProduction* Production() const { return _production.get(); }
  // Null for an empty storage and for an id that does not match. Use Production() where the id
  // does not matter.
  TProduction* Get(std::int32_t id) const {
    return _production && _production->Id() == id ? _production.get() : nullptr;
  }
  // Gives a list of one or none, so code written for many productions works here unchanged.
  std::vector<TProduction*> Productions() const {
    if (!_production) return {};
    return {_production.get()};
  }

  RhEvent<TProduction*>& ProductionAdded() { return _productionAdded; }
  RhEvent<TProduction*>& ProductionRemoved() { return _productionRemoved; }
  RhEvent<RhSlotProductionStateChangeEvtParams>& SlotPausedEvent() { return _prodSlotPaused; }
  RhEvent<RhSlotProductionStateChangeEvtParams>& SlotStartedEvent() { return _prodSlotStarted; }
  void NotifySlotStarted(std::int32_t productionId, std::int32_t slotIndex, std::int32_t workerId) {
    _prodSlotStarted.Raise({productionId, slotIndex, workerId, false});
  }
  void NotifySlotPaused(std::int32_t productionId, std::int32_t slotIndex, std::int32_t workerId,
                        bool notEnough) {
    _prodSlotPaused.Raise({productionId, slotIndex, workerId, notEnough});
  }

 protected:
  std::unique_ptr<TProduction> _production;
  std::unique_ptr<TProduction> _previous;
  RhEvent<TProduction*> _productionAdded;
  RhEvent<TProduction*> _productionRemoved;
  RhEvent<RhSlotProductionStateChangeEvtParams> _prodSlotPaused;
  RhEvent<RhSlotProductionStateChangeEvtParams> _prodSlotStarted;
};

// Takes ownership of the production. A null pointer or an id already in use is logged and raises
// no event, and the production held under that id stays.
template <class TProduction, class Interface>
void RhProductionStorageBase<TProduction, Interface>::AddProduction(std::unique_ptr<TProduction> production) {
  if (!production) {
    RhCoreLog::LogError(std::string("[") + StorageName() + "] Cannot add null production");
    return;
  }
  // The id and the raw pointer are read before the move, since the unique_ptr can no longer be
  // relied on after it.
  std::int32_t id = production->Id();
  TProduction* added = production.get();
  if (!_productions.TryAdd(id, std::move(production))) {
    RhCoreLog::LogError(std::string("[") + StorageName() + "] production " + std::to_string(id) +
                        " already held");
    return;
  }
  _productionAdded.Raise(added);
}

template <class TProduction, class Interface>
void RhProductionStorageBase<TProduction, Interface>::RemoveProduction(std::int32_t productionId) {
  auto* found = _productions.Find(productionId);
  if (found == nullptr) return;
  // Moved out before the entry is erased, so the production lives through the removal event and is
  // destroyed on return. The pointer in found is no longer valid after Erase.
  std::unique_ptr<TProduction> removed = std::move(*found);
  _productions.Erase(productionId);
  _productionRemoved.Raise(removed.get());
}

// Slotted storages share their interface on top of either base.
template <class Base, class TProduction>
class RhSlottedStorage : public Base {
 public:
  // The overrides refer to virtuals that reach this class through Base, so Base must have been
  // given IRhSlottedProductionStorage as its Interface.
  RhEvent<IRhSlottedProduction*, std::int32_t>& AssignedWorkersChanged() override {
    return _assignedWorkersChanged;
  }
  // The this-> is required: Base depends on a template parameter, so a bare name would not be
  // looked up in it.
  RhEvent<RhSlotProductionStateChangeEvtParams>& ProdSlotPaused() override { return this->SlotPausedEvent(); }
  RhEvent<RhSlotProductionStateChangeEvtParams>& ProdSlotStarted() override {
    return this->SlotStartedEvent();
  }
  // Builds a new list because a vector of concrete pointers does not convert to one of interface
  // pointers.
  std::vector<IRhSlottedProduction*> GetAllProductions() const override {
    std::vector<IRhSlottedProduction*> all;
    for (TProduction* production : this->Productions()) all.push_back(production);
    return all;
  }

 protected:
  RhEvent<IRhSlottedProduction*, std::int32_t> _assignedWorkersChanged;
};

class RhLootProductionStorage final
    : public RhSlottedStorage<RhProductionStorageBase<RhLootProduction, IRhSlottedProductionStorage>,
                              RhLootProduction> {
 public:
  IRhSlottedProduction* TryGetSlottedProduction(std::int32_t id) const override { return GetProduction(id); }
  // An unknown id arrives at the helper as null and is logged there, so no check of its own is
  // needed.
  void AssignWorkerToSlot(std::int32_t workerId, std::int32_t productionId, std::int32_t slotIndex) override {
    ProductionSlotHelper::AssignWorkerToSlot(GetProduction(productionId), slotIndex, workerId,
                                             _assignedWorkersChanged, "RhLootProductionStorage");
  }
  void RemoveWorkerFromSlot(std::int32_t productionId, std::int32_t slotIndex) override {
    ProductionSlotHelper::RemoveWorkerFromSlot(GetProduction(productionId), slotIndex,
                                               _assignedWorkersChanged, "RhLootProductionStorage");
  }
  // The two notices have the signature of the loot performer's callbacks and turn an id and an
  // index into a full event by reading the slot.
  void NotifyProdSlotStarted(std::int32_t prodId, std::int32_t slotIndex);
  void NotifyProdSlotPaused(std::int32_t prodId, std::int32_t slotIndex);

 protected:
  const char* StorageName() const override { return "RhLootProductionStorage"; }
};

// Its notices take only a slot index, as the kitchen performer's callbacks do, and add the id of
// the kitchen held at that moment.
class RhKitchenProductionStorage final
    : public RhSlottedStorage<RhSingleProductionStorageBase<RhKitchenProduction, IRhSlottedProductionStorage>,
                              RhKitchenProduction> {
 public:
  IRhSlottedProduction* TryGetSlottedProduction(std::int32_t id) const override { return Get(id); }
  void AssignWorkerToSlot(std::int32_t workerId, std::int32_t productionId, std::int32_t slotIndex) override;
  void RemoveWorkerFromSlot(std::int32_t productionId, std::int32_t slotIndex) override;
  void NotifyProdSlotStarted(std::int32_t slotIndex);
  void NotifyProdSlotPaused(std::int32_t slotIndex);
  RhKitchenProduction* GetKitchenProd() const { return Production(); }
};

class RhHuntProductionStorage final
    : public RhSlottedStorage<RhSingleProductionStorageBase<RhHuntProduction, IRhSlottedProductionStorage>,
                              RhHuntProduction> {
 public:
  IRhSlottedProduction* TryGetSlottedProduction(std::int32_t id) const override { return Get(id); }
  void AssignWorkerToSlot(std::int32_t workerId, std::int32_t productionId, std::int32_t slotIndex) override;
  void RemoveWorkerFromSlot(std::int32_t productionId, std::int32_t slotIndex) override;
  // Called by the host when a worker reaches a hunt slot.
  void NotifyWorkplaceReached(std::int32_t prodId, std::int32_t slotIndex);
  // Raises WorkStarted, which is separate from the ProdSlotStarted event that slotted storages
  // share.
  void OnWorkStarted(std::int32_t prodId, std::int32_t slotIndex);
  RhEvent<RhHuntProduction*, std::int32_t>& ProdSlotReached() { return _prodSlotReached; }
  RhEvent<RhHuntProduction*, std::int32_t>& WorkStarted() { return _workStarted; }

 private:
  // Guards both hunt events, so their listeners receive a held production and an index within its
  // slots.
  bool Check(std::int32_t prodId, std::int32_t slotIndex, const char* what) const;
  RhEvent<RhHuntProduction*, std::int32_t> _prodSlotReached;
  RhEvent<RhHuntProduction*, std::int32_t> _workStarted;
};

class RhEateryProductionStorage final : public RhSingleProductionStorageBase<RhEateryProduction> {
 public:
  RhEateryProduction* EateryProd() const { return Production(); }
  // Called by the host when a worker reaches the eatery.
  void NotifyWorkerReachedSlot(std::int32_t workerId, std::int32_t productionId) {
    _workerReachedEatPoint.Raise(workerId, productionId);
  }
  RhEvent<std::int32_t, std::int32_t>& WorkerReachedEatPoint() { return _workerReachedEatPoint; }

 private:
  RhEvent<std::int32_t, std::int32_t> _workerReachedEatPoint;
};

class RhEnergyProductionStorage final : public RhProductionStorageBase<RhEnergyProduction> {
 public:
  std::size_t TotalWorkplaceCount() const;
  // ProductionAdded comes first, then the count event. The count event is raised even if the
  // production was refused, so listeners should read the total again and not add to a number of
  // their own. AddProduction called directly leaves the count event out.
  void Add(std::unique_ptr<RhEnergyProduction> prod) {
    AddProduction(std::move(prod));
    _totalWorkplaceCountChanged.Raise();
  }
  void Remove(std::int32_t prodId);
  // For changes to the WorkerSlots of a production already held, which the storage has no way to
  // notice.
  void NotifyWorkplaceCountChanged() { _totalWorkplaceCountChanged.Raise(); }
  RhEvent<>& TotalWorkplaceCountChanged() { return _totalWorkplaceCountChanged; }

 protected:
  const char* StorageName() const override { return "RhEnergyProductionStorage"; }

 private:
  RhEvent<> _totalWorkplaceCountChanged;
};

class RhModifierProductionStorage final : public RhProductionStorageBase<RhModifierProduction> {
 public:
  // Adds a log entry to the base removal; ProductionRemoved is the only event raised.
  void Remove(std::int32_t prodId);
  RhModifierProduction* TryGetProductionForTarget(RhModifierTarget target) const;
  void NotifyActiveSlotsChanged(std::int32_t prodId);
  // Raised only through NotifyActiveSlotsChanged, so code that changes a production's active slots
  // has to call that itself.
  RhEvent<RhModifierProduction*>& ActiveSlotsChanged() { return _activeSlotsChanged; }

 protected:
  const char* StorageName() const override { return "RhModifierProductionStorage"; }

 private:
  RhEvent<RhModifierProduction*> _activeSlotsChanged;
};

}  // namespace orvik::idle_builder
