/*
 * Handles paths as text, and only GetExistingDirectoryName looks at the disk. Most functions pass
 * their result through Normalize, so they return forward slashes without repeats. Dot segments
 * such as .. are kept as they are, not resolved.
 */
#include "generic/paths/path_utils.h"

#include <filesystem>

#include "generic/debug/errors.h"

namespace orvik::generic::path_utils {
namespace {

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// A leading slash of either kind or a drive letter with a colon is enough, on every platform.
bool IsAbsolute(std::string_view path) {
  return (!path.empty() && (path.front() == '/' || path.front() == '\\')) ||
         (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])));
}

// The parts are views into path, so its text must outlive them; MakeRelative keeps base and target
// as locals for this. Empty parts are dropped, so /a/b/ gives a and b.
std::vector<std::string_view> Parts(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace

std::string Normalize(std::string_view path) {
  if (IsBlank(path)) return {};
  std::string out;
  out.reserve(path.size());
  for (char c : path) {
    if (c == '\\') c = '/';
    if (c == '/' && !out.empty() && out.back() == '/') continue;
    out += c;
  }
  return out;
}

std::string MakeRelative(std::string_view root, std::string_view path) {
  if (!IsAbsolute(root))
    throw ArgumentError("root", "root path is not absolute : '" + std::string(root) + "'");
  std::string target = Normalize(path);
  if (!IsAbsolute(target)) return target;
  const std::string base = Normalize(root);
  std::vector<std::string_view> from = Parts(base);
  std::vector<std::string_view> to = Parts(target);
  size_t common = 0;
  // The last part of the target is its file, which never matches a directory of the root.
  while (common < from.size() && common + 1 < to.size() && from[common] == to[common]) ++common;
  std::string relative;
  // One step up for each root directory that is not shared: from /a/b, the path /a/c/f.txt becomes
  // ../c/f.txt. The root's own path /a/b becomes ../b, since its last part counts as a file.
  for (size_t i = common; i < from.size(); ++i) relative += "../";
  for (size_t i = common; i < to.size(); ++i) {
    relative += to[i];
    if (i + 1 < to.size()) relative += '/';
  }
  // Parts dropped the trailing slash of the target, so it is put back.
  if (!target.empty() && target.back() == '/' && !relative.empty()) relative += '/';
  return relative;
}

std::string MakeFull(std::string_view root, std::string_view path) {
  std::string normal = Normalize(path);
  if (IsAbsolute(normal)) return normal;
  // The second Normalize removes the double slash that appears when root already ends in one.
  return Normalize(std::string(root) + "/" + normal);
}

std::string Combine(const std::vector<std::string>& chunks) {
  std::string joined;
  for (const std::string& chunk : chunks) {
    if (chunk.empty()) continue;
    // For a, /b, c the second chunk discards the first, and the result is /b/c.
    if (IsAbsolute(chunk) || joined.empty()) {
      joined = chunk;
    } else {
      joined += "/" + chunk;
    }
  }
  return Normalize(joined);
}

std::string ReplaceExtension(std::string_view file, std::string_view extension) {
  while (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
  // Only the last extension goes: a.tar.gz with zip gives a.tar.zip.
  size_t dot = file.rfind('.');
  std::string cut(dot == std::string_view::npos ? file : file.substr(0, dot));
  if (IsBlank(extension)) return cut;
  return cut + "." + std::string(extension);
}

std::optional<std::string> GetExistingDirectoryName(std::string_view path) {
  std::error_code error;
  for (std::filesystem::path current(path); !current.empty(); current = current.parent_path()) {
    // With the error code overload, a failed lookup counts as no directory instead of throwing.
    if (std::filesystem::is_directory(current, error)) return current.string();
    // A root is its own parent, so without this break a missing root would loop forever.
    if (current == current.parent_path()) break;
  }
  return std::nullopt;
}

}  // namespace orvik::generic::path_utils
