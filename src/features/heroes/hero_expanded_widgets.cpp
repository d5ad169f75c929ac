/*
 * Fills and wires the small widgets of the expanded hero screen. Each follows one path: Awake
 * hooks its buttons to the widget's handlers, a SetData or Show method writes the given values
 * into the bound labels and nodes, and a click leaves as an event for whoever listens, so no hero
 * data is changed here. OnDestroy passes the same button and handler to WireClick with false to
 * undo the hookup. The confirmation popup and the star cell also keep state between calls, and
 * that state decides what a click does.
 */
#include "features/heroes/hero_expanded_widgets.h"

#include <fmt/core.h>

#include "config/heroes/hero_entries.h"
#include "features/heroes/hero_texts.h"
#include "generic/numbers/big_number.h"
#include "localization/tag_localization.h"
#include "model/heroes/hero_info.h"
#include "model/loot/loot_ui_data.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"

namespace orvik::features::heroes {

using platform::SetActive;
using platform::SetText;
using platform::WireClick;

// --- valor

void HeroExpandedUIValorWidget::Awake() {
  WireClick(_buttonU, true, this, &HeroExpandedUIValorWidget::Upgrade);
  WireClick(_buttonE, true, this, &HeroExpandedUIValorWidget::Elixir);
}

void HeroExpandedUIValorWidget::OnDestroy() {
  WireClick(_buttonU, false, this, &HeroExpandedUIValorWidget::Upgrade);
  WireClick(_buttonE, false, this, &HeroExpandedUIValorWidget::Elixir);
}

void HeroExpandedUIValorWidget::SetData(const model::HeroInfo& info, std::int32_t maxValor, bool hasBattler,
                                        std::int32_t lootCount) {
  const std::int32_t valor = info.Valor;
  // Both ways of raising valor need all four conditions. When one fails, as with valor 5 of 5, the
  // elixir and upgrade blocks go off and at most the plain line is left.
  const bool raisable =
      valor < maxValor && info.Type() == config::HeroType::DPS && hasBattler && info.IsUpgradable;
  if (raisable) {
    const bool elixir = lootCount >= 1;
    // The elixir block has its own count and bonus labels, so the plain line gives way to it. With
    // valor 0 and no elixir neither of the two shows.
    SetActive(_rootS, !elixir && valor >= 1);
    SetActive(_rootE, elixir);
    // While a further rarity exists the upgrade block stays hidden, even at the level cap. The
    // elixir has no say in it, so the upgrade and elixir blocks can stand together.
    SetActive(_rootU, info.NextRarity ? false : info.IsLevelCapped());
  } else {
    SetActive(_rootU, false);
    SetActive(_rootE, false);
    SetActive(_rootS, valor >= 1);
  }
  const std::string count = fmt::format("{}/{}", valor, maxValor);
  // Each point of valor is shown as 20 percent: valor 3 with a maximum of 5 gives 3/5 and 60%.
  // Both blocks get these texts, whichever of them is visible.
  const std::string bonus = fmt::format("{}%", valor * 20);
  SetText(_currentValorS, count);
  SetText(_currentBonusS, bonus);
  SetText(_currentValorE, count);
  SetText(_currentBonusE, bonus);
  SetText(_countE,
          texts::Format(texts::Get("HERO_EXPANDED_VALOR_POTION", "You have {0}"),
                        fmt::format("{} {}", lootCount,
                                    texts::WithTags(localization::TagLocalization::TagValorElixir))));
}

void HeroExpandedUIValorWidget::Describe(platform::Fields<HeroExpandedUIValorWidget>& f) {
  f.Optional("_rootS", &HeroExpandedUIValorWidget::_rootS)
      .Optional("_currentValorS", &HeroExpandedUIValorWidget::_currentValorS)
      .Optional("_currentBonusS", &HeroExpandedUIValorWidget::_currentBonusS)
      .Optional("_rootU", &HeroExpandedUIValorWidget::_rootU)
      .Optional("_buttonU", &HeroExpandedUIValorWidget::_buttonU)
      .Optional("_rootE", &HeroExpandedUIValorWidget::_rootE)
      .Optional("_currentValorE", &HeroExpandedUIValorWidget::_currentValorE)
      .Optional("_currentBonusE", &HeroExpandedUIValorWidget::_currentBonusE)
      .Optional("_countE", &HeroExpandedUIValorWidget::_countE)
      .Optional("_buttonE", &HeroExpandedUIValorWidget::_buttonE);
}

// --- valor confirmation

void UpdateValorPopupWidget::Awake() {
  // The handlers must be hooked once: if OnOk ran twice for one press, the reset's second question
  // would be answered without being read.
  if (_wired) return;
  _wired = true;
  WireClick(_okButton, true, this, &UpdateValorPopupWidget::OnOk);
  WireClick(_backButton, true, this, &UpdateValorPopupWidget::Close);
}

void UpdateValorPopupWidget::OnDestroy() {
  WireClick(_okButton, false, this, &UpdateValorPopupWidget::OnOk);
  WireClick(_backButton, false, this, &UpdateValorPopupWidget::Close);
}

// Opens the reset path at its first question. Both state fields are set here, so showing the popup
// again halfway through starts the questions over.
void UpdateValorPopupWidget::Show() {
  _mode = true;
  _firstStep = true;
  SetText(_text, texts::Get(StepOneKey, "Raising valor resets the hero to level 1. Go on?"));
  OwnerNode().SetActive(true);
}

// The elixir path has a single question. _firstStep is left alone because OnOk looks at it only
// when _mode is true.
void UpdateValorPopupWidget::ShowSpecial() {
  _mode = false;
  SetText(_text, texts::Get(SpecialKey, "Spend one valor elixir to raise the hero's valor?"));
  OwnerNode().SetActive(true);
}

// _mode has three states: empty while closed, true for the reset, false for the elixir. A reset
// takes two presses, the first swapping the text and returning, the second dispatching true. An
// elixir press dispatches false at once.
void UpdateValorPopupWidget::OnOk() {
  // A press that arrives after Close finds no mode and is dropped, so one answer is not dispatched
  // twice.
  if (!_mode) return;
  if (*_mode && _firstStep) {
    _firstStep = false;
    SetText(_text, texts::Get(StepTwoKey, "The hero's level, gold and stars of this run are lost. Sure?"));
    return;
  }
  // Close empties _mode, so the answer is copied out first. Closing before the dispatch also lets
  // a listener open this popup again without the new question being shut right after.
  const bool gold = *_mode;
  Close();
  UpdateValor.Dispatch(gold);
}

void UpdateValorPopupWidget::Close() {
  OwnerNode().SetActive(false);
  _mode.reset();
  _firstStep = true;
}

void UpdateValorPopupWidget::Describe(platform::Fields<UpdateValorPopupWidget>& f) {
  f.Optional("_text", &UpdateValorPopupWidget::_text)
      .Optional("_backButton", &UpdateValorPopupWidget::_backButton)
      .Optional("_okButton", &UpdateValorPopupWidget::_okButton);
}

// --- star elixir

void HeroViewStarElixirWidget::Awake() { WireClick(_btn, true, this, &HeroViewStarElixirWidget::OnClick); }
void HeroViewStarElixirWidget::OnDestroy() {
  WireClick(_btn, false, this, &HeroViewStarElixirWidget::OnClick);
}

// The level and gild lines set the current cap beside the next one, so caps of 50 and 75 appear as
// a step from 50 to 75. The damage line takes the next rarity's bonus alone, not the difference
// from the current one.
void HeroViewStarElixirWidget::SetData(const config::HeroRarityEntry& current,
                                       const config::HeroRarityEntry& next, std::int32_t lootCount) {
  SetText(_newRarityMsg,
          texts::Format(texts::Get(MsgKey, "Raise to {0} with a star elixir"), texts::RarityName(next)));
  SetText(_newMaxLvlMsg,
          texts::Format(texts::Get(MaxLevelKey, "Max level: {0} → {1}"), std::to_string(current.MaxHeroLevel),
                        std::to_string(next.MaxHeroLevel)));
  SetText(_newMaxGildMsg,
          texts::Format(texts::Get(MaxGildKey, "Max gild: {0} → {1}"), std::to_string(current.MaxGildLevel),
                        std::to_string(next.MaxGildLevel)));
  SetText(_dmgIncreaseMsg,
          texts::Format(texts::Get(DPSBonusKey, "Damage +{0}%"), texts::BonusPercent(next.DPSBonus)));
  SetText(_youHaveMsg, texts::Format(texts::Get(YouHaveKey, "You have {0}"),
                                     generic::BigNumber::Grouped(static_cast<double>(lootCount))));
}

// Inside this class the bare name SetActive finds this method and hides the platform helper of the
// same name, so the node is addressed directly.
void HeroViewStarElixirWidget::SetActive(bool value) { OwnerNode().SetActive(value); }

void HeroViewStarElixirWidget::Describe(platform::Fields<HeroViewStarElixirWidget>& f) {
  f.Optional("_newRarityMsg", &HeroViewStarElixirWidget::_newRarityMsg)
      .Optional("_newMaxLvlMsg", &HeroViewStarElixirWidget::_newMaxLvlMsg)
      .Optional("_newMaxGildMsg", &HeroViewStarElixirWidget::_newMaxGildMsg)
      .Optional("_dmgIncreaseMsg", &HeroViewStarElixirWidget::_dmgIncreaseMsg)
      .Optional("_youHaveMsg", &HeroViewStarElixirWidget::_youHaveMsg)
      .Optional("_btn", &HeroViewStarElixirWidget::_btn);
}

// --- ability row

void HeroAbilityUIItem::Awake() { WireClick(_hintButton, true, this, &HeroAbilityUIItem::OnHint); }
void HeroAbilityUIItem::OnDestroy() { WireClick(_hintButton, false, this, &HeroAbilityUIItem::OnHint); }

void HeroAbilityUIItem::SetData(const model::HeroAbilityInfo& ability) {
  // OnHint dispatches this id, so a row filled again for another ability reports the new one.
  _id = ability.ID;
  if (auto* icon = _icon.Get()) icon->SetSpriteName(ability.IsUnlocked ? "lair_level_star" : "mark_lock");
  const std::string name = texts::Get(ability.NameID, fmt::format("Ability {}", ability.ID));
  // A locked ability keeps its name, greyed, with the required level after it in smaller type. The
  // prefix and number are joined without a space, so level 25 ends in Lv.25 with the default text.
  SetText(_name, ability.IsUnlocked ? name
                                    : fmt::format("<color=#9a9088>{}</color>  <size=90%>{}{}</size>", name,
                                                  texts::Get("HERO_ABILITY_LEVEL_REQUIRED", "Lv."),
                                                  ability.LevelRequirement));
  SetText(_description, texts::WithTags(texts::Get(ability.DescriptionID)));
  // An ability without rewards has nothing to hint at, so its button is hidden.
  SetActive(_hintButton, ability.Rewards.Count() > 0);
}

void HeroAbilityUIItem::Describe(platform::Fields<HeroAbilityUIItem>& f) {
  f.Optional("_icon", &HeroAbilityUIItem::_icon)
      .Optional("_name", &HeroAbilityUIItem::_name)
      .Optional("_description", &HeroAbilityUIItem::_description)
      .Optional("_hintButton", &HeroAbilityUIItem::_hintButton);
}

// --- star cost cell

void HeroStarsUIItem::Awake() {
  // SetData and SetEmpty call Awake themselves, so a cell filled before the scene wakes it is
  // already wired. The flag turns the later call into a no-op.
  if (_wired) return;
  _wired = true;
  // Without a bound button the one on the cell's own node is used. It has to be found before
  // WireClick, and OnDestroy then unhooks that same button.
  if (!_button) _button = OwnerNode().GetComponent<platform::Button>();
  WireClick(_button, true, this, &HeroStarsUIItem::OnClick);
}
void HeroStarsUIItem::OnDestroy() { WireClick(_button, false, this, &HeroStarsUIItem::OnClick); }

void HeroStarsUIItem::SetData(std::int32_t index, const std::shared_ptr<model::LootUIItemData>& item,
                              bool owned) {
  // A null item is a valid input and means an empty place; owned is ignored for it.
  if (!item) {
    SetEmpty(index);
    return;
  }
  Awake();
  _index = index;
  _empty = false;
  _owned = owned;
  // The item's picture, where its sprite's name stood written in the place.
  if (auto* icon = _icon.Get()) {
    icon->SetSpriteName(item->SmallIcon.empty() ? item->Icon : item->SmallIcon);
    // SetEmpty switches the icon's node off, so a cell that is reused for an item must switch it
    // on again.
    icon->OwnerNode().SetActive(true);
  }
  // Of the three marks one is on at a time: owned or missing here, empty in SetEmpty. Each method
  // sets all three, so nothing lingers from the cell's last use.
  SetActive(_ownedMark, owned);
  SetActive(_missingMark, !owned);
  SetActive(_emptyMark, false);
  if (auto* b = _button.Get()) b->SetInteractable(true);
}

void HeroStarsUIItem::SetEmpty(std::int32_t index) {
  Awake();
  _index = index;
  _empty = true;
  _owned = false;
  if (auto* icon = _icon.Get()) icon->OwnerNode().SetActive(false);
  SetActive(_ownedMark, false);
  SetActive(_missingMark, false);
  SetActive(_emptyMark, true);
  if (auto* b = _button.Get()) b->SetInteractable(false);
}

void HeroStarsUIItem::OnClick() {
  // The index given to SetData goes out, not the item, so the listener must still hold the list
  // that the cells were filled from.
  if (!_empty) Clicked.Dispatch(_index);
}

void HeroStarsUIItem::Describe(platform::Fields<HeroStarsUIItem>& f) {
  f.Optional("_icon", &HeroStarsUIItem::_icon)
      .Optional("_ownedMark", &HeroStarsUIItem::_ownedMark)
      .Optional("_missingMark", &HeroStarsUIItem::_missingMark)
      .Optional("_emptyMark", &HeroStarsUIItem::_emptyMark)
      .Optional("_button", &HeroStarsUIItem::_button);
}

}  // namespace orvik::features::heroes
