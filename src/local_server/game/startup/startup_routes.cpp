// What the client fetches before it has a session: the bootstrap configuration, the content list
// and files, the bundles, the ping and the server time.
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "local_server/backend/backend_auth.h"
#include "local_server/game/chat/chat_channels.h"
#include "local_server/game/content_files.h"
#include "local_server/game/game_routes.h"
#include "local_server/match/match_server.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/digest.h"

namespace orvik::local_server::game {

using generic::Json;
namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kMaxFile = 256u << 20;

std::string Base(const ServerRequest& request) { return "http://" + request.host; }

Json Bootstrap(const ServerRequest& request, RouteContext& context, const GameCall&) {
  std::string base = Base(request);
  Json networking = Json::MakeObject();
  // The client puts "/api" after this address for every game request.
  networking.Set("backend_url", base);
  networking.Set("bundles_url", base + "/bundles");
  networking.Set("assets_url", base + "/content/");
  networking.Set("http_log_level", 3);
  Json xel = Json::MakeObject();
  xel.Set("xel_url", base);
  // The application token is the server's own setting; the client learns it only from here.
  xel.Set("xel_api_token", context.settings.appToken);
  Json chess = Json::MakeObject();
  // The match server's web-socket address; empty when this server runs none.
  chess.Set("backend_url", context.match != nullptr ? context.match->Address() : std::string());
  Json social = Json::MakeObject();
  Json providers = Json::MakeArray();
  for (const std::string& provider : context.settings.signIns) providers.Push(provider);
  social.Set("providers", std::move(providers));
  Json legal = Json::MakeObject();
  legal.Set("support_url", "");
  legal.Set("terms_url", "");
  Json reply = Json::MakeObject();
  reply.Set("networking_settings", std::move(networking));
  reply.Set("xel_settings", std::move(xel));
  reply.Set("autochess_settings", std::move(chess));
  // The first-run game's chat reads the channels of no realm yet.
  Json tinyChat = Json::MakeObject();
  tinyChat.Set("chat_key", std::string(chat::kFirstRunChatPrefix));
  reply.Set("tiny_chat_settings", std::move(tinyChat));
  reply.Set("social", std::move(social));
  reply.Set("legal", std::move(legal));
  return reply;
}

ServerResponse RemoteAssets(const ServerRequest&, RouteContext& context) {
  const ContentList list = ListContent(context.settings.contentFolder);
  ServerResponse response = ServerResponse::Json(list.entries);
  AddContentHeaders(response, list);
  return response;
}

// A file's bytes, one copy for every reply that sends it at once: readers that never read held a copy
// of a 3.5 MB bundle each, and eighty of them held every byte the door may hold, so that no one else
// could fetch a bundle. The copy is read again once the file's size or time has changed, and goes
// with the last reply that sends it.
std::shared_ptr<const std::string> SharedFile(const fs::path& path) {
  struct Kept {
    std::uintmax_t size = 0;
    fs::file_time_type time;
    std::weak_ptr<const std::string> bytes;
  };
  static std::mutex lock;
  static std::map<fs::path, Kept> kept;
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  if (error) return nullptr;
  const fs::file_time_type time = fs::last_write_time(path, error);
  if (error) return nullptr;
  {
    std::lock_guard guard(lock);
    auto found = kept.find(path);
    if (found != kept.end() && found->second.size == size && found->second.time == time) {
      if (auto bytes = found->second.bytes.lock()) return bytes;
    }
  }
  auto read = platform::ReadWholeFile(path, kMaxFile);
  if (!read) return nullptr;
  auto bytes = std::make_shared<const std::string>(read->begin(), read->end());
  std::lock_guard guard(lock);
  // Names of files no reply sends any more are let go, so that the map holds no more than the folder.
  std::erase_if(kept, [](const auto& entry) { return entry.second.bytes.expired(); });
  kept[path] = Kept{size, time, bytes};
  return bytes;
}

ServerResponse FileReply(const std::optional<fs::path>& path) {
  ServerResponse response;
  if (path) {
    if (auto bytes = SharedFile(*path)) {
      response.contentType = "application/octet-stream";
      response.sharedBody = std::move(bytes);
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
  routes.Table()
      .Add("GET", "(?:/api)?/remote_assets", RemoteAssets)
      .Add("GET", "/content/(.+)", ContentFile)
      .Add("GET", "/bundles/(?:[^/]+/)*([^/]+)", BundleFile)
      .Add("GET", "/api/ping", Ping);
}

}  // namespace orvik::local_server::game
