/*
 * Puts either the loader or the onboarding scene in front of the player. ShowLoaderTask and
 * WaitTutorialFinishedTask take opposite branches of SkipTutorial, and both record in
 * args->ShownLoader that the loader is up. Perform raises ShowingTutorial, which the waiting task
 * polls once a frame, so Perform has to begin before that task runs or the wait falls straight
 * through.
 */
#include "app/startup/onboarding_tasks.h"

#include "app/bootstrap/bootstrap_config.h"
#include "app/bootstrap/shared_bootstrap_config.h"
#include "app/composition/entry_steps.h"
#include "app/content/game_content.h"
#include "app/shell/base_application.h"
#include "app/startup/initialization_task.h"
#include "engine/split/platform_split.h"
#include "model/stats/analytics.h"
#include "net/session/split.h"
#include "onboarding/tiny/tiny_contract.h"
#include "ui/client/loader_interface.h"
#include "ui/sound/sound_controller.h"

namespace orvik::app {

generic::Steps ShowLoaderTask::ShowLoader() {
  if (Loader->IsShown()) co_return;
  Loader->Toggle(true);
  co_yield Loader->Show(2.0F);
}

generic::Steps ShowLoaderTask::Run(std::shared_ptr<TaskArguments> args) {
  if (!composition::SkipTutorial()) co_return;
  args->ShownLoader = true;
  co_yield ShowLoader();
  co_yield generic::NextFrame();
}

generic::Steps WaitTutorialFinishedTask::Run(std::shared_ptr<TaskArguments> args) {
  // A loader already recorded on the same args ends the task too, so it is not faded in twice.
  if (composition::SkipTutorial() || args->ShownLoader) co_return;
  while (ShowTutorialTask::ShowingTutorial) co_yield generic::NextFrame();
  args->ShownLoader = true;
  co_yield ShowLoader();
}

generic::Steps ShowTutorialTask::Perform() {
  // Raised before the first yield, so a poll made while the scene is still loading already sees
  // it.
  ShowingTutorial = true;
  // Only an absent override falls back to the chosen group. Group 101 loads "Mindgame"; the
  // initial -1 loads "TinyClicker".
  int group = SharedBootstrapConfig::AccountGIdOverride.value_or(AccountGroupId);
  BaseApplication::LogLoadTime("Load Tiny Scene");
  co_yield InitializationTask::LoadSceneAsync(SceneFor(group));
  while (!onboarding::TinyTutorial::Current()) co_yield generic::NextFrame();
  BaseApplication::LogLoadTime("Tiny Scene Loaded");
  onboarding::TinyInitData data;
  data.ShowEnterPanel = net::Split::CanSelfLogin();
  data.ResizableScreen = engine::split::IsStationary(engine::SplitBase::CurrentPlatform());
  data.Sound = ui::SoundController::Instance();
  data.Track = [](const std::string& name, const generic::Json& props) {
    model::analytics::TrackEvent(name, props, model::analytics::PlayerTrackers);
  };
  data.Rules = [] {};
  // The onboarding chat reads the channels that the bootstrap names.
  data.TinyChatSettings = generic::Json::MakeObject();
  data.TinyChatSettings.Set("Prefix", GameBootstrapConfig().TinyChat.Prefix);
  data.AccountGId = group;
  onboarding::TinyTutorial::Current()->Init(data);
}

}  // namespace orvik::app
