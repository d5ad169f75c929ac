#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace orvik::engine {

// A text log of one feature in the data folder, kept only when the launch switch "log_" followed by
// its name is given; each line begins with the local time.
class PartialLogger {
 public:
  // A logger named `name` when its switch is present; none otherwise.
  static std::unique_ptr<PartialLogger> TryInit(std::string_view name);

  // The file is named after the logger and the local time of its making.
  explicit PartialLogger(std::string_view name);

  // Appends one line; false when it could not be written.
  bool Log(std::string_view text);
  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

}  // namespace orvik::engine
