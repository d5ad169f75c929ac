/*
 * Answers feature questions by comparing the current platform with fixed lists, in places joined
 * by the editor state. Two process-wide switches, the store edition and the pretend adverts,
 * override the purchase and advert answers on SelfStandalone only. The computed advert answer is
 * cached, so a change in its inputs shows only after ResetCache.
 */
#include "net/session/split.h"

#include <atomic>

#include "platform/system/device_info.h"

namespace orvik::net {
namespace {

using engine::Platform;
using engine::SplitBase;

// Empty means not computed yet; a stored false is a full answer and is not worked out again.
std::optional<bool> gAdsSupported;

Platform Current() { return SplitBase::CurrentPlatform(); }

bool OneOf(Platform platform, std::initializer_list<Platform> platforms) {
  for (Platform p : platforms)
    if (p == platform) return true;
  return false;
}

// There is no Android runtime to ask in this build: an unknown API level means no ads.
int AndroidApiLevel() { return 0; }

}  // namespace

bool Split::ShowAndroidStoreHint() {
  return !OneOf(Current(),
                {Platform::GPlay, Platform::Apple, Platform::MacOS, Platform::Amazon, Platform::Huawei});
}

bool Split::ShowRateGame() {
  return OneOf(Current(), {Platform::GPlay, Platform::Huawei, Platform::Apple}) || SplitBase::IsEditor();
}

bool Split::UsePauseFocus() { return engine::split::IsMobile(Current()) && !SplitBase::IsEditor(); }

bool Split::SaveOnQuit() { return Current() != Platform::Web; }

bool Split::DelayedQuit() { return engine::split::IsStandalone(Current()); }

namespace {
std::atomic<bool> g_storeEdition{false};
std::atomic<bool> g_pretendAds{false};
}  // namespace

void Split::SetStoreEdition(bool on) { g_storeEdition.store(on); }
bool Split::StoreEdition() { return g_storeEdition.load(); }

bool Split::PurchasingSupported() {
  // The list below lacks SelfStandalone, so the switch matters there alone.
  if (StoreEdition() && Current() == Platform::SelfStandalone) return true;
  return OneOf(Current(),
               {Platform::GPlay, Platform::Huawei, Platform::AndroidStandalone, Platform::GPlayStandalone,
                Platform::Apple, Platform::Web, Platform::Steam, Platform::MailRuGames});
}

bool Split::GameServicesSupported() { return OneOf(Current(), {Platform::Apple, Platform::GPlay}); }

bool Split::CanSelfLogin() {
  Platform platform = Current();
  // Web is decided here because the list below does not name it: falling through would give true
  // on every web platform.
  if (platform == Platform::Web) return SplitBase::CurrentWebPlatform() == engine::WebPlatform::Standalone;
  return !OneOf(platform, {Platform::Steam, Platform::MailRuGames, Platform::Kartridge});
}

bool Split::AdsSupportedOn(Platform platform, bool editor, int memoryMb,
                           const std::function<int()>& apiLevel) {
  // Zero, an unknown size, passes this test, as does 1800; 1 to 1799 is refused, in the editor
  // too.
  if (memoryMb >= 1 && memoryMb <= 1799) return false;
  if (apiLevel() < 29) return false;
  return OneOf(platform, {Platform::Apple, Platform::GPlay, Platform::AndroidStandalone}) || editor;
}

void Split::SetPretendAds(bool on) {
  g_pretendAds.store(on);
  ResetCache();
}
bool Split::PretendAds() { return g_pretendAds.load(); }

bool Split::IsAdsSupported() {
  // Answered ahead of the cache and never stored in it, so switching off returns to the computed
  // answer.
  if (PretendAds() && Current() == Platform::SelfStandalone) return true;
  if (!gAdsSupported)
    gAdsSupported = AdsSupportedOn(Current(), SplitBase::IsEditor(), platform::Device::Facts().systemMemoryMb,
                                   AndroidApiLevel);
  return *gAdsSupported;
}

void Split::ResetCache() { gAdsSupported.reset(); }

}  // namespace orvik::net
