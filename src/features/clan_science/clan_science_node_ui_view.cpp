/*
 * Draws the science screen from the values it is given and passes taps on, without deciding offers
 * or prices itself. SetData stores the offers and flags, switches the open, locked and completed
 * parts and hands each offer to its button. SetTimer relies on the permission stored there, so it
 * follows SetData; between full redraws SetTimerText alone keeps the countdown moving. Wire
 * connects the buttons and the popup to the view once. Widgets are optional template fields, and
 * one that is missing is skipped.
 */
#include "features/clan_science/clan_science_node_ui_view.h"

#include <fmt/format.h>

#include "config/science/science_entries.h"
#include "core/loot/loot_popup_extensions.h"
#include "generic/numbers/big_number.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/display_formats.h"
#include "gui/widgets/price_plates.h"
#include "localization/localization.h"
#include "localization/tag_localization.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "platform/widgets/slider.h"

namespace orvik::features::clan_science {

namespace {

// ScienceInfoPopup has a member of the same name that hides this function, which is why it calls
// this one by its full name.
void Show(const generic::Ref<platform::Node>& node, bool shown) {
  if (auto* n = node.Get()) n->SetActive(shown);
}

void SetText(const generic::Ref<platform::Label>& label, const std::string& text) {
  if (auto* l = label.Get()) l->SetText(text);
}

std::string Localized(std::string_view key) { return localization::Localization::Shared().GetOrKey(key); }

// A transparent text is also taken off the screen, so that its outline does not linger.
void Tint(const generic::Ref<platform::Label>& label, platform::Color color) {
  if (auto* l = label.Get()) {
    l->SetColor(color);
    l->OwnerNode().SetActive(color.a > 0);
  }
}

}  // namespace

// A locked offer gives away neither currency nor price. A price of zero leaves the currency's
// sprite standing alone, with no number after it.
std::string UpgradeButtonText(const ClanScienceUpgrade& upgrade) {
  if (!upgrade.IsUnlocked) return "???";
  std::string text = core::loot_popup::MakeTextSprite(upgrade.Currency);
  if (upgrade.Price > generic::Quad(0)) text += " " + generic::BigNumber::ShortenToString(upgrade.Price);
  return text;
}

// The button can be pressed only if the member may upgrade now, the slot is unlocked and its
// currency is usable. The points are written even for a locked slot.
void ClanScienceUpgradeButton::SetData(const ClanScienceUpgrade& upgrade, bool canUpgrade) {
  bool interactable = canUpgrade && upgrade.IsUnlocked;
  SetText(_playerPointsText, generic::BigNumber::Grouped(static_cast<double>(upgrade.PlayerSciencePoints)));
  SetText(_clanPointsText, generic::BigNumber::Grouped(static_cast<double>(upgrade.ClanSciencePoints)));
  if (upgrade.IsUnlocked) interactable = interactable && upgrade.IsAvailable;
  // The label is plain text: the only tag in it is the currency's own sprite.
  SetText(_label, UpgradeButtonText(upgrade));
  // A locked slot gets the plate for no currency, because the currency it carries is only a
  // placeholder.
  if (auto* button = _button.Get()) {
    button->SetInteractable(interactable);
    // The price stands on its currency's plate; gold and the rest keep the theme's gold button.
    gui::LayPricePlate(button->TargetGraphic(), nullptr,
                       upgrade.IsUnlocked ? upgrade.Currency : config::LootType::None,
                       platform::Color{1, 1, 1, 1}, "button");
  }
}

// The check is repeated here, so a call that reaches a disabled button sends nothing. The template
// sets _index, and the mediator expects it to count from one.
void ClanScienceUpgradeButton::OnClick() {
  if (Interactable()) UpgradeButtonClick.Dispatch(_index);
}

bool ClanScienceUpgradeButton::Interactable() const {
  const auto* button = _button.Get();
  return button && button->Interactable();
}

// The strings are the names by which a template refers to these members, so changing one means
// changing the templates that use it.
void ClanScienceUpgradeButton::Describe(platform::Fields<ClanScienceUpgradeButton>& f) {
  using B = ClanScienceUpgradeButton;
  f.Optional("_button", &B::_button)
      .Optional("_label", &B::_label)
      .Optional("_clanPointsText", &B::_clanPointsText)
      .Optional("_playerPointsText", &B::_playerPointsText)
      .Optional("_index", &B::_index)
      .Method("OnClick", &B::OnClick);
}

// One popup serves two purposes. The cooldown question offers back and reset, while the refresh
// notice offers only the OK button. The root is shown last, once the texts and buttons fit the
// type.
void ScienceInfoPopup::Show(Type type, const std::string& headerKey, const std::string& descrKey) {
  _type = type;
  SetText(_header, Localized(headerKey));
  SetText(_description, Localized(descrKey));
  const bool reset = type == Type::ResetCooldownInfo;
  ::orvik::features::clan_science::Show(_backButton, reset);
  ::orvik::features::clan_science::Show(_resetButton, reset);
  ::orvik::features::clan_science::Show(_okButton, !reset);
  // The cooldown question does not react to touches on its background; it has to be answered with
  // a button.
  if (auto* fade = _fadeBack.Get()) fade->SetInteractable(!reset);
  ::orvik::features::clan_science::Show(_root, true);
}

void ScienceInfoPopup::Hide() { ::orvik::features::clan_science::Show(_root, false); }

bool ScienceInfoPopup::Shown() const {
  const auto* root = _root.Get();
  return root && root->ActiveSelf();
}

// Show does not touch this text, so the price has to be set separately each time the cooldown
// question is opened.
void ScienceInfoPopup::SetPrice(std::int32_t resetPrice) {
  SetText(_resetText, fmt::format("{} {}", localization::TagLocalization::ReplaceTags("@bottle@"),
                                  generic::BigNumber::Grouped(static_cast<double>(resetPrice))));
}

void ScienceInfoPopup::Describe(platform::Fields<ScienceInfoPopup>& f) {
  using P = ScienceInfoPopup;
  f.Optional("_root", &P::_root)
      .Optional("_backButton", &P::_backButton)
      .Optional("_resetButton", &P::_resetButton)
      .Optional("_okButton", &P::_okButton)
      .Optional("_fadeBack", &P::_fadeBack)
      .Optional("_header", &P::_header)
      .Optional("_description", &P::_description)
      .Optional("_resetText", &P::_resetText)
      .Method("Hide", &P::Hide)
      .Method("OnResetClick", &P::OnResetClick);
}

// Both OnToggle and SetData call this, and the flag keeps a second call from subscribing again,
// which would report one tap twice. A button or popup missing on the first call is not connected
// later.
void ClanScienceNodeUIView::Wire() {
  if (_wired) return;
  _wired = true;
  for (auto& ref : _upgradeButtons)
    if (auto* button = ref.Get())
      button->UpgradeButtonClick.Subscribe(this, &ClanScienceNodeUIView::OnButtonClick);
  if (auto* popup = _lockPopup.Get()) popup->ResetClick.Subscribe(this, &ClanScienceNodeUIView::OnPopupReset);
}

// Connects on the first activation, unless SetData has come earlier.
void ClanScienceNodeUIView::OnToggle(bool isActive) {
  InteractableView::OnToggle(isActive);
  if (isActive) Wire();
}

void ClanScienceNodeUIView::SetData(const config::ScienceEntry& entry, std::int64_t progress,
                                    const ClanScienceUpgrades& upgrades, bool isUnlocked, bool canUpgrade) {
  Wire();
  SetText(_title, Localized(entry.NameID));
  SetText(_description, Localized(entry.DescriptionID));
  if (auto* logo = _logo.Get()) logo->SetSpriteName(entry.IconID);
  const std::int64_t max = entry.MaxProgress;
  // Open depends on progress alone and locked on the flag alone, so a science that is both
  // complete and locked shows both roots.
  const bool open = progress < max;
  Show(_topSeparator, open && isUnlocked);
  Show(_topButtonRoot, open && isUnlocked);
  Show(_bottomButtonsRoot, open && isUnlocked);
  Show(_lockedRoot, !isUnlocked);
  Show(_bottomSeparator, open);
  Show(_completedRoot, !open);
  // The group is made transparent and lets touches through instead of being switched off, so its
  // node stays active.
  if (auto* group = _refreshGroup.Get()) {
    const bool on = isUnlocked && canUpgrade && open;
    group->SetInteractable(on);
    group->SetBlocksRaycasts(on);
    group->SetAlpha(on ? 1.0F : 0.0F);
  }
  // These are stored before UpdateButtons, which reads them, and they remain for the SetTimer call
  // that follows.
  _upgrades = upgrades;
  _isUnlocked = isUnlocked;
  _canUpgrade = canUpgrade;
  UpdateButtons();
  // Progress beyond the maximum is cut to it: 1200 of 1000 is drawn as 1000 of 1000 with a full
  // slider. A maximum below one gives an empty slider and avoids dividing by zero.
  const std::int64_t shown = open ? progress : max;
  if (auto* slider = _progress.Get())
    slider->SetValue(
        max < 1 ? 0.0F : static_cast<float>(static_cast<double>(shown) / static_cast<double>(max)), false);
  // Points are amounts: written as every other amount is, with the player's notation.
  SetText(_progressText,
          generic::BigNumber::ShortenToString(shown) + " / " + generic::BigNumber::ShortenToString(max));
}

// While the science is locked the buttons keep their former contents, since SetData hides the
// button roots. The loop ends at the shorter list, so a template may have fewer buttons than there
// are offers.
void ClanScienceNodeUIView::UpdateButtons() {
  if (!_isUnlocked) return;
  for (std::size_t k = 0; k < _upgradeButtons.size() && k < _upgrades.size(); ++k)
    if (auto* button = _upgradeButtons[k].Get()) button->SetData(_upgrades[k], _canUpgrade);
}

// A running timer has two looks. With 90 seconds left and upgrades still allowed, it takes the
// normal colour with no hint or reset button; once they are not allowed, it takes the locked
// colour and both appear. A timer at zero, a locked science or a completed one hides everything.
void ClanScienceNodeUIView::SetTimer(bool isCompleted, bool isUnlocked, double timer, bool /*instant*/) {
  if (timer > 0 && isUnlocked && !isCompleted) {
    Tint(_timerText, _canUpgrade ? _normalTimerColor : _lockedTimerColor);
    Tint(_timerHint, _canUpgrade ? platform::Color{1, 1, 1, 0} : platform::Color{1, 1, 1, 1});
    Show(_resetCooldownButton, !_canUpgrade);
    Show(_restRoom, true);
  } else {
    Tint(_timerText, {1, 1, 1, 0});
    Tint(_timerHint, {1, 1, 1, 0});
    Show(_resetCooldownButton, false);
    Show(_restRoom, false);
  }
  SetTimerText(timer);
}

// Changes the text only, so the colours and visibility chosen by SetTimer hold while the routine
// calls this on each frame.
void ClanScienceNodeUIView::SetTimerText(double timer) {
  SetText(_timerText, gui::timer_extensions::FormatTimer(timer, false, false));
}

// The reset button is left as it is; the full redraw that the mediator makes straight afterwards
// settles it through SetTimer.
void ClanScienceNodeUIView::FadeTimerTexts() {
  Tint(_timerText, {1, 1, 1, 0});
  Tint(_timerHint, {1, 1, 1, 0});
  Show(_restRoom, false);
}

// Tags are replaced before the price goes in. Only the first placeholder, three characters long,
// is filled, and a text without one is shown unchanged.
void ClanScienceNodeUIView::SetRerollCost(std::int32_t price) {
  std::string text = localization::TagLocalization::ReplaceTags(Localized(RefreshBtnsLocKey));
  if (auto at = text.find("{0}"); at != std::string::npos)
    text.replace(at, 3, generic::BigNumber::Grouped(static_cast<double>(price)));
  SetText(_refreshPriceText, text);
}

// The price is written before the popup opens, so the cost of an earlier question is not shown.
void ClanScienceNodeUIView::ShowResetCooldownPopup(std::int32_t price) {
  if (auto* popup = _lockPopup.Get()) {
    popup->SetPrice(price);
    popup->Show(ScienceInfoPopup::Type::ResetCooldownInfo, CooldownPopupHeaderKey, CooldownPopupDescrKey);
  }
}

void ClanScienceNodeUIView::ShowRefreshInfoPopup(const std::string& headerKey, const std::string& descrKey) {
  if (auto* popup = _lockPopup.Get()) popup->Show(ScienceInfoPopup::Type::RefreshInfo, headerKey, descrKey);
}

void ClanScienceNodeUIView::HideInfoPopup() {
  if (auto* popup = _lockPopup.Get()) popup->Hide();
}

ScienceInfoPopup* ClanScienceNodeUIView::InfoPopup() const { return _lockPopup.Get(); }

// Null means either an index past the end or a button that is missing.
ClanScienceUpgradeButton* ClanScienceNodeUIView::UpgradeButton(std::size_t k) const {
  return k < _upgradeButtons.size() ? _upgradeButtons[k].Get() : nullptr;
}

// The group's own flag is not enough: it may be on while a parent node is switched off, so the
// node must be active in the hierarchy too.
bool ClanScienceNodeUIView::RefreshInteractable() const {
  const auto* group = _refreshGroup.Get();
  return group && group->Interactable() && group->OwnerNode().ActiveInHierarchy();
}

bool ClanScienceNodeUIView::ResetCooldownShown() const {
  const auto* node = _resetCooldownButton.Get();
  return node && node->ActiveSelf();
}

// A missing label and an empty one both give an empty string.
std::string ClanScienceNodeUIView::TimerText() const {
  const auto* label = _timerText.Get();
  return label ? std::string(label->Text()) : std::string();
}

std::string ClanScienceNodeUIView::ProgressText() const {
  const auto* label = _progressText.Get();
  return label ? std::string(label->Text()) : std::string();
}

platform::Color ClanScienceNodeUIView::TimerColor() const {
  const auto* label = _timerText.Get();
  return label ? label->GetColor() : platform::Color{};
}

// Since every widget here is optional, a name that no longer matches the template leaves that part
// of the screen undrawn instead of stopping it.
void ClanScienceNodeUIView::Describe(platform::Fields<ClanScienceNodeUIView>& f) {
  using V = ClanScienceNodeUIView;
  f.Optional("_title", &V::_title)
      .Optional("_description", &V::_description)
      .Optional("_logo", &V::_logo)
      .Optional("_progress", &V::_progress)
      .Optional("_progressText", &V::_progressText)
      .Optional("_topSeparator", &V::_topSeparator)
      .Optional("_topButtonRoot", &V::_topButtonRoot)
      .Optional("_bottomButtonsRoot", &V::_bottomButtonsRoot)
      .Optional("_lockedRoot", &V::_lockedRoot)
      .Optional("_bottomSeparator", &V::_bottomSeparator)
      .Optional("_completedRoot", &V::_completedRoot)
      .Optional("_refreshGroup", &V::_refreshGroup)
      .Optional("_refreshButton", &V::_refreshButton)
      .Optional("_refreshPriceText", &V::_refreshPriceText)
      .Optional("_upgradeButtons", &V::_upgradeButtons)
      .Optional("_timerText", &V::_timerText)
      .Optional("_timerHint", &V::_timerHint)
      .Optional("_resetCooldownButton", &V::_resetCooldownButton)
      .Optional("_restRoom", &V::_restRoom)
      .Optional("_lockPopup", &V::_lockPopup)
      .Optional("_normalTimerColor", &V::_normalTimerColor)
      .Optional("_lockedTimerColor", &V::_lockedTimerColor)
      .Method("OnRefreshClick", &V::OnRefreshClick)
      .Method("OnResetCooldownClick", &V::OnResetCooldownClick);
}

}  // namespace orvik::features::clan_science
