/*
 * Runs the switch rows, the language chooser and the quality chooser of the settings screen. Each
 * widget subscribes to its buttons in Awake, releases them in OnDestroy, and passes a tap on as
 * its own event without changing a setting. A switch row remembers its last state so that it can
 * rewrite its texts when the language changes. The language chooser builds its entries on first
 * need and keeps them in the order of its language list, so one index serves the list, the entries
 * and the selection.
 */
#include "features/settings/screen/settings_widgets.h"

#include <algorithm>

#include "engine/language/language_utils.h"
#include "engine/text/invariant_case.h"
#include "gui/sprites/sprite_manager.h"
#include "localization/localization.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/toggle.h"

namespace orvik::features::settings {

namespace {

// Looks the key up in the shared localization at the time of the call and returns a copy, so a
// text must be fetched again after the language changes.
std::string TextOf(const std::string& key) {
  return std::string(localization::Localization::Shared().Get(key));
}

}  // namespace

// ---- SettingsToggleBlock ----

void SettingsToggleBlock::Awake() {
  // A button named by the template wins; otherwise the one on the row's own node is taken. This
  // has to come before the wiring, which uses the reference.
  if (!_button.Get()) _button = OwnerNode().GetComponent<platform::Button>();
  platform::WireClick(_button, true, this, &SettingsToggleBlock::OnButtonClick);
  localization::Localization::Shared().OnLanguageUpdated.Please(true, this,
                                                                &SettingsToggleBlock::OnLanguageChanged);
}

// Removes exactly what Awake added. The localization is shared rather than owned by the row, so a
// subscription left there would still point at the destroyed row.
void SettingsToggleBlock::OnDestroy() {
  platform::WireClick(_button, false, this, &SettingsToggleBlock::OnButtonClick);
  localization::Localization::Shared().OnLanguageUpdated.Please(false, this,
                                                                &SettingsToggleBlock::OnLanguageChanged);
}

void SettingsToggleBlock::Set(bool isOn) {
  // The state is an optional, so a fresh row differs from both values: the first Set(false)
  // compares empty with false, finds them unequal and draws the "off" look. A second Set(false)
  // returns here.
  if (_state == isOn) return;
  _state = isOn;
  Apply();
}

void SettingsToggleBlock::Apply() {
  // A language change can arrive before the first Set; with no state there is no look to choose,
  // and the row keeps the template's content.
  if (!_state) return;
  const bool on = *_state;
  const std::string& picture = on ? _iconOn : _iconOff;
  // An empty sprite name or key means "leave it alone", not "clear it". With a key for "on" but
  // none for "off", switching from on to off keeps the "on" text in place. The header and the
  // description below follow the same rule.
  if (platform::CanvasImage* icon = _icon.Get(); icon != nullptr && !picture.empty())
    icon->SetSpriteName(picture);
  const std::string& header = on ? _keyOn : _keyOff;
  if (!header.empty()) platform::SetText(_header, TextOf(header));
  const std::string& description = on ? _descOn : _descOff;
  if (!description.empty()) platform::SetText(_description, TextOf(description));
}

void SettingsToggleBlock::OnButtonClick() { OnClick.Dispatch(); }

// The language passed in is not needed, because Apply reads the texts from the shared
// localization. It is called directly since Set would return early on an unchanged state.
void SettingsToggleBlock::OnLanguageChanged(std::string /*language*/) { Apply(); }

void SettingsToggleBlock::Describe(platform::Fields<SettingsToggleBlock>& f) {
  f.Optional("_button", &SettingsToggleBlock::_button)
      .Optional("_icon", &SettingsToggleBlock::_icon)
      .Required("_header", &SettingsToggleBlock::_header)
      .Optional("_description", &SettingsToggleBlock::_description)
      .Optional("iconOn", &SettingsToggleBlock::_iconOn)
      .Optional("iconOff", &SettingsToggleBlock::_iconOff)
      .Optional("keyOn", &SettingsToggleBlock::_keyOn)
      .Optional("keyOff", &SettingsToggleBlock::_keyOff)
      .Optional("descOn", &SettingsToggleBlock::_descOn)
      .Optional("descOff", &SettingsToggleBlock::_descOff);
}

// ---- SettingsLanguagePopup ----

void SettingsLanguageEntry::Bind(SettingsLanguagePopup* popup, int index) {
  // The index is the entry's position in the popup's language list, and the popup is held through
  // a Ref, so a tap on an entry with no popup does nothing.
  _popup = popup;
  _index = index;
}

void SettingsLanguageEntry::OnClick() {
  if (SettingsLanguagePopup* popup = _popup.Get()) popup->SelectIndex(_index);
}

void SettingsLanguageEntry::Describe(platform::Fields<SettingsLanguageEntry>& f) {
  f.Method("OnClick", &SettingsLanguageEntry::OnClick);
}

void SettingsLanguagePopup::Awake() {
  platform::WireClick(_okButton, true, this, &SettingsLanguagePopup::OnOkClick);
  platform::WireClick(_cancelButton, true, this, &SettingsLanguagePopup::OnCancelClick);
}

void SettingsLanguagePopup::OnDestroy() {
  platform::WireClick(_okButton, false, this, &SettingsLanguagePopup::OnOkClick);
  platform::WireClick(_cancelButton, false, this, &SettingsLanguagePopup::OnCancelClick);
}

void SettingsLanguagePopup::Build() {
  // Existing entries mean the list is already built, so Show and SelectIndex can both call this
  // freely. If the list node or the cell template is missing nothing is built, and a later call
  // tries again.
  if (!_entries.empty() || !_list.Get() || !_entryCell) return;
  // Clears whatever the template placed in the list, so that only the entries made below remain.
  platform::DestroyChildren(_list.Get());
  for (std::size_t i = 0; i < _languageStrings.size(); ++i) {
    platform::Node& entry = _entryCell.Instantiate(_list.Get());
    if (auto* label = entry.GetComponentInChildren<platform::Label>())
      label->SetText(engine::LanguageUtils::GetLanguageTitle(_languageStrings[i]));
    // Its flag beside its name, the one the local chat of its language wears; none where there is none.
    if (platform::Node* flag = entry.Find("_flag")) {
      // The language string is lowered before the lookup, and the code found is lowered again for
      // the sprite name: a code "EN" gives "flag_en". A language without a code gives an empty
      // name.
      const std::string* code =
          engine::LanguageUtils::LocalesToLangs().Find(engine::ToLowerInvariant(_languageStrings[i]));
      const std::string sprite = code != nullptr ? "flag_" + engine::ToLowerInvariant(*code) : std::string();
      auto* image = flag->GetComponent<platform::CanvasImage>();
      // The flag shows only if the node has an image, the language has a code and the sprite
      // exists. The tests stop at the first failure, so no sprite is looked up under an empty
      // name.
      const bool known =
          image != nullptr && !sprite.empty() && gui::SpriteManager::FindSprite(sprite, false) != nullptr;
      if (known) image->SetSpriteName(sprite);
      flag->SetActive(known);
    }
    if (auto* bound = entry.GetComponent<SettingsLanguageEntry>()) bound->Bind(this, static_cast<int>(i));
    // Added once per language, even when the cell has no label or flag, so that entry i always
    // stands for language i.
    _entries.emplace_back(&entry);
  }
}

void SettingsLanguagePopup::Show() {
  // Showing marks no entry; the caller uses Select to mark the language in force.
  platform::SetActive(_root, true);
  Build();
}

void SettingsLanguagePopup::Hide() { platform::SetActive(_root, false); }

bool SettingsLanguagePopup::IsShown() const {
  const platform::Node* root = _root.Get();
  return root != nullptr && root->ActiveSelf();
}

void SettingsLanguagePopup::Select(const std::string& language) {
  const std::string wanted = engine::ToLowerInvariant(language);
  // Index 0 is the fallback for a language not in the list. With the list "en", "de", "fr", asking
  // for "DE" gives 1 and asking for "es" gives 0. With an empty list SelectIndex rejects the 0,
  // and no event is raised.
  int index = 0;
  for (std::size_t i = 0; i < _languageStrings.size(); ++i)
    if (engine::ToLowerInvariant(_languageStrings[i]) == wanted) {
      index = static_cast<int>(i);
      break;
    }
  SelectIndex(index);
}

void SettingsLanguagePopup::SelectIndex(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= _languageStrings.size()) return;
  // Makes sure the entries exist, so a language can be marked before the popup has been shown.
  Build();
  _selected = index;
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    platform::Node* entry = _entries[i].Get();
    if (!entry) continue;
    const bool chosen = static_cast<int>(i) == index;
    if (auto* background = entry->GetComponent<platform::Graphic>())
      background->SetColor(chosen ? _selectedBackgroundColor : _backgroundColor);
    if (auto* label = entry->GetComponentInChildren<platform::Label>())
      label->SetColor(chosen ? _selectedTextColor : _textColor);
  }
  // Raised last, so a listener already finds the new SelectedIndex and colours. It is also raised
  // for a choice made by code through Select and when the same entry is chosen again, so listeners
  // must bear repeats.
  LanguageListClicked.Dispatch(_languageStrings[static_cast<std::size_t>(index)]);
}

// Carries no language and does not close the popup. The listener relies on the last
// LanguageListClicked or on SelectedIndex, and calls Hide itself.
void SettingsLanguagePopup::OnOkClick() { LanguageOkClicked.Dispatch(); }

void SettingsLanguagePopup::OnCancelClick() { LanguageCancelClicked.Dispatch(); }

void SettingsLanguagePopup::Describe(platform::Fields<SettingsLanguagePopup>& f) {
  f.Required("_root", &SettingsLanguagePopup::_root)
      .Optional("_title", &SettingsLanguagePopup::_title)
      .Required("_list", &SettingsLanguagePopup::_list)
      .Required("entryCell", &SettingsLanguagePopup::_entryCell)
      .Required("_okButton", &SettingsLanguagePopup::_okButton)
      .Required("_cancelButton", &SettingsLanguagePopup::_cancelButton)
      .Required("languageStrings", &SettingsLanguagePopup::_languageStrings)
      .Optional("backgroundColor", &SettingsLanguagePopup::_backgroundColor)
      .Optional("selectedBackgroundColor", &SettingsLanguagePopup::_selectedBackgroundColor)
      .Optional("textColor", &SettingsLanguagePopup::_textColor)
      .Optional("selectedTextColor", &SettingsLanguagePopup::_selectedTextColor);
}

// ---- QualityPopup ----

void QualityPopup::Awake() { platform::WireClick(_okButton, true, this, &QualityPopup::OnOkClick); }

void QualityPopup::OnDestroy() { platform::WireClick(_okButton, false, this, &QualityPopup::OnOkClick); }

void QualityPopup::SetLevel(int level) {
  // The very low switch is kept out of the choice, and the normal one is made visible whatever the
  // template says.
  platform::SetActive(_veryLow, false);
  platform::SetActive(_normal, true);
  // Level 2 turns low off, normal on and high off. A level outside 1 to 3, such as 0, leaves all
  // three off.
  if (auto* t = _low.Get()) t->SetIsOn(level == 1, false);
  if (auto* t = _normal.Get()) t->SetIsOn(level == 2, false);
  if (auto* t = _high.Get()) t->SetIsOn(level == 3, false);
}

void QualityPopup::Show() { platform::SetActive(_root, true); }

void QualityPopup::Hide() { platform::SetActive(_root, false); }

void QualityPopup::OnOkClick() {
  auto on = [](const generic::Ref<platform::Toggle>& t) { return t.Get() != nullptr && t.Get()->IsOn(); };
  // Tested from low to high, so if several switches were on the lowest would win: low and high
  // together give 1. A missing switch counts as off, and with none on the result is 0. The popup
  // stays open until Hide is called.
  Apply.Dispatch(on(_low) ? 1 : on(_normal) ? 2 : on(_high) ? 3 : 0);
}

void QualityPopup::Describe(platform::Fields<QualityPopup>& f) {
  f.Required("_root", &QualityPopup::_root)
      .Optional("_veryLow", &QualityPopup::_veryLow)
      .Required("_low", &QualityPopup::_low)
      .Required("_normal", &QualityPopup::_normal)
      .Required("_high", &QualityPopup::_high)
      .Required("_okButton", &QualityPopup::_okButton)
      .Method("OnOkClick", &QualityPopup::OnOkClick);
}

}  // namespace orvik::features::settings
