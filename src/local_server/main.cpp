// The stand-in servers on this machine's loopback address, until Ctrl-C.
#include <charconv>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

#include "engine/settings/build_settings.h"
#include "local_server/backend/backend_routes.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/match/descriptor_shares.h"
#include "local_server/server/environment.h"
#include "local_server/server/local_server.h"
#include "platform/storage/folders.h"

namespace {

orvik::local_server::LocalServer* gServer = nullptr;

void OnSignal(int) {
  if (gServer) gServer->RequestStop();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace orvik::local_server;
  // Each door is bounded by its share of the descriptors the process may hold: as many as the system
  // lets it, not the common default of 1,024.
  if (!match::DescriptorShares::RaiseToHard())
    std::cerr << "gloomdelver-server: the descriptor limit stays at " << match::DescriptorShares::Limit()
              << "\n";
  ServerSettings settings;
  settings.dataFolder = orvik::platform::Folders::Current().data / "local_server";
  settings.port = 8610;
  settings.matchPort = 8611;
  // The application token and the content key: the environment's, else the build's settings beside
  // the program.
  try {
    ReadEnvironment(settings, orvik::engine::Settings::S().ContentKey);
  } catch (const std::invalid_argument& error) {
    std::cerr << error.what() << "\n";
    return 2;
  }
  // The packing step writes the content beside the program.
  std::error_code error;
  auto program = std::filesystem::canonical("/proc/self/exe", error);
  if (!error) settings.contentFolder = program.parent_path() / "content_server";
  const char* usage =
      "usage: gloomdelver-server [--port N] [--match-port N] [--data FOLDER] [--content FOLDER] [--tables "
      "FOLDER]\n";
  for (int i = 1; i < argc; i += 2) {
    std::string option = argv[i];
    if (i + 1 == argc) {
      std::cerr << "gloomdelver-server: " << option << " needs a value\n" << usage;
      return 2;
    }
    std::string value = argv[i + 1];
    if (option == "--port" || option == "--match-port") {
      int port = -1;
      auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), port);
      if (failure != std::errc{} || end != value.data() + value.size() || port < 0 || port > 65535) {
        std::cerr << "gloomdelver-server: the port must be a number from 0 to 65535, not " << value << "\n";
        return 2;
      }
      (option == "--port" ? settings.port : *settings.matchPort) = port;
    } else if (option == "--data") {
      settings.dataFolder = value;
    } else if (option == "--content") {
      settings.contentFolder = value;
    } else if (option == "--tables") {
      // Plain tables, as content/tables holds them, in place of the packed ones.
      settings.tablesFolder = value;
      settings.contentKey.reset();
    } else {
      std::cerr << usage;
      return 2;
    }
  }
  // The game's data is read before the server listens, so that a build without it says so at once.
  try {
    const game::GameData::Folders folders = game::GameData::FoldersOf(settings);
    game::GameData::Load(folders.game, settings.contentKey, folders.server);
  } catch (const std::exception& error) {
    std::cerr << "gloomdelver-server: " << error.what() << "\n";
    return 1;
  }
  RouteTable routes;
  backend::InstallBackend(routes);
  game::InstallGame(routes);
  LocalServer server(settings, std::move(routes));
  gServer = &server;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  int port = 0;
  try {
    port = server.Start();
  } catch (const std::exception& error) {
    // A port taken by another program is the usual cause: say so and stop, rather than abort.
    std::cerr << "gloomdelver-server: " << error.what() << "\n";
    return 1;
  }
  std::cout << "gloomdelver-server listening on http://127.0.0.1:" << port << ", matches on "
            << server.MatchAddress() << "\n"
            << std::flush;
  server.Wait();
  return 0;
}
