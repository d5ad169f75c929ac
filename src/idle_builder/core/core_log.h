// The builder core's replaceable logger: every module writes through it, and a host may install
// its own sink before it builds the configuration and the core.
#pragma once

#include <string_view>

namespace orvik::idle_builder {

class IRhCoreLogger {
 public:
  virtual ~IRhCoreLogger() = default;
  virtual void Log(std::string_view message) = 0;
  virtual void LogWarning(std::string_view message) = 0;
  virtual void LogError(std::string_view message) = 0;
};

class RhCoreLog {
 public:
  class NullRhCoreLogger final : public IRhCoreLogger {
   public:
    void Log(std::string_view) override {}
    void LogWarning(std::string_view) override {}
    void LogError(std::string_view) override {}
  };

  // Installs a logger the caller keeps alive; null returns to dropping every message.
  static void Initialize(IRhCoreLogger* rhCoreLogger);
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
};

}  // namespace orvik::idle_builder
