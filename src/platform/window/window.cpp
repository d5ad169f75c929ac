/*
 * Wraps one SDL window and its GL context, and turns SDL's event queue into the engine's own input
 * events. Open builds the window in stages and the destructor undoes whichever stages were
 * reached. Without graphics the SDL handle stays null, and the other methods then fall back on
 * stored values or do nothing. PumpEvents sends pointer and key input to the receiver and returns
 * what happened to the window to the caller. The screen's facts are passed to Device once on
 * opening and again whenever the size changes.
 */
#include "platform/window/window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "platform/input/input_events.h"
#include "platform/render/texture.h"
#include "platform/system/device_info.h"

namespace orvik::platform {
namespace {

SDL_Window* AsSdl(void* window) { return static_cast<SDL_Window*>(window); }

// SDL's masks cover the left and right key of each pair, so the side is lost: left Ctrl with right
// Shift gives kShift | kControl. Lock keys such as Caps Lock are dropped.
uint8_t Modifiers(Uint16 sdl) {
  uint8_t out = 0;
  if (sdl & KMOD_SHIFT) out |= kShift;
  if (sdl & KMOD_CTRL) out |= kControl;
  if (sdl & KMOD_ALT) out |= kAlt;
  if (sdl & KMOD_GUI) out |= kSuper;
  return out;
}

// A display that does not report its refresh rate (a virtual X display reports none) is taken to
// refresh at the usual desktop rate.
constexpr int UsualRefreshRate = 60;
int KnownRefreshRate(int reported) { return reported > 0 ? reported : UsualRefreshRate; }

// Tells the device facts what screen the window shows on.
void RecordScreen(SDL_Window* window) {
  ScreenFacts screen;
  SDL_GetWindowSize(window, &screen.width, &screen.height);
  int display = SDL_GetWindowDisplayIndex(window);
  SDL_DisplayMode mode{};
  // If either query fails, the rate keeps the default of ScreenFacts, and KnownRefreshRate below
  // still turns a value of 0 or less into 60.
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) screen.refreshRate = mode.refresh_rate;
  screen.refreshRate = KnownRefreshRate(screen.refreshRate);
  float dpi = 0;
  if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0) screen.dpi = dpi;
  Device::SetScreen(screen);
}

// SDL counts left, middle, right as 1, 2, 3, while pointer events here use 0 for left, 1 for right
// and 2 for middle. Any other button also gives 0.
int Button(Uint8 sdl) {
  if (sdl == SDL_BUTTON_RIGHT) return 1;
  if (sdl == SDL_BUTTON_MIDDLE) return 2;
  return 0;
}

}  // namespace

Outcome<std::unique_ptr<Window>> Window::Open(const WindowOptions& options) {
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<Window> window(new Window());
  window->_width = options.width;
  window->_height = options.height;
  window->_headlessModes = options.headlessModes;
  // Returns before SDL is touched. The null _window and _context are what the other methods test
  // to know that there are no graphics.
  if (!options.graphics) return window;

  // SDL picks its video driver while the video subsystem starts, so the hint has to be set before
  // that.
  if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return Error{std::string("Can't start video: ") + SDL_GetError()};
  // GL attributes are read when the window and context are created; setting them after
  // SDL_CreateWindow would not change the framebuffer already chosen.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  SDL_Window* sdl = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
  if (!sdl) {
    return Error{std::string("Can't open the window: ") + SDL_GetError()};
  }
  // Stored at once, so that if the context can't be created, the early return destroys the SDL
  // window through ~Window.
  window->_window = sdl;
  SDL_GLContext context = SDL_GL_CreateContext(sdl);
  if (!context) return Error{std::string("Can't create a GL ES 3 context: ") + SDL_GetError()};
  window->_context = context;
  SDL_GL_MakeCurrent(sdl, context);
  // The swap interval belongs to the current context, so this follows SDL_GL_MakeCurrent. A driver
  // that refuses it does not make Open fail.
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  SetGlAvailable(true);
  RecordScreen(sdl);
  return window;
}

// Also runs for a window that Open gave up on halfway, hence the separate checks. GL is marked
// unavailable before its context goes, and the context goes before the window it was made for.
Window::~Window() {
  if (_context) {
    SetGlAvailable(false);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
  }
  if (_window) {
    SDL_DestroyWindow(AsSdl(_window));
  }
}

// Asks SDL each time because the user can resize the window, which does not update _width; the
// stored size is read only when there is no window.
int Window::Width() const {
  if (!_window) return _width;
  int w = 0;
  SDL_GetWindowSize(AsSdl(_window), &w, nullptr);
  return w;
}

int Window::Height() const {
  if (!_window) return _height;
  int h = 0;
  SDL_GetWindowSize(AsSdl(_window), nullptr, &h);
  return h;
}

int Window::DrawableWidth() const {
  if (!_window) return _width;
  int w = 0;
  SDL_GL_GetDrawableSize(AsSdl(_window), &w, nullptr);
  return w;
}

int Window::DrawableHeight() const {
  if (!_window) return _height;
  int h = 0;
  SDL_GL_GetDrawableSize(AsSdl(_window), nullptr, &h);
  return h;
}

// Without graphics the stored numbers are the size, so Width and DrawableWidth report the new one
// straight away.
void Window::SetSize(int width, int height) {
  _width = width;
  _height = height;
  if (_window) SDL_SetWindowSize(AsSdl(_window), width, height);
}

void Window::SetTitle(const std::string& title) {
  if (_window) SDL_SetWindowTitle(AsSdl(_window), title.c_str());
}

bool Window::SetMode(ScreenMode mode) {
  if (_window) {
    // Zero means windowed, so Windowed needs no line of its own.
    Uint32 flags = 0;
    if (mode == ScreenMode::FullScreenWindow) flags = SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (mode == ScreenMode::ExclusiveFullScreen) flags = SDL_WINDOW_FULLSCREEN;
    if (SDL_SetWindowFullscreen(AsSdl(_window), flags) != 0) return false;
  }
  // Reached only when SDL agreed or there is no window, so Mode never reports a mode that was
  // refused.
  _mode = mode;
  return true;
}

// The pixel format is left out of the result, so modes that differ only in format appear as equal
// entries. The list is neither sorted nor merged here, and it is empty when the window's display
// can't be found.
std::vector<DisplayMode> Window::DisplayModes() const {
  if (!_window) return _headlessModes;
  std::vector<DisplayMode> modes;
  int display = SDL_GetWindowDisplayIndex(AsSdl(_window));
  if (display < 0) return modes;
  int count = SDL_GetNumDisplayModes(display);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode{};
    if (SDL_GetDisplayMode(display, i, &mode) == 0)
      modes.push_back({mode.w, mode.h, KnownRefreshRate(mode.refresh_rate)});
  }
  return modes;
}

void Window::Present() {
  if (_window && _context) SDL_GL_SwapWindow(AsSdl(_window));
}

}  // namespace orvik::platform

namespace orvik::platform {

WindowChanges Window::PumpEvents(IInputReceiver* receiver) {
  WindowChanges changes;
  // Without a window the SDL queue is not polled at all, and the changes come back empty.
  if (!_window) return changes;
  // Window coordinates become framebuffer pixels with y up.
  int w = Width(), h = Height();
  // Mouse positions come in window units with y down. With a 1280x720 window on a 2560x1440
  // framebuffer both scales are 2, so the mouse at (100, 50) becomes (200, 1440 - 100) = (200,
  // 1340). A zero-sized window uses 1 to avoid dividing by zero.
  float sx = w > 0 ? static_cast<float>(DrawableWidth()) / w : 1,
        sy = h > 0 ? static_cast<float>(DrawableHeight()) / h : 1;
  float drawableHeight = static_cast<float>(DrawableHeight());
  auto at = [&](int x, int y) { return glm::vec2(x * sx, drawableHeight - y * sy); };
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        changes.quitRequested = true;
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          // When focus changes several times in one pump, the last event wins; an unset optional
          // means that no such event came. The paused flag works the same way.
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            changes.focused = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            changes.focused = false;
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            changes.paused = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
            changes.paused = false;
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            changes.resized = true;
            // The game reads its screen's size and shape from the device facts.
            RecordScreen(AsSdl(_window));
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // SDL also reports touches as mouse events marked SDL_TOUCH_MOUSEID. They are skipped
        // because the finger events below already deliver them; otherwise one tap would arrive
        // twice.
        if (receiver && event.button.which != SDL_TOUCH_MOUSEID) {
          PointerEvent pointer;
          pointer.action = event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up;
          pointer.button = Button(event.button.button);
          pointer.position = at(event.button.x, event.button.y);
          receiver->OnPointer(pointer);
        }
        break;
      case SDL_MOUSEMOTION:
        if (receiver && event.motion.which != SDL_TOUCH_MOUSEID) {
          PointerEvent pointer;
          pointer.action = PointerAction::Move;
          pointer.position = at(event.motion.x, event.motion.y);
          receiver->OnPointer(pointer);
        }
        break;
      case SDL_MOUSEWHEEL:
        if (receiver) {
          PointerEvent pointer;
          pointer.action = PointerAction::Wheel;
          int x = 0, y = 0;
          // The position is taken from the mouse's current state, since the wheel fields read here
          // hold only the scroll amounts.
          SDL_GetMouseState(&x, &y);
          pointer.position = at(x, y);
          // With flipped ("natural") scrolling SDL reports the opposite sign; multiplying by -1
          // undoes it, so a flipped y of 1 is passed on as -1.
          float direction = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
          pointer.wheel = {static_cast<float>(event.wheel.x) * direction,
                           static_cast<float>(event.wheel.y) * direction};
          receiver->OnPointer(pointer);
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION:
        if (receiver) {
          PointerEvent pointer;
          pointer.action = event.type == SDL_FINGERDOWN ? PointerAction::Down
                           : event.type == SDL_FINGERUP ? PointerAction::Up
                                                        : PointerAction::Move;
          // Fingers are numbered from 1 so that the mouse keeps 0.
          pointer.pointerId = static_cast<int>(event.tfinger.fingerId % 1000) + 1;
          // Finger coordinates run from 0 to 1 across the window, so they are scaled by the
          // framebuffer directly and not through `at`. A y of 0.25 on a height of 1440 becomes
          // 1080.
          pointer.position = {event.tfinger.x * static_cast<float>(DrawableWidth()),
                              drawableHeight * (1 - event.tfinger.y)};
          receiver->OnPointer(pointer);
        }
        break;
      // SDL repeats SDL_KEYDOWN while a key is held, and the repeats are passed on as further Down
      // events.
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (receiver) {
          KeyEvent key;
          key.action = event.type == SDL_KEYDOWN ? KeyAction::Down : KeyAction::Up;
          key.key = event.key.keysym.sym;
          key.modifiers = Modifiers(event.key.keysym.mod);
          receiver->OnKey(key);
        }
        break;
      case SDL_TEXTINPUT:
        if (receiver) {
          KeyEvent key;
          key.action = KeyAction::Text;
          // The text is UTF-8 and one event can carry more than one byte or character.
          key.text = event.text.text;
          receiver->OnKey(key);
        }
        break;
      default:
        break;
    }
  }
  return changes;
}

void Window::SetTextInput(bool on) {
  if (!_window) return;
  on ? SDL_StartTextInput() : SDL_StopTextInput();
}

std::string Window::ClipboardText() const {
  if (!_window || !SDL_HasClipboardText()) return {};
  // SDL hands over a buffer that the caller must release with SDL_free, so the text is copied into
  // the string first.
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

void Window::SetClipboardText(const std::string& text) {
  if (_window) SDL_SetClipboardText(text.c_str());
}

}  // namespace orvik::platform
