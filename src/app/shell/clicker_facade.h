#pragma once

#include <cstdint>
#include <functional>

#include "framework/core/facade.h"
#include "generic/enums/enums.h"
#include "model/events/event_groups.h"

namespace orvik::app {

// The game's contexts by key.
ORVIK_ENUM(Contexts, std::int32_t, ClickerContext = 0, DemoContext = 1)

// The game's side of the framework's facade: fills the main container, binds the first commands, turns
// the application's frame, pause, focus and quit events into global events, raises the game's start,
// and from then on decides when the game counts as paused.
class BaseFacade : public framework::Facade {
 public:
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::ICommandRunner, CommandRunner);

  ORVIK_MEMBER_ENUM(DispatchState, std::int32_t, None = 0, Focus = 1, Pause = 2)

  static constexpr float WebGLBackgroundFrametime = 2.0F;

  // Runs the action now on the main thread; from another thread, at the next frame.
  void OnMainThread(std::function<void()> action) override;
  // The pause and focus bookkeeping: at most one paused event until the next resume, and back.
  void OnPausedOrLostFocus(framework::IApplication* app, bool isPausedOrLostFocus, bool isPause);

  // The main container, once the start has made it.
  framework::Container* GlobalContainer() const { return MainContainer.get(); }

  DispatchState PauseDispatched() const { return _pauseEventDispatched; }
  DispatchState UnpauseDispatched() const { return _unpauseEventDispatched; }

 protected:
  void InitializeBindings() override { MakeBindings(); }
  generic::Steps InitializeContainer(framework::IApplication* app) override;
  generic::Steps OnInitializationFinished(framework::IApplication* app) override;

  // The facade's own bindings (the framework's Bindings() is the global family's binder).
  virtual void MakeBindings() = 0;
  virtual generic::Steps Container(framework::IApplication* app) = 0;

  framework::Container& Main() { return *MainContainer; }

 private:
  void OnUpdated(float dt);
  void OnPause(bool paused);
  void OnFocus(bool focused);
  void OnQuit();
  void OnDelayedQuit(bool allow);

  framework::IApplication* _app = nullptr;
  DispatchState _pauseEventDispatched = DispatchState::None;
  DispatchState _unpauseEventDispatched = DispatchState::None;
  double _initialFrameTime = 0;
};

// The facade of the game: its container and its bindings.
class ClickerFacade final : public BaseFacade {
 public:
  // The name of the game context.
  static const std::string& Title();

 protected:
  void MakeBindings() override;
  generic::Steps Container(framework::IApplication* app) override;

 private:
  void OnContentHashChanged();
};

}  // namespace orvik::app
