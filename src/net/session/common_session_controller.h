#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/split/platform_split.h"
#include "framework/events/notifier.h"
#include "generic/json/json.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/routine_executor.h"
#include "generic/time/date_time.h"
#include "model/events/event_groups.h"
#include "model/networking/networking_exception.h"
#include "model/networking/networking_params.h"

namespace orvik::net {

class IRequestController;

// The small session identity kept from the session reply.
struct CommonSessionData {
  static constexpr std::string_view SessionKey = "session_id";
  static constexpr std::string_view SeedKey = "seed";
  static constexpr std::string_view XrandKey = "xrand";
  static constexpr std::string_view OpenIdKey = "open_id";
  static constexpr std::string_view DdalgKey = "ddalg";
  static constexpr std::string_view FirstSessionKey = "first_session";
  static constexpr std::string_view ProfileKey = "profile";
  static constexpr std::string_view FirstProfileKey = "account_first";

  std::optional<std::string> SessionId;
  std::int32_t Seed = 1;
  std::int32_t OpenId = 1;
  std::int32_t Xrand = 1;
  std::int32_t Ddalg = 1;
  bool FirstSession = false;
  bool FirstProfile = false;

  static std::optional<CommonSessionData> Parse(const generic::Json& reply);
};

// The web portal's provider name and platform id, set by the portal integration of the browser edition.
struct CommonDataProfile {
  static std::optional<std::string>& WebProviderName();
  static std::optional<std::string>& WebPlatformId();
  static void SetWebProvider(std::string name) { WebProviderName() = std::move(name); }
  static void SetPlatformId(std::string platformId) { WebPlatformId() = std::move(platformId); }
};

// The "provider" a session start reports for a store edition; throws NotImplementedError for an
// edition that has no provider.
std::string ProviderValue(engine::Platform platform);

// The install and device facts a session start reports in its metadata.
struct SessionDeviceFacts {
  std::optional<std::string> InstallerName;  // none when the platform does not say
  std::string BundleId;
  double DisplayPpi = 0;
  std::string AppVersion;
  std::optional<std::string> AdvertisingId;  // none until the platform has answered
  std::string ConversionData;                // install-attribution conversion data as JSON text
  std::string ConversionKey;
  std::string WebConversionData;         // the web portal's conversion data as JSON text
  std::optional<std::string> DeviceUid;  // the backend SDK's stored "uuid"
};

// What a session start reads of the device, the install and the player's choices.
class ISessionHost {
 public:
  virtual ~ISessionHost() = default;
  virtual std::string DeviceName() const = 0;
  virtual std::string Locale() const = 0;
  // The store the build is for: "android", "ios", "steam", "standalone" and so on.
  virtual std::string Provider() const = 0;
  // -1 while no account group is chosen.
  virtual std::int64_t AccountGroupId() const = 0;
  virtual std::optional<std::string> LanguageCode() const = 0;
  virtual SessionDeviceFacts DeviceFacts() = 0;
  // The install-attribution user id; empty while the attribution service has none.
  virtual std::string AttributionUserId() { return {}; }
  // Lets the attribution service add its own keys to the metadata before the device id is written.
  virtual void FormAttributionData(generic::Json& /*meta*/) {}
};

// Opens a game session with the server and keeps its identity.
class ICommonSessionController {
 public:
  using ErrorHandler = std::function<void(const model::NetworkingException&)>;
  virtual ~ICommonSessionController() = default;
  virtual generic::DateTime SessionStartTime() const = 0;
  virtual bool IsFirstSession() const = 0;
  virtual bool IsFirstProfile() const = 0;
  virtual std::int32_t Seed() const = 0;
  virtual bool SessionStarted() const = 0;
  virtual generic::Steps StartSessionRoutine(bool checkContentHash, ErrorHandler onError) = 0;
  virtual void UpdateSessionData(generic::Json addData) = 0;
};

class CommonSessionController final : public ICommonSessionController, public generic::Tracked {
 public:
  CommonSessionController(IRequestController& requests, generic::IRoutineExecutor& executor,
                          model::NetworkingParams& params, ISessionHost& host,
                          framework::INotifier<framework::IGlobalEvent>& global,
                          framework::INotifier<model::INetworkingEvent>& networking);

  generic::DateTime SessionStartTime() const override { return _sessionStartTime; }
  bool IsFirstSession() const override { return _data && _data->FirstSession; }
  bool IsFirstProfile() const override { return _data && _data->FirstProfile; }
  std::int32_t Seed() const override { return _data ? _data->Seed : 0; }
  bool SessionStarted() const override { return _data.has_value(); }
  generic::Steps StartSessionRoutine(bool checkContentHash, ErrorHandler onError) override;
  void UpdateSessionData(generic::Json addData) override;

  // Keeps the identity of a session reply and hands the whole reply on.
  std::optional<CommonSessionData> ParseSession(const generic::Json& reply);

 private:
  generic::Steps UpdateSessionDataRoutine(generic::Json addData);
  generic::Json Metadata();
  void WriteDeviceFacts(generic::Json& meta);

  IRequestController& _requests;
  generic::IRoutineExecutor& _executor;
  model::NetworkingParams& _params;
  ISessionHost& _host;
  framework::INotifier<framework::IGlobalEvent>& _global;
  framework::INotifier<model::INetworkingEvent>& _networking;
  generic::DateTime _sessionStartTime;
  std::optional<CommonSessionData> _data;
  std::string _attributionUserId;
};

}  // namespace orvik::net
