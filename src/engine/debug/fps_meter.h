// A developer's frame-rate counter: shows the frames a second of its label, coloured from the low
// colour at the low rate to the high colour at the high rate.
#pragma once

#include <cstdint>
#include <string>

#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace orvik::platform {
template <class T>
class Fields;
}

namespace orvik::engine {

class FPSMeter final : public platform::Component {
 public:
  static constexpr double SampleSeconds = 0.5;

  float _scale = 30;  // the text's size in pixels
  float _minFps = 10;
  platform::Color _minFpsColor{1, 0, 0, 1};
  float _maxFps = 60;
  platform::Color _maxFpsColor{0, 1, 0, 1};

  // The colour of `fps` between the two ends, held at each end beyond it.
  platform::Color ColorFor(float fps) const;
  float Fps() const { return _fps; }

  void Start() override;
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<FPSMeter>& f);

 private:
  void Show();

  float _fps = 0;
  double _sampleStart = -1;
  std::int32_t _frames = 0;
};

}  // namespace orvik::engine
