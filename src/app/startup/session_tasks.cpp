/*
 * Carries the start-up from opening a session to a playable game: the session is retried until it
 * opens, a context is kick-started, a content update is waited out, the controllers are
 * initialized behind the loader, and the save is applied behind a fade. The tasks meet in the
 * session controllers, the shared TaskArguments and the services. ProcessSaveTask goes back to
 * StartSessionTask::RunStatic when there is no save to read. Services found with TryResolve may be
 * absent and their step is then skipped, while injected ones such as Loader, Spinner and
 * ErrorHandler are used without a check.
 */
#include "app/startup/session_tasks.h"

#include <optional>
#include "app/wrappers/crash_reports.h"

#include "app/composition/content_update.h"
#include "app/composition/ui_sources.h"
#include "app/shell/app_host.h"
#include "app/startup/stats_reset.h"
#include "engine/orientation/orientation.h"
#include "engine/settings/build_settings.h"
#include "framework/container/container.h"
#include "framework/contexts/context_state_machine.h"
#include "framework/core/logger.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/wait.h"
#include "gui/sprites/sprite_manager.h"
#include "localization/small_localization.h"
#include "model/bank/bank_helper.h"
#include "model/bank/in_app_controller.h"
#include "model/events/networking_events.h"
#include "model/events/ui_events.h"
#include "model/formulas/random_generator.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/gameplay/gameplay_params.h"
#include "model/networking/error_handler.h"
#include "model/networking/networking_params.h"
#include "model/notifications/local_notifications_controller.h"
#include "model/offers/server_offers_controller.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/save/game_save.h"
#include "model/save/online_storage.h"
#include "model/stats/analytics.h"
#include "model/tutorial/tutorial.h"
#include "model/ui/view_type.h"
#include "model/world_map/world_map_controller.h"
#include "model/world_map/world_map_state.h"
#include "net/session/clicker_session_controller.h"
#include "net/session/common_session_controller.h"
#include "net/session/online_controller.h"
#include "net/session/split.h"
#include "platform/canvas/canvas_system.h"
#include "platform/storage/preferences.h"
#include "ui/clicker/pause_restore_game_controller.h"
#include "ui/client/loader_interface.h"
#include "ui/scene/scene_controller.h"
#include "ui/screens/screen_fade_interface.h"
#include "ui/screens/screen_manager.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::app {

generic::Steps StartSessionTask::Run(std::shared_ptr<TaskArguments> args) {
  co_yield RunStatic(args->CheckContentHash, SessionController.Get(), ErrorHandler.Get());
}

generic::Steps StartSessionTask::RunStatic(bool checkContentHash, net::ICommonSessionController* session,
                                           model::IErrorHandler* handler) {
  TrackEvent("start_session_task");
  int attempts = 0;
  // Shared with the callback, so the slot stays valid for as long as the session code holds on to
  // it. Empty after an attempt means that the attempt succeeded.
  auto failure = std::make_shared<std::optional<model::NetworkingException>>();
  while (true) {
    co_yield session->StartSessionRoutine(
        checkContentHash, [failure](const model::NetworkingException& error) { *failure = error; });
    ++attempts;
    if (!failure->has_value()) break;
    // The error is taken out and the slot emptied before the next attempt; otherwise a successful
    // retry would still find the old error and count as failed.
    model::NetworkingException error = std::move(**failure);
    failure->reset();
    // The count is raised before this, so the first failure reports 1. A missing server message
    // leaves only the error's own text and the line breaks.
    TrackEvent("start_session_failed", error.Message() + "\n\n\n" + error.ServerErrorMessage.value_or(""),
               static_cast<float>(attempts));
    // The next attempt waits until the handler is done with the error. The number of attempts has
    // no limit.
    co_yield handler->HandleError(std::move(error));
  }
  TrackEvent("start_session_finished");
  if (session->IsFirstSession() && session->IsFirstProfile()) TrackEvent("first_session");
  CrashlyticsWrapper::SetCustomKey("game_step", "session end");
}

StartContextTask::StartContextTask(std::unique_ptr<framework::IContext> context, std::string contextName)
    : _context(std::move(context)), _name(std::move(contextName)) {}

StartContextTask::~StartContextTask() = default;

generic::Steps StartContextTask::Run(std::shared_ptr<TaskArguments>) {
  if (_context) {
    // The plain pointer is taken before the move below empties _context. A later Run then skips
    // this block and starts the same context through _started. If the global container is not a
    // framework::Container, nothing is moved and the task stays the owner.
    _started = _context.get();
    // The context outlives the command that made it.
    if (auto* main = dynamic_cast<framework::Container*>(GlobalContainer.Get()))
      main->RegisterInstance<framework::IContext>(std::move(_context), _name);
  }
  co_yield RunStatic(StateMachine.Get(), _started, _name);
}

generic::Steps StartContextTask::RunStatic(framework::IContextStateMachine* machine,
                                           framework::IContext* context, std::string name) {
  // The machine has to know the context before it is asked to start one by name.
  machine->Setup({context}, {});
  co_yield machine->KickStartRoutine(name);
  CrashlyticsWrapper::SetCustomKey("game_step", "kickstarted");
}

// Show and hide both pass `this`, so the hide is made in the name of the one who asked for the
// spinner.
void WaitConfigsUpdateTask::ShowSpinner(bool show) {
  if (show) {
    Spinner->Toggle(true, this, 0, false, 0, false, true);
  } else {
    Spinner->Toggle(false, this);
  }
}

generic::Steps WaitConfigsUpdateTask::Run(std::shared_ptr<TaskArguments>) {
  co_yield generic::NextFrame();
  // With no update running and a valid hash, the task ends without a spinner or any event.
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
    // A stale hash with nothing running means that an update has to be triggered here. The frame
    // after it gives the update time to start; without it the wait below could find nothing
    // running and pass at once.
    if (!Params->IsContentHashValid() && !composition::ContentUpdateRunning()) {
      Params->InvokeContentHashChanged();
      co_yield generic::NextFrame();
    }
    while (composition::ContentUpdateRunning()) co_yield generic::NextFrame();
    ++waits;
    co_yield generic::NextFrame();
    // The hash, not the end of the update, decides success. If the first update fails and the
    // second works, the error event carries 1 and the final event 2.
    if (Params->IsContentHashValid()) break;
    model::analytics::TrackEvent("conf_upd_waiterr", counted(waits), model::analytics::ShellTrackers);
    // The spinner is down while the error is shown and comes back right after, so both ways out of
    // the loop leave it on for the hide at the end.
    ShowSpinner(false);
    co_yield ErrorHandler->ShowError(std::nullopt, std::nullopt);
    ShowSpinner(true);
    // The hash can become valid while the error is open, and then no further update is needed.
    if (Params->IsContentHashValid()) break;
  }
  model::analytics::TrackEvent("conf_upd_fiwait", counted(waits), model::analytics::ShellTrackers);
  ShowSpinner(false);
}

generic::Steps InitControllersTask::Run(std::shared_ptr<TaskArguments>) {
  auto* gameplay = Services->TryResolve<model::IGameplayController>();
  auto* screens = Services->TryResolve<ui::IScreenManager>();
  auto* scene = Services->TryResolve<ui::scene::ISceneController>();

  // Interaction is still off when this task ends; FinishAuthentication switches it on once the
  // save has been applied.
  if (gameplay) gameplay->ToggleInteraction(false, this);
  if (auto* bank = Services->TryResolve<model::IBankHelper>()) {
    if (auto* offers = Services->TryResolve<model::IServerOffersController>())
      bank->UpdateInitedBankEntries(offers->GetLegacyLots());
  }
  // The screens' input is the canvases' event system, which TurnOnInteraction switches on.
  if (auto* manager = ui::ScreenManager::Instance(); manager && AppHost::Current().canvases)
    manager->SetEventSystem(&AppHost::Current().canvases->Events());
  // Handed over before Initialize, like the event system, so both are in place while the screens
  // are being set up.
  if (auto* manager = ui::ScreenManager::Instance()) manager->SetBankTabSource(&composition::CurrentBankTab);
  if (screens) co_yield screens->Initialize();

  if (screens) screens->TurnOnInteraction();
  if (scene) scene->Initialize();
  co_yield Loader->UpdateProgressBar(0.95F, 5, std::nullopt);

  if (auto* random = Services->TryResolve<model::IRandomGenerator>()) random->Initialize(1);
  // What an earlier run scheduled is for the time away, which is over now.
  if (net::Split::LocalNotificationsSupported()) {
    if (auto* notifications = Services->TryResolve<model::ILocalNotificationsController>())
      notifications->ResetNotifications();
  }
  co_yield Loader->UpdateProgressBar(1.0F, 5, std::nullopt);

  gui::SpriteManager::CheckSpriteCallbacks();
  UINotifier->Notify<model::UIEvents::SpriteAtlasesLoaded>();
  if (scene) {
    // The loader leaves while the scene's fade comes in, and the task goes on only when both are
    // finished.
    co_yield generic::Wait::All(Loader->Hide(), scene->FadeInOnTopOfWindows(true));
  } else {
    co_yield Loader->Hide();
  }

  // The screen layer stayed switched off from the moment the UI scene woke; the game shows it now.
  ui::ScreenManager::Toggle(true);
  // Switched off only after Hide has run to its end, so the hiding is not cut short.
  Loader->Toggle(false);
  co_yield generic::NextFrame();
  if (auto* map = Services->TryResolve<model::IWorldMapState>()) map->Initialize();
  if (auto* map = Services->TryResolve<model::IWorldMapController>()) map->Initialize();
}

generic::Steps ProcessSaveTask::Run(std::shared_ptr<TaskArguments> args) {
  // FinishAuthentication dereferences the save without a check, so this loop is left only when
  // there is one. Each pass shows the error and then opens a new session, which can bring a save
  // that reads.
  while (!ClickerSessionController->GameSave()) {
    TrackEvent("save_unreadable");
    auto& texts = localization::SmallLocalization::Shared();
    // The built-in text steps in when the loaded texts lack this key.
    co_yield ErrorHandler->ShowError(std::nullopt, texts.Contains("SAVE_UNREADABLE")
                                                       ? texts.Get("SAVE_UNREADABLE")
                                                       : std::string(UnreadableSaveText));
    co_yield StartSessionTask::RunStatic(args->CheckContentHash, SessionController.Get(), ErrorHandler.Get());
  }
  co_yield FinishAuthentication(args, false);
  TrackEvent("save_finished");
}

// Applies the save behind a fade, and the order carries the meaning: old state is cleared,
// progress restored and listeners told, then the game view is built, the connection opened and the
// panels laid out. Only then does the fade lift and input return. It needs a non-null GameSave,
// which Run ensures.
generic::Steps ProcessSaveTask::FinishAuthentication(std::shared_ptr<TaskArguments> args, bool) {
  auto* fade = Services->TryResolve<ui::IScreenFade>();
  auto* screens = Services->TryResolve<ui::IScreenManager>();
  auto* gameplay = Services->TryResolve<model::IGameplayController>();
  auto* params = Services->TryResolve<model::IGameplayParams>();

  Spinner->Toggle(true, args.get(), 1.0F, false, 0, false, false);
  if (fade) co_yield fade->FadeInOnTopOfWindows(true);

  // The save is read here and not kept: the session controller hands out its own copy.
  auto save = std::make_shared<const model::GameSave>(*ClickerSessionController->GameSave());
  // The parameters and stats are cleared ahead of the restore, so that values from an earlier
  // session don't mix with the save and the clearing can't wipe what was restored.
  if (params) params->Reset();
  ResetClickerStats(*Services);
  ProgressProfile->Restore(save.get());
  // Listeners get the shared pointer, so one that keeps it can go on reading the save after this
  // routine has ended.
  NetworkingNotifier->Notify<model::NetworkingEvents::GameSaveReceived>(save);
  ClickerSessionController->ApplySessionData();
  co_yield generic::NextFrame();

  if (gameplay) {
    // InitControllersTask switched interaction off with itself as the key and does not switch it
    // on again, so the state is reset first. This task then switches it off under its own key,
    // which it passes again at the end.
    gameplay->ResetInteraction();
    gameplay->ToggleInteraction(false, this);
  }
  model::OnlineStorage storage;
  // A save without data passes null. Otherwise the pointer leads into `save`, which this routine
  // keeps alive through the restore.
  storage.AddLoadedData(save->Data ? &*save->Data : nullptr);
  // The restore brings the side panel up and starts the game in the main clicker.
  if (auto* restore = Services->TryResolve<ui::IPauseRestoreGameController>()) {
    restore->RestoreGameFromSave(save.get(), storage);
  } else if (gameplay) {
    // Without a restore controller the game still has to land somewhere, so it goes straight to
    // the clicker.
    gameplay->SwitchToClicker(false);
  }
  // The store's prices and results are taken once the save they apply to is in place.
  if (net::Split::PurchasingSupported())
    if (auto* inApps = Services->TryResolve<model::IInAppController>()) inApps->Initialize();
  // Connecting and announcing the sign-in come after the restore, so whoever reacts to
  // Authenticated finds the progress in place.
  OnlineController->Connect();
  NetworkingNotifier->Notify<model::NetworkingEvents::Authenticated>();
  auto& prefs = platform::Preferences::Shared();
  // Recorded only once the save has been applied. If writing the preferences fails, a warning is
  // logged and the start-up goes on.
  prefs.SetInt(engine::shared_consts::TinyClickerCompletedPrefKey, 1);
  if (auto saved = prefs.Save(); !saved)
    framework::Logger::LogWarning("[ProcessSaveTask] " + saved.ErrorText());
  if (screens) {
    screens->OpenPanelByView(model::ViewType::GameHUDView, {}, true, true);
    screens->OpenPanelByView(model::ViewType::InfoPanelView, {}, true, true);
    screens->OpenPanelByView(model::ViewType::EffectsView, {}, true, true);
    // The heroes panel is opened here only in landscape; in portrait the three panels above are
    // all that this step opens.
    if (engine::OR::Landscape()) screens->OpenPanelByView(model::ViewType::HeroesView, {}, true, true);
  }
  // Lifted after the panels are open, so the player does not see them being laid out.
  if (fade) co_yield fade->FadeOutOnTopOfWindows(false);

  if (gameplay) {
    // The first call undoes this task's own switch-off; the second does the same under the
    // gameplay controller's own key.
    gameplay->ToggleInteraction(true, this);
    gameplay->ToggleInteraction(true, gameplay);
  }
  // Uses the same key, args.get(), that turned the spinner on at the start of this routine.
  Spinner->Toggle(false, args.get());
  // Left to the end, so the stage begins with the fade lifted and interaction switched back on.
  if (auto* tutorial = Services->TryResolve<model::ITutorialController>()) tutorial->ActivateCurrentStage();
}

}  // namespace orvik::app
