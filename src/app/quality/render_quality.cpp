#include "app/quality/render_quality.h"

#include "platform/world/kept_state.h"

namespace orvik::app {

void RenderQuality::Reset() {
  Level = QualityLevel::VeryLow;
  RenderNPOT = false;
  UseRenderTexture = false;
  _width = _height = -1;
  _lastLevel = QualityLevel::VeryLow;
  _targetFrameRate = 60;
  _fixedDpiFactor = 1.0F;
  _reduced = false;
}

void RenderQuality::Setup(bool force, int screenWidth, int screenHeight, int screenRate, bool portrait) {
  if (!force && Level == _lastLevel && screenWidth == _width && screenHeight == _height) return;
  _width = screenWidth;
  _height = screenHeight;
  _lastLevel = Level;
  if (force) {
    int c = screenRate;
    int e = c > 60 ? c : 60;
    if (Level == QualityLevel::Low) {
      _targetFrameRate = (c + 1) / 2;
    } else if (Level == QualityLevel::Normal && e >= 120) {
      _targetFrameRate = e / 2;
    } else {
      _targetFrameRate = e;
    }
    _fixedDpiFactor = Level == QualityLevel::Low ? 0.21F : Level == QualityLevel::Normal ? 0.3F : 1.0F;
    platform::QualitySettings::SetVSyncCount(0);
  }
  int w = screenWidth;
  int h = screenHeight;
  if (UseRenderTexture && (Level == QualityLevel::Low || Level == QualityLevel::Normal) && portrait) {
    if (!RenderNPOT) {
      if (w >= 751) {
        w = 512;
        h = 1024;
      }
    } else if (w >= 1440) {
      w /= 2;
      h /= 2;
    } else if (w >= 1080) {
      w = static_cast<int>(static_cast<float>(w) * 0.6666667F);
      h = static_cast<int>(static_cast<float>(h) * 0.6666667F);
    }
  }
  _reduced = w != screenWidth || h != screenHeight;
}

}  // namespace orvik::app
