/*
 * Keeps one shared state from which the layout orientation and the landscape scale are worked out.
 * Setup, run explicitly or by the first query through Ready, chooses the orientation from the
 * platform, the stored preference and the screen's shape. Later resizes change only the width and
 * height, so the ratio and scale follow the window while the layout stays.
 */
#include "engine/orientation/orientation.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "engine/split/platform_split.h"
#include "platform/storage/preferences.h"
#include "platform/system/device_info.h"

namespace orvik::engine {
namespace {

struct State {
  bool ready = false;
  int width = 0, height = 0;
  std::string preferred;
  DeviceOrientation orientation = DeviceOrientation::Portrait;
  DeviceOrientation original = DeviceOrientation::Unknown;
  std::optional<DeviceOrientation> requested;
  // Empty until the environment has been read.
  std::optional<bool> steamDeck;
};

State& TheState() {
  static State state;
  return state;
}

DeviceOrientation ShapeOf(int width, int height) {
  if (width <= 0 || height <= 0) return DeviceOrientation::Unknown;
  // A square counts as landscape.
  return width >= height ? DeviceOrientation::LandscapeLeft : DeviceOrientation::Portrait;
}

State& Ready() {
  State& state = TheState();
  if (!state.ready) {
    platform::ScreenFacts screen = platform::Device::Facts().screen;
    OR::Setup(screen.width, screen.height, platform::Preferences::Shared().GetString(OR::PrefKey, ""));
  }
  return state;
}

}  // namespace

void OR::Setup(int screenWidth, int screenHeight, std::string_view preferred) {
  State& state = TheState();
  // Starting from a fresh state also drops an earlier request and the remembered Steam Deck
  // answer.
  state = State{};
  state.width = screenWidth;
  state.height = screenHeight;
  state.preferred = std::string(preferred);
  // Must be set before the two calls below: they reach Ready, which would otherwise run Setup
  // again without end.
  state.ready = true;
  state.orientation = GetPreferedScreenOrientation();
  // The screen's own shape, which can differ from the chosen layout: a phone held sideways at
  // setup may get Portrait above and LandscapeLeft here.
  state.original = ScreenOrientation();
}

void OR::ScreenResized(int screenWidth, int screenHeight) {
  State& state = TheState();
  // Before the first use the mode is still to be chosen, from the screen as it is then.
  if (!state.ready) return;
  state.width = screenWidth;
  state.height = screenHeight;
}

DeviceOrientation OR::Orientation() { return Ready().orientation; }
DeviceOrientation OR::OriginalOrientation() { return Ready().original; }

DeviceOrientation OR::ScreenOrientation() {
  State& state = Ready();
  return ShapeOf(state.width, state.height);
}

void OR::SetScreenOrientation(DeviceOrientation orientation) {
  // Only records the wish for RequestedOrientation to report. Unknown and AutoRotation belong to
  // neither family, so they are recorded whatever the screen's shape.
  if (!IsSame(orientation, ScreenOrientation())) Ready().requested = orientation;
}

std::optional<DeviceOrientation> OR::RequestedOrientation() { return Ready().requested; }

float OR::GetScreenRatio() {
  State& state = Ready();
  float longer = static_cast<float>(std::max(state.width, state.height));
  float shorter = static_cast<float>(std::min(state.width, state.height));
  // At least 1 whichever way the screen is turned, and 0 when it has no size.
  return shorter <= 0 ? 0 : longer / shorter;
}

bool OR::IsPhone() {
  float ratio = GetScreenRatio();
  // 1920 x 1080 gives 1.78 and is a phone, 2048 x 1536 gives 1.33 and is not; a screen without a
  // size counts as a phone.
  return ratio > 1.61f || ratio <= 0;
}

bool OR::ScaleLandscape() {
  if (!Landscape()) return false;
  Platform platform = SplitBase::CurrentPlatform();
  if (platform == Platform::GPlayStandalone) return false;
  if (platform == Platform::Steam) {
    State& state = Ready();
    if (!state.steamDeck) {
      const char* deck = std::getenv("STEAMDECK");
      state.steamDeck = deck && std::string_view(deck) == "1";
    }
    return *state.steamDeck;
  }
  // Compared as a double, a ratio of exactly 7 to 5 falls just short, because the float nearest
  // 1.4 is slightly smaller: 1400 x 1000 gives false, 1920 x 1080 true.
  return static_cast<double>(GetScreenRatio()) >= 1.4;
}

float OR::LandscapeScale() {
  if (!Landscape()) return 0;
  // A height of 1080 against the 1130 reference gives about 0.956, which makes the 752 wide left
  // panel about 719 pixels.
  return static_cast<float>(Ready().height) / LandscapeReferenceHeight();
}

bool OR::AllowChangeOrientation() { return split::IsMobile(SplitBase::CurrentPlatform()); }

DeviceOrientation OR::GetPreferedScreenOrientation() {
  if (SplitBase::OrientationAlwaysLandscape()) return DeviceOrientation::LandscapeLeft;
  State& state = TheState();
  if (split::IsMobile(SplitBase::CurrentPlatform())) {
    // Portrait needs both a phone's shape and no landscape preference, so a 4 to 3 tablet is laid
    // out in landscape whatever is stored.
    return state.preferred != LandscapeKey && IsPhone() ? DeviceOrientation::Portrait
                                                        : DeviceOrientation::LandscapeLeft;
  }
  return IsLandscape(ShapeOf(state.width, state.height)) ? DeviceOrientation::LandscapeLeft
                                                         : DeviceOrientation::Portrait;
}

}  // namespace orvik::engine
