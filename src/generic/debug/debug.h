// The developer log facade, a text collector that can be written to a file, and assertions that
// name the caller's source position.
#pragma once

#include <fmt/core.h>

#include <functional>
#include <source_location>
#include <string>
#include <string_view>

#include "generic/time/date_time.h"

namespace orvik::generic {

enum class LogLevel : uint8_t { Info, Warning, Error };

namespace debug {

// Plain developer messages are switched off in this build: Log, LogWarning and LogError do nothing.
inline constexpr bool IsLogEnabled = false;
inline void Log(std::string_view /*message*/) {}
inline void LogWarning(std::string_view /*message*/) {}
inline void LogError(std::string_view /*message*/) {}

// Where the format operations write; standard error until the engine sets its log.
void SetSink(std::function<void(LogLevel, std::string_view)> sink);
void Write(LogLevel level, std::string_view message);

// The format operations always log.
template <typename... Args>
void LogFormat(fmt::format_string<Args...> format, Args&&... args) {
  Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void LogWarningFormat(fmt::format_string<Args...> format, Args&&... args) {
  Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void LogErrorFormat(fmt::format_string<Args...> format, Args&&... args) {
  Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

// "<color=#EEEEEE>0003.500[12]</color> | message": the colour flips from one logging frame to
// the next, so that the lines of one frame stand together.
std::string Timestamp(std::string_view message, double secondsSinceStart, int32_t frame);
// The message inside a colour tag; "#" goes before a colour written in hexadecimal digits.
std::string Colorize(std::string_view message, std::string_view color);

}  // namespace debug

// A text buffer that can be written to a file.
class LogCollector {
 public:
  // When set, the file name gets "_yyyy_MM_hh_mm_ss" of the time given before its last ".".
  bool AppendDateTime = false;

  void Append(std::string_view text) { _text += text; }
  void AppendLine(std::string_view text) {
    _text += text;
    _text += '\n';
  }
  void Clear() { _text.clear(); }
  const std::string& ToString() const { return _text; }
  // Replaces the file's content, through a temporary file renamed over it. Throws
  // std::out_of_range when the name must take the time and has no "."; std::runtime_error when
  // the file cannot be written.
  void WriteToFile(const std::string& path, DateTime now = {}) const;
  void AppendToFile(const std::string& path, DateTime now = {}) const;

 private:
  std::string PathFor(const std::string& path, DateTime now) const;
  std::string _text;
};

// A check that raises an error naming where it was made: "ASSERT : message (at file:line)".
struct Assert {
  static constexpr bool Enabled = false;
  static void Is(bool condition, std::string_view message = {},
                 std::source_location location = std::source_location::current());
};

}  // namespace orvik::generic
