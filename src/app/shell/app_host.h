#pragma once

namespace orvik::platform {
class FrameLoop;
class HttpClient;
class Window;
class World;
class CanvasSystem;
}  // namespace orvik::platform

namespace orvik::app {

// What the program that runs the game hands its scene components: the frame loop, the world, the
// HTTP client, the canvases and the window (none when it runs headless). Set before the first scene
// loads and kept for the run.
struct AppHost {
  platform::World* world = nullptr;
  platform::FrameLoop* loop = nullptr;
  platform::HttpClient* http = nullptr;
  platform::CanvasSystem* canvases = nullptr;
  platform::Window* window = nullptr;
  // A development run (`GameOptions::sandbox`): the developer's tools are in the game.
  bool developmentRun = false;

  static AppHost& Current();
};

}  // namespace orvik::app

namespace orvik::app {

// Ends the application: the frame loop asks its quit question once more, and the application, now
// allowing it, lets the loop quit.
void QuitApplication();

}  // namespace orvik::app
