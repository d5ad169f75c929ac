// The match HUD's shop: the heroes offered, their prices against the player's money, the lock and the
// experience and reroll buttons; and one offered hero's slot.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "generic/lifetime/ref.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::platform {
class Button;
class CanvasImage;
class Graphic;
class Label;
struct PointerEventData;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class BattleBonusProgress;
class CurveAnimation;
}  // namespace orvik::ui
namespace orvik::features::heroes {
class HeroPortrait;
}

namespace orvik::features::autochess {

class ChessHintPanel;
struct ChessShopData;

class ChessShopCard final : public platform::Component {
 public:
  generic::Ref<platform::Node> _root;
  generic::Ref<platform::Label> _coins;
  generic::Ref<platform::Graphic> _coinsIcon;
  generic::Ref<platform::Label> _title;
  generic::Ref<platform::Node> _lockRoot;
  generic::Ref<platform::Node> _hintRoot;
  generic::Ref<platform::Node> _infoRoot;
  platform::TemplateRef _heroPortrait;
  generic::Ref<platform::Node> _stackRoot;
  generic::Ref<platform::Node> _hasHeroStackRoot;
  generic::Ref<platform::Node> _canStackHeroRoot;
  generic::Ref<ui::BattleBonusProgress> _alliance;
  generic::Ref<platform::Node> _allianceRoot;
  generic::Ref<platform::CanvasImage> _allianceIcon;

  void Initialize(std::function<void()> onClick, std::function<void()> onHint);
  // No record hides the slot.
  void SetData(const ChessShopData* data, bool isLocked);
  void Show();
  void Hide();
  void ShowHint();
  void HideHint();
  heroes::HeroPortrait* Portrait() const { return _portrait.Get(); }
  bool AlwaysShowHint() const { return _alwaysShowHint; }

  void OnClick();
  void OnHintClick();
  void OnPointerEnter();
  // The hint stays while the pointer moves onto the slot's own button or the slot itself.
  void OnPointerExit(const platform::Node* under);

  static void Describe(platform::Fields<ChessShopCard>& f);

 private:
  generic::Ref<heroes::HeroPortrait> _portrait;
  std::function<void()> _onClick;
  std::function<void()> _onHint;
  bool _alwaysShowHint = false;
};

class ChessShopPanel final : public platform::Component {
 public:
  generic::Ref<platform::Node> _shopRoot;
  generic::Ref<platform::Node> _shopLockRoot;
  generic::Ref<platform::Node> _shopHintCheckRoot;
  generic::Ref<platform::Button> _shopExpButton;
  generic::Ref<platform::Label> _shopExpPrice;
  generic::Ref<platform::Graphic> _shopExpIcon;
  generic::Ref<platform::Button> _shopRerollButton;
  generic::Ref<platform::Label> _shopRerollPrice;
  generic::Ref<platform::Graphic> _shopRerollIcon;
  generic::Ref<ui::CurveAnimation> _showCurve;
  std::vector<generic::Ref<ChessShopCard>> _cards;
  // The HUD's hero hint, whose buy button buys the offer of `_hintIndex`.
  generic::Ref<ChessHintPanel> _hint;

  std::function<void(std::int32_t)> ShopCardClicked;
  std::function<void(std::int32_t)> HintClicked;
  // The buy button of the open offer's hint.
  std::function<void()> HintBuyClicked;

  bool ShopActive() const;
  void Initialize(platform::Color coinsDisabled, platform::Color coinsEnabled);
  void ToggleShop(bool value);
  void SetShopData(const std::vector<ChessShopData>& datas, bool isLocked, std::uint8_t expPrice,
                   std::uint8_t rerollPrice);
  void ToggleHintCheck(bool value);
  void SetExpButtonInteractable(bool value);
  void SetRerollButtonInteractable(bool value);
  // The slot whose offer the hint shows with its buy button; -1 for none.
  std::int32_t HintIndex() const { return _hintIndex; }
  void SetHintIndex(std::int32_t slot) { _hintIndex = slot; }
  // The open offer's buy button pressable when `canBuy` of its slot, priced by `price` of it.
  void UpdateHintBuy(const std::function<bool(std::int32_t)>& canBuy,
                     const std::function<std::int32_t(std::int32_t)>& price);
  void OnShopCardClick(std::int32_t slot);
  void OnCardHintClick(std::int32_t slot);
  void OnHintBuyClicked();

  static void Describe(platform::Fields<ChessShopPanel>& f);

 private:
  platform::Color _coinsDisabled{0.5F, 0.5F, 0.5F, 1};
  platform::Color _coinsEnabled = platform::colors::White;
  std::int32_t _hintIndex = -1;
};

}  // namespace orvik::features::autochess
