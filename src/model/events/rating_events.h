/*
 * Event types for the rating boss fight in the IRatingEvent group: its setup, and a hero killed by
 * the boss.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "framework/events/event.h"
#include "model/events/event_groups.h"

namespace orvik::model {

class IRatingBossEntry;
class RatingBossFightInitializedEventArgs;

// The events of the RatingEvents family.
struct RatingEvents {
  struct RatingBossFightInitialized
      : framework::Event<IRatingEvent, std::shared_ptr<const RatingBossFightInitializedEventArgs>> {};
  // The boss entry is a raw pointer, so a handler that stores it does not keep the entry alive.
  struct RatingBossKilledHero : framework::Event<IRatingEvent, IRatingBossEntry*, std::int32_t> {};
};

}  // namespace orvik::model
