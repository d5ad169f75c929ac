// A row of deck cards as one cell of a card list.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "features/heroes/portraits/hero_portrait_item.h"
#include "generic/lifetime/ref.h"
#include "model/battler/battler_party_card_data.h"
#include "platform/scene/component.h"
#include "platform/widgets/recycling_list.h"

namespace orvik::platform {
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::heroes {

// Shows a deck card on a cell: the entry's portrait with the card's frame, greyed when desaturated,
// with the crown allowed or not, the upgradable mark `upgIcon` and the card's own special icon.
void ShowDeckCard(BattlerDeckHeroPortraitItem& item, const model::BattlerPartyCardData& card,
                  bool desaturated, std::optional<std::string> upgIcon, bool allowCrown);

// One line of a card list: up to `Capacity` cards, greyed and marked as their records say.
class HeroSharingRow final : public platform::RecyclingCell {
 public:
  using Click = std::function<void(const model::BattlerHeroUIInfo&)>;

  std::vector<generic::Ref<BattlerDeckHeroPortraitItem>> _items;

  std::size_t Capacity() const { return _items.size(); }
  void SetData(const std::vector<model::BattlerRowCardData>& cards, Click onClick, float scale,
               bool allowCrown);
  const std::vector<model::BattlerRowCardData>& Cards() const { return _cards; }

  static void Describe(platform::Fields<HeroSharingRow>& f);

 private:
  void OnItemClicked(std::int32_t index);

  std::vector<model::BattlerRowCardData> _cards;
  Click _onClick;
  bool _wired = false;
};

}  // namespace orvik::features::heroes
