#include "app/startup/session_tasks.h"

#include <optional>

#include "app/composition/content_update.h"
#include "framework/container/container.h"
#include "framework/contexts/context_state_machine.h"
#include "generic/routines/routine_clock.h"
#include "model/networking/error_handler.h"
#include "model/networking/networking_params.h"
#include "model/stats/analytics.h"
#include "net/session/common_session_controller.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::app {

generic::Steps StartSessionTask::Run(std::shared_ptr<TaskArguments> args) {
  co_yield RunStatic(args->CheckContentHash, SessionController.Get(), ErrorHandler.Get());
}

generic::Steps StartSessionTask::RunStatic(bool checkContentHash, net::ICommonSessionController* session,
                                           model::IErrorHandler* handler) {
  TrackEvent("start_session_task");
  int attempts = 0;
  auto failure = std::make_shared<std::optional<model::NetworkingException>>();
  while (true) {
    co_yield session->StartSessionRoutine(
        checkContentHash, [failure](const model::NetworkingException& error) { *failure = error; });
    ++attempts;
    if (!failure->has_value()) break;
    model::NetworkingException error = std::move(**failure);
    failure->reset();
    TrackEvent("start_session_failed", error.Message() + "\n\n\n" + error.ServerErrorMessage.value_or(""),
               static_cast<float>(attempts));
    co_yield handler->HandleError(std::move(error));
  }
  TrackEvent("start_session_finished");
  if (session->IsFirstSession() && session->IsFirstProfile()) TrackEvent("first_session");
}

StartContextTask::StartContextTask(std::unique_ptr<framework::IContext> context, std::string contextName)
    : _context(std::move(context)), _name(std::move(contextName)) {}

StartContextTask::~StartContextTask() = default;

generic::Steps StartContextTask::Run(std::shared_ptr<TaskArguments>) {
  if (_context) {
    _started = _context.get();
    // The context outlives the command that made it.
    if (auto* main = dynamic_cast<framework::Container*>(GlobalContainer.Get()))
      main->RegisterInstance<framework::IContext>(std::move(_context), _name);
  }
  co_yield RunStatic(StateMachine.Get(), _started, _name);
}

generic::Steps StartContextTask::RunStatic(framework::IContextStateMachine* machine,
                                           framework::IContext* context, std::string name) {
  machine->Setup({context}, {});
  co_yield machine->KickStartRoutine(name);
}

void WaitConfigsUpdateTask::ShowSpinner(bool show) {
  if (show) {
    Spinner->Toggle(true, this, 0, false, 0, false, true);
  } else {
    Spinner->Toggle(false, this);
  }
}

generic::Steps WaitConfigsUpdateTask::Run(std::shared_ptr<TaskArguments>) {
  co_yield generic::NextFrame();
  if (!composition::ContentUpdateRunning() && Params->IsContentHashValid()) co_return;
  auto started = [] {
    generic::Json props = generic::Json::MakeObject();
    props.Set("started_at", generic::RoutineClock().UnscaledTime());
    return props;
  };
  auto counted = [](int count) {
    generic::Json props = generic::Json::MakeObject();
    props.Set("value", count);
    return props;
  };
  ShowSpinner(true);
  model::analytics::TrackEvent("conf_upd_stwait", started(), model::analytics::ShellTrackers);
  int waits = 0;
  while (true) {
    if (!Params->IsContentHashValid() && !composition::ContentUpdateRunning()) {
      Params->InvokeContentHashChanged();
      co_yield generic::NextFrame();
    }
    while (composition::ContentUpdateRunning()) co_yield generic::NextFrame();
    ++waits;
    co_yield generic::NextFrame();
    if (Params->IsContentHashValid()) break;
    model::analytics::TrackEvent("conf_upd_waiterr", counted(waits), model::analytics::ShellTrackers);
    ShowSpinner(false);
    co_yield ErrorHandler->ShowError(std::nullopt, std::nullopt);
    ShowSpinner(true);
    if (Params->IsContentHashValid()) break;
  }
  model::analytics::TrackEvent("conf_upd_fiwait", counted(waits), model::analytics::ShellTrackers);
  ShowSpinner(false);
}

}  // namespace orvik::app
