/*
 * Decides whether the onboarding game is skipped and, after it has been played, closes it and
 * passes its outcome on. The two tasks meet in static flags: the first sets SkipTutorial, and the
 * second does nothing when that is true or when no tutorial is showing. A completion mark in the
 * preferences links separate runs, since the second task writes it after an account switch and the
 * first reads it.
 */
#include "app/accounts/onboarding_handover.h"

#include "app/accounts/account_groups.h"
#include "app/composition/entry_steps.h"
#include "app/startup/onboarding_tasks.h"
#include "app/startup/session_tasks.h"
#include "engine/preferences/cached_preferences.h"
#include "engine/settings/build_settings.h"
#include "model/stats/analytics.h"
#include "model/time/analytics_keys.h"
#include "net/session/split.h"
#include "onboarding/tiny/tiny_contract.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"

namespace orvik::app {

// SkipTutorial stays true once set. The completion mark is tested before the account group,
// because a group already selected turns the skip off.
generic::Steps DetectTutorialTask::CheckRoutine() {
  if (SkipTutorial) co_return;
  if (engine::PlayerPrefsWithCache::Shared().HasKey(engine::shared_consts::TinyClickerCompletedPrefKey)) {
    SkipTutorial = true;
    TrackEvent("tutorial_skip_by_prefs");
    // A group is still selected for players who skip, but without waiting for it.
    AccountGroupSelector::SelectGroup();
    co_return;
  }
  if (AccountGroupSelector::Selected()) {
    SkipTutorial = false;
    co_return;
  }
  AccountGroupSelector::SelectGroup();
  while (!AccountGroupSelector::Selected()) {
    // Checked on every frame of the wait, so that the selector can act on its deadline while no
    // group is selected.
    AccountGroupSelector::CheckDeadline();
    co_yield generic::NextFrame();
  }
  if (net::Split::CanSelfLogin()) {
    TrackEvent("tutorial_skip_breaked");
    SkipTutorial = false;
    co_return;
  }
  auto result = std::make_shared<int>(0);
  // Repeats while the answer is 0. Request leaves -1, so the loop runs once with k = 0, and -1 > 0
  // makes SkipTutorial false.
  for (int k = 0; *result == 0; ++k) co_yield Request(result, k);
  SkipTutorial = *result > 0;
}

generic::Steps DetectTutorialTask::Request(std::shared_ptr<int> result, int k) {
  *result = 0;
  TrackEvent("tutorial_skip_wait_controllers", {}, static_cast<float>(k));
  // Only the web portals and the desktop store ask the backend whether their identity already has an
  // account; this build logs in by device, so the answer is that it has none.
  *result = -1;
  TrackEvent("tutorial_skip_breaked", {}, static_cast<float>(k));
  co_return;
}

generic::Steps HideTutorialTask::Run(std::shared_ptr<TaskArguments> args) {
  if (!ShowTutorialTask::ShowingTutorial || DetectTutorialTask::SkipTutorial) co_return;
  onboarding::ITinyLoginGame* game = onboarding::TinyTutorial::Current();
  if (!game) {
    TrackEvent("tutorial_hide", "Tutorial object is not found");
    // Cleared on this path too, so the flag does not go on reporting a tutorial that has no
    // object.
    ShowTutorialTask::ShowingTutorial = false;
    co_return;
  }
  while (!game->IsCompleted()) co_yield generic::NextFrame();
  if (!game->Skipped()) {
    // Player data is handed over only where players sign in by themselves, and only if the game
    // was not skipped.
    if (net::Split::CanSelfLogin()) args->PlayerData = game->GetPlayerData();
    model::analytics::TrackEvent(model::client_consts::stat_event_names::TutorialCompleted,
                                 generic::Json::MakeObject(), 332);
  }
  if (game->SwitchedAccount()) {
    auto& prefs = engine::PlayerPrefsWithCache::Shared();
    // The mark is saved before the session restarts, so a later CheckRoutine finds it and skips
    // the tutorial.
    prefs.SetInt(engine::shared_consts::TinyClickerCompletedPrefKey, 1);
    (void)prefs.Save();
    co_yield StartSessionTask::RunStatic(args->CheckContentHash, SessionController, ErrorHandler);
  }
  // The flag drops one frame before the scene is hidden, which gives code that watches it time to
  // react.
  ShowTutorialTask::ShowingTutorial = false;
  co_yield generic::NextFrame();
  if (platform::Node* root = game->Obj()) {
    // Hides the game at once, as the unloading is asynchronous and may end later. Without a world
    // the root is only hidden.
    root->SetActive(false);
    if (platform::World* world = World()) world->UnloadSceneAsync(root->OwnerScene().Name());
  }
}

}  // namespace orvik::app
