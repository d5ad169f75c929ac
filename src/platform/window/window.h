#pragma once

#include <memory>
#include <string>

#include "platform/system/outcome.h"

namespace orvik::platform {

struct WindowOptions {
  std::string title = "Gloomdelver";
  int width = 1280;
  int height = 720;
  bool visible = true;
  bool resizable = true;
  bool vsync = true;
  // False opens nothing: the logic runs, nothing is drawn (the headless host).
  bool graphics = true;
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

  // Shows what was drawn since the last call.
  void Present();

  // The SDL window for input and events (SDL_Window*); nullptr without graphics.
  void* NativeHandle() const { return _window; }

 private:
  Window() = default;
  void* _window = nullptr;
  void* _context = nullptr;
  int _width = 0;
  int _height = 0;
};

}  // namespace orvik::platform
