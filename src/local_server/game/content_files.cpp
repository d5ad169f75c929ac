#include "local_server/game/content_files.h"

#include <algorithm>
#include <chrono>
#include <map>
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

// The files that are listed, by name, with what tells a changed file from the one read before.
std::vector<ListedFile> ListedFiles(const fs::path& root) {
  std::vector<ListedFile> files;
  std::error_code error;
  for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    std::string name = fs::relative(it->path(), root, error).generic_string();
    if (error || name.starts_with("bundles/") || name.ends_with(".part") || name.starts_with(".")) continue;
    ListedFile file{std::move(name), it->file_size(error), it->last_write_time(error)};
    if (!error) files.push_back(std::move(file));
  }
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return files;
}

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

ContentList ListContent(const fs::path& root) {
  struct Cached {
    std::string signature;
    ContentList list;
  };
  static std::mutex lock;
  static std::map<fs::path, Cached> cache;
  const std::vector<ListedFile> files = ListedFiles(root);
  std::string signature = Signature(files);
  std::lock_guard guard(lock);
  auto found = cache.find(root);
  if (found != cache.end() && found->second.signature == signature) return found->second.list;
  ContentList list = ReadContent(root, files);
  cache.insert_or_assign(root, Cached{std::move(signature), list});
  return list;
}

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
