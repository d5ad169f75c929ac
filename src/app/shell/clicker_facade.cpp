/*
 * Links the application's events to the game's global events and decides when the game counts as
 * paused. The container is filled first, and the bindings must be in place before
 * OnInitializationFinished subscribes to the application and announces the game's start. Pause and
 * focus notices then meet in one function, whose two state fields let a single paused event
 * through until the matching resume. ClickerFacade supplies the registrations and the first
 * bindings.
 */
#include "app/shell/clicker_facade.h"

#include "app/composition/content_update.h"
#include "app/composition/main_container.h"
#include "app/errors/client_update_commands.h"
#include "app/shell/app_host.h"
#include "app/shell/quit_commands.h"
#include "app/startup/initialize_command.h"
#include "backend_sdk/core/message_queue.h"
#include "backend_sdk/standalone/oauth_loopback.h"
#include "engine/split/platform_split.h"
#include "framework/core/logger.h"
#include "model/events/global_events.h"
#include "model/events/networking_events.h"
#include "model/networking/networking_params.h"
#include "net/session/split.h"
#include "platform/frame/frame_loop.h"

namespace orvik::app {

using model::GlobalEvents;

void BaseFacade::OnMainThread(std::function<void()> action) {
  if (!action) return;
  if (IsMainThread()) {
    action();
    return;
  }
  // Held for the next frame, never run in the middle of the one now going.
  ostrel::MessageQueue::Instance().ScheduleNextFrame(std::move(action));
}

generic::Steps BaseFacade::InitializeContainer(framework::IApplication* app) {
  _app = app;
  // Remembered so that a web build coming back from the background gets its starting limit again.
  if (auto* loop = AppHost::Current().loop) _initialFrameTime = loop->MaximumDelta();
  co_yield Container(app);
}

generic::Steps BaseFacade::OnInitializationFinished(framework::IApplication* app) {
  app->Updated().Add(this, &BaseFacade::OnUpdated);
  app->Pause().Add(this, &BaseFacade::OnPause);
  app->Focus().Add(this, &BaseFacade::OnFocus);
  app->Quit().Add(this, &BaseFacade::OnQuit);
  app->DelayedQuit().Add(this, &BaseFacade::OnDelayedQuit);
  // Bound before the start is announced, so a quit request raised during the start-up already
  // finds its command.
  GlobalNotifier->Bind<GlobalEvents::GameWantsQuit, UnexpectedQuitCommand>();
  GlobalNotifier->Notify<GlobalEvents::GameStart>(
      static_cast<framework::IGlobalContainer*>(MainContainer.get()));
  MainContainer->ActivateStandalones();
  co_return;
}

void BaseFacade::OnUpdated(float dt) { GlobalNotifier->Notify<GlobalEvents::GameUpdate>(dt); }

void BaseFacade::OnPause(bool paused) { OnPausedOrLostFocus(_app, paused, true); }

// The flag is inverted because the shared function expects true when the game goes away.
void BaseFacade::OnFocus(bool focused) { OnPausedOrLostFocus(_app, !focused, false); }

void BaseFacade::OnQuit() {
  framework::Logger::Log("App.Quit");
  // A sign-in still waiting for the browser closes its listener with the game.
  ostrel::OauthLinker::StopOauth("The game quits");
  GlobalNotifier->Notify<GlobalEvents::GameQuit>(false);
}

void BaseFacade::OnDelayedQuit(bool allow) {
  framework::Logger::Log(std::string("App.DelayedQuit: ") + (allow ? "True" : "False"));
  GlobalNotifier->Notify<GlobalEvents::GameWantsQuit>(allow);
}

void BaseFacade::OnPausedOrLostFocus(framework::IApplication* app, bool lost, bool isPause) {
  // Raised for every notice, even one that the state checks below then ignore.
  GlobalNotifier->Notify<GlobalEvents::WindowFocusChanged>(lost);
  DispatchState kind = isPause ? DispatchState::Pause : DispatchState::Focus;
  bool web = engine::SplitBase::CurrentPlatform() == engine::Platform::Web;
  auto* loop = AppHost::Current().loop;
  if (lost) {
    // The first loss wins and its kind is kept. If a pause comes first and a focus loss follows,
    // the state stays Pause, the focus gain is ignored below and the un-pause resumes the game.
    if (_pauseEventDispatched != DispatchState::None) return;
    if (web && loop) loop->SetMaximumDelta(WebGLBackgroundFrametime);
    if (net::Split::UsePauseFocus()) {
      // The facade is the locker, so its Resume below leaves stops held by others in force. Time
      // stops before the paused event and restarts after the unpaused one, so listeners to both
      // run while the game is stopped.
      if (app) app->Stop(this);
      GlobalNotifier->Notify<GlobalEvents::GamePausedOrLostFocus>(true);
    }
    _pauseEventDispatched = kind;
    _unpauseEventDispatched = DispatchState::None;
    return;
  }
  // Once resumed, a second return notice is dropped: after a focus loss, whichever of un-pause and
  // focus gain arrives first does the work.
  if (_unpauseEventDispatched != DispatchState::None) return;
  // A game paused by the system is resumed by its un-pause, never by a focus gain.
  if (!isPause && _pauseEventDispatched != DispatchState::Focus) return;
  if (web && loop) loop->SetMaximumDelta(_initialFrameTime);
  if (net::Split::UsePauseFocus()) {
    GlobalNotifier->Notify<GlobalEvents::GameUnpausedOrGainedFocus>();
    if (app) app->Resume(this);
  }
  _pauseEventDispatched = DispatchState::None;
  _unpauseEventDispatched = kind;
}

const std::string& ClickerFacade::Title() {
  static const std::string title = generic::EnumToString(Contexts::ClickerContext);
  return title;
}

generic::Steps ClickerFacade::Container(framework::IApplication* app) {
  // Everything is registered in one step; the co_return only makes this the coroutine that the
  // base asks for.
  composition::RegisterMainContainer(Main(), *app);
  co_return;
}

void ClickerFacade::MakeBindings() {
  GlobalNotifier->Bind<GlobalEvents::GameStart, InitializeCommand>();
  NetworkingNotifier->Bind<model::NetworkingEvents::UpdateInProgress, ShowUpdateClientCommand>();
  // Without networking parameters the handler is left out and the start goes on. The callback
  // holds a plain pointer to the facade, so it must not be called after the facade is gone.
  if (auto* params = Main().TryResolve<model::NetworkingParams>())
    params->ContentHashChanged = [this] { OnContentHashChanged(); };
}

void ClickerFacade::OnContentHashChanged() { composition::RunContentUpdate(Main()); }

}  // namespace orvik::app
