// Path texts with forward slashes: normalising, joining, relative and full forms, extensions.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik::generic::path_utils {

// Backslashes become slashes and runs of slashes one slash; blank text gives empty text.
std::string Normalize(std::string_view path);
// The path relative to the directory `root`; a path that is not absolute comes back normalised.
// Throws ArgumentError when `root` is not absolute.
std::string MakeRelative(std::string_view root, std::string_view path);
// The path itself when absolute, else joined to `root`.
std::string MakeFull(std::string_view root, std::string_view path);
// The chunks joined with "/", empty ones skipped; an absolute chunk replaces what came before.
std::string Combine(const std::vector<std::string>& chunks);
// The text cut at its last "." and given `extension` (leading dots dropped; blank for none).
std::string ReplaceExtension(std::string_view file, std::string_view extension);
// The path or its nearest ancestor that exists as a directory.
std::optional<std::string> GetExistingDirectoryName(std::string_view path);

}  // namespace orvik::generic::path_utils
