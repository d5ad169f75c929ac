#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/outcome.h"

namespace orvik::platform {

class IInputReceiver;

// One size (and refresh rate) that the display can be set to.
struct DisplayMode {
  int width = 0;
  int height = 0;
  int refreshRate = 0;
  bool operator==(const DisplayMode&) const = default;
};

// How the window covers the screen.
enum class ScreenMode : std::uint8_t { Windowed = 0, FullScreenWindow = 1, ExclusiveFullScreen = 2 };

struct WindowOptions {
  std::string title = "Gloomdelver";
  int width = 1280;
  int height = 720;
  bool visible = true;
  bool resizable = true;
  bool vsync = true;
  // False opens nothing: the logic runs, nothing is drawn (the headless host).
  bool graphics = true;
  // Draws with no display at all (Mesa's software driver), as tools that only save pictures do.
  bool offscreen = false;
  // The display that a window without graphics pretends to have.
  std::vector<DisplayMode> headlessModes;
};

// What happened to the window itself since events were last pumped.
struct WindowChanges {
  bool quitRequested = false;
  std::optional<bool> focused;
  std::optional<bool> paused;  // minimised or hidden, and back
  bool resized = false;
};

// The game's window with its GL ES 3 context, made current on the calling thread.
// Under SDL_VIDEODRIVER=offscreen it works without a display.
class Window {
 public:
  // An error says why no window or no GL ES 3 context could be had.
  static Outcome<std::unique_ptr<Window>> Open(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool HasGl() const { return _context != nullptr; }
  int Width() const;
  int Height() const;
  // The framebuffer's size in pixels, which differs from the window's on high-density screens.
  int DrawableWidth() const;
  int DrawableHeight() const;
  void SetSize(int width, int height);
  void SetTitle(const std::string& title);

  ScreenMode Mode() const { return _mode; }
  // False when the display refused; the window then keeps its mode.
  bool SetMode(ScreenMode mode);
  // Every mode of the display the window is on, as the display lists them.
  std::vector<DisplayMode> DisplayModes() const;

  // Shows what was drawn since the last call.
  void Present();

  // Hands pointer and key input to the receiver (which may be nullptr) in framebuffer pixels with the
  // origin at the bottom left, y up, and reports what happened to the window. Call once a frame.
  WindowChanges PumpEvents(IInputReceiver* receiver);
  // Typed text arrives as KeyAction::Text while text input is on (an input field has the focus).
  void SetTextInput(bool on);
  std::string ClipboardText() const;
  void SetClipboardText(const std::string& text);

  // The SDL window for input and events (SDL_Window*); nullptr without graphics.
  void* NativeHandle() const { return _window; }

 private:
  Window() = default;
  void* _window = nullptr;
  void* _context = nullptr;
  int _width = 0;
  int _height = 0;
  ScreenMode _mode = ScreenMode::Windowed;
  std::vector<DisplayMode> _headlessModes;
};

}  // namespace orvik::platform
