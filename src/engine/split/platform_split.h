#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "generic/enums/enums.h"

namespace orvik::engine {

// The store edition a build belongs to; every product decision is asked of this value, never of the
// operating system. 13 is not used.
ORVIK_ENUM(Platform, std::int32_t, Undefined = 0, Apple = 1, GPlay = 2, Web = 3, GameRoom = 4, Steam = 5,
           Kartridge = 6, MacOS = 7, Amazon = 8, MailRuGames = 9, SelfStandalone = 10, Huawei = 11,
           AndroidStandalone = 12, GPlayStandalone = 14)

// The web portal of the browser edition.
ORVIK_ENUM(WebPlatform, std::int32_t, Undefined = 0, Facebook = 1, Kongregate = 2, Armor_Games = 3,
           Vkontakte = 4, Odnoklassniki = 5, Miniclip = 6, Mailru = 7, Standalone = 8, Telegram = 9)

// Where the program runs, as the engine reports it.
ORVIK_ENUM(RuntimeEnvironment, std::int32_t, Other = 0, WindowsEditor = 1, OSXEditor = 2, LinuxEditor = 3,
           WindowsPlayer = 4, OSXPlayer = 5, LinuxPlayer = 6, IPhonePlayer = 7, Android = 8, WebGLPlayer = 9)

// The build's platform and the capability flags that follow from it.
class SplitBase {
 public:
  // The build's platform: SelfStandalone, the desktop edition without a store client.
  static Platform CurrentPlatform();
  // For tests and tools that look at another edition's branches.
  static void SetPlatform(Platform platform);
  static WebPlatform CurrentWebPlatform();
  static void SetWebPlatform(WebPlatform platform);
  // Takes the portal the web edition runs in; refused by every other edition.
  static void SetupWebPlatform(WebPlatform platform);
  // Every member, Undefined included, in ascending order.
  static std::span<const Platform> Platforms();
  static bool IsEditor() { return false; }
  static RuntimeEnvironment CurrentEnvironment();

  static bool MouseSupported();
  static bool OrientationAlwaysLandscape() { return false; }
  static bool RestorePurchasesPolicy() { return CurrentPlatform() == Platform::Apple; }
  static bool FinishPurchaseRequest() { return true; }
  static bool AppLinkSupported();
  static bool ExitMenuSupported();
  static bool ChangeResolutionSupported() { return ExitMenuSupported(); }
  static bool IsSteamBased(Platform platform);
};

// Classification of any platform value, and the build defines that select an edition.
namespace split {

bool IsMobile(Platform platform);
inline bool IsNotStationary(Platform platform) { return IsMobile(platform); }
bool IsStationary(Platform platform);
inline bool IsNotMobile(Platform platform) { return IsStationary(platform); }
bool IsDesktop(Platform platform);
bool IsAndroid(Platform platform);
inline bool IsIos(Platform platform) { return platform == Platform::Apple; }
inline bool IsWeb(Platform platform) { return platform == Platform::Web; }
bool IsStandalone(Platform platform);
inline bool StreamingAssetsBundles(Platform platform) { return IsStandalone(platform); }
inline bool IsStandaloneInnerClient(Platform platform) {
  return platform == Platform::GameRoom || platform == Platform::GPlayStandalone;
}
// Whether the exit menu and resolution changes are offered.
bool ExitMenuSupported(Platform platform);

// "PLATFORM_" and the member name in upper case.
std::string ToDefineString(Platform platform);
Platform FromDefineString(std::string_view define);
int PlatformsCount(const std::vector<std::string>* defines);
std::vector<Platform> PlatformsFromDefines(const std::vector<std::string>& defines);
// The members not in the list, each once, ascending; all members for none.
std::vector<Platform> Invert(const std::vector<Platform>* platforms);
bool IsSupported(Platform platform, RuntimeEnvironment environment);
inline bool IsSupported(RuntimeEnvironment environment, Platform platform) {
  return IsSupported(platform, environment);
}

WebPlatform ParseWebPlatform(std::string_view name);

}  // namespace split
}  // namespace orvik::engine
