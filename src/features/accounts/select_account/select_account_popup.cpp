/*
 * Fills the two account cards and turns a press into a confirmed choice. OnShow gives each card
 * its data and a callback, a press reaches Choose with the card's index, and the confirmation's
 * buttons then report or drop it. The index waits in _pending between the two steps, and the
 * callback in _result is used up by the first confirmation.
 */
#include "features/accounts/select_account/select_account_popup.h"

#include <cstdio>
#include <utility>

#include "gui/sprites/image_bind.h"
#include "localization/localization.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "ui/models/ui_helper.h"
#include "ui/screens/widgets/player_portrait.h"

namespace orvik::features::accounts {

namespace {

// A label whose reference is empty is skipped, so a card fills whatever parts it has.
void SetText(const generic::Ref<platform::Label>& label, const std::string& text) {
  if (platform::Label* l = label.Get()) l->SetText(text);
}

void ShowNode(const generic::Ref<platform::Node>& node, bool on) {
  if (platform::Node* n = node.Get()) n->SetActive(on);
}

}  // namespace

std::string SelectAccountPopupElement::BattlesText(std::int32_t won, std::int32_t fought) {
  // The cast comes before the division, which would otherwise cut to whole numbers: 1 won of 3
  // gives "1 (33.3%)". With no battles fought the share is 0.0, which avoids dividing by zero.
  const double percent = fought < 1 ? 0.0 : static_cast<double>(won) / fought * 100.0;
  // Large enough for the widest share: 2147483647 won of 1 fought prints 214748364700.0, 14
  // characters.
  char share[32];
  std::snprintf(share, sizeof share, "%.1f", percent);
  return std::to_string(won) + " (" + share + "%)";
}

// The flag current picks the title and is passed on to the portrait; the rest is filled alike for
// both cards.
void SelectAccountPopupElement::SetupData(const SelectAccountData& data, bool current,
                                          std::function<void()> onSelect) {
  _onSelect = std::move(onSelect);
  const localization::Localization& texts = localization::Localization::Shared();
  SetText(_title,
          texts.Get(current ? "POPUP_SELECT_PROFILE_TITLE_CURRENT" : "POPUP_SELECT_PROFILE_TITLE_FOUNDED"));
  SetText(_nickname, ui::UIHelper::Literal(data.PlayerInfo.Nickname));
  if (gui::ImageBind* flag = _flag.Get()) flag->SetSpriteName(data.PlayerInfo.BindFlag);
  if (ui::PlayerPortrait* portrait = _portrait.Get())
    portrait->Setup(data.PlayerInfo.Avatar.get(), false, current);
  SetText(_realmName, texts.Format(RealmNameKey, {data.RealmName}));
  // The count appears only from two profiles on. The group is switched on every call, so a card
  // filled again does not keep the earlier state.
  ShowNode(_profilesGroup, data.AccountCount > 1);
  if (data.AccountCount > 1)
    SetText(_profilesText, texts.Format(AccountProfilesKey, {std::to_string(data.AccountCount)}));
  // Both conditions matter: a status whose config entry was not found has no name to show. A
  // missing icon becomes an empty sprite name.
  const bool vip = data.Player.VipStatus > 0 && data.VipName.has_value();
  ShowNode(_vipGroup, vip);
  if (vip) {
    SetText(_vipLabel, texts.Get(*data.VipName));
    if (gui::ImageBind* icon = _vipIcon.Get()) icon->SetSpriteName(data.VipIcon.value_or(""));
  }
  SetText(_level, std::to_string(data.Player.MaxReachedLevel));
  SetText(_ascensions, std::to_string(data.Player.AscensionCount));
  SetText(_battles, BattlesText(data.Player.PVPBattlesWon, data.Player.PVPBattlesFought));
}

void SelectAccountPopupElement::OnCardClick() {
  if (_onSelect) _onSelect();
}

// The strings are the names the fields and the click method are bound under. The compiler does not
// compare them with the members, so a rename has to keep both in step.
void SelectAccountPopupElement::Describe(platform::Fields<SelectAccountPopupElement>& f) {
  f.Method("OnCardClick", &SelectAccountPopupElement::OnCardClick)
      .Required("_title", &SelectAccountPopupElement::_title)
      .Required("_portrait", &SelectAccountPopupElement::_portrait)
      .Required("_nickname", &SelectAccountPopupElement::_nickname)
      .Required("_flag", &SelectAccountPopupElement::_flag)
      .Required("_realmName", &SelectAccountPopupElement::_realmName)
      .Required("_profilesGroup", &SelectAccountPopupElement::_profilesGroup)
      .Required("_profilesText", &SelectAccountPopupElement::_profilesText)
      .Required("_vipGroup", &SelectAccountPopupElement::_vipGroup)
      .Required("_vipLabel", &SelectAccountPopupElement::_vipLabel)
      .Required("_vipIcon", &SelectAccountPopupElement::_vipIcon)
      .Required("_level", &SelectAccountPopupElement::_level)
      .Required("_ascensions", &SelectAccountPopupElement::_ascensions)
      .Required("_battles", &SelectAccountPopupElement::_battles);
}

void SelectAccountPopup::OnShow(std::shared_ptr<SelectAccountPopupArgs> args) {
  // Set before the check for missing arguments, so a popup shown without them does not keep the
  // callback of an earlier showing.
  _result = args ? args->Result : nullptr;
  _pending.reset();
  ShowNode(_content, true);
  ShowNode(_confirmation, false);
  if (!args) return;
  if (SelectAccountPopupElement* card = _currentCard.Get())
    card->SetupData(args->CurrentAccount, true, [this] { Choose(0); });
  if (SelectAccountPopupElement* card = _otherCard.Get())
    card->SetupData(args->OtherAccount, false, [this] { Choose(1); });
}

// Reports nothing yet. Choosing again before confirming replaces the pending index.
void SelectAccountPopup::Choose(int index) {
  _pending = index;
  ShowNode(_confirmation, true);
}

// Drops only the pending card; _result stays, so the player can choose again.
void SelectAccountPopup::OnNoClick() {
  _pending.reset();
  ShowNode(_confirmation, false);
}

void SelectAccountPopup::OnYesClick() {
  // Ignores a confirmation with no card pending, such as a second press of the button.
  if (!_pending) return;
  const bool keepCurrent = *_pending == 0;
  _pending.reset();
  ShowNode(_confirmation, false);
  // The choice is reported once.
  std::function<void(bool)> result = std::move(_result);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly. The call
  // goes through the local copy, which stays alive even if the callback leads to OnClose.
  _result = nullptr;
  if (result) result(keepCurrent);
}

// Letting go of the callback also releases what it captured.
void SelectAccountPopup::OnClose() {
  _pending.reset();
  _result = nullptr;
}

void SelectAccountPopup::Describe(platform::Fields<SelectAccountPopup>& f) {
  f.Method("OnYesClick", &SelectAccountPopup::OnYesClick)
      .Method("OnNoClick", &SelectAccountPopup::OnNoClick)
      .Required("_content", &SelectAccountPopup::_content)
      .Required("_currentCard", &SelectAccountPopup::_currentCard)
      .Required("_otherCard", &SelectAccountPopup::_otherCard)
      .Required("_confirmation", &SelectAccountPopup::_confirmation);
}

}  // namespace orvik::features::accounts
