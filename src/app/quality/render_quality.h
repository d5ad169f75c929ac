#pragma once

#include <cstdint>

#include "generic/enums/enums.h"

namespace orvik::app {

// The shell's own quality scale, apart from the device quality levels.
ORVIK_ENUM(QualityLevel, std::int32_t, VeryLow = 0, Low = 1, Normal = 2, High = 3)

// The shell's quality switch: the target frame rate and the fixed-DPI resolution factor by level.
// The game runs at VeryLow, which renders at the screen's own size and the display's top rate.
class RenderQuality {
 public:
  static inline QualityLevel Level = QualityLevel::VeryLow;
  static inline bool RenderNPOT = false;
  static inline bool UseRenderTexture = false;

  // Applies the level for a screen and a display refresh rate (0 when the display lists none).
  // Without `force` nothing is done while the level and the screen size are those of the last call.
  static void Setup(bool force, int screenWidth, int screenHeight, int screenRate, bool portrait);

  static int TargetFrameRate() { return _targetFrameRate; }
  static float FixedDpiFactor() { return _fixedDpiFactor; }
  static int ScreenWidth() { return _width; }
  static int ScreenHeight() { return _height; }
  // Whether a reduced render target would be used at the last Setup.
  static bool Reduced() { return _reduced; }
  static void Reset();

 private:
  static inline int _width = -1;
  static inline int _height = -1;
  static inline QualityLevel _lastLevel = QualityLevel::VeryLow;
  static inline int _targetFrameRate = 60;
  static inline float _fixedDpiFactor = 1.0F;
  static inline bool _reduced = false;
};

}  // namespace orvik::app
