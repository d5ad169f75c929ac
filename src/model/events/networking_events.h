/*
 * Event types that carry news from networking to the rest of the game: sign-in, clan membership,
 * server time, saves, warps and mail counts. Larger records travel as shared pointers to const
 * data, so handlers share one object and cannot change it through the pointer. Events without a
 * payload only signal that something happened, and the handler reads the new state itself.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "framework/events/event.h"
#include "generic/time/date_time.h"
#include "model/events/event_groups.h"

namespace orvik::model {

// The payloads hold only pointers to these types, so declarations suffice here; a handler that
// looks inside one must include its definition.
struct DarkRitualData;
struct GameSave;
class IClan;
class NetworkingException;
struct WarpData;

// The events of the NetworkingEvents family.
struct NetworkingEvents {
  struct Authenticated : framework::Event<INetworkingEvent> {};
  struct PlayerLeftClan : framework::Event<INetworkingEvent> {};
  // A raw pointer expresses no ownership: a handler must not delete the clan, and keeping the
  // pointer does not keep the clan alive.
  struct PlayerJoinedClan : framework::Event<INetworkingEvent, IClan*> {};
  struct PlayerCreatedClan : framework::Event<INetworkingEvent, IClan*> {};
  struct ProfileUpdated : framework::Event<INetworkingEvent> {};
  struct ServerTimeReceived : framework::Event<INetworkingEvent, generic::DateTime, bool> {};
  struct GameSaveReceived : framework::Event<INetworkingEvent, std::shared_ptr<const GameSave>> {};
  struct TimeWarped : framework::Event<INetworkingEvent, std::shared_ptr<const WarpData>> {};
  // Has the same payload type as TimeWarped, so only the event type tells the two moments apart.
  struct TimeWarpFinished : framework::Event<INetworkingEvent, std::shared_ptr<const WarpData>> {};
  struct DarkRitualOccured : framework::Event<INetworkingEvent, std::shared_ptr<const DarkRitualData>> {};
  // The exception arrives as data in a shared pointer and is not thrown at the handler.
  struct UpdateInProgress : framework::Event<INetworkingEvent, std::shared_ptr<const NetworkingException>> {};
  struct UnreadMailCountReceived : framework::Event<INetworkingEvent, std::int32_t> {};
  struct NewMailCountReceived : framework::Event<INetworkingEvent, std::int32_t> {};
  struct LinkOauthCommandFinished : framework::Event<INetworkingEvent> {};
  struct AccountLinksUpdated : framework::Event<INetworkingEvent> {};
  struct CampUpdated : framework::Event<INetworkingEvent> {};
  struct MainSDKInitialized : framework::Event<INetworkingEvent> {};
};

}  // namespace orvik::model
