#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/monitor/resolutions.h"

namespace orvik::platform {
class Window;
}

namespace orvik::engine {

// The desktop editions' resolution popup over the game's window: full screen, sizes and stepping.
class ResolutionExtensions {
 public:
  // The window the functions act on; without one they see a windowed 0 x 0 screen with no modes.
  static void SetWindow(platform::Window* window) { _window = window; }
  static platform::Window* GameWindow() { return _window; }

  static bool FullScreen();
  // True selects exclusive full screen, false a window.
  static void SetFullScreen(bool fullScreen);
  // Applies the size, full screen when the screen is not windowed now.
  static void SetupResolution(Resolution resolution);
  // Applies the size, in a full-screen window when asked, else windowed.
  static void SetupResolution(Resolution resolution, bool fullScreen);
  static Resolution CurrentResolution();
  // The display's modes, refresh rates dropped.
  static std::vector<Resolution> DisplayModes();

  static std::vector<std::int64_t> Resolutions(bool includeCurrent, bool horizontalOnly);
  static Resolution Next(Resolution resolution, bool includeCurrent, bool horizontalOnly);
  static Resolution Prev(Resolution resolution, bool includeCurrent, bool horizontalOnly);
  // One line a distinct mode, ascending.
  static std::string Dump();
  // The argument is the list's `includeCurrent`; landscape is never forced.
  static std::vector<Resolution> SupportedResolutions(bool horizontalOnly);

 private:
  static inline platform::Window* _window = nullptr;
};

// The window title, which the game's platforms leave alone.
struct TitleExtensions {
  static void SetWindowTitle(const std::string& title);
};

}  // namespace orvik::engine
