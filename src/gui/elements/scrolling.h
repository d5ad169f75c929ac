// The retained-mode scrolling elements: a self-contained drag scroller with inertia over one content
// element, and a list inside a scroll view that makes, places and recycles only the rows in view.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "generic/enums/enums.h"
#include "generic/lifetime/ref.h"
#include "platform/canvas/event_handlers.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::platform {
class ScrollRect;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::gui::elements {

class VisualElementRoutine;

ORVIK_ENUM(ScrollType, std::int32_t, Both = 0, Vertical = 1, Horizontal = 2)

class TinyScroller;

// The viewport of a `TinyScroller`: it hears the presses and drags that begin anywhere over it, the
// content's buttons included, and hands them to its scroller.
class TinyScrollerViewport final : public platform::Component,
                                   public platform::IPointerDownHandler,
                                   public platform::IPointerUpHandler,
                                   public platform::IBeginDragHandler,
                                   public platform::IDragHandler,
                                   public platform::IEndDragHandler {
 public:
  void OnPointerDown(platform::PointerEventData& data) override;
  void OnPointerUp(platform::PointerEventData& data) override;
  void OnBeginDrag(platform::PointerEventData& data) override;
  void OnDrag(platform::PointerEventData& data) override;
  void OnEndDrag(platform::PointerEventData& data) override;
  void OnDisable() override;

 private:
  friend class TinyScroller;
  generic::Ref<TinyScroller> _scroller;
};

// A viewport ("Viewport", clipping) over one content element ("Content"); the element's own children
// are moved into the content. A drag moves the content on the allowed axes, with a rubber band past
// the ends of a vertical range; on release the last movement carries on, losing all but `Inertia` of
// its speed each second.
class TinyScroller final : public platform::Component {
 public:
  ScrollType Type = ScrollType::Vertical;
  // Kept from the layout; the drag and the inertia do not use it.
  float Elasticity = 0.1F;
  // The share of the speed left after one second.
  float Inertia = 0.135F;

  // The content's position, y downwards: (0, -100) has scrolled 100 units down.
  glm::vec3 Pos() const { return _pos; }
  void SetPos(glm::vec3 pos);
  float ContentWidth() const;
  float ContentHeight() const;
  glm::vec4 Bounds() const { return _bounds; }
  bool Scrolling() const { return _scrolling; }
  glm::vec3 Speed() const { return _spd; }
  platform::Node* Viewport() const { return _viewport.Get(); }
  platform::Node* Content() const { return _content.Get(); }

  void Awake() override;
  void LateUpdate(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<TinyScroller>& f);

  // The pointer's part, from the content.
  void PointerDown(const platform::PointerEventData& data);
  void PointerMove(const platform::PointerEventData& data);
  void PointerRelease(const platform::PointerEventData& data);

 private:
  glm::vec3 Local(glm::vec2 screen) const;
  void Apply();
  void Step(float dt);
  float Resist(float y, float previous) const;
  void RecomputeBounds();

  generic::Ref<platform::Node> _viewport;
  generic::Ref<platform::Node> _content;
  std::shared_ptr<VisualElementRoutine> _routine;
  glm::vec4 _bounds{0};
  glm::vec3 _pos{0}, _spd{0}, _capturePos{0}, _touchPos{0}, _prevTouch{0}, _spring{0};
  glm::vec2 _viewportSize{-1}, _contentSize{-1};
  int _pointer = -1;
  bool _scrolling = false;
};

// What a `Scrollable` asks of its rows: their count, their template, the height of each and the filling
// of a row's element, which answers whether it was filled.
class ScrollableSourceToolkit {
 public:
  std::function<int()> OnGetCount;
  std::function<platform::TemplateRef()> OnGetAsset;
  std::function<float(int)> OnGetSize;
  std::function<bool(int, platform::Node&)> OnSetData;

  int GetCount() const { return OnGetCount ? OnGetCount() : 0; }
  platform::TemplateRef GetAsset() const { return OnGetAsset ? OnGetAsset() : platform::TemplateRef(); }
  float GetSize(int index) const { return OnGetSize ? OnGetSize(index) : 0.0F; }
  bool SetData(int index, platform::Node& element) const { return OnSetData && OnSetData(index, element); }
};

// The content of a scroll view as a list of rows of their own heights, from `TopOffset` down to
// `BottomOffset` before the end: only the rows in view have elements, and a row that leaves the view
// gives its element to the next one that enters.
class Scrollable final : public platform::Component {
 public:
  float TopOffset = 0;
  float BottomOffset = 0;

  void SetSource(std::shared_ptr<ScrollableSourceToolkit> source) { _source = std::move(source); }
  // Reads the count and every height again, every row back to the recycled ones; `upd` places them.
  void Refresh(bool upd = true);
  void UpdateRows();
  float Position() const { return _pos; }
  // Every row element made so far, shown or waiting.
  std::size_t ElementCount() const { return _visible.size() + _hidden.size(); }
  const std::map<int, generic::Ref<platform::Node>>& Visible() const { return _visible; }

  void Start() override;
  static void Describe(platform::Fields<Scrollable>& f);

 private:
  void OnScroll(glm::vec2 normalized);
  void Attach();

  float _pos = 0;
  std::shared_ptr<ScrollableSourceToolkit> _source;
  std::vector<float> _h;
  std::vector<generic::Ref<platform::Node>> _hidden;
  std::map<int, generic::Ref<platform::Node>> _visible;
  generic::Ref<platform::ScrollRect> _scroller;
  bool _scrolled = false;
  float _prevSize = -1;
};

}  // namespace orvik::gui::elements
