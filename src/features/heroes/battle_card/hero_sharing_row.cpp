#include "features/heroes/battle_card/hero_sharing_row.h"

#include <utility>

#include "config/heroes/battler_hero_entry.h"
#include "features/heroes/hero_cells.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"

namespace orvik::features::heroes {

namespace {

void SetLabel(const generic::Ref<platform::Label>& label, const std::string& text) {
  if (auto* l = label.Get()) {
    l->OwnerNode().SetActive(!text.empty());
    l->SetText(text);
  }
}

}  // namespace

void BattlerDeckHeroPortraitItem::Awake() {
  platform::WireClick(_button, true, this, &BattlerDeckHeroPortraitItem::OnClick);
}

void BattlerDeckHeroPortraitItem::SetData(const model::BattlerPartyCardData& card, bool desaturated,
                                          const std::string& specialIcon, bool allowCrown) {
  OwnerNode().SetActive(true);
  if (auto* portrait = _portrait.Get()) {
    portrait->AllowCrown = allowCrown;
    const std::string icon = card.Entry ? card.Entry->Icon : card.Icon;
    const std::string avatar = card.Entry ? card.Entry->Avatar : std::string();
    portrait->SetData(icon, avatar, card.Frame.value_or(model::HeroFrameData{}));
    portrait->SetDesaturated(desaturated);
  }
  SetSpecialIcon(specialIcon);
}

void BattlerDeckHeroPortraitItem::SetBattlerData(const std::string& value, std::int64_t count,
                                                 bool showCount) {
  SetLabel(_valueText, value);
  SetLabel(_countText, showCount ? std::to_string(count) : std::string());
}

void BattlerDeckHeroPortraitItem::SetupOrder(const std::string& text) {
  if (auto* label = _orderText.Get()) {
    // The turn stands on a badge of its own, which goes with it.
    platform::Node* badge = label->OwnerNode().Parent();
    if (badge && badge != &OwnerNode()) badge->SetActive(!text.empty());
    label->SetText(text);
  }
}

void BattlerDeckHeroPortraitItem::SetSpecialIcon(const std::string& name) {
  if (auto* label = _specialIcon.Get()) {
    label->OwnerNode().SetActive(!name.empty());
    // "V" marks the player's own copy, "Vblue" another owner's copy of the same card.
    label->SetText(name.empty() ? std::string() : "✔");
    label->SetColor(name == "Vblue" ? platform::Color{0.45F, 0.7F, 1, 1}
                                    : platform::Color{0.55F, 0.9F, 0.45F, 1});
  }
}

void BattlerDeckHeroPortraitItem::SetupScale(float scale) {
  if (auto* portrait = _portrait.Get()) {
    auto& node = portrait->OwnerNode();
    const float sign = scale < 0 ? -1.0F : 1.0F;
    node.SetLocalScale({sign, 1, 1});
  }
}

void BattlerDeckHeroPortraitItem::Describe(platform::Fields<BattlerDeckHeroPortraitItem>& f) {
  using I = BattlerDeckHeroPortraitItem;
  f.Optional("_portrait", &I::_portrait)
      .Optional("_button", &I::_button)
      .Optional("_valueText", &I::_valueText)
      .Optional("_countText", &I::_countText)
      .Optional("_orderText", &I::_orderText)
      .Optional("_specialIcon", &I::_specialIcon)
      .Optional("Index", &I::Index);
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
    item->SetData(card.Data, card.Grayscale, card.UseIcon.value_or(std::string()), allowCrown);
    item->SetupScale(scale);
    const bool stacks = card.Data.Entry && card.Data.Entry->Type == battle_engine::CardType::Unit;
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
