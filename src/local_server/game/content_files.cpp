#include "local_server/game/content_files.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "local_server/server/route_table.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/digest.h"

namespace orvik::local_server::game {

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kMaxFile = 256u << 20;

struct ListedFile {
  std::string name;
  std::uintmax_t size = 0;
  fs::file_time_type time;
};

// The files that are listed, by name, with what tells a changed file from the one read before. Each
// folder met on the way is handed to `onFolder` before its files are listed.
std::vector<ListedFile> ListedFiles(const fs::path& root,
                                    const std::function<void(const fs::path&)>& onFolder) {
  std::vector<ListedFile> files;
  std::error_code error;
  if (onFolder) onFolder(root);
  const std::string prefix = root.generic_string() + "/";
  for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    if (it->is_directory(error)) {
      if (onFolder) onFolder(it->path());
      continue;
    }
    if (!it->is_regular_file(error)) continue;
    // The entry's path begins with the root's as given, so its name is what follows; resolving it
    // would cost a look-up of every step of every file.
    std::string path = it->path().generic_string();
    if (!path.starts_with(prefix)) continue;
    std::string name = path.substr(prefix.size());
    if (name.starts_with("bundles/") || name.ends_with(".part") || name.starts_with(".")) continue;
    ListedFile file{std::move(name), it->file_size(error), it->last_write_time(error)};
    if (!error) files.push_back(std::move(file));
  }
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return files;
}

// What tells that a content folder may have changed: the kernel's notices of every change in its
// folders, one watcher for the process. Without one (the kernel's limit reached), every folder is
// taken as changed at every look, and its files' names, sizes and times decide.
class FolderWatch {
 public:
  FolderWatch() : _fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
  ~FolderWatch() {
    if (_fd >= 0) ::close(_fd);
  }
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  // Watches one folder of a root; false when it can't, so that the root stays unwatched.
  bool Watch(const fs::path& root, const fs::path& folder) {
    if (_fd < 0) return false;
    constexpr std::uint32_t kChanges = IN_CREATE | IN_DELETE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM |
                                       IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
    const int wd = ::inotify_add_watch(_fd, folder.c_str(), kChanges);
    if (wd < 0) return false;
    _roots[wd] = root;
    return true;
  }

  // Reads the notices that came since the last look and marks the roots they concern as changed.
  void Collect(std::map<fs::path, bool>& changed) {
    if (_fd < 0) return;
    alignas(inotify_event) char buffer[16384];
    for (;;) {
      const ssize_t n = ::read(_fd, buffer, sizeof buffer);
      if (n <= 0) {
        if (n < 0 && errno == EINTR) continue;
        return;
      }
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if ((event->mask & IN_Q_OVERFLOW) != 0) {
          for (auto& [root, flag] : changed) flag = true;
        } else if (auto found = _roots.find(event->wd); found != _roots.end()) {
          changed[found->second] = true;
          if ((event->mask & IN_IGNORED) != 0) _roots.erase(found);
        }
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
  }

  // Stops watching the folders of a root, before they are watched anew.
  void Forget(const fs::path& root) {
    for (auto it = _roots.begin(); it != _roots.end();) {
      if (it->second == root) {
        ::inotify_rm_watch(_fd, it->first);
        it = _roots.erase(it);
      } else {
        ++it;
      }
    }
  }

 private:
  int _fd;
  std::map<int, fs::path> _roots;  // by watch
};

std::string Signature(const std::vector<ListedFile>& files) {
  std::string signature;
  for (const auto& file : files) {
    signature += file.name;
    signature +=
        '|' + std::to_string(file.size) + '|' + std::to_string(file.time.time_since_epoch().count()) + '\n';
  }
  return signature;
}

ContentList ReadContent(const fs::path& root, const std::vector<ListedFile>& files) {
  ContentList list;
  std::string versions;
  for (const auto& file : files) {
    auto bytes = platform::ReadWholeFile(root / file.name, kMaxFile);
    if (!bytes) continue;
    std::string version = file.name + "?v=" + platform::Md5Hex(*bytes);
    versions += version;
    list.entries.Set(file.name, version);
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::file_clock::to_sys(file.time).time_since_epoch())
                       .count();
    list.newest = std::max<std::int64_t>(list.newest, seconds);
  }
  list.digest = platform::Md5Hex(platform::AsBytes(versions));
  return list;
}

}  // namespace

std::shared_ptr<const ContentList> CurrentContent(const fs::path& root) {
  struct Cached {
    std::string signature;
    std::shared_ptr<const ContentList> list;
  };
  static std::mutex lock;
  static FolderWatch watch;
  static std::map<fs::path, Cached> cache;
  static std::map<fs::path, bool> changed;  // by root: whether its folders changed since it was listed
  std::lock_guard guard(lock);
  watch.Collect(changed);
  auto found = cache.find(root);
  auto mark = changed.find(root);
  if (found != cache.end() && mark != changed.end() && !mark->second) return found->second.list;
  // Listed afresh: its folders are watched first, so that a change made while they are read is noticed
  // at the next look.
  watch.Forget(root);
  bool watched = true;
  const std::vector<ListedFile> files =
      ListedFiles(root, [&](const fs::path& folder) { watched = watch.Watch(root, folder) && watched; });
  changed[root] = !watched;
  std::string signature = Signature(files);
  if (found != cache.end() && found->second.signature == signature) return found->second.list;
  auto list = std::make_shared<const ContentList>(ReadContent(root, files));
  cache.insert_or_assign(root, Cached{std::move(signature), list});
  return list;
}

ContentList ListContent(const fs::path& root) { return *CurrentContent(root); }

void AddContentHeaders(ServerResponse& response, const ContentList& content) {
  response.headers.emplace_back("X-Content-Digest", content.digest);
  response.headers.emplace_back("X-Content-Ts", std::to_string(content.newest));
}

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
