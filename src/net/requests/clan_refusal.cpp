#include "net/requests/clan_refusal.h"

#include <memory>

#include "model/events/request_events.h"
#include "model/networking/networking_exception.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"

namespace orvik::net {

void TellClanRefusal(framework::INotifier<model::INetworkingEvent>& notifier,
                     const model::NetworkingException& error) {
  notifier.Notify<model::RequestEvents::ClanRouteRefused>(
      std::make_shared<const model::NetworkingException>(error));
}

void TreatClanRefusalAsKick(RequestTask& task, IRequestController& controller,
                            framework::INotifier<model::INetworkingEvent>& notifier) {
  task.AddErrorHandler(RequestTask::ErrorHandler::Closure(
      [controller = &controller, notifier = &notifier](const model::NetworkingException& error) {
        if (error.StatusCode == 403 || error.StatusCode == 404) {
          TellClanRefusal(*notifier, error);
          return;
        }
        // A second stop would tell the networking error again, over the ban or the other device's
        // notice that the first one showed.
        if (StoppedWithTheOthers(error)) return;
        controller->Abort(error, true);
      }));
}

void TreatClanRefusalAsKickOrGoOn(RequestTask& task, IRequestController& controller,
                                  framework::INotifier<model::INetworkingEvent>& notifier) {
  task.AddErrorHandler(RequestTask::ErrorHandler::Closure(
      [controller = &controller, notifier = &notifier](const model::NetworkingException& error) {
        if (error.StatusCode == 403 || error.StatusCode == 404) {
          TellClanRefusal(*notifier, error);
          return;
        }
        if (GoesOnFrom(error)) {
          TellRefusal(*notifier, error);
          return;
        }
        if (StoppedWithTheOthers(error)) return;
        controller->Abort(error, true);
      }));
}

}  // namespace orvik::net
