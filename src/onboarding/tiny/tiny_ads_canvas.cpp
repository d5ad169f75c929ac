/*
 * Runs the overlay's fade layer, pointing hand and prize panel. The timed actions are routines
 * that do one step, yield until the next frame and look their scene objects up again, since these
 * may go while a routine waits. Pointer routines share single-step methods: MoveTo repeats
 * MovePointer, and RotatePointerRoutine repeats RotatePointer, until the hand is within one unit
 * or degree of its target. Awake has to run first, because it finds the rectangles that pointer
 * and canvas measures are read from; without them positions read as zero and moves do nothing.
 */
#include "onboarding/tiny/tiny_ads_canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/device/quality_selector.h"
#include "generic/debug/errors.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/wait.h"
#include "gui/sprites/image_bind.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/world/camera.h"

namespace orvik::onboarding {

namespace {

float FrameTime() { return generic::RoutineClock().ScaledFrameTime(); }

// Goes at most `most` along the straight line and never past the end: with 3, a point 10 away
// comes 3 nearer, and one 2 away arrives.
glm::vec3 Toward(glm::vec3 from, glm::vec3 to, float most) {
  glm::vec3 delta = to - from;
  float distance = glm::length(delta);
  // The zero test keeps the division below from 0 / 0 even when `most` is negative.
  if (distance <= most || distance == 0) return to;
  return from + delta / distance * most;
}

// std::fmod keeps the sign of its argument, so -30 stays -30 and needs the added turn to become
// 330; 370 becomes 10.
float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0F);
  return wrapped < 0 ? wrapped + 360 : wrapped;
}

// How far apart two sets of angles are, each pair compared modulo 360.
float AngleDistance(glm::vec3 a, glm::vec3 b) {
  glm::vec3 d;
  for (int i = 0; i < 3; ++i) {
    float apart = Wrap360(a[i] - b[i]);
    // Takes the shorter way round: 350 against 10 is 340 apart one way and 20 the other, so 20
    // counts.
    d[i] = std::min(apart, 360 - apart);
  }
  return glm::length(d);
}

void SetAlpha(platform::Graphic& graphic, float alpha) {
  platform::Color color = graphic.GetColor();
  color.a = alpha;
  graphic.SetColor(color);
}

}  // namespace

void TinyAdsCanvas::Describe(platform::Fields<TinyAdsCanvas>& f) {
  f.Required("_fade", &TinyAdsCanvas::_fade)
      .Required("_canvas", &TinyAdsCanvas::_canvas)
      .Required("_pointerRoot", &TinyAdsCanvas::_pointerRoot)
      .Optional("_pointer", &TinyAdsCanvas::_pointer)
      .Optional("_pointerZRect", &TinyAdsCanvas::_pointerZRect)
      .Optional("_prize", &TinyAdsCanvas::_prize)
      .Optional("_prizeIcon", &TinyAdsCanvas::_prizeIcon)
      .Optional("_prizeName", &TinyAdsCanvas::_prizeName)
      .Optional("_prizeLevel", &TinyAdsCanvas::_prizeLevel)
      .Optional("_prizeText", &TinyAdsCanvas::_prizeText)
      .Optional("_goal", &TinyAdsCanvas::_goal);
}

void TinyAdsCanvas::Awake() {
  if (platform::Node* root = _pointerRoot.Get()) _pointerRect = &platform::RectTransform::Of(*root);
  if (platform::Canvas* canvas = _canvas.Get())
    _canvasRect = &platform::RectTransform::Of(canvas->OwnerNode());
}

float TinyAdsCanvas::FrameFactor() {
  // At a target of 60 frames a second, a frame of 1/30 s gives 2, so a slow frame makes up for the
  // one it missed.
  return FrameTime() * static_cast<float>(engine::QualitySettingsSelector::TargetFrameRate());
}

platform::RectTransform* TinyAdsCanvas::PointerRect() const { return _pointerRect.Get(); }

glm::vec2 TinyAdsCanvas::CanvasSize() const {
  platform::RectTransform* rect = _canvasRect.Get();
  // Without a canvas the size is zero, which brings relative targets to the origin and takes the
  // constant part out of MovePointer's step.
  return rect != nullptr ? rect->SizeDelta() : glm::vec2(0);
}

glm::vec3 TinyAdsCanvas::PointerPosition() const {
  platform::RectTransform* rect = PointerRect();
  return rect != nullptr ? glm::vec3(rect->AnchoredPosition(), 0) : glm::vec3(0);
}

glm::vec3 TinyAdsCanvas::PointerRotation() const {
  platform::RectTransform* rect = PointerRect();
  if (rect == nullptr) return glm::vec3(0);
  glm::vec3 angles = rect->OwnerNode().LocalEulerAngles();
  return {Wrap360(angles.x), Wrap360(angles.y), Wrap360(angles.z)};
}

generic::Steps TinyAdsCanvas::Fade(bool value, bool instant, float t) {
  platform::Graphic* fade = _fade.Get();
  if (fade == nullptr) co_return;
  // The opacity is set to full even when the layer is switched off, so it is opaque if something
  // merely activates it later.
  if (instant) {
    fade->OwnerNode().SetActive(value);
    SetAlpha(*fade, 1);
    co_return;
  }
  // The layer must be active before its opacity can show; the loop sets the first alpha before it
  // yields, so the old one isn't left for a frame.
  if (value) fade->OwnerNode().SetActive(true);
  float p = 0;
  while (p < 1) {
    // `t` must be above zero or the loop never ends; at 2 the fade takes half a second.
    p += FrameTime() * t;
    if (platform::Graphic* layer = _fade.Get()) SetAlpha(*layer, value ? p : 1 - p);
    co_yield generic::NextFrame();
  }
  if (!value)
    if (platform::Graphic* layer = _fade.Get()) layer->OwnerNode().SetActive(false);
}

generic::Steps TinyAdsCanvas::ShowError(std::string) {
  // With no co_yield or co_return this is a plain function, so it throws at the call itself and
  // not when the steps are first run.
  throw generic::NotImplementedError("[TinyAdsCanvas] The overlay shows no errors");
}

void TinyAdsCanvas::TogglePointer(bool value) {
  if (platform::Node* root = _pointerRoot.Get()) root->SetActive(value);
}

// `s` and `t` are the opacities at the start and the end, `spd` the share of the way covered in a
// second: 1, 0 and 2 fade the hand out in half a second.
generic::Steps TinyAdsCanvas::TogglePointerRoutine(float s, float t, bool value, float spd) {
  if (value) TogglePointer(true);
  float p = 0;
  while (p < 1) {
    p += FrameTime() * spd;
    // The last frame usually carries p past 1; the clamp makes the hand end exactly at `t`.
    float alpha = s + (t - s) * std::clamp(p, 0.0F, 1.0F);
    for (const auto& image : _pointer)
      if (platform::Graphic* graphic = image.Get()) SetAlpha(*graphic, alpha);
    co_yield generic::NextFrame();
  }
  // Switched off only after the loop, as the fade would not be seen on an inactive hand.
  if (!value) TogglePointer(false);
}

void TinyAdsCanvas::SetPointerPosition(glm::vec3 value, float, float) {
  if (platform::RectTransform* rect = PointerRect()) rect->SetAnchoredPosition({value.x, value.y});
}

// The fraction slows the hand as it nears the target but would never quite arrive; the constant
// part finishes the way. With a factor of 1, a canvas 1000 wide, `t` 0.1 and `s` 0.01, a hand 100
// away moves 10 and then 10 more.
void TinyAdsCanvas::MovePointer(glm::vec3 value, float s, float t) {
  platform::RectTransform* rect = PointerRect();
  if (rect == nullptr) return;
  float k = FrameFactor();
  glm::vec3 p = PointerPosition();
  glm::vec3 q = p + (value - p) * std::clamp(k * t, 0.0F, 1.0F);
  glm::vec3 next = q == value ? q : Toward(q, value, k * CanvasSize().x * s);
  rect->SetAnchoredPosition({next.x, next.y});
}

generic::Steps TinyAdsCanvas::MoveTo(std::function<glm::vec3()> target, float s, float t) {
  // The target is asked for anew each frame, so the hand can follow something that moves. It stops
  // within one unit without snapping. The pointer's z is 0, so a target's z has to be near 0 as
  // well.
  while (PointerRect() != nullptr && glm::length(PointerPosition() - target()) > 1) {
    MovePointer(target(), s, t);
    co_yield generic::NextFrame();
  }
}

generic::Steps TinyAdsCanvas::MovePointerRoutine(glm::vec3 value, float s, float t) {
  // The lambda holds its own copy of the value, as the routine outlives this call.
  return MoveTo([value] { return value; }, s, t);
}

generic::Steps TinyAdsCanvas::MovePointerRoutine(std::function<glm::vec3()> value, float s, float t) {
  // Checked here, outside the routine, so an empty function fails at the call and not on a later
  // frame.
  if (!value) throw generic::ArgumentError("value", "[TinyAdsCanvas] A pointer target is required");
  return MoveTo(std::move(value), s, t);
}

generic::Steps TinyAdsCanvas::MovePointerRelativeRoutine(glm::vec3 value, float s, float t) {
  // The canvas size is read when the move starts, as the target is then fixed.
  glm::vec2 size = CanvasSize();
  // Components are fractions of the canvas: 0.5 and 0.25 on a canvas of 1000 by 2000 give 500 and
  // 500.
  glm::vec3 target(value.x * size.x, value.y * size.y, 0);
  return MoveTo([target] { return target; }, s, t);
}

void TinyAdsCanvas::MovePointerRelative(glm::vec3 value) {
  glm::vec2 size = CanvasSize();
  // A single small step, so callers repeat it to keep the hand drifting: at a factor of 1, a
  // thousandth of the remaining way and then up to a thousandth of the canvas width.
  MovePointer({value.x * size.x, value.y * size.y, 0}, 0.001F, 0.001F);
}

void TinyAdsCanvas::RotatePointer(glm::vec3 value, float s, float t) {
  platform::RectTransform* rect = PointerRect();
  if (rect == nullptr) return;
  glm::vec3 e = PointerRotation();
  // From 0 toward 90 with `t` 0.1 and `s` 2, the blend gives 9 and Toward then takes it to 11.
  glm::vec3 q = e + (value - e) * std::clamp(t, 0.0F, 1.0F);
  rect->OwnerNode().SetLocalEulerAngles(Toward(q, value, s));
}

void TinyAdsCanvas::RotatePointer(glm::vec3 value) {
  if (platform::RectTransform* rect = PointerRect()) rect->OwnerNode().SetLocalEulerAngles(value);
}

generic::Steps TinyAdsCanvas::RotatePointerRoutine(glm::vec3 value, float s, float t) {
  // The angles read back lie between 0 and 360, so the target is taken there too and the two are
  // compared modulo 360: a target outside that range would otherwise never be reached.
  glm::vec3 target(Wrap360(value.x), Wrap360(value.y), Wrap360(value.z));
  while (PointerRect() != nullptr && AngleDistance(PointerRotation(), target) > 1) {
    RotatePointer(target, s, t);
    co_yield generic::NextFrame();
  }
}

void TinyAdsCanvas::SetPointerZ(float value) {
  // Height is shown as a vertical shift of a separate rectangle, so it can change while the root
  // is being moved.
  if (platform::RectTransform* rect = _pointerZRect.Get()) rect->SetAnchoredPosition({0, value});
}

glm::vec3 TinyAdsCanvas::TouchToPointer(glm::vec3 touch, const platform::Camera& camera) const {
  glm::vec3 screen = camera.WorldToScreenPoint(touch);
  glm::vec2 pixels = camera.ScreenSize();
  glm::vec2 size = CanvasSize();
  if (pixels.x <= 0 || pixels.y <= 0) return glm::vec3(0);
  // Rescales pixels to canvas units: the point 50, 100 on a screen of 200 by 400 lands at 250, 500
  // on a canvas of 1000 by 2000.
  return {screen.x / pixels.x * size.x, screen.y / pixels.y * size.y, 0};
}

bool TinyAdsCanvas::ShowPrize(const std::string& icon, const std::string& name, const std::string& level,
                              const std::string& text) {
  platform::Node* panel = _prize.Get();
  // Returns before anything changes, so the goal stays up when there is no panel to replace it.
  if (panel == nullptr) return false;
  if (gui::ImageBind* picture = _prizeIcon.Get()) picture->SetSpriteName(icon);
  if (platform::Label* label = _prizeName.Get()) label->SetText(name);
  if (platform::Label* label = _prizeLevel.Get()) label->SetText(level);
  if (platform::Label* label = _prizeText.Get()) label->SetText(text);
  if (platform::Node* goal = _goal.Get()) goal->SetActive(false);
  // Activated last, so the panel appears with its new texts already in place.
  panel->SetActive(true);
  return true;
}

// Asks the whole hierarchy, as Covered does: a panel under an inactive parent doesn't count as
// shown.
bool TinyAdsCanvas::PrizeShown() const { return _prize && _prize->ActiveInHierarchy(); }

bool TinyAdsCanvas::Covered() const { return _fade && _fade->OwnerNode().ActiveInHierarchy(); }

}  // namespace orvik::onboarding
