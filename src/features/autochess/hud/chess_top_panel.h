// The match HUD's top bar: coins, health, level with its experience bar, the round, the preparation
// timer, the ready button and the skip area.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Button;
class CanvasImage;
class Label;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class CurveAnimation;
}

namespace orvik::features::autochess {

// Values come in through the setters and presses go out through the three callbacks. ChessUIHud
// reaches the panel through ChessUI::Top and skips the call when there is none.
class ChessUITopPanel final : public platform::Component {
 public:
  generic::Ref<platform::Label> _coins;
  generic::Ref<platform::Label> _health;
  generic::Ref<platform::Label> _level;
  generic::Ref<platform::CanvasImage> _levelPrgress;
  generic::Ref<platform::Label> _exp;
  generic::Ref<platform::Label> _round;
  generic::Ref<platform::CanvasImage> _leftTimer;
  generic::Ref<platform::CanvasImage> _leftGlow;
  generic::Ref<platform::CanvasImage> _rightTimer;
  generic::Ref<platform::CanvasImage> _rightGlow;
  generic::Ref<platform::Node> _timerRoot;
  generic::Ref<ui::CurveAnimation> _timerCurve;
  generic::Ref<platform::Node> _clockRoot;
  generic::Ref<platform::Label> _timer;
  generic::Ref<platform::Button> _readyButton;
  generic::Ref<platform::Node> _readyBtnChecked;
  generic::Ref<platform::Node> _readyBtnIcon;
  generic::Ref<platform::Node> _skipRoot;
  generic::Ref<ui::CurveAnimation> _skipCurve;
  generic::Ref<platform::Node> _skipAskRoot;
  generic::Ref<platform::Label> _skipAskText;
  generic::Ref<platform::Node> _skipButtonRoot;
  generic::Ref<platform::Button> _skipButton;
  generic::Ref<platform::Button> _askButton;

  // Each slot holds one target, so a new assignment replaces the old one. ChessUIHud::Bind fills
  // all three when it meets a new ChessUI.
  std::function<void()> OnReadyClick;
  std::function<void()> OnSkipClick;
  std::function<void()> OnAskClick;

  // Reads the panel's own flag. ChessUIHud keeps a separate one and checks that, not this, before
  // it hides the timer.
  bool TimerShown() const { return _timerShown; }

  void SetCoins(std::int32_t value);
  void SetHealth(std::int32_t value);
  // A next-level experience below 1 is the last level: a full bar and no experience text.
  void SetLevel(std::int32_t level, std::int32_t experience, std::int32_t next, std::int32_t current);
  void SetRound(std::int32_t value);
  void SetTimer(float fraction, std::int32_t seconds);
  void ToggleTimer(bool value);
  // ShowTimer and HideTimer return routine bodies. ChessUIHud plays both in one slot, so a hide
  // that comes during the show's delay replaces it.
  generic::Steps ShowTimer(float delay);
  generic::Steps HideTimer(float delay);
  // ChessUIHud uses three pairs: (true, true) offers the button, (true, false) keeps it on screen
  // after the press, and (false, false) removes it.
  void ToggleReadyBtn(bool visible, bool active);
  void ToggleSkip(bool enabled, bool showAsk);
  // When showAsk is true, ChessUIHud calls SetSkipText first, so the text is in place before the
  // area opens.
  generic::Steps ShowSkip(bool showAsk);
  generic::Steps HideSkip();
  void SetSkipText(std::string text);

  void OnReadyClicked();
  void OnSkipClicked();
  void OnAskClicked();

  static void Describe(platform::Fields<ChessUITopPanel>& f);

 private:
  bool _timerShown = false;
};

// The match HUD's bottom bar: sell, shop, players, right panel and leave-spectating, with glow marks.
class ChessBottomButtons final : public platform::Component {
 public:
  // ChessUIHud::SetOwnBoard drives this root and _spectateRoot with opposite values through
  // ToggleOwn and ToggleSpectate.
  generic::Ref<platform::Node> _ownRoot;
  generic::Ref<platform::Button> _sellButton;
  generic::Ref<platform::Label> _sellPrice;
  generic::Ref<platform::Node> _sellEnabledRoot;
  generic::Ref<platform::Node> _sellDisabledRoot;
  generic::Ref<platform::Node> _sellHoverRoot;
  generic::Ref<platform::Node> _shopGlowRoot;
  generic::Ref<platform::Node> _usersGlowRoot;
  generic::Ref<platform::Node> _inventoryGlowRoot;
  generic::Ref<platform::Node> _spectateRoot;
  generic::Ref<platform::Label> _hintText;

  // Single slots like those of the top panel, filled by ChessUIHud::Bind, which passes each press
  // on to its event of the same name.
  std::function<void()> SellClicked;
  std::function<void()> SellEnter;
  std::function<void()> SellExit;
  std::function<void()> ShopClicked;
  std::function<void()> UsersClicked;
  std::function<void()> RightPanelButtonClicked;
  std::function<void()> SpectateExitClicked;

  void ToggleSell(bool enabled, std::int32_t price);
  void ToggleSellHover(bool value);
  // The three glow marks follow panels that live elsewhere: ChessUI lights the shop and users
  // marks as it opens the shop and the players list, and ChessUIHud::ToggleRightPanel lights the
  // inventory mark. Opening those panels by another path leaves the marks stale.
  void ToggleShopGlow(bool value);
  void ToggleUsersGlow(bool value);
  void ToggleInventoryGlow(bool value);
  void ToggleOwn(bool value);
  void ToggleSpectate(bool value);
  // SetOwnBoard sets this text only while another player's board is watched.
  void SetHint(std::string text);

  void OnShopClick();
  void OnSellClick();
  void OnSellEnter();
  void OnSellExit();
  void OnUsersClick();
  void OnRightPanelButtonClick();
  void OnSpectateExitClick();

  static void Describe(platform::Fields<ChessBottomButtons>& f);
};

}  // namespace orvik::features::autochess
