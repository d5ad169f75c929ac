/*
 * Event types that spread session data over the game: one carries the reply as JSON, and others
 * hand typed pieces to the parts that use them. Maps travel by value in the payload types, while
 * the science modifiers go as a shared pointer to const data.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "framework/events/event.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "model/events/event_groups.h"
#include "model/session/session_enums.h"
#include "model/session/session_records.h"

namespace orvik::model {

struct ScienceModifiers;
struct WorldMapEventState;

// The events of the NetworkingSessionEvents family.
struct NetworkingSessionEvents {
  struct SessionRequested : framework::Event<INetworkingEvent> {};
  struct SessionDataReceived : framework::Event<INetworkingEvent, generic::Json> {};
  struct ChangePaymentType : framework::Event<INetworkingEvent, PaymentType> {};
  struct ChangeLabyrinthState : framework::Event<INetworkingEvent, bool> {};
  // WorldMapEventState is only declared above, so code that builds or reads the second map must
  // include its definition.
  struct UpdateCaves : framework::Event<INetworkingEvent, std::map<std::int32_t, std::int32_t>,
                                        std::map<std::int32_t, WorldMapEventState>> {};
  struct UpdateClickerBonuses
      : framework::Event<INetworkingEvent, std::map<std::int32_t, generic::DateTime>> {};
  // Each T makes a separate event type, so a handler of ApplySessionData for one T is not a
  // handler for another. Sender and handler must name exactly the same T.
  template <class T>
  struct ApplySessionData : framework::Event<INetworkingEvent, T> {};
  struct UpdateModifiers : framework::Event<INetworkingEvent, Modifiers> {};
  // The shared pointer lets this header do with a forward declaration of ScienceModifiers.
  struct UpdateScienceModifiers
      : framework::Event<INetworkingEvent, std::shared_ptr<const ScienceModifiers>> {};
};

}  // namespace orvik::model
