#include "net/requests/refusal.h"

#include <memory>
#include <string_view>

#include "model/events/request_events.h"
#include "model/networking/networking_exception.h"
#include "net/requests/request_controller.h"

namespace orvik::net {

namespace {

constexpr std::string_view AbortedPrefix = "Aborted by ";

}  // namespace

bool GoesOnFrom(const model::NetworkingException& failure) {
  const std::int32_t status = failure.StatusCode;
  if (status < 400 || status > 599) return false;
  switch (status) {
    case 401:  // the session or the token is gone: a new start brings them back
    case 440:  // the server asks for a reconnection
    case 444:  // aborted by the client
    case 451:  // banned
    case 490:  // this build is too old
    case 491:  // the game was opened on another device
    case 494:  // the account is deleted
    case 521:  // the server is being updated
      return false;
    default:
      return true;
  }
}

bool StoppedWithTheOthers(const model::NetworkingException& failure) {
  return failure.Message().starts_with(AbortedPrefix);
}

void TellRefusal(framework::INotifier<model::INetworkingEvent>& notifier,
                 const model::NetworkingException& error) {
  notifier.Notify<model::RequestEvents::RequestRefused>(
      std::make_shared<const model::NetworkingException>(error));
}

void TellOrStop(const model::NetworkingException& failure, IRequestController& controller,
                framework::INotifier<model::INetworkingEvent>& notifier) {
  if (GoesOnFrom(failure)) {
    TellRefusal(notifier, failure);
    return;
  }
  // A second stop would tell the networking error again, over the ban or the other device's notice
  // that the first one showed.
  if (StoppedWithTheOthers(failure)) return;
  controller.Abort(failure, true);
}

void GoOnWhenRefused(RequestTask& task, IRequestController& controller,
                     framework::INotifier<model::INetworkingEvent>& notifier) {
  HandleRefusals(task, controller, notifier, true);
}

void TellWhenAsked(RequestTask& task, IRequestController& controller,
                   framework::INotifier<model::INetworkingEvent>& notifier, bool asked) {
  HandleRefusals(
      task, controller, notifier, asked,
      asked ? nullptr
            : +[](framework::INotifier<model::INetworkingEvent>&, const model::NetworkingException& error) {
                return GoesOnFrom(error);
              });
}

void HandleRefusals(RequestTask& task, IRequestController& controller,
                    framework::INotifier<model::INetworkingEvent>& notifier, bool goOn, TellsOwnRefusal own) {
  task.AddErrorHandler(RequestTask::ErrorHandler::Closure(
      [controller = &controller, notifier = &notifier, goOn, own](const model::NetworkingException& error) {
        if (own != nullptr && own(*notifier, error)) return;
        if (goOn) {
          TellOrStop(error, *controller, *notifier);
          return;
        }
        // A second stop would tell the networking error again, over the ban or the other device's
        // notice that the first one showed.
        if (StoppedWithTheOthers(error)) return;
        controller->Abort(error, true);
      }));
}

}  // namespace orvik::net
