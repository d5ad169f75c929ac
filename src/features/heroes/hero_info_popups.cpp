/*
 * Shows the hero information popup and the greeting of new heroes, and opens both. The presenter
 * and the command gather config, frame and callbacks into an args object and hand it to the popup
 * manager; the popup's OnShow then writes it into the bound parts. Clicks in the information popup
 * go back through the callbacks in its args, which it holds until Close. The greeting command also
 * holds gameplay input from before its first popup until no popup is visible.
 */
#include "features/heroes/hero_info_popups.h"

#include <fmt/core.h>

#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "features/heroes/hero_cells.h"
#include "features/heroes/hero_texts.h"
#include "generic/numbers/big_number.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/heroes/hero_data.h"
#include "model/heroes/hero_frame_registry.h"
#include "model/heroes/heroes_profile_interface.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/templates/instantiate.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::features::heroes {

using platform::SetActive;
using platform::SetText;
using platform::WireClick;

// --- ability row

void HeroInfoAbilityItem::Awake() {
  if (_wired) return;
  _wired = true;
  WireClick(_hintButton, true, this, &HeroInfoAbilityItem::OnHintClick);
}

void HeroInfoAbilityItem::OnDestroy() {
  WireClick(_hintButton, false, this, &HeroInfoAbilityItem::OnHintClick);
}

void HeroInfoAbilityItem::SetData(const model::HeroAbilityInfo& info,
                                  std::function<void(std::int32_t)> onClick) {
  _id = info.ID;
  // Replaces the callback of the row's last use. It may be empty, which OnHintClick checks before
  // calling.
  _hintClicked = std::move(onClick);
  SetActive(_hintRoot, info.Rewards.Count() > 0);
  SetText(_name, texts::Get(info.NameID, fmt::format("Ability {}", info.ID)));
  SetText(_description, texts::WithTags(texts::Get(info.DescriptionID)));
}

void HeroInfoAbilityItem::OnHintClick() {
  if (_hintClicked) _hintClicked(_id);
}

void HeroInfoAbilityItem::Describe(platform::Fields<HeroInfoAbilityItem>& f) {
  f.Optional("_name", &HeroInfoAbilityItem::_name)
      .Optional("_description", &HeroInfoAbilityItem::_description)
      .Optional("_hintRoot", &HeroInfoAbilityItem::_hintRoot)
      .Optional("_hintButton", &HeroInfoAbilityItem::_hintButton);
}

// --- hero info

HeroInfoAbilityItem* HeroInfoUIPopup::CloneRow() {
  // The first row is the pattern, and its copy goes under the same parent. Null means that no row
  // was added, which callers must treat as a reason to stop. The list holds plain pointers and
  // does not own the rows.
  auto* first = _item.Get();
  if (!first || !first->OwnerNode().Parent()) return nullptr;
  platform::Node& copy = platform::Instantiate(first->OwnerNode(), first->OwnerNode().Parent());
  auto* row = copy.GetComponent<HeroInfoAbilityItem>();
  if (row) _scrollItems.push_back(row);
  return row;
}

void HeroInfoUIPopup::Init() {
  if (_wired) return;
  _wired = true;
  if (auto* first = _item.Get()) {
    _scrollItems.push_back(first);
    // The pattern row counts too, so a full preload leaves 1 + 9 = 10 rows. SetAbilities adds more
    // when a hero needs them.
    for (std::size_t i = 0; i < PreloadCount; ++i) {
      if (!CloneRow()) break;
    }
  }
  if (auto* portrait = _heroPortrait.Get()) portrait->AllowCrown = true;
  WireClick(_buyButton, true, this, &HeroInfoUIPopup::Buy);
  WireClick(_backButton, true, this, &HeroInfoUIPopup::OnBack);
  WireClick(_fadeButton, true, this, &HeroInfoUIPopup::OnBack);
}

void HeroInfoUIPopup::OnDestroy() {
  WireClick(_buyButton, false, this, &HeroInfoUIPopup::Buy);
  WireClick(_backButton, false, this, &HeroInfoUIPopup::OnBack);
  WireClick(_fadeButton, false, this, &HeroInfoUIPopup::OnBack);
}

void HeroInfoUIPopup::OnShow(std::shared_ptr<HeroInfoUIPopupArgs> args) {
  // Kept past this call because Buy and OnAbilityClick read the callbacks from it at click time.
  _args = args;
  if (!args || !args->Entry) return;
  const config::HeroConfigEntry& entry = *args->Entry;
  SetText(_heroName, texts::HeroName(entry));
  SetText(_heroDamage, generic::BigNumber::ShortenToString(args->BaseDps, false));
  if (auto* picture = _heroDamageIcon.Get())
    picture->SetSpriteName(texts::ElementSprite(entry.BaseElement, false));
  if (auto* portrait = _heroPortrait.Get()) portrait->SetHero(entry.ID, args->FrameData);
  // The presence of the callback is what offers the purchase; there is no separate flag.
  SetActive(_buyButton, static_cast<bool>(args->OnBuyClick));
  SetAbilities(args->AbilityInfos);
  if (auto* content = Content()) {
    content->SetActive(true);
    if (platform::Node* dialog = _dialog.Get())
      _stand.Stand(*content, *dialog,
                   _fadeButton.Get() != nullptr ? &_fadeButton.Get()->OwnerNode() : nullptr, _wideScale);
  }
}

void HeroInfoUIPopup::SetAbilities(const std::vector<model::HeroAbilityInfo>& abilities) {
  // Rows are added but never removed. With 10 rows, 12 abilities clone two more. The break
  // matters: when cloning fails the list stops growing and the loop would not end.
  while (_scrollItems.size() < abilities.size()) {
    if (!CloneRow()) break;
  }
  // Runs over the rows, not the abilities, so leftovers from a longer list are hidden: 4 abilities
  // in 12 rows switch off the last 8. If cloning fell short, the abilities beyond the last row are
  // not shown.
  for (std::size_t i = 0; i < _scrollItems.size(); ++i) {
    const bool shown = i < abilities.size();
    _scrollItems[i]->OwnerNode().SetActive(shown);
    if (shown) _scrollItems[i]->SetData(abilities[i], [this](std::int32_t id) { OnAbilityClick(id); });
  }
}

void HeroInfoUIPopup::OnAbilityClick(std::int32_t abilityId) {
  if (_args && _args->OnHintClick) _args->OnHintClick(abilityId);
}

// The callback runs before Close, since Close drops the args that hold it.
void HeroInfoUIPopup::Buy() {
  if (_args && _args->OnBuyClick) _args->OnBuyClick();
  Close();
}

void HeroInfoUIPopup::Close() {
  // Releases the args and the callbacks in them, so a late click on a row or on the buy button
  // finds nothing to call.
  _args.reset();
  ui::Popup::Close();
}

void HeroInfoUIPopup::Describe(platform::Fields<HeroInfoUIPopup>& f) {
  f.Optional("_heroPortrait", &HeroInfoUIPopup::_heroPortrait)
      .Optional("_heroName", &HeroInfoUIPopup::_heroName)
      .Optional("_heroDamageIcon", &HeroInfoUIPopup::_heroDamageIcon)
      .Optional("_heroDamage", &HeroInfoUIPopup::_heroDamage)
      .Optional("_item", &HeroInfoUIPopup::_item)
      .Optional("_backButton", &HeroInfoUIPopup::_backButton)
      .Optional("_buyButton", &HeroInfoUIPopup::_buyButton)
      .Optional("_fadeButton", &HeroInfoUIPopup::_fadeButton)
      .Optional("_dialog", &HeroInfoUIPopup::_dialog)
      .Optional("_wideScale", &HeroInfoUIPopup::_wideScale);
}

// --- new hero

void NewHeroUIPopup::Init() {
  if (_wired) return;
  _wired = true;
  WireClick(_button, true, this, &NewHeroUIPopup::OnButton);
}

void NewHeroUIPopup::OnShow(std::shared_ptr<NewHeroUIPopupArgs> args) {
  if (!args) return;
  // The hero's name fills the placeholder of the greeting; the default handed in for the name is
  // built from the config id, such as Hero 12.
  SetText(_textUnderFrame,
          texts::Format(texts::Get(NewHeroTextKey, "{0} joins your party!"),
                        texts::Get(args->NameID, fmt::format("Hero {}", args->Info.ConfigId))));
  if (auto* portrait = _heroPortrait.Get()) portrait->SetHero(args->Info.ConfigId, args->FrameData);
}

void NewHeroUIPopup::Describe(platform::Fields<NewHeroUIPopup>& f) {
  f.Optional("_textUnderFrame", &NewHeroUIPopup::_textUnderFrame)
      .Optional("_heroPortrait", &NewHeroUIPopup::_heroPortrait)
      .Optional("_button", &NewHeroUIPopup::_button);
}

void ShowNewHeroPopupCommand::Execute(std::vector<std::int32_t> ids) {
  // Returns before input is held, so an empty list neither blocks gameplay nor starts a routine.
  if (ids.empty()) return;
  GameplayController->ToggleInteraction(false, this);
  for (std::int32_t id : ids) {
    auto entry = HeroesConfig->GetHeroEntry(id);
    // An id without a config entry is skipped and the rest are still greeted. If all are skipped,
    // the routine below still runs and gives input back.
    if (!entry) continue;
    // An owned hero is framed from its present state, any other from its config entry. Where the
    // registry has no frame, a default one is used so that the greeting still appears.
    const model::HeroData* hero = HeroesProfile->IsHeroPresent(id) ? HeroesProfile->GetHeroData(id) : nullptr;
    std::optional<HeroFrameData> frame = hero ? HeroFrameRegistry->GetFrameSpriteData(*hero)
                                              : HeroFrameRegistry->GetFrameSpriteData(entry.get(), false);
    PopupManager->ShowPopup<NewHeroUIPopup>(std::make_shared<NewHeroUIPopupArgs>(
        PortraitInfoOf(*entry), entry->NameID, frame.value_or(HeroFrameData{})));
  }
  // Execute returns while the popups are still up. The routine goes on using this command's
  // dependencies in later frames, so the command has to outlive it.
  RoutineExecutor->StartRoutine(Retained(WaitForPopups()));
}

void HeroPopupsPresenter::ShowHeroInfo(std::shared_ptr<const model::HeroInfoPopupArgs> args) {
  // Without an entry there is no hero to describe, so no popup is opened.
  if (!args || !args->Entry) return;
  auto popup = std::make_shared<HeroInfoUIPopupArgs>();
  popup->Entry = args->Entry;
  popup->BaseDps = args->BaseDps;
  popup->AbilityInfos = args->AbilityInfos;
  // The frame comes from the config entry and not from the player's profile, so an owned hero's
  // present rarity and stars are not looked up here.
  popup->FrameData = HeroFrameRegistry->GetFrameSpriteData(args->Entry.get(), true).value_or(HeroFrameData{});
  popup->OnHintClick = args->OnHintClick;
  popup->OnBuyClick = args->OnBuyClick;
  PopupManager->ShowPopup<HeroInfoUIPopup>(std::move(popup), {}, true);
}

// Looks once per frame for any visible popup, not just the greetings, so another popup left open
// prolongs the hold. Input is then given back with the same this that Execute passed when taking
// it.
generic::Steps ShowNewHeroPopupCommand::WaitForPopups() {
  while (PopupManager->AnyPopupVisible()) co_yield generic::NextFrame();
  GameplayController->ToggleInteraction(true, this);
}

}  // namespace orvik::features::heroes
