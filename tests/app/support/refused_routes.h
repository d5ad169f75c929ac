#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "local_server/server/route_table.h"

namespace orvik::app::testing {

// Some of the game's routes answered as a test chooses: while a status is set for one, the local server
// refuses it with that status and does nothing, as a server with a fault or a rule against it would;
// with none set the game's own route answers.
class RefusedRoutes {
 public:
  // The routes a test may refuse, each a method and the pattern the game's route is added with
  // ("POST", "/api/pvp/random/start"; "/api/pvp/arena/start/?").
  explicit RefusedRoutes(const std::vector<std::pair<std::string, std::string>>& routes) {
    for (const auto& route : routes) _state->routes[Key(route.first, route.second)];
  }

  // Refuses the route with `status` from now on; 0 lets the game's route answer again.
  void Refuse(const std::string& method, const std::string& path, int status) {
    _state->routes.at(Key(method, path)).status = status;
  }
  // How many requests of the route were refused.
  int Refused(const std::string& method, const std::string& path) const {
    return _state->routes.at(Key(method, path)).refused;
  }

  // Put before the game's routes.
  std::function<void(local_server::RouteTable&)> First() const {
    return [state = _state](local_server::RouteTable& table) {
      for (auto& [key, route] : state->routes) {
        const auto space = key.find(' ');
        Route* held = &route;
        table.Add(key.substr(0, space), key.substr(space + 1),
                  [held](const local_server::ServerRequest& request, local_server::RouteContext& context) {
                    if (const int status = held->status.load(); status != 0) {
                      ++held->refused;
                      return local_server::ServerResponse::Error(status, "Refused by the test", "test");
                    }
                    return held->game(request, context);
                  });
      }
    };
  }
  // Finds the game's own route of each, once the game's are in.
  std::function<void(const local_server::RouteTable&)> Installed() const {
    return [state = _state](const local_server::RouteTable& table) {
      for (auto& [key, route] : state->routes) {
        const auto space = key.find(' ');
        int seen = 0;
        for (const auto& installed : table.Routes())
          if (installed.method == key.substr(0, space) && installed.pattern == key.substr(space + 1) &&
              ++seen == 2)
            route.game = installed.handler;
      }
    };
  }

 private:
  struct Route {
    std::atomic<int> status{0};
    std::atomic<int> refused{0};
    local_server::RouteHandler game;
  };
  struct State {
    std::map<std::string, Route> routes;
  };
  static std::string Key(const std::string& method, const std::string& path) { return method + " " + path; }

  std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace orvik::app::testing
