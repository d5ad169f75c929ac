#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "generic/json/json.h"
#include "generic/routines/steps.h"
#include "model/networking/networking_exception.h"
#include "platform/http/http_message.h"

namespace orvik::generic {
class IClock;
}
namespace orvik::platform {
class HttpClient;
class Preferences;
}  // namespace orvik::platform
namespace orvik::model {
class IErrorHandler;
class NetworkingParams;
}  // namespace orvik::model

namespace orvik::app {

class BootstrapConfig;

// One start-up analytics event: its state name, an error text and a value.
using StartupTrack = std::function<void(const std::string& state, const std::string& error, float value)>;

// What fetching the bootstrap configuration needs: the HTTP client, the networking parameters it sets,
// the device's preferences (written directly), the clock and the configuration it fills.
struct BootstrapServices {
  platform::HttpClient* Http = nullptr;
  model::NetworkingParams* Params = nullptr;
  platform::Preferences* Prefs = nullptr;
  const generic::IClock* Clock = nullptr;
  BootstrapConfig* Config = nullptr;
  StartupTrack Track;
  // Told of every failed attempt, for the statistics event; a warning is logged in any case.
  std::function<void(const model::NetworkingException& error, int tries)> Failed;
  // Given the HTTP log level of a restored reply.
  std::function<void(std::int32_t level)> LogLevel;
  // The pause after a failed attempt before the next one, in real seconds.
  double RetryPause = 1.0;
};

// Fetches the bootstrap configuration from the build's bootstrap addresses in turn, remembering the
// last one that answered, until a reply restores.
class BootstrapTask {
 public:
  static constexpr int RequestPeriod = 5;
  static constexpr const char* PrefsKey = "BOOTSTRAP_INDEX";
  static constexpr const char* DateKey = "BOOTSTRAP_TIME";

  // The address of the current or last attempt.
  static std::string BootstrapUrl;

  // Retries without limit, behind the error handler once every address has failed; ends at once when
  // the game server's address is already known.
  static generic::Steps RunStatic(BootstrapServices services, model::IErrorHandler* handler);
  // One request to BootstrapUrl; calls exactly one of the callbacks. The reply given to `onResult` is
  // null when the body is JSON but not an object.
  static generic::Steps Request(BootstrapServices services, bool newbie,
                                std::function<void(model::NetworkingException)> onError,
                                std::function<void(const generic::Json* reply)> onResult);
  static std::optional<platform::HttpRequest> CreateRequest(const model::NetworkingParams& params,
                                                            const std::string& url, bool newbie);

  static int GetBootstrapsCount();
  static std::string GetBootstrapUrl(int index);
  static void OnBootstrapFailed(const BootstrapServices& services, const model::NetworkingException& error,
                                int tries);
};

}  // namespace orvik::app
