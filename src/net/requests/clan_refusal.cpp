/*
 * Sorts the refusals of clan routes: 403 and 404 are told as a possible kick, and the rest is left
 * to HandleRefusals. Both public treatments pass it the same TellKick and differ only in the flag
 * that lets the game go on.
 */
#include "net/requests/clan_refusal.h"

#include <memory>

#include "model/events/request_events.h"
#include "model/networking/networking_exception.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"

namespace orvik::net {

void TellClanRefusal(framework::INotifier<model::INetworkingEvent>& notifier,
                     const model::NetworkingException& error) {
  // The event gets its own shared copy, so listeners may keep the error after the handler has
  // returned.
  notifier.Notify<model::RequestEvents::ClanRouteRefused>(
      std::make_shared<const model::NetworkingException>(error));
}

namespace {

bool TellKick(framework::INotifier<model::INetworkingEvent>& notifier,
              const model::NetworkingException& error) {
  // False means not handled here: a 500 tells no kick and falls to the general treatment.
  if (error.StatusCode != 403 && error.StatusCode != 404) return false;
  TellClanRefusal(notifier, error);
  return true;
}

}  // namespace

void TreatClanRefusalAsKick(RequestTask& task, IRequestController& controller,
                            framework::INotifier<model::INetworkingEvent>& notifier) {
  HandleRefusals(task, controller, notifier, false, &TellKick);
}

void TreatClanRefusalAsKickOrGoOn(RequestTask& task, IRequestController& controller,
                                  framework::INotifier<model::INetworkingEvent>& notifier) {
  HandleRefusals(task, controller, notifier, true, &TellKick);
}

}  // namespace orvik::net
