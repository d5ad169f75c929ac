/*
 * Turns hero and account data into texts, sprites, tints and active flags on widgets wired in by
 * name through the Describe methods. The widget refs may be empty, and such widgets are skipped.
 * The list row and the detail view both take their button's look from LookOf, by way of ApplyLook,
 * so a state reads the same in both. The detail view is filled in two parts: Show sets what the
 * config fixes, UpdateHeroExpanded what changes with the level. Hero clicks go out through
 * callbacks that the owner may set, while the account panel's clicks store a decision that its
 * routine polls.
 */
#include "onboarding/clicker/tiny_clicker_hero_views.h"

#include "generic/numbers/big_number.h"
#include "gui/sprites/image_bind.h"
#include "localization/small_localization.h"
#include "localization/tag_localization.h"
#include "onboarding/tiny/tiny_avatars.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "ui/models/ui_helper.h"

namespace orvik::onboarding {

namespace {

std::string Localized(std::string_view key) { return localization::SmallLocalization::Shared().Get(key); }
std::string Short(Quad value) { return generic::BigNumber::ShortenToString(value); }

// A template, so that one helper serves any widget type with a SetText method.
template <class T>
void SetText(const generic::Ref<T>& label, const std::string& text) {
  if (auto* l = label.Get()) l->SetText(text);
}

void SetSprite(const generic::Ref<gui::ImageBind>& bind, const std::string& sprite) {
  if (auto* b = bind.Get()) b->SetSpriteName(sprite);
}

// The image is switched off unless a texture comes back, so an earlier hero's picture does not
// stay on show. A missing name is not looked up. A name of only spaces and tabs is looked up when
// blankCounts is true, as in the detail view, and not when it is false, as in the list row.
void ShowAvatar(const generic::Ref<platform::RawImage>& image, TinyClickerAvatars* avatars,
                const std::optional<std::string>& name, bool blankCounts) {
  platform::RawImage* raw = image.Get();
  if (!raw) return;
  platform::Texture* texture = nullptr;
  bool ask = name && (blankCounts || name->find_first_not_of(" \t") != std::string::npos);
  if (ask && avatars) texture = avatars->GetTexture(*name);
  raw->OwnerNode().SetActive(texture != nullptr);
  if (texture) raw->SetTexture(texture);
}

// The two tints are passed in because each view has its own pair; the look only says which of them
// applies.
void ApplyLook(TinyHeroState state, const generic::Ref<platform::Button>& button,
               const generic::Ref<platform::CanvasImage>& tint, const generic::Ref<platform::Label>& text,
               platform::Color get, platform::Color upg) {
  HeroButtonLook look = LookOf(state);
  if (auto* b = button.Get()) b->SetInteractable(look.Interactable);
  if (auto* t = tint.Get()) t->SetColor(look.Upgrade ? upg : get);
  SetText(text, Localized(look.Key));
}

}  // namespace

// Only Ownable and Upgradable can be pressed. Owned has the caption and tint of an upgrade but a
// locked button, and the default, which also takes Hidden, shows a locked hire button. The braces
// fill Key, Upgrade and Interactable in that order, so {"HERO_LEVEL_UP", true, false} means
// upgrade tint, not pressable.
HeroButtonLook LookOf(TinyHeroState state) {
  switch (state) {
    case TinyHeroState::Ownable:
      return {"HERO_HIRE", false, true};
    case TinyHeroState::Owned:
      return {"HERO_LEVEL_UP", true, false};
    case TinyHeroState::Upgradable:
      return {"HERO_LEVEL_UP", true, true};
    default:
      return {"HERO_HIRE", false, false};
  }
}

void TinyClickerHeroItem::SetData(const TinyClickerHero& hero, TinyClickerAvatars* avatars,
                                  const GetRarityFunc& getRarity) {
  // Set before the return for hidden heroes, so Id() is right for a hidden row too. The config is
  // read here for every state and must not be null.
  _id = hero.Config->Id;
  OwnerNode().SetActive(hero.State != TinyHeroState::Hidden);
  if (hero.State == TinyHeroState::Hidden) return;
  const TinyClickerHeroConfig& config = *hero.Config;
  SetText(_name, Localized(config.Name));
  SetSprite(_icon, config.Icon);
  // The first element of the rarity tuple is the frame's sprite; without a lookup function the
  // frame keeps the sprite it has.
  if (getRarity) SetSprite(_frame, std::get<0>(getRarity(config.Rarity)));
  ShowAvatar(_avatar, avatars, config.Avatar, false);
  SetText(_priceText, Short(hero.Price));
  SetText(_levelText, std::to_string(hero.Level));
  // A hero at level 0 shows the base value from its config; from level 1 on the row shows the
  // hero's current value.
  SetText(_dpsText, Short(hero.Level < 1 ? config.Dps : hero.Dps));
  SetSprite(_attackType, config.Type == config::HeroType::ClickDamage ? _dpcSprite : _dpsSprite);
  ApplyLook(hero.State, _button, _buttonColor, _buttonText, _getColor, _upgColor);
  // The row has room for the first ability only. The check is needed because front() on an empty
  // list is undefined.
  if (!config.Abilities.empty()) {
    SetSprite(_tinyAbilityIcon, config.Abilities.front()->Icon);
    SetText(_tinyAbilityLevel, std::to_string(config.Abilities.front()->Level));
  }
}

// Without a button the result is a default Rect, which callers have to allow for.
Rect TinyClickerHeroItem::ButtonPosition() const {
  return _button.Get() ? Rect(&platform::RectTransform::Of(_button->OwnerNode())) : Rect();
}

// Overrides the press state that came from the hero's state, until the next SetData applies that
// state again.
void TinyClickerHeroItem::SetButtonEnabled(bool value) {
  if (auto* b = _button.Get()) b->SetInteractable(value);
}

// Hands over the id, so one handler can serve all rows.
void TinyClickerHeroItem::OnButtonClick() {
  if (LevelButtonClicked) LevelButtonClicked(_id);
}

void TinyClickerHeroItem::OnPortraitClick() {
  if (PortraitButtonClicked) PortraitButtonClicked(_id);
}

// The keys are the names a template uses, so renaming one breaks the link to it. Some differ from
// the member: the colours and the two attack sprites have keys without the underscore.
void TinyClickerHeroItem::Describe(platform::Fields<TinyClickerHeroItem>& f) {
  f.Optional("_name", &TinyClickerHeroItem::_name)
      .Optional("_button", &TinyClickerHeroItem::_button)
      .Optional("_buttonColor", &TinyClickerHeroItem::_buttonColor)
      .Optional("_buttonText", &TinyClickerHeroItem::_buttonText)
      .Optional("_icon", &TinyClickerHeroItem::_icon)
      .Optional("_avatar", &TinyClickerHeroItem::_avatar)
      .Optional("_frame", &TinyClickerHeroItem::_frame)
      .Optional("_priceText", &TinyClickerHeroItem::_priceText)
      .Optional("_levelText", &TinyClickerHeroItem::_levelText)
      .Optional("_dpsText", &TinyClickerHeroItem::_dpsText)
      .Optional("getColor", &TinyClickerHeroItem::_getColor)
      .Optional("upgColor", &TinyClickerHeroItem::_upgColor)
      .Optional("_attackType", &TinyClickerHeroItem::_attackType)
      .Optional("dpcSprite", &TinyClickerHeroItem::_dpcSprite)
      .Optional("dpsSprite", &TinyClickerHeroItem::_dpsSprite)
      .Optional("_tinyAbilityIcon", &TinyClickerHeroItem::_tinyAbilityIcon)
      .Optional("_tinyAbilityLevel", &TinyClickerHeroItem::_tinyAbilityLevel)
      .Method("OnButtonClick", &TinyClickerHeroItem::OnButtonClick)
      .Method("OnPortraitClick", &TinyClickerHeroItem::OnPortraitClick);
}

// The caller decides whether the ability is unlocked. Tags are replaced after the lookup, since
// they stand in the localized description and not in its key.
void TinyClickerAbilityItem::SetData(const TinyClickerAbilityConfig& ability, bool isUnlocked) {
  SetSprite(_icon, ability.Icon);
  SetText(_name, Localized(ability.Name));
  SetText(_descr, localization::TagLocalization::ReplaceTags(Localized(ability.Descr)));
  if (auto* root = _lockRoot.Get()) root->SetActive(!isUnlocked);
  // The needed level is appended to the caption, so an ability of level 25 ends in " 25". An
  // unlocked ability leaves the text alone, as its lock root has just been switched off.
  if (!isUnlocked)
    SetText(_lock, Localized("HERO_ABILITY_LEVEL_REQUIRED") + " " + std::to_string(ability.Level));
}

void TinyClickerAbilityItem::Describe(platform::Fields<TinyClickerAbilityItem>& f) {
  f.Optional("_icon", &TinyClickerAbilityItem::_icon)
      .Optional("_name", &TinyClickerAbilityItem::_name)
      .Optional("_descr", &TinyClickerAbilityItem::_descr)
      .Optional("_lock", &TinyClickerAbilityItem::_lock)
      .Optional("_lockRoot", &TinyClickerAbilityItem::_lockRoot);
}

void TinyClickerHeroExpanded::Hide() {
  if (auto* root = _root.Get()) root->SetActive(false);
}

// Fills the part that does not depend on the level. Numbers, button and ability rows are left as
// they were, so UpdateHeroExpanded has to be called as well for a complete view.
void TinyClickerHeroExpanded::Show(const TinyClickerHero& data, TinyClickerAvatars* avatars,
                                   const TinyRarityView& rarity) {
  if (auto* root = _root.Get()) root->SetActive(true);
  const TinyClickerHeroConfig& config = *data.Config;
  SetSprite(_icon, config.Icon);
  SetSprite(_frame, std::get<0>(rarity));
  ShowAvatar(_avatar, avatars, config.Avatar, true);
  SetText(_name, Localized(config.Name));
  SetText(_descr, Localized(config.Descr));
  SetText(_rarity, Localized(std::get<1>(rarity)));
}

void TinyClickerHeroExpanded::UpdateHeroExpanded(const TinyClickerHero& data, Quad, Quad) {
  SetText(_dps, Short(data.Dps));
  SetText(_nextDps, Short(data.NextDps));
  ApplyLook(data.State, _button, _buttonColor, _buttonText, _buttonGetColor, _buttonUpgColor);
  SetText(_buttonPrice, Short(data.Price));
  // Reads as "12 / 600" for a hero of level 12 with a limit of 600.
  SetText(_level, std::to_string(data.Level) + " / " + std::to_string(data.LevelLimit));
  // One icon serves both the current and the next value, as the attack type does not change with
  // the level.
  const std::string& icon =
      data.Config->Type == config::HeroType::ClickDamage ? _dpcIconSprite : _dpsIconSprite;
  SetSprite(_dpsIcon, icon);
  SetSprite(_nextDpsIcon, icon);
  platform::Node* root = _abilitiesRoot.Get();
  // Without a parent node or a row template no rows can be made; everything above has been updated
  // by then.
  if (!root || !_abilityItemPrefab) return;
  const auto& abilities = data.Config->Abilities;
  for (std::size_t i = 0; i < abilities.size(); ++i) {
    // Rows are kept and reused. After a hero with three abilities, one with a single ability
    // reuses the first row and the loop below hides the other two; a later hero with four adds
    // just one. As i grows by one, a single new row is enough to make index i valid.
    if (i >= _abilityItems.size())
      _abilityItems.emplace_back(_abilityItemPrefab.Instantiate(root).GetComponent<TinyClickerAbilityItem>());
    if (auto* item = _abilityItems[i].Get()) {
      item->OwnerNode().SetActive(true);
      // The ability opens on reaching its level: with a required level of 25, a hero of level 24
      // sees it locked and one of level 25 unlocked.
      item->SetData(*abilities[i], data.Level >= abilities[i]->Level);
    }
  }
  for (std::size_t i = abilities.size(); i < _abilityItems.size(); ++i)
    if (auto* item = _abilityItems[i].Get()) item->OwnerNode().SetActive(false);
}

// The view does not close itself; hiding it is up to the owner that set the callback.
void TinyClickerHeroExpanded::OnCloseClick() {
  if (HeroExpandedCloseClicked) HeroExpandedCloseClicked();
}

void TinyClickerHeroExpanded::OnButtonClick() {
  if (HeroExpandedButtonClicked) HeroExpandedButtonClicked();
}

// As in the list row, the keys are a contract with the template, and the two button colours and
// the row template have keys without the underscore.
void TinyClickerHeroExpanded::Describe(platform::Fields<TinyClickerHeroExpanded>& f) {
  f.Optional("_root", &TinyClickerHeroExpanded::_root)
      .Optional("_icon", &TinyClickerHeroExpanded::_icon)
      .Optional("_name", &TinyClickerHeroExpanded::_name)
      .Optional("_descr", &TinyClickerHeroExpanded::_descr)
      .Optional("_rarity", &TinyClickerHeroExpanded::_rarity)
      .Optional("_avatar", &TinyClickerHeroExpanded::_avatar)
      .Optional("_frame", &TinyClickerHeroExpanded::_frame)
      .Optional("_dps", &TinyClickerHeroExpanded::_dps)
      .Optional("_nextDps", &TinyClickerHeroExpanded::_nextDps)
      .Optional("_dpsIcon", &TinyClickerHeroExpanded::_dpsIcon)
      .Optional("_nextDpsIcon", &TinyClickerHeroExpanded::_nextDpsIcon)
      .Optional("_button", &TinyClickerHeroExpanded::_button)
      .Optional("_buttonColor", &TinyClickerHeroExpanded::_buttonColor)
      .Optional("buttonGetColor", &TinyClickerHeroExpanded::_buttonGetColor)
      .Optional("buttonUpgColor", &TinyClickerHeroExpanded::_buttonUpgColor)
      .Optional("_buttonText", &TinyClickerHeroExpanded::_buttonText)
      .Optional("_buttonPrice", &TinyClickerHeroExpanded::_buttonPrice)
      .Optional("_level", &TinyClickerHeroExpanded::_level)
      .Optional("_abilitiesRoot", &TinyClickerHeroExpanded::_abilitiesRoot)
      .Optional("abilityItemPrefab", &TinyClickerHeroExpanded::_abilityItemPrefab)
      .Method("OnCloseClick", &TinyClickerHeroExpanded::OnCloseClick)
      .Method("OnButtonClick", &TinyClickerHeroExpanded::OnButtonClick);
}

generic::Steps TinyClickerAccount::PopupRoutine(std::string userTitle, int level, std::string avatar,
                                                std::string country, generic::Json icons) {
  // Cleared first, or the answer to an earlier popup would end the wait below at once.
  _decision = AccountDecision::None;
  SetText(_userTitle, ui::UIHelper::Literal(userTitle));
  SetText(_level, std::to_string(level));
  SetText(_hint, Localized("ACCOUNT_HINT"));
  // Through a const reference only a const operator[] can be chosen for the lookup.
  const generic::Json& names = icons;
  // The avatar name is the key to its sprite name; an entry that is not a string gives an empty
  // sprite name.
  const std::string* sprite = names[avatar].IfString();
  SetSprite(_avatar, sprite ? *sprite : std::string());
  SetSprite(_country, country.empty() ? std::string(TinyClickerConsts::DefaultLocation) : country);
  // Shown only after all fields are set, so the contents of an earlier popup do not appear first.
  Show();
  while (_decision == AccountDecision::None) co_yield generic::NextFrame();
  // The decision is kept after hiding, so the caller can read it from Decision() once the routine
  // has ended.
  Hide();
}

void TinyClickerAccount::Show() {
  if (auto* root = _root.Get()) root->SetActive(true);
}

void TinyClickerAccount::Hide() {
  if (auto* root = _root.Get()) root->SetActive(false);
}

// The two click methods registered here are what ends the wait in PopupRoutine.
void TinyClickerAccount::Describe(platform::Fields<TinyClickerAccount>& f) {
  f.Optional("_root", &TinyClickerAccount::_root)
      .Optional("_userTitle", &TinyClickerAccount::_userTitle)
      .Optional("_level", &TinyClickerAccount::_level)
      .Optional("_hint", &TinyClickerAccount::_hint)
      .Optional("_avatar", &TinyClickerAccount::_avatar)
      .Optional("_country", &TinyClickerAccount::_country)
      .Method("OnLinkClick", &TinyClickerAccount::OnLinkClick)
      .Method("OnSkipClick", &TinyClickerAccount::OnSkipClick);
}

}  // namespace orvik::onboarding
