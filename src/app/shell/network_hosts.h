#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "generic/json/json.h"
#include "generic/lifetime/tracked.h"
#include "generic/time/clock.h"
#include "generic/time/date_time.h"
#include "model/time/date_time_provider.h"
#include "net/requests/account_access.h"
#include "net/session/clicker_session_controller.h"
#include "net/session/common_session_controller.h"
#include "net/sync/validation_controller.h"

namespace orvik::app {

// The backend SDK's main account as the request controller reads it: its token, the device id and
// the refresh of the account.
class SdkAccountAccess final : public net::IAccountAccess {
 public:
  net::Credentials CurrentCredentials() const override;
  bool Authenticated() const override;
  std::shared_ptr<ostrel::ITask> RefreshMainAccount() override;
};

// What the session start reads of this device and install.
class DesktopSessionHost final : public net::ISessionHost {
 public:
  std::string DeviceName() const override;
  std::string Locale() const override;
  std::string Provider() const override;
  std::int64_t AccountGroupId() const override;
  std::optional<std::string> LanguageCode() const override;
  net::SessionDeviceFacts DeviceFacts() override;
};

// What the progress sync reads of the game: the times of the session and the save to attach.
class GameValidationHost final : public net::IValidationHost, public generic::Tracked {
 public:
  // `time` gives the game's server-time estimate once it exists; until then the wall clock serves
  // and the session clocks read 0.
  explicit GameValidationHost(const generic::IClock& clock,
                              std::function<const model::IDateTimeProvider*()> time = {})
      : _clock(clock), _time(std::move(time)) {}
  generic::DateTime OnlineSyncTime() const override;
  float TimeSinceSessionStart() const override;
  float TimeSinceLoadComplete() const override;
  std::optional<generic::Json> PrepareSave() override { return _prepare ? _prepare() : std::nullopt; }
  int ValidationPackage() const override { return 10; }
  // The game context gives how its save is made while it lives; without one a state event is empty.
  void SetSavePreparer(std::function<std::optional<generic::Json>()> prepare) {
    _prepare = std::move(prepare);
  }

 private:
  const model::IDateTimeProvider* Time() const { return _time ? _time() : nullptr; }

  const generic::IClock& _clock;
  std::function<const model::IDateTimeProvider*()> _time;
  std::function<std::optional<generic::Json>()> _prepare;
};

// What the session controller reads of the backend account and tells the analytics.
class SdkClickerSessionHost final : public net::IClickerSessionHost {
 public:
  bool AccountJustCreated() const override;
  void SetAnalyticsGroup(const std::string&, const std::string&) override {}
};

// The device's clock, that the game reads the date and its time since start from: the system's, unless
// the game was started with another.
generic::IClock& GameClock();
// Makes `clock` the device's clock from here on; none gives back the system's.
void UseGameClock(generic::IClock* clock);

}  // namespace orvik::app
