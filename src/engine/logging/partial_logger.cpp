/*
 * Appends time-stamped lines to a text file of its own. TryInit returns null without the launch
 * switch, so callers must test the pointer. The constructor only fixes the path; each Log call
 * makes the folder, opens the file, appends and closes it again.
 */
#include "engine/logging/partial_logger.h"

#include <ctime>
#include <fstream>

#include "engine/settings/command_line_provider.h"
#include "platform/storage/folders.h"

namespace orvik::engine {

namespace {

std::string LocalTime(const char* format) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  // The result is 0 when the text does not fit the buffer, which yields an empty string.
  std::size_t length = std::strftime(text, sizeof text, format, &local);
  return std::string(text, length);
}

}  // namespace

std::unique_ptr<PartialLogger> PartialLogger::TryInit(std::string_view name) {
  if (!CommandLineProvider::Shared().Check("log_" + std::string(name))) return nullptr;
  return std::make_unique<PartialLogger>(name);
}

PartialLogger::PartialLogger(std::string_view name)
    : _path(platform::Folders::Current().data /
            (std::string(name) + "_" + LocalTime("%Y.%m.%d_%H_%M_%S") + ".txt")) {}

bool PartialLogger::Log(std::string_view text) {
  std::error_code error;
  std::filesystem::create_directories(_path.parent_path(), error);
  std::ofstream out(_path, std::ios::app | std::ios::binary);
  if (!out) return false;
  out << LocalTime("%H_%M_%S") << ' ' << text << '\n';
  // Buffered text has not met the disk yet; flushing first lets the returned state reflect a
  // failed write.
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace orvik::engine
