// The records that pass between the production framework, the kinds and their performers.
#pragma once

#include <cstdint>
#include <memory>

#include "idle_builder/clock/game_clock.h"
#include "idle_builder/config/config_records.h"
#include "idle_builder/core/rh_time.h"

namespace orvik::idle_builder {

class RhLootStorage;
class IRhWorkerStorage;

// What one cycle takes, lasts and yields; copies share the lists.
struct RhProductionParams {
  std::shared_ptr<const RhOutputList> Output;
  double RequiredSecs = 0;
  std::shared_ptr<const RhLootCountList> RequiredLoot;
};

// What a modifier production takes and yields per real second at its active slot count.
struct RhModifierProductionParams {
  std::uint8_t ActiveSlots = 0;
  std::shared_ptr<const RhLootCountList> RequiredLootInSecond;
  double OutputValue = 0;
};

// The moment a performer runs at.
struct RhProductionContext {
  RhSpan RealTime = 0;
  RhActivityType CurrentActivity = RhActivityType::None;
  RhLootStorage* LootStorage = nullptr;
  IRhWorkerStorage* WorkerStorage = nullptr;
};

enum class RhModifierFlags : std::int32_t { None = 0, Output = 1, Time = 2, Both = 3 };

constexpr bool HasFlag(RhModifierFlags flags, RhModifierFlags flag) {
  return (static_cast<std::int32_t>(flags) & static_cast<std::int32_t>(flag)) != 0;
}

class IRhProductionParameterCalculator {
 public:
  virtual ~IRhProductionParameterCalculator() = default;
  virtual RhProductionParams Calculate(std::int32_t productionId, std::int64_t configId,
                                       RhModifierFlags flags) const = 0;
};

}  // namespace orvik::idle_builder
