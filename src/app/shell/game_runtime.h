#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "generic/lifetime/tracked.h"
#include "platform/frame/frame_time.h"

namespace orvik::generic {
class IClock;
}
namespace orvik::local_server {
class LocalServer;
class RouteTable;
}  // namespace orvik::local_server
namespace orvik::platform {
class CanvasSystem;
class FrameLoop;
class Scene;
class TemplateLibrary;
class HttpClient;
class Window;
class World;
}  // namespace orvik::platform

namespace orvik::app {

class ClickerApplication;
class ClickerEntryPoint;

struct GameOptions {
  // The address of a server to play against; none starts the local server inside the process.
  std::optional<std::string> serverUrl;
  // The local server's data and the packed content it serves.
  std::filesystem::path serverData;
  std::filesystem::path contentFolder;
  // The local server's clock; none takes the system clock.
  const generic::IClock* serverClock = nullptr;
  // Routes the local server answers before the game's own (a test's answers), and what reads the
  // whole table once the game's routes are in, before the server starts.
  std::function<void(local_server::RouteTable&)> serverRoutesFirst;
  std::function<void(const local_server::RouteTable&)> serverRoutesInstalled;
  // The clock the local server measures the player's play on; none takes the server's clock.
  const generic::IClock* playClock = nullptr;
  // The device's clock, that the game reads the date and its time since start from; none takes the
  // system clock. Where something else steps the frames, one that moves with them keeps the game's own
  // time from the wall's.
  generic::IClock* deviceClock = nullptr;
  // What the local server's autochess deals are drawn from; none draws them afresh each time.
  std::optional<std::uint64_t> dealSeed;
  // What the local server's own draws (chests, drops, crafts) come from; none keeps
  // GLOOMDELVER_DRAW_SEED's, else draws them afresh each start.
  std::optional<std::uint64_t> drawSeed;
  // The loader screen with its wait screen and notices even without a window, as the windowed game
  // shows them.
  bool loaderScreen = false;
  // A development run: the developer panel comes up before start-up goes on, unless it was told to
  // skip itself.
  bool sandbox = false;
  // The store edition: purchases go to the local server's pretend store. Also set by
  // GLOOMDELVER_STORE_EDITION=1.
  bool storeEdition = false;
  // The pretend adverts and how each ends: "watched", "skipped", "silent", "failed" or "unavailable";
  // empty for none, unless GLOOMDELVER_ADS names one.
  std::string ads;
};

// The game over a world and its frame loop, whether a window shows them or a test steps them: the
// local server, the HTTP client and the backend SDK's queue stepped once a frame, the scenes, and the
// loader scene whose entry point starts everything.
class GameRuntime final : public generic::Tracked {
 public:
  GameRuntime(platform::World& world, platform::FrameLoop& loop, platform::CanvasSystem& canvases,
              platform::Window* window, GameOptions options);
  ~GameRuntime();
  GameRuntime(const GameRuntime&) = delete;
  GameRuntime& operator=(const GameRuntime&) = delete;

  // Starts the server (unless another is named), points the bootstrap at it and loads the loader scene.
  void Start();
  // Ends the game: routines stopped, the facade shut down, then the server stopped.
  void Shutdown();

  ClickerApplication* Application() const;
  ClickerEntryPoint* EntryPoint() const;
  local_server::LocalServer* Server() const { return _server.get(); }
  platform::HttpClient& Http() { return *_http; }
  platform::TemplateLibrary& Templates() { return *_templates; }
  const std::string& ServerUrl() const { return _serverUrl; }

  // How far a press moves on the screen before it becomes a drag.
  static constexpr float DragThresholdInMm = 2.0F;

  // The packed content beside the program.
  static std::filesystem::path DefaultContentFolder();

 private:
  // Draws the theme's sprites into the canvases' resources, once a process.
  void LoadThemeArt();
  // Packs the rasterised art and the glyph icons into the sprite lookup.
  void LoadArt();
  void RegisterScenes();
  void InstantiateInto(platform::Scene& scene, const std::string& name);
  void OnLateUpdated(const platform::FrameTime& time);
  void OnFrameEnded(const platform::FrameTime& time);

  platform::World& _world;
  platform::FrameLoop& _loop;
  platform::CanvasSystem& _canvases;
  platform::Window* _window;
  GameOptions _options;
  std::unique_ptr<platform::HttpClient> _http;
  std::unique_ptr<platform::TemplateLibrary> _templates;
  std::unique_ptr<local_server::LocalServer> _server;
  std::string _serverUrl;
  bool _started = false;
};

}  // namespace orvik::app
