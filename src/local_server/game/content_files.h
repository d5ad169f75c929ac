#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace orvik::local_server::game {

// The file that a relative address names inside `root`, or none when the address could leave it:
// a parent step, an absolute path, a backslash, a control character, or a link that points outside.
std::optional<std::filesystem::path> ContentPath(const std::filesystem::path& root,
                                                 std::string_view relative);

}  // namespace orvik::local_server::game
