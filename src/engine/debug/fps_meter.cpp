/*
 * Counts updates over a window of at least half a second and writes the resulting rate, rounded
 * and coloured, to the label on the same node. The label changes once per window, which keeps the
 * number readable.
 */
#include "engine/debug/fps_meter.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/label.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::engine {

void FPSMeter::Describe(platform::Fields<FPSMeter>& f) {
  f.Optional("scale", &FPSMeter::_scale)
      .Optional("minFps", &FPSMeter::_minFps)
      .Optional("minFpsColor", &FPSMeter::_minFpsColor)
      .Optional("maxFps", &FPSMeter::_maxFps)
      .Optional("maxFpsColor", &FPSMeter::_maxFpsColor);
}

platform::Color FPSMeter::ColorFor(float fps) const {
  float span = _maxFps - _minFps;
  // With the default ends 10 and 60, a rate of 35 gives t = 25 / 50 = 0.5, halfway between red and
  // green. An empty or reversed range would break the division, so it becomes a plain step at
  // _maxFps.
  float t = span > 0 ? std::clamp((fps - _minFps) / span, 0.0F, 1.0F) : (fps >= _maxFps ? 1.0F : 0.0F);
  auto mix = [t](float a, float b) { return a + (b - a) * t; };
  return {mix(_minFpsColor.r, _maxFpsColor.r), mix(_minFpsColor.g, _maxFpsColor.g),
          mix(_minFpsColor.b, _maxFpsColor.b), mix(_minFpsColor.a, _maxFpsColor.a)};
}

void FPSMeter::Start() {
  if (auto* label = OwnerNode().GetComponent<platform::Label>()) label->SetFontSize(_scale);
  Show();
}

void FPSMeter::Update(const platform::FrameTime& time) {
  // Unscaled time: a paused or slowed game still shows how fast it draws.
  if (_sampleStart < 0) {
    // A negative start marks the first update, which opens the window without being counted.
    _sampleStart = time.unscaledTime;
    _frames = 0;
    return;
  }
  ++_frames;
  double elapsed = time.unscaledTime - _sampleStart;
  if (elapsed < SampleSeconds) return;
  // Dividing by the real elapsed time allows for overshoot: 30 frames in 0.6 seconds give 50.
  _fps = static_cast<float>(_frames / elapsed);
  _sampleStart = time.unscaledTime;
  _frames = 0;
  Show();
}

void FPSMeter::Show() {
  auto* label = OwnerNode().GetComponent<platform::Label>();
  if (label == nullptr) return;
  label->SetText(std::to_string(static_cast<int>(std::lround(_fps))) + " FPS");
  label->SetColor(ColorFor(_fps));
}

}  // namespace orvik::engine
