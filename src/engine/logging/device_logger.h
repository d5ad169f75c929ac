#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>

#include "generic/events/enevt.h"
#include "generic/time/date_time.h"
#include "platform/system/log.h"

namespace orvik::engine {

// Copies every message of the engine's log into one text file per run in a data folder, keeping
// about the last ten files, and hands each formatted record to listeners.
class DeviceLogger {
 public:
  static constexpr int Max = 10;

  DeviceLogger() = default;
  ~DeviceLogger();
  DeviceLogger(const DeviceLogger&) = delete;
  DeviceLogger& operator=(const DeviceLogger&) = delete;

  // Starts writing into `folder` at `now`; a second call does nothing. False when the file can't be made.
  bool Initialize(const std::filesystem::path& folder, generic::DateTime now);
  bool Initialized() const { return _initialized; }
  const std::filesystem::path& File() const { return _file; }

  // Writes one record; the engine's log calls it for each message once started.
  void HandleLog(const std::string& message, const std::string& stackTrace, platform::LogType type,
                 generic::DateTime now);

  // "UTC_yyyy-MM-dd_HH-mm-ss".
  static std::string Time(generic::DateTime now);

  generic::Enevt<std::string> LogCallBack;

 private:
  bool _initialized = false;
  std::filesystem::path _file;
  std::ofstream _out;
  platform::EngineLog::ListenerId _listener = 0;
};

// Logs a measured duration as a warning: "[Profiling] {message} secs {seconds}".
void LogProfilingTime(const std::string& message, double elapsedMs);
std::string ProfilingText(const std::string& message, double elapsedMs);

}  // namespace orvik::engine
