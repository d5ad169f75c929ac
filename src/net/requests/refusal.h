#pragma once

#include "framework/events/notifier.h"
#include "model/events/event_groups.h"
#include "net/requests/request_task.h"

namespace orvik::net {

class IRequestController;

// Whether the game goes on from a failure: the server answered and turned the request down (a status
// of 400 to 599), short of the statuses that end or hold the session (401, 440, 451, 490, 491, 494,
// 521), which stop the game whoever sent the request. A lost connection, a request aborted with the
// others and an answer the game could not read are no refusals.
bool GoesOnFrom(const model::NetworkingException& failure);

// Whether a task was stopped along with the others by a failure or a game stop that is told already:
// its own handler has nothing more to tell or stop.
bool StoppedWithTheOthers(const model::NetworkingException& failure);

// Tells the player why the server turned a request down (`RequestEvents::RequestRefused`).
void TellRefusal(framework::INotifier<model::INetworkingEvent>& notifier,
                 const model::NetworkingException& error);

// A request the game goes on from when the server refuses it: the refusal is told to the player and
// the caller, which sees the task failed, keeps nothing of what was refused; a task stopped with the
// others is left to the stop that did it, and any other failure stops the requests and the game, as
// a request without a handler of its own would.
void GoOnWhenRefused(RequestTask& task, IRequestController& controller,
                     framework::INotifier<model::INetworkingEvent>& notifier);

// The common reading of a failure that a request's own handler did not take: a refusal the game goes
// on from is told, a task stopped with the others is left to the stop that did it, and any other
// failure stops the requests and the game.
void TellOrStop(const model::NetworkingException& failure, IRequestController& controller,
                framework::INotifier<model::INetworkingEvent>& notifier);

// A read that the player may have asked for or that the game makes in passing: when `asked` (behind the
// spinner, as a screen opens or the player chooses), a refusal is told as `GoOnWhenRefused` tells it;
// in passing it goes unsaid, since a popup would come at every refresh. A lost connection stops the
// game either way.
void TellWhenAsked(RequestTask& task, IRequestController& controller,
                   framework::INotifier<model::INetworkingEvent>& notifier, bool asked);

// Tells a failure that a route reads as news of its own (a clan's kick); false for one it leaves to
// the common reading.
using TellsOwnRefusal = bool (*)(framework::INotifier<model::INetworkingEvent>& notifier,
                                 const model::NetworkingException& error);
// The handler under every request that reads its refusals: `own` may take a failure first; then a
// refusal the game goes on from is told when `goOn`, a task stopped with the others is left to the stop
// that did it, and any other failure stops the requests and the game.
void HandleRefusals(RequestTask& task, IRequestController& controller,
                    framework::INotifier<model::INetworkingEvent>& notifier, bool goOn,
                    TellsOwnRefusal own = nullptr);

}  // namespace orvik::net
