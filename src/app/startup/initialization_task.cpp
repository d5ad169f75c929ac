/*
 * Gives start-up steps their shared helpers for analytics events and scene loading. The scene
 * helpers work on one process-wide world, which SetWorld must supply before the first load.
 * Asynchronous loads and unloads go through WaitFor, which turns an operation's error text into an
 * exception for whoever steps the routine.
 */
#include "app/startup/initialization_task.h"

#include <stdexcept>

#include "backend_sdk/core/accounts.h"
#include "backend_sdk/sdk_main.h"
#include "framework/core/logger.h"
#include "generic/json/json.h"
#include "model/stats/analytics.h"
#include "platform/scene/world.h"

namespace orvik::app {

namespace {

// Borrowed, not owned; null until SetWorld is called.
platform::World* gWorld = nullptr;

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos;
}

platform::World& RequireWorld() {
  if (!gWorld)
    throw std::logic_error("[InitializationTask] scenes are loaded once the application has a world");
  return *gWorld;
}

generic::Steps WaitFor(std::shared_ptr<platform::SceneOperation> operation) {
  // The coroutine holds its own shared pointer, so the operation outlives the wait and its error
  // can be read afterwards.
  co_yield std::static_pointer_cast<generic::IAsyncOperation>(operation);
  if (!operation->Error().empty()) throw std::runtime_error(operation->Error());
}

}  // namespace

std::string MainAccountIdText() {
  static constexpr const char* kNone = "00000000-0000-0000-0000-000000000000";
  // Events may be sent before the SDK is up, so accounts are asked for only once it is
  // initialized.
  if (!ostrel::SdkMain::Initialized()) return kNone;
  auto account = ostrel::SdkMain::Accounts().MainAccount();
  return account ? account->Id().ToString() : kNone;
}

std::string InitializationTask::EventName(std::string_view state) {
  if (state.size() <= 30) return std::string(state);
  // For example, "load_scene_BattlerPortrait_started" has 34 characters and becomes
  // "load_scenertrait_sta". The middle and anything from character 30 on are dropped, so long
  // names that differ only there are sent as one event.
  return std::string(state.substr(0, 10)) + std::string(state.substr(20, 10));
}

void InitializationTask::TrackEvent(std::string_view state, std::string_view error, float value) {
  generic::Json props = generic::Json::MakeObject();
  if (!IsBlank(error)) props.Set("error_message", std::string(error));
  if (value != 0) props.Set("progress_value", static_cast<double>(value));
  props.Set("accid", MainAccountIdText());
  model::analytics::TrackEvent(EventName(state), props, model::analytics::ShellTrackers);
}

void InitializationTask::SetWorld(platform::World* world) { gWorld = world; }

platform::World* InitializationTask::World() { return gWorld; }

generic::Steps InitializationTask::LoadSceneRoutine(std::string sceneName) {
  TrackEvent("load_scene_" + sceneName + "_started");
  // An error in the load leaves this routine here, so the "finished" event is sent only for a
  // scene that loaded.
  co_yield LoadSceneAsync(sceneName);
  TrackEvent("load_scene_" + sceneName + "_finished");
  co_yield generic::NextFrame();
}

void InitializationTask::LoadSceneInstant(const std::string& scene) {
  // Returns without waiting on any operation, unlike the routines below.
  RequireWorld().LoadScene(scene, platform::LoadMode::Additive);
}

generic::Steps InitializationTask::LoadSceneAsync(std::string sceneName) {
  co_yield WaitFor(RequireWorld().LoadSceneAsync(std::move(sceneName), platform::LoadMode::Additive));
}

generic::Steps InitializationTask::LoadScenesAsync(std::vector<std::string> scenes) {
  // One scene after another: an error ends the routine and the remaining scenes are not requested.
  for (auto& scene : scenes) co_yield LoadSceneAsync(std::move(scene));
}

generic::Steps InitializationTask::UnloadSceneAsync(std::string sceneName) {
  co_yield WaitFor(RequireWorld().UnloadSceneAsync(std::move(sceneName)));
}

generic::Steps InitializationTask::UnloadScenesAsync(std::vector<std::string> scenes) {
  for (auto& scene : scenes) co_yield UnloadSceneAsync(std::move(scene));
}

}  // namespace orvik::app
