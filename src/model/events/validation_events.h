/*
 * Declares event types that tie the IValidationEvent group to the payload, if there is one, that
 * goes with each event. The hero list and the game save travel as a shared_ptr to const data, so
 * receivers can hold the same object without copying it and cannot change it through that pointer.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/loot/loot_data.h"
#include "framework/events/event.h"
#include "model/events/event_groups.h"

namespace orvik::model {

// Forward declarations are enough because the two types are named only inside shared_ptr payloads;
// code that reads those payloads needs the full definitions.
struct GameSave;
struct HeroData;

// The events of the ValidationEvents family: the progress sync and what its answers carry.
struct ValidationEvents {
  struct ValidationFinished : framework::Event<IValidationEvent, bool> {};
  struct ValidationResponseReceived : framework::Event<IValidationEvent> {};
  struct HeroesReceived : framework::Event<IValidationEvent, std::shared_ptr<const std::vector<HeroData>>> {};
  struct ScienceSeedReceived : framework::Event<IValidationEvent, std::int64_t> {};
  struct SaveEventRequested : framework::Event<IValidationEvent> {};
  struct ValidationPrepared : framework::Event<IValidationEvent> {};
  struct LootUpdate : framework::Event<IValidationEvent, std::vector<config::LootData>> {};
  struct PendingLootStatus : framework::Event<IValidationEvent, bool> {};
  struct PendingAchievementsStatus : framework::Event<IValidationEvent, bool> {};
  struct LootDelted : framework::Event<IValidationEvent, std::vector<config::LootData>> {};
  struct RecallPartyResult : framework::Event<IValidationEvent, std::int32_t> {};
  struct TimeWarpResult : framework::Event<IValidationEvent, std::shared_ptr<const GameSave>> {};
};

}  // namespace orvik::model
