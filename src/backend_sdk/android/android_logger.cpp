#include "backend_sdk/android/android_logger.h"

#include <array>
#include <utility>

#include "backend_sdk/android/android_helper.h"

namespace ostrel::android {

namespace {

// The members of the library's log level, by the SDK's level.
constexpr std::array<std::pair<LogLevel, const char*>, 6> kLevels = {{
    {LogLevel::Verbose, "Verbose"},
    {LogLevel::Debug, "Debug"},
    {LogLevel::Info, "Info"},
    {LogLevel::Warning, "Warn"},
    {LogLevel::Error, "Error"},
    {LogLevel::Mute, "Mute"},
}};

}  // namespace

Logger::Logger() : _log(Bridge().FindClass("common.Log")) {}

Logger::~Logger() {
  if (_log && HasBridge()) Bridge().Release(_log);
}

LogLevel Logger::GetThreshold() {
  JavaValue constant = Bridge().CallStatic(_log, "getLogLevel", {});
  std::string name =
      AndroidHelper::FromAndroidEnum(constant, {"Verbose", "Debug", "Info", "Warn", "Error", "Mute"});
  for (const auto& [level, member] : kLevels) {
    if (name == member) return level;
  }
  return LogLevel::Info;
}

void Logger::SetThreshold(LogLevel level) {
  for (const auto& [value, member] : kLevels) {
    if (value != level) continue;
    JavaValue constant = AndroidHelper::ToAndroidEnum("common.LogLevel", member);
    Bridge().CallStatic(_log, "setLogLevel", {constant});
    return;
  }
}

void Logger::Write(const char* method, const std::string& message) {
  Bridge().CallStatic(_log, method, {message});
}

}  // namespace ostrel::android
