#pragma once

#include <memory>
#include <string>

#include "app/startup/initialization_task.h"

namespace orvik::framework {
class IContext;
class IContextStateMachine;
class IGlobalContainer;
}  // namespace orvik::framework
namespace orvik::framework {
class IFactoryContainer;
template <class TEventGroup>
class INotifier;
}  // namespace orvik::framework
namespace orvik::model {
class IErrorHandler;
class IProgressProfile;
class NetworkingParams;
struct INetworkingEvent;
struct IUIEvent;
struct GameSave;
}  // namespace orvik::model
namespace orvik::net {
class IClickerSessionController;
class ICommonSessionController;
class IOnlineController;
}  // namespace orvik::net
namespace orvik::ui {
class ILoader;
class ISpinner;
}  // namespace orvik::ui

namespace orvik::app {

// Opens the game-server session, retrying behind the start-up's error handler until it succeeds.
class StartSessionTask final : public InitializationTask {
 public:
  DEPENDENCY(net::ICommonSessionController, SessionController);
  DEPENDENCY(model::IErrorHandler, ErrorHandler);

  bool Supported() const override { return true; }
  TaskType Type() const override { return TaskType::StartSession; }
  generic::Steps Run(std::shared_ptr<TaskArguments> args) override;
  static generic::Steps RunStatic(bool checkContentHash, net::ICommonSessionController* session,
                                  model::IErrorHandler* handler);
};

// Makes the game context the state machine's only context and starts it. The context, made by the
// start-up command, is handed to the main container, which keeps it for the run.
class StartContextTask final : public InitializationTask {
 public:
  DEPENDENCY(framework::IContextStateMachine, StateMachine);
  DEPENDENCY(framework::IGlobalContainer, GlobalContainer);

  StartContextTask(std::unique_ptr<framework::IContext> context, std::string contextName);
  ~StartContextTask() override;

  bool Supported() const override { return true; }
  TaskType Type() const override { return TaskType::StartContext; }
  generic::Steps Run(std::shared_ptr<TaskArguments> args) override;
  static generic::Steps RunStatic(framework::IContextStateMachine* machine, framework::IContext* context,
                                  std::string name);

 private:
  std::unique_ptr<framework::IContext> _context;
  framework::IContext* _started = nullptr;
  std::string _name;
};

// Holds start-up until the content on the device is the one the server announced, starting the
// content update when it is not.
class WaitConfigsUpdateTask final : public InitializationTask {
 public:
  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(model::IErrorHandler, ErrorHandler);
  DEPENDENCY(model::NetworkingParams, Params);

  bool Supported() const override { return true; }
  TaskType Type() const override { return TaskType::WaitConfigsUpdate; }
  generic::Steps Run(std::shared_ptr<TaskArguments> args) override;

 private:
  void ShowSpinner(bool show);
};

// Brings the prepared game to the screen once the game context is active: the screens come up and take
// input, the clicker scene finds its floor, monsters and effects, the gameplay's random generator is
// seeded, and the loader hands over to the game. Controllers that are not in the game yet are passed
// over.
class InitControllersTask final : public InitializationTask {
 public:
  DEPENDENCY(framework::IFactoryContainer, Services);
  DEPENDENCY(ui::ILoader, Loader);
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);

  bool Supported() const override { return true; }
  TaskType Type() const override { return TaskType::InitControllers; }
  generic::Steps Run(std::shared_ptr<TaskArguments> args) override;
};

// Rebuilds the game from the save that came with the session, reconnects the progress sync and opens
// the first screens. Of the game's controllers, those that are not built yet are passed over. A
// session whose save does not read is shown as an error and started again, and the progress sync
// stays off meanwhile, so that nothing empty is ever sent over the player's save.
class ProcessSaveTask final : public InitializationTask {
 public:
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(net::IClickerSessionController, ClickerSessionController);
  DEPENDENCY(net::IOnlineController, OnlineController);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(framework::IFactoryContainer, Services);
  DEPENDENCY(net::ICommonSessionController, SessionController);
  DEPENDENCY(model::IErrorHandler, ErrorHandler);

  static constexpr const char* UnreadableSaveText = "The saved game could not be read.";

  bool Supported() const override { return true; }
  TaskType Type() const override { return TaskType::ProcessSave; }
  generic::Steps Run(std::shared_ptr<TaskArguments> args) override;
  generic::Steps FinishAuthentication(std::shared_ptr<TaskArguments> args, bool hideViews);
};

}  // namespace orvik::app
