/*
 * Assembles a local server from a data folder, a content folder and the routes of the backend and
 * the game, with one extra route on request that answers with an HTML page.
 */
#include "app/support/test_server.h"

#include "engine/settings/build_settings.h"
#include "local_server/backend/backend_routes.h"
#include "local_server/game/game_routes.h"
#include "local_server/server/local_server.h"

namespace orvik::app::testing {

// Start is not called here: that is left to the caller. The build settings put in use stay in use
// after the return.
std::unique_ptr<local_server::LocalServer> MakeServer(const std::filesystem::path& data, int port,
                                                      const generic::IClock* clock, std::string rubbish,
                                                      std::filesystem::path content) {
  // The packed content is read with the key of the build settings beside the program; a server
  // without it refuses the tables.
  engine::Settings::Use(
      engine::BuildSettingsRecord::FromFile(std::filesystem::current_path() / engine::Settings::FileName));
  local_server::ServerSettings settings;
  settings.dataFolder = data;
  // An empty `content` falls back to a folder under the working directory, where the settings file
  // is looked for too.
  settings.contentFolder = content.empty() ? std::filesystem::current_path() / "content_server" : content;
  settings.contentKey = engine::Settings::S().ContentKey;
  settings.appToken = "gloomdelver-local";
  settings.port = port;
  settings.clock = clock;
  local_server::RouteTable routes;
  if (!rubbish.empty()) {
    std::string method = "POST";
    // Only the first space splits: "GET /status" gives method GET and path /status, while
    // "/status" alone is taken whole as the path of a POST.
    if (auto space = rubbish.find(' '); space != std::string::npos) {
      method = rubbish.substr(0, space);
      rubbish = rubbish.substr(space + 1);
    }
    // The request is ignored, so whatever is sent here gets the same page.
    routes.Add(method, rubbish, [](const local_server::ServerRequest&, local_server::RouteContext&) {
      local_server::ServerResponse response;
      response.body = "<html>gateway says hello</html>";
      response.contentType = "text/html";
      return response;
    });
  }
  local_server::backend::InstallBackend(routes);
  local_server::game::InstallGame(routes);
  return std::make_unique<local_server::LocalServer>(std::move(settings), std::move(routes));
}

}  // namespace orvik::app::testing
