/*
 * Reads and writes one clipboard text for the whole process. Each call goes to the installed
 * backend's function where that is set, and otherwise to a string kept here.
 */
#include "platform/canvas/clipboard.h"

#include <mutex>

#include "platform/window/window.h"

namespace orvik::platform {
namespace {

struct State {
  std::mutex mutex;
  std::string text;
  Clipboard::Backend backend;
};

State& Shared() {
  static State state;
  return state;
}

}  // namespace

std::string Clipboard::Text() {
  State& s = Shared();
  // The backend runs with the lock held, so its functions must not call Clipboard again: the mutex
  // is not recursive.
  std::lock_guard lock(s.mutex);
  return s.backend.get ? s.backend.get() : s.text;
}

void Clipboard::SetText(const std::string& text) {
  State& s = Shared();
  std::lock_guard lock(s.mutex);
  if (s.backend.set) {
    s.backend.set(text);
  } else {
    s.text = text;
  }
}

void Clipboard::SetBackend(Backend backend) {
  State& s = Shared();
  std::lock_guard lock(s.mutex);
  s.backend = std::move(backend);
}

void Clipboard::UseWindow(Window* window) {
  if (window == nullptr) {
    SetBackend({});
    return;
  }
  SetBackend({[window] { return window->ClipboardText(); },
              [window](const std::string& text) { window->SetClipboardText(text); }});
}

}  // namespace orvik::platform
