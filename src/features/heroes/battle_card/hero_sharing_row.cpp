#include "features/heroes/battle_card/hero_sharing_row.h"

#include <utility>

#include "config/heroes/battler_hero_entry.h"
#include "features/heroes/hero_cells.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::features::heroes {

void ShowDeckCard(BattlerDeckHeroPortraitItem& item, const model::BattlerPartyCardData& card,
                  bool desaturated, std::optional<std::string> upgIcon, bool allowCrown) {
  item.OwnerNode().SetActive(true);
  if (auto* portrait = item.Portrait()) portrait->AllowCrown = allowCrown;
  const std::string icon = card.Entry ? card.Entry->Icon : card.Icon;
  const std::string avatar = card.Entry ? card.Entry->Avatar : std::string();
  item.SetData(icon, avatar, card.Frame.value_or(model::HeroFrameData{}), std::move(upgIcon), nullptr,
               desaturated);
  item.SetSpecialIcon(card.Icon);
}

void HeroSharingRow::SetData(const std::vector<model::BattlerRowCardData>& cards, Click onClick, float scale,
                             bool allowCrown) {
  if (!_wired) {
    _wired = true;
    for (std::size_t i = 0; i < _items.size(); ++i)
      if (auto* item = _items[i].Get()) {
        item->Index = static_cast<std::int32_t>(i);
        item->OnClicked.Subscribe(this, &HeroSharingRow::OnItemClicked);
      }
  }
  _cards = cards;
  _onClick = std::move(onClick);
  for (std::size_t i = 0; i < _items.size(); ++i) {
    BattlerDeckHeroPortraitItem* item = _items[i].Get();
    if (!item) continue;
    if (i >= _cards.size()) {
      item->OwnerNode().SetActive(false);
      continue;
    }
    const model::BattlerRowCardData& card = _cards[i];
    ShowDeckCard(*item, card.Data, card.Grayscale, card.UseIcon, allowCrown);
    item->SetupScale(scale);
    // Heroes come one at a time; every other card shows its stack.
    const bool stacks = card.Data.Entry && card.Data.Entry->Type != battle_engine::CardType::Hero;
    item->SetBattlerData(std::to_string(card.Data.Power), card.Data.Count, stacks);
    item->SetupOrder({});
  }
}

void HeroSharingRow::OnItemClicked(std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= _cards.size() || !_onClick) return;
  if (const auto& info = _cards[static_cast<std::size_t>(index)].Data.Info) _onClick(*info);
}

void HeroSharingRow::Describe(platform::Fields<HeroSharingRow>& f) {
  f.Required("_items", &HeroSharingRow::_items);
}

}  // namespace orvik::features::heroes
