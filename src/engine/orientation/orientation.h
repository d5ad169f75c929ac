#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "generic/enums/enums.h"

namespace orvik::engine {

ORVIK_ENUM(DeviceOrientation, std::int32_t, Unknown = 0, Portrait = 1, PortraitUpsideDown = 2,
           LandscapeLeft = 3, LandscapeRight = 4, AutoRotation = 5)

// The game's layout orientation, chosen once per run, and the layout numbers derived from the screen.
// On the desktop editions the window's first shape decides: wider than high is landscape.
class OR {
 public:
  static constexpr std::string_view PrefKey = "preferred_orientation";
  static constexpr std::string_view LandscapeKey = "landscape";
  static constexpr float ReferenceLeftPanelWidth = 752;
  static constexpr float ReferenceTabPanelWidth = 112;
  static constexpr float ReferenceTopPanelHeight = 62;
  static constexpr float ReferencePanelWidth = 640;

  // Fixes the mode from a screen shape and the stored preference; the first use does it from the
  // window's screen and the game's preferences.
  static void Setup(int screenWidth, int screenHeight, std::string_view preferred);
  // The screen has a new size: the device's orientation and the layout numbers follow it, while the
  // layout orientation stays what it was chosen to be.
  static void ScreenResized(int screenWidth, int screenHeight);

  static DeviceOrientation Orientation();
  static bool Landscape() { return Orientation() == DeviceOrientation::LandscapeLeft; }
  static bool Portrait() { return Orientation() == DeviceOrientation::Portrait; }
  static DeviceOrientation OriginalOrientation();

  static float GetScreenRatio();
  static bool IsPhone();
  static bool ScaleLandscape();
  static float LandscapeReferenceHeight() { return ScaleLandscape() ? 1130.0f : 1280.0f; }
  static float LandscapeLeftPanelWidth() { return LandscapeScale() * ReferenceLeftPanelWidth; }
  static float LandscapeTabPanelWidth() { return LandscapeScale() * ReferenceTabPanelWidth; }
  static float LandscapeTopPanelHeight() { return LandscapeScale() * ReferenceTopPanelHeight; }
  static bool AllowChangeOrientation();

  // The orientation the screen has now: from its shape on the desktop editions.
  static DeviceOrientation ScreenOrientation();
  // Asks for another orientation only when it is not of the same family as the current one.
  static void SetScreenOrientation(DeviceOrientation orientation);
  static std::optional<DeviceOrientation> RequestedOrientation();

  static bool IsPortrait(DeviceOrientation a) {
    return a == DeviceOrientation::Portrait || a == DeviceOrientation::PortraitUpsideDown;
  }
  static bool IsLandscape(DeviceOrientation a) {
    return a == DeviceOrientation::LandscapeLeft || a == DeviceOrientation::LandscapeRight;
  }
  static DeviceOrientation Simplify(DeviceOrientation a) {
    return IsLandscape(a) ? DeviceOrientation::LandscapeLeft : DeviceOrientation::Portrait;
  }
  static bool IsSame(DeviceOrientation a, DeviceOrientation b) {
    return (IsPortrait(a) && IsPortrait(b)) || (IsLandscape(a) && IsLandscape(b));
  }
  static DeviceOrientation GetPreferedScreenOrientation();

 private:
  static float LandscapeScale();
};

// The step of a sliding panel towards its target.
namespace canvas_utils {
inline float Move(float position, float target, float speed) {
  if (position < target) return position + speed > target ? target : position + speed;
  if (position > target) return position - speed < target ? target : position - speed;
  return target;
}
}  // namespace canvas_utils

}  // namespace orvik::engine
