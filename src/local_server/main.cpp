// The stand-in servers on this machine's loopback address, until Ctrl-C.
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/settings/build_settings.h"
#include "local_server/backend/backend_routes.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/server/local_server.h"
#include "platform/storage/folders.h"

namespace {

orvik::local_server::LocalServer* gServer = nullptr;

std::optional<std::vector<std::uint8_t>> FromHex(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    unsigned value = 0;
    auto [end, error] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
    if (error != std::errc() || end != text.data() + i + 2) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(value));
  }
  return bytes;
}

void OnSignal(int) {
  if (gServer) gServer->RequestStop();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace orvik::local_server;
  ServerSettings settings;
  settings.dataFolder = orvik::platform::Folders::Current().data / "local_server";
  settings.port = 8610;
  // The application token is a setting: the same value as the client's build setting by default.
  const char* token = std::getenv("GLOOMDELVER_APP_TOKEN");
  settings.appToken = token ? token : "gloomdelver-local";
  // The packed tables are scrambled with the build's content key: the setting in the build's settings
  // beside the program, unless the environment names another.
  if (const char* keyHex = std::getenv("GLOOMDELVER_CONTENT_KEY"); keyHex && *keyHex) {
    settings.contentKey = FromHex(keyHex);
    if (!settings.contentKey) {
      std::cerr << "GLOOMDELVER_CONTENT_KEY is not hex\n";
      return 2;
    }
  } else if (!orvik::engine::Settings::S().ContentKey.empty()) {
    settings.contentKey = orvik::engine::Settings::S().ContentKey;
  }
  // The packing step writes the content beside the program.
  std::error_code error;
  auto program = std::filesystem::canonical("/proc/self/exe", error);
  if (!error) settings.contentFolder = program.parent_path() / "content_server";
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string option = argv[i];
    std::string value = argv[i + 1];
    if (option == "--port") {
      settings.port = std::stoi(value);
    } else if (option == "--data") {
      settings.dataFolder = value;
    } else if (option == "--content") {
      settings.contentFolder = value;
    } else if (option == "--tables") {
      // Plain tables, as content/tables holds them, in place of the packed ones.
      settings.tablesFolder = value;
      settings.contentKey.reset();
    } else {
      std::cerr
          << "usage: gloomdelver-server [--port N] [--data FOLDER] [--content FOLDER] [--tables FOLDER]\n";
      return 2;
    }
  }
  // The game's data is read before the server listens, so that a build without it says so at once.
  try {
    game::GameData::Load(
        settings.tablesFolder.empty() ? settings.contentFolder / "gloomdelver" : settings.tablesFolder,
        settings.contentKey);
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
  int port = server.Start();
  std::cout << "gloomdelver-server listening on http://127.0.0.1:" << port << "\n" << std::flush;
  server.Wait();
  return 0;
}
