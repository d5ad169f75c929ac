#pragma once

#include <functional>
#include <string>

namespace orvik::platform {

class Window;

// The system clipboard's text. Without a window it is kept in the process; the window installs
// the system's.
class Clipboard final {
 public:
  static std::string Text();
  static void SetText(const std::string& text);

  struct Backend {
    std::function<std::string()> get;
    std::function<void(const std::string&)> set;
  };
  // An empty backend goes back to the one kept in the process.
  static void SetBackend(Backend backend);
  // Uses the window's system clipboard; null goes back to the process's. The window must stay open
  // while it is in use.
  static void UseWindow(Window* window);
};

}  // namespace orvik::platform
