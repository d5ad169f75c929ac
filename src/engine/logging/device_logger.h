#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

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

// The memory of the process in bytes, as its allocator sees it.
struct MemorySizes {
  std::uint64_t reserved = 0;      // taken from the system: the heap and the separately mapped blocks
  std::uint64_t used = 0;          // handed out of it
  std::uint64_t reservedFree = 0;  // taken but not handed out
  std::uint64_t heap = 0;          // the heap alone
  std::uint64_t heapUsed = 0;      // handed out of the heap
  static MemorySizes Current();
};
// "Memory: Reserved {r} MB, Used {u} MB, Free {f} MB, Heap {h} MB, Heap used {hu} MB", in whole
// mebibytes, then a blank and `tag` when there is one.
std::string MemoryText(const MemorySizes& sizes, std::optional<std::string_view> tag);
// Logs the current memory of the process with `tag`, for tracing where memory goes.
void LogMemory(std::optional<std::string_view> tag = std::nullopt);

}  // namespace orvik::engine
