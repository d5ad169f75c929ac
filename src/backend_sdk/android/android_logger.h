#pragma once

#include <string>

#include "backend_sdk/android/java_bridge.h"
#include "backend_sdk/core/log.h"

namespace ostrel::android {

// The SDK's lines on Android: the library's own log, which keeps its own threshold.
class Logger final : public ILogger {
 public:
  Logger();
  ~Logger() override;

  LogLevel GetThreshold() override;
  void SetThreshold(LogLevel level) override;
  void Verbose(const std::string& message) override { Write("v", message); }
  void Debug(const std::string& message) override { Write("d", message); }
  void Info(const std::string& message) override { Write("i", message); }
  void Warning(const std::string& message) override { Write("w", message); }
  void Error(const std::string& message) override { Write("e", message); }

 private:
  void Write(const char* method, const std::string& message);
  JavaRef _log;
};

}  // namespace ostrel::android
