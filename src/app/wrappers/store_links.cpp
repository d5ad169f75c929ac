/*
 * Builds the game's store link for a platform and passes links to the system's opener. GetAppLink
 * combines fixed store schemes with either the bundle identifier or a field of the project
 * settings, and OpenAppLink feeds it the current platform. An empty text means there is no link
 * throughout.
 */
#include "app/wrappers/store_links.h"

#include <stdexcept>

#include "engine/app/project_settings.h"
#include "engine/settings/build_settings.h"
#include "platform/system/log.h"
#include "platform/system/url_opener.h"

namespace orvik::app {

namespace {

// The pointer to member picks the field, so one handler serves each setting; a std::logic_error on
// reaching the settings becomes an empty text.
std::string ProjectLink(std::string engine::ProjectRuntimeSettings::* field) {
  try {
    return engine::ProjectRuntimeSettings::Instance().*field;
  } catch (const std::logic_error&) {
    return {};
  }
}

}  // namespace

void NetworkingUtils::OpenUrl(const std::string& url) {
  // A failed opening is only logged; the caller is not told.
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
      // Other web platforms, including the default `Undefined`, have no link.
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
