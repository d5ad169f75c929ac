/*
 * Provides the desktop's small utilities: opening a social page, answering a key lookup and wiping
 * the preferences store that the SDK root uses. A single instance, made on first use, keeps the
 * page address and the opener.
 */
#include "backend_sdk/standalone/sdk_utils_stub.h"

#include "backend_sdk/core/guid.h"
#include "backend_sdk/core/log.h"
#include "backend_sdk/standalone/sdk_stub.h"
#include "platform/storage/preferences.h"
#include "platform/system/url_opener.h"

namespace ostrel {

SdkUtilsStub& SdkUtilsStub::Instance() {
  static SdkUtilsStub utils;
  return utils;
}

void SdkUtilsStub::OpenFacebookPage(const std::string& pageId) {
  const std::string url = _socialPageUrl + pageId;
  // A replaced opener reports only true or false, so its warning carries no error text.
  if (_opener) {
    if (!_opener(url)) Log::Warning("Can't open the social page '" + url + "'");
    return;
  }
  // The opener refuses anything but a plain http or https address, so a page id can't turn it into
  // something else.
  if (auto opened = orvik::platform::OpenUrl(url); !opened)
    Log::Warning("Can't open the social page '" + url + "': " + opened.ErrorText());
}

std::optional<std::string> SdkUtilsStub::GetKeyValue(const std::string& key,
                                                     const std::optional<std::string>&) {
  // Two lookups of "uuid" give different values; any other key gives nothing, and the second
  // argument is ignored.
  if (key == "uuid") return Guid::Random().ToString();
  return std::nullopt;
}

void SdkUtilsStub::Clear() {
  orvik::platform::Preferences& preferences = SdkStub::Instance().Prefs();
  preferences.DeleteAll();
  if (auto saved = preferences.Save(); !saved) Log::Error("Can't save preferences: " + saved.ErrorText());
}

}  // namespace ostrel
