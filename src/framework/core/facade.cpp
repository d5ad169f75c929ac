/*
 * Starts the framework in a fixed order and takes it down again. Start fills the main container
 * with the framework's services, lets the application add its own, and only then injects the
 * facade itself. Bindings depends on that injection, and Shutdown also works when no container was
 * made.
 */
#include "framework/core/facade.h"

#include "framework/contexts/context_state_machine.h"
#include "framework/contexts/cross_context_storage.h"
#include "framework/core/keep_alive.h"
#include "generic/debug/errors.h"

namespace orvik::framework {

generic::Steps Facade::Start(IApplication* app) {
  _mainThread = std::this_thread::get_id();
  MainContainer = std::make_unique<Container>();
  MainContainer->RegisterInstance<IThreadHelper>(*this)
      .RegisterInstance<IFactoryContainer>(*MainContainer)
      .RegisterInstance<IGlobalContainer>(*MainContainer)
      .RegisterSingleton<INotifier<IGlobalEvent>, Notifier<IGlobalEvent>>()
      .RegisterSingleton<IContextStateMachine, ContextStateMachine>()
      .RegisterSingleton<ICrossContextStorage, CrossContextStorage>()
      .RegisterInstance<ICommandRunner>(*this)
      .RegisterInstance<IApplication>(*app);
  co_yield InitializeContainer(app);

  // This injects GlobalNotifier, without which Bindings throws, so it has to precede
  // InitializeBindings.
  MainContainer->BuildUp(*this);
  InitializeBindings();
  co_yield OnInitializationFinished(app);
}

CommandBinder* Facade::Bindings() {
  if (!GlobalNotifier)
    throw generic::InvalidOperationError("bindings are made once the facade has been started");
  return GlobalNotifier->Bindings();
}

void Facade::Shutdown() {
  if (MainContainer) MainContainer->Dispose();
  // Runs after Dispose so that objects handed to ReleaseLater during disposal are released too.
  ReleaseDeferred();
}

}  // namespace orvik::framework
