// The small buy panel of the boss siege screen: an offer's picture, title, description and price
// (with the price before a discount), and back and buy.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::config {
class IBankItemInfo;
}
namespace orvik::gui {
class ActionButton;
class ImageBind;
}  // namespace orvik::gui
namespace orvik::model {
struct LootUIItemData;
}
namespace orvik::features::loot {
class CraftLootUIItem;
}
namespace orvik::platform {
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::sieges {

class BossSiegeBuyItemsPopup final : public platform::Component {
 public:
  generic::Enevt<> BackClicked, BuyClicked;

  void Show();
  void Hide();
  bool IsShown() const;
  // A bank lot: its texts, picture, price and discount.
  void SetData(const config::IBankItemInfo& itemInfo, const std::string& currencyIcon, bool enough);
  void SetData(const std::string& titleKey, const std::string& descKey, const std::string& iconId,
               std::int64_t price, const std::string& currencyIcon, bool enough, const std::string& prevPrice,
               double discount);

  void Awake() override;
  static void Describe(platform::Fields<BossSiegeBuyItemsPopup>& f);

 private:
  generic::Ref<platform::Node> _root, _oldPriceRoot, _discountRoot;
  generic::Ref<platform::Label> _title, _description, _price, _oldPrice, _discount;
  generic::Ref<gui::ImageBind> _icon, _currencyIcon;
  generic::Ref<gui::ActionButton> _buyButton, _backButton;
};

// The summon items held, one cell each; a tap on one asks for its hint.
class SummonItemsPopup final : public platform::Component {
 public:
  generic::Enevt<std::int32_t, config::LootType> LootItemClicked;

  void Awake() override;
  void Show();
  void Hide();
  bool IsShown() const;
  // The cells of `loot`, in its order; the same number of items refreshes the cells in place.
  void UpdateLoot(std::vector<std::shared_ptr<const model::LootUIItemData>> loot);
  int Count() const { return static_cast<int>(_loot.size()); }
  loot::CraftLootUIItem* Item(int index) const;
  static void Describe(platform::Fields<SummonItemsPopup>& f);

 private:
  generic::Ref<platform::Node> _root, _itemsRoot;
  platform::TemplateRef _itemPrefab;
  generic::Ref<gui::ActionButton> _backButton;
  std::vector<std::shared_ptr<const model::LootUIItemData>> _loot;
  std::vector<generic::Ref<loot::CraftLootUIItem>> _cells;
};

}  // namespace orvik::features::sieges
