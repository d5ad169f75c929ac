// The parts of the settings screen: a switch row that shows one of two looks, the language chooser
// and the render-quality chooser. They show state and raise events; the mediator decides.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::platform {
class Button;
class CanvasImage;
class Label;
class Node;
class Toggle;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::settings {

// One row of the settings: a picture, a header and a description, each in its "on" or "off" form;
// the picture's forms are the names of the sprites it shows.
class SettingsToggleBlock final : public platform::Component {
 public:
  generic::Enevt<> OnClick;

  // Shows the state; nothing happens when it is already shown.
  void Set(bool isOn);
  const std::optional<bool>& State() const { return _state; }
  platform::Button* Button() const { return _button.Get(); }

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<SettingsToggleBlock>& f);

 private:
  void Apply();
  void OnButtonClick();
  void OnLanguageChanged(std::string language);

  generic::Ref<platform::Button> _button;
  generic::Ref<platform::CanvasImage> _icon;
  generic::Ref<platform::Label> _header;
  generic::Ref<platform::Label> _description;
  std::string _iconOn;
  std::string _iconOff;
  std::string _keyOn;
  std::string _keyOff;
  std::string _descOn;
  std::string _descOff;
  std::optional<bool> _state;
};

class SettingsLanguagePopup;

// One language of the chooser; a tap marks it.
class SettingsLanguageEntry final : public platform::Component {
 public:
  void Bind(SettingsLanguagePopup* popup, int index);
  void OnClick();
  static void Describe(platform::Fields<SettingsLanguageEntry>& f);

 private:
  generic::Ref<SettingsLanguagePopup> _popup;
  int _index = 0;
};

// The language chooser: one entry a language of `_languageStrings`, the chosen one marked.
class SettingsLanguagePopup final : public platform::Component {
 public:
  generic::Enevt<> LanguageCancelClicked;
  generic::Enevt<> LanguageOkClicked;
  generic::Enevt<std::string> LanguageListClicked;

  void Show();
  void Hide();
  bool IsShown() const;
  // Marks the entry of that language (without regard to case), the first when it has none, and
  // raises the choice.
  void Select(const std::string& language);
  // Marks entry `index` and raises its language.
  void SelectIndex(int index);
  int SelectedIndex() const { return _selected; }
  const std::vector<std::string>& Languages() const { return _languageStrings; }

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<SettingsLanguagePopup>& f);

 private:
  void Build();
  void OnOkClick();
  void OnCancelClick();

  generic::Ref<platform::Node> _root;
  generic::Ref<platform::Label> _title;
  generic::Ref<platform::Node> _list;
  platform::TemplateRef _entryCell;
  generic::Ref<platform::Button> _okButton;
  generic::Ref<platform::Button> _cancelButton;
  std::vector<std::string> _languageStrings;
  platform::Color _backgroundColor;
  platform::Color _selectedBackgroundColor;
  platform::Color _textColor;
  platform::Color _selectedTextColor;
  std::vector<generic::Ref<platform::Node>> _entries;
  int _selected = -1;
};

// The render-quality chooser of the mobile editions: low, normal or high.
class QualityPopup final : public platform::Component {
 public:
  // The level chosen: 0 none, 1 low, 2 normal, 3 high.
  generic::Enevt<int> Apply;

  // Each of the three switches is on exactly when it is that level.
  void SetLevel(int level);
  void Show();
  void Hide();
  void OnOkClick();

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<QualityPopup>& f);

 private:
  generic::Ref<platform::Node> _root;
  generic::Ref<platform::Toggle> _veryLow;
  generic::Ref<platform::Toggle> _low;
  generic::Ref<platform::Toggle> _normal;
  generic::Ref<platform::Toggle> _high;
  generic::Ref<platform::Button> _okButton;
};

}  // namespace orvik::features::settings
