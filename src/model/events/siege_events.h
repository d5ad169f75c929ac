#pragma once

#include <cstdint>
#include <memory>

#include "framework/events/event.h"
#include "model/events/event_groups.h"

namespace orvik::model {

struct SiegeAttackData;
struct SiegeRefillData;

// The events of the SiegeEvents family: an attack of the boss siege.
struct SiegeEvents {
  struct OnAttack : framework::Event<ISiegeEvent, bool> {};
};

// The events of the SiegeResponseEvents family: the answers of siege, lair and labyrinth attacks.
struct SiegeResponseEvents {
  struct AttackSiegeResult
      : framework::Event<ISiegeEvent, std::shared_ptr<const SiegeAttackData>, std::int32_t> {};
  struct AttackLairSiegeResult
      : framework::Event<ISiegeEvent, std::shared_ptr<const SiegeAttackData>, std::int32_t> {};
  struct AttackLabyrinthResult
      : framework::Event<ISiegeEvent, std::shared_ptr<const SiegeAttackData>, std::int32_t> {};
  struct RefillUpdate : framework::Event<ISiegeEvent, std::shared_ptr<const SiegeRefillData>> {};
  struct LairRefillUpdate : framework::Event<ISiegeEvent, std::shared_ptr<const SiegeRefillData>> {};
  struct LabyrinthRefillUpdate : framework::Event<ISiegeEvent, std::shared_ptr<const SiegeRefillData>> {};
};

}  // namespace orvik::model
