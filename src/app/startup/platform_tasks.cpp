/*
 * Runs the start-up steps that depend on the platform: the Steam client, the web portal, the
 * screen's orientation and a fixed wait on Apple platforms. Where a task has a static TaskRun, Run
 * only passes control to it; the Steam and web versions check the platform again themselves, so
 * they can be called directly. Waiting is done by polling once a frame with no time limit, so a
 * backend address or an account that never arrives holds its task.
 */
#include "app/startup/platform_tasks.h"

#include <exception>
#include <string>

#include "app/shell/app_host.h"
#include "app/startup/game_networking_params.h"
#include "backend_sdk/core/accounts.h"
#include "backend_sdk/sdk_main.h"
#include "engine/orientation/orientation.h"
#include "engine/split/platform_split.h"
#include "features/accounts/steam_controller.h"
#include "features/accounts/web_controller.h"
#include "framework/core/logger.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/wait.h"
#include "model/networking/networking_params.h"
#include "model/stats/analytics.h"
#include "platform/frame/frame_loop.h"

namespace orvik::app {

using engine::DeviceOrientation;
using engine::OR;
using engine::Platform;
using engine::SplitBase;

bool SteamTask::IsSupported() { return SplitBase::IsSteamBased(SplitBase::CurrentPlatform()); }

generic::Steps SteamTask::Run(std::shared_ptr<TaskArguments> args) {
  // The lambda holds its own reference to args, so they stay alive through the frames TaskRun
  // waits. It only raises the Quit flag and does not stop anything itself.
  co_yield TaskRun([args] { args->Quit = true; });
}

// The store's client starts once the bootstrap has named the backend; a game on a store platform whose
// client does not start cannot sign in, so it quits.
generic::Steps SteamTask::TaskRun(std::function<void()> onQuit) {
  if (!IsSupported()) co_return;
  // Kept as a reference so the loop sees the address once it is filled in; a copy taken here would
  // stay empty.
  const model::NetworkingParams& params = GameNetworkingParams();
  while (!params.BackendUrl || params.BackendUrl->empty()) co_yield generic::NextFrame();
  bool started = false;
  try {
    started = features::accounts::SteamController::Initialize();
  } catch (const std::exception& error) {
    // An exception leaves `started` false, so after the log and the event it ends in the same quit
    // as a plain refusal by Initialize.
    framework::Logger::LogError(std::string("[SteamTask] ") + error.what());
    generic::Json props = generic::Json::MakeObject();
    props.Set("message", std::string(error.what()));
    model::analytics::TrackEvent("steam_based_failed", props, model::analytics::ShellTrackers);
  }
  if (!started && onQuit) onQuit();
}

bool WebPlatformTask::IsSupported() { return SplitBase::CurrentPlatform() == Platform::Web; }

generic::Steps WebPlatformTask::Run(std::shared_ptr<TaskArguments>) { co_yield TaskRun(); }

// The portal is set up for the backend's main account once the SDK has one.
generic::Steps WebPlatformTask::TaskRun() {
  features::accounts::WebPortal& portal = features::accounts::WebPortal::Process();
  // A portal that is already initialized ends the routine at once, so running it again does not
  // initialize it twice.
  if (!IsSupported() || portal.Initialized()) co_return;
  while (ostrel::SdkMain::IsNotReady()) co_yield generic::NextFrame();
  // No account yet gives a default Guid, the value the loop below compares with, so a null account
  // simply means another frame of waiting. The account is looked up afresh on each call because it
  // can appear between frames.
  auto mainId = [] {
    ostrel::AccountPtr account = ostrel::SdkMain::Accounts().MainAccount();
    return account ? account->Id() : ostrel::Guid();
  };
  while (mainId() == ostrel::Guid()) co_yield generic::NextFrame();
  platform::World* world = AppHost::Current().world;
  // Without a world there is nothing to attach the portal to, so the task ends and leaves it
  // uninitialized.
  if (world == nullptr) co_return;
  portal.Initialize(*world, mainId().ToString());
  while (!portal.Initialized()) co_yield generic::NextFrame();
}

bool SwitchOrientationTask::Supported() const {
  // The editor is left out even when its current platform counts as mobile.
  return engine::split::IsMobile(SplitBase::CurrentPlatform()) && !SplitBase::IsEditor();
}

generic::Steps SwitchOrientationTask::Run(std::shared_ptr<TaskArguments>) { co_yield TaskRun(); }

void SwitchOrientationTask::LogOrientation(std::string_view message) {
  // Each frame the loop runs is drawn, so the frame and the rendered-frame counts are one number.
  const std::string frame = std::to_string(generic::RoutineClock().FrameCount());
  framework::Logger::Log("[LogOrientation] FRAME [" + frame + "|" + frame + "] " + std::string(message));
}

generic::Steps SwitchOrientationTask::TaskRun() {
  auto current = [] { return generic::EnumToString(OR::ScreenOrientation()); };
  // When the orientation may not be changed, the game's own orientation is never requested; the
  // device goes straight to auto-rotation.
  if (!OR::AllowChangeOrientation()) {
    LogOrientation("Detect not allow to change orientation, will default auto-rotation for " + current());
    OR::SetScreenOrientation(DeviceOrientation::AutoRotation);
    co_yield generic::NextFrame();
    co_return;
  }
  DeviceOrientation game = OR::Orientation();
  LogOrientation("Will change orientation from " + current() + " to " + generic::EnumToString(game));
  int frames = 0;
  while (!OR::IsSame(OR::ScreenOrientation(), game)) {
    // The request is repeated every fifth frame while the screen is polled on each one. If the
    // screen turns after 7 frames, it was asked at counts 0 and 5 and the log below reports 7; if
    // it already matches, the loop is skipped and the log reports 0.
    if (frames == 0 || frames % 5 == 0) {
      OR::SetScreenOrientation(OR::IsLandscape(game) ? DeviceOrientation::LandscapeLeft
                                                     : DeviceOrientation::Portrait);
      LogOrientation("waiting frame count: " + std::to_string(frames));
    }
    co_yield generic::NextFrame();
    ++frames;
  }
  LogOrientation("orientation was changed by " + std::to_string(frames) + " frames to " + current());
  co_yield generic::NextFrame();
  LogOrientation("Will setup autos");
  LogOrientation("Will change orientation to Auto from " + current());
  // Auto-rotation comes only after the wait above has seen the game's orientation; set sooner, it
  // would replace the request that the loop is waiting on.
  OR::SetScreenOrientation(DeviceOrientation::AutoRotation);
  co_yield generic::NextFrame();
  LogOrientation("Orientation is " + current());
  co_yield generic::NextFrame();
}

generic::Steps VisualCppTask::Run(std::shared_ptr<TaskArguments>) { co_return; }

bool IosNotificationsTask::IsSupported() { return SplitBase::CurrentPlatform() == Platform::Apple; }

generic::Steps IosNotificationsTask::Run(std::shared_ptr<TaskArguments>) {
  co_yield generic::Wait::Seconds(2.0F);
}

}  // namespace orvik::app
