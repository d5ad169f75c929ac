#pragma once
// A count of the failures that stop the game behind the networking error's popup, for a play test
// that holds that nothing stopped the game while it played on.
#include <memory>
#include <string>
#include <utility>

#include "framework/events/notifier.h"
#include "model/events/event_groups.h"
#include "model/events/request_events.h"
#include "model/networking/networking_exception.h"

namespace orvik::app::testing {

// Counts the failures that stop the game behind the networking error's popup, while it lives.
class StopsCounted {
 public:
  explicit StopsCounted(framework::INotifier<model::INetworkingEvent>* notifier)
      : _notifier(notifier),
        _handler(model::RequestEvents::NetworkingError::Handler::Closure(
            [this](std::shared_ptr<const model::NetworkingException> error) {
              ++count;
              if (error) told += error->what() + std::string("; ");
            })) {
    _notifier->Subscribe<model::RequestEvents::NetworkingError>(_handler);
  }
  ~StopsCounted() { End(); }
  // Listens no more, as it must before the game it listens to stops.
  void End() {
    if (_notifier != nullptr)
      std::exchange(_notifier, nullptr)->Unsubscribe<model::RequestEvents::NetworkingError>(_handler);
  }
  StopsCounted(const StopsCounted&) = delete;
  StopsCounted& operator=(const StopsCounted&) = delete;

  int count = 0;
  std::string told;

 private:
  framework::INotifier<model::INetworkingEvent>* _notifier;
  model::RequestEvents::NetworkingError::Handler _handler;
};

}  // namespace orvik::app::testing
