/*
 * Fills and lays out the expanded hero screen. SetHero and the smaller setters push a hero's
 * figures into widgets that may be absent, and item cells are created on demand and reused.
 * SetHero first decides which rows are on, then FitStatsBox sizes the stats box by them;
 * FitToContent separately shortens the whole column to its content. Both fits remember the full
 * size from before their first change and compute from it, so repeated calls don't add up. A copy
 * of the battle card is kept for taps that arrive later.
 */
#include "features/heroes/hero_expanded_ui_view.h"

#include "ui/battler/bonus_menus.h"
#include "ui/models/ui_helper.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "config/heroes/hero_entries.h"
#include "config/talents/talent_entries.h"
#include "engine/orientation/orientation.h"
#include "features/heroes/battle_card/hero_battler_info_widget.h"
#include "features/heroes/battle_card/hero_rune_list_panel.h"
#include "features/heroes/battle_card/hero_rune_view.h"
#include "features/heroes/hero_cells.h"
#include "features/heroes/hero_expanded_widgets.h"
#include "features/heroes/hero_texts.h"
#include "features/heroes/talents/hero_talents_view.h"
#include "features/heroes/talents/talent_widgets.h"
#include "generic/numbers/big_number.h"
#include "model/battler/battler_hero_ui_info.h"
#include "model/heroes/hero_info.h"
#include "model/loot/loot_ui_data.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"

namespace orvik::features::heroes {

using platform::SetActive;
using platform::SetText;
using platform::WireClick;

namespace {

// "RRGGBBAA" of a colour, as rich-text colour tags take it.
std::string Hex(const platform::Color& c) {
  // Each channel is clamped to 0..1 and rounded to a byte, so the result has exactly eight digits:
  // (1, 0.5, 0, 1) gives FF8000FF, as 127.5 rounds to 128.
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0F, 1.0F) * 255.0F)); };
  return fmt::format("{:02X}{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

}  // namespace

void HeroExpandedUIView::OnInitialize() {
  if (auto* confirm = _updValorWidget.Get()) {
    confirm->Close();
    confirm->UpdateValor.Please(true, this, &HeroExpandedUIView::OnUpdateValor);
  }
  if (auto* valor = _valorWidget.Get()) {
    valor->OnUpgrade.Please(true, this, &HeroExpandedUIView::ShowValorConfirmation);
    valor->OnElixir.Please(true, this, &HeroExpandedUIView::ShowValorElixirConfirmation);
  }
  SetActive(_topLayoutRoot, engine::OR::Portrait());
  // Counting from the current size makes a repeated call add just the missing items. The loop
  // stops at the first failure, since a missing parent or template would fail again.
  for (std::size_t i = _items.size(); i < PreloadedItemsCount; ++i) {
    if (!AddAbilityItem()) break;
  }
  for (std::size_t i = 0; i < _items.size(); ++i) _items[i]->OwnerNode().SetActive(false);
  RepositionAbilitiesList();
  if (auto* portrait = _heroPortrait.Get()) portrait->AllowCrown = true;
  // The flag keeps a repeated call from attaching these handlers a second time.
  if (!_wired) {
    _wired = true;
    if (auto* menu = _bonusMenu.Get()) {
      menu->Hide();
      menu->OnBack.Please(true, this, &HeroExpandedUIView::HideBonusMenu);
    }
    if (auto* card = _battlerRoot.Get())
      card->OnBonusGroupClick.Please(true, this, &HeroExpandedUIView::ShowBonusGroups);
    WireClick(_multiplierButton, true, this, &HeroExpandedUIView::OnMultiplier);
    WireClick(_increaseRarityButton, true, this, &HeroExpandedUIView::OnIncreaseRarity);
    WireClick(_buyButton, true, this, &HeroExpandedUIView::OnBuy);
    WireClick(_starsUpgradeButton, true, this, &HeroExpandedUIView::OnStarsUpgrade);
    WireClick(_closeButton, true, this, &HeroExpandedUIView::OnClose);
  }
}

// Detaches the button clicks that OnInitialize wired; a button added there needs its line here
// too.
void HeroExpandedUIView::OnDestroy() {
  WireClick(_multiplierButton, false, this, &HeroExpandedUIView::OnMultiplier);
  WireClick(_increaseRarityButton, false, this, &HeroExpandedUIView::OnIncreaseRarity);
  WireClick(_buyButton, false, this, &HeroExpandedUIView::OnBuy);
  WireClick(_starsUpgradeButton, false, this, &HeroExpandedUIView::OnStarsUpgrade);
  WireClick(_closeButton, false, this, &HeroExpandedUIView::OnClose);
}

void HeroExpandedUIView::ShowValorConfirmation() {
  if (auto* confirm = _updValorWidget.Get()) confirm->Show();
}

void HeroExpandedUIView::ShowValorElixirConfirmation() {
  if (auto* confirm = _updValorWidget.Get()) confirm->ShowSpecial();
}

void HeroExpandedUIView::OnToggle(bool isActive) {
  ui::InteractableView::OnToggle(isActive);
  // Switching the screen off closes the panels that stand over it, so it doesn't come back with an
  // old confirmation or rune panel open.
  if (!isActive) {
    if (auto* confirm = _updValorWidget.Get()) confirm->Close();
    if (auto* runes = _runeView.Get()) runes->Hide();
    if (auto* sockets = _runeList.Get()) sockets->Toggle(false);
    if (auto* blessing = _updBlessingWidget.Get()) blessing->Close();
    if (auto* talents = _talentsView.Get()) talents->Hide();
    HideBonusMenu();
  }
  if (auto* parent = _abilitiesParent.Get()) {
    if (auto* scroll = parent->GetComponentInParent<platform::ScrollRect>(platform::Search::IncludeInactive))
      scroll->SetEnabled(isActive);
  }
}

// Makes one ability item, subscribes its hint and adds it to the pool. Null means that the parent,
// the template or the item's component is missing, and the callers then stop adding.
HeroAbilityUIItem* HeroExpandedUIView::AddAbilityItem() {
  auto* parent = _abilitiesParent.Get();
  if (!parent || !_abilityItem) return nullptr;
  platform::Node& node = _abilityItem.Instantiate(parent);
  auto* item = node.GetComponent<HeroAbilityUIItem>();
  if (!item) return nullptr;
  item->HintClicked.Please(true, this, &HeroExpandedUIView::OnAbilityHint);
  _items.push_back(item);
  return item;
}

void HeroExpandedUIView::RepositionAbilitiesList() {
  if (auto* parent = _abilitiesParent.Get()) {
    if (auto* scroll =
            parent->GetComponentInParent<platform::ScrollRect>(platform::Search::IncludeInactive)) {
      // Motion is stopped first, so leftover inertia can't carry the list away from its top, which
      // is position 1.
      scroll->StopMovement();
      scroll->SetVerticalNormalizedPosition(1);
    }
  }
}

// Writes the hero in an order that matters: the captions and row visibility come before
// FitStatsBox, which reads them, and the main hero's avatar and nickname come after the portrait
// and name they replace. One of three layouts is chosen: an NPC, a hero capped by level, or a hero
// whose next level can be bought. A null battlerInfo means a hero without a battle card.
void HeroExpandedUIView::SetHero(const model::HeroInfo& heroInfo, const std::string& price,
                                 const std::string& currentLevelStat, const std::string& nextLevelStat,
                                 const HeroFrameData& frameData, const PlayerInfo& playerInfo,
                                 const std::string& increaseRarityPrice,
                                 const std::string& increaseRarityIcon, bool canIncreaseRarity,
                                 const model::BattlerHeroUIInfo* battlerInfo, std::int32_t maxValor,
                                 std::int32_t starElixirCount, std::int32_t valorElixirCount) {
  const config::HeroConfigEntry& entry = heroInfo.Entry();
  SetText(_heroName, texts::HeroName(entry));
  SetText(_heroDescription, texts::Get(entry.DescriptionID));

  // A hero with a rarity shows the level against that rarity's maximum, such as 25/100;
  // click-damage heroes, NPCs and heroes without a rarity show the level alone.
  const std::string value =
      heroInfo.IsClickDamageHero() || heroInfo.IsNPC() || !heroInfo.Rarity
          ? generic::BigNumber::Grouped(static_cast<double>(heroInfo.CurrentLevel))
          : fmt::format("{}/{}", generic::BigNumber::Grouped(static_cast<double>(heroInfo.CurrentLevel)),
                        generic::BigNumber::Grouped(static_cast<double>(heroInfo.Rarity->MaxHeroLevel)));
  SetText(_currentLevel,
          fmt::format("{} <color=#{}>{}</color>", texts::Get("HERO_EXPANDED_CURRENT_LVL", "Lv"),
                      Hex(_levelValuesTextColor), value));

  if (auto* portrait = _heroPortrait.Get()) {
    portrait->SetHero(heroInfo.ID(), frameData);
    portrait->SetDesaturated(false);
  }
  SetText(_rarityValue, heroInfo.Rarity ? texts::RarityName(*heroInfo.Rarity) : std::string());

  const std::int64_t current = heroInfo.ShardsInfo.CurrentShardsCount;
  const std::int64_t total = heroInfo.ShardsInfo.TotalShardsCount;
  // The counter appears from the first shard: 3 of 10 is red, 10 of 10 or more is green, and 0
  // hides it.
  SetActive(_shardsRoot, current > 0);
  SetText(_shardsText,
          fmt::format("<color={}>{}</color>/{}", current < total ? "#FF0000" : "#00FF00", current, total));

  auto* nextText = _nextLevelText.Get();
  if (heroInfo.IsNPC()) {
    SetActive(_nextLevelRoot, false);
    SetActive(_multiplierButton, false);
    SetActive(_buyButton, false);
    SetActive(_increaseRarityButton, false);
    if (nextText) nextText->OwnerNode().SetActive(false);
  } else if (heroInfo.IsLevelCapped()) {
    SetActive(_nextLevelRoot, false);
    SetActive(_multiplierButton, false);
    // The label explains the cap by naming the rarity to reach. Without such a rarity it stays
    // active but empty, which FitStatsBox counts as not shown.
    if (nextText) {
      nextText->OwnerNode().SetActive(true);
      nextText->SetAlign(platform::TextAlign::Center);
      nextText->SetText(
          heroInfo.NextUpgradableRarity
              ? texts::Format(texts::Get("RARITY_NEEDS_UPGRADE", "Raise the rarity to {0} to go on"),
                              texts::RarityName(*heroInfo.NextUpgradableRarity))
              : std::string());
    }
    SetActive(_buyButton, false);
    SetActive(_increaseRarityButton, heroInfo.NextRarity != nullptr);
    if (heroInfo.NextRarity) {
      SetText(_increaseRarityCaption, fmt::format("{} {}", increaseRarityPrice, increaseRarityIcon));
      SetIncreaseRarityButtonIsInteractable(canIncreaseRarity);
    }
  } else {
    SetActive(_nextLevelRoot, true);
    SetActive(_multiplierButton, true);
    // The next-level row carries its own caption here; the line below it is the cap's explanation.
    if (nextText) {
      // The alignment is set back because the capped layout centres this same label.
      nextText->SetAlign(platform::TextAlign::Left);
      nextText->OwnerNode().SetActive(false);
    }
    SetActive(_buyButton, true);
    UpdateBuyButtonState(heroInfo);
    SetActive(_increaseRarityButton, false);
    // IsUpgradable tells levelling up from hiring, for the caption here and for the colour in
    // UpdateBuyButtonState.
    SetText(_buttonText,
            heroInfo.IsUpgradable ? texts::Get(LevelUpKey, "Level up") : texts::Get(HireKey, "Hire"));
    SetText(_buyPrice, fmt::format("{} {}", texts::WithTags("@coins@"), price));
    SetText(_nextLevelStat, nextLevelStat);
  }

  if (auto* elixir = _starElixirGroup.Get()) {
    // Both rarities are part of the condition because SetData dereferences them below.
    const bool offer = starElixirCount > 0 && heroInfo.Type() == config::HeroType::DPS &&
                       heroInfo.NextRarity && heroInfo.IsUpgradable && heroInfo.Rarity;
    elixir->SetActive(offer);
    if (offer) elixir->SetData(*heroInfo.Rarity, *heroInfo.NextRarity, starElixirCount);
  }

  // Click-damage heroes get an empty caption. It must be written before FitStatsBox, which tests
  // it for text when it picks the compact height.
  const std::string shareCaption =
      heroInfo.IsClickDamageHero() ? std::string() : texts::DamageShareCaption(heroInfo.Element());
  SetText(_damageShareCaption, shareCaption);
  SetText(_nextShareCaption, shareCaption);
  FitStatsBox();

  if (auto* picture = _damageIcon.Get())
    picture->SetSpriteName(texts::ElementSprite(heroInfo.Element(), heroInfo.IsClickDamageHero()));

  SetText(_currentLevelStat, currentLevelStat);
  if (auto* description = _heroDescription.Get()) description->OwnerNode().SetActive(true);
  if (heroInfo.IsMainHero()) {
    // This overwrites the portrait and name written earlier, so it has to follow them; an empty
    // avatar or nickname leaves them as they are.
    if (auto* portrait = _heroPortrait.Get(); portrait && !playerInfo.AvatarIcon.empty())
      portrait->SetAvatar(playerInfo.AvatarIcon);
    if (!playerInfo.Nickname.empty()) SetText(_heroName, ui::UIHelper::Literal(playerInfo.Nickname));
  }
  if (auto* valor = _valorWidget.Get())
    valor->SetData(heroInfo, maxValor, battlerInfo != nullptr, valorElixirCount);
  if (auto* card = _battlerRoot.Get()) {
    card->SetData(battlerInfo, 1, "");
    // The hero is one card here: no count to choose.
    platform::SetActive(card->SliderRoot(), false);
  }

  // A copy is kept because ShowBonusGroups runs on a later tap, when the caller may have rebuilt
  // or dropped its card. A null card clears the copy, and such taps then do nothing.
  _battlerInfo =
      battlerInfo != nullptr ? std::make_shared<const model::BattlerHeroUIInfo>(*battlerInfo) : nullptr;
  if (auto* sockets = _runeList.Get()) {
    // Rune sockets need a card, a level above 0, and runes that are present or flagged to show.
    const bool shown = battlerInfo != nullptr && heroInfo.CurrentLevel > 0 &&
                       (battlerInfo->Runes.Any || battlerInfo->Runes.ShouldShow);
    sockets->Toggle(shown);
    if (shown) sockets->SetData(&battlerInfo->Runes);
  }
}

void HeroExpandedUIView::ShowBonusGroups(std::int32_t groupId) {
  auto* menu = _bonusMenu.Get();
  if (menu == nullptr || !_battlerInfo) return;
  const auto& bonuses = _battlerInfo->Bonuses;
  // The first bonus entry of the tapped group is used; a group that the current card lacks leaves
  // the menu as it was.
  const auto found = std::ranges::find(bonuses, groupId, &model::BattlerHeroBonusInfo::Group);
  if (found == bonuses.end()) return;
  menu->Setup(found->Group, found->Entries, found->Title);
  menu->Show();
}

void HeroExpandedUIView::HideBonusMenu() {
  if (auto* menu = _bonusMenu.Get()) menu->Hide();
}

void HeroExpandedUIView::SetBlessing(const model::HeroInfo& heroInfo,
                                     const model::BattlerHeroUIInfo* battlerInfo, std::int32_t maxBlessing,
                                     bool blessingEnabled, double capMult) {
  auto* widget = _blessingWidget.Get();
  if (!widget) return;
  // Any one of these turns the block off: no blessing levels to reach, no card, the feature
  // disabled, or a hero below level 1.
  if (maxBlessing < 1 || !battlerInfo || !blessingEnabled || heroInfo.CurrentLevel < 1) {
    widget->Setup(false, 0, 0, 0);
    return;
  }
  widget->Setup(true, battlerInfo->Data.Cap, maxBlessing, capMult);
}

void HeroExpandedUIView::SetTalents(const model::HeroInfo& heroInfo,
                                    const model::BattlerHeroUIInfo* battlerInfo,
                                    const config::TalentsTreeEntry* tree, bool talentsEnabled) {
  auto* widget = _talentsWidget.Get();
  if (!widget) return;
  if (!talentsEnabled || !battlerInfo || !tree || heroInfo.CurrentLevel < 1) {
    widget->Setup(false, 0, 0);
    return;
  }
  // Learned talents are the nodes on the card, or 0 when it carries none, set against the nodes of
  // the whole tree: 4 of 20, for example.
  const auto learned =
      battlerInfo->Talents ? static_cast<std::int32_t>(battlerInfo->Talents->nodes.size()) : 0;
  widget->Setup(true, learned, static_cast<std::int32_t>(tree->Nodes.size()));
}

// Creates the talents view on first need and returns true just for the call that made it. The
// template reference is cleared straight after instantiation, so a later call doesn't create a
// second node, even if the first lacked the component. Without a talents parent the node hangs
// under this view's own node.
bool HeroExpandedUIView::ResolveTalents() {
  if (_talentsView || !_talentsRef) return false;
  platform::Node* parent = _talentsParent.Get() ? _talentsParent.Get() : &OwnerNode();
  platform::Node& node = _talentsRef.Instantiate(parent);
  _talentsRef = {};
  _talentsView = node.GetComponent<HeroTalentsView>();
  return _talentsView.Get() != nullptr;
}

void HeroExpandedUIView::UpdateBuyButtonState(const model::HeroInfo& info) {
  auto* button = _buyButton.Get();
  if (!button) return;
  if (auto* graphic = button->OwnerNode().GetComponent<platform::Graphic>()) {
    // White goes with a button that can't be pressed; otherwise hiring and upgrading have a colour
    // each.
    graphic->SetColor(info.CanBuy ? (info.IsUpgradable ? _upgradeButtonColor : _hireButtonColor)
                                  : platform::colors::White);
  }
  button->SetInteractable(info.CanBuy);
}

void HeroExpandedUIView::SetIncreaseRarityButtonIsInteractable(bool value) {
  if (auto* button = _increaseRarityButton.Get()) button->SetInteractable(value);
}

void HeroExpandedUIView::SetMultiplierButtonState(const std::string& caption) {
  SetText(_multiplierCaption, caption);
}

void HeroExpandedUIView::RefreshAbilities(const std::vector<model::HeroAbilityInfo>& abilities) {
  // The pointers aim into the caller's vector and are used within this call only. The stable sort
  // keeps equal levels in their given order: 50, 10, 10 becomes 10, 10, 50 with the two tens
  // unswapped.
  std::vector<const model::HeroAbilityInfo*> sorted;
  sorted.reserve(abilities.size());
  for (const auto& ability : abilities) sorted.push_back(&ability);
  std::ranges::stable_sort(
      sorted, [](const auto* a, const auto* b) { return a->LevelRequirement < b->LevelRequirement; });
  while (_items.size() < sorted.size()) {
    if (!AddAbilityItem()) break;
  }
  // Items beyond the list are hidden, not destroyed, and serve a later hero with more abilities.
  // If the pool couldn't grow, the abilities past its end are left out.
  for (std::size_t i = 0; i < _items.size(); ++i) {
    const bool shown = i < sorted.size();
    _items[i]->OwnerNode().SetActive(shown);
    if (shown) _items[i]->SetData(*sorted[i]);
  }
}

void HeroExpandedUIView::SetStarsUpgrade(bool isUpgradable, bool isCompleted, double dpsBonus,
                                         const std::vector<StarUpgradeItem>& upgrades) {
  // Completed wins over upgradable, so the two roots are never switched on together.
  SetActive(_starsUpgradeRoot, isUpgradable && !isCompleted);
  SetActive(_starsCompletedRoot, isCompleted);
  if (isCompleted) {
    std::string text = texts::Get("HEROES_STARS_FULL_COMPLETED");
    // A text of nothing but blanks counts as missing and gives way to the shorter key with its
    // default.
    if (text.find_first_not_of(" \t\n") == std::string::npos)
      text = texts::Get("HEROES_STARS_COMPLETED", "Every star is done");
    SetText(_starsCompletedText, std::move(text));
    return;
  }
  if (!isUpgradable) return;
  // Cells are made on demand up to _starsSlots and reused afterwards, so each is subscribed once,
  // when it is made. With 4 slots and 3 upgrades, the cell at index 3 is set empty.
  for (std::int32_t i = 0; i < _starsSlots; ++i) {
    const auto index = static_cast<std::size_t>(i);
    if (index >= _starsItems.size()) {
      auto* parent = _starsInventoryRoot.Get();
      if (!parent || !_starsItem) break;
      auto* cell = _starsItem.Instantiate(parent).GetComponent<HeroStarsUIItem>();
      if (!cell) break;
      cell->Clicked.Please(true, this, &HeroExpandedUIView::OnStarCell);
      _starsItems.push_back(cell);
    }
    if (index < upgrades.size()) {
      _starsItems[index]->SetData(i, upgrades[index].first, upgrades[index].second);
    } else {
      _starsItems[index]->SetEmpty(i);
    }
  }
  // A star that asks for no item shows no row of empty places over its bonus and button, which read
  // as a cost left unfilled.
  SetActive(_starsInventoryRoot,
            std::ranges::any_of(upgrades, [](const StarUpgradeItem& item) { return item.first != nullptr; }));
  SetText(_starsInfoText,
          texts::Format(texts::Get(StarsInfoKey, "Next star: damage x{0}"), fmt::format("{:.2f}", dpsBonus)));
}

void HeroExpandedUIView::FitStatsBox() {
  // A hero with nothing left to buy (at his last rarity and level, or a hero the player does not
  // raise) shows his damage alone: the box ends under that line, where its empty lower two thirds stood
  // over the scrolling part, which starts right under it instead.
  const auto shown = [](const auto& ref) { return ref && ref->OwnerNode().ActiveSelf(); };
  // The checks below read the nodes' own active flags, so SetHero must have switched the rows
  // before this runs.
  const platform::Label* next = _nextLevelText.Get();
  const bool more = shown(_buyButton) || shown(_increaseRarityButton) || shown(_multiplierButton) ||
                    (_nextLevelRoot && _nextLevelRoot->ActiveSelf()) ||
                    (next != nullptr && next->OwnerNode().ActiveSelf() && !next->Text().empty());
  // The box and the frame have no fields here and are found by position: the box two levels above
  // the buy button, the frame two above the abilities parent. A template that nests them
  // differently would have other nodes resized.
  platform::Node* row = _buyButton ? _buyButton->OwnerNode().Parent() : nullptr;
  platform::Node* boxNode = row != nullptr ? row->Parent() : nullptr;
  platform::Node* content = _abilitiesParent.Get();
  platform::Node* frameNode =
      content != nullptr && content->Parent() != nullptr ? content->Parent()->Parent() : nullptr;
  auto* box = boxNode != nullptr ? platform::RectTransform::Find(*boxNode) : nullptr;
  auto* frame = frameNode != nullptr ? platform::RectTransform::Find(*frameNode) : nullptr;
  if (box == nullptr || frame == nullptr) return;
  // The full sizes are saved once, before the first cut, and later calls compute from them;
  // starting from the current size would put one cut on top of another.
  if (!_statsBoxHeight) _statsBoxHeight = std::pair(box->SizeDelta().y, frame->OffsetMax().y);
  const auto& [height, frameTop] = *_statsBoxHeight;
  const platform::Label* share = _damageShareCaption.Get();
  // In landscape a share caption with text selects the wide compact height, provided one above 0
  // is set.
  const bool shareLine = engine::OR::Landscape() && share != nullptr && !share->Text().empty();
  const float compact =
      shareLine && _wideCompactStatsBoxHeight > 0 ? _wideCompactStatsBoxHeight : CompactStatsBoxHeight;
  // With a saved height of 300, a saved top of -310 and a compact height of 100, cut is 200: the
  // box becomes 100 tall and the frame's top moves up to -110. When there is more to show, cut is
  // 0 and both return to their saved values.
  const float cut = more ? 0.0F : height - compact;
  box->SetSizeDelta(glm::vec2(box->SizeDelta().x, height - cut));
  frame->SetOffsets(frame->OffsetMin(), glm::vec2(frame->OffsetMax().x, frameTop + cut));
}

// Covers the rune view, the valor and blessing confirmations and the children of the talents
// parent; while one is active, PlannedCut asks for the full height.
bool HeroExpandedUIView::OverlayShown() const {
  const auto shown = [](const platform::Node* node) { return node != nullptr && node->ActiveSelf(); };
  if (shown(_runeView ? &_runeView->OwnerNode() : nullptr) ||
      shown(_updValorWidget ? &_updValorWidget->OwnerNode() : nullptr) ||
      shown(_updBlessingWidget ? &_updBlessingWidget->OwnerNode() : nullptr))
    return true;
  const platform::Node* talents = _talentsParent.Get();
  if (talents == nullptr) return false;
  for (std::size_t i = 0; i < talents->ChildCount(); ++i)
    if (talents->Child(i).ActiveSelf()) return true;
  return false;
}

std::optional<HeroExpandedUIView::ColumnCut> HeroExpandedUIView::PlannedCut() const {
  // The hero's column is as tall as what it shows, standing in the middle of the screen: its scrolling
  // part ends under the abilities, and it grows back as far as the screen's height when there is more,
  // or while a panel stands open over it.
  platform::Node* content = _abilitiesParent.Get();
  // The parents run from content to viewport to frame to column. When a needed transform is
  // missing, or the column has no height yet, there is no plan.
  platform::Node* viewport = content != nullptr ? content->Parent() : nullptr;
  platform::Node* frame = viewport != nullptr ? viewport->Parent() : nullptr;
  platform::Node* columnNode = frame != nullptr ? frame->Parent() : nullptr;
  auto* inner = content != nullptr ? platform::RectTransform::Find(*content) : nullptr;
  auto* view = viewport != nullptr ? platform::RectTransform::Find(*viewport) : nullptr;
  auto* column = columnNode != nullptr ? platform::RectTransform::Find(*columnNode) : nullptr;
  if (inner == nullptr || view == nullptr || column == nullptr || !(column->Size().y > 0))
    return std::nullopt;
  // Before the first fit the current offsets stand for the full ones, which makes the present cut
  // 0.
  const auto [fullMin, fullMax] = _fullOffsets.value_or(std::pair(column->OffsetMin(), column->OffsetMax()));
  ColumnCut out;
  // The present cut is what the column has lost at its bottom and top together. The viewport
  // shrank with it, so it is added back: a cut of 100, a viewport of 300 and content of 250 give
  // 150, while content of 500 gives -100, which is raised to 0.
  out.now = (column->OffsetMin().y - fullMin.y) + (fullMax.y - column->OffsetMax().y);
  out.wanted = OverlayShown() ? 0.0F : std::max(0.0F, out.now + view->Size().y - inner->Size().y);
  return out;
}

void HeroExpandedUIView::FitToContent() {
  const std::optional<ColumnCut> cut = PlannedCut();
  if (!cut) return;
  // PlannedCut gave a value, so this whole chain of parents is known to exist.
  auto& column = platform::RectTransform::Of(*_abilitiesParent->Parent()->Parent()->Parent());
  if (!_fullOffsets) _fullOffsets = std::pair(column.OffsetMin(), column.OffsetMax());
  // Differences up to half a unit are left alone, so rounding can't keep moving the column from
  // call to call.
  if (std::abs(cut->wanted - cut->now) <= 0.5F) return;
  const auto& [fullMin, fullMax] = *_fullOffsets;
  // Half of the cut comes off each edge, so the column keeps its centre: a cut of 150 moves the
  // bottom up by 75 and the top down by 75.
  column.SetOffsets(fullMin + glm::vec2(0, cut->wanted / 2), fullMax - glm::vec2(0, cut->wanted / 2));
}

// Reports a column that FitToContent would still move, by the same half-unit limit, without moving
// it. The answer is empty before the first fit and when the nodes can't be measured.
std::string HeroExpandedUIView::Misplaced() const {
  const std::optional<ColumnCut> cut = PlannedCut();
  if (!cut || !_fullOffsets || std::abs(cut->wanted - cut->now) <= 0.5F) return {};
  return "the hero's column is fitted to an old height of what it shows";
}

// Ties template field names to members. The names are strings of their own, some without the
// leading underscore, such as hireButtonColor, so renaming a member doesn't rename its field. The
// fields are registered as optional, so code that uses a reference has to test it first.
void HeroExpandedUIView::Describe(platform::Fields<HeroExpandedUIView>& f) {
  f.Optional("_topLayoutRoot", &HeroExpandedUIView::_topLayoutRoot)
      .Optional("_heroName", &HeroExpandedUIView::_heroName)
      .Optional("_heroDescription", &HeroExpandedUIView::_heroDescription)
      .Optional("_heroPortrait", &HeroExpandedUIView::_heroPortrait)
      .Optional("_shardsRoot", &HeroExpandedUIView::_shardsRoot)
      .Optional("_shardsText", &HeroExpandedUIView::_shardsText)
      .Optional("_rarityValue", &HeroExpandedUIView::_rarityValue)
      .Optional("_currentLevel", &HeroExpandedUIView::_currentLevel)
      .Optional("_currentLevelStat", &HeroExpandedUIView::_currentLevelStat)
      .Optional("_nextLevelStat", &HeroExpandedUIView::_nextLevelStat)
      .Optional("_damageShareCaption", &HeroExpandedUIView::_damageShareCaption)
      .Optional("_nextShareCaption", &HeroExpandedUIView::_nextShareCaption)
      .Optional("wideCompactStatsBoxHeight", &HeroExpandedUIView::_wideCompactStatsBoxHeight)
      .Optional("_buyButton", &HeroExpandedUIView::_buyButton)
      .Optional("_buttonText", &HeroExpandedUIView::_buttonText)
      .Optional("_buyPrice", &HeroExpandedUIView::_buyPrice)
      .Optional("_increaseRarityButton", &HeroExpandedUIView::_increaseRarityButton)
      .Optional("_increaseRarityCaption", &HeroExpandedUIView::_increaseRarityCaption)
      .Optional("_nextLevelRoot", &HeroExpandedUIView::_nextLevelRoot)
      .Optional("_multiplierButton", &HeroExpandedUIView::_multiplierButton)
      .Optional("_multiplierCaption", &HeroExpandedUIView::_multiplierCaption)
      .Optional("_nextLevelText", &HeroExpandedUIView::_nextLevelText)
      .Optional("hireButtonColor", &HeroExpandedUIView::_hireButtonColor)
      .Optional("upgradeButtonColor", &HeroExpandedUIView::_upgradeButtonColor)
      .Optional("levelValuesTextColor", &HeroExpandedUIView::_levelValuesTextColor)
      .Optional("_damageIcon", &HeroExpandedUIView::_damageIcon)
      .Optional("_starElixirGroup", &HeroExpandedUIView::_starElixirGroup)
      .Optional("abilityItem", &HeroExpandedUIView::_abilityItem)
      .Optional("_abilitiesParent", &HeroExpandedUIView::_abilitiesParent)
      .Optional("_starsUpgradeRoot", &HeroExpandedUIView::_starsUpgradeRoot)
      .Optional("_starsInventoryRoot", &HeroExpandedUIView::_starsInventoryRoot)
      .Optional("starsItem", &HeroExpandedUIView::_starsItem)
      .Optional("starsSlots", &HeroExpandedUIView::_starsSlots)
      .Optional("_starsCompletedRoot", &HeroExpandedUIView::_starsCompletedRoot)
      .Optional("_starsCompletedText", &HeroExpandedUIView::_starsCompletedText)
      .Optional("_starsInfoText", &HeroExpandedUIView::_starsInfoText)
      .Optional("_starsUpgradeButton", &HeroExpandedUIView::_starsUpgradeButton)
      .Optional("_valorWidget", &HeroExpandedUIView::_valorWidget)
      .Optional("_updValorWidget", &HeroExpandedUIView::_updValorWidget)
      .Optional("_closeButton", &HeroExpandedUIView::_closeButton)
      .Optional("_battlerRoot", &HeroExpandedUIView::_battlerRoot)
      .Optional("_bonusMenu", &HeroExpandedUIView::_bonusMenu)
      .Optional("_runeList", &HeroExpandedUIView::_runeList)
      .Optional("_runeView", &HeroExpandedUIView::_runeView)
      .Optional("_blessingWidget", &HeroExpandedUIView::_blessingWidget)
      .Optional("_updBlessingWidget", &HeroExpandedUIView::_updBlessingWidget)
      .Optional("_talentsWidget", &HeroExpandedUIView::_talentsWidget)
      .Optional("talentsRef", &HeroExpandedUIView::_talentsRef)
      .Optional("_talentsParent", &HeroExpandedUIView::_talentsParent);
}

}  // namespace orvik::features::heroes
