#include "app/wrappers/platform_sdk_tasks.h"

#include "engine/app/project_settings.h"
#include "engine/orientation/orientation.h"
#include "engine/preferences/cached_preferences.h"
#include "engine/settings/build_settings.h"
#include "generic/routines/routine_clock.h"
#include "platform/system/log.h"
#include "platform/system/url_opener.h"

namespace orvik::app {

namespace {

void LogOrientation(const std::string& message) { platform::LogInfo("[LogOrientation] " + message); }

std::string ProjectLink(std::string engine::ProjectRuntimeSettings::* field) {
  try {
    return engine::ProjectRuntimeSettings::Instance().*field;
  } catch (const std::logic_error&) {
    return {};
  }
}

}  // namespace

generic::Steps IosATTTask::RunStatic() {
  if (IsSupported()) InitATTDependentParts();
  co_return;
}

bool ForceOrientationTask::IsSupported() {
  return engine::OR::AllowChangeOrientation() &&
         engine::split::IsMobile(engine::SplitBase::CurrentPlatform()) && !engine::SplitBase::IsEditor();
}

generic::Steps ForceOrientationTask::TaskRun() {
  using engine::DeviceOrientation;
  using engine::OR;
  LogOrientation("Start forcing orientation during " + std::to_string(static_cast<int>(Seconds)));
  double deadline = generic::RoutineClock().UnscaledTime() + Seconds;
  while (generic::RoutineClock().UnscaledTime() < deadline) {
    if (OR::Landscape() && !OR::IsLandscape(OR::ScreenOrientation())) {
      OR::SetScreenOrientation(DeviceOrientation::LandscapeLeft);
      LogOrientation("FORCING orientation to Landscape");
    } else if (OR::Portrait() && !OR::IsPortrait(OR::ScreenOrientation())) {
      OR::SetScreenOrientation(DeviceOrientation::Portrait);
      LogOrientation("FORCING orientation to Portrait");
    }
    co_yield generic::NextFrame();
  }
}

generic::Steps GooglePlayGamesTask::TaskRun() {
  if (!engine::PlayerPrefsWithCache::Shared().HasKey(engine::shared_consts::TinyClickerCompletedPrefKey) &&
      Activate)
    Activate();
  co_return;
}

void NetworkingUtils::OpenUrl(const std::string& url) {
  if (auto status = platform::OpenUrl(url); !status)
    platform::LogWarning("[NetworkingUtils] " + status.ErrorText());
}

std::string NetworkingUtils::GetAppLink(engine::Platform platform, engine::WebPlatform web) {
  using engine::Platform;
  switch (platform) {
    case Platform::Apple:
      return "itms-apps://apps.apple.com/app/id" +
             ProjectLink(&engine::ProjectRuntimeSettings::iosApplicationId);
    case Platform::GPlay:
      return "market://details?id=" + engine::Settings::BundleIdentifier();
    case Platform::Huawei:
      return "appmarket://details?id=" + engine::Settings::BundleIdentifier();
    case Platform::SelfStandalone:
      return ProjectLink(&engine::ProjectRuntimeSettings::webApplicationLink);
    case Platform::Web:
      return web == engine::WebPlatform::Standalone
                 ? ProjectLink(&engine::ProjectRuntimeSettings::webApplicationLink)
                 : std::string();
    default:
      return {};
  }
}

void NetworkingUtils::OpenAppLink() {
  std::string link =
      GetAppLink(engine::SplitBase::CurrentPlatform(), engine::SplitBase::CurrentWebPlatform());
  if (!link.empty()) OpenUrl(link);
}

}  // namespace orvik::app
