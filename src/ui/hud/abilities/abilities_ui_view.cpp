/*
 * Draws the abilities panel from the records it is given and passes button presses on through
 * signals. Initialize stores the records and maps each ability type to its button; later calls
 * find the button or the record by type. SetButtonState turns an ability's state and timers into
 * text, colours and overlay fill. A long press is answered from the stored records, so
 * RefreshAbilityInfo has to keep them current. Scene references are optional and are checked
 * before use.
 */
#include "ui/hud/abilities/abilities_ui_view.h"

#include <fmt/format.h>

#include "gui/sprites/image_bind.h"
#include "localization/localization.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "ui/hud/abilities/ability_button.h"
#include "ui/hud/abilities/ascension_popup.h"
#include "ui/hud/hud_ability_timers.h"
#include "ui/popups/bank_confirmation_popup.h"

namespace orvik::ui {

using config::AbilityType;
using model::AbilityState;
using platform::SetText;

// One set of unit words for the whole class. Localize refills it and FormatTimer reads it, so a
// new language needs Localize before the next timer text.
AbilityTimerWords AbilitiesUIView::_words;

namespace {

std::string Localized(std::string_view key) { return localization::Localization::Shared().GetOrKey(key); }

// An empty text counts as missing, so a timer still gets a short unit when the key has no
// translation.
std::string LocalizedOr(std::string_view key, std::string fallback) {
  const std::string& text = localization::Localization::Shared().Get(key);
  return text.empty() ? fallback : text;
}

}  // namespace

void AbilityInfoItem::SetInfo(const model::AbilityInfo& info, const std::string& heroName,
                              std::int32_t heroLevel) {
  // Stored ahead of the entry check, so Refresh can find this item by type even when the record
  // carries no entry.
  _type = info.Type();
  // SetPanel may have blanked this item as a spare, so its graphics are switched on again.
  SetGraphicsVisible(true);
  if (!info.Entry) return;
  if (auto* icon = _icon.Get()) icon->SetSpriteName(info.Entry->IconID);
  SetText(_name, Localized(info.Entry->NameID));
  SetText(_description, Localized(info.Entry->DescriptionID));
  // An ability that no hero grants has no one to name: the line stays empty rather than reading
  // "unlocked by at level 0".
  if (heroName.empty()) {
    SetText(_unlockedBy, {});
    return;
  }
  SetText(_unlockedBy,
          localization::Localization::Shared().Format(UnlockedByKey, {heroName, std::to_string(heroLevel)}));
}

// Switches the graphics and leaves the nodes' active flags alone. Inactive children are included,
// so a part that is activated later already has the right setting.
void AbilityInfoItem::SetGraphicsVisible(bool visible) {
  for (auto* graphic :
       OwnerNode().GetComponentsInChildren<platform::Graphic>(platform::Search::IncludeInactive))
    graphic->SetEnabled(visible);
}

void AbilityInfoItem::Describe(platform::Fields<AbilityInfoItem>& f) {
  f.Optional("_icon", &AbilityInfoItem::_icon)
      .Optional("_name", &AbilityInfoItem::_name)
      .Optional("_unlockedBy", &AbilityInfoItem::_unlockedBy)
      .Optional("_description", &AbilityInfoItem::_description);
}

void AbilitiesInfoPopup::SetVisible(bool visible) {
  if (auto* root = _root.Get()) root->SetActive(visible);
}

bool AbilitiesInfoPopup::Visible() const {
  auto* root = _root.Get();
  return root != nullptr && root->ActiveSelf();
}

// Items are filled by position. With 8 records and 10 items, items 0 to 7 show a record and items
// 8 and 9 are blanked; records beyond the last item are not shown.
void AbilitiesInfoPopup::SetPanel(const std::vector<AbilityUIData>& datas) {
  for (std::size_t i = 0; i < _items.size(); ++i) {
    auto* item = _items[i].Get();
    if (!item) continue;
    if (i < datas.size()) {
      item->SetInfo(datas[i].info, datas[i].heroName, datas[i].heroLevel);
    } else {
      item->SetGraphicsVisible(false);
    }
  }
}

// Finds the item by the type that an earlier SetInfo gave it, so SetPanel has to come first. A
// type that no item holds changes nothing.
void AbilitiesInfoPopup::Refresh(const model::AbilityInfo& info, const std::string& heroName,
                                 std::int32_t heroLevel) {
  for (auto& ref : _items) {
    auto* item = ref.Get();
    if (item && item->Type() == info.Type()) {
      item->SetInfo(info, heroName, heroLevel);
      return;
    }
  }
}

void AbilitiesInfoPopup::Describe(platform::Fields<AbilitiesInfoPopup>& f) {
  f.Optional("_items", &AbilitiesInfoPopup::_items)
      .Optional("_root", &AbilitiesInfoPopup::_root)
      .Method("OnBackClick", &AbilitiesInfoPopup::OnBackClick);
}

std::string AbilitiesUIView::FormatTimer(double totalSeconds) {
  return FormatAbilityTimer(totalSeconds, _words);
}

void AbilitiesUIView::Localize() {
  _words.hours = LocalizedOr("HOURS", "h");
  _words.minutes = LocalizedOr("MINUTES", "m");
  _words.seconds = LocalizedOr("SECONDS", "s");
}

void AbilitiesUIView::OnInitialize() {
  Localize();
  InteractableView::OnInitialize();
  for (auto& ref : _buttons) {
    auto* button = ref.Get();
    if (!button) continue;
    button->Clicked.Subscribe(this, &AbilitiesUIView::OnButtonClicked);
    // Long presses are answered inside the view from the stored records, without asking the
    // mediator.
    button->LongTimePressEnter.Subscribe(this, &AbilitiesUIView::OnLongPressEnter);
    button->LongTimePressExit.Subscribe(this, &AbilitiesUIView::OnLongPressExit);
  }
  ShowItemInfo(false);
  if (auto* info = _infoPopup.Get()) info->Hide();
  if (auto* ascension = _ascensionPopup.Get()) ascension->Hide();
  if (auto* confirmation = _confirmationPopup.Get()) confirmation->Hide();
}

void AbilitiesUIView::SetResetCooldownsVisible(bool isVisible) {
  if (auto* button = _resetCooldownsButton.Get()) button->SetActive(isVisible);
}

bool AbilitiesUIView::ResetCooldownsVisible() const {
  auto* button = _resetCooldownsButton.Get();
  return button != nullptr && button->ActiveSelf();
}

BankConfirmationUIPopup* AbilitiesUIView::ConfirmationPopup() const { return _confirmationPopup.Get(); }

void AbilitiesUIView::Initialize(std::vector<AbilityUIData> datas) {
  _datas = std::move(datas);
  // Built on the first call and then kept. If two buttons have the same type, the later one in the
  // list replaces the earlier.
  if (_buttonsByType.empty())
    for (auto& ref : _buttons)
      if (auto* button = ref.Get()) _buttonsByType[button->Type()] = ref;
  for (const AbilityUIData& data : _datas) {
    AbilityButton* button = ButtonOf(data.info.Type());
    if (!button) continue;
    button->Initialize(data.info);
    // Buttons start without the doubled mark; the mediator sets it afterwards through
    // SetDoubleEffectVisible.
    SetButtonState(data.info, AbilityType::Undefined, false, data.disabled);
  }
  if (auto* info = _infoPopup.Get()) {
    info->SetPanel(_datas);
    info->Hide();
  }
  ShowItemInfo(false);
  if (auto* ascension = _ascensionPopup.Get()) {
    // The popup takes its name key from the ascension record, so without such a record or its
    // entry it is only hidden.
    for (const AbilityUIData& data : _datas)
      if (data.info.Type() == AbilityType::Ascension && data.info.Entry)
        ascension->Initialize(data.info.Entry->NameID);
    ascension->Hide();
  }
}

// The unnamed parameter, the last used ability, has no effect on the drawing. A locked ability
// counts as not running whatever its state, so it shows no timer.
void AbilitiesUIView::SetButtonState(const model::AbilityInfo& info, AbilityType, bool doubleEffect,
                                     bool isDisabled) {
  AbilityButton* button = ButtonOf(info.Type());
  if (!button) return;
  const AbilityState state = info.State;
  const bool locked = info.Locked;
  const bool running = !locked && state != AbilityState::Default;
  // The state picks which timer is shown; a locked or ready ability formats 0.
  const double seconds =
      running ? (state == AbilityState::Activated ? info.ActiveTimer : info.CooldownTimer) : 0;
  const bool timerEnabled = !isDisabled && running;
  platform::Color timerColor, overlayColor;
  bool clockwise;
  double fill = 0;
  // An ability of no duration, or of no cooldown beyond it, shows its overlay empty rather than
  // dividing by zero.
  if (state == AbilityState::Activated) {
    timerColor = _activeTimerColor;
    overlayColor = _activeOverlayColor;
    clockwise = true;
    // The overlay grows as the timer falls: 30 of 30 seconds gives 0, and 12 of 30 gives 1 - 0.4 =
    // 0.6.
    if (timerEnabled && info.Duration > 0) fill = 1 - info.ActiveTimer / info.Duration;
  } else {
    timerColor = _cooldownTimerColor;
    overlayColor = _cooldownOverlayColor;
    clockwise = false;
    // Cooldown includes the active time, so that part is taken off first. With a cooldown of 300
    // and a duration of 30, the rest is 270, and a timer of 135 fills half the overlay.
    const double rest = info.Cooldown - info.Duration;
    if (timerEnabled && rest > 0) fill = info.CooldownTimer / rest;
  }
  // The first flag holds only for an unlocked, ready ability that is not disabled; the third also
  // holds for a locked one. The clamp covers a timer longer than its span, where 280 / 270 would
  // give more than 1.
  button->SetValues(!locked && state == AbilityState::Default && !isDisabled, timerEnabled,
                    state != AbilityState::Default || locked, isDisabled, FormatTimer(seconds), timerColor,
                    overlayColor, clockwise, static_cast<float>(std::clamp(fill, 0.0, 1.0)));
  button->SetDoubleEffect(doubleEffect);
}

// The type's number selects the sprite, so 3 gives "ability_3_mini". A number outside 1 to 8 hides
// the hint and leaves the last sprite name in place.
void AbilitiesUIView::SetCooldownAbilityHint(AbilityType type) {
  const auto number = static_cast<std::int32_t>(type);
  const bool shown = number >= 1 && number <= 8;
  if (auto* root = _cooldownHintRoot.Get()) root->SetActive(shown);
  if (auto* hint = _cooldownHint.Get()) {
    if (shown) hint->SetSpriteName(fmt::format("ability_{}_mini", number));
    // The root, where there is one, shows and hides the hint; without it the hint's own node is
    // switched. CooldownHintShown reads them in the same order.
    if (!_cooldownHintRoot) hint->OwnerNode().SetActive(shown);
  }
}

bool AbilitiesUIView::CooldownHintShown() const {
  if (auto* root = _cooldownHintRoot.Get()) return root->ActiveSelf();
  auto* hint = _cooldownHint.Get();
  return hint != nullptr && hint->OwnerNode().ActiveSelf();
}

std::string AbilitiesUIView::CooldownHintSprite() const {
  auto* hint = _cooldownHint.Get();
  return hint ? hint->SpriteName() : std::string();
}

void AbilitiesUIView::SetDoubleEffectVisible(bool isVisible) {
  for (auto& ref : _buttons)
    if (auto* button = ref.Get()) button->SetDoubleEffect(isVisible);
}

void AbilitiesUIView::SetPanelPosition(float position) {
  auto* panel = _buttonsPanel.Get();
  if (!panel) return;
  auto& rect = platform::RectTransform::Of(*panel);
  // Home is read once, before the panel is first moved here. Read later, it would already contain
  // a shift, and the offsets would add up.
  if (!_panelHomeKnown) {
    _panelHome = rect.AnchoredPosition();
    _panelHomeKnown = true;
  }
  rect.SetAnchoredPosition(_panelHome + (1 - std::clamp(position, 0.0F, 1.0F)) * _slideOffset);
}

// Replaces a record that Initialize stored; a type without one is ignored. The info popup is
// refreshed too, while the button is left to SetButtonState.
void AbilitiesUIView::RefreshAbilityInfo(const AbilityUIData& data) {
  for (AbilityUIData& stored : _datas) {
    if (stored.info.Type() != data.info.Type()) continue;
    stored = data;
    if (auto* info = _infoPopup.Get()) info->Refresh(data.info, data.heroName, data.heroLevel);
    return;
  }
}

void AbilitiesUIView::SetInfoPanelVisible(bool isVisible) {
  if (auto* info = _infoPopup.Get()) info->SetVisible(isVisible);
}

// The item is filled before it is shown, so it never appears with the previous ability's text.
// Without a record for the type it is not opened.
void AbilitiesUIView::OnLongPressEnter(AbilityType type) {
  for (const AbilityUIData& data : _datas) {
    if (data.info.Type() != type) continue;
    if (auto* item = _itemInfoPopup.Get()) item->SetInfo(data.info, data.heroName, data.heroLevel);
    ShowItemInfo(true);
    return;
  }
}

void AbilitiesUIView::OnLongPressExit() { ShowItemInfo(false); }

void AbilitiesUIView::ShowItemInfo(bool shown) {
  if (auto* item = _itemInfoPopup.Get()) item->OwnerNode().SetActive(shown);
}

bool AbilitiesUIView::ItemInfoShown() const {
  auto* item = _itemInfoPopup.Get();
  return item != nullptr && item->OwnerNode().ActiveSelf();
}

AscensionPopup* AbilitiesUIView::GetAscensionPopup() const { return _ascensionPopup.Get(); }
AbilitiesInfoPopup* AbilitiesUIView::InfoPopup() const { return _infoPopup.Get(); }
HudAbilityTimers* AbilitiesUIView::Timers() const { return _timers.Get(); }
AbilityInfoItem* AbilitiesUIView::ItemInfo() const { return _itemInfoPopup.Get(); }

// Once the map exists it alone decides, and a type not in it gives null. Before that the button
// list is searched and the last match wins, the same choice the map makes for duplicates.
AbilityButton* AbilitiesUIView::ButtonOf(AbilityType type) const {
  auto found = _buttonsByType.find(type);
  if (found != _buttonsByType.end()) return found->second.Get();
  AbilityButton* last = nullptr;
  for (auto& ref : _buttons)
    if (auto* button = ref.Get(); button && button->Type() == type) last = button;
  return _buttonsByType.empty() ? last : nullptr;
}

// Each field is optional, so a template may leave out any part; this is why the methods above
// check their references. The strings are the names a template uses and have to stay in step with
// it.
void AbilitiesUIView::Describe(platform::Fields<AbilitiesUIView>& f) {
  f.Optional("_buttonsPanel", &AbilitiesUIView::_buttonsPanel)
      .Optional("_buttons", &AbilitiesUIView::_buttons)
      .Optional("_itemInfoPopup", &AbilitiesUIView::_itemInfoPopup)
      .Optional("_cooldownHint", &AbilitiesUIView::_cooldownHint)
      .Optional("_cooldownHintRoot", &AbilitiesUIView::_cooldownHintRoot)
      .Optional("_timers", &AbilitiesUIView::_timers)
      .Optional("_ascensionPopup", &AbilitiesUIView::_ascensionPopup)
      .Optional("_infoPopup", &AbilitiesUIView::_infoPopup)
      .Optional("_confirmationPopup", &AbilitiesUIView::_confirmationPopup)
      .Optional("_resetCooldownsButton", &AbilitiesUIView::_resetCooldownsButton)
      .Optional("slideOffset", &AbilitiesUIView::_slideOffset)
      .Optional("cooldownTimerColor", &AbilitiesUIView::_cooldownTimerColor)
      .Optional("activeTimerColor", &AbilitiesUIView::_activeTimerColor)
      .Optional("cooldownOverlayColor", &AbilitiesUIView::_cooldownOverlayColor)
      .Optional("activeOverlayColor", &AbilitiesUIView::_activeOverlayColor)
      .Method("OnHideClick", &AbilitiesUIView::OnHideClick)
      .Method("OnInfoClick", &AbilitiesUIView::OnInfoClick)
      .Method("OnResetCooldownsClick", &AbilitiesUIView::OnResetCooldownsClick);
}

}  // namespace orvik::ui
