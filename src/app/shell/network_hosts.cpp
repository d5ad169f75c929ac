#include "app/shell/network_hosts.h"

#include <atomic>

#include "app/accounts/account_groups.h"

#include "backend_sdk/core/accounts.h"
#include "backend_sdk/core/sdk_utils.h"
#include "backend_sdk/core/task.h"
#include "backend_sdk/sdk_main.h"
#include "engine/settings/build_settings.h"
#include "engine/split/platform_split.h"
#include "localization/locale_provider.h"
#include "platform/system/device_info.h"

namespace orvik::app {

namespace {

ostrel::AccountPtr MainAccount() {
  if (!ostrel::SdkMain::Initialized()) return nullptr;
  return ostrel::SdkMain::Accounts().MainAccount();
}

}  // namespace

std::int64_t DesktopSessionHost::AccountGroupId() const { return AccountGroupSelector::AccountGroupId(); }

net::Credentials SdkAccountAccess::CurrentCredentials() const {
  net::Credentials credentials;
  // The token that the main account holds, even before this start's login has ended: a returning
  // player's session opens with it, and a refused one is refreshed through the login.
  if (auto account = MainAccount()) credentials.AuthToken = account->AuthToken().value_or("");
  if (auto device = ostrel::SdkMain::DeviceId()) credentials.DeviceToken = device->ToString();
  return credentials;
}

bool SdkAccountAccess::Authenticated() const { return ostrel::SdkMain::Authenticated(); }

std::shared_ptr<ostrel::ITask> SdkAccountAccess::RefreshMainAccount() {
  auto account = MainAccount();
  if (!account) return nullptr;
  return ostrel::SdkMain::Accounts().RefreshAccount(account->Id());
}

std::string DesktopSessionHost::DeviceName() const { return platform::Device::Facts().model; }

std::string DesktopSessionHost::Provider() const {
  return net::ProviderValue(engine::SplitBase::CurrentPlatform());
}

std::string DesktopSessionHost::Locale() const { return localization::LocaleProvider::Shared().GetLocale(); }

std::optional<std::string> DesktopSessionHost::LanguageCode() const {
  return localization::LocaleProvider::NormalizeLanguageFromLocale(
      localization::LocaleProvider::Shared().GetLocale());
}

net::SessionDeviceFacts DesktopSessionHost::DeviceFacts() {
  platform::DeviceFacts device = platform::Device::Facts();
  net::SessionDeviceFacts facts;
  // A desktop build is installed by hand: no store names itself as the installer.
  facts.BundleId = engine::Settings::BundleIdentifier();
  facts.DisplayPpi = device.screen.dpi;
  facts.AppVersion = std::to_string(engine::Settings::Build());
  // The backend SDK's stored device uuid: the library's own on Android, a fresh one on the desktop.
  facts.DeviceUid = ostrel::SdkMain::Utils().GetKeyValue("uuid", std::nullopt);
  return facts;
}

bool SdkClickerSessionHost::AccountJustCreated() const { return ostrel::SdkMain::AccountJustCreated(); }

namespace {
std::atomic<generic::IClock*> gDeviceClock{nullptr};
}  // namespace

generic::IClock& GameClock() {
  static generic::SystemClock system;
  generic::IClock* chosen = gDeviceClock.load(std::memory_order_acquire);
  return chosen != nullptr ? *chosen : system;
}

void UseGameClock(generic::IClock* clock) { gDeviceClock.store(clock, std::memory_order_release); }

generic::DateTime GameValidationHost::OnlineSyncTime() const {
  const model::IDateTimeProvider* time = Time();
  return time && time->Initialized() ? time->OnlineSyncTime() : _clock.UtcNow();
}

float GameValidationHost::TimeSinceSessionStart() const {
  const model::IDateTimeProvider* time = Time();
  return time ? time->GetTimeSinceSessionStart() : 0;
}

float GameValidationHost::TimeSinceLoadComplete() const {
  const model::IDateTimeProvider* time = Time();
  return time ? time->GetTimeSinceLoadComplete() : 0;
}

}  // namespace orvik::app
