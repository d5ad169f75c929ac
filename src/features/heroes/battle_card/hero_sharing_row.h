// A card of the deck editors' slots and lists (its portrait with its power, stack, turn and mark), and
// a row of such cards as one cell of a card list.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/battler/battler_party_card_data.h"
#include "platform/scene/component.h"
#include "platform/widgets/recycling_list.h"

namespace orvik::platform {
class Button;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::heroes {

class HeroPortrait;

class BattlerDeckHeroPortraitItem final : public platform::Component {
 public:
  generic::Ref<HeroPortrait> _portrait;
  generic::Ref<platform::Button> _button;
  generic::Ref<platform::Label> _valueText;
  generic::Ref<platform::Label> _countText;
  generic::Ref<platform::Label> _orderText;
  // A mark beside the portrait: "V" or "Vblue" for a card the party holds, else a sprite name.
  generic::Ref<platform::Label> _specialIcon;
  // The value a click reports.
  std::int32_t Index = 0;

  generic::Enevt<std::int32_t> OnClicked;

  // The card's pictures on its frame, greyed when desaturated.
  void SetData(const model::BattlerPartyCardData& card, bool desaturated, const std::string& specialIcon,
               bool allowCrown);
  // The value text, hidden when empty; the stack shown only with `showCount`.
  void SetBattlerData(const std::string& value, std::int64_t count, bool showCount);
  // The turn's text, hidden when empty.
  void SetupOrder(const std::string& text);
  void SetSpecialIcon(const std::string& name);
  void SetupScale(float scale);

  void Awake() override;
  static void Describe(platform::Fields<BattlerDeckHeroPortraitItem>& f);

 private:
  void OnClick() { OnClicked.Dispatch(Index); }
};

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
