/*
 * Filters the SDK's lines by one shared threshold and forwards the rest to a replaceable logger.
 * Write checks the level, takes the current logger and calls its method for that level. The
 * threshold is atomic and read without a lock, while the logger pointer and the handler list are
 * guarded by a mutex. Loggers and handlers are called after that mutex is released, so they may
 * call back into the log.
 */
#include "backend_sdk/core/log.h"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/system/log.h"

namespace ostrel {

namespace {

using orvik::platform::EngineLog;
using orvik::platform::LogType;

// A test's sink as a logger.
class SinkLogger final : public ILogger {
 public:
  SinkLogger(Log::Sink sink, LogLevel threshold) : _sink(std::move(sink)), _threshold(threshold) {}
  LogLevel GetThreshold() override { return _threshold; }
  void SetThreshold(LogLevel level) override { _threshold = level; }
  void Verbose(const std::string& message) override { _sink(LogLevel::Verbose, message); }
  void Debug(const std::string& message) override { _sink(LogLevel::Debug, message); }
  void Info(const std::string& message) override { _sink(LogLevel::Info, message); }
  void Warning(const std::string& message) override { _sink(LogLevel::Warning, message); }
  void Error(const std::string& message) override { _sink(LogLevel::Error, message); }

 private:
  Log::Sink _sink;
  // Kept for SetLogger to read and SetThreshold to update; the sink itself is not filtered by it.
  std::atomic<LogLevel> _threshold;
};

struct State {
  std::atomic<LogLevel> threshold{LogLevel::Info};
  std::mutex lock;  // guards the logger's replacement and the handlers
  std::shared_ptr<ILogger> logger = std::make_shared<EngineLogger>();
  std::vector<std::pair<std::uint64_t, Log::ThresholdHandler>> handlers;
  // Numbers start at 1 and are not reused, so an old number cannot remove a newer handler.
  std::uint64_t nextHandler = 1;
};

State& TheState() {
  static State state;
  return state;
}

// Returns a shared copy, so the logger stays alive through a call even if another thread replaces
// it meanwhile.
std::shared_ptr<ILogger> CurrentLogger() {
  State& state = TheState();
  std::lock_guard lock(state.lock);
  return state.logger;
}

}  // namespace

// Verbose, Debug and Info share one engine log type, so their level is no longer visible in the
// engine's log.
void EngineLogger::Verbose(const std::string& message) { EngineLog::Write(LogType::Log, message); }
void EngineLogger::Debug(const std::string& message) { EngineLog::Write(LogType::Log, message); }
void EngineLogger::Info(const std::string& message) { EngineLog::Write(LogType::Log, message); }
void EngineLogger::Warning(const std::string& message) { EngineLog::Write(LogType::Warning, message); }
void EngineLogger::Error(const std::string& message) { EngineLog::Write(LogType::Error, message); }

void Log::SetThreshold(LogLevel level) {
  State& state = TheState();
  state.threshold = level;
  std::vector<ThresholdHandler> handlers;
  std::shared_ptr<ILogger> logger;
  {
    // Only copies are taken under the lock: the mutex is not recursive, so a handler that adds or
    // removes handlers would otherwise deadlock.
    std::lock_guard lock(state.lock);
    logger = state.logger;
    for (const auto& [id, handler] : state.handlers) handlers.push_back(handler);
  }
  logger->SetThreshold(level);
  for (const auto& handler : handlers) handler(level);
}

LogLevel Log::Threshold() { return TheState().threshold; }

std::uint64_t Log::AddThresholdChanged(ThresholdHandler handler) {
  State& state = TheState();
  std::lock_guard lock(state.lock);
  std::uint64_t id = state.nextHandler++;
  state.handlers.emplace_back(id, std::move(handler));
  return id;
}

void Log::RemoveThresholdChanged(std::uint64_t handler) {
  State& state = TheState();
  std::lock_guard lock(state.lock);
  std::erase_if(state.handlers, [handler](const auto& entry) { return entry.first == handler; });
}

void Log::SetLogger(std::shared_ptr<ILogger> logger) {
  // The replacement starts at the current threshold, so restoring the engine's log does not change
  // what is filtered.
  if (!logger) logger = std::make_shared<EngineLogger>(Threshold());
  State& state = TheState();
  // Read before the move below empties `logger`.
  LogLevel threshold = logger->GetThreshold();
  {
    std::lock_guard lock(state.lock);
    state.logger = std::move(logger);
  }
  state.threshold = threshold;
}

void Log::SetSink(Sink sink) {
  if (sink) {
    SetLogger(std::make_shared<SinkLogger>(std::move(sink), Threshold()));
  } else {
    SetLogger(nullptr);
  }
}

void Log::Write(LogLevel level, std::string_view text) {
  // With the threshold at Info (2), Debug (1) stops here and Warning (3) passes.
  if (!CheckThreshold(level)) return;
  std::shared_ptr<ILogger> logger = CurrentLogger();
  std::string line(text);
  switch (level) {
    case LogLevel::Verbose:
      logger->Verbose(line);
      break;
    case LogLevel::Debug:
      logger->Debug(line);
      break;
    case LogLevel::Info:
      logger->Info(line);
      break;
    case LogLevel::Warning:
      logger->Warning(line);
      break;
    default:
      logger->Error(line);
      break;
  }
}

}  // namespace ostrel
