/*
 * Fills and shows the ascension dialogue, which has two faces under one root: the ritual itself,
 * and the hint that says why it is closed. Show picks the face, writes its texts and turns the
 * root on; Hide and both answers turn it off again. Initialize has to supply the name key before
 * Show, because the enabled face puts that name into its second line. The countdown text comes
 * separately through UpdateAscensionCooldown, while Show decides whether its label is visible.
 */
#include "ui/hud/abilities/ascension_popup.h"

#include <cmath>

#include "gui/widgets/display_formats.h"
#include "localization/localization.h"
#include "localization/tag_localization.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"

namespace orvik::ui {

using platform::SetActive;
using platform::SetText;

namespace {

const localization::Localization& Texts() { return localization::Localization::Shared(); }

std::string Localized(std::string_view key) { return Texts().GetOrKey(key); }

}  // namespace

void AscensionPopup::Show(AscensionDialogueType type, generic::Quad heroSoulsCount, generic::Quad dpsBonus,
                          bool showAbilityIcon, bool onCooldown) {
  // Any type but AscensionEnabled gets the hint face, Undefined included.
  const bool enabled = type == AscensionDialogueType::AscensionEnabled;
  SetActive(_enabledRoot, enabled);
  SetActive(_disabledRoot, !enabled);
  // The bonus is a fraction and is cut, not rounded, to whole percents: 0.256 becomes 25.6 and
  // shows as "25%". Both faces use the same text.
  const double percent = std::trunc(static_cast<double>(dpsBonus * generic::Quad(100)));
  const std::string bonus =
      Texts().Format(AscensionDPSBonus, {std::to_string(static_cast<long long>(percent)) + "%"});
  if (enabled) {
    SetText(_flavorText1, Localized(AscensionFlavorDialogue1));
    SetText(_flavorText2, Texts().Format(onCooldown ? AscensionCooldownDialogue : AscensionFlavorDialogue2,
                                         {Localized(_nameKey)}));
    SetText(_bonusText, bonus);
    std::string souls = gui::count_extensions::LootCountString(heroSoulsCount, config::LootType::Soul);
    // The soul tag is added to the amount before formatting, so ReplaceTags has to run on the
    // finished sentence to find it.
    SetText(_promptText, localization::TagLocalization::ReplaceTags(Texts().Format(
                             AscensionPromt, {souls + localization::TagLocalization::TagSoul.data()})));
    SetActive(_enabledIconRoot, showAbilityIcon);
    // While the ritual cools down the countdown takes over and the accept button goes, which
    // leaves cancelling as the answer.
    SetActive(_timerText, onCooldown);
    SetActive(_acceptButton, !onCooldown);
    SetText(_acceptCaption, Localized(AscensionAccept));
  } else {
    SetText(_hintTitle, Localized(AscensionHintTitle));
    SetText(_hintText, Localized(type == AscensionDialogueType::UpgradeHero ? AscensionHintUpgrade
                                                                            : AscensionHintHeroDisabled));
    SetText(_hintBonusText, bonus);
    SetActive(_disabledIconRoot, showAbilityIcon);
    // An earlier Show during a cooldown may have hidden the button, which both faces share, so it
    // is turned on again here.
    SetActive(_acceptButton, true);
    SetText(_acceptCaption, Localized(AscensionHintAccept));
  }
  // The root comes last, so the dialogue appears with its texts already in place.
  SetActive(_root, true);
}

void AscensionPopup::UpdateAscensionCooldown(float seconds) {
  SetText(_timerText, gui::timer_extensions::FormatTimer(seconds, true, true));
}

void AscensionPopup::Hide() { SetActive(_root, false); }

bool AscensionPopup::Shown() const {
  auto* root = _root.Get();
  return root != nullptr && root->ActiveSelf();
}

std::string AscensionPopup::TimerText() const {
  auto* label = _timerText.Get();
  return label ? std::string(label->Text()) : std::string();
}

void AscensionPopup::Answer(bool accepted) {
  // Hiding before the dispatch lets a listener open the dialogue again from its handler without
  // having it closed straight after.
  Hide();
  AscensionDialogueButtonClicked.Dispatch(accepted);
}

void AscensionPopup::Describe(platform::Fields<AscensionPopup>& f) {
  f.Optional("_root", &AscensionPopup::_root)
      .Optional("_enabledRoot", &AscensionPopup::_enabledRoot)
      .Optional("_disabledRoot", &AscensionPopup::_disabledRoot)
      .Optional("_enabledIconRoot", &AscensionPopup::_enabledIconRoot)
      .Optional("_disabledIconRoot", &AscensionPopup::_disabledIconRoot)
      .Optional("_acceptButton", &AscensionPopup::_acceptButton)
      .Optional("_flavorText1", &AscensionPopup::_flavorText1)
      .Optional("_flavorText2", &AscensionPopup::_flavorText2)
      .Optional("_promptText", &AscensionPopup::_promptText)
      .Optional("_bonusText", &AscensionPopup::_bonusText)
      .Optional("_timerText", &AscensionPopup::_timerText)
      .Optional("_hintTitle", &AscensionPopup::_hintTitle)
      .Optional("_hintText", &AscensionPopup::_hintText)
      .Optional("_hintBonusText", &AscensionPopup::_hintBonusText)
      .Optional("_acceptCaption", &AscensionPopup::_acceptCaption)
      .Method("OnAcceptClick", &AscensionPopup::OnAcceptClick)
      .Method("OnCancelClick", &AscensionPopup::OnCancelClick);
}

}  // namespace orvik::ui
