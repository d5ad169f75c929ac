// What the client fetches before it has a session: the bootstrap configuration, the content list
// and files, the bundles, the ping and the server time.
#include <algorithm>
#include <filesystem>

#include "local_server/backend/backend_auth.h"
#include "local_server/game/content_files.h"
#include "local_server/game/game_routes.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/digest.h"

namespace orvik::local_server::game {

using generic::Json;
namespace fs = std::filesystem;

namespace {

// 256 MiB. It caps each whole-file read here, both when the list is hashed and when a file is
// sent.
constexpr std::uint64_t kMaxFile = 256u << 20;

// Built from the host the request itself names, with no trailing slash, so callers add their own
// paths.
std::string Base(const ServerRequest& request) { return "http://" + request.host; }

Json Bootstrap(const ServerRequest& request, RouteContext& context, const GameCall&) {
  std::string base = Base(request);
  Json networking = Json::MakeObject();
  // The client puts "/api" after this address for every game request.
  networking.Set("backend_url", base);
  networking.Set("bundles_url", base + "/bundles");
  // This address ends in a slash and the bundles one does not; a listed name can be appended to it
  // directly and then matches the /content/ route.
  networking.Set("assets_url", base + "/content/");
  networking.Set("http_log_level", 3);
  Json xel = Json::MakeObject();
  xel.Set("xel_url", base);
  // The application token is the server's own setting; the client learns it only from here.
  xel.Set("xel_api_token", context.settings.appToken);
  Json chess = Json::MakeObject();
  chess.Set("backend_url", base + "/autochess");
  Json social = Json::MakeObject();
  social.Set("providers", Json::MakeArray());
  Json legal = Json::MakeObject();
  legal.Set("support_url", "");
  legal.Set("terms_url", "");
  Json reply = Json::MakeObject();
  reply.Set("networking_settings", std::move(networking));
  reply.Set("xel_settings", std::move(xel));
  reply.Set("autochess_settings", std::move(chess));
  reply.Set("tiny_chat_settings", Json::MakeObject());
  reply.Set("social", std::move(social));
  reply.Set("legal", std::move(legal));
  return reply;
}

// The listed files: everything the packing step wrote except the bundles and half-written files.
struct ContentList {
  // Relative file name to the same name with its content hash, such as "a/b.json" to "a/b.json?v="
  // and the MD5.
  Json entries = Json::MakeObject();
  std::string digest;
  // Latest modification time among the files read, in Unix seconds; stays 0 when there are none.
  std::int64_t newest = 0;
};

// Walks the folder, then reads and hashes every listed file anew on each call, so the cost of one
// list request grows with the size of the content.
ContentList ListContent(const fs::path& root) {
  std::vector<std::string> names;
  std::error_code error;
  // Errors go to the error code instead of being thrown: a folder that cannot be opened gives an
  // empty list. An error set inside the body only skips that entry, since increment resets the
  // code before the condition looks at it.
  for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    // The generic form has forward slashes on every platform, which the "bundles/" test and the
    // URLs rely on.
    std::string name = fs::relative(it->path(), root, error).generic_string();
    if (error || name.starts_with("bundles/") || name.ends_with(".part") || name.starts_with(".")) continue;
    names.push_back(name);
  }
  // Directory order is unspecified, and the digest is taken over the names in sequence; without
  // the sort the same files could give different digests.
  std::sort(names.begin(), names.end());
  ContentList list;
  std::string versions;
  for (const auto& name : names) {
    auto bytes = platform::ReadWholeFile(root / name, kMaxFile);
    // A file that cannot be read is left out of the entries and the digest alike.
    if (!bytes) continue;
    std::string version = name + "?v=" + platform::Md5Hex(*bytes);
    versions += version;
    list.entries.Set(name, version);
    auto time = fs::last_write_time(root / name, error);
    if (!error) {
      // The file clock's epoch differs between platforms, so the time is converted to the system
      // clock before it is counted in seconds.
      auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::file_clock::to_sys(time).time_since_epoch())
                         .count();
      list.newest = std::max<std::int64_t>(list.newest, seconds);
    }
  }
  list.digest = platform::Md5Hex(platform::AsBytes(versions));
  return list;
}

ServerResponse RemoteAssets(const ServerRequest&, RouteContext& context) {
  ContentList list = ListContent(context.settings.contentFolder);
  ServerResponse response = ServerResponse::Json(list.entries);
  response.headers.emplace_back("X-Content-Digest", list.digest);
  response.headers.emplace_back("X-Content-Ts", std::to_string(list.newest));
  return response;
}

// No path and an unreadable file give the same 404. On success the status keeps its default.
ServerResponse FileReply(const std::optional<fs::path>& path) {
  ServerResponse response;
  if (path) {
    if (auto bytes = platform::ReadWholeFile(*path, kMaxFile)) {
      response.contentType = "application/octet-stream";
      response.body.assign(bytes->begin(), bytes->end());
      return response;
    }
  }
  response.status = 404;
  response.contentType = "text/plain";
  response.body = "Not found";
  return response;
}

ServerResponse ContentFile(const ServerRequest& request, RouteContext& context) {
  return FileReply(ContentPath(context.settings.contentFolder, request.matches.at(0)));
}

// The client puts its build's folders in front of a bundle's name; the name alone picks the file.
ServerResponse BundleFile(const ServerRequest& request, RouteContext& context) {
  return FileReply(ContentPath(context.settings.contentFolder / "bundles", request.matches.at(0)));
}

ServerResponse Ping(const ServerRequest&, RouteContext&) {
  ServerResponse response;
  response.contentType = "text/plain";
  response.body = "pong";
  return response;
}

Json Time(const ServerRequest&, RouteContext& context, const GameCall&) {
  Json reply = Json::MakeObject();
  reply.Set("time", backend::NowText(context));
  return reply;
}

}  // namespace

void InstallStartupRoutes(GameRoutes& routes) {
  routes.Add("POST", "/bootstrap(?:/.*)?", Access::Public, Bootstrap)
      .Add("GET", "/api/time", Access::Public, Time);
  // These handlers build the whole response themselves, while the two above return Json. Each
  // pattern captures at most one group, which the file handlers read as matches.at(0):
  // "/bundles/a/b/x.bin" yields "x.bin", as the folder group does not capture.
  routes.Table()
      .Add("GET", "(?:/api)?/remote_assets", RemoteAssets)
      .Add("GET", "/content/(.+)", ContentFile)
      .Add("GET", "/bundles/(?:[^/]+/)*([^/]+)", BundleFile)
      .Add("GET", "/api/ping", Ping);
}

}  // namespace orvik::local_server::game
