#include "backend_sdk/core/log.h"

#include <atomic>
#include <mutex>

#include "platform/system/log.h"

namespace ostrel {

namespace {

std::atomic<LogLevel> gLevel{LogLevel::Info};
std::mutex gSinkLock;
Log::Sink gSink;

}  // namespace

void Log::SetLevel(LogLevel level) { gLevel = level; }
LogLevel Log::Level() { return gLevel; }

void Log::SetSink(Sink sink) {
  std::lock_guard lock(gSinkLock);
  gSink = std::move(sink);
}

void Log::Write(LogLevel level, std::string_view text) {
  if (!Enabled(level)) return;
  Sink sink;
  {
    std::lock_guard lock(gSinkLock);
    sink = gSink;
  }
  std::string line(text);
  if (sink) {
    sink(level, line);
    return;
  }
  using orvik::platform::EngineLog;
  using orvik::platform::LogType;
  EngineLog::Write(level >= LogLevel::Error     ? LogType::Error
                   : level == LogLevel::Warning ? LogType::Warning
                                                : LogType::Log,
                   std::move(line));
}

}  // namespace ostrel
