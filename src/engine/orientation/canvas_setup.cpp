/*
 * Works out a scale for a root canvas from the screen's size or density, gives it to the canvas
 * and then, if asked, insets the first child to limit the usable shape. Start, OnEnable and each
 * resolution change go through Handle, which does nothing until Awake has found the canvas. The
 * last scale is remembered, both to skip repeats and to turn pixels into canvas units for the
 * inset.
 */
#include "engine/orientation/canvas_setup.h"

#include <algorithm>
#include <cmath>

#include "engine/orientation/orientation.h"
#include "engine/orientation/screen.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::engine {

generic::Enevt<>& CanvasSetup::OnUpdated() {
  static generic::Enevt<> event;
  return event;
}

// Nothing is rescaled here: the copied settings count from the next Handle.
void CanvasSetup::CopySettings(const CanvasSetup& t) {
  uiScaleMode = t.uiScaleMode;
  LimitScreenRatio = t.LimitScreenRatio;
  LowerScreenRatio = t.LowerScreenRatio;
  UpperScreenRatio = t.UpperScreenRatio;
  referenceResolution = t.referenceResolution;
  screenMatchMode = t.screenMatchMode;
  matchWidthOrHeight = t.matchWidthOrHeight;
  landscapeReferenceHeight = t.landscapeReferenceHeight;
  landscapeLeastTextSize = t.landscapeLeastTextSize;
  landscapeLeastRunningTextSize = t.landscapeLeastRunningTextSize;
}

// The arguments can be ignored because the screen stores its new size before it raises the event.
void CanvasSetup::OnScreenResolutionUpdated(int, int) { Handle(); }

void CanvasSetup::Handle() {
  if (!_canvas || !_canvas->IsRoot()) return;
  // A world canvas leaves here, so it gets neither the shape limit nor the event.
  if (_canvas->RenderMode() == platform::CanvasRenderMode::World) {
    HandleWorldCanvas();
    return;
  }
  switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize:
      HandleConstantPixelSize();
      break;
    case ScaleMode::ScaleWithScreenSize:
      HandleScaleWithScreenSize();
      break;
    case ScaleMode::ConstantPhysicalSize:
      HandleConstantPhysicalSize();
      break;
  }
  // Needs the new scale, since the inset is divided by it, and comes before the event so that
  // listeners find the child already inset.
  if (LimitScreenRatio) UpdScreenRatio(LowerScreenRatio, UpperScreenRatio);
  OnUpdated().Dispatch();
}

void CanvasSetup::HandleWorldCanvas() {
  SetScaleFactor(dynamicPixelsPerUnit);
  SetReferencePixelsPerUnit(referencePixelsPerUnit);
}

void CanvasSetup::HandleConstantPixelSize() {
  SetScaleFactor(scaleFactor);
  SetReferencePixelsPerUnit(referencePixelsPerUnit);
}

void CanvasSetup::HandleScaleWithScreenSize() {
  glm::vec2 size = ScreenSize();
  glm::vec2 reference = referenceResolution;
  // Landscape is the layout chosen at setup, not the shape the screen has now.
  const bool wide = landscapeReferenceHeight && OR::Landscape();
  if (wide) reference.y = OR::LandscapeReferenceHeight();
  if (_canvas) {
    // Written on each pass, so that switching the option off puts the least sizes back to 0.
    _canvas->SetLeastTextSize(wide ? landscapeLeastTextSize : 0);
    _canvas->SetLeastRunningTextSize(wide ? landscapeLeastRunningTextSize : 0);
  }
  float scale = 0;
  switch (screenMatchMode) {
    case ScreenMatchMode::MatchWidthOrHeight: {
      float w = std::log2(size.x / reference.x);
      float h = std::log2(size.y / reference.y);
      // Blending the logarithms lets opposite ratios cancel: a screen twice as wide and half as
      // high as the reference gives w = 1 and h = -1, so a match of 0.5 yields a scale of 1, where
      // a plain average of 2 and 0.5 would yield 1.25.
      scale = std::exp2(w + (h - w) * std::clamp(matchWidthOrHeight, 0.0f, 1.0f));
      break;
    }
    case ScreenMatchMode::Expand:
      // On 1600 x 900 against 800 x 600 the ratios are 2 and 1.5. Expand takes 1.5, so the canvas
      // is at least the reference size both ways; Shrink takes 2, so it is at most that size.
      scale = std::min(size.x / reference.x, size.y / reference.y);
      break;
    case ScreenMatchMode::Shrink:
      scale = std::max(size.x / reference.x, size.y / reference.y);
      break;
  }
  SetScaleFactor(scale);
  SetReferencePixelsPerUnit(referencePixelsPerUnit);
}

void CanvasSetup::HandleConstantPhysicalSize() {
  float dpi = screen::Dpi();
  if (dpi == 0) dpi = fallbackScreenDPI;
  // Units in one inch, which makes dpi / perInch the pixels in one unit: 96 dpi in points gives 96
  // / 72, about 1.33.
  float perInch = 1;
  switch (physicalUnit) {
    case Unit::Centimeters:
      perInch = 2.54f;
      break;
    case Unit::Millimeters:
      perInch = 25.4f;
      break;
    case Unit::Inches:
      perInch = 1;
      break;
    case Unit::Points:
      perInch = 72;
      break;
    case Unit::Picas:
      perInch = 6;
      break;
  }
  SetScaleFactor(dpi / perInch);
  SetReferencePixelsPerUnit(perInch * referencePixelsPerUnit / defaultSpriteDPI);
}

void CanvasSetup::SetScaleFactor(float factor) {
  // A screen canvas that has not been given a scale yet follows its own scaler, whatever the value
  // remembered here: a first scale of 1 must still reach it.
  const bool given =
      !_canvas || _canvas->RenderMode() == platform::CanvasRenderMode::World || _canvas->ScaleOverride() > 0;
  if (factor == _prevScaleFactor && given) return;
  if (_canvas) {
    if (_canvas->RenderMode() == platform::CanvasRenderMode::World) {
      _canvas->SetWorldPixelsPerUnit(factor);
    } else {
      _canvas->SetScaleOverride(factor);
    }
  }
  // Kept even without a canvas, so that AppliedScaleFactor still reports it.
  _prevScaleFactor = factor;
}

void CanvasSetup::SetReferencePixelsPerUnit(float pixels) {
  // The batching renderer has no pixels-per-unit setting of its own, so the value is only kept.
  _prevReferencePixelsPerUnit = pixels;
}

void CanvasSetup::UpdScreenRatio(float lower, float upper) {
  // The child is looked up once and kept; while there is none the limit is skipped and the next
  // rescale tries again.
  if (!_rect) {
    platform::Node& node = OwnerNode();
    if (node.ChildCount() == 0) return;
    _rect = node.Child(0).GetComponent<platform::RectTransform>();
    if (!_rect) return;
  }
  // With the anchors on the parent's corners, the offsets below are plain distances from its
  // edges.
  _rect->SetAnchors(glm::vec2(0), glm::vec2(1));
  glm::vec2 size = ScreenSize();
  float ratio = size.x / size.y;
  float factor = _prevScaleFactor > 0 ? _prevScaleFactor : 1;
  if (ratio < lower) {
    // Negative here: 400 x 1000 with a lower limit of 0.5 at scale 1 gives -100, which takes 100
    // units off the top and the bottom.
    float a = (size.x - size.y * lower) / factor;
    _rect->SetOffsets({0, -a}, {0, a});
  } else if (ratio > upper) {
    // Half the surplus width for each side: 3000 x 1000 with an upper limit of 2 at scale 1 gives
    // bars of 500.
    float a = (size.x - size.y * upper) * 0.5f / factor;
    _rect->SetOffsets({a, 0}, {-a, 0});
  } else {
    // Clears the inset left by an earlier screen shape.
    _rect->SetOffsets({0, 0}, {0, 0});
  }
}

glm::vec2 CanvasSetup::ScreenSize() { return screen::Size(); }

void CanvasSetup::Awake() { _canvas = OwnerNode().GetComponent<platform::Canvas>(); }

void CanvasSetup::Start() { Handle(); }

void CanvasSetup::OnEnable() {
  screen::ResolutionUpdated().Subscribe(this, &CanvasSetup::OnScreenResolutionUpdated);
  Handle();
}

void CanvasSetup::OnDisable() {
  screen::ResolutionUpdated().Unsubscribe(this, &CanvasSetup::OnScreenResolutionUpdated);
  SetScaleFactor(1);
  SetReferencePixelsPerUnit(100);
  // Must follow SetScaleFactor(1), which may write an override of 1. An override of 0 reads as no
  // scale given yet, so enabling again hands over even a scale of 1.
  if (_canvas && _canvas->RenderMode() != platform::CanvasRenderMode::World) _canvas->SetScaleOverride(0);
}

void CanvasSetup::Describe(platform::Fields<CanvasSetup>& f) {
  f.Optional("uiScaleMode", &CanvasSetup::uiScaleMode)
      .Optional("scaleFactor", &CanvasSetup::scaleFactor)
      .Optional("limitScreenRatio", &CanvasSetup::LimitScreenRatio)
      .Optional("lowerScreenRatio", &CanvasSetup::LowerScreenRatio)
      .Optional("upperScreenRatio", &CanvasSetup::UpperScreenRatio)
      .Optional("referenceResolution", &CanvasSetup::referenceResolution)
      .Optional("screenMatchMode", &CanvasSetup::screenMatchMode)
      .Optional("matchWidthOrHeight", &CanvasSetup::matchWidthOrHeight)
      .Optional("landscapeReferenceHeight", &CanvasSetup::landscapeReferenceHeight)
      .Optional("landscapeLeastTextSize", &CanvasSetup::landscapeLeastTextSize)
      .Optional("landscapeLeastRunningTextSize", &CanvasSetup::landscapeLeastRunningTextSize);
}

}  // namespace orvik::engine
