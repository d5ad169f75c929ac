#include "local_server/game/content_files.h"

#include <algorithm>

namespace orvik::local_server::game {

namespace fs = std::filesystem;

std::optional<fs::path> ContentPath(const fs::path& root, std::string_view relative) {
  if (relative.empty() || relative.size() > 512 || relative.front() == '/') return std::nullopt;
  std::size_t start = 0;
  while (start <= relative.size()) {
    std::size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    std::string_view part = relative.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return std::nullopt;
    for (unsigned char c : part) {
      if (c < 0x20 || c == '\\' || c == ':') return std::nullopt;
    }
    start = end + 1;
  }
  std::error_code error;
  fs::path base = fs::canonical(root, error);
  if (error) return std::nullopt;
  fs::path file = fs::canonical(base / fs::path(relative), error);
  if (error || !fs::is_regular_file(file, error)) return std::nullopt;
  // A link inside the folder may still point elsewhere; only what resolves under it is served.
  auto [rootEnd, fileIt] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
  if (rootEnd != base.end()) return std::nullopt;
  return file;
}

}  // namespace orvik::local_server::game
