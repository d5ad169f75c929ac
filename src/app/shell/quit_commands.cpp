#include "app/shell/quit_commands.h"

#include <string>
#include "app/wrappers/crash_reports.h"

#include "app/shell/app_host.h"
#include "engine/preferences/cached_preferences.h"
#include "features/notifications/generate_command.h"
#include "framework/container/factory_container.h"
#include "framework/core/application.h"
#include "framework/core/logger.h"
#include "generic/routines/routine_executor.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/gameplay/gameplay_params.h"
#include "model/notifications/local_notifications_controller.h"
#include "model/notifications/local_notifications_service.h"
#include "net/requests/request_controller.h"
#include "net/session/split.h"
#include "net/sync/validation_controller.h"

namespace orvik::app {

namespace {
const char* Text(bool value) { return value ? "True" : "False"; }
}  // namespace

bool SavesInMode(const model::IGameplayController* gameplay) {
  if (!gameplay) return true;
  auto mode = gameplay->CurrentMode();
  return mode == model::GameMode::Clicker || mode == model::GameMode::Custom;
}

bool SavesInMode(framework::IFactoryContainer& services) {
  return SavesInMode(services.TryResolve<model::IGameplayController>());
}

void UnexpectedQuitCommand::Execute(bool allowQuit) {
  framework::Logger::Log(std::string("[UnexpectedQuitCommand] Start: ") + Text(allowQuit));
  if (_quitting) return;
  CrashlyticsWrapper::SetCustomKey("game_step", "quitting_un");
  _quitting = true;
  framework::Logger::LogWarning(std::string("[UnexpectedQuitCommand] Before quit: ") + Text(allowQuit));
  Application->SetAllowQuit(true);
  QuitApplication();
}

void DelayedSaveCommand::Execute(bool allowQuit) {
  if (allowQuit || _quitting) return;
  if (!ValidationController->Connected()) {
    Quit();
    return;
  }
  CrashlyticsWrapper::SetCustomKey("game_step", "quitting_de");
  _quitting = true;
  RoutineExecutor->StartRoutine(Retained(QuitRoutine()));
}

generic::Steps DelayedSaveCommand::QuitRoutine() {
  // The week's notifications are made while the game's rules still stand.
  ScheduleLocalNotifications(*Services);
  Application->Stop(this);
  engine::PlayerPrefsWithCache::Shared().Save();
  co_yield generic::NextFrame();
  // Hero levels, artifact upgrades and kills wait in batches for a few seconds: they go out first, so
  // that a quit inside that wait loses none of them.
  auto* requests = Services->TryResolve<net::IRequestController>();
  if (requests) requests->Sync(net::RequestSync::AllWithoutValidation);
  framework::Logger::LogWarning("[DelayedSaveCommand] Validation start");
  co_yield ValidationController->Flush(SavesInMode(*Services), nullptr, false);
  if (requests) co_yield generic::Wait::Timeout(QueueTimeoutSeconds, [requests] { return !requests->Any(); });
  framework::Logger::LogWarning("[DelayedSaveCommand] Quit");
  Quit();
}

void DelayedSaveCommand::Quit() {
  CrashlyticsWrapper::SetCustomKey("game_step", "quit");
  _quitting = true;
  Application->SetAllowQuit(true);
  QuitApplication();
}

void PrepareAndSaveCommand::Execute(bool) {
  // Preferences are local: they are written even when no session is connected.
  engine::PlayerPrefsWithCache::Shared().Save();
  if (!ValidationController->Connected()) return;
  CrashlyticsWrapper::SetCustomKey("game_step", "prep_save");
  if (!net::Split::SaveOnQuit() && !net::Split::UsePauseFocus()) return;
  ScheduleLocalNotifications(*Services);
  ValidationController->FlushImmediately(SavesInMode(*Services));
}

void ScheduleLocalNotifications(framework::IFactoryContainer& services) {
  if (!net::Split::LocalNotificationsSupported()) return;
  auto* notifications = services.TryResolve<model::ILocalNotificationsController>();
  // The forecast reads the game's rules, which live only while the game context does.
  if (notifications == nullptr || services.TryResolve<model::IGameplayParams>() == nullptr) return;
  // A forecast or a text that fails costs the notifications only: the progress still goes out after.
  try {
    if (!notifications->Enabled() || !notifications->Notifications().PermissionsGranted()) return;
    features::notifications::GenerateLocalNotificationsCommand command;
    services.BuildUp(command);
    command.Execute();
  } catch (const std::exception& error) {
    framework::Logger::LogError(std::string("[PrepareAndSaveCommand] Local notifications not scheduled: ") +
                                error.what());
  }
}

}  // namespace orvik::app
