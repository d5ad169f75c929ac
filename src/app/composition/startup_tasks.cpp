// The start-up lists. Their order is behaviour: each task is added here, in the list's order, when it
// is built; a task type that has no object yet is skipped by the commands.
#include "app/composition/startup_tasks.h"

#include "app/accounts/backend_login.h"
#include "app/accounts/link_account_task.h"
#include "app/accounts/onboarding_handover.h"
#include "app/accounts/user_profile_task.h"
#include "app/composition/clicker_context.h"
#include "app/content/content_tasks.h"
#include "app/shell/clicker_facade.h"
#include "app/startup/local_tasks.h"
#include "app/startup/onboarding_tasks.h"
#include "app/startup/purchases_task.h"
#include "app/startup/session_tasks.h"
#include "app/update/autoupdate_controller.h"
#include "app/wrappers/platform_sdk_tasks.h"

namespace orvik::app::composition {

namespace {

// The two values of the flag in each list entry below, named so that the tables show no bare
// booleans.
constexpr bool Wait = true;
constexpr bool Launch = false;

// Builds the task in place and appends it; the list owns it from then on.
template <class T, class... Args>
void Add(TaskList& tasks, Args&&... args) {
  tasks.push_back(std::make_unique<T>(std::forward<Args>(args)...));
}

}  // namespace

// Makes the task objects, while FirstStartList holds the sequence and the flags. The two orders
// differ: the ClearAutoupdate task is built next to last here but stands fourth there. A new task
// type needs both an object here and an entry there.
TaskList FirstStartTasks() {
  TaskList tasks;
  Add<SmallLocalizationTask>(tasks);
  Add<SpriteManagerTask>(tasks);
  Add<PlayerPrefsTask>(tasks);
  // FacebookTask
  Add<HideTutorialTask>(tasks);
  // This one object serves two entries of FirstStartList, the sixth with Launch and the thirteenth
  // with Wait.
  Add<WaitTutorialFinishedTask>(tasks);
  Add<ShowLoaderTask>(tasks);
  Add<LinkAccountTask>(tasks);
  Add<StartSessionTask>(tasks);
  Add<LoadResourcesTask>(tasks);
  Add<InitializeConfigsTask>(tasks);
  Add<InitPurchasesTask>(tasks);
  Add<IosATTTask>(tasks);
  Add<LoadSoundsTask>(tasks);
  Add<LoadScenesTask>(tasks);
  // The context object is made while the list is being built, not when the task runs, and its
  // ownership passes to the task.
  Add<StartContextTask>(tasks, std::make_unique<ClickerContext>(), ClickerFacade::Title());
  Add<InitControllersTask>(tasks);
  Add<WaitConfigsUpdateTask>(tasks);
  Add<ProcessSaveTask>(tasks);
  Add<UserProfileTask>(tasks);
  Add<ClearAutoupdateTask>(tasks);
  Add<RefreshXelAccountTask>(tasks);
  return tasks;
}

// WaitTutorialFinished stands here twice: launched sixth, then waited for thirteenth, after the
// session and resource entries and before the configs. Facebook has an entry but no object in
// FirstStartTasks, so it is one of the skipped types.
std::vector<TaskEntry> FirstStartList() {
  return {
      {TaskType::SmallLocalization, Wait},       //  1
      {TaskType::SpriteManager, Launch},         //  2
      {TaskType::PlayerPrefs, Wait},             //  3
      {TaskType::ClearAutoupdate, Wait},         //  4
      {TaskType::HideTutorial, Launch},          //  5
      {TaskType::WaitTutorialFinished, Launch},  //  6
      {TaskType::ShowLoader, Wait},              //  7
      {TaskType::IosATTTask, Wait},              //  8
      {TaskType::Facebook, Wait},                //  9
      {TaskType::LinkAccount, Wait},             // 10
      {TaskType::StartSession, Wait},            // 11
      {TaskType::LoadResources, Wait},           // 12
      {TaskType::WaitTutorialFinished, Wait},    // 13
      {TaskType::InitConfigs, Wait},             // 14
      {TaskType::InitPurchases, Wait},           // 15
      {TaskType::LoadSounds, Launch},            // 16
      {TaskType::LoadScenes, Wait},              // 17
      {TaskType::StartContext, Wait},            // 18
      {TaskType::InitControllers, Wait},         // 19
      {TaskType::WaitConfigsUpdate, Wait},       // 20
      {TaskType::ProcessSave, Wait},             // 21
      {TaskType::UserProfile, Wait},             // 22
      {TaskType::RefreshXelAccount, Launch},     // 23
  };
}

// Makes new objects for the four task types that both ReconnectList and CreateGameList name.
// Configs, resources, scenes and the context have no task here.
TaskList ReconnectTasks() {
  TaskList tasks;
  Add<StartSessionTask>(tasks);
  Add<WaitConfigsUpdateTask>(tasks);
  Add<ProcessSaveTask>(tasks);
  Add<UserProfileTask>(tasks);
  return tasks;
}

// The save is processed before the user profile, whose task comes last and is only launched.
std::vector<TaskEntry> ReconnectList() {
  return {{TaskType::StartSession, Wait},
          {TaskType::WaitConfigsUpdate, Wait},
          {TaskType::ProcessSave, Wait},
          {TaskType::UserProfile, Launch}};
}

// The same four types as ReconnectList, but the user profile comes before the save and is waited
// for.
std::vector<TaskEntry> CreateGameList() {
  return {{TaskType::StartSession, Wait},
          {TaskType::WaitConfigsUpdate, Wait},
          {TaskType::UserProfile, Wait},
          {TaskType::ProcessSave, Wait}};
}

}  // namespace orvik::app::composition
