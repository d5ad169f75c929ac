#pragma once

#include "framework/events/notifier.h"
#include "model/events/event_groups.h"
#include "net/requests/request_task.h"

namespace orvik::net {

class IRequestController;

// Tells the refusal of a route his clan owns as the possible news of a kick, for the clan's profile to
// confirm; the caller keeps its own handling of the refusal (a screen's message, a result event).
void TellClanRefusal(framework::INotifier<model::INetworkingEvent>& notifier,
                     const model::NetworkingException& error);

// A route of the player's own clan answers 403 (no longer a member) or 404 (the clan is gone) once he
// was sent away while he plays. That is the news of the kick, which the clan's profile confirms, and
// not a failure that stops the game: the refusal is told as such, and every other failure stops the
// requests as a request without a handler of its own would.
void TreatClanRefusalAsKick(RequestTask& task, IRequestController& controller,
                            framework::INotifier<model::INetworkingEvent>& notifier);

// The same for a request the game goes on from when the server refuses it otherwise: that refusal is
// told (`GoOnWhenRefused`), and only a lost connection or the session's end stops the requests.
void TreatClanRefusalAsKickOrGoOn(RequestTask& task, IRequestController& controller,
                                  framework::INotifier<model::INetworkingEvent>& notifier);

}  // namespace orvik::net
