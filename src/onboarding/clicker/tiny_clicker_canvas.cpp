/*
 * Runs an overlay's opacity from one end to the other over t seconds, through callbacks, so that
 * it needs no knowledge of the overlay itself.
 */
#include "onboarding/clicker/tiny_clicker_canvas.h"

#include <algorithm>

#include "engine/extensions/color_extensions.h"
#include "generic/routines/routine_clock.h"

namespace orvik::onboarding {

generic::Steps SharedFade(std::function<void(bool shown, std::optional<float> alpha)> apply,
                          std::function<bool()> shown, bool value, float t) {
  if (t <= 0) {
    apply(value, value ? std::optional<float>(1.0F) : std::nullopt);
    co_return;
  }
  float level = value ? 0.0F : 1.0F;
  apply(true, level);
  co_yield generic::NextFrame();
  while (shown()) {
    apply(true, engine::ColorConverter::ToLinear(level));
    level += (value ? 1.0F : -1.0F) * generic::RoutineClock().ScaledFrameTime() / t;
    if (level >= 1 || level <= 0) break;
    co_yield generic::NextFrame();
  }
  // Sets the exact end state, also when the loop stopped early because the overlay was switched
  // off.
  apply(value, value ? 1.0F : 0.0F);
}

}  // namespace orvik::onboarding
