#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "generic/json/json.h"

namespace orvik::app {

// The platform's analytics suite with its crash reporter. The desktop build has none: its port
// reports the services unavailable, and everything sent to the suite is dropped.
class IAnalyticsSuitePort {
 public:
  virtual ~IAnalyticsSuitePort() = default;
  // The platform services the suite needs are on the device.
  virtual bool ServicesAvailable() const = 0;
  // Checks the suite's dependencies and answers once, on the main thread.
  virtual void CheckDependencies(std::function<void(bool available)> answer) = 0;
  virtual void Start() = 0;
  virtual void SetCustomKey(std::string_view key, std::string_view value) = 0;
  virtual void SetCrashUserId(std::string_view id) = 0;
  virtual void SetAnalyticsUserId(std::string_view id) = 0;
  virtual void LogAdImpression(const generic::Json& parameters) = 0;
};

// When the analytics suite starts, and what reaches it.
class FirebaseWrapper {
 public:
  static bool IsGmsAvailable() { return _gmsAvailable; }
  static bool IsReady() { return _ready; }

  // Replaces the platform's port (the desktop one by default); tests give their own.
  static void SetPort(IAnalyticsSuitePort* port);
  static IAnalyticsSuitePort& Port();

  // Starts the suite when the platform has it; the push token handler goes to the attribution SDK.
  static void CheckAndInit(std::function<void(const std::string& token)> onPushToken = {});
  static void OnQuit();
  static void SetUserId(std::string_view id);
  static void LogAdRevenue(const std::optional<std::string>& network,
                           const std::optional<std::string>& format, const std::optional<std::string>& unitId,
                           double revenue, const std::optional<std::string>& currency);
  // Back to the state of a fresh process.
  static void Reset();

 private:
  static inline bool _gmsAvailable = false;
  static inline bool _ready = false;
};

// The crash reporter's custom keys and user id, sent only while the suite is ready.
class CrashlyticsWrapper {
 public:
  static void SetCustomKey(std::string_view key, std::string_view value);
  static void SetUserId(std::string_view id);
  // Every game-server answer: the status and content type of any that is not 200 or 204.
  static void OnRequestResponse(int code, const std::optional<std::string>& contentType);
  // A processed request whose message is not JSON names its address.
  static void OnRequestProcessed(std::string_view message, const std::optional<std::string>& url);
  // The name of an HTTP status ("NotFound"), or its number when it has none.
  static std::string StatusName(int code);
};

// The user metadata that the program's own crash report carries ("user_id", "account_id"), kept for
// the whole process on every platform, whether the analytics suite runs or not.
class CrashReportMetadata {
 public:
  static void Set(std::string_view key, std::string_view value);
  static std::optional<std::string> Get(std::string_view key);
  // Every pair in the order its key was first set.
  static std::vector<std::pair<std::string, std::string>> All();
  // "user_id=..., account_id=...", for the line that reports a fatal error; empty when nothing is set.
  static std::string Describe();
  // Back to the state of a fresh process.
  static void Reset();
};

}  // namespace orvik::app
