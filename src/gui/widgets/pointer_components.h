#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/canvas/event_handlers.h"
#include "platform/canvas/graphic.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"
#include "platform/templates/scene_event.h"

namespace orvik::platform {
class EventSystem;
class Label;
class ScrollRect;
}  // namespace orvik::platform

namespace orvik::gui {

// A graphic that draws nothing and costs no rendering, yet catches taps and drags over its rectangle.
class InvisiblePanel final : public platform::Graphic,
                             public platform::IBeginDragHandler,
                             public platform::IDragHandler,
                             public platform::IEndDragHandler,
                             public platform::IPointerClickHandler {
 public:
  generic::Enevt<platform::PointerEventData*> OnBeginDragEvent, OnDragEvent, OnEndDragEvent,
      OnPointerClickEvent;

  void OnBeginDrag(platform::PointerEventData& data) override;
  void OnDrag(platform::PointerEventData& data) override;
  void OnEndDrag(platform::PointerEventData& data) override;
  void OnPointerClick(platform::PointerEventData& data) override;

 protected:
  void PopulateMesh(platform::GraphicMesh& out) override { out.Clear(); }
};

// A polygon in the node's own space that hit tests use.
class PolygonShape2D final : public platform::Component {
 public:
  std::vector<glm::vec2> points;
  bool Contains(glm::vec2 local) const;
  static void Describe(platform::Fields<PolygonShape2D>& f);
};

// A graphic whose pointer hits are only those inside the polygon shape on its node; without one
// nothing hits.
class PolygonRaycastImage final : public platform::Graphic {
 public:
  bool HitTest(glm::vec2 local) const override;
};

// Tells when the pointer rests on its element: OverAction once the pointer has stayed there, with no
// press under way, for `threshold` seconds; OverActionStopped when a press, the pointer leaving or
// OnOverStop ends a rest that had raised OverAction.
class PointerOverHandler final : public platform::Component,
                                 public platform::IPointerEnterHandler,
                                 public platform::IPointerExitHandler,
                                 public platform::IPointerDownHandler {
 public:
  generic::Enevt<> OverAction;
  generic::Enevt<> OverActionStopped;

  void OnPointerEnter(platform::PointerEventData& data) override;
  void OnPointerExit(platform::PointerEventData&) override { OnOverStop(); }
  void OnPointerDown(platform::PointerEventData&) override { OnOverStop(); }
  void Update(const platform::FrameTime& time) override;
  void OnOverStop();
  bool Over() const { return _raised; }
  static void Describe(platform::Fields<PointerOverHandler>& f);

 private:
  float _threshold = 0.35F;
  bool _counting = false;
  float _elapsed = 0;
  bool _raised = false;
};

// Sets the event system's drag threshold from millimetres and the screen's dots per inch.
class PhysicalScreenDragTreshold final : public platform::Component {
 public:
  int _defaultThresholdInPixels = 6;
  float _dragThresholdInMm = 0;

  // The threshold in pixels for a screen of `dpi` dots per inch (none reported: the default).
  float ThresholdFor(float dpi) const;
  // Applies the threshold for the device's screen and logs it; the owner of the event system calls it.
  void Apply(platform::EventSystem& events) const;
  static void Describe(platform::Fields<PhysicalScreenDragTreshold>& f);
};

// Raises OnLinkClick with the link id under a primary click on its rich-text label.
class RichTextLinkOpener final : public platform::Component, public platform::IPointerClickHandler {
 public:
  using LinkClickEvent = platform::SceneEvent<std::string>;
  LinkClickEvent OnLinkClick;

  void OnPointerClick(platform::PointerEventData& data) override;
  static void Describe(platform::Fields<RichTextLinkOpener>& f);
};

// On an inner scroll view: hands each drag that goes across its direction to the outer scroll view.
class SecondScrollRect final : public platform::Component,
                               public platform::IBeginDragHandler,
                               public platform::IDragHandler,
                               public platform::IEndDragHandler {
 public:
  generic::Ref<platform::ScrollRect> OtherScrollRect;
  bool scrollOther = false;
  bool scrollOtherHorizontally = false;

  void Awake() override;
  void OnBeginDrag(platform::PointerEventData& data) override;
  void OnDrag(platform::PointerEventData& data) override;
  void OnEndDrag(platform::PointerEventData& data) override;
  static void Describe(platform::Fields<SecondScrollRect>& f);

 private:
  generic::Ref<platform::ScrollRect> _myScrollRect;
};

// Keeps a scroll view clamped for two frames each time it is enabled, so that it does not bounce.
class ScrollRectClamper final : public platform::Component {
 public:
  void OnEnable() override;

 private:
  generic::Steps Clamp();
  generic::Ref<platform::ScrollRect> _scrollRect;
};

// Reads and writes a scroll view's positions, and a horizontal one as pages of its content's children.
class ScrollRectHelperComponent final : public platform::Component {
 public:
  float Vertical();
  void SetVertical(float value);
  float Horizontal();
  void SetHorizontal(float value);
  int ChildCout();
  int HorizontalIndex();
  void SetHorizontalIndex(int index);

  // The start, end and centre of page k's band of n pages on the 0 .. 1 position.
  static float A(int k, int n);
  static float B(int k, int n);
  static float M(int k, int n);

 private:
  platform::ScrollRect* Scroll();
  float _scroolVertical = 0, _scroolHorizontal = 0;
  generic::Ref<platform::ScrollRect> _scrollRect;
};

}  // namespace orvik::gui
