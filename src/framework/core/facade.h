#pragma once

#include <any>
#include <functional>
#include <memory>
#include <thread>
#include <type_traits>
#include <vector>

#include "framework/commands/command.h"
#include "framework/container/container.h"
#include "framework/core/application.h"
#include "framework/core/thread_helper.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"

namespace orvik::framework {

// Runs a command object that the caller made itself: injects it from the main container, then executes it.
class ICommandRunner {
 public:
  virtual ~ICommandRunner() = default;

  template <class... Ts>
  void ExecuteCommand(ICommand<Ts...>& command, std::type_identity_t<Ts>... payloads) {
    CommandContainer().BuildUp(command);
    command.Execute(payloads...);
  }

 protected:
  virtual IFactoryContainer& CommandContainer() = 0;
};

class IFacade {
 public:
  virtual ~IFacade() = default;
  virtual generic::Steps Start(IApplication* app) = 0;
};

// The contract of the application's screen mediators.
class IMediator {
 public:
  virtual ~IMediator() = default;
  virtual void Initialize(const std::vector<std::any>& initParams) = 0;
  virtual void Remove() = 0;
};

// The family of the UI control signals.
struct IUIControlSignal : IEventGroup {};

// The base of the application's facade, the one object that starts the framework: its start routine
// makes the main container with the framework's services, then lets the application fill it, bind its
// first commands and finish the start.
class Facade : public IFacade,
               public IThreadHelper,
               public ICommandRunner,
               public ICommandBinder<IGlobalEvent>,
               public IDependent,
               public generic::Tracked {
 public:
  DEPENDENCY(INotifier<IGlobalEvent>, GlobalNotifier);

  generic::Steps Start(IApplication* app) override;

  std::thread::id MainThread() const override { return _mainThread; }
  // False before the start routine has recorded the main thread.
  bool IsMainThread() const override { return _mainThread == std::this_thread::get_id(); }

  // The global notifier's bindings; binding before the start has injected it is an error.
  CommandBinder* Bindings() override;

  // Disposes the main container, then releases what commands left behind. The application stops its
  // routines before, and destroys the facade after.
  void Shutdown();

 protected:
  virtual void InitializeBindings() = 0;
  virtual generic::Steps InitializeContainer(IApplication* app) = 0;
  virtual generic::Steps OnInitializationFinished(IApplication* app) = 0;

  IFactoryContainer& CommandContainer() override { return *MainContainer; }

  std::unique_ptr<Container> MainContainer;

 private:
  std::thread::id _mainThread;
};

}  // namespace orvik::framework
