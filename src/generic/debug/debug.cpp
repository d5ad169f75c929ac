#include "generic/debug/debug.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace orvik::generic {
namespace debug {
namespace {

std::function<void(LogLevel, std::string_view)>& Sink() {
  static std::function<void(LogLevel, std::string_view)> sink;
  return sink;
}

}  // namespace

void SetSink(std::function<void(LogLevel, std::string_view)> sink) { Sink() = std::move(sink); }

void Write(LogLevel level, std::string_view message) {
  if (Sink()) {
    Sink()(level, message);
    return;
  }
  static constexpr const char* kLevels[] = {"info", "warning", "error"};
  std::fprintf(stderr, "[%s] %.*s\n", kLevels[static_cast<int>(level)], static_cast<int>(message.size()),
               message.data());
}

std::string Timestamp(std::string_view message, double secondsSinceStart, int32_t frame) {
  static constexpr const char* kFrameColors[] = {"999999", "EEEEEE"};
  static int32_t previousFrame = -1;
  static int32_t frameColor = 0;
  if (frame != previousFrame) {
    frameColor = (frameColor + 1) % 2;
    previousFrame = frame;
  }
  return fmt::format("<color=#{}>{:08.3f}[{}]</color> | {}", kFrameColors[frameColor], secondsSinceStart,
                     frame, message);
}

std::string Colorize(std::string_view message, std::string_view color) {
  if (color.empty()) return std::string(message);
  const bool hex = color.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
  return fmt::format("<color={}{}>{}</color>", hex ? "#" : "", color, message);
}

}  // namespace debug

std::string LogCollector::PathFor(const std::string& path, DateTime now) const {
  if (!AppendDateTime) return path;
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos) throw std::out_of_range("The log file name has no extension: '" + path + "'");
  return path.substr(0, dot) + "_" + now.Format("yyyy_MM_hh_mm_ss") + path.substr(dot);
}

void LogCollector::WriteToFile(const std::string& path, DateTime now) const {
  const std::filesystem::path target(PathFor(path, now));
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
  std::filesystem::path temporary = target;
  temporary += ".tmp";
  // Written beside the target, synced, then renamed over it, so that a crash never leaves half a file.
  const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (file < 0) throw std::runtime_error("Cannot write '" + temporary.string() + "'");
  size_t written = 0;
  while (written < _text.size()) {
    const ssize_t step = ::write(file, _text.data() + written, _text.size() - written);
    if (step <= 0) break;
    written += static_cast<size_t>(step);
  }
  const bool synced = written == _text.size() && ::fsync(file) == 0;
  ::close(file);
  if (!synced) {
    std::filesystem::remove(temporary);
    throw std::runtime_error("Cannot write '" + temporary.string() + "'");
  }
  std::filesystem::rename(temporary, target);
}

void LogCollector::AppendToFile(const std::string& path, DateTime now) const {
  const std::filesystem::path target(PathFor(path, now));
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
  std::ofstream out(target, std::ios::binary | std::ios::app);
  out << _text;
  out.flush();
  if (!out) throw std::runtime_error("Cannot write '" + target.string() + "'");
}

void Assert::Is(bool condition, std::string_view message, std::source_location location) {
  if (condition) return;
  std::string text = "ASSERT";
  if (!message.empty()) text += " : " + std::string(message);
  const std::string_view file = location.file_name();
  const size_t slash = file.find_last_of("/\\");
  text += " (at " + std::string(slash == std::string_view::npos ? file : file.substr(slash + 1)) + ":" +
          std::to_string(location.line()) + ")";
  throw std::logic_error(text);
}

}  // namespace orvik::generic
