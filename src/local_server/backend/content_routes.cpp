#include <filesystem>

#include "generic/time/date_time.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/backend/backend_routes.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/digest.h"

namespace orvik::local_server::backend {

using generic::Json;
namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kMaxFile = 64u << 20;

// Remote resources are the files in the data folder's "remote_resources": drop a file there and
// every client lists it.
fs::path Folder(const RouteContext& context) { return context.settings.dataFolder / "remote_resources"; }

bool IsPlainName(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.size() > 200) return false;
  for (unsigned char c : name) {
    if (c == '/' || c == '\\' || c < 0x20) return false;
  }
  return true;
}

std::string TypeOf(const fs::path& path) {
  std::string extension = path.extension().string();
  if (extension == ".json" || extension == ".txt") return "json";
  if (extension == ".png" || extension == ".jpg") return "image";
  return "file";
}

std::string FileTimeText(fs::file_time_type time) {
  auto system = std::chrono::file_clock::to_sys(time);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(system.time_since_epoch()).count();
  return TimeText(generic::DateTime::FromUnixMilliseconds(ms));
}

ServerResponse List(const ServerRequest& request, RouteContext& context) {
  RequireAccount(request, context);
  std::vector<fs::path> files;
  std::error_code error;
  for (fs::directory_iterator it(Folder(context), error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error)) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  Json list = Json::MakeArray();
  for (const auto& path : files) {
    auto bytes = platform::ReadWholeFile(path, kMaxFile);
    if (!bytes) continue;
    std::string name = path.filename().string();
    Json item = Json::MakeObject();
    item.Set("title", name);
    item.Set("type", TypeOf(path));
    item.Set("size", static_cast<std::int64_t>(bytes->size()));
    Json attachment = Json::MakeObject();
    attachment.Set("url", "http://" + request.host + "/files/" + name);
    item.Set("attachment", std::move(attachment));
    item.Set("updated_at", FileTimeText(fs::last_write_time(path, error)));
    item.Set("md5", platform::Md5Hex(*bytes));
    list.Push(std::move(item));
  }
  return ServerResponse::Json(list);
}

ServerResponse File(const ServerRequest& request, RouteContext& context) {
  std::string name = request.matches.empty() ? std::string() : request.matches[0];
  if (!IsPlainName(name)) throw RouteError{404, "No such file", "not_found"};
  auto bytes = platform::ReadWholeFile(Folder(context) / name, kMaxFile);
  if (!bytes) throw RouteError{404, "No such file", "not_found"};
  ServerResponse response;
  response.contentType = "application/octet-stream";
  response.body.assign(bytes->begin(), bytes->end());
  return response;
}

}  // namespace

void InstallContentRoutes(RouteTable& routes) {
  routes.Add("GET", "/api/v2/remote_resources", List).Add("GET", "/files/([^/]+)", File);
}

}  // namespace orvik::local_server::backend
