#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "framework/events/event.h"
#include "generic/enums/enums.h"
#include "model/events/event_groups.h"
#include "model/session/session_enums.h"

namespace orvik::model {

// What changed in a chat channel.
ORVIK_ENUM(ChatUpdate, std::int32_t, Unimplemented = 0, NewMessages = 1, History = 2, Translation = 3,
           PlayerBlocked = 4, PlayerUnblocked = 5)

// The events of the ChatEvents family.
struct ChatEvents {
  using Update = ChatUpdate;
  // None when the reply carried no counts.
  struct OnlineReceived
      : framework::Event<INetworkingEvent, std::optional<std::map<ChatType, std::int32_t>>> {};
  struct MessagesUpdated : framework::Event<INetworkingEvent, ChatType, ChatUpdate> {};
  struct WithoutNewMessages : framework::Event<INetworkingEvent, ChatType> {};
  struct RequestFailed : framework::Event<INetworkingEvent, ChatType> {};
};

}  // namespace orvik::model
