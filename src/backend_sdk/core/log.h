#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ostrel {

// How much the SDK logs: messages below the threshold are dropped; Mute drops everything.
enum class LogLevel : std::uint8_t { Verbose = 0, Debug = 1, Info = 2, Warning = 3, Error = 4, Mute = 5 };

// Where the SDK's lines go on one platform; it keeps a threshold of its own, which the SDK's log
// passes on whenever its own changes.
class ILogger {
 public:
  virtual ~ILogger() = default;
  virtual LogLevel GetThreshold() = 0;
  virtual void SetThreshold(LogLevel level) = 0;
  virtual void Verbose(const std::string& message) = 0;
  virtual void Debug(const std::string& message) = 0;
  virtual void Info(const std::string& message) = 0;
  virtual void Warning(const std::string& message) = 0;
  virtual void Error(const std::string& message) = 0;
};

// The desktop's logger: the engine's log.
class EngineLogger final : public ILogger {
 public:
  explicit EngineLogger(LogLevel threshold = LogLevel::Info) : _threshold(threshold) {}
  LogLevel GetThreshold() override { return _threshold; }
  void SetThreshold(LogLevel level) override { _threshold = level; }
  void Verbose(const std::string& message) override;
  void Debug(const std::string& message) override;
  void Info(const std::string& message) override;
  void Warning(const std::string& message) override;
  void Error(const std::string& message) override;

 private:
  std::atomic<LogLevel> _threshold;
};

// The SDK's log: filters by its threshold and hands each line to the platform's logger.
class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;
  using ThresholdHandler = std::function<void(LogLevel)>;

  // Stores the threshold, passes it to the logger and tells every handler, also when it is unchanged.
  static void SetThreshold(LogLevel level);
  static LogLevel Threshold();
  // Whether a line of this level goes out.
  static bool CheckThreshold(LogLevel level) { return level >= Threshold() && Threshold() != LogLevel::Mute; }
  // The returned number removes the handler.
  static std::uint64_t AddThresholdChanged(ThresholdHandler handler);
  static void RemoveThresholdChanged(std::uint64_t handler);

  // Replaces the platform's logger and takes its threshold; none restores the engine's log.
  static void SetLogger(std::shared_ptr<ILogger> logger);
  // For tests: every line goes to `sink`, at the current threshold; an empty sink restores the engine's log.
  static void SetSink(Sink sink);

  static void Write(LogLevel level, std::string_view text);
  static void Verbose(std::string_view text) { Write(LogLevel::Verbose, text); }
  static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
};

// The SDK's own exception: misuse, or an operation the platform does not offer.
class XelException : public std::runtime_error {
 public:
  explicit XelException(const std::string& message) : std::runtime_error("[Ostrel] " + message) {}
};

// Raised where an account or another record asked for does not exist.
class NotFoundError : public XelException {
 public:
  using XelException::XelException;
};

}  // namespace ostrel
