#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "generic/events/enevt.h"
#include "generic/json/json.h"
#include "generic/routines/steps.h"

namespace orvik::generic {
class IClock;
}
#include "generic/time/date_time.h"

namespace orvik::app {

// The install-attribution SDK of the platform. The desktop build has none: its port starts at once,
// answers with an attribution that names no campaign, knows no device ids and sends nothing.
class IAttributionPort {
 public:
  virtual ~IAttributionPort() = default;
  // Starts the SDK; it reports attributions and session failures through the callbacks.
  virtual void Start(const std::string& appToken, const std::string& externalDeviceId,
                     std::function<void(const generic::Json* attribution)> onAttribution,
                     std::function<void()> onSessionFailed) = 0;
  virtual void AddGlobalPartnerParameter(const std::string& key, const std::string& value) = 0;
  virtual void TrackEvent(const std::string& token,
                          const std::map<std::string, std::string>& partnerParameters,
                          std::optional<std::pair<double, std::string>> revenue) = 0;
  virtual void AdRevenue(const std::string& source, double revenue, const std::string& currency,
                         const std::string& network, const std::string& unit,
                         const std::string& placement) = 0;
  virtual void SetPushToken(const std::string& token) = 0;
  // Each answers once; an empty text is an id the SDK does not know.
  virtual void AskIdfa(std::function<void(std::string)> answer) = 0;
  virtual void AskAdId(std::function<void(std::string)> answer) = 0;
  virtual void AskAttribution(std::function<void(const generic::Json* attribution)> answer) = 0;
};

// What the attribution says of the player's install.
struct AdjustAttributionData {
  std::string Campaign;
  std::string Adgroup;
  std::string Creative;
  std::string ClickLabel;
  std::optional<double> CostAmount;
  generic::Json JsonResponse;
};

// When the attribution SDK starts, which ids it gets and what is sent to it.
class AdjustWrapper {
 public:
  static constexpr const char* AttributionKey = "adjust_attribution";
  static constexpr const char* AdiIdKey = "adjust_adid";
  static constexpr const char* AmplUsrIdKey = "amplitude_user_id";
  static constexpr const char* EmptyGuid = "00000000-0000-0000-0000-000000000000";

  static void SetPort(IAttributionPort* port);
  static IAttributionPort& Port();

  static bool Inited() { return _inited; }
  // When the SDK was started: the wall clock, and the engine's unscaled seconds since start-up.
  static generic::DateTime InitTime() { return _initTime; }
  static double InitUnscaledTime() { return _initUnscaledTime; }
  static const std::optional<AdjustAttributionData>& Attribution() { return _attribution; }
  static bool AttributionDataEmpty() { return !_raw; }
  static inline generic::Enevt<> AttributionChanged;
  static inline generic::Enevt<> SessionFailed;

  // Once; `accountJustCreated` sends the install event of a new account.
  static void InitSdk(const std::string& appToken, const std::string& externalDeviceId,
                      bool accountJustCreated);
  static void AddGlobalPartnerParameter(const std::string& key, const std::string& value);
  static void TrackEvent(const std::string& token, const std::map<std::string, std::string>& props);
  static void TrackPurchase(const std::string& productId, double amount, const std::string& currency);
  static void LogAdRevenue(const std::string& network, double revenue, const std::string& currency,
                           const std::string& unit, const std::string& placement);
  static void SetPushToken(const std::string& token) { Port().SetPushToken(token); }
  static void AskForAttribution();
  // The attribution and device ids for the servers, under "adjust_attribution" and "adjust_adid";
  // waits at most 0.3 s of `now` for ids still unknown.
  static generic::Steps FormAttributionDataRoutine(std::shared_ptr<generic::Json> data,
                                                   std::function<generic::DateTime()> now);
  static void Reset();

 private:
  static void OnAttribution(const generic::Json* raw);

  static inline bool _inited = false;
  static inline generic::DateTime _initTime;
  static inline double _initUnscaledTime = 0;
  static inline std::optional<generic::Json> _raw;
  static inline std::optional<AdjustAttributionData> _attribution;
  static inline std::string _idfa;
  static inline std::string _adjustAdId;
};

// The product-analytics SDK of the platform; the desktop build has none and its port sends nothing.
class IProductAnalyticsPort {
 public:
  virtual ~IProductAnalyticsPort() = default;
  virtual void Start(const std::string& appKey, const std::string& userId) = 0;
  virtual void SetUserId(const std::string& id) = 0;
  virtual void SetGroup(const std::string& type, const std::string& name) = 0;
  virtual void SetUserProperties(const generic::Json& properties) = 0;
  virtual void LogEvent(const std::string& name, const generic::Json* properties) = 0;
  virtual void UploadEvents() = 0;
};

// Product analytics: groups and integer user properties set before the start are kept and sent at it;
// everything else sent before the start is dropped.
class AmplitudeWrapper {
 public:
  static void SetPort(IProductAnalyticsPort* port);
  static IProductAnalyticsPort& Port();

  static bool Inited() { return _inited; }
  static inline std::function<void()> OnInit;

  // Once; `accountJustCreated` logs the new player's event and uploads at once.
  static void Init(const std::string& appKey, const std::string& userId, bool accountJustCreated);
  static void SetUserId(const std::string& id);
  static void SetGroup(const std::string& type, const std::string& name);
  static void SetUserProperty(const std::string& name, std::int32_t value);
  static void SetUserProperty(const std::string& name, const std::string& value);
  static void SetUserProperties(const generic::Json& props);
  static void LogEvent(const std::string& name);
  static void LogEvent(const std::string& name, const generic::Json& properties);
  static void Reset();

 private:
  static inline bool _inited = false;
  static inline std::map<std::string, std::string> _cachedGroups;
  static inline std::map<std::string, std::int32_t> _cachedUsrPropsInt;
};

// The product-analytics values that the game sets itself.
class AmplitudeStats {
 public:
  static constexpr const char* NewbieWeekdayGroup = "nb_weekday_group_id";
  // The group "nb_weekday_group_id": today's UTC day of the week, 0 Sunday to 6 Saturday.
  static void SetNewbieDayOfWeek(const generic::IClock& clock);
  // The device's user properties sent once product analytics has started: screen, window, graphics
  // device, processor, memory, density, refresh rate, quality level and system-on-chip.
  static generic::Json DeviceSnapshot();
  // The graphics API as the engine names it: "OpenGLES3" or "OpenGLCore" for the driver's version
  // text, empty without one.
  static std::string GraphicsDeviceType(const std::string& version);
};

// Hands the backend account id to the attribution, analytics and ad SDKs each time it is known.
class AccountIdToPluginsProvider {
 public:
  // `accountId` in the 36-character form, or none to take the backend's main account.
  static void TryAssign(std::optional<std::string> accountId);
};

}  // namespace orvik::app
