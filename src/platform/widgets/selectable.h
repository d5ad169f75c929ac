#pragma once

#include <cstdint>
#include <string>

#include "generic/enums/enums.h"
#include "generic/lifetime/ref.h"
#include "platform/canvas/draw_look.h"
#include "platform/canvas/event_handlers.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"

namespace orvik::platform {

class Graphic;
class CanvasImage;

ORVIK_ENUM(SelectionState, std::uint8_t, Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4)
// How a widget shows its state on its target graphic: not at all, by tinting it, or by its sprite.
ORVIK_ENUM(SelectableTransition, std::uint8_t, None = 0, ColorTint = 1, SpriteSwap = 2)
// Whether a widget that cannot be pressed draws the disabled look: as its kind and transition say (a
// tinted one does, unless its disabled tint is white or it is a gauge), always (one that colours its
// plate itself), or never.
ORVIK_ENUM(DisabledLookMode, std::uint8_t, Auto = 0, Always = 1, Never = 2)

// The tints of a widget's states, with their multiplier and fade.
struct ColorBlock {
  Color normalColor = colors::White;
  Color highlightedColor{0.96F, 0.96F, 0.96F, 1};
  Color pressedColor{0.78F, 0.78F, 0.78F, 1};
  Color selectedColor{0.96F, 0.96F, 0.96F, 1};
  Color disabledColor{0.78F, 0.78F, 0.78F, 0.5F};
  float colorMultiplier = 1;
  float fadeDuration = 0.1F;
};

// The look of a widget that cannot be pressed, laid over it and everything drawn under it: grey and
// dark, its plate, caption and icons alike, whatever their own colours.
inline constexpr DrawLook kDisabledLook{1.0F, 0.6F};

// The base of every widget that the player presses: whether it reacts, its state (normal,
// highlighted under the pointer, pressed, selected for the keyboard, disabled) and how the target
// graphic shows that state. The tint multiplies the graphic's own colour, fading over a short time.
// A tinted widget that cannot be pressed draws the disabled look instead of a tint of its own, unless
// its disabled tint is white: a row or a picture that only sometimes reacts, drawn the same either way.
// A gauge, a widget that only shows a value the player never sets, is no control out of action: it is
// drawn in its own colours, with neither the look nor a disabled tint or sprite. `disabledLook` says
// otherwise for a widget that colours itself.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  // Interactable, enabled, active, and allowed by the canvas groups above.
  bool IsInteractable() const;

  SelectionState State() const { return _state; }
  Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
  void SetTargetGraphic(Graphic* graphic);
  // The tint for a state, times the multiplier.
  Color TintFor(SelectionState state) const;
  ColorBlock Colors() const;
  // Replaces the tints and shows the current state with the new ones at once.
  void SetColors(const ColorBlock& block);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update(const FrameTime& time) override;

  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnSelect() override;
  void OnDeselect() override;

  // interactable, transition, target, normalColor, highlightedColor, pressedColor, selectedColor,
  // disabledColor, colorMultiplier, fadeDuration, highlightedSprite, pressedSprite, disabledSprite,
  // disabledLook.
  static void Describe(Fields<Selectable>& f);

  // Whether the widget, in its current state, draws the disabled look.
  bool DrawsDisabledLook() const;
  // Whether the widget draws the disabled look whenever it cannot be pressed, by its kind, transition,
  // disabled tint and `disabledLook`.
  bool GreysWhenDisabled() const;
  // Whether the widget only shows a value, one that the player never sets: not a control at all.
  virtual bool IsGauge() const { return false; }

 protected:
  // Shows the current state again; `instant` skips the fade.
  void Refresh(bool instant = false);
  // Hook for subclasses that show more than the target graphic.
  virtual void OnStateChanged(SelectionState /*state*/) {}
  // Takes the keyboard focus through the event system of a pointer event.
  void Focus(const PointerEventData& data);

 private:
  SelectionState Compute() const;
  // The state the target graphic shows: a gauge shows none but the normal one.
  SelectionState ShownState() const;
  void Apply(bool instant);
  void ShowLook();

  bool _interactable = true;
  SelectableTransition _transition = SelectableTransition::ColorTint;
  DisabledLookMode _disabledLook = DisabledLookMode::Auto;
  generic::Ref<Graphic> _targetGraphic;
  Color _normal = colors::White;
  Color _highlighted{0.96F, 0.96F, 0.96F, 1};
  Color _pressed{0.78F, 0.78F, 0.78F, 1};
  Color _selected{0.96F, 0.96F, 0.96F, 1};
  Color _disabled{0.78F, 0.78F, 0.78F, 0.5F};
  float _multiplier = 1;
  float _fadeDuration = 0.1F;
  std::string _highlightedSprite, _pressedSprite, _disabledSprite;

  SelectionState _state = SelectionState::Normal;
  bool _hovered = false;
  bool _down = false;
  bool _focused = false;
  bool _baseKnown = false;
  Color _baseColor = colors::White;
  std::string _baseSprite;
  Color _tintFrom = colors::White, _tintTo = colors::White, _tint = colors::White;
  float _fadeLeft = 0;
};

}  // namespace orvik::platform
