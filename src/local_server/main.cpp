// The stand-in servers on this machine's loopback address, until Ctrl-C.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "local_server/backend/backend_routes.h"
#include "local_server/game/game_routes.h"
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
  ServerSettings settings;
  settings.dataFolder = orvik::platform::Folders::Current().data / "local_server";
  settings.port = 8610;
  // The application token is a setting: the same value as the client's build setting by default.
  const char* token = std::getenv("GLOOMDELVER_APP_TOKEN");
  settings.appToken = token ? token : "gloomdelver-local";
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
    } else {
      std::cerr << "usage: gloomdelver-server [--port N] [--data FOLDER] [--content FOLDER]\n";
      return 2;
    }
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
