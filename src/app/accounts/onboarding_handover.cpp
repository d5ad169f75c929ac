#include "app/accounts/onboarding_handover.h"

#include "app/composition/entry_steps.h"
#include "app/startup/onboarding_tasks.h"
#include "app/startup/session_tasks.h"
#include "engine/preferences/cached_preferences.h"
#include "engine/settings/build_settings.h"
#include "model/stats/analytics.h"
#include "net/session/split.h"
#include "onboarding/tiny/tiny_contract.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"

namespace orvik::app {

generic::Steps HideTutorialTask::Run(std::shared_ptr<TaskArguments> args) {
  if (!ShowTutorialTask::ShowingTutorial || composition::SkipTutorial()) co_return;
  onboarding::ITinyLoginGame* game = onboarding::TinyTutorial::Current();
  if (!game) {
    TrackEvent("tutorial_hide", "Tutorial object is not found");
    ShowTutorialTask::ShowingTutorial = false;
    co_return;
  }
  while (!game->IsCompleted()) co_yield generic::NextFrame();
  if (!game->Skipped()) {
    if (net::Split::CanSelfLogin()) args->PlayerData = game->GetPlayerData();
    model::analytics::TrackEvent("tutorial_complete", generic::Json::MakeObject(), 332);
  }
  if (game->SwitchedAccount()) {
    auto& prefs = engine::PlayerPrefsWithCache::Shared();
    prefs.SetInt(engine::shared_consts::TinyClickerCompletedPrefKey, 1);
    (void)prefs.Save();
    co_yield StartSessionTask::RunStatic(args->CheckContentHash, SessionController, ErrorHandler);
  }
  ShowTutorialTask::ShowingTutorial = false;
  co_yield generic::NextFrame();
  if (platform::Node* root = game->Obj()) {
    root->SetActive(false);
    if (platform::World* world = World()) world->UnloadSceneAsync(root->OwnerScene().Name());
  }
}

}  // namespace orvik::app
