#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace orvik::platform {

// The kind of a logged message.
enum class LogType : std::uint8_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
std::string_view LogTypeName(LogType type);

// One message of the engine's log.
struct LogMessage {
  LogType type = LogType::Log;
  std::string text;
  std::string stackTrace;  // as the caller gave it; often empty
  std::chrono::system_clock::time_point time;
};

// Somewhere messages are written as they are logged, on the thread that logs them.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogMessage& message) = 0;
};

// Writes each message as one line to standard error.
class StderrLogSink final : public LogSink {
 public:
  void Write(const LogMessage& message) override;
};

// Appends each message to a text file, flushed after every message.
class FileLogSink final : public LogSink {
 public:
  explicit FileLogSink(const std::filesystem::path& file);
  ~FileLogSink() override;
  bool IsOpen() const { return _file != nullptr; }
  void Write(const LogMessage& message) override;

 private:
  std::FILE* _file = nullptr;
};

// The engine's log. Any thread may write to it. Sinks receive each message at once; listeners receive
// every message on the main thread: at once when it was logged there, otherwise at the next
// DeliverPending, which the frame loop calls once a frame. A listener may log; its messages follow.
class EngineLog {
 public:
  using Listener = std::function<void(const LogMessage&)>;
  using ListenerId = std::uint64_t;

  static void Write(LogType type, std::string text, std::string stackTrace = {});
  static void Info(std::string text) { Write(LogType::Log, std::move(text)); }
  static void Warning(std::string text) { Write(LogType::Warning, std::move(text)); }
  static void Error(std::string text) { Write(LogType::Error, std::move(text)); }

  static ListenerId Subscribe(Listener listener);
  static void Unsubscribe(ListenerId id);
  // Hands queued messages to the listeners; call it on the main thread.
  static void DeliverPending();

  // Sinks; a standard-error sink is installed at start.
  static void AddSink(std::shared_ptr<LogSink> sink);
  static void RemoveSink(const std::shared_ptr<LogSink>& sink);
  static void RemoveAllSinks();
};

inline void LogInfo(std::string text) { EngineLog::Info(std::move(text)); }
inline void LogWarning(std::string text) { EngineLog::Warning(std::move(text)); }
inline void LogError(std::string text) { EngineLog::Error(std::move(text)); }

}  // namespace orvik::platform
