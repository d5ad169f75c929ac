// The void shards progress screen: a hero the bank sells for void shards, the shards held against its
// price, and either the hero's purchase behind a confirmation or the void shards lot that best fits
// what is missing; with the command that opens it and its mediator's interface.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "config/heroes/hero_entries.h"
#include "framework/commands/base_command.h"
#include "framework/container/dependent.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/numbers/quad.h"
#include "model/heroes/hero_frame_data.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "ui/popups/popup.h"
#include "ui/screens/base_view.h"

namespace orvik::config {
class IBankConfig;
class IBankItemInfo;
}  // namespace orvik::config
namespace orvik::model {
class IBankHelper;
}
namespace orvik::platform {
class Button;
class Label;
class Node;
class Slider;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class IScreenManager;
}

namespace orvik::features::heroes {

class HeroPortrait;

class VoidShardsProgressPopupArgs final : public ui::PopupArgs {
 public:
  // One bank lot as the screen shows it.
  struct BankItemInfo {
    bool CanBuy = false;
    std::shared_ptr<const config::IBankItemInfo> ItemInfo;
    // The void shards the player holds.
    generic::Quad CurrencyAmount;
    // What the lot gives: 1 for the hero, the shards of a lot of void shards.
    generic::Quad ContentQuantity;
  };

  std::optional<BankItemInfo> ClosestCurrencyLot;
  BankItemInfo HeroLot;
  std::function<void(std::shared_ptr<const config::IBankItemInfo>)> BankItemPurchaseHandler;
  std::shared_ptr<const config::HeroConfigEntry> HeroConfigEntry;
  model::HeroFrameData FrameData;
};

class IVoidShardsProgressViewMediator {
 public:
  virtual ~IVoidShardsProgressViewMediator() = default;
  // The hero lot the screen shows when it opens next.
  virtual void SetBankLotId(std::int32_t bankLotId) = 0;
  virtual void ExitView() = 0;
};

// The panel inside the screen that asks once more before the hero is bought.
class VoidShardsProgressUIConfirmationPopup final : public platform::Component {
 public:
  generic::Enevt<> BackClicked;
  generic::Enevt<> OkClicked;

  void SetHero(const config::HeroConfigEntry& hero, const model::HeroFrameData& frame);
  void OnBuyClick() { OkClicked.Dispatch(); }
  void OnBackClick() { BackClicked.Dispatch(); }
  static void Describe(platform::Fields<VoidShardsProgressUIConfirmationPopup>& f);

 private:
  generic::Ref<HeroPortrait> _heroPortrait;
};

// The screen's two looks: resting, with the shards and what leads to the hero, and the hero
// appearing once bought, with the button that ends the call.
class VoidShardsProgressUIPopupFXController final : public platform::Component {
 public:
  void SetIdling();
  void SetAppearing();
  void PlayIdleFx();
  void PlayAppearFx();
  bool Appearing() const { return _appearing; }
  static void Describe(platform::Fields<VoidShardsProgressUIPopupFXController>& f);

 private:
  generic::Ref<platform::Node> _idleEffect;
  generic::Ref<platform::Node> _appearEffect;
  // What each look shows beside its effect.
  generic::Ref<platform::Node> _idleState;
  generic::Ref<platform::Node> _appearState;
  bool _appearing = false;
};

class VoidShardsProgressUIPopup final : public ui::InteractableView {
 public:
  static constexpr const char* ClosestLotBuyKey = "VOID_SHARDS_POPUP_CLOSEST_LOT_BUY";
  static constexpr const char* LackingDescriptionKey = "VOID_SHARDS_POPUP_LACKING_DESCRIPTION";

  generic::Enevt<> CloseClicked;

  void SetData(const std::shared_ptr<VoidShardsProgressPopupArgs>& args);
  void PlayHeroBoughtAnimation();
  void Close();
  void HideConfirmation();
  VoidShardsProgressUIConfirmationPopup* Confirmation() const { return _confirmationPopup.Get(); }
  VoidShardsProgressUIPopupFXController* Effects() const { return _fxController.Get(); }

  void OnBuyClick();
  void OnActivateClick();
  void OnCloseClick() { Close(); }
  void OnDestroy() override;
  static void Describe(platform::Fields<VoidShardsProgressUIPopup>& f);

 protected:
  void OnInitialize() override;

 private:
  void OnConfirmationBack() { HideConfirmation(); }
  void OnConfirmationOk();

  generic::Ref<platform::Label> _heroName;
  generic::Ref<platform::Label> _heroNameShadow;
  platform::Color _valueColor{1.0F, 0.85F, 0.45F, 1};
  generic::Ref<HeroPortrait> _heroPortrait;
  generic::Ref<platform::Slider> _progressSlider;
  generic::Ref<platform::Label> _progressText;
  generic::Ref<platform::Label> _lackingCount;
  generic::Ref<platform::Node> _lackingRoot;
  generic::Ref<platform::Node> _lackingRootSecond;
  generic::Ref<platform::Node> _heroItemButtonRoot;
  generic::Ref<platform::Label> _packAmount;
  generic::Ref<platform::Label> _buyButtonText;
  generic::Ref<VoidShardsProgressUIPopupFXController> _fxController;
  generic::Ref<VoidShardsProgressUIConfirmationPopup> _confirmationPopup;
  generic::Ref<platform::Button> _buyButton;
  generic::Ref<platform::Button> _activateButton;
  generic::Ref<platform::Button> _closeButton;
  generic::Ref<platform::Button> _finishButton;

  std::function<void()> _packPurchase;
  std::shared_ptr<VoidShardsProgressPopupArgs> _args;
};

// Opens the void shards progress screen for a bank lot that sells one hero for void shards and may be
// bought; any other lot opens nothing.
class ShowVoidShardsProgressPopupCommand final : public framework::Command<int> {
 public:
  DEPENDENCY(config::IBankConfig, BankConfig);
  DEPENDENCY(model::IBankHelper, BankHelper);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(IVoidShardsProgressViewMediator, Mediator);

  void Execute(int bankLotId) override;
};

}  // namespace orvik::features::heroes
