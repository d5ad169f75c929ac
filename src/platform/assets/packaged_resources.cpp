/*
 * Turns a relative resource name into a file below one content root and reads it. The root is
 * searched for on first need, or set beforehand, and then kept in a slot that the whole process
 * shares under a mutex. Names are checked as text before they are joined to the root. Load and
 * LoadText go through Resolve and hand on its error, while List walks the folders itself and gives
 * an empty list for a refused folder.
 */
#include "platform/assets/packaged_resources.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <optional>

#include "platform/storage/atomic_file.h"

namespace orvik::platform {
namespace {

std::mutex& RootLock() {
  static std::mutex lock;
  return lock;
}

std::optional<std::filesystem::path>& RootSlot() {
  static std::optional<std::filesystem::path> root;
  return root;
}

// Only the two places near the program are tested for existence; a folder taken from a variable or
// from the working folder is returned untested. A variable set to an empty string counts as unset.
std::filesystem::path FindRoot() {
  if (const char* set = std::getenv("ORVIK_CONTENT_DIR"); set != nullptr && set[0] != '\0') return set;
  std::error_code error;
  auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    // Two levels up from the program: "/usr/bin/game" gives "/usr/share/gloomdelver/content".
    auto installed = program.parent_path().parent_path() / "share/gloomdelver/content";
    if (std::filesystem::is_directory(installed, error)) return installed;
    // A build folder links the checkout's content beside the programs it builds, so that a game
    // started from any folder finds it.
    auto beside = program.parent_path() / "content";
    if (std::filesystem::is_directory(beside, error)) return beside;
  }
  if (const char* source = std::getenv("ORVIK_SOURCE_DIR"); source != nullptr && source[0] != '\0') {
    return std::filesystem::path(source) / "content";
  }
  return std::filesystem::current_path(error) / "content";
}

// A relative path of plain names; a path that could climb out of the content folder is refused.
std::optional<std::filesystem::path> SafeRelative(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) return std::nullopt;
  std::filesystem::path relative(path);
  for (const auto& part : relative) {
    // Whole parts are compared, so "a..b" passes, while "a/../b" is refused. The test must come
    // before lexically_normal, which would fold such parts away.
    if (part == "..") return std::nullopt;
  }
  return relative.lexically_normal();
}

}  // namespace

std::filesystem::path PackagedResources::Root() {
  std::lock_guard guard(RootLock());
  auto& root = RootSlot();
  // Once the slot is filled, later changes to the environment have no effect. The caller gets a
  // copy, made before the lock is released.
  if (!root) root = FindRoot();
  return *root;
}

void PackagedResources::SetRoot(std::filesystem::path root) {
  std::lock_guard guard(RootLock());
  RootSlot() = std::move(root);
}

Outcome<std::filesystem::path> PackagedResources::Resolve(std::string_view path) {
  auto relative = SafeRelative(path);
  if (!relative) return Error{"The resource path '" + std::string(path) + "' leaves the content folder"};
  const std::filesystem::path root = Root();
  std::filesystem::path file = root / *relative;
  std::error_code error;
  if (std::filesystem::is_regular_file(file, error)) return file;
  // The search below is for names without an extension. "map.v2" counts as having the extension
  // ".v2" and ends here, even beside a "map.v2.txt".
  if (relative->has_extension()) {
    return Error{"No packaged resource '" + std::string(path) + "' in '" + root.string() + "'"};
  }
  // "Configs/small_localization" finds "Configs/small_localization.txt"; the first name wins.
  std::vector<std::filesystem::path> matches;
  // A missing folder sets error in the constructor, so the loop is skipped and the empty match
  // list gives the usual error.
  for (std::filesystem::directory_iterator it(file.parent_path(), error), end; !error && it != end;
       it.increment(error)) {
    if (it->is_regular_file(error) && it->path().stem() == file.filename()) matches.push_back(it->path());
  }
  if (matches.empty())
    return Error{"No packaged resource '" + std::string(path) + "' in '" + root.string() + "'"};
  // Directory order is unspecified; sorting makes the choice repeatable, so "a.json" wins over
  // "a.txt".
  std::ranges::sort(matches);
  return matches.front();
}

Outcome<Bytes> PackagedResources::Load(std::string_view path) {
  auto file = Resolve(path);
  if (!file) return Error{file.ErrorText()};
  return ReadWholeFile(*file);
}

Outcome<std::string> PackagedResources::LoadText(std::string_view path) {
  auto file = Resolve(path);
  if (!file) return Error{file.ErrorText()};
  return ReadTextFile(*file);
}

std::vector<std::string> PackagedResources::List(std::string_view folder, AssetKind kind) {
  std::vector<std::string> paths;
  auto relative = folder.empty() ? std::optional<std::filesystem::path>(".") : SafeRelative(folder);
  if (!relative) return paths;
  const std::filesystem::path root = Root();
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator it(root / *relative, error), end; !error && it != end;
       it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    // Relative to the root, not to the folder asked for: a file found under "Data" is listed as
    // "Data/a.csv", which Load accepts.
    std::string path = it->path().lexically_relative(root).generic_string();
    if (AssetKindOf(path) == kind) paths.push_back(std::move(path));
  }
  std::ranges::sort(paths);
  return paths;
}

}  // namespace orvik::platform
