// The game's canvas scaling: a scale rule, an optional limit on the usable screen shape, and an event
// after every rescale that the safe-area panels listen to.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "generic/enums/enums.h"
#include "generic/events/enevt.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Canvas;
class RectTransform;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::engine {

class CanvasSetup : public platform::Component {
 public:
  ORVIK_MEMBER_ENUM(ScaleMode, std::int32_t, ConstantPixelSize = 0, ScaleWithScreenSize = 1,
                    ConstantPhysicalSize = 2)
  ORVIK_MEMBER_ENUM(ScreenMatchMode, std::int32_t, MatchWidthOrHeight = 0, Expand = 1, Shrink = 2)
  ORVIK_MEMBER_ENUM(Unit, std::int32_t, Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4)

  // Raised after every rescale of a screen-space canvas.
  static generic::Enevt<>& OnUpdated();

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float referencePixelsPerUnit = 100;
  float scaleFactor = 1;
  bool LimitScreenRatio = false;
  float LowerScreenRatio = 0.5f;
  float UpperScreenRatio = 2.0f;
  glm::vec2 referenceResolution{800, 600};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;
  Unit physicalUnit = Unit::Points;
  float fallbackScreenDPI = 96;
  float defaultSpriteDPI = 96;
  float dynamicPixelsPerUnit = 1;
  // In the wide layout the reference height is the orientation's landscape reference height (1130 on a
  // wide screen, else 1280) in place of the reference resolution's, so that the side panel and the
  // screens beside it keep their size in pixels from one screen height to the next.
  bool landscapeReferenceHeight = false;
  // In the wide layout, the least size in reference units that the canvas's labels set their type at:
  // the wide layout draws a unit smaller than the tall one, so that a caption set at the theme's size
  // there is lifted to a size a player reads. 0 leaves every label at its own size.
  float landscapeLeastTextSize = 0;
  // The same for running text, a sentence or a text set on more than one line, of which a player reads
  // more at once: 0 holds it to the least text size only.
  float landscapeLeastRunningTextSize = 0;

  virtual void CopySettings(const CanvasSetup& t);
  virtual void OnScreenResolutionUpdated(int width, int height);
  virtual void Handle();
  virtual void HandleWorldCanvas();
  virtual void HandleConstantPixelSize();
  virtual void HandleScaleWithScreenSize();
  virtual void HandleConstantPhysicalSize();

  // Given to the canvas only when they change.
  void SetScaleFactor(float factor);
  void SetReferencePixelsPerUnit(float pixels);
  // Keeps the first child's rectangle within the screen shapes from `lower` to `upper` (width over
  // height): shorter at top and bottom below, bars left and right above.
  void UpdScreenRatio(float lower, float upper);
  static glm::vec2 ScreenSize();

  float AppliedScaleFactor() const { return _prevScaleFactor; }
  float AppliedReferencePixelsPerUnit() const { return _prevReferencePixelsPerUnit; }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  static void Describe(platform::Fields<CanvasSetup>& f);

 private:
  platform::Canvas* _canvas = nullptr;
  platform::RectTransform* _rect = nullptr;
  float _prevScaleFactor = 1;
  float _prevReferencePixelsPerUnit = 100;
};

}  // namespace orvik::engine
