/*
 * Wraps a button with a caption, colours and click subscriptions, and adds two button variants.
 * ActionButton finds its button on first use and keeps its caption in step with the language
 * through a subscription that lasts from the first enabling to destruction. ButtonWithRecolor
 * tints further graphics as the button changes: state callbacks and a check on each update both
 * lead to UpdateState. CallbackButton exposes the pointer event while a click is being handled.
 */
#include "gui/widgets/action_button.h"

#include <cctype>

#include "gui/widgets/renderer_tint.h"
#include "localization/localization.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"

namespace orvik::gui {
namespace {

// An empty text counts as blank too. The cast is needed because isspace is undefined for negative
// char values.
bool Blank(const std::string& text) {
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c)) == 0) return false;
  }
  return true;
}

// A quarter of the way towards opaque black.
platform::Color Darken(platform::Color c) {
  // The colour (0.8, 0.4, 0, 0.6) becomes (0.6, 0.3, 0, 0.7): the channels lose a quarter and
  // alpha covers a quarter of its distance to 1.
  return {c.r - c.r * 0.25F, c.g - c.g * 0.25F, c.b - c.b * 0.25F, c.a + (1 - c.a) * 0.25F};
}

}  // namespace

// Looks the component up on first use and caches it. While none is found the lookup is repeated on
// each call, and the result is null, so callers test it.
platform::Button* ActionButton::Button() const {
  if (!_button) _button = generic::Ref<platform::Button>(OwnerNode().GetComponent<platform::Button>());
  return _button.Get();
}

platform::RectTransform& ActionButton::Transform() const { return platform::RectTransform::Of(OwnerNode()); }

std::string ActionButton::Text() const {
  // When both labels are set, this one decides the answer, although SetupText writes to both.
  if (auto* label = _mext.Get()) return std::string(label->Text());
  if (auto* label = _text.Get()) return std::string(label->Text());
  return {};
}

bool ActionButton::Interactable() const {
  auto* button = Button();
  return button != nullptr && button->Interactable();
}

void ActionButton::SetInteractable(bool interactable) {
  if (auto* button = Button()) button->SetInteractable(interactable);
}

void ActionButton::Subscribe(const generic::Handler<>& action) {
  auto* button = Button();
  if (button == nullptr || !action) return;
  // Removing the handler first keeps it registered once, however often the same one is subscribed;
  // otherwise one click would run it several times.
  button->onClick.Listeners.Unsubscribe(action);
  button->onClick.Listeners.Subscribe(action);
}

void ActionButton::Localize(const std::string& tag) {
  // An empty tag leaves the present caption alone.
  if (tag.empty()) return;
  SetupText(localization::Localization::Shared().Get(tag));
}

// The text lasts only until the next language change if the button is listening, since
// OnLanguageUpdated then writes the tag's text over it.
void ActionButton::SetupText(const std::string& text) {
  if (auto* label = _text.Get()) label->SetText(text);
  if (auto* label = _mext.Get()) label->SetText(text);
}

void ActionButton::SetColor(platform::Color color, bool includeRecolorEntries) {
  auto* button = Button();
  if (button == nullptr) return;
  platform::ColorBlock block = button->Colors();
  // Starts from the button's present block, so that fields not assigned here, such as the fade
  // duration, are kept.
  block.normalColor = block.highlightedColor = block.selectedColor = color;
  block.pressedColor = Darken(color);
  button->SetColors(block);
  if (!includeRecolorEntries) return;
  if (auto* recolor = dynamic_cast<ButtonWithRecolor*>(button)) {
    for (auto& entry : recolor->MutableRecolorEntries()) {
      // The entries give up their separate disabled colour as well. Only stored values change
      // here; ButtonWithRecolor paints them in UpdateState.
      entry.InteractableColor = entry.HighlightedColor = entry.NonInteractableColor = color;
      entry.PressedColor = block.pressedColor;
    }
  }
}

// Takes the pressed colour from the caller instead of darkening the normal one, and leaves
// recolour entries untouched.
void ActionButton::SetColor(platform::Color normal, platform::Color light) {
  auto* button = Button();
  if (button == nullptr) return;
  platform::ColorBlock block = button->Colors();
  block.normalColor = block.highlightedColor = block.selectedColor = normal;
  block.pressedColor = light;
  button->SetColors(block);
}

// The caption is set as the button first shows, so that a screen opened during a frame is drawn in that
// frame with its captions rather than with the layout's placeholder until its starts run a frame later.
void ActionButton::OnEnable() {
  // The flag stays set when the button is disabled, so enabling it again neither subscribes twice
  // nor fetches the caption again. The subscription lives on meanwhile and keeps the caption
  // current.
  if (_listening || Blank(_localizationTag)) return;
  Localize(_localizationTag);
  localization::Localization::Shared().OnLanguageUpdated.Subscribe(this, &ActionButton::OnLanguageUpdated);
  _listening = true;
}

// The argument is not needed, as the text is looked up again by its tag.
void ActionButton::OnLanguageUpdated(std::string) { Localize(_localizationTag); }

void ActionButton::OnDestroy() {
  // Reads the cached reference rather than calling Button(), so that no component lookup starts
  // during destruction.
  if (auto* button = _button.Get()) {
    button->onClick.Listeners.Dispose();
    button->onClick.ClearBindings();
  }
  // The shared localization object would otherwise keep a subscription to a destroyed button.
  if (_listening) {
    localization::Localization::Shared().OnLanguageUpdated.Unsubscribe(this,
                                                                       &ActionButton::OnLanguageUpdated);
  }
}

void ActionButton::Describe(platform::Fields<ActionButton>& f) {
  f.Optional("_text", &ActionButton::_text)
      .Optional("_mext", &ActionButton::_mext)
      .Optional("_localizationTag", &ActionButton::_localizationTag);
}

void ButtonWithRecolor::ButtonWithRecolorEntry::Describe(platform::Fields<ButtonWithRecolorEntry>& f) {
  f.Optional("graphic", &ButtonWithRecolorEntry::Graphic)
      .Optional("interactableColor", &ButtonWithRecolorEntry::InteractableColor)
      .Optional("highlightedColor", &ButtonWithRecolorEntry::HighlightedColor)
      .Optional("pressedColor", &ButtonWithRecolorEntry::PressedColor)
      .Optional("nonInteractableColor", &ButtonWithRecolorEntry::NonInteractableColor)
      .Optional("includeChildren", &ButtonWithRecolorEntry::IncludeChildren);
}

// Calls f on the entry's graphic, or on the graphics found from its node downwards when children
// are included. Inactive ones are included, so that they have the right tint when they appear. An
// entry without a graphic is skipped.
template <class F>
void ButtonWithRecolor::ForEachTarget(const ButtonWithRecolorEntry& entry, F&& f) {
  platform::Graphic* graphic = entry.Graphic.Get();
  if (graphic == nullptr) return;
  if (!entry.IncludeChildren) {
    f(*graphic);
    return;
  }
  for (auto* g :
       graphic->OwnerNode().GetComponentsInChildren<platform::Graphic>(platform::Search::IncludeInactive)) {
    f(*g);
  }
}

void ButtonWithRecolor::Awake() {
  Button::Awake();
  // Records the starting values without painting, so that the first update sees a change only if
  // there was one.
  _isInteractable = Interactable();
  _state = State();
}

void ButtonWithRecolor::Update(const platform::FrameTime& time) {
  Button::Update(time);
  // Checks on each update too, so that a change of interactability is noticed even without a state
  // callback.
  UpdateState(false);
}

void ButtonWithRecolor::OnStateChanged(platform::SelectionState) { UpdateState(true); }

// Works in two steps: a jump to the base tint when forced or when interactability changed, then a
// fade to the colour of the current state. A forced update to Pressed thus sets InteractableColor
// first and then fades to PressedColor. The remembered values are written last, because both steps
// compare against them.
void ButtonWithRecolor::UpdateState(bool force) {
  bool interactable = Interactable();
  if (force || interactable != _isInteractable) {
    for (const auto& entry : _recolorEntries) {
      platform::Color color = interactable ? entry.InteractableColor : NonInteractableTint(entry);
      ForEachTarget(entry, [&](platform::Graphic& g) { RendererTint::Of(g).SetTint(color); });
    }
  }
  if (!force && State() == _state) {
    _isInteractable = interactable;
    return;
  }
  // A button that cannot be pressed already got its final tint above; a fade here would replace
  // it.
  if (interactable) {
    platform::ColorBlock colors = Colors();
    for (const auto& entry : _recolorEntries) {
      ForEachTarget(entry, [&](platform::Graphic& g) { ChangeColor(g, colors, entry); });
    }
  }
  _state = State();
  _isInteractable = interactable;
}

void ButtonWithRecolor::ChangeColor(platform::Graphic& g, const platform::ColorBlock& colors,
                                    const ButtonWithRecolorEntry& entry) {
  RendererTint& tint = RendererTint::Of(g);
  switch (State()) {
    case platform::SelectionState::Normal:
      // Uses the button's own fade duration, so that the tinted graphics change at the same pace
      // as the button's colour block asks.
      tint.CrossFade(entry.InteractableColor, colors.fadeDuration);
      break;
    case platform::SelectionState::Highlighted:
      tint.CrossFade(entry.HighlightedColor, colors.fadeDuration);
      break;
    case platform::SelectionState::Pressed:
      tint.CrossFade(entry.PressedColor, colors.fadeDuration);
      break;
    case platform::SelectionState::Disabled:
      // Set at once, without a fade, as in the first step of UpdateState.
      tint.SetTint(NonInteractableTint(entry));
      break;
    default:
      break;
  }
}

// The disabled look greys and darkens the icons and captions with the plate; a dim of their own under it
// would darken them twice, so they keep the face they show while the button can be pressed.
platform::Color ButtonWithRecolor::NonInteractableTint(const ButtonWithRecolorEntry& entry) const {
  return DrawsDisabledLook() ? entry.InteractableColor : entry.NonInteractableColor;
}

void ButtonWithRecolor::Describe(platform::Fields<ButtonWithRecolor>& f) {
  f.Optional("recolorEntries", &ButtonWithRecolor::_recolorEntries);
}

// Click handlers that the base call runs can read the event through Data. It is null at other
// times, and also for clicks of other buttons, which are ignored.
void CallbackButton::OnPointerClick(platform::PointerEventData& data) {
  Data = nullptr;
  if (data.button != 0) return;
  Data = &data;
  Button::OnPointerClick(data);
  // Data points at the caller's event object, so it must not be kept beyond this call.
  Data = nullptr;
}

}  // namespace orvik::gui
