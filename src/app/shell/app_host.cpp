/*
 * Keeps the process's one host record and ends the game by allowing the quit before asking the
 * loop for it.
 */
#include "app/shell/app_host.h"

#include "app/shell/base_application.h"
#include "platform/frame/frame_loop.h"

namespace orvik::app {

AppHost& AppHost::Current() {
  static AppHost host;
  return host;
}

void QuitApplication() {
  if (auto* application = BaseApplication::Instance()) application->SetAllowQuit(true);
  if (auto* loop = AppHost::Current().loop) loop->RequestQuit();
}

}  // namespace orvik::app
