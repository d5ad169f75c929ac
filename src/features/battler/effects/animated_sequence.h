#pragma once
// A sprite-sheet animation on its node's sprite renderer: one cell of a grid sheet at a time, chosen
// by a curve over the run, once or looping. The effect player drives it like any controllable effect.

#include <cstdint>

#include "engine/fx/prefab_fx.h"
#include "platform/animation/curve.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class SpriteRenderer;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::battler {

class AnimatedSequence final : public platform::Component, public engine::IControlableFX {
 public:
  // The sheet's grid; a count below 1 counts as 1.
  int32_t Collumns = 4;
  int32_t Rows = 4;
  // Seconds of game time of one run.
  float TimeToLive = 1;
  // From the run's normalised time to the frame number; its value floored, and kept within the sheet,
  // is the frame shown.
  platform::Curve FramesCurve = platform::Curve::Linear(0, 0, 1, 1);
  bool Loop = false;

  bool IsPlaying() const override { return _isPlaying; }
  void Play() override;
  void Stop(bool clear) override;
  // Shows one cell: frame 0 is the top-left one, and frames run left to right, then downwards.
  void SetFrame(int32_t frame);

  void Start() override;
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<AnimatedSequence>& f);

 private:
  platform::SpriteRenderer* Renderer();
  platform::SpriteRenderer* _renderer = nullptr;
  double _startTime = 0;
  bool _isPlaying = false;
};

}  // namespace orvik::features::battler
