/*
 * Sets an overlay graphic's colour alpha once in Awake, then fades it in through the separate
 * render alpha, leaving the colour alone. Going away stamps the frame number into a static shared
 * by the instances that opt in; Show compares it with the current frame to choose between full
 * alpha and a fade. Show does nothing until Awake has found a graphic.
 */
#include "engine/canvas/graphic_transparency_selector.h"

#include "engine/extensions/color_extensions.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/wait.h"
#include "platform/canvas/graphic.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::engine {

std::uint64_t GraphicTransparencySelector::_fastFrame = 0;

void GraphicTransparencySelector::Describe(platform::Fields<GraphicTransparencySelector>& f) {
  f.Optional("type", &GraphicTransparencySelector::Type)
      .Optional("override", &GraphicTransparencySelector::Override)
      .Optional("fastCurrentAnimation", &GraphicTransparencySelector::_fastCurrentAnimation);
}

float GraphicTransparencySelector::GetTransparency(GraphicType t) {
  switch (t) {
    case GraphicType::Spinner:
      return 0.75F;
    case GraphicType::Dark:
      return 0.85F;
    default:
      return 1.0F;
  }
}

void GraphicTransparencySelector::Awake() {
  platform::Graphic* graphic = OwnerNode().GetComponent<platform::Graphic>();
  if (graphic == nullptr) return;
  _graphic = generic::Ref<platform::Graphic>(graphic);
  platform::Color color = graphic->GetColor();
  color.a = Override > 0 ? Override : GetTransparency(Type);
  graphic->SetColor(color);
}

void GraphicTransparencySelector::OnEnable() { Show(); }

void GraphicTransparencySelector::OnDisable() { RecordFrameCount(); }

void GraphicTransparencySelector::OnDestroy() { RecordFrameCount(); }

void GraphicTransparencySelector::RecordFrameCount() {
  if (_fastCurrentAnimation) _fastFrame = generic::RoutineClock().FrameCount();
}

void GraphicTransparencySelector::Show() {
  platform::Graphic* graphic = _graphic.Get();
  if (graphic == nullptr) return;
  // Order within the frame matters: if this overlay is enabled before the other is disabled, the
  // stamp is still old and the fade runs.
  if (_fastCurrentAnimation && _fastFrame == generic::RoutineClock().FrameCount()) {
    graphic->SetRenderAlpha(1);
    return;
  }
  // Hidden here so that nothing depends on when the routine takes its first step.
  graphic->SetRenderAlpha(0);
  StartRoutine(ShowRoutine(FadeSeconds));
}

generic::Steps GraphicTransparencySelector::ShowRoutine(float p) {
  const double start = generic::RoutineClock().UnscaledTime();
  while (true) {
    // Fetched anew on each step, as the graphic can go away between frames; the fade then ends.
    platform::Graphic* graphic = _graphic.Get();
    if (graphic == nullptr) co_return;
    const auto elapsed = static_cast<float>(generic::RoutineClock().UnscaledTime() - start);
    // Tested before the division below, so a `p` of 0 ends at full alpha on the first step.
    if (elapsed >= p) {
      graphic->SetRenderAlpha(1);
      co_return;
    }
    graphic->SetRenderAlpha(ColorConverter::ToLinear(elapsed / p));
    co_yield generic::NextFrame();
  }
}

}  // namespace orvik::engine
