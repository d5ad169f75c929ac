// The hero hint of the match HUD: a shop offer's or a board card's hero as a battle card, with its
// gild points against its rarity's limit, its rarity and price, and for a shop offer the button that
// buys it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "generic/lifetime/ref.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace orvik::model {
struct BattlerHeroUIInfo;
}
namespace orvik::features::heroes {
class HeroBattlerInfoWidget;
}
namespace orvik::ui {
class CurveAnimation;
}
namespace orvik::platform {
class Button;
class Label;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::autochess {

class ChessHintPanel final : public platform::Component {
 public:
  generic::Ref<platform::Node> _root;
  generic::Ref<heroes::HeroBattlerInfoWidget> _hint;
  generic::Ref<platform::Node> _gildRoot;
  generic::Ref<platform::Label> _gild;
  generic::Ref<platform::Label> _rarity;
  generic::Ref<platform::Label> _title;
  generic::Ref<platform::Label> _price;
  generic::Ref<ui::CurveAnimation> _showAnimation;
  // The buy button of a shop offer's hint and its price.
  generic::Ref<platform::Button> _hintButtonBuy;
  generic::Ref<platform::Label> _hintButtonPriceText;
  generic::Ref<platform::Button> _closeButton;

  // Shows the hero; a tap on one of its alliances reports the group. The gild row shows only for a
  // positive limit, with the points capped by it.
  void Show(const std::string& title, const model::BattlerHeroUIInfo* info, std::int32_t gild,
            std::int32_t gildLimit, const std::string& rarity, std::int32_t price, platform::Color tierColor,
            std::function<void(std::int32_t)> onAlliance);
  // The buy button shows only with `onBuy`, pressable when `canBuy`.
  void SetBuy(bool canBuy, std::int32_t price, std::function<void()> onBuy);
  void SetPrice(std::int32_t price);
  // Refreshes the open offer's buy button and both its prices; the button's action stays.
  void UpdateBuy(bool canBuy, std::int32_t price);
  void Hide();
  bool Shown() const;

  void Awake() override;
  static void Describe(platform::Fields<ChessHintPanel>& f);

 private:
  void OnBuyClick();
  void OnAllianceClick(std::int32_t group);
  std::function<void()> _onBuy;
  std::function<void(std::int32_t)> _onAlliance;
  bool _subscribed = false;
};

}  // namespace orvik::features::autochess
