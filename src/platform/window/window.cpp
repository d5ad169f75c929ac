#include "platform/window/window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "platform/render/texture.h"

namespace orvik::platform {
namespace {
SDL_Window* AsSdl(void* window) { return static_cast<SDL_Window*>(window); }
}  // namespace

Outcome<std::unique_ptr<Window>> Window::Open(const WindowOptions& options) {
  std::unique_ptr<Window> window(new Window());
  window->_width = options.width;
  window->_height = options.height;
  if (!options.graphics) return window;

  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return Error{std::string("Can't start video: ") + SDL_GetError()};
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
  window->_window = sdl;
  SDL_GLContext context = SDL_GL_CreateContext(sdl);
  if (!context) return Error{std::string("Can't create a GL ES 3 context: ") + SDL_GetError()};
  window->_context = context;
  SDL_GL_MakeCurrent(sdl, context);
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  SetGlAvailable(true);
  return window;
}

Window::~Window() {
  if (_context) {
    SetGlAvailable(false);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
  }
  if (_window) {
    SDL_DestroyWindow(AsSdl(_window));
  }
}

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

void Window::SetSize(int width, int height) {
  _width = width;
  _height = height;
  if (_window) SDL_SetWindowSize(AsSdl(_window), width, height);
}

void Window::SetTitle(const std::string& title) {
  if (_window) SDL_SetWindowTitle(AsSdl(_window), title.c_str());
}

void Window::Present() {
  if (_window && _context) SDL_GL_SwapWindow(AsSdl(_window));
}

}  // namespace orvik::platform
