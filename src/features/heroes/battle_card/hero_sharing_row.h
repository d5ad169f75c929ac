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
#include "model/clans/shared_card_data.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/widgets/recycling_list.h"

namespace orvik::platform {
class CanvasImage;
class Label;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::heroes {

// Shows a deck card on a cell: the entry's portrait with the card's frame, greyed when desaturated,
// with the crown allowed or not, the upgradable mark `upgIcon` and the card's own special icon.
void ShowDeckCard(BattlerDeckHeroPortraitItem& item, const model::BattlerPartyCardData& card,
                  bool desaturated, std::optional<std::string> upgIcon, bool allowCrown);
// The game's text of a card's name key; none for a blank key or one the texts lack.
std::string CardName(const std::string& nameKey);

// One line of a card list: up to `Capacity` cards, either deck cards greyed and marked as their
// records say, or the army camp's heroes with their lenders and holders.
class HeroSharingRow final : public platform::RecyclingCell {
 public:
  using Click = std::function<void(const model::BattlerHeroUIInfo&)>;
  // The camp card's battle entry id and its lender's id.
  using SharedClick = std::function<void(std::int32_t, const std::optional<std::string>&)>;

  std::vector<generic::Ref<BattlerDeckHeroPortraitItem>> _items;

  std::size_t Capacity() const { return _items.size(); }
  void SetData(const std::vector<model::BattlerRowCardData>& cards, Click onClick, float scale,
               bool allowCrown);
  // Slots past the list keep their places, unseen and untappable.
  void SetData(const std::vector<model::SharedCardData>& datas, SharedClick onClick, float scale);
  const std::vector<model::BattlerRowCardData>& Cards() const { return _cards; }
  const std::vector<model::SharedCardData>& SharedCards() const { return _shared; }

  static void Describe(platform::Fields<HeroSharingRow>& f);

 private:
  void Wire();
  void OnItemClicked(std::int32_t index);

  std::vector<model::BattlerRowCardData> _cards;
  std::vector<model::SharedCardData> _shared;
  Click _onClick;
  SharedClick _onSharedClick;
  bool _wired = false;
};

// A section title of the camp's list, with a note beside it where its section holds no hero.
class HeroSharingTitle final : public platform::RecyclingCell {
 public:
  generic::Ref<platform::CanvasImage> _graphic;
  generic::Ref<platform::Label> _text;
  generic::Ref<platform::Label> _note;

  // An empty `note` hides it.
  void SetData(const platform::Color& color, const std::string& text, const std::string& note = {});

  static void Describe(platform::Fields<HeroSharingTitle>& f);
};

}  // namespace orvik::features::heroes
