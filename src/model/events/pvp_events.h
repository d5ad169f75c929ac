/*
 * Event types that follow a battle from its setup through abilities and timers to its end, all in
 * the IPVPEvent group. Arena battles have their own start and finish types, so a handler
 * interested in both kinds must handle both.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "framework/events/event.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"

namespace orvik::config {
// The declaration has to sit in orvik::config; inside orvik::model it would introduce a different
// enum of the same name.
enum class PVPExpendableType : std::int32_t;
}  // namespace orvik::config

namespace orvik::model {

class IPVPInfo;
class PVPInitializedEventArgs;
enum class VersusOutcome : std::int32_t;

// The events of the PVPEvents family.
struct PVPEvents {
  struct PVPInitialized : framework::Event<IPVPEvent, std::shared_ptr<const PVPInitializedEventArgs>> {};
  struct PVPEncountered : framework::Event<IPVPEvent> {};
  struct PVPBattleStarted : framework::Event<IPVPEvent> {};
  struct ArenaPVPBattleStarted : framework::Event<IPVPEvent> {};
  // The pointee is not const here, unlike in PVPInitialized, so a change made by one holder is
  // seen by the others that share the object.
  struct PVPFinished : framework::Event<IPVPEvent, std::shared_ptr<IPVPInfo>> {};
  struct ArenaPVPFinished : framework::Event<IPVPEvent, VersusOutcome> {};
  // Both values are doubles, so swapping them still compiles; sender and handler must keep the
  // same order.
  struct PVPTimerUpdated : framework::Event<IPVPEvent, double, double> {};
  // The expendable's type comes first so that one event serves every expendable, and a handler
  // must check it before using the time.
  struct PVPExpendableTimerUpdated : framework::Event<IPVPEvent, config::PVPExpendableType, double> {};
  struct PVPExpendableUsed : framework::Event<IPVPEvent, config::PVPExpendableType> {};
  struct PVPAbilityProc : framework::Event<IPVPEvent, PVPAbilityProcArgs> {};
  struct VersusAbilityFinished : framework::Event<IPVPEvent, VersusAbilityFinishedArgs> {};
  struct PVPAbilityStop : framework::Event<IPVPEvent> {};
};

}  // namespace orvik::model
