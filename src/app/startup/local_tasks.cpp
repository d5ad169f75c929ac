/*
 * Carries out the start-up steps that prepare the client itself: texts, sprites, saved
 * preferences, sounds and scenes. Each Run passes its injected services to a static routine, which
 * holds the work and can also be called without a task object. The scene step is the longest: it
 * loads three groups in order and moves the loader's bar along with them.
 */
#include "app/startup/local_tasks.h"

#include "app/shell/clicker_application.h"
#include "app/wrappers/crash_reports.h"
#include "engine/orientation/orientation.h"
#include "engine/preferences/cached_preferences.h"
#include "engine/split/platform_split.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine.h"
#include "generic/routines/wait.h"
#include "gui/sprites/sprite_manager.h"
#include "localization/small_localization.h"
#include "model/events/settings_events.h"
#include "platform/canvas/canvas_resources.h"
#include "ui/client/loader_interface.h"
#include "ui/sound/sound_controller_interface.h"

namespace orvik::app {

generic::Steps SmallLocalizationTask::Run(std::shared_ptr<TaskArguments>) {
  co_yield RunStatic(Loader.Get());
}

generic::Steps SmallLocalizationTask::RunStatic(ui::ILoader* loader) {
  auto& texts = localization::SmallLocalization::Shared();
  texts.Load();
  // The loader is optional; the texts are loaded either way, and before "STARTING" is looked up.
  if (loader) {
    loader->ToggleProgressBar(false);
    loader->SetText(texts.Get("STARTING"));
  }
  // Nothing is waited for, but this statement makes the function a coroutine, as its return type
  // needs.
  co_return;
}

generic::Steps SpriteManagerTask::Run(std::shared_ptr<TaskArguments>) { co_yield LaunchStatic(); }

generic::Steps SpriteManagerTask::LaunchStatic() {
  // The mode and the atlas source are set before listening and loading begin, so both already
  // apply to the first container load.
  gui::SpriteManager::FastLoadMode = engine::split::IsStandalone(engine::SplitBase::CurrentPlatform());
  // Atlases asked for by tag before they are registered come from the built-in ones.
  gui::SpriteManager::SetAtlasSource(
      [](std::string_view tag) { return platform::CanvasResources::Shared().FindAtlas(tag); });
  gui::SpriteManager::StartListeningSprites();
  co_yield gui::SpriteManager::LoadContainersCycle("sprite_placeholder");
}

generic::Steps PlayerPrefsTask::Run(std::shared_ptr<TaskArguments>) {
  co_yield RunStatic(RoutineExecutor.Get());
}

generic::Steps PlayerPrefsTask::RunStatic(generic::IRoutineExecutor* routineExecutor) {
  // Without an executor no saving routine is started and the step simply ends.
  if (routineExecutor) engine::PlayerPrefsWithCache::Shared().StartSavingRoutine(*routineExecutor);
  co_return;
}

generic::Steps LoadSoundsTask::Run(std::shared_ptr<TaskArguments>) {
  co_yield RunStatic(SoundController.Get(), SettingsNotifier.Get());
}

generic::Steps LoadSoundsTask::RunStatic(ui::ISoundController* sound,
                                         framework::INotifier<model::ISettingsEvent>* notifier) {
  // Both pointers must be set: unlike the loader and the executor in the other steps, they are
  // used without a check.
  co_yield sound->LoadFromBundles();
  // Announced after the bundles have loaded, so listeners that respond to the setting do so with
  // the load behind them.
  notifier->Notify<model::SettingsEvents::SetSoundSetting>(engine::SoundSetting::Clicker);
}

// The orientation is read when the name is asked for, which is as the scene's own stage begins.
std::string LoadScenesTask::BattlerScene() { return engine::OR::Landscape() ? "Battler" : "BattlerPortrait"; }

std::string LoadScenesTask::UIScene() { return engine::OR::Portrait() ? "UI" : "UI_landscape"; }

std::string LoadScenesTask::GetSceneTitle() {
  return ClickerApplication::Type == ClickerDisplayType::Enhanced ? "Enhanced" : "Main";
}

generic::Steps LoadScenesTask::Run(std::shared_ptr<TaskArguments>) { co_yield RunStatic(Loader.Get()); }

// Each step loads its scenes and moves the progress bar side by side, and ends when both have.
generic::Steps LoadScenesTask::RunStatic(ui::ILoader* loader) {
  // Builds the wait for one stage. The last stage, for example, has two scenes and the bar, so
  // three parts run together and the slowest decides when it ends.
  auto step = [loader](std::vector<std::string> scenes, float progress, int frames) {
    std::vector<generic::EnumeratorPtr> parts;
    for (auto& scene : scenes) parts.push_back(generic::MakeEnumerator(LoadSceneAsync(std::move(scene))));
    // Without a loader the stage waits for its scenes alone.
    if (loader)
      parts.push_back(generic::MakeEnumerator(loader->UpdateProgressBar(progress, frames, std::nullopt)));
    return generic::Wait::All(std::move(parts));
  };
  // Each stage overwrites the same key before it starts, so a crash report names the stage that
  // was under way.
  CrashlyticsWrapper::SetCustomKey("game_step", "main load");
  TrackEvent("scene_main_loading");
  co_yield step({GetSceneTitle()}, 0.29F, 20);
  CrashlyticsWrapper::SetCustomKey("game_step", "ui load");
  TrackEvent("scene_ui_loading");
  // Starts only after the main scene has loaded and the bar has reached 0.29; this stage takes it
  // on to 0.7.
  co_yield step({UIScene()}, 0.7F, 20);
  CrashlyticsWrapper::SetCustomKey("game_step", "battler load");
  TrackEvent("scene_battler_loading");
  // The bar stops at 0.9, so this step does not fill it.
  co_yield step({BattlerScene(), ChessScene()}, 0.9F, 5);
}

}  // namespace orvik::app
