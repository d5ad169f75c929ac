/*
 * Connects the frame loop to the application's events and steps its routines. Awake publishes the
 * instance, takes the loop from the host and subscribes to its notices; from then on Update steps
 * the routines, raises the frame event and watches the screen size. Quitting has two stages: a
 * question that listeners may answer through the allow flag, then a final notice passed on once.
 * Without a loop, Stop and Resume only keep their record of lockers.
 */
#include "app/shell/base_application.h"

#include "engine/app/application_extensions.h"

#include "app/shell/app_host.h"
#include "framework/core/logger.h"
#include "generic/routines/routine.h"
#include "platform/canvas/canvas_system.h"
#include "platform/frame/frame_loop.h"
#include "platform/frame/frame_time.h"

namespace orvik::app {

namespace {
BaseApplication* gInstance = nullptr;
}  // namespace

// The frame loop skips the handlers of a destroyed application by itself, and the loop may be gone
// already when the world tears the application down, so nothing is unsubscribed here.
BaseApplication::~BaseApplication() {
  if (gInstance == this) gInstance = nullptr;
}

BaseApplication* BaseApplication::Instance() { return gInstance; }

void BaseApplication::Stop(const void* locker) {
  // Lockers form a set, so stopping twice with the same one needs only one Resume. If A and B both
  // stop the game, time stays at 0 after A resumes and runs again once B does.
  _stoppers.insert(locker);
  if (_loop) _loop->SetTimeScale(0);
}

void BaseApplication::Resume(const void* locker) {
  _stoppers.erase(locker);
  if (_stoppers.empty() && _loop) _loop->SetTimeScale(1);
}

std::shared_ptr<generic::IRoutine> BaseApplication::Routines::StartRoutine(
    std::shared_ptr<generic::IRoutine> routine) {
  // Only added here, without a first step, unlike the overload below.
  if (routine) _owner._routines.Add(routine);
  return routine;
}

std::shared_ptr<generic::IRoutine> BaseApplication::Routines::StartRoutine(generic::Steps body) {
  auto routine = generic::Routine::Make(std::move(body));
  // Added before its first step, which runs at once within this call, so a StopAllRoutines made
  // from the body already reaches it. If that step throws, the routine is taken out again and the
  // caller gets the exception.
  _owner._routines.Add(routine);
  try {
    routine->MoveNext();
  } catch (...) {
    _owner._routines.Remove(routine.get());
    throw;
  }
  return routine;
}

void BaseApplication::Routines::StopRoutine(const std::shared_ptr<generic::IRoutine>& routine) {
  if (!routine) return;
  routine->Break();
  _owner._routines.Remove(routine.get());
}

bool BaseApplication::OnApplicationWantQuit() {
  framework::Logger::Log(std::string("Quit: ") + (_allowQuit ? "True" : "False"));
  // With no listeners the quit goes ahead whatever the flag says.
  if (_delayedQuit.Empty()) return true;
  try {
    // Listeners may change the flag through SetAllowQuit while this runs, so it is read afresh for
    // the answer.
    _delayedQuit.Raise(_allowQuit);
  } catch (const std::exception& error) {
    // A save that cannot even start must not keep the player from quitting.
    framework::Logger::LogError(std::string("[GameEntryPoint] the quit request failed: ") + error.what());
    _allowQuit = true;
  }
  return _allowQuit;
}

void BaseApplication::OnApplicationQuitting() {
  if (_quitRaised) return;
  // Set before raising, so a repeated notice does nothing even when a listener throws.
  _quitRaised = true;
  try {
    _quit.Raise();
  } catch (const std::exception& error) {
    framework::Logger::LogError(std::string("[GameEntryPoint] quitting failed: ") + error.what());
  }
}

void BaseApplication::Awake() {
  gInstance = this;
  _touchKeyboards = 0;
  AppHost& host = AppHost::Current();
  _loop = host.loop;
  if (_loop) {
    _loop->Paused.Subscribe(this, &BaseApplication::OnPaused);
    _loop->FocusChanged.Subscribe(this, &BaseApplication::OnFocusChanged);
    _quitQuestion = generic::Callback<bool()>(this, &BaseApplication::OnApplicationWantQuit);
    _loop->AddQuitRequestHandler(_quitQuestion);
    _loop->Quitting.Subscribe(this, &BaseApplication::OnApplicationQuitting);
  }
  // Comes after the instance and the loop are set, so listeners and OnAwake can already use both.
  InstanceSet.Raise(this);
  OnAwake();
}

void BaseApplication::Update(const platform::FrameTime& time) {
  // Stored before the routines move, because the executor reports it as their step.
  _frameTime = static_cast<float>(time.delta);
  _secondsPlayed += _frameTime;
  _routines.MoveNext();
  _updated.Raise(_frameTime);
  if (auto* canvases = AppHost::Current().canvases) {
    auto size = canvases->ScreenSize();
    int width = static_cast<int>(size.x);
    int height = static_cast<int>(size.y);
    if (width != _screenWidth || height != _screenHeight) {
      _screenWidth = width;
      _screenHeight = height;
      ScreenResolutionUpdated.Raise(width, height);
    }
  }
}

void BaseApplication::OnDestroy() {
  _routines.Break();
  _loop = nullptr;
}

void BaseApplication::OnPaused(bool paused) {
  _pause.Raise(paused);
  // Engine components that keep GPU resources hear of it too.
  engine::application_events::Paused().Dispatch(paused);
}

}  // namespace orvik::app
