/*
 * Records the engine's log in a text file and formats profiling and memory figures as log
 * messages. Initialize thins out old logs, opens a new file and subscribes to the engine's log;
 * from then on each message passes through HandleLog to the listeners and then to the file. The
 * subscription refers to this object, so the destructor must end it.
 */
#include "engine/logging/device_logger.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <fmt/format.h>

namespace orvik::engine {

DeviceLogger::~DeviceLogger() {
  // An id of 0 means that no subscription was made.
  if (_listener != 0) platform::EngineLog::Unsubscribe(_listener);
}

std::string DeviceLogger::Time(generic::DateTime now) { return now.Format("'UTC_'yyyy-MM-dd_HH-mm-ss"); }

bool DeviceLogger::Initialize(const std::filesystem::path& folder, generic::DateTime now) {
  if (_initialized) return true;
  std::error_code error;
  // Errors here and in the listing are not reported by themselves; a folder that cannot be used
  // shows up when the file fails to open.
  std::filesystem::create_directories(folder, error);
  std::vector<std::filesystem::directory_entry> logs;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name.starts_with("log") && name.ends_with(".txt")) logs.push_back(entry);
  }
  if (logs.size() > static_cast<std::size_t>(Max)) {
    std::sort(logs.begin(), logs.end(),
              [](const auto& a, const auto& b) { return a.last_write_time() < b.last_write_time(); });
    // Removes the oldest until nine remain, leaving room for the new file: with 12 logs, i runs
    // over 0, 1 and 2. With exactly 10 the test above fails and nothing is removed.
    for (std::size_t i = 0; i + (Max - 1) < logs.size(); ++i) std::filesystem::remove(logs[i].path(), error);
  }
  std::filesystem::path file = folder / ("log_" + Time(now) + ".txt");
  // Names are only precise to the second and opening truncates, so a second run within one second
  // would erase the first one's log without the counter.
  for (int counter = 1; std::filesystem::exists(file, error); ++counter)
    file = folder / ("log_" + Time(now) + "_" + std::to_string(counter) + ".txt");
  _out.open(file, std::ios::out | std::ios::trunc);
  if (!_out) return false;
  _file = file;
  // Set before subscribing, because HandleLog drops messages while it is false. A failed open
  // leaves it false, so Initialize can be tried again.
  _initialized = true;
  _listener = platform::EngineLog::Subscribe([this](const platform::LogMessage& message) {
    HandleLog(
        message.text, message.stackTrace, message.type,
        generic::DateTime::FromUnixMilliseconds(
            std::chrono::duration_cast<std::chrono::milliseconds>(message.time.time_since_epoch()).count()));
  });
  return true;
}

void DeviceLogger::HandleLog(const std::string& message, const std::string& stackTrace,
                             platform::LogType type, generic::DateTime now) {
  if (!_initialized) return;
  std::string record = Time(now) + "\n" + std::string(platform::LogTypeName(type)) + " : " + message + "\n" +
                       stackTrace + "\n\n";
  LogCallBack.Dispatch(record);
  _out << record << "\n";
  // Flushing every record hands it to the system at once, so the last messages survive a crash of
  // the process.
  _out.flush();
}

std::string ProfilingText(const std::string& message, double elapsedMs) {
  // At most three decimals, without trailing zeros: 1234 ms is 1.234, 1000 ms is 1.
  std::string seconds = fmt::format("{:.3f}", elapsedMs / 1000.0);
  while (seconds.back() == '0') seconds.pop_back();
  // Zeros are stripped only as far as the point, so 10000 ms goes from "10.000" to "10." and then
  // to "10", keeping the zero of the whole part.
  if (seconds.back() == '.') seconds.pop_back();
  return "[Profiling] " + message + " secs " + seconds;
}

void LogProfilingTime(const std::string& message, double elapsedMs) {
  platform::LogWarning(ProfilingText(message, elapsedMs));
}

MemorySizes MemorySizes::Current() {
  const struct mallinfo2 info = mallinfo2();
  MemorySizes sizes;
  sizes.heap = info.arena;
  sizes.heapUsed = info.uordblks;
  // Blocks mapped outside the heap count as both reserved and used, so the difference is the
  // heap's free part. With a heap of 8, 5 of it used, and 4 mapped, reserved is 12, used 9 and
  // free 3.
  sizes.reserved = info.arena + info.hblkhd;
  sizes.used = info.uordblks + info.hblkhd;
  sizes.reservedFree = info.fordblks;
  return sizes;
}

std::string MemoryText(const MemorySizes& sizes, std::optional<std::string_view> tag) {
  // Integer division drops the fraction, so one byte less than 3 MiB prints as 2 and the printed
  // figures need not add up.
  constexpr std::uint64_t MiB = 1048576;
  std::string text = fmt::format(
      "Memory: Reserved {} MB, Used {} MB, Free {} MB, Heap {} MB, Heap used {} MB", sizes.reserved / MiB,
      sizes.used / MiB, sizes.reservedFree / MiB, sizes.heap / MiB, sizes.heapUsed / MiB);
  if (tag) text += " " + std::string(*tag);
  return text;
}

void LogMemory(std::optional<std::string_view> tag) {
  platform::LogInfo(MemoryText(MemorySizes::Current(), tag));
}

}  // namespace orvik::engine
