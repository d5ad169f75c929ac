/*
 * Keeps the process's edition and web portal in two atomics and derives capability flags from the
 * edition. The functions in the split namespace hold no state: they classify whatever value they
 * are given, through bit masks or switches, and translate between editions and build defines. The
 * runtime environment is separate from the edition, being fixed by the target the code is compiled
 * for.
 */
#include "engine/split/platform_split.h"

#include <algorithm>
#include <atomic>

#include "engine/text/invariant_case.h"
#include "generic/debug/errors.h"

namespace orvik::engine {
namespace {

std::atomic<Platform> g_platform{Platform::SelfStandalone};
std::atomic<WebPlatform> g_webPlatform{WebPlatform::Undefined};

// A negative value turns into a very large one, so it lands with those above 12 in the tests
// below.
std::uint32_t Raw(Platform platform) { return static_cast<std::uint32_t>(platform); }

// Bit n of the mask stands for the member with value n. Shifting a 32-bit number by 32 or more is
// undefined, hence the range test first.
bool Bit(std::uint32_t mask, std::uint32_t value) { return value < 32 && ((mask >> value) & 1u) != 0; }

}  // namespace

Platform SplitBase::CurrentPlatform() { return g_platform.load(); }
void SplitBase::SetPlatform(Platform platform) { g_platform.store(platform); }
WebPlatform SplitBase::CurrentWebPlatform() { return g_webPlatform.load(); }
void SplitBase::SetWebPlatform(WebPlatform platform) { g_webPlatform.store(platform); }

// The edition must already be Web when this is called; otherwise it throws and the stored portal
// stays unchanged. SetWebPlatform stores without that check.
void SplitBase::SetupWebPlatform(WebPlatform platform) {
  if (CurrentPlatform() == Platform::Web) {
    SetWebPlatform(platform);
    return;
  }
  throw generic::NotSupportedError("[Platform] Can not setup web platform for " +
                                   std::string(generic::EnumName(CurrentPlatform())));
}

std::span<const Platform> SplitBase::Platforms() { return generic::EnumValues<Platform>(); }

// Chosen at compile time; a target that matches none of the conditions is reported as Linux.
RuntimeEnvironment SplitBase::CurrentEnvironment() {
#if defined(__ANDROID__)
  return RuntimeEnvironment::Android;
#elif defined(__APPLE__)
  return RuntimeEnvironment::OSXPlayer;
#elif defined(_WIN32)
  return RuntimeEnvironment::WindowsPlayer;
#elif defined(__EMSCRIPTEN__)
  return RuntimeEnvironment::WebGLPlayer;
#else
  return RuntimeEnvironment::LinuxPlayer;
#endif
}

// The browser edition counts as stationary, so it has mouse support as well.
bool SplitBase::MouseSupported() { return split::IsStationary(CurrentPlatform()); }

bool SplitBase::AppLinkSupported() {
  Platform platform = CurrentPlatform();
  return platform == Platform::Apple || platform == Platform::GPlay;
}

bool SplitBase::ExitMenuSupported() { return split::ExitMenuSupported(CurrentPlatform()); }

bool SplitBase::IsSteamBased(Platform platform) {
  return platform == Platform::Steam || platform == Platform::MailRuGames;
}

namespace split {

// The classification is a bit mask over the value read as an unsigned number.
bool IsStationary(Platform platform) { return Raw(platform) > 12 || Bit(0x6F9, Raw(platform)); }
// Bits 1, 2, 8, 11 and 12: Apple, GPlay, Amazon, Huawei and AndroidStandalone. The mask is the
// exact complement of the stationary one over 0 to 12, so every value is one or the other; a
// change to either mask needs the matching change in the other.
bool IsMobile(Platform platform) { return Raw(platform) < 13 && Bit(0x1906, Raw(platform)); }
// The stationary mask without bit 3, Web. Values above 12 pass, which makes GPlayStandalone (14) a
// desktop edition.
bool IsDesktop(Platform platform) { return Raw(platform) > 12 || Bit(0x6F1, Raw(platform)); }
// The mobile mask without bit 1, Apple.
bool IsAndroid(Platform platform) { return Raw(platform) < 13 && Bit(0x1904, Raw(platform)); }
// The desktop mask without bit 0, Undefined. Here values above 10 fail, so GPlayStandalone is
// desktop but not standalone.
bool IsStandalone(Platform platform) { return Raw(platform) < 11 && Bit(0x6F0, Raw(platform)); }

// Not the same split as mobile and stationary: GameRoom and GPlayStandalone are stationary yet get
// no exit menu. Undefined and Web fall to the default and get one.
bool ExitMenuSupported(Platform platform) {
  switch (platform) {
    case Platform::Apple:
    case Platform::GPlay:
    case Platform::Amazon:
    case Platform::Huawei:
    case Platform::AndroidStandalone:
    case Platform::GameRoom:
    case Platform::GPlayStandalone:
      return false;
    default:
      return true;
  }
}

std::string ToDefineString(Platform platform) {
  return "PLATFORM_" + ToUpperInvariant(generic::EnumToString(platform));
}

// Compares against the define built for each member, so letter case does not matter:
// "platform_steam" gives Steam. Blank or unknown text gives Undefined.
Platform FromDefineString(std::string_view define) {
  if (IsBlankText(define)) return Platform::Undefined;
  std::string upper = ToUpperInvariant(define);
  for (Platform platform : SplitBase::Platforms()) {
    if (ToDefineString(platform) == upper) return platform;
  }
  return Platform::Undefined;
}

int PlatformsCount(const std::vector<std::string>* defines) {
  if (!defines) return 0;
  return static_cast<int>(PlatformsFromDefines(*defines).size());
}

// Keeps the order and any repeats of the input and drops what is not recognised, so PlatformsCount
// gives 2 for the same valid define listed twice.
std::vector<Platform> PlatformsFromDefines(const std::vector<std::string>& defines) {
  std::vector<Platform> found;
  for (const std::string& define : defines) {
    Platform platform = FromDefineString(define);
    if (platform != Platform::Undefined) found.push_back(platform);
  }
  return found;
}

// Undefined is among the members walked, so it is in the result unless the list names it.
std::vector<Platform> Invert(const std::vector<Platform>* platforms) {
  std::vector<Platform> out;
  for (Platform platform : SplitBase::Platforms()) {
    if (!platforms || std::find(platforms->begin(), platforms->end(), platform) == platforms->end())
      out.push_back(platform);
  }
  return out;
}

bool IsSupported(Platform platform, RuntimeEnvironment environment) {
  using E = RuntimeEnvironment;
  // An editor accepts every edition, Undefined included, so this comes before the switch.
  if (environment == E::WindowsEditor || environment == E::OSXEditor || environment == E::LinuxEditor)
    return true;
  switch (platform) {
    case Platform::Apple:
      return environment == E::IPhonePlayer;
    case Platform::GPlay:
    case Platform::Amazon:
    case Platform::Huawei:
    case Platform::AndroidStandalone:
    case Platform::GPlayStandalone:
      return environment == E::Android;
    case Platform::Web:
      return environment == E::WebGLPlayer;
    case Platform::GameRoom:
    case Platform::Kartridge:
    case Platform::MailRuGames:
      return environment == E::WindowsPlayer;
    case Platform::MacOS:
      return environment == E::OSXPlayer;
    case Platform::Steam:
    case Platform::SelfStandalone:
      return environment == E::OSXPlayer || environment == E::WindowsPlayer || environment == E::LinuxPlayer;
    default:
      return false;
  }
}

WebPlatform ParseWebPlatform(std::string_view name) {
  if (name.empty()) return WebPlatform::Undefined;
  std::string lower = ToLowerInvariant(name);
  for (WebPlatform portal : generic::EnumValues<WebPlatform>()) {
    // Ignores letter case but nothing else: "armor_games" matches Armor_Games, while a space in
    // place of the underscore gives Undefined.
    if (portal != WebPlatform::Undefined && ToLowerInvariant(generic::EnumName(portal)) == lower)
      return portal;
  }
  return WebPlatform::Undefined;
}

}  // namespace split
}  // namespace orvik::engine
