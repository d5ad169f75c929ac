#pragma once

#include <cstdint>

#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/time/date_time.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"

namespace orvik::platform {
class Preferences;
}  // namespace orvik::platform

namespace orvik::net {

class IValidationController;

// The one flag that says whether the game is online with its server, and the device's session count.
class IOnlineController {
 public:
  virtual ~IOnlineController() = default;
  virtual bool Connected() const = 0;
  virtual void Connect() = 0;
  virtual void Disconnect() = 0;
  virtual std::int32_t SessionsCounter() const = 0;
};

class OnlineController final : public IOnlineController, public generic::Tracked {
 public:
  static constexpr const char* SessionCounterKey = "DEVICE_SESSION_COUNTER";

  OnlineController(IValidationController& validation, platform::Preferences& preferences);

  bool Connected() const override { return _connected; }
  void Connect() override;
  void Disconnect() override;
  std::int32_t SessionsCounter() const override;
  generic::DateTime SessionTime() const { return _sessionTime; }

  // Goes offline when the game stops and keeps the server time of each session start.
  void Please(bool subscribe, framework::INotifier<framework::IGlobalEvent>& global,
              framework::INotifier<model::INetworkingEvent>& networking);
  void OnGameStopped(model::StopArgs args);
  void OnServerTimeReceived(generic::DateTime time, bool start);

 private:
  IValidationController& _validation;
  platform::Preferences& _preferences;
  bool _connected = false;
  generic::DateTime _sessionTime;
};

}  // namespace orvik::net
