// The refusal tables of docs/errors.md against the server's own route table: every route the server
// registers is named by a row that says what the game does when it is refused, or by the table of the
// routes the game never sends, with who sends them; and every route a row names is one the server has.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "local_server/backend/backend_routes.h"
#include "local_server/game/game_routes.h"
#include "local_server/server/route_table.h"

namespace orvik::local_server::testing {
namespace {

std::filesystem::path Document() {
  const char* root = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(root != nullptr ? root : ".") / "docs" / "errors.md";
}

std::vector<std::string> Lines() {
  std::ifstream in(Document());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A request a row names: its method and its path as the game writes it ("{id}" for each part it fills
// in), with the row's line.
struct Named {
  std::string method;
  std::string path;
  int line = 0;
};

// The requests the rows of every table before "Routes the game never sends" name. In a row, each quoted
// path takes the methods written before it since the row's last path ("POST or PUT", "POST, then PUT"),
// and a path that begins with "..." stands for the path before it with its last part replaced.
std::vector<Named> NamedRequests(const std::vector<std::string>& lines) {
  const std::regex token(R"re(\b(GET|POST|PUT|DELETE|PATCH)\b|"([^"\s]*)")re");
  const std::regex word(R"([a-z_{}]+)");
  std::vector<Named> named;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.starts_with("## Routes the game never sends")) break;
    if (!line.starts_with("|")) continue;
    std::set<std::string> methods;
    bool afterPath = false;
    std::string lastPath;
    for (std::sregex_iterator it(line.begin(), line.end(), token), end; it != end; ++it) {
      if ((*it)[1].matched) {
        if (afterPath) methods.clear();
        afterPath = false;
        methods.insert((*it)[1].str());
        continue;
      }
      std::string path = (*it)[2].str();
      if (methods.empty() || (path.find('/') == std::string::npos && !std::regex_match(path, word))) continue;
      if (path.starts_with("...") && !lastPath.empty())
        path = lastPath.substr(0, lastPath.rfind('/')) + path.substr(3);
      lastPath = path;
      afterPath = true;
      for (const std::string& method : methods)
        named.push_back({.method = method, .path = path, .line = static_cast<int>(i + 1)});
    }
  }
  return named;
}

// The routes of the table of routes the game never sends, as "METHOD pattern" (a `|` written `\|`),
// with their lines.
std::map<std::string, int> NeverSent(const std::vector<std::string>& lines) {
  const std::regex row(R"re(^\| `([A-Z]+ [^`]+)` \| [^|]*\S[^|]*\|$)re");
  std::map<std::string, int> routes;
  bool inTable = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].starts_with("## ")) inTable = lines[i].starts_with("## Routes the game never sends");
    std::smatch match;
    if (inTable && std::regex_match(lines[i], match, row)) {
      std::string key = match[1].str();
      for (std::size_t at = key.find("\\|"); at != std::string::npos; at = key.find("\\|", at))
        key.erase(at, 1);
      routes.emplace(key, static_cast<int>(i + 1));
    }
  }
  return routes;
}

// A route of the server, its pattern compiled once.
struct Route {
  std::string method;
  std::string pattern;
  std::regex compiled;

  std::string Key() const { return method + " " + pattern; }
};

std::vector<Route> Registered() {
  RouteTable table;
  backend::InstallBackend(table);
  game::InstallGame(table);
  std::vector<Route> routes;
  for (const RouteTable::Route& route : table.Routes())
    routes.push_back(
        {.method = route.method, .pattern = route.pattern, .compiled = std::regex(route.pattern)});
  return routes;
}

// The paths a row's request stands for: its "{...}" parts filled with each of the ids the game sends (a
// number, a guid, a word), as it is written and under "/api", where the game's request factory puts it.
std::vector<std::string> Paths(const Named& named) {
  const std::string path = named.path.starts_with("/") ? named.path : "/" + named.path;
  const std::regex hole(R"(\{[^}]*\})");
  std::vector<std::string> parts;
  for (std::sregex_token_iterator it(path.begin(), path.end(), hole, -1), end; it != end; ++it)
    parts.push_back(*it);
  std::size_t holes = 0;
  for (std::sregex_iterator it(path.begin(), path.end(), hole), end; it != end; ++it) ++holes;
  while (parts.size() <= holes) parts.emplace_back();
  const std::vector<std::string> ids{"1", "00000000-0000-0000-0000-000000000001", "gold"};
  std::vector<std::string> paths;
  std::vector<std::size_t> pick(holes, 0);
  while (true) {
    std::string filled = parts[0];
    for (std::size_t k = 0; k < holes; ++k) filled += ids[pick[k]] + parts[k + 1];
    paths.push_back(filled);
    paths.push_back("/api" + filled);
    std::size_t k = 0;
    while (k < holes && ++pick[k] == ids.size()) pick[k++] = 0;
    if (k == holes) return paths;
  }
}

// Whether the route serves a row's request. The catch-alls, which answer every address no route has,
// serve no row.
bool Serves(const Route& route, const Named& named, const std::vector<std::string>& paths) {
  if (route.method != named.method || route.pattern == ".*") return false;
  for (const std::string& path : paths)
    if (std::regex_match(path, route.compiled)) return true;
  return false;
}

TEST(RefusalTablesTest, EveryRouteHasARefusalRowOrIsSaidNeverSentByTheGame) {
  const std::vector<std::string> lines = Lines();
  ASSERT_FALSE(lines.empty()) << "no " << Document();
  const std::vector<Named> named = NamedRequests(lines);
  const std::map<std::string, int> neverSent = NeverSent(lines);
  EXPECT_FALSE(neverSent.empty()) << "no table of the routes the game never sends";
  std::vector<std::vector<std::string>> paths;
  for (const Named& request : named) paths.push_back(Paths(request));
  std::set<std::string> keys;
  for (const Route& route : Registered()) {
    const std::string key = route.Key();
    keys.insert(key);
    bool rowed = false;
    for (std::size_t i = 0; i < named.size() && !rowed; ++i) rowed = Serves(route, named[i], paths[i]);
    if (neverSent.contains(key)) {
      EXPECT_FALSE(rowed) << key << " is said never sent (line " << neverSent.at(key)
                          << ") and has a refusal row too";
    } else {
      EXPECT_TRUE(rowed) << key
                         << " has no row in docs/errors.md saying what the game does when it is refused, "
                            "nor one among the routes the game never sends";
    }
  }
  for (const auto& [key, line] : neverSent)
    EXPECT_TRUE(keys.contains(key)) << "line " << line << ": the server has no route " << key;
}

TEST(RefusalTablesTest, EveryRequestARowNamesIsARouteOfTheServer) {
  const std::vector<Route> routes = Registered();
  for (const Named& request : NamedRequests(Lines())) {
    const std::vector<std::string> paths = Paths(request);
    bool served = false;
    for (const Route& route : routes) served = served || Serves(route, request, paths);
    EXPECT_TRUE(served) << "line " << request.line << ": no route serves " << request.method << " \""
                        << request.path << "\"";
  }
}

TEST(RefusalTablesTest, ARowsPathsTakeTheMethodsWrittenBeforeThem) {
  const std::vector<Named> named = NamedRequests(
      {R"(| a deck | POST or PUT "/battler/deck", then GET "battler/scores", ".../{id}/x" | "POPUP_ERROR_TITLE" |)"});
  std::vector<std::string> read;
  for (const Named& request : named) read.push_back(request.method + " " + request.path);
  EXPECT_EQ(read, (std::vector<std::string>{"POST /battler/deck", "PUT /battler/deck", "GET battler/scores",
                                            "GET battler/{id}/x"}));
}

}  // namespace
}  // namespace orvik::local_server::testing
