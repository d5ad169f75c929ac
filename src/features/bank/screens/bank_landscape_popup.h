// The wide bank's content popup: the lot as its grid cell shows it, or the hero's portrait, the
// guaranteed contents of a pack, and a buy button in the price currency's colours that goes on with
// the purchase, or makes the price flash when the lot cannot be bought.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "features/bank/bank_landscape_ui_item.h"
#include "generic/lifetime/ref.h"
#include "model/loot/pack_info_data.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace orvik::config {
class IBankItemInfo;
struct BankEntry;
}  // namespace orvik::config
namespace orvik::gui {
class ImageBind;
}
namespace orvik::platform {
class Button;
class Graphic;
class Label;
class LayoutElement;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class HeroAnimatedAvatar;
}
namespace orvik::features::loot {
class LootListContainer;
}

namespace orvik::features::bank {

class BankLandscapePopup final : public platform::Component {
 public:
  using Proceed = std::function<void(std::shared_ptr<const config::BankEntry>)>;
  using LootClicked = std::function<void(std::int32_t, config::LootType)>;

  void Show(const config::IBankItemInfo& info, const std::vector<model::PackInfoUIItemData>& contents,
            bool canBuyItem, Proceed onProceed, LootClicked onLootClicked);
  void Close();
  bool IsShown() const;
  const std::shared_ptr<const config::BankEntry>& Entry() const { return _entry; }
  // The lot's card as the grid shows it; its info button is wired by the bank's view as its cells' are.
  BankLandscapeUIItem* Card() const { return _infoRoot.Get(); }
  bool Blinking() const { return _blinkLeft > 0; }

  // Goes on with the purchase when the lot can be bought; otherwise flashes its price.
  void OnProceedButtonClick();
  // Flashes the price, and the cell's within, `count` times, `speed` beats a second.
  void BlinkPrice(int count, float speed);
  void OnCloseClick() { Close(); }
  // The button's face in the price currency's colour and its shade halfway to black.
  platform::Color ButtonColor(config::LootType priceType) const;
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<BankLandscapePopup>& f);

 private:
  generic::Ref<BankLandscapeUIItem> _infoRoot;
  generic::Ref<platform::Node> _iconRoot, _contentsRoot, _infoLimited, _heroLimited;
  generic::Ref<loot::LootListContainer> _lootListContainer;
  generic::Ref<platform::Label> _title, _info, _price;
  generic::Ref<gui::ImageBind> _heroIcon;
  generic::Ref<ui::HeroAnimatedAvatar> _animatedIcon;
  generic::Ref<platform::Graphic> _buttonFace, _buttonShade;
  // The card of the lot beside its description: as wide as a grid cell where it shows amounts, only as
  // wide as its picture where it shows the picture alone.
  generic::Ref<platform::LayoutElement> _card;
  float _cardWidth = 381, _pictureCardWidth = 180;
  // The dialog stands `_narrowWidth` wide where it shows the picture alone, no contents' list and a
  // description that `_narrowTextWidth`, its text's place there, holds in two lines: at its full width
  // such a dialog stood wide around one short line.
  generic::Ref<platform::Node> _dialog;
  float _narrowWidth = 0, _narrowTextWidth = 0, _fullWidth = -1;
  platform::Color _priceColor{1, 1, 1, 1}, _priceDisabledColor{1, 1, 1, 1};
  BankButtonColors _colors;
  float _heightLimit = 220;
  std::shared_ptr<const config::BankEntry> _entry;
  bool _canBuyItem = false;
  Proceed _onProceed;
  float _blinkTime = 0, _blinkLeft = 0, _blinkSpeed = BankLandscapeUIItem::BlinkSpeed;
};

}  // namespace orvik::features::bank
