#pragma once

#include <string>
#include <vector>

#include "generic/handlers/handler.h"
#include "generic/lifetime/ref.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"

namespace orvik::platform {
class Graphic;
class Label;
class RectTransform;
}  // namespace orvik::platform

namespace orvik::gui {

// The wrapper through which screens drive a button on the same node: its caption (plain or rich,
// optionally localised by a fixed key that follows language changes), its interactable flag, one
// click subscription per action and its tints.
class ActionButton final : public platform::Component {
 public:
  generic::Ref<platform::Label> _text;
  generic::Ref<platform::Label> _mext;
  std::string _localizationTag;

  platform::Button* Button() const;
  platform::RectTransform& Transform() const;
  // The rich label's text, else the plain one's, else empty.
  std::string Text() const;
  bool Interactable() const;
  void SetInteractable(bool interactable);
  // Adds the action to the click listeners once, however often it is called.
  void Subscribe(const generic::Handler<>& action);
  void Localize(const std::string& tag);
  void SetupText(const std::string& text);
  // Normal, highlighted and selected become `color`, pressed a quarter darker; with
  // `includeRecolorEntries` a recolouring button's entries take them too, from its next change.
  void SetColor(platform::Color color, bool includeRecolorEntries);
  void SetColor(platform::Color normal, platform::Color light);

  void OnEnable() override;
  void OnDestroy() override;

  static void Describe(platform::Fields<ActionButton>& f);

 private:
  void OnLanguageUpdated(std::string language);

  mutable generic::Ref<platform::Button> _button;
  bool _listening = false;
};

// A button that also tints further graphics (icons, captions) by its state and interactable flag. One
// that draws the disabled look leaves them in their interactable tint while it cannot be pressed: the look
// dims them with the plate.
class ButtonWithRecolor final : public platform::Button {
 public:
  struct ButtonWithRecolorEntry {
    generic::Ref<platform::Graphic> Graphic;
    platform::Color InteractableColor = platform::colors::White;
    platform::Color HighlightedColor = platform::colors::White;
    platform::Color PressedColor = platform::colors::White;
    platform::Color NonInteractableColor = platform::colors::White;
    bool IncludeChildren = false;
    static void Describe(platform::Fields<ButtonWithRecolorEntry>& f);
  };

  std::vector<ButtonWithRecolorEntry> _recolorEntries;

  const std::vector<ButtonWithRecolorEntry>& RecolorEntries() const { return _recolorEntries; }
  std::vector<ButtonWithRecolorEntry>& MutableRecolorEntries() { return _recolorEntries; }
  void UpdateState(bool force);
  void ChangeColor(platform::Graphic& g, const platform::ColorBlock& colors,
                   const ButtonWithRecolorEntry& entry);

  void Awake() override;
  void Update(const platform::FrameTime& time) override;

  static void Describe(platform::Fields<ButtonWithRecolor>& f);

 protected:
  void OnStateChanged(platform::SelectionState state) override;

 private:
  template <class F>
  void ForEachTarget(const ButtonWithRecolorEntry& entry, F&& f);
  platform::Color NonInteractableTint(const ButtonWithRecolorEntry& entry) const;

  bool _isInteractable = true;
  platform::SelectionState _state = platform::SelectionState::Normal;
};

// A button whose click listeners can read the pointer event of the click being handled; clicks of
// any button but the primary one raise nothing.
class CallbackButton final : public platform::Button {
 public:
  platform::PointerEventData* Data = nullptr;
  void OnPointerClick(platform::PointerEventData& data) override;
};

}  // namespace orvik::gui
