#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace orvik::ui {

// The text table that renames sound groups: "asked = played" a line, "$empty" for silence, comments
// after "#" or ";". The first line of a key wins.
struct SoundScheme {
  using Table = std::map<std::string, std::string, std::less<>>;

  static Table Load(std::string_view text);
  // Reads the scheme from `path` and hands it to the sound requests; false when there is no file.
  static bool Install(const std::filesystem::path& path);
};

}  // namespace orvik::ui
