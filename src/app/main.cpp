// Gloomdelver: the game in a 1280 by 720 window, against the local server started inside the process
// unless --server names another.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/shell/game_runtime.h"
#include "app/wrappers/crash_reports.h"
#include "engine/orientation/screen.h"
#include "engine/settings/build_settings.h"
#include "platform/animation/tween.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/clipboard.h"
#include "platform/frame/frame_loop.h"
#include "platform/frame/frame_pacer.h"
#include "platform/input/input_events.h"
#include "platform/render/gpu_timer.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/world.h"
#include "platform/window/window.h"
#include "platform/world/world_view.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: gloomdelver [--server URL] [--frames N] [--seconds S] [--width W --height H] "
               "[--sandbox] [--store] [--ads OUTCOME]\n"
               "  --server URL  play against the server at URL instead of the one started here\n"
               "  --frames N    quit after N frames\n"
               "  --seconds S   quit after S seconds\n"
               "  --screenshot PATH  save the last frame as a PNG when the game ends\n"
               "  --autoplay    tap the monster ten times a second, as a player would\n"
               "  --sandbox     show the developer panel before the game starts\n"
               "  --store       the store edition: purchases go to the local server's pretend store\n"
               "  --ads OUTCOME rewarded adverts of the pretend network, each watched, skipped, silent,\n"
               "                failed or unavailable\n");
}

// A press on the monster every sixth frame and its release on the next: the free part of the scene
// right of the side panel in the wide layout, the middle of the scene in portrait. Taps land on the
// HUD's tap area only once the game is up, so the loader is not disturbed.
void Autoplay(orvik::platform::CanvasSystem& canvases, glm::vec2 size, long frame) {
  using orvik::platform::PointerAction;
  const glm::vec2 at =
      size.x >= size.y ? glm::vec2(size.x * 0.78F, size.y * 0.5F) : glm::vec2(size.x * 0.5F, size.y * 0.55F);
  if (frame % 6 == 0) canvases.Events().OnPointer({PointerAction::Down, 0, 0, at, {}});
  if (frame % 6 == 1) canvases.Events().OnPointer({PointerAction::Up, 0, 0, at, {}});
}

// The crash report of an error that ends the program: the error and the user it happened to.
void ReportFatal(const std::exception& error) {
  const std::string user = orvik::app::CrashReportMetadata::Describe();
  if (user.empty()) {
    std::fprintf(stderr, "gloomdelver: %s\n", error.what());
  } else {
    std::fprintf(stderr, "gloomdelver: %s (%s)\n", error.what(), user.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace orvik;
  app::GameOptions options;
  std::optional<long> frames;
  std::optional<double> quitAfter;
  std::optional<std::string> screenshot;
  bool autoplay = false;
  platform::WindowOptions windowOptions;
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    bool hasValue = i + 1 < argc;
    if (option == "--server" && hasValue) {
      options.serverUrl = argv[++i];
    } else if (option == "--frames" && hasValue) {
      frames = std::strtol(argv[++i], nullptr, 10);
    } else if (option == "--seconds" && hasValue) {
      quitAfter = std::strtod(argv[++i], nullptr);
    } else if (option == "--screenshot" && hasValue) {
      screenshot = argv[++i];
    } else if (option == "--sandbox") {
      options.sandbox = true;
    } else if (option == "--store") {
      options.storeEdition = true;
    } else if (option == "--ads" && hasValue) {
      options.ads = argv[++i];
    } else if (option == "--autoplay") {
      autoplay = true;
    } else if (option == "--width" && hasValue) {
      windowOptions.width = std::atoi(argv[++i]);
    } else if (option == "--height" && hasValue) {
      windowOptions.height = std::atoi(argv[++i]);
    } else {
      Usage();
      return 2;
    }
  }

  // Without the build's settings the game cannot find its server nor read its content.
  if (auto problem = engine::Settings::ProblemWith(engine::Settings::DefaultFile())) {
    std::fprintf(stderr, "gloomdelver: %s\n", problem->c_str());
    return 1;
  }

  auto opened = platform::Window::Open(windowOptions);
  if (!opened.Ok()) {
    std::fprintf(stderr, "gloomdelver: %s\n", opened.ErrorText().c_str());
    return 1;
  }
  std::unique_ptr<platform::Window> window = std::move(*opened);

  platform::World world;
  platform::FrameLoop loop(world);
  platform::CanvasSystem canvases(world);
  // The canvases lay themselves out and build their draws at the end of each frame's updates.
  canvases.Attach(loop);
  platform::TweenRunner::Shared().Attach(loop);
  platform::Clipboard::UseWindow(window.get());
  platform::Renderer renderer;
  platform::GpuFrameTimer gpuTimer;
  platform::WorldView view(world);
  glm::vec2 size(window->DrawableWidth(), window->DrawableHeight());
  canvases.SetScreenSize(size);
  renderer.SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
  view.SetScreenSize(size);
  engine::screen::Set(size);

  int status = 0;
  {
    app::GameRuntime runtime(world, loop, canvases, window.get(), options);
    try {
      runtime.Start();
    } catch (const std::exception& error) {
      ReportFatal(error);
      return 1;
    }
    auto begin = std::chrono::steady_clock::now();
    // Without a display's vertical sync the loop would spin; frames are spaced at 60 a second at most.
    constexpr auto kFrame = std::chrono::microseconds(16'666);
    // While the loader hides the screen the start-up's frames run on for half a presented frame before
    // it is drawn, so that its steps are not each held to the display's pace and the loader stays smooth.
    platform::FramePacer pacer(loop, canvases);
    pacer.SetSlice(0.008);
    long frame = 0;
    bool quitAsked = false;
    while (!loop.IsQuitting()) {
      platform::WindowChanges changes = window->PumpEvents(&canvases.Events());
      if (changes.focused) loop.SetFocused(*changes.focused);
      if (changes.paused) loop.SetPaused(*changes.paused);
      if (changes.resized) {
        size = glm::vec2(window->DrawableWidth(), window->DrawableHeight());
        canvases.SetScreenSize(size);
        renderer.SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
        view.SetScreenSize(size);
        engine::screen::Set(size);
      }
      auto now = std::chrono::steady_clock::now();
      bool timeUp = quitAfter && std::chrono::duration<double>(now - begin).count() >= *quitAfter;
      // A refused quit (the game saves first) is asked once; the game quits itself when it is done.
      bool wantsQuit = changes.quitRequested || (!quitAsked && ((frames && frame >= *frames) || timeUp));
      if (wantsQuit) {
        quitAsked = true;
        loop.RequestQuit();
      }
      if (loop.IsQuitting()) break;
      if (autoplay) Autoplay(canvases, size, frame);
      try {
        pacer.RunPresented();
      } catch (const std::exception& error) {
        ReportFatal(error);
        status = 1;
        break;
      }
      gpuTimer.BeginFrame();
      // Behind a full-screen opaque canvas (the loader) the world can't be seen; it isn't drawn.
      if (!canvases.HidesScreen()) {
        renderer.Clear(platform::Color{0.06F, 0.04F, 0.08F, 1.0F});
        view.Draw(renderer, loop.ScaledTime());
      } else {
        view.FitCameras();
      }
      canvases.Draw(renderer);
      gpuTimer.EndFrame();
      window->Present();
      ++frame;
      // A new frame: the art's pages that no frame has drawn lately may be let go for others.
      platform::TextureResidency::NextFrame();
      auto spent = std::chrono::steady_clock::now() - now;
      if (spent < kFrame) std::this_thread::sleep_for(kFrame - spent);
    }
    if (screenshot) {
      auto target = platform::RenderTarget::Create(static_cast<int>(size.x), static_cast<int>(size.y));
      renderer.Clear(platform::Color{0.06F, 0.04F, 0.08F, 1.0F}, target.get());
      view.Draw(renderer, loop.ScaledTime(), target.get());
      canvases.Draw(renderer, target.get());
      if (auto saved = renderer.ReadPixels(target.get()).SavePng(*screenshot); !saved)
        std::fprintf(stderr, "gloomdelver: %s\n", saved.ErrorText().c_str());
    }
    runtime.Shutdown();
  }
  platform::TweenRunner::Shared().DetachFrom(loop);
  platform::Clipboard::UseWindow(nullptr);
  return status;
}
