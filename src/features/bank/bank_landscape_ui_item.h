// One lot of the wide bank's grid, and the lot that its content popup shows: picture or animated
// portrait, name, amount with its icon and bonus, the discount with the old price, and the price that
// blinks when the lot cannot be bought.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "config/enumerations/enumerations.h"
#include "generic/lifetime/ref.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace orvik::config {
class IBankItemInfo;
}
namespace orvik::gui {
class ImageBind;
}
namespace orvik::platform {
class Button;
class Graphic;
class Label;
class Node;
class RectTransform;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class HeroAnimatedAvatar;
}

namespace orvik::features::bank {

// The buy button's face for each currency a lot is priced in; any other takes the bottles' colour.
struct BankButtonColors {
  platform::Color bottles{0.33F, 0.5F, 0.8F, 1}, shards{0.3F, 0.7F, 0.5F, 1}, souls{0.58F, 0.4F, 0.78F, 1},
      tomato{0.8F, 0.35F, 0.3F, 1}, voids{0.5F, 0.3F, 0.7F, 1}, cash{0.36F, 0.62F, 0.27F, 1};
  platform::Color For(config::LootType priceType) const;
};

class BankLandscapeUIItem final : public platform::Component {
 public:
  static constexpr const char* LandscapeIconSuffix = "_landscape";
  static constexpr int BlinkCount = 5;
  static constexpr float BlinkSpeed = 5;

  std::function<void(std::int32_t id)> ButtonClicked;
  std::function<void(std::int32_t id)> InfoButtonClicked;

  // Fills the cell; the price takes its disabled colour when the lot cannot be bought, and the
  // picture is the lot's wide one when `useLandscapeIcon`.
  void SetData(const config::IBankItemInfo& info, bool canBuyItem, bool useLandscapeIcon);
  void SetActive(bool active);
  // Flashes the price `count` times, `speed` beats a second, while the cell is on screen.
  void BlinkPrice(int count, float speed);
  bool Blinking() const { return _blinkLeft > 0; }
  std::int32_t Id() const { return _id; }
  bool CanBuy() const { return _canBuyItem; }
  // Whether the cell shows an amount or a discount beside its picture.
  bool ShowsAmounts() const;

  void OnButtonClick();
  void OnInfoClick();
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<BankLandscapeUIItem>& f);

 private:
  generic::Ref<platform::Button> _button, _info;
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<ui::HeroAnimatedAvatar> _animatedIcon;
  generic::Ref<platform::Node> _discountRoot, _oldPriceRoot, _bonusRoot, _limited, _bonusCurrencyBackRoot;
  generic::Ref<platform::Label> _discountText, _title, _descr, _price, _oldPrice, _discount, _totalCount,
      _count, _countIcon, _bonusText;
  generic::Ref<gui::ImageBind> _bonusCurrency, _bonusCurrencyBack;
  generic::Ref<platform::RectTransform> _currencyRoot;
  generic::Ref<platform::Graphic> _buttonFace;
  BankButtonColors _buttonColors;
  float _currencyDefaultHeight = 40, _currencyWithTotalHeight = 64;
  bool _leftPrice = true;
  // Whether a lot of no amount says what it gives under its name: not in a dialog that says so beside it.
  bool _describeUnmeasured = true;
  platform::Color _priceColor{1, 1, 1, 1}, _priceDisabledColor{1, 1, 1, 1};
  std::int32_t _id = -1;
  bool _canBuyItem = false;
  float _blinkTime = 0, _blinkLeft = 0, _blinkSpeed = BlinkSpeed;
};

// The blink of a price: the disabled colour in the first half of each beat, the normal one in the
// second, and the disabled colour once `count` beats are over. `time` grows by the frame's time
// times the speed.
bool BlinkPriceShowsNormal(float time);

}  // namespace orvik::features::bank
