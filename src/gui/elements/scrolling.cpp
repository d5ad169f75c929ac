/*
 * Moves content under a finger and keeps a long list down to the row elements in view. In the drag
 * scroller, the viewport forwards pointer events, a press records where content and finger were,
 * moves place the content relative to that press, and a release starts a routine that carries the
 * last movement on. The list follows its scroll view instead: Refresh caches the row heights from
 * the source, and UpdateRows, run by scroll events or by Refresh, trades elements between the
 * visible map and the hidden pool.
 */
#include "gui/elements/scrolling.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "gui/elements/element_ops.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/rect_transform.h"
#include "platform/templates/fields.h"
#include "platform/widgets/scroll_rect.h"

namespace orvik::gui::elements {

namespace {

// Compared with squared lengths, so it stands for a distance of about 0.00001 units.
constexpr float Tolerance = 1e-10F;
constexpr float RubberShare = 0.3F;

float SquaredLength(glm::vec3 v) { return glm::dot(v, v); }

// The bounding box of a node's rectangle and its children's, in its own units.
glm::vec2 BoundingSize(platform::Node& node) {
  auto& rect = platform::RectTransform::Of(node);
  platform::Rect own = rect.LocalRect();
  // Starting from the node's own rectangle means the result is never smaller than that. Only
  // direct active children widen it; their corners are brought into the node's space, so their
  // scale and rotation count.
  float minX = own.x, minY = own.y, maxX = own.x + own.width, maxY = own.y + own.height;
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    platform::Node& child = node.Child(i);
    if (!child.ActiveSelf()) continue;
    auto* childRect = platform::RectTransform::Find(child);
    if (!childRect) continue;
    for (const glm::vec3& corner : childRect->WorldCorners()) {
      glm::vec3 local = node.InverseTransformPoint(corner);
      minX = std::min(minX, local.x), maxX = std::max(maxX, local.x);
      minY = std::min(minY, local.y), maxY = std::max(maxY, local.y);
    }
  }
  return {maxX - minX, maxY - minY};
}

}  // namespace

void TinyScrollerViewport::OnPointerDown(platform::PointerEventData& data) {
  if (auto* scroller = _scroller.Get()) scroller->PointerDown(data);
}
void TinyScrollerViewport::OnPointerUp(platform::PointerEventData& data) {
  if (auto* scroller = _scroller.Get()) scroller->PointerRelease(data);
}
void TinyScrollerViewport::OnBeginDrag(platform::PointerEventData& data) {
  // A drag that began over a row's button still scrolls: the press went to the button.
  if (auto* scroller = _scroller.Get(); scroller && !scroller->Scrolling()) scroller->PointerDown(data);
}
void TinyScrollerViewport::OnDrag(platform::PointerEventData& data) {
  if (auto* scroller = _scroller.Get()) scroller->PointerMove(data);
}
void TinyScrollerViewport::OnEndDrag(platform::PointerEventData& data) {
  if (auto* scroller = _scroller.Get()) scroller->PointerRelease(data);
}
void TinyScrollerViewport::OnDisable() {
  // A hidden viewport loses the pointer, as a lost capture does.
  if (auto* scroller = _scroller.Get(); scroller && scroller->Scrolling()) {
    platform::PointerEventData lost;
    // PointerRelease accepts -2 for whichever pointer holds the drag.
    lost.pointerId = -2;
    scroller->PointerRelease(lost);
  }
}

void TinyScroller::Awake() {
  platform::Node& owner = OwnerNode();
  if (!_viewport.Get()) {
    // The children are listed before the viewport is added, so it is not moved into its own
    // content, and because reparenting changes the child list being read.
    std::vector<platform::Node*> children;
    for (std::size_t i = 0; i < owner.ChildCount(); ++i) children.push_back(&owner.Child(i));
    platform::Node& viewport = owner.AddChild("Viewport");
    SetPosition(viewport, 0, 0, 0, 0);
    viewport.AddComponent<platform::RectMask>();
    // The viewport is hit wherever the content leaves it bare, so that every press over it is heard.
    auto& hit = viewport.AddComponent<platform::Graphic>();
    hit.SetColor(platform::colors::Clear);
    viewport.AddComponent<TinyScrollerViewport>()._scroller = generic::Ref<TinyScroller>(this);
    platform::Node& content = viewport.AddChild("Content");
    auto& rect = platform::RectTransform::Of(content);
    // The content is pinned to the top edge and spans the viewport's width with no height of its
    // own, so its measured height comes from its children.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({0, 0});
    for (platform::Node* child : children) child->SetParent(&content, false);
    _viewport = generic::Ref<platform::Node>(&viewport);
    _content = generic::Ref<platform::Node>(&content);
  }
  RecomputeBounds();
}

void TinyScroller::LateUpdate(const platform::FrameTime& /*time*/) {
  platform::Node* viewport = _viewport.Get();
  platform::Node* content = _content.Get();
  if (!viewport || !content) return;
  glm::vec2 viewportSize = platform::RectTransform::Of(*viewport).Size();
  glm::vec2 contentSize = BoundingSize(*content);
  // Sizes are polled each frame. The stored ones start at -1, so the first pass records the real
  // sizes, and Resist relies on that viewport height.
  auto moved = [](glm::vec2 a, glm::vec2 b) { return glm::dot(a - b, a - b) > Tolerance; };
  if (moved(viewportSize, _viewportSize)) {
    _viewportSize = viewportSize;
    RecomputeBounds();
    Apply();
  }
  if (moved(contentSize, _contentSize)) {
    _contentSize = contentSize;
    RecomputeBounds();
  }
}

void TinyScroller::RecomputeBounds() {
  platform::Node* viewport = _viewport.Get();
  platform::Node* content = _content.Get();
  if (!viewport || !content) return;
  glm::vec2 view = platform::RectTransform::Of(*viewport).Size();
  glm::vec2 size = BoundingSize(*content);
  // The last two values are how far the content exceeds the view: 300 by 900 in a view of 300 by
  // 400 gives 0 and 500. They are negative when the content is smaller.
  _bounds = {0, 0, size.x - view.x, size.y - view.y};
}

float TinyScroller::ContentWidth() const { return _content.Get() ? BoundingSize(*_content.Get()).x : 0; }
float TinyScroller::ContentHeight() const { return _content.Get() ? BoundingSize(*_content.Get()).y : 0; }

void TinyScroller::SetPos(glm::vec3 pos) {
  _pos = pos;
  Apply();
}

void TinyScroller::Apply() {
  // The stored position runs downwards and the anchored one upwards, so -100 becomes 100 and lifts
  // the content.
  if (platform::Node* content = _content.Get())
    platform::RectTransform::Of(*content).SetAnchoredPosition({_pos.x, -_pos.y});
}

glm::vec3 TinyScroller::Local(glm::vec2 screen) const {
  platform::Node* viewport = _viewport.Get();
  glm::vec2 local = viewport ? platform::RectTransform::Of(*viewport).WorldToLocal(screen) : screen;
  return {local.x, -local.y, 0};
}

void TinyScroller::PointerDown(const platform::PointerEventData& data) {
  // Only pointer 0 can start a drag, so a second finger does not disturb it. Clearing the speed
  // discards the old motion, and the scrolling flag makes Step stop the running routine.
  if (data.pointerId != 0) return;
  _scrolling = true;
  _pointer = data.pointerId;
  _spd = glm::vec3(0);
  _capturePos = _pos;
  _touchPos = _prevTouch = Local(data.position);
}

void TinyScroller::PointerMove(const platform::PointerEventData& data) {
  if (data.pointerId != 0 || !_scrolling || data.pointerId != _pointer) return;
  glm::vec3 at = Local(data.position);
  // A release repeats the last place: no movement, which must not stop the motion it carries on.
  if (at == _prevTouch) return;
  _spd = at - _prevTouch;
  _spd.z = 0;
  _prevTouch = at;
  // Measured from the press rather than added up move by move, so rounding and resistance do not
  // accumulate. Pressed at content y -100, a finger now 30 units lower asks for -70.
  glm::vec3 d = at - _touchPos;
  glm::vec3 next = _pos;
  switch (Type) {
    case ScrollType::Horizontal:
      next.x = _capturePos.x + d.x;
      _spd.y = 0;
      break;
    case ScrollType::Vertical:
      next.y = _capturePos.y + d.y;
      _spd.x = 0;
      break;
    default:
      next.x = _capturePos.x + d.x;
      next.y = _capturePos.y + d.y;
      break;
  }
  next.z = _capturePos.z + d.z;
  if (Type != ScrollType::Horizontal) next.y = Resist(next.y, _pos.y);
  _pos = next;
  Apply();
}

// Between the content's two ends the content follows the finger; past them it moves less and less,
// up to 0.3 of the view's height, and stops once pulled a whole view's height beyond.
float TinyScroller::Resist(float y, float previous) const {
  const float range = std::max(_bounds.w, 0.0F);
  if (y > -0.001F - range && y < 0.001F) return y;
  const float view = std::max(_viewportSize.y, 1.0F);
  const float limit = y >= 0.001F ? 0.0F : -range;
  const float excess = std::fabs(y - limit);
  // Example with a view of 400 and a range of 500: y = 100 is 100 past the top, so u is 0.25 and
  // kept is 400 * 0.3 * (1 - 0.5625) = 52.5. At the other end, -600 becomes -552.5.
  const float u = excess / view;
  if (u >= 1) return previous;
  const float kept = view * RubberShare * (1 - (u - 1) * (u - 1));
  return y >= 0.001F ? limit + kept : limit - kept;
}

void TinyScroller::PointerRelease(const platform::PointerEventData& data) {
  // One gesture can report both a pointer up and an end of drag; the second finds the flag down
  // and does nothing.
  if (!_scrolling) return;
  if (data.pointerId != _pointer && data.pointerId != -2) return;
  _scrolling = false;
  _pointer = -1;
  if (!_routine)
    _routine = elements::StartRoutine(OwnerNode(), [this](float dt) { Step(dt); }, 10);
  else
    _routine->Play();
}

void TinyScroller::Step(float dt) {
  if (_scrolling) {
    _routine->Stop();
    return;
  }
  // The power makes the decay depend on elapsed time, not on the number of ticks: at 0.135, half a
  // second leaves about 0.37 of the speed and two halves leave 0.135.
  _spd *= std::pow(Inertia, dt);
  _pos += _spd;
  Apply();
  if (SquaredLength(_spd) < Tolerance && SquaredLength(_spring) < Tolerance) _routine->Stop();
}

void TinyScroller::Describe(platform::Fields<TinyScroller>& f) {
  f.Optional("scroll-type", &TinyScroller::Type)
      .Optional("elasticity", &TinyScroller::Elasticity)
      .Optional("inertia", &TinyScroller::Inertia);
}

void Scrollable::Start() { Attach(); }

void Scrollable::Attach() {
  // Returning once attached keeps the scroll listener from being subscribed twice. UpdateRows
  // calls this again, so a view that takes this node as its content after Start is still found.
  if (_scroller.Get()) return;
  platform::Node* parent = OwnerNode().Parent();
  auto* view = parent ? parent->GetComponentInParent<platform::ScrollRect>(platform::Search::IncludeInactive)
                      : nullptr;
  if (!view || view->Content() != &platform::RectTransform::Of(OwnerNode())) return;
  _scroller = generic::Ref<platform::ScrollRect>(view);
  view->onValueChanged.Listeners.Subscribe(this, &Scrollable::OnScroll);
}

void Scrollable::OnScroll(glm::vec2 /*normalized*/) {
  float pos = platform::RectTransform::Of(OwnerNode()).AnchoredPosition().y;
  // The flag lets the first event through even at position 0, which equals the initial value.
  if (pos == _pos && _scrolled) return;
  _scrolled = true;
  _pos = pos;
  UpdateRows();
}

void Scrollable::Refresh(bool upd) {
  if (!_source) return;
  _h.clear();
  // Each shown element goes back to the pool, so every row placed afterwards is filled anew by
  // SetData. Heights are cached here, so a change in the source's count or sizes needs another
  // Refresh.
  for (auto& [index, element] : _visible) _hidden.push_back(element);
  _visible.clear();
  const int count = _source->GetCount();
  for (int i = 0; i < count; ++i) _h.push_back(_source->GetSize(i));
  if (upd) UpdateRows();
}

void Scrollable::UpdateRows() {
  Attach();
  platform::ScrollRect* view = _scroller.Get();
  if (!view || !_source) return;
  const float height = view->Viewport().Size().y;
  if (height <= 0) return;
  // Rows that left the view give up their elements first, so that those entering take them whichever
  // way the list moved.
  std::vector<float> starts(_h.size());
  // Running sum of the heights: a top offset of 10 and rows of 40, 60 and 50 start at 10, 50 and
  // 110, leaving y at 160.
  float y = TopOffset;
  for (std::size_t i = 0; i < _h.size(); ++i) {
    starts[i] = y;
    y += _h[i];
  }
  auto inView = [&](int i) {
    const float start = starts[static_cast<std::size_t>(i)];
    // Both edges are inclusive. With those rows, a position of 50 and a view height of 60, the row
    // ending at 50 and the one starting at 110 both count as in view.
    return start + _h[static_cast<std::size_t>(i)] >= _pos && start <= _pos + height;
  };
  for (auto it = _visible.begin(); it != _visible.end();) {
    // The index is checked first because inView reads the height arrays without a bounds check.
    if (it->first < static_cast<int>(_h.size()) && inView(it->first)) {
      ++it;
      continue;
    }
    // The element stays where it is until a row that enters takes it.
    _hidden.push_back(it->second);
    it = _visible.erase(it);
  }
  for (int i = 0; i < static_cast<int>(_h.size()); ++i) {
    // A row that already has an element is left as it is, without another SetData.
    if (!inView(i) || _visible.count(i)) continue;
    platform::Node* element = nullptr;
    // Pooled elements are taken oldest first; references to destroyed nodes are discarded on the
    // way, and a new element is made only when the pool runs out.
    while (!_hidden.empty() && !element) {
      element = _hidden.front().Get();
      _hidden.erase(_hidden.begin());
    }
    if (!element) {
      platform::TemplateRef asset = _source->GetAsset();
      if (!asset) continue;
      element = &asset.Instantiate(&OwnerNode());
    }
    auto& rect = platform::RectTransform::Of(*element);
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({0, _h[static_cast<std::size_t>(i)]});
    rect.SetAnchoredPosition({0, -starts[static_cast<std::size_t>(i)]});
    _source->SetData(i, *element);
    _visible[i] = generic::Ref<platform::Node>(element);
  }
  // The content is never shorter than the view. It is resized only when the total changes, and the
  // initial -1 makes the first pass set it.
  const float total = std::max(y + BottomOffset, height);
  if (total != _prevSize) {
    _prevSize = total;
    auto& rect = platform::RectTransform::Of(OwnerNode());
    rect.SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, total);
  }
}

void Scrollable::Describe(platform::Fields<Scrollable>& f) {
  f.Optional("top-offset", &Scrollable::TopOffset).Optional("bottom-offset", &Scrollable::BottomOffset);
}

}  // namespace orvik::gui::elements
