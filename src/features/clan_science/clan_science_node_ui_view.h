// The science node screen: a science's name, description, icon and progress, its three upgrade
// offers, the refresh of the offers, the member's cooldown with its reset, and the info popup.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/numbers/quad.h"
#include "platform/render/color.h"
#include "ui/screens/base_view.h"

namespace orvik::config {
struct ScienceEntry;
}
namespace orvik::gui {
class ImageBind;
}
namespace orvik::platform {
class Button;
class CanvasGroup;
class Graphic;
class Label;
class Node;
class Slider;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::clan_science {

// One upgrade offer of the node screen, in slot `ID` (0 to 2).
struct ClanScienceUpgrade {
  // Defaults to slot 0, so a freshly built `ClanScienceUpgrades` holds three offers that all claim
  // slot 0. Code that fills the array has to set the `ID` of each offer itself.
  std::int32_t ID = 0;
  bool IsUnlocked = false;
  bool IsAvailable = false;
  // A default offer already names Gold, so the currency alone cannot tell a filled slot from an
  // empty one.
  config::LootType Currency = config::LootType::Gold;
  generic::Quad Price;
  std::int64_t BaseClanSciencePoints = 0;
  std::int64_t ClanSciencePoints = 0;
  std::int64_t BasePlayerSciencePoints = 0;
  std::int64_t PlayerSciencePoints = 0;
};

using ClanScienceUpgrades = std::array<ClanScienceUpgrade, 3>;

// The label of an offer: "???" for an empty slot, else the currency's sprite and the short price.
std::string UpgradeButtonText(const ClanScienceUpgrade& upgrade);

// One of the offer buttons. It keeps the index of its slot rather than the offer itself, and its
// click event carries an index so that one handler can serve several buttons.
class ClanScienceUpgradeButton final : public platform::Component {
 public:
  generic::Enevt<std::int32_t> UpgradeButtonClick;

  void SetData(const ClanScienceUpgrade& upgrade, bool canUpgrade);
  void OnClick();
  bool Interactable() const;
  std::int32_t Index() const { return _index; }
  static void Describe(platform::Fields<ClanScienceUpgradeButton>& f);

 private:
  generic::Ref<platform::Button> _button;
  generic::Ref<platform::Label> _label, _clanPointsText, _playerPointsText;
  // Reads as 1 through `Index()` until something assigns it, although offer slots count from 0; do
  // not take the starting value for a slot.
  std::int32_t _index = 1;
};

// One popup serves both texts, and `Type` tells which one it was given. The popup only reports a
// press of its reset button through `ResetClick`; carrying out the reset is left to the listener.
class ScienceInfoPopup final : public platform::Component {
 public:
  enum class Type : std::uint8_t { RefreshInfo = 0, ResetCooldownInfo = 1 };

  generic::Enevt<> ResetClick;

  void Show(Type type, const std::string& headerKey, const std::string& descrKey);
  void Hide();
  void SetPrice(std::int32_t resetPrice);
  bool Shown() const;
  // Starts as `RefreshInfo` before any popup has been shown, so ask `Shown()` first when the
  // question is whether the popup is open.
  Type Kind() const { return _type; }
  void OnResetClick() { ResetClick.Dispatch(); }
  static void Describe(platform::Fields<ScienceInfoPopup>& f);

 private:
  generic::Ref<platform::Node> _root, _backButton, _resetButton, _okButton;
  generic::Ref<platform::Button> _fadeBack;
  generic::Ref<platform::Label> _header, _description, _resetText;
  Type _type = Type::RefreshInfo;
};

// The view takes finished values through its setters and reports presses through its events, so
// prices, unlocks and cooldowns are decided by its callers. The inline handlers pass a press on
// without changing any state here, which leaves the listener to call the setters again when the
// data has changed.
class ClanScienceNodeUIView final : public ui::InteractableView {
 public:
  static constexpr float FadeSpeed = 0.5F;
  static constexpr const char* RefreshBtnsLocKey = "CLAN_SCIENCE_REFRESH_COST";
  // The cooldown popup has its keys fixed here, and `ShowResetCooldownPopup` takes only a price.
  // `ShowRefreshInfoPopup` differs in that its caller supplies both keys.
  static constexpr const char* CooldownPopupHeaderKey = "CLAN_SCIENCE_COOLDOWN_POPUP_HEADER";
  static constexpr const char* CooldownPopupDescrKey = "CLAN_SCIENCE_COOLDOWN_POPUP_TEXT";

  generic::Enevt<std::int32_t> UpgradeButtonClick;
  // Raised by `OnPopupReset`, while `ResetCooldownClicked` below is raised by
  // `OnResetCooldownClick`. The names are close, so check which of the two steps a listener means
  // to handle.
  generic::Enevt<> ResetCooldown;
  generic::Enevt<> RefreshScienceButtonsClick;
  generic::Enevt<> ResetCooldownClicked;

  void SetData(const config::ScienceEntry& entry, std::int64_t progress, const ClanScienceUpgrades& upgrades,
               bool isUnlocked, bool canUpgrade);
  void UpdateButtons();
  void SetTimer(bool isCompleted, bool isUnlocked, double timer, bool instant);
  void SetTimerText(double timer);
  void FadeTimerTexts();
  void SetRerollCost(std::int32_t price);
  void ShowResetCooldownPopup(std::int32_t price);
  void ShowRefreshInfoPopup(const std::string& headerKey, const std::string& descrKey);
  void HideInfoPopup();

  // What the screen shows, for its callers and tests.
  ScienceInfoPopup* InfoPopup() const;
  // `k` is a position in the list of buttons, which need not equal the button's own `Index()`.
  ClanScienceUpgradeButton* UpgradeButton(std::size_t k) const;
  bool RefreshInteractable() const;
  bool ResetCooldownShown() const;
  std::string TimerText() const;
  std::string ProgressText() const;
  platform::Color TimerColor() const;

  // Dispatches without asking `RefreshInteractable()`, so a direct call reaches the listeners even
  // while the button is disabled.
  void OnRefreshClick() { RefreshScienceButtonsClick.Dispatch(); }
  void OnResetCooldownClick() { ResetCooldownClicked.Dispatch(); }
  static void Describe(platform::Fields<ClanScienceNodeUIView>& f);

 protected:
  void OnToggle(bool isActive) override;

 private:
  void Wire();
  void OnButtonClick(std::int32_t index) { UpgradeButtonClick.Dispatch(index); }
  void OnPopupReset() { ResetCooldown.Dispatch(); }

  generic::Ref<platform::Label> _title, _description, _progressText, _refreshPriceText, _timerText,
      _timerHint;
  generic::Ref<gui::ImageBind> _logo;
  generic::Ref<platform::Slider> _progress;
  generic::Ref<platform::Node> _topSeparator, _topButtonRoot, _bottomButtonsRoot, _lockedRoot,
      _bottomSeparator, _completedRoot, _resetCooldownButton, _restRoom;
  generic::Ref<platform::CanvasGroup> _refreshGroup;
  generic::Ref<platform::Button> _refreshButton;
  // A vector whose length is not tied to the three offers of `ClanScienceUpgrades`; code that
  // pairs the two has to stay within both sizes.
  std::vector<generic::Ref<ClanScienceUpgradeButton>> _upgradeButtons;
  generic::Ref<ScienceInfoPopup> _lockPopup;
  // White for the normal timer and opaque red for the locked one, as red, green, blue and alpha
  // from 0 to 1.
  platform::Color _normalTimerColor{1, 1, 1, 1};
  platform::Color _lockedTimerColor{1, 0, 0, 1};
  // Held by value, so the screen can redraw its buttons later without depending on the lifetime of
  // the array a caller passed in.
  ClanScienceUpgrades _upgrades;
  bool _isUnlocked = false, _canUpgrade = false, _wired = false;
};

}  // namespace orvik::features::clan_science
