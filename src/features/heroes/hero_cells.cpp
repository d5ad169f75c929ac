/*
 * Fills the cells of the hero lists: portraits, hero rows with their buttons, rows of up to four
 * portraits, the altar block and small hints. A list hands each cell a record through SetListData,
 * which converts it to the cell's own type and redraws from it. Most cells keep a pointer to that
 * record and call its handlers on a click, so the record has to outlive its use by the cell. Cells
 * are recycled, so a fill must also undo what the former record left behind. The portrait is
 * shared by the others, and since setting its hero resets its marks, they apply mission, fallen
 * and grey looks afterwards.
 */
#include "features/heroes/hero_cells.h"

#include <fmt/core.h>

#include <algorithm>
#include <iterator>

#include "config/bank/bank_entries.h"
#include "config/heroes/hero_entries.h"
#include "features/heroes/hero_texts.h"
#include "features/heroes/heroes_avatar_manager.h"
#include "generic/numbers/big_number.h"
#include "gui/sprites/image_bind.h"
#include "gui/sprites/sprite_manager.h"
#include "gui/widgets/display_formats.h"
#include "localization/localization.h"
#include "model/heroes/hero_info.h"
#include "model/loot/loot_ui_data.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/render/color.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "ui/models/ui_helper.h"
#include "ui/screens/widgets/hero_animated_avatar.h"

namespace orvik::features::heroes {

using platform::SetActive;
using platform::SetText;
using platform::WireClick;

namespace {

// Replaces only the first {0}; a text without one comes back unchanged.
std::string ReplaceFirstArgument(std::string text, const std::string& value) {
  const std::size_t at = text.find("{0}");
  return at == std::string::npos ? text : text.replace(at, 3, value);
}

// The name of a hero sold for void shards, in the violet of the void.
constexpr platform::Color VoidShardsNameColor = platform::ColorFromBytes(0xc9, 0xa4, 0xff);

}  // namespace

// --- portrait

std::string HeroPortrait::AvatarSprite(std::int32_t heroId) { return fmt::format("hero_{}", heroId); }

// Wraps any positive id into 1 to kDrawnHeroes, counting from one: if 10 heroes were drawn, id 23
// would give (23 - 1) % 10 + 1 = 3 and id 10 would stay 10. Ids of zero or below use hero 1.
std::string HeroPortrait::StandInSprite(std::int32_t heroId) {
  return AvatarSprite(heroId <= 0 ? 1 : (heroId - 1) % kDrawnHeroes + 1);
}

void HeroPortrait::SetHero(std::int32_t heroId, const HeroFrameData& frame) {
  if (auto* standIn = _standIn.Get()) standIn->SetSpriteName(StandInSprite(heroId));
  // The manager may be absent or of another type; the empty name that results then goes through
  // the same validity check as any other.
  auto* avatars = dynamic_cast<HeroesAvatarManager*>(ui::HeroesAvatarController::AvatarManagerInstance);
  if (!SetAnimatedAvatar(avatars ? avatars->AvatarOfHero(heroId) : std::string()))
    SetAvatar(AvatarSprite(heroId));
  SetupFrame(frame);
}

void HeroPortrait::SetData(const std::string& iconName, const std::string& animatedAvatar,
                           const HeroFrameData& frame) {
  if (!SetAnimatedAvatar(animatedAvatar)) SetAvatar(iconName);
  SetupFrame(frame);
  SetDesaturated(false);
}

// Besides the frame, this resets the mission mark, the disabled mark and _fallen. Marks set before
// this call are lost, so callers add theirs after it.
void HeroPortrait::SetupFrame(const HeroFrameData& frame) {
  // A blank frame name keeps the frame shown.
  if (auto* f = _frame.Get(); f && !frame.FrameSpriteName.empty()) f->SetSpriteName(frame.FrameSpriteName);
  SetupStars(frame.Stars);
  if (auto* valor = _additionalFrame.Get()) valor->OwnerNode().SetActive(frame.HasValor);
  if (auto* gem = _infGemIcon.Get()) gem->OwnerNode().SetActive(frame.HasInfinityGem);
  SetOnMission({});
  if (auto* disabled = _disabled.Get()) disabled->OwnerNode().SetActive(false);
  // Cleared without touching the grey: a grey left by the former hero stays until SetDesaturated
  // is called.
  _fallen = false;
}

void HeroPortrait::SetupStars(std::int32_t stars) {
  auto* label = _stars.Get();
  if (!label) return;
  // Stars come in tiers of four: five to eight stars show as one to four of the next tier's colour.
  static constexpr platform::Color tiers[] = {
      platform::ColorFromBytes(0xff, 0xd7, 0x60), platform::ColorFromBytes(0x9a, 0xd8, 0xff),
      platform::ColorFromBytes(0xd0, 0x8a, 0xff), platform::ColorFromBytes(0xff, 0x6a, 0x8a)};
  // Six stars give (6 - 1) % 4 + 1 = 2 visible stars and (6 - 1) / 4 = tier 1, the second colour.
  // Zero or fewer give an empty label.
  const std::int32_t visible = stars >= 1 ? (stars - 1) % 4 + 1 : 0;
  const std::int32_t tier = stars >= 1 ? (stars - 1) / 4 : 0;
  std::string text;
  for (std::int32_t i = 0; i < visible; ++i) text += "★";
  label->SetText(std::move(text));
  // Stars beyond the last tier keep its colour: 17 stars give tier 4, held at index 3, with one
  // star visible.
  label->SetColor(tiers[std::min<std::int32_t>(tier, std::size(tiers) - 1)]);
}

// An empty name hides the mark and leaves its sprite as it was.
void HeroPortrait::SetOnMission(const std::string& spriteName) {
  auto* mark = _mission.Get();
  if (!mark) return;
  mark->OwnerNode().SetActive(!spriteName.empty());
  if (!spriteName.empty()) mark->SetSpriteName(spriteName);
}

void HeroPortrait::SetDisabled(bool disabled) {
  if (auto* mark = _disabled.Get()) mark->OwnerNode().SetActive(disabled);
  // Lifting the fallen look undoes only the grey that it laid; a portrait greyed for another reason
  // stays grey.
  if (disabled || _fallen) SetDesaturated(disabled);
  // Stored after the test above, which needs to know whether the portrait was fallen before this
  // call.
  _fallen = disabled;
}

void HeroPortrait::SetAvatar(const std::string& spriteName) {
  // The packed picture when the sprite lookup knows the name; a drawn hero's stand-in otherwise, so
  // that a portrait is never blank.
  const platform::Sprite* sprite =
      spriteName.empty() ? nullptr
                         : gui::SpriteManager::FindSprite(spriteName, false, gui::SpriteSearchOrder::Bundles);
  if (auto* a = _avatar.Get()) {
    // The picture is hidden when no sprite is found, so that it doesn't keep showing the former
    // hero.
    a->OwnerNode().SetActive(sprite != nullptr);
    if (sprite) a->SetupSprite(sprite);
  }
  if (auto* standIn = _standIn.Get()) standIn->OwnerNode().SetActive(sprite == nullptr || !_avatar);
}

// Returns true only when the animation is now on screen; on false the callers go on to SetAvatar.
// The image is built on the first valid name and reused from then on, so portraits that never
// animate don't carry it.
bool HeroPortrait::SetAnimatedAvatar(const std::string& avatar) {
  const bool animated = ui::HeroesAvatarController::IsValidAvatarName(avatar);
  if (animated && !_animatedAvatar) {
    // The animated image takes the picture's place: the same rectangle, right after it.
    if (auto* picture = _avatar.Get(); picture && picture->OwnerNode().Parent()) {
      platform::Node& source = picture->OwnerNode();
      platform::Node& made = source.Parent()->AddChild("Hero Animated Avatar Image");
      made.SetSiblingIndex(source.SiblingIndex() + 1);
      auto& from = platform::RectTransform::Of(source);
      auto& to = platform::RectTransform::Of(made);
      to.SetAnchors(from.AnchorMin(), from.AnchorMax());
      to.SetOffsets(from.OffsetMin(), from.OffsetMax());
      auto& image = made.AddComponent<platform::CanvasImage>();
      image.SetPreserveAspect(true);
      // The image is laid over the portrait, so it must not catch the taps meant for what lies
      // beneath.
      image.SetRaycastTarget(false);
      _animatedAvatar = generic::Ref<ui::HeroAnimatedAvatar>(&made.AddComponent<ui::HeroAnimatedAvatar>());
    }
  }
  auto* image = _animatedAvatar.Get();
  // A valid name can still end here when the portrait has no picture to copy the place from.
  if (!animated || !image) {
    if (image) {
      // A recycled portrait may still run the former hero's animation, so it is emptied and hidden
      // before the still picture takes over.
      image->SetAvatar({});
      image->OwnerNode().SetActive(false);
    }
    return false;
  }
  if (auto* picture = _avatar.Get()) picture->OwnerNode().SetActive(false);
  if (auto* standIn = _standIn.Get()) standIn->OwnerNode().SetActive(false);
  image->OwnerNode().SetActive(true);
  image->SetAvatar(avatar);
  return true;
}

// The grey is a node of its own switched on and off; the avatar's sprite is not altered.
void HeroPortrait::SetDesaturated(bool on) {
  if (auto* dim = _dim.Get()) dim->OwnerNode().SetActive(on);
}

void HeroPortrait::Describe(platform::Fields<HeroPortrait>& f) {
  f.Optional("_avatar", &HeroPortrait::_avatar)
      .Optional("_animatedAvatar", &HeroPortrait::_animatedAvatar)
      .Optional("_additionalFrame", &HeroPortrait::_additionalFrame)
      .Optional("_standIn", &HeroPortrait::_standIn)
      .Optional("_frame", &HeroPortrait::_frame)
      .Optional("_stars", &HeroPortrait::_stars)
      .Optional("_dim", &HeroPortrait::_dim)
      .Optional("_mission", &HeroPortrait::_mission)
      .Optional("_disabled", &HeroPortrait::_disabled)
      .Optional("_infGemIcon", &HeroPortrait::_infGemIcon);
}

// --- hero cells

void HeroUIItemBase::Awake() {
  // Keeps a repeated Awake from wiring the button twice, which would run the handler twice for one
  // click.
  if (_subscribed) return;
  _subscribed = true;
  WireClick(_expandButton, true, this, &HeroUIItemBase::OnExpandClick);
}

void HeroUIItemBase::OnDestroy() {
  if (auto* b = _expandButton.Get()) b->onClick.Listeners.Please(false, this, &HeroUIItemBase::OnExpandClick);
}

void ShowListedHero(HeroPortrait& portrait, const HeroUIItemData& data) {
  if (!data.HeroInfo) return;
  const model::HeroInfo& info = *data.HeroInfo;
  // SetHero comes first, since it picks an avatar by hero id and would otherwise replace the
  // player's own icon set below.
  portrait.SetHero(info.ID(), data.FrameData);
  if (info.IsMainHero() && data.Player && !data.Player->AvatarIcon.empty())
    portrait.SetAvatar(data.Player->AvatarIcon);
}

// The main hero goes by the player's nickname when there is one; other heroes, and a main hero
// without a nickname, take the name of their config entry. Without hero info the name is empty.
std::string ListedHeroName(const HeroUIItemData& data) {
  if (!data.HeroInfo) return {};
  const model::HeroInfo& info = *data.HeroInfo;
  if (info.IsMainHero() && data.Player && !data.Player->Nickname.empty())
    return ui::UIHelper::Literal(data.Player->Nickname);
  return texts::HeroName(info.Entry());
}

void HeroUIItemBase::SetListData(HeroesListUIItemData* data) { SetData(RecordAs<HeroUIItemData>(data)); }

// Keeps the bare pointer, not a copy: clicks read the record later, so it must stay alive until
// the cell gets another one or null. With null or without hero info the cell's looks are left as
// they are.
void HeroUIItemBase::SetData(HeroUIItemData* data) {
  _data = data;
  if (!data || !data->HeroInfo) return;
  const model::HeroInfo& info = *data->HeroInfo;
  if (auto* portrait = _portrait.Get()) {
    ShowListedHero(*portrait, *data);
    // Applied after ShowListedHero, which clears the mission mark. A disabled hero gets no mission
    // icon even when the record carries one.
    if (data->HeroMissionIcon && !info.IsDisabled) portrait->SetOnMission(*data->HeroMissionIcon);
    if (info.IsMainHero() && data->Player) {
      portrait->SetDesaturated(false);
    } else {
      // Grey marks a hero that can't be upgraded, except one offered for void shards. The main
      // hero with player data is kept out of this test and never greyed here.
      portrait->SetDesaturated(!info.IsUpgradable && !info.VoidShardsInfo);
    }
  }
  SetText(_name, ListedHeroName(*data));
}

void HeroUIItemBase::OnExpandClick() {
  // Both the record and its handler may be empty, in which case the click does nothing.
  if (_data && _data->HeroInfo && _data->ExpandButtonHandler)
    _data->ExpandButtonHandler(_data->HeroInfo->ID());
}

void HeroUIItemBase::Describe(platform::Fields<HeroUIItemBase>& f) {
  f.Optional("_name", &HeroUIItemBase::_name)
      .Optional("_expandButton", &HeroUIItemBase::_expandButton)
      .Optional("_portrait", &HeroUIItemBase::_portrait);
}

void HeroNormalUIItem::Awake() {
  // The base wires the expand button, so leaving out this call would leave that button dead.
  HeroUIItemBase::Awake();
  WireClick(_buyButton, true, this, &HeroNormalUIItem::OnBuyClick);
}

void HeroNormalUIItem::OnDestroy() {
  HeroUIItemBase::OnDestroy();
  if (auto* b = _buyButton.Get()) b->onClick.Listeners.Please(false, this, &HeroNormalUIItem::OnBuyClick);
}

// Runs after the base fill. The damage icon, the damage value and the buy texts are compared with
// what was last drawn, so repeated fills with the same values skip the formatting and the label
// updates.
void HeroNormalUIItem::SetData(HeroUIItemData* data) {
  HeroUIItemBase::SetData(data);
  if (!data || !data->HeroInfo) return;
  model::HeroInfo& info = *data->HeroInfo;

  SetAbilityIcons(info.AbilityInfos.get());

  std::string icon = texts::ElementSprite(info.Element(), info.IsClickDamageHero());
  // The remembered name starts a new sprite only on a change of element or of the click damage
  // kind.
  if (_lastIcon != icon) {
    _lastIcon = icon;
    if (auto* picture = _damageIcon.Get()) picture->SetSpriteName(icon);
  }
  // An empty _lastDamage means nothing has been drawn yet, so the first fill writes the label even
  // for a damage of zero.
  if (!_lastDamage || *_lastDamage != info.CurrentMainStat) {
    _lastDamage = info.CurrentMainStat;
    SetText(_damage, generic::BigNumber::ShortenToString(info.CurrentMainStat, false));
  }
  std::string level = fmt::format("{} <color=#ffe7a0>{}", texts::Get("HERO_EXPANDED_CURRENT_LVL", "Lv"),
                                  generic::BigNumber::Grouped(static_cast<double>(info.CurrentLevel)));
  // MAX is added inside the colour tag, which is closed only afterwards: a capped hero at level 75
  // reads "Lv <color=#ffe7a0>75 MAX</color>" with the fallback texts.
  if (info.IsLevelCapped()) level += " " + texts::Get("RARITY_MAX", "MAX");
  level += "</color>";
  SetText(_level, std::move(level));

  const bool buyVisible = !info.IsNPC() && !info.IsLevelCapped();
  if (auto* button = _buyButton.Get()) button->OwnerNode().SetActive(buyVisible);
  SetActive(_plusIcon, data->PlusIconEnabled);
  // An NPC or a capped hero has no buy button to fill. The remembered price and caption still
  // describe what the labels hold, so a later hero in this cell is compared with the right values.
  if (!buyVisible) return;
  const bool upgradable = info.IsUpgradable;
  // Caption and price are written together when either one changes, or on the first fill, when
  // _lastUpgradable is empty.
  if (!_lastUpgradable || *_lastUpgradable != upgradable || _lastPrice != data->PriceValue) {
    _lastUpgradable = upgradable;
    _lastPrice = data->PriceValue;
    SetText(_buyCaption,
            upgradable ? texts::Get("HERO_LEVEL_UP", "Level up") : texts::Get("HERO_HIRE", "Hire"));
    SetText(_buyPrice, fmt::format("{} {}", texts::WithTags("@coins@"),
                                   generic::BigNumber::ShortenToString(data->PriceValue, false)));
  }
  // Kept out of the comparison above, because whether the player can buy may change while the
  // price and the caption stay the same.
  if (auto* button = _buyButton.Get()) button->SetInteractable(info.CanBuy);
}

// The abilities a hero has, then the next one it will learn with the level that unlocks it; any later
// ones stay hidden.
void HeroNormalUIItem::SetAbilityIcons(const std::vector<model::HeroAbilityInfo>* abilities) {
  auto* next = _nextAbilityIcon.Get();
  // A recycled cell may still show the former hero's icons, so a hero without abilities has to
  // hide them all, the next one included.
  if (abilities == nullptr || abilities->empty()) {
    for (auto& icon : _abilityIcons)
      if (auto* i = icon.Get()) i->SetEnabled(false);
    if (next) next->SetEnabled(false);
    return;
  }
  // Once the first locked ability is met, the remaining slots are only hidden. With unlocked,
  // unlocked, locked, locked, the first two slots show, the next icon takes the third ability with
  // its level, and the fourth stays hidden. This relies on the list having its unlocked abilities
  // first.
  bool lockedMet = false;
  for (std::size_t index = 0; index < _abilityIcons.size(); ++index) {
    auto* icon = _abilityIcons[index].Get();
    if (lockedMet || index >= abilities->size()) {
      if (icon) icon->SetEnabled(false);
      continue;
    }
    const model::HeroAbilityInfo& ability = (*abilities)[index];
    if (ability.IsUnlocked) {
      if (icon) {
        icon->SetEnabled(true);
        // A negative level stands for no requirement and leaves the icon's level label blank.
        icon->SetAbility(ability.IconID, -1);
      }
      // The last ability is already unlocked, so there is no next one to announce.
      if (index + 1 == abilities->size() && next) next->SetEnabled(false);
    } else {
      if (icon) icon->SetEnabled(false);
      if (next) {
        next->SetEnabled(true);
        next->SetAbility(ability.IconID, ability.LevelRequirement);
      }
      lockedMet = true;
    }
  }
}

void HeroNormalUIItem::OnBuyClick() {
  if (_data && _data->HeroInfo && _data->BuyButtonHandler) _data->BuyButtonHandler(*_data->HeroInfo);
}

void HeroNormalUIItem::Describe(platform::Fields<HeroNormalUIItem>& f) {
  f.Optional("_buyButton", &HeroNormalUIItem::_buyButton)
      .Optional("_buyCaption", &HeroNormalUIItem::_buyCaption)
      .Optional("_buyPrice", &HeroNormalUIItem::_buyPrice)
      .Optional("_damageIcon", &HeroNormalUIItem::_damageIcon)
      .Optional("_damage", &HeroNormalUIItem::_damage)
      .Optional("_level", &HeroNormalUIItem::_level)
      .Optional("_plusIcon", &HeroNormalUIItem::_plusIcon)
      .Optional("_abilityIcons", &HeroNormalUIItem::_abilityIcons)
      .Optional("_nextAbilityIcon", &HeroNormalUIItem::_nextAbilityIcon);
}

void HeroUIItemAbilityIcon::SetEnabled(bool enabled) { OwnerNode().SetActive(enabled); }

// Only a negative level empties the label; a requirement of 0 would still be written as a level.
void HeroUIItemAbilityIcon::SetAbility(const std::string& imageName, std::int32_t levelRequired) {
  // The level that unlocks the ability reads as a level, as the hero's own does above it: "Lv 25".
  SetText(_level, levelRequired < 0
                      ? std::string()
                      : texts::Get("HERO_EXPANDED_CURRENT_LVL", "Lv") + " " + std::to_string(levelRequired));
  if (auto* image = _image.Get()) image->SetSpriteName(imageName);  // found at once: the icons are glyphs
}

void HeroUIItemAbilityIcon::Describe(platform::Fields<HeroUIItemAbilityIcon>& f) {
  f.Optional("_image", &HeroUIItemAbilityIcon::_image).Optional("_level", &HeroUIItemAbilityIcon::_level);
}

// The order of the tests is the priority. A shared hero is Shared on the stars page too, and a
// dead hero there is Stars rather than Dead, which is why the stars state applies the disabled
// look itself.
HeroUIItem::State HeroUIItem::StateOf(const HeroUIItemData& data) {
  if (!data.HeroInfo) return State::None;
  const model::HeroInfo& info = *data.HeroInfo;
  if (info.Shared) return State::Shared;
  if (data.IsStarsPage) return State::Stars;
  if (info.IsDisabled) return State::Dead;
  if (info.IsOnAMission()) return State::Mission;
  // Tested before the ordinary shards, so a hero offered for void shards shows that offer even
  // while its own shards are incomplete.
  if (info.VoidShardsInfo) return State::VoidShards;
  if (!info.ShardsInfo.IsCompleted) return State::Shards;
  return State::None;
}

void HeroUIItem::Awake() {
  HeroUIItemBase::Awake();
  WireClick(_reviveButton, true, this, &HeroUIItem::OnRevive);
  WireClick(_activateButton, true, this, &HeroUIItem::OnActivate);
  WireClick(_starsUpgradeButton, true, this, &HeroUIItem::OnStars);
  WireClick(_deathInfoButton, true, this, &HeroUIItem::OnDeathInfo);
  WireClick(_sharedButton, true, this, &HeroUIItem::OnShared);
  WireClick(_voidShardsButton, true, this, &HeroUIItem::OnVoidShards);
}

void HeroUIItem::OnDeathInfo() {
  if (_data && _data->DeathInfo) _data->DeathInfo();
}

void HeroUIItem::OnShared() {
  if (_data && _data->SharedButtonHandler) _data->SharedButtonHandler();
}

void HeroUIItem::OnVoidShards() {
  // The offer is checked again before it is dereferenced, since the handler receives a reference
  // to it.
  if (_data && _data->HeroInfo && _data->HeroInfo->VoidShardsInfo && _data->VoidShardsInfoHandler)
    _data->VoidShardsInfoHandler(*_data->HeroInfo->VoidShardsInfo);
}

// Shows the given state's root and hides the other ones. Passing null hides them all, as an
// existing node never equals null.
void HeroUIItem::ShowOnly(platform::Node* root) {
  for (auto* node : {_deadRoot.Get(), _missionRoot.Get(), _shardsRoot.Get(), _sharedRoot.Get(),
                     _starsRoot.Get(), _voidShardsRoot.Get()}) {
    if (node) node->SetActive(node == root);
  }
}

// Picks one state and rebuilds the cell around it. A recycled cell may come from any other state,
// so roots and buttons are reset and each case says again whether the cell can be expanded.
void HeroUIItem::SetData(HeroUIItemData* data) {
  HeroUIItemBase::SetData(data);
  _state = data ? StateOf(*data) : State::None;
  // Each state's button shows only with its state; the stars and shards states refine theirs below.
  if (auto* b = _reviveButton.Get()) b->OwnerNode().SetActive(_state == State::Dead);
  // Hidden by default: only complete shards bring this button back, and only an available upgrade
  // brings back the stars button.
  if (auto* b = _activateButton.Get()) b->OwnerNode().SetActive(false);
  if (auto* b = _starsUpgradeButton.Get()) b->OwnerNode().SetActive(false);
  if (auto* b = _voidShardsButton.Get()) b->OwnerNode().SetActive(_state == State::VoidShards);
  // With nothing to show, all the state roots are hidden, and the labels keep their old text.
  if (!data || !data->HeroInfo) return ShowOnly(nullptr);
  const model::HeroInfo& info = *data->HeroInfo;
  auto* expand = _expandButton.Get();
  if (auto* name = _name.Get()) {
    // The template's colour is remembered before the first recolouring. Reading it later could
    // pick up the violet and give it to ordinary heroes as their normal colour.
    if (!_commonNameColor) _commonNameColor = name->GetColor();
    name->SetColor(_state == State::VoidShards ? VoidShardsNameColor : *_commonNameColor);
  }
  switch (_state) {
    case State::Shared:
      ShowOnly(_sharedRoot.Get());
      // Without a handler the button would do nothing, so it is hidden.
      if (auto* b = _sharedButton.Get())
        b->OwnerNode().SetActive(static_cast<bool>(data->SharedButtonHandler));
      if (expand) expand->SetInteractable(false);
      break;
    case State::Stars: {
      ShowOnly(_starsRoot.Get());
      const bool upgrade = info.HasStarsUpgrade;
      if (auto* b = _starsUpgradeButton.Get()) b->OwnerNode().SetActive(upgrade);
      std::string slots;
      // Builds one picture and one mark for each required item, in the order of the list; entries
      // without an item are skipped. The small icon is preferred and the full icon stands in when
      // it is blank.
      for (const auto& [item, owned] : data->StarsUpgrades) {
        if (!item) continue;
        // Each item by its picture and the drawn mark of whether the player has it, where the sprite's
        // name stood written beside a written tick or cross.
        slots += fmt::format(" <sprite=\"{}\" index=0><sprite=\"{}\" index=0>",
                             item->SmallIcon.empty() ? item->Icon : item->SmallIcon,
                             owned ? "mark_done" : "mark_close");
      }
      // Without an upgrade the text falls back in steps: the first key, then the second key, then
      // the English words.
      SetText(_starsText, upgrade ? fmt::format("★ {}{}", info.Stars, slots)
                                  : texts::Get("HEROES_STARS_FULL_COMPLETED",
                                               texts::Get("HEROES_STARS_COMPLETED", "Stars complete")));
      // The Stars state outranks Dead, so a fallen hero on this page gets its disabled look here.
      if (auto* portrait = _portrait.Get()) portrait->SetDisabled(info.IsDisabled);
      // Heroes that are fallen or away on a mission can't be expanded from the stars page either.
      if (expand) expand->SetInteractable(!info.IsDisabled && !info.IsOnAMission());
      break;
    }
    case State::Dead:
      ShowOnly(_deadRoot.Get());
      // Set after the base fill, whose SetHero cleared the mark; this lays the grey as well.
      if (auto* portrait = _portrait.Get()) portrait->SetDisabled(true);
      if (auto* b = _deathInfoButton.Get()) b->OwnerNode().SetActive(static_cast<bool>(data->DeathInfo));
      if (expand) expand->SetInteractable(false);
      break;
    case State::Mission:
      ShowOnly(_missionRoot.Get());
      if (expand) expand->SetInteractable(false);
      break;
    case State::Shards: {
      ShowOnly(_shardsRoot.Get());
      const auto& shards = info.ShardsInfo;
      // Reaching the total is enough: 120 of 120 is complete and shows the activate button in
      // place of the incomplete part.
      const bool incomplete = shards.CurrentShardsCount < shards.TotalShardsCount;
      SetActive(_shardsIncomplete, incomplete);
      if (auto* b = _activateButton.Get()) b->OwnerNode().SetActive(!incomplete);
      if (auto* fill = _shardsFill.Get()) {
        // 30 of 120 shards fill a quarter of the bar. A total of zero gives an empty bar instead
        // of a division by zero.
        fill->SetFillAmount(shards.TotalShardsCount > 0 ? static_cast<float>(shards.CurrentShardsCount) /
                                                              static_cast<float>(shards.TotalShardsCount)
                                                        : 0.0F);
      }
      SetText(_shardsCount, fmt::format("{}/{}", shards.CurrentShardsCount, shards.TotalShardsCount));
      if (expand) expand->SetInteractable(true);
      break;
    }
    case State::VoidShards: {
      ShowOnly(_voidShardsRoot.Get());
      // Dereferenced without a test because StateOf returns VoidShards only when this value is
      // present.
      const model::HeroVoidShardsInfo& shards = *info.VoidShardsInfo;
      // Without a bank entry the price counts as 0, and the bar below then stays empty.
      const std::int64_t price = shards.BankItemEntry ? shards.BankItemEntry->Price() : 0;
      SetText(_voidShardsProgress,
              fmt::format("{}/{} {}", shards.VoidShardsCount, price, texts::WithTags("@voidshards@")));
      if (auto* fill = _voidShardsFill.Get()) {
        // The player may hold more than the price, so the fill is clamped: 150 shards against a
        // price of 100 give 1.5, drawn as 1. The division is done in double and narrowed
        // afterwards.
        fill->SetFillAmount(price > 0
                                ? std::clamp(static_cast<float>(static_cast<double>(shards.VoidShardsCount) /
                                                                static_cast<double>(price)),
                                             0.0F, 1.0F)
                                : 0.0F);
      }
      if (auto* portrait = _portrait.Get()) portrait->SetDisabled(false);
      if (expand) expand->SetInteractable(true);
      break;
    }
    case State::None:
      ShowOnly(nullptr);
      if (expand) expand->SetInteractable(true);
      break;
  }
  // Writes the timers at once, so a recycled cell doesn't show the former hero's time until the
  // next Update.
  RefreshTimer();
}

void HeroUIItem::Update(const platform::FrameTime&) { RefreshTimer(); }

// Rewrites the countdown of a fallen hero or of a mission from the seconds TimerFunc gives. A
// negative value means no time is known: the mission timer is then emptied, while the death timer
// keeps its text. It runs each frame, so it does little more than set labels.
void HeroUIItem::RefreshTimer() {
  if (!_data || !_data->HeroInfo) return;
  const model::HeroInfo& info = *_data->HeroInfo;
  if (_data->TimerFunc) {
    const double s = _data->TimerFunc();
    if (s >= 0) {
      // Being disabled goes before a mission, as it does in StateOf, so a hero with both shows the
      // death timer.
      if (info.IsDisabled) {
        SetText(_deathTimer, gui::timer_extensions::FormatTimer(s, false, false));
        // RevivePrice takes hours: 5400 seconds left are passed as 1.5. The price is asked for
        // anew on each refresh, so it follows the time left.
        std::string price =
            _data->RevivePrice ? std::to_string(_data->RevivePrice(s / 3600.0)) : std::string();
        SetText(_reviveCaption, texts::WithTags("@bottle@") + price);
      } else if (info.IsOnAMission()) {
        // At exactly zero seconds the label is emptied rather than showing a finished countdown.
        SetText(_missionTimer, s > 0 ? gui::timer_extensions::FormatTimer(s, false, false) : std::string());
      }
      return;
    }
  }
  if (info.IsOnAMission()) SetText(_missionTimer, {});
}

void HeroUIItem::OnRevive() {
  if (_data && _data->HeroInfo && _data->ReviveButtonHandler)
    _data->ReviveButtonHandler(_data->HeroInfo->ID());
}

void HeroUIItem::OnActivate() {
  if (_data && _data->HeroInfo && _data->ActivateButtonHandler)
    _data->ActivateButtonHandler(_data->HeroInfo->ID());
}

void HeroUIItem::OnStars() {
  if (_data && _data->HeroInfo && _data->StarsUpgradeHandler)
    _data->StarsUpgradeHandler(_data->HeroInfo->ID());
}

void HeroUIItem::Describe(platform::Fields<HeroUIItem>& f) {
  f.Optional("_deadRoot", &HeroUIItem::_deadRoot)
      .Optional("_deathInfoButton", &HeroUIItem::_deathInfoButton)
      .Optional("_sharedButton", &HeroUIItem::_sharedButton)
      .Optional("_reviveButton", &HeroUIItem::_reviveButton)
      .Optional("_reviveCaption", &HeroUIItem::_reviveCaption)
      .Optional("_deathTimer", &HeroUIItem::_deathTimer)
      .Optional("_missionRoot", &HeroUIItem::_missionRoot)
      .Optional("_missionTimer", &HeroUIItem::_missionTimer)
      .Optional("_shardsRoot", &HeroUIItem::_shardsRoot)
      .Optional("_shardsIncomplete", &HeroUIItem::_shardsIncomplete)
      .Optional("_shardsFill", &HeroUIItem::_shardsFill)
      .Optional("_shardsCount", &HeroUIItem::_shardsCount)
      .Optional("_activateButton", &HeroUIItem::_activateButton)
      .Optional("_sharedRoot", &HeroUIItem::_sharedRoot)
      .Optional("_starsRoot", &HeroUIItem::_starsRoot)
      .Optional("_starsUpgradeButton", &HeroUIItem::_starsUpgradeButton)
      .Optional("_starsText", &HeroUIItem::_starsText)
      .Optional("_voidShardsRoot", &HeroUIItem::_voidShardsRoot)
      .Optional("_voidShardsProgress", &HeroUIItem::_voidShardsProgress)
      .Optional("_voidShardsFill", &HeroUIItem::_voidShardsFill)
      .Optional("_voidShardsButton", &HeroUIItem::_voidShardsButton);
}

// --- rows

std::vector<platform::Button*> RowHeroesListUIItem::Slots() const {
  // The position in the list is the slot's number, so a missing button stays in it as null and
  // callers have to test for it.
  return {_slot0.Get(), _slot1.Get(), _slot2.Get(), _slot3.Get()};
}

void RowHeroesListUIItem::Awake() {
  WireClick(_slot0, true, this, &RowHeroesListUIItem::OnSlot0);
  WireClick(_slot1, true, this, &RowHeroesListUIItem::OnSlot1);
  WireClick(_slot2, true, this, &RowHeroesListUIItem::OnSlot2);
  WireClick(_slot3, true, this, &RowHeroesListUIItem::OnSlot3);
}

// Refills a recycled row from its record; a null record hides all slots, hides the caption and
// drops the handler. Slots without a hero are hidden as well.
void RowHeroesListUIItem::SetListData(HeroesListUIItemData* data) {
  auto* row = RecordAs<RowHeroesListUIItemData>(data);
  // The ids belong to the former record, so they are dropped before any slot can report them
  // again.
  _ids.clear();
  if (auto* root = _listRoot.Get(); root && row) {
    auto& rect = platform::RectTransform::Of(*root);
    const float y = VerticalAnchor(row->Alignment);
    // Both anchors and the pivot share one height, so the list is pinned to that line of the cell
    // and keeps its own height.
    rect.SetAnchors({0.0F, y}, {1.0F, y});
    rect.SetPivot({0.5F, y});
    rect.SetAnchoredPosition({0.0F, 0.0F});
  }
  // The caption belongs to the head of a group: its top row, or the single row of a group that has
  // only one.
  if (auto* caption = _caption.Get())
    caption->SetActive(row != nullptr &&
                       (row->Alignment == RowAlignment::Top || row->Alignment == RowAlignment::Once));
  _expand = row ? row->ExpandBtnHandler : nullptr;
  auto slots = Slots();
  FitTheBox(row);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (!slots[i]) continue;
    const bool shown = row && i < row->Data.size() && row->Data[i].config;
    slots[i]->OwnerNode().SetActive(shown);
    if (!shown) continue;
    // Ids are appended only for shown slots, while Click looks them up by slot number. The two
    // agree as long as the filled entries come first in the row, without gaps.
    _ids.push_back(row->Data[i].config->ID);
    // A recycled cell is filled before it is shown again, so its portraits are found while inactive.
    if (auto* portrait =
            slots[i]->OwnerNode().GetComponentInChildren<HeroPortrait>(platform::Search::IncludeInactive)) {
      portrait->SetHero(row->Data[i].config->ID, row->Data[i].frame);
    }
  }
}

// Narrows the box around a lone row that has fewer heroes than slots; other rows keep the full
// width. Two heroes need 2 * 24 + 2 * 92 + 28 = 260, or more when the caption is wider.
void RowHeroesListUIItem::FitTheBox(const RowHeroesListUIItemData* row) {
  auto* box = _box ? platform::RectTransform::Find(*_box.Get()) : nullptr;
  if (box == nullptr) return;
  // The row's portraits as the template lays them out: their width, the gap between them and the
  // margin a side.
  constexpr float Slot = 92.0F, Gap = 28.0F, Pad = 24.0F, Edge = 4.0F;
  // A null record counts as a full row; the width then stays 0, which stands for the full width
  // below.
  const auto shown = row == nullptr
                         ? std::size_t{4}
                         : static_cast<std::size_t>(std::ranges::count_if(
                               row->Data, [](const auto& hero) { return hero.config != nullptr; }));
  float width = 0;
  // Testing for at least one hero matters for the sum as well: shown is unsigned, and shown - 1 at
  // zero would wrap to a huge number.
  if (row != nullptr && row->Alignment == RowAlignment::Once && shown > 0 && shown < Slots().size()) {
    width = 2 * Pad + static_cast<float>(shown) * Slot + static_cast<float>(shown - 1) * Gap;
    if (auto* label = _caption ? _caption->GetComponent<platform::Label>() : nullptr)
      width = std::max(width, label->Measure().x + 2 * Pad);
  }
  const float whole = platform::RectTransform::Of(OwnerNode()).Size().x - 2 * Edge;
  // A box that would be as wide as the row or wider is stretched with its margins instead, so it
  // can't stick out at the sides.
  if (width <= 0 || width >= whole) {
    box->SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    box->SetOffsets({Edge, 0.0F}, {-Edge, 0.0F});
  } else {
    // Both anchors sit at the middle, so the offsets give the width directly: 260 becomes -130 to
    // 130, centred in the row.
    box->SetAnchors({0.5F, 0.0F}, {0.5F, 1.0F});
    box->SetOffsets({-width / 2, 0.0F}, {width / 2, 0.0F});
  }
}

// Zero is the lower edge and one the upper, so a Top row hangs at the bottom of its cell, toward
// the rows after it, and a Bottom row at the top, toward those before it. Rows of other alignments
// are centred.
float RowHeroesListUIItem::VerticalAnchor(RowAlignment alignment) {
  switch (alignment) {
    case RowAlignment::Top:
      return 0.0F;
    case RowAlignment::Bottom:
      return 1.0F;
    default:
      return 0.5F;
  }
}

void RowHeroesListUIItem::Click(std::size_t slot) {
  // A slot past the filled ones has no id, so its click is dropped.
  if (slot < _ids.size() && _expand) _expand(_ids[slot]);
}

void RowHeroesListUIItem::Describe(platform::Fields<RowHeroesListUIItem>& f) {
  f.Optional("_slot0", &RowHeroesListUIItem::_slot0)
      .Optional("_slot1", &RowHeroesListUIItem::_slot1)
      .Optional("_slot2", &RowHeroesListUIItem::_slot2)
      .Optional("_slot3", &RowHeroesListUIItem::_slot3)
      .Optional("_listRoot", &RowHeroesListUIItem::_listRoot)
      .Optional("_caption", &RowHeroesListUIItem::_caption)
      .Optional("_box", &RowHeroesListUIItem::_box);
}

// --- bottom block

std::vector<platform::Button*> AltarHeroesListUIItem::AltarButtons() const {
  // As with the row's slots, a missing button keeps its place as null, so positions match the
  // altars.
  return {_altar0.Get(), _altar1.Get(), _altar2.Get()};
}

void AltarHeroesListUIItem::Awake() {
  WireClick(_craftButton, true, this, &AltarHeroesListUIItem::OnCraft);
  WireClick(_infGemButton, true, this, &AltarHeroesListUIItem::OnInfGem);
  WireClick(_lootButton, true, this, &AltarHeroesListUIItem::OnLoot);
  WireClick(_gildsButton, true, this, &AltarHeroesListUIItem::OnGilds);
  WireClick(_altar0, true, this, &AltarHeroesListUIItem::OnAltar0);
  WireClick(_altar1, true, this, &AltarHeroesListUIItem::OnAltar1);
  WireClick(_altar2, true, this, &AltarHeroesListUIItem::OnAltar2);
}

// Refills the block; a null record leaves no altars and no height for the picture. Buttons past
// the shown count are hidden.
void AltarHeroesListUIItem::SetListData(HeroesListUIItemData* data) {
  _data = RecordAs<AltarHeroesListUIItemData>(data);
  ShowAltarPicture(_data != nullptr ? _data->Grown : 0.0F);
  auto buttons = AltarButtons();
  const std::size_t altars = _data ? _data->Altars.size() : 0;
  // The loop reads Altars by button position, so this count must not exceed the number of altars.
  const std::size_t shown = ShownAltars(altars, buttons.size());
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (!buttons[i]) continue;
    buttons[i]->OwnerNode().SetActive(i < shown);
    if (i >= shown) continue;
    const auto& altar = _data->Altars[i];
    // The altar's own level counts as reached: with a best level of 100, an altar at 100 is open.
    const bool reached = _data->MaxLevelReached >= altar.Level;
    // The first altar stays tappable while locked, to tell the player where it opens.
    buttons[i]->SetInteractable(reached || i == 0);
    // A reached altar is named by the level it stands at, as a locked one tells the level at which it
    // opens, where "Altar 1" said nothing of which altar it was.
    platform::SetCaption(
        buttons[i], ReplaceFirstArgument(reached ? texts::Get("HEROES_ALTAR", "Altar at level {0}")
                                                 : texts::Get("HERO_ALTAR_LOCK_TXT", "Opens at level {0}"),
                                         std::to_string(altar.Level)));
  }
}

// Gives the picture the height the block has grown by, less a gap. With a least height of 120 and
// a gap of 16, a growth of 200 makes a picture of 184, while a growth of 100 hides it and sets the
// height to 0.
void AltarHeroesListUIItem::ShowAltarPicture(float grown) {
  platform::Node* picture = _altarPicture.Get();
  if (picture == nullptr) return;
  // Too little height for a picture that reads stays as air about the rows.
  const bool shown = grown >= _pictureLeast;
  if (picture->ActiveSelf() != shown) picture->SetActive(shown);
  auto* element = picture->GetComponent<platform::LayoutElement>();
  if (element == nullptr) return;
  const float height = shown ? grown - _pictureGap : 0.0F;
  // The same input gives the same float, so an exact comparison is enough to skip a new layout
  // when nothing changed.
  if (element->preferredHeight == height) return;
  element->preferredHeight = height;
  // The height is written straight into the field, so the layout has to be told of the change.
  element->SetDirty();
}

void AltarHeroesListUIItem::Altar(std::size_t slot) {
  // The handler gets the altar's own Index, which need not be its position among the buttons.
  if (_data && slot < _data->Altars.size() && _data->AltarClicked)
    _data->AltarClicked(_data->Altars[slot].Index);
}

void AltarHeroesListUIItem::OnCraft() {
  // Each button of the block does nothing while the record is null or carries no handler for it.
  if (_data && _data->CraftClicked) _data->CraftClicked();
}

void AltarHeroesListUIItem::OnInfGem() {
  if (_data && _data->InfGemClicked) _data->InfGemClicked();
}

void AltarHeroesListUIItem::OnLoot() {
  if (_data && _data->LootClicked) _data->LootClicked();
}

void AltarHeroesListUIItem::OnGilds() {
  if (_data && _data->GildsClicked) _data->GildsClicked();
}

// Along with the nodes, the template can set the picture's least height and its gap, under keys
// without the leading underscore.
void AltarHeroesListUIItem::Describe(platform::Fields<AltarHeroesListUIItem>& f) {
  f.Optional("_craftButton", &AltarHeroesListUIItem::_craftButton)
      .Optional("_infGemButton", &AltarHeroesListUIItem::_infGemButton)
      .Optional("_lootButton", &AltarHeroesListUIItem::_lootButton)
      .Optional("_gildsButton", &AltarHeroesListUIItem::_gildsButton)
      .Optional("_altar0", &AltarHeroesListUIItem::_altar0)
      .Optional("_altar1", &AltarHeroesListUIItem::_altar1)
      .Optional("_altar2", &AltarHeroesListUIItem::_altar2)
      .Optional("_altarText", &AltarHeroesListUIItem::_altarText)
      .Optional("_altarPicture", &AltarHeroesListUIItem::_altarPicture)
      .Optional("pictureLeast", &AltarHeroesListUIItem::_pictureLeast)
      .Optional("pictureGap", &AltarHeroesListUIItem::_pictureGap);
}

// --- small cells

void HeroesHint::Awake() { WireClick(_button, true, this, &HeroesHint::OnClick); }

// Only the record is kept; the hint has no text to fill from it, and its click reads the handler
// at that moment.
void HeroesHint::SetListData(HeroesListUIItemData* data) { _data = RecordAs<HeroesHintItemData>(data); }

void HeroesHint::OnClick() {
  if (_data && _data->Clicked) _data->Clicked();
}

void HeroesHint::Describe(platform::Fields<HeroesHint>& f) { f.Optional("_button", &HeroesHint::_button); }

void EmptyHeroesListUIItem::SetListData(HeroesListUIItemData* data) {
  // Nothing is drawn from the record, so the converted pointer is dropped.
  RecordAs<EmptyHeroesListUIItemData>(data);
}

// The name comes ready made from the caller, as this cell keeps no record of a hero.
void LockedHeroListItem::SetName(const std::string& text) { SetText(_name, text); }

void LockedHeroListItem::Awake() {
  WireClick(_moreButton, true, this, &LockedHeroListItem::OnMore);
  WireClick(_viewButton, true, this, &LockedHeroListItem::OnView);
}

void LockedHeroListItem::Describe(platform::Fields<LockedHeroListItem>& f) {
  // The kind of locked cell is set by the template under the key "type", not by a record.
  f.Optional("type", &LockedHeroListItem::_type)
      .Optional("_name", &LockedHeroListItem::_name)
      .Optional("_moreButton", &LockedHeroListItem::_moreButton)
      .Optional("_viewButton", &LockedHeroListItem::_viewButton);
}

}  // namespace orvik::features::heroes
