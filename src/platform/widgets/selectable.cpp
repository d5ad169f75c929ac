/*
 * Derives one state from the interaction flags, the pointer and the focus, and shows it on the
 * target graphic and on the node's look. The event handlers only change flags and call Refresh,
 * which computes the state, updates the look, applies the tint or sprite and last tells the
 * subclass. A tint that fades is only started by Apply; Update moves it forward frame by frame.
 * The graphic's own colour is kept in _baseColor and multiplied by the current tint, so the tint
 * can change again and again without wearing the colour down.
 */
#include "platform/widgets/selectable.h"

#include <algorithm>

#include "platform/canvas/canvas.h"
#include "platform/canvas/event_system.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"

namespace orvik::platform {
namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Alpha counts too, so a white tint that is half transparent is not white here.
bool IsWhite(Color c) { return c.r >= 1 && c.g >= 1 && c.b >= 1 && c.a >= 1; }

}  // namespace

void Selectable::SetInteractable(bool interactable) {
  if (_interactable == interactable) return;
  _interactable = interactable;
  // Forgets a press in progress, so that the widget does not come back pressed when it is made
  // interactable again.
  if (!interactable) _down = false;
  Refresh();
}

bool Selectable::IsInteractable() const {
  return _interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(OwnerNode());
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  // Hands the old graphic its own colour back before letting go of it. Clearing _baseKnown then
  // makes Apply read the base from the new graphic instead of reusing the old one's.
  if (Graphic* old = _targetGraphic.Get(); old != nullptr && _baseKnown) old->SetColor(_baseColor);
  _targetGraphic = generic::Ref<Graphic>(graphic);
  _baseKnown = false;
  Refresh(true);
}

bool Selectable::GreysWhenDisabled() const {
  switch (_disabledLook) {
    case DisabledLookMode::Always:
      return true;
    case DisabledLookMode::Never:
      return false;
    default:
      return _transition == SelectableTransition::ColorTint && !IsWhite(_disabled) && !IsGauge();
  }
}

SelectionState Selectable::ShownState() const {
  // Only what is drawn changes: _state stays Disabled, so State() and OnStateChanged still report
  // it.
  return _state == SelectionState::Disabled && IsGauge() ? SelectionState::Normal : _state;
}

bool Selectable::DrawsDisabledLook() const {
  return _state == SelectionState::Disabled && GreysWhenDisabled();
}

Color Selectable::TintFor(SelectionState state) const {
  // The disabled look greys and darkens the widget whole; a tint of its own would darken it twice.
  if (state == SelectionState::Disabled && GreysWhenDisabled()) return colors::White;
  Color c = _normal;
  switch (state) {
    case SelectionState::Highlighted:
      c = _highlighted;
      break;
    case SelectionState::Pressed:
      c = _pressed;
      break;
    case SelectionState::Selected:
      c = _selected;
      break;
    case SelectionState::Disabled:
      c = _disabled;
      break;
    default:
      break;
  }
  float m = _multiplier;
  // The multiplier scales alpha as well, and each channel is capped at 1: 0.78 with a multiplier
  // of 2 gives 1, not 1.56.
  return {std::min(1.0F, c.r * m), std::min(1.0F, c.g * m), std::min(1.0F, c.b * m), std::min(1.0F, c.a * m)};
}

ColorBlock Selectable::Colors() const {
  // The values are matched by position, so their order must follow the members of ColorBlock; two
  // swapped colours would still compile.
  return {_normal, _highlighted, _pressed, _selected, _disabled, _multiplier, _fadeDuration};
}

void Selectable::SetColors(const ColorBlock& block) {
  _normal = block.normalColor;
  _highlighted = block.highlightedColor;
  _pressed = block.pressedColor;
  _selected = block.selectedColor;
  _disabled = block.disabledColor;
  _multiplier = block.colorMultiplier;
  _fadeDuration = block.fadeDuration;
  Refresh(true);
}

void Selectable::Awake() {
  // A target that is already set wins; otherwise the widget tints the graphic on its own node.
  if (!_targetGraphic) _targetGraphic = generic::Ref<Graphic>(OwnerNode().GetComponent<Graphic>());
}

void Selectable::OnEnable() { Refresh(true); }

void Selectable::OnDisable() {
  // Pointer flags do not outlast the disabling, so the widget is not highlighted or pressed from
  // old input when it is enabled again. The focus flag is kept.
  _hovered = _down = false;
  Refresh(true);
}

void Selectable::OnDestroy() {
  if (RectTransform* rect = RectTransform::Find(OwnerNode());
      rect != nullptr && rect->Look() == kDisabledLook)
    rect->SetLook({});
}

void Selectable::Update(const FrameTime& time) {
  // Groups above can switch interaction off without telling their widgets.
  if (Compute() != _state) Refresh();
  if (_fadeLeft <= 0) return;
  // Unscaled time keeps the fade independent of the time scale. With a duration of 0.1 and 0.075
  // left, t is 0.25.
  _fadeLeft = std::max(0.0F, _fadeLeft - static_cast<float>(time.unscaledDelta));
  // SetColors can set the duration to zero while a fade still runs; t is then 1 and nothing is
  // divided by zero.
  float t = _fadeDuration > 0 ? 1.0F - _fadeLeft / _fadeDuration : 1.0F;
  _tint = Mix(_tintFrom, _tintTo, t);
  if (Graphic* graphic = _targetGraphic.Get()) graphic->SetColor(Multiply(_baseColor, _tint));
}

void Selectable::OnPointerEnter(PointerEventData&) {
  _hovered = true;
  Refresh();
}
void Selectable::OnPointerExit(PointerEventData&) {
  _hovered = false;
  Refresh();
}
void Selectable::OnPointerDown(PointerEventData& data) {
  if (data.button != 0 || !IsInteractable()) return;
  _down = true;
  Refresh();
}
void Selectable::OnPointerUp(PointerEventData& data) {
  // Unlike the press, the release is taken even when the widget is not interactable, so _down
  // cannot stay set because interaction was switched off in between.
  if (data.button != 0) return;
  _down = false;
  Refresh();
}
void Selectable::OnSelect() {
  _focused = true;
  Refresh();
}
void Selectable::OnDeselect() {
  _focused = false;
  Refresh();
}

void Selectable::Focus(const PointerEventData& data) {
  if (data.system != nullptr) data.system->SetSelected(&OwnerNode());
}

// The order of the tests is the priority. A held widget whose pointer has moved off it is not
// Pressed, but becomes so again when the pointer returns, and a focused widget under the pointer
// shows Selected rather than Highlighted.
SelectionState Selectable::Compute() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (_down && _hovered) return SelectionState::Pressed;
  if (_focused) return SelectionState::Selected;
  if (_hovered) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Refresh(bool instant) {
  SelectionState state = Compute();
  bool changed = state != _state;
  // Stored before ShowLook and Apply, since both read _state. The hook runs last and only on a
  // real change, so a subclass finds the look and the target graphic already updated.
  _state = state;
  ShowLook();
  Apply(instant);
  if (changed) OnStateChanged(state);
}

void Selectable::ShowLook() {
  RectTransform* rect = RectTransform::Find(OwnerNode());
  if (rect == nullptr) return;
  if (DrawsDisabledLook()) {
    rect->SetLook(kDisabledLook);
  } else if (rect->Look() == kDisabledLook) {
    rect->SetLook({});
  }
}

void Selectable::Apply(bool instant) {
  Graphic* graphic = _targetGraphic.Get();
  if (graphic == nullptr) return;
  auto* image = dynamic_cast<CanvasImage*>(graphic);
  // The base must be read before the first tint is written. Read back later, the colour would
  // already hold a tint, and 0.78 applied twice would darken it to about 0.61.
  if (!_baseKnown) {
    _baseColor = graphic->GetColor();
    if (image != nullptr) _baseSprite = image->SpriteName();
    _baseKnown = true;
    _tint = colors::White;
  }
  const SelectionState shown = ShownState();
  if (_transition == SelectableTransition::ColorTint) {
    Color to = TintFor(shown);
    // Refresh runs on many events that leave the tint as it is; returning here keeps a running
    // fade from starting over.
    if (to == _tintTo && (_fadeLeft > 0 || _tint == to)) return;
    _tintTo = to;
    // A widget that is inactive or disabled takes the tint at once instead of relying on Update to
    // finish a fade.
    if (instant || _fadeDuration <= 0 || !IsActiveAndEnabled()) {
      _tint = to;
      _fadeLeft = 0;
      graphic->SetColor(Multiply(_baseColor, _tint));
    } else {
      // Starts from the tint now on screen, not from the last target, so a fade interrupted
      // halfway does not jump.
      _tintFrom = _tint;
      _fadeLeft = _fadeDuration;
    }
  } else if (_transition == SelectableTransition::SpriteSwap && image != nullptr) {
    // Selected has no sprite of its own, and a state whose sprite name is empty falls back to the
    // base one as well.
    const std::string* sprite = &_baseSprite;
    if (shown == SelectionState::Pressed && !_pressedSprite.empty()) sprite = &_pressedSprite;
    if (shown == SelectionState::Highlighted && !_highlightedSprite.empty()) sprite = &_highlightedSprite;
    if (shown == SelectionState::Disabled && !_disabledSprite.empty()) sprite = &_disabledSprite;
    if (image->SpriteName() != *sprite) image->SetSpriteName(*sprite);
  }
}

void Selectable::Describe(Fields<Selectable>& f) {
  f.Optional("interactable", &Selectable::_interactable)
      .Optional("transition", &Selectable::_transition)
      .Optional("target", &Selectable::_targetGraphic)
      .Optional("normalColor", &Selectable::_normal)
      .Optional("highlightedColor", &Selectable::_highlighted)
      .Optional("pressedColor", &Selectable::_pressed)
      .Optional("selectedColor", &Selectable::_selected)
      .Optional("disabledColor", &Selectable::_disabled)
      .Optional("colorMultiplier", &Selectable::_multiplier)
      .Optional("fadeDuration", &Selectable::_fadeDuration)
      .Optional("highlightedSprite", &Selectable::_highlightedSprite)
      .Optional("pressedSprite", &Selectable::_pressedSprite)
      .Optional("disabledSprite", &Selectable::_disabledSprite)
      .Optional("disabledLook", &Selectable::_disabledLook);
}

}  // namespace orvik::platform
