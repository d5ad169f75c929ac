/*
 * Fills a fixed row of portrait slots from one of two kinds of records, deck cards or shared
 * cards, and routes presses back to the matching callback. Each SetData form clears the other
 * kind's records and callback before storing its own, so a row holds one kind at a time. Wire
 * numbers the slots once, and OnItemClicked uses that number to find the record in the stored
 * copy. The title cell at the end just sets its colour and texts.
 */
#include "features/heroes/battle_card/hero_sharing_row.h"

#include <utility>

#include "config/heroes/battler_hero_entry.h"
#include "config/heroes/hero_entries.h"
#include "features/heroes/hero_cells.h"
#include "generic/numbers/big_number.h"
#include "localization/localization.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"

namespace orvik::features::heroes {

void ShowDeckCard(BattlerDeckHeroPortraitItem& item, const model::BattlerPartyCardData& card,
                  bool desaturated, std::optional<std::string> upgIcon, bool allowCrown) {
  item.OwnerNode().SetActive(true);
  if (auto* portrait = item.Portrait()) portrait->AllowCrown = allowCrown;
  // Art from the config entry is preferred. A card without an entry falls back on its own icon and
  // has neither avatar nor name.
  const std::string icon = card.Entry ? card.Entry->Icon : card.Icon;
  const std::string avatar = card.Entry ? card.Entry->Avatar : std::string();
  item.SetData(icon, avatar, card.Frame.value_or(model::HeroFrameData{}), std::move(upgIcon), nullptr,
               desaturated);
  item.SetSpecialIcon(card.Icon);
  item.SetName(CardName(card.Entry ? card.Entry->NameID : std::string()));
}

std::string CardName(const std::string& nameKey) {
  return nameKey.empty() ? std::string() : localization::Localization::Shared().Get(nameKey);
}

void HeroSharingRow::Wire() {
  if (_wired) return;
  _wired = true;
  for (std::size_t i = 0; i < _items.size(); ++i)
    if (auto* item = _items[i].Get()) {
      // The index is what OnItemClicked receives, so it has to match the slot's position in
      // _items, which is also the card's position in the stored list.
      item->Index = static_cast<std::int32_t>(i);
      item->OnClicked.Subscribe(this, &HeroSharingRow::OnItemClicked);
    }
}

void HeroSharingRow::SetData(const std::vector<model::BattlerRowCardData>& cards, Click onClick, float scale,
                             bool allowCrown) {
  Wire();
  _shared.clear();
  // OnItemClicked tests the shared callback first, so one left over from earlier use of this row
  // would swallow presses on deck cards.
  _onSharedClick = nullptr;
  // The row keeps its own copy because presses arrive later and look the card up here.
  _cards = cards;
  _onClick = std::move(onClick);
  for (std::size_t i = 0; i < _items.size(); ++i) {
    BattlerDeckHeroPortraitItem* item = _items[i].Get();
    if (!item) continue;
    // With five slots and three cards, slots 3 and 4 are deactivated and keep their old contents.
    if (i >= _cards.size()) {
      item->OwnerNode().SetActive(false);
      continue;
    }
    const model::BattlerRowCardData& card = _cards[i];
    ShowDeckCard(*item, card.Data, card.Grayscale, card.UseIcon, allowCrown);
    item->SetupScale(scale);
    // Heroes come one at a time; every other card shows its stack. The power is written as the deck's
    // slots write it.
    const bool stacks = card.Data.Entry && card.Data.Entry->Type != battle_engine::CardType::Hero;
    // A card without an entry is treated like a hero here: stacks is false, though its count is
    // still passed.
    item->SetBattlerData(generic::BigNumber::Grouped(static_cast<double>(card.Data.Power)), card.Data.Count,
                         stacks);
    item->SetupOrder({});
  }
}

void HeroSharingRow::SetData(const std::vector<model::SharedCardData>& datas, SharedClick onClick,
                             float scale) {
  Wire();
  _cards.clear();
  _onClick = nullptr;
  _shared = datas;
  _onSharedClick = std::move(onClick);
  for (std::size_t i = 0; i < _items.size(); ++i) {
    BattlerDeckHeroPortraitItem* item = _items[i].Get();
    if (!item) continue;
    platform::Node& node = item->OwnerNode();
    // A slot may have been deactivated by the deck form. Here it stays active even when unused and
    // is hidden through its canvas group, which keeps its place in the layout.
    node.SetActive(true);
    auto* group = node.GetComponent<platform::CanvasGroup>();
    if (!group) group = &node.AddComponent<platform::CanvasGroup>();
    const bool shown = i < _shared.size();
    group->SetAlpha(shown ? 1.0F : 0.0F);
    group->SetInteractable(shown);
    group->SetBlocksRaycasts(shown);
    // An unused slot keeps its earlier contents, unseen at zero alpha.
    if (!shown) continue;
    const model::SharedCardData& card = _shared[i];
    item->SetupScale(scale);
    // Background and portrait exclude each other: a card with a hero entry shows the portrait, one
    // without shows the background.
    if (auto* background = item->Background()) background->SetActive(!card.HeroEntry);
    if (auto* portrait = item->Portrait()) {
      portrait->OwnerNode().SetActive(card.HeroEntry != nullptr);
      if (card.HeroEntry) portrait->SetHero(card.HeroEntry->ID, card.FrameData);
    }
    // Blank values replace the special icon, power and count that the deck form sets on these same
    // slots.
    item->Setup(std::nullopt, nullptr, false);
    item->SetSpecialIcon(std::nullopt);
    item->SetDisabled(card.Dead);
    item->SetBattlerData(std::string(), 0, false);
    item->SetupOrder({});
    item->SetOwners(card.OwnerIcon.get(), card.Own, card.PartyOwnerIcon.get(), card.Marked);
    item->SetName(CardName(card.HeroEntry ? card.HeroEntry->NameID : std::string()));
  }
}

void HeroSharingRow::OnItemClicked(std::int32_t index) {
  if (index < 0) return;
  const auto at = static_cast<std::size_t>(index);
  // The stored callback decides which list the index refers to. In shared mode a press past the
  // end of the list is dropped and never falls through to the deck cards.
  if (_onSharedClick) {
    if (at < _shared.size()) _onSharedClick(_shared[at].Id, _shared[at].OwnerId);
    return;
  }
  if (at >= _cards.size() || !_onClick) return;
  // A deck card without Info ignores the press, since the callback takes a reference and needs a
  // real object.
  if (const auto& info = _cards[at].Data.Info) _onClick(*info);
}

void HeroSharingRow::Describe(platform::Fields<HeroSharingRow>& f) {
  f.Required("_items", &HeroSharingRow::_items);
}

void HeroSharingTitle::SetData(const platform::Color& color, const std::string& text,
                               const std::string& note) {
  if (auto* graphic = _graphic.Get()) graphic->SetColor(color);
  platform::SetText(_text, text);
  if (auto* label = _note.Get()) {
    // The label is shown again as soon as a later call brings a note, so a reused cell does not
    // stay without one.
    label->OwnerNode().SetActive(!note.empty());
    label->SetText(note);
  }
}

void HeroSharingTitle::Describe(platform::Fields<HeroSharingTitle>& f) {
  f.Optional("_graphic", &HeroSharingTitle::_graphic)
      .Required("_text", &HeroSharingTitle::_text)
      .Optional("_note", &HeroSharingTitle::_note);
}

}  // namespace orvik::features::heroes
