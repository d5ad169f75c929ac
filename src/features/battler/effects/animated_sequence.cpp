/*
 * Turns elapsed game time into one cell of a grid sheet by setting the sprite renderer's texture
 * scale and offset. Play records the start time and shows the renderer. Update then maps the time
 * since that start to a frame through the curve and hands it to SetFrame, and past the end it
 * either restarts the clock or stops.
 */
#include "features/battler/effects/animated_sequence.h"

#include <algorithm>
#include <cmath>

#include "generic/routines/routine_clock.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/world/sprite_renderer.h"

namespace orvik::features::battler {

void AnimatedSequence::Describe(platform::Fields<AnimatedSequence>& f) {
  f.Optional("Collumns", &AnimatedSequence::Collumns)
      .Optional("Rows", &AnimatedSequence::Rows)
      .Optional("TimeToLive", &AnimatedSequence::TimeToLive)
      .Optional("FramesCurve", &AnimatedSequence::FramesCurve)
      .Optional("Loop", &AnimatedSequence::Loop);
}

platform::SpriteRenderer* AnimatedSequence::Renderer() {
  if (_renderer == nullptr) _renderer = OwnerNode().GetComponent<platform::SpriteRenderer>();
  return _renderer;
}

void AnimatedSequence::Start() {
  // Play may come before Start; the check keeps Start from hiding a sequence that is already
  // running.
  if (auto* renderer = Renderer(); renderer != nullptr && !_isPlaying) renderer->SetEnabled(false);
}

void AnimatedSequence::Play() {
  _isPlaying = true;
  _startTime = generic::RoutineClock().ScaledTime();
  if (auto* renderer = Renderer()) renderer->SetEnabled(true);
}

void AnimatedSequence::Stop(bool /*clear*/) {
  _isPlaying = false;
  if (auto* renderer = Renderer()) renderer->SetEnabled(false);
}

void AnimatedSequence::Update(const platform::FrameTime& time) {
  if (!_isPlaying) return;
  const double elapsed = time.time - _startTime;
  if (elapsed <= TimeToLive) {
    // A TimeToLive of 0 would divide by zero, so such a run reads the curve at its end instead.
    const float normalised = TimeToLive > 0 ? static_cast<float>(elapsed / TimeToLive) : 1.0F;
    const float value = FramesCurve.Evaluate(normalised);
    // On a 4 by 4 sheet `last` is 15: a curve value of 7.9 shows frame 7 and 20 shows 15. NaN and
    // infinity go to frame 0, since casting them to an integer is undefined.
    const int32_t last = std::max(1, Collumns) * std::max(1, Rows) - 1;
    const int32_t frame =
        std::isfinite(value)
            ? static_cast<int32_t>(std::clamp(std::floor(value), 0.0F, static_cast<float>(last)))
            : 0;
    SetFrame(frame);
  } else if (Loop) {
    // The new run starts from now, so time past the end is dropped, and the last cell stays up for
    // this update.
    _startTime = time.time;
  } else {
    Stop(false);
  }
}

void AnimatedSequence::SetFrame(int32_t frame) {
  auto* renderer = Renderer();
  if (renderer == nullptr) return;
  const int32_t columns = std::max(1, Collumns);
  const int32_t rows = std::max(1, Rows);
  const glm::vec2 scale(1.0F / static_cast<float>(columns), 1.0F / static_cast<float>(rows));
  renderer->textureScale = scale;
  // Rows count down from the top while the offset counts up from the bottom. Frame 6 of a 4 by 4
  // sheet is column 2, row 1, which gives the offset (0.5, 0.5).
  renderer->textureOffset = {scale.x * static_cast<float>(frame % columns),
                             1.0F - scale.y - scale.y * static_cast<float>(frame / columns)};
}

}  // namespace orvik::features::battler
