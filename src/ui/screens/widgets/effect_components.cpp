/*
 * These components adjust a node or the drawings under it, and each works alone: one sets a
 * material's render queue, one swaps sorting orders while enabled, one plays curves and one limits
 * a rectangle's width by its parent's height. The curve player works as a coroutine: Play and
 * PlayBack start PlayRoutine, which draws each step through ApplyAt and writes the end values
 * itself. Its plays share the counter _current, by which a newer play ends an older one. The
 * sorting and ratio components remember what they last saw, the first to put it back, the second
 * to skip needless work.
 */
#include "ui/screens/widgets/effect_components.h"

#include <algorithm>

#include "generic/routines/instructions.h"
#include "generic/routines/routine_clock.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/rect_transform.h"
#include "platform/render/material.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/world/world_renderable.h"

namespace orvik::ui {

void RenderOrder::Start() {
  _renderer = generic::Ref<platform::WorldRenderable>(OwnerNode().GetComponent<platform::WorldRenderable>());
  UpdateRenderQueue();
}

// Start applies the two fields once; after a change to either, this has to be called again. The
// queue is their sum, so 2000 with a shift of 5 gives 2005.
void RenderOrder::UpdateRenderQueue() {
  platform::WorldRenderable* renderer = _renderer.Get();
  if (renderer == nullptr) return;
  platform::Material& material = renderer->GetMaterial();
  int queue = RenderQueue + IndexShift;
  if (material.RenderQueue() != queue) material.SetRenderQueue(queue);
}

void RenderOrder::Describe(platform::Fields<RenderOrder>& f) {
  f.Optional("renderQueue", &RenderOrder::RenderQueue).Optional("indexShift", &RenderOrder::IndexShift);
}

// Disabling puts back the orders saved on enabling, so the two calls must alternate: a second
// Apply(true) in a row would save the forced order as the old one.
void FXSorting::Apply(bool on) {
  if (!_available) return;
  if (on) {
    _before.clear();
    // Inactive children are taken too, so that one shown later already has the effect's order. A
    // child added after this keeps its own until the next enabling.
    for (platform::WorldRenderable* renderable :
         OwnerNode().GetComponentsInChildren<platform::WorldRenderable>(platform::Search::IncludeInactive)) {
      _before.emplace_back(generic::Ref<platform::WorldRenderable>(renderable), renderable->SortingOrder());
      renderable->SetSortingOrder(_sortingIndex);
    }
    return;
  }
  for (auto& [ref, order] : _before) {
    if (auto* renderable = ref.Get()) renderable->SetSortingOrder(order);
  }
  _before.clear();
}

void FXSorting::OnEnable() { Apply(true); }
void FXSorting::OnDisable() { Apply(false); }

void FXSorting::Describe(platform::Fields<FXSorting>& f) {
  f.Optional("available", &FXSorting::_available)
      .Optional("sortingName", &FXSorting::_sortingName)
      .Optional("sortingIndex", &FXSorting::_sortingIndex);
}

// An earlier play is not stopped here: once the new routine has taken its number, the older one
// leaves its loop, writes its end values and calls its own onComplete.
void CurveAnimation::Play(std::function<void()> onComplete) {
  StartRoutine(PlayRoutine(std::move(onComplete), false, {}));
}

void CurveAnimation::PlayBack(std::function<void()> onComplete) {
  StopAllRoutines();
  StartRoutine(PlayRoutine(std::move(onComplete), true, {}));
}

void CurveAnimation::ApplyAt(float time, bool position, bool scale, bool alpha) {
  platform::Node& node = OwnerNode();
  if (position) {
    float value = _positionCurve.Evaluate(time);
    glm::vec3 at = node.LocalPosition();
    // An axis with a zero scale keeps the node's own coordinate. With a scale of (0, 200, 0) and a
    // curve value of 0.5, y becomes 100 while x and z stay.
    for (int axis = 0; axis < 3; ++axis) {
      if (_positionScale[axis] != 0) at[axis] = value * _positionScale[axis];
    }
    node.SetLocalPosition(at);
  }
  if (scale) {
    float value = _scaleCurve.Evaluate(time);
    node.SetLocalScale({value, value, value});
  }
  if (alpha) {
    if (auto* group = _alphaTarget.Get()) group->SetAlpha(_alphaCurve.Evaluate(time));
  }
}

generic::Steps CurveAnimation::PlayRoutine(std::function<void()> onComplete, bool back,
                                           std::function<bool()> shouldBreak) {
  // The number of this play; an older play finds that _current no longer equals its own and ends.
  int play = ++_current;
  // Counted while the routine lives, however it ends: run out, overtaken or dropped by its owner, which
  // may outlive the component.
  struct Counted {
    generic::Ref<CurveAnimation> animation;
    ~Counted() {
      if (CurveAnimation* alive = animation.Get()) --alive->_playing;
    }
  } counted{generic::Ref<CurveAnimation>(this)};
  ++_playing;
  // A curve without keys takes no part, which also keeps the front() and back() calls below off an
  // empty list.
  const bool position = !_positionCurve.Keys().empty();
  const bool scale = !_scaleCurve.Keys().empty();
  const bool alpha = _alphaTarget.Get() != nullptr && !_alphaCurve.Keys().empty();
  float duration = 0;
  if (position) duration = _positionCurve.Keys().back().time;
  // The scale curve's length stands for both when there is one; the alpha may run longer.
  if (scale) duration = _scaleCurve.Keys().back().time;
  // With position ending at 1.0, scale at 0.5 and alpha at 0.8, duration goes from 1.0 to 0.5 to
  // 0.8.
  if (alpha) duration = std::max(duration, _alphaCurve.Keys().back().time);
  float t = 0, waited = 0;
  // Hiding the component ends the play just as a newer play does. An empty shouldBreak, as Play
  // and PlayBack pass, never ends it; it is tested first because calling an empty std::function
  // throws.
  auto running = [&] { return IsActiveAndEnabled() && _current == play && !(shouldBreak && shouldBreak()); };
  while (running()) {
    ApplyAt(back ? duration - t : t, position, scale, alpha);
    float step = generic::RoutineClock().ScaledFrameTime();
    // A frame time of zero would leave t in place and the loop without end. Counting half a second
    // instead ends an undelayed one-second play on its second such frame.
    if (step <= 0) step = 0.5F;
    // The starting pose is held through the delay. With a delay of 0.1 and steps of 0.04, waited
    // reaches 0.12 after three frames, and t moves from the fourth.
    if (waited < _delay) {
      waited += step;
      co_yield generic::NextFrame();
      continue;
    }
    t += step;
    // The step that reaches duration is not drawn from the curves; the code below sets the exact
    // key values instead, so a long frame cannot leave the node short of its end.
    if (t >= duration) break;
    co_yield generic::NextFrame();
  }
  // The end values, whether the play ran out or was overtaken.
  auto endKey = [back](const platform::Curve& curve) {
    return back ? curve.Keys().front().value : curve.Keys().back().value;
  };
  platform::Node& node = OwnerNode();
  if (position) {
    float value = endKey(_positionCurve);
    glm::vec3 at = node.LocalPosition();
    for (int axis = 0; axis < 3; ++axis) {
      if (_positionScale[axis] != 0) at[axis] = value * _positionScale[axis];
    }
    node.SetLocalPosition(at);
  }
  if (scale) {
    float value = endKey(_scaleCurve);
    node.SetLocalScale({value, value, value});
  }
  if (alpha) _alphaTarget->SetAlpha(endKey(_alphaCurve));
  // Reached by overtaken and hidden plays too, but not by a routine that was dropped.
  if (onComplete) onComplete();
}

void CurveAnimation::Describe(platform::Fields<CurveAnimation>& f) {
  f.Optional("delay", &CurveAnimation::_delay)
      .Optional("positionCurve", &CurveAnimation::_positionCurve)
      .Optional("positionScale", &CurveAnimation::_positionScale)
      .Optional("scaleCurve", &CurveAnimation::_scaleCurve)
      .Optional("alphaCurve", &CurveAnimation::_alphaCurve)
      .Optional("alphaTarget", &CurveAnimation::_alphaTarget);
}

void RectRatio::Apply(float parentWidth, float parentHeight) {
  platform::RectTransform* rect = platform::RectTransform::Find(OwnerNode());
  if (rect == nullptr) return;
  // A parent of 1000 by 400 with a ratio of 2 allows 800, so each side is inset by 100. A parent
  // 700 wide gives a negative inset, which is held at 0.
  float inset = std::max(0.0F, (parentWidth - parentHeight * _ratio) / 2);
  glm::vec2 min = rect->OffsetMin(), max = rect->OffsetMax();
  rect->SetOffsets({inset, min.y}, {-inset, max.y});
}

void RectRatio::Upd() {
  platform::Node* parent = OwnerNode().Parent();
  platform::RectTransform* own = platform::RectTransform::Find(OwnerNode());
  platform::RectTransform* outer = parent != nullptr ? platform::RectTransform::Find(*parent) : nullptr;
  if (own == nullptr || outer == nullptr) return;
  glm::vec2 size = outer->Size();
  // The work is done only when the parent's size has changed, which keeps a call in every frame
  // cheap.
  if (size.x == _w && size.y == _h) return;
  _w = size.x;
  _h = size.y;
  Apply(_w, _h);
}

// Applies without comparing sizes, since a new ratio matters even when the parent has not changed.
// Storing the size keeps the next Upd from repeating the work.
void RectRatio::SetRatio(float ratio) {
  _ratio = ratio;
  platform::Node* parent = OwnerNode().Parent();
  platform::RectTransform* outer = parent != nullptr ? platform::RectTransform::Find(*parent) : nullptr;
  if (outer == nullptr) return;
  _w = outer->Size().x;
  _h = outer->Size().y;
  Apply(_w, _h);
}

void RectRatio::Start() {
  if (_updateOnStart) Upd();
}

void RectRatio::Update(const platform::FrameTime&) {
  if (_updateOnUpdate) Upd();
}

void RectRatio::Describe(platform::Fields<RectRatio>& f) {
  f.Optional("ratio", &RectRatio::_ratio)
      .Optional("updateOnStart", &RectRatio::_updateOnStart)
      .Optional("updateOnUpdate", &RectRatio::_updateOnUpdate);
}

}  // namespace orvik::ui
