#include "app/startup/local_tasks.h"

#include "app/shell/clicker_application.h"
#include "engine/orientation/orientation.h"
#include "engine/preferences/cached_preferences.h"
#include "engine/split/platform_split.h"
#include "gui/sprites/sprite_manager.h"
#include "localization/small_localization.h"

namespace orvik::app {

generic::Steps SmallLocalizationTask::Run(std::shared_ptr<TaskArguments>) { co_yield RunStatic(); }

generic::Steps SmallLocalizationTask::RunStatic() {
  localization::SmallLocalization::Shared().Load();
  co_return;
}

generic::Steps SpriteManagerTask::Run(std::shared_ptr<TaskArguments>) { co_yield LaunchStatic(); }

generic::Steps SpriteManagerTask::LaunchStatic() {
  gui::SpriteManager::FastLoadMode = engine::split::IsStandalone(engine::SplitBase::CurrentPlatform());
  co_yield gui::SpriteManager::LoadContainersCycle("sprite_placeholder");
}

generic::Steps PlayerPrefsTask::Run(std::shared_ptr<TaskArguments>) {
  co_yield RunStatic(RoutineExecutor.Get());
}

generic::Steps PlayerPrefsTask::RunStatic(generic::IRoutineExecutor* routineExecutor) {
  if (routineExecutor) engine::PlayerPrefsWithCache::Shared().StartSavingRoutine(*routineExecutor);
  co_return;
}

std::string LoadScenesTask::BattlerScene() { return engine::OR::Landscape() ? "Battler" : "BattlerPortrait"; }

std::string LoadScenesTask::UIScene() { return engine::OR::Portrait() ? "UI" : "UI_landscape"; }

std::string LoadScenesTask::GetSceneTitle() {
  return ClickerApplication::Type == ClickerDisplayType::Enhanced ? "Enhanced" : "Main";
}

generic::Steps LoadScenesTask::Run(std::shared_ptr<TaskArguments>) { co_yield RunStatic(); }

generic::Steps LoadScenesTask::RunStatic() {
  TrackEvent("scene_main_loading");
  co_yield LoadSceneAsync(GetSceneTitle());
  TrackEvent("scene_ui_loading");
  co_yield LoadSceneAsync(UIScene());
  TrackEvent("scene_battler_loading");
  co_yield LoadSceneAsync(BattlerScene());
  co_yield LoadSceneAsync(ChessScene());
}

}  // namespace orvik::app
