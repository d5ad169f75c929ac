// The overlay of one autochess match: the top and bottom bars, the shop, the players list, the
// versus banner and the spinner. It holds no rules: the match controller fills it and hears its
// buttons; what it decides itself is how panels exclude one another and how numbers look.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class CanvasImage;
class Label;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class BattleBonusGroupMenu;
class BattleBonusMenu;
class BattleBonusScroller;
class BattleBonusShortcut;
class CurveAnimation;
class SpriteColorCache;
}  // namespace orvik::ui

namespace orvik::features::autochess {

class ChessBottomButtons;
class ChessInactivePanel;
class ChessPopupManager;
class ChessResultsPanel;
class ChessRoundPanel;
class ChessLoseWinPanel;
class ChessShopPanel;
class ChessUITopPanel;
class ChessUser;
class ChessUIAbilityBonus;
class ChessPrepareAlliancesPanel;
class ChessInventoryPanel;
class ChessHintPanel;
class ChessUIRarityBonus;
struct ChessUserData;

class ChessUI final : public platform::Component {
 public:
  static constexpr const char* RoundKey = "CHESS_ROUND";

  generic::Ref<platform::Label> _points;
  generic::Ref<platform::Label> _limit;
  generic::Ref<ChessUITopPanel> _topPanel;
  generic::Ref<platform::Label> _place;
  generic::Ref<platform::CanvasImage> _connection;
  std::vector<platform::Color> _connectionColors;
  platform::Color _coinsDisabled{0.55F, 0.5F, 0.45F, 1};
  platform::Color _coinsEnabled = platform::colors::White;
  generic::Ref<ui::SpriteColorCache> _tierTextColors;
  generic::Ref<ChessInactivePanel> _inactive;
  generic::Ref<ChessBottomButtons> _bottomButtonsPanel;
  generic::Ref<ChessShopPanel> _shop;
  // Holds both pickers; its curve animation opens and closes them.
  generic::Ref<platform::Node> _bonusesRoot;
  generic::Ref<ChessUIAbilityBonus> _bonusAbility;
  generic::Ref<ChessUIRarityBonus> _bonusRarity;
  generic::Ref<platform::Node> _spinner;
  generic::Ref<ChessResultsPanel> _results;
  generic::Ref<ChessRoundPanel> _roundBonusPanel;
  generic::Ref<ChessLoseWinPanel> _loseWinPanel;
  generic::Ref<platform::Node> _userList;
  generic::Ref<ui::CurveAnimation> _userListAnimation;
  std::vector<generic::Ref<ChessUser>> _userRoots;
  generic::Ref<platform::Node> _versusRoot;
  generic::Ref<platform::Label> _versusText;
  std::vector<generic::Ref<platform::Label>> _versusTitles;
  generic::Ref<ui::CurveAnimation> _versusAnimation;
  generic::Ref<ChessPrepareAlliancesPanel> _prepareAlliancesPanel;
  // The alliances of a battle's two fighters: in the tall layout a shortcut, eased in and out by its
  // curve, that opens the menu of both sides; in the wide layout a strip along each side.
  generic::Ref<ui::BattleBonusShortcut> _alliancesShortcut;
  generic::Ref<ui::CurveAnimation> _alliancesShortcutCurve;
  generic::Ref<ui::BattleBonusMenu> _alliancesPortraitMenu;
  generic::Ref<ui::BattleBonusScroller> _ownAlliances;
  generic::Ref<ui::BattleBonusScroller> _opponentAlliances;
  // Every level of one alliance group, opened from the alliance rows.
  generic::Ref<ui::BattleBonusGroupMenu> _alliancesMenu;
  // The right panel: the player's alliances and items and the match's catalogues.
  generic::Ref<ChessInventoryPanel> _rightPanel;
  // The hero hint of a shop offer or a board card.
  generic::Ref<ChessHintPanel> _hintPanel;
  generic::Ref<ui::SpriteColorCache> _alliancesColor;
  platform::Color _currentColor = platform::colors::White;
  platform::Color _currentPairColor = platform::colors::White;
  generic::Ref<platform::Node> _testRoot;
  generic::Ref<platform::Label> _testRound;
  generic::Ref<platform::Label> _testBonus;
  generic::Ref<platform::Node> _topTestRoot;
  generic::Ref<platform::Label> _ping;

  // Single-target callbacks that the match controller sets once; an unset one does nothing.
  std::function<void()> ChatClicked, LockClicked, ShopHintClicked, RulesClicked, ExpClicked, RerollClicked,
      RightPanelClicked, ExitClicked, DisconnectClicked;
  std::function<void(bool)> OnTestToggle;
  // A picker's row, 0-based.
  std::function<void(std::int32_t)> BonusCardClicked, BonusAbilityClicked;
  // Set by a picker's confirm button, cleared when a picker opens.
  bool BonusChooseClicked = false;

  ChessUITopPanel* Top() const { return _topPanel.Get(); }
  // Made by the first Initialize, over the HUD's root.
  ChessPopupManager* PopupManager() const { return _popupManager.get(); }
  ChessBottomButtons* BottomButtonsPanel() const { return _bottomButtonsPanel.Get(); }
  ChessShopPanel* Shop() const { return _shop.Get(); }
  ChessInactivePanel* Inactive() const { return _inactive.Get(); }
  ChessResultsPanel* Results() const { return _results.Get(); }
  ChessRoundPanel* RoundBonusPanel() const { return _roundBonusPanel.Get(); }
  ChessLoseWinPanel* LoseWinPanel() const { return _loseWinPanel.Get(); }
  ChessPrepareAlliancesPanel* PrepareAlliancesPanel() const { return _prepareAlliancesPanel.Get(); }
  ui::BattleBonusGroupMenu* AlliancesMenu() const { return _alliancesMenu.Get(); }
  ui::BattleBonusShortcut* AllianceShortcut() const { return _alliancesShortcut.Get(); }
  ui::CurveAnimation* AllianceShortcutCurve() const { return _alliancesShortcutCurve.Get(); }
  ui::BattleBonusMenu* AlliancesPortraitMenu() const { return _alliancesPortraitMenu.Get(); }
  ui::BattleBonusScroller* OwnAlliances() const { return _ownAlliances.Get(); }
  ui::BattleBonusScroller* OpponentAlliances() const { return _opponentAlliances.Get(); }
  ChessInventoryPanel* RightPanel() const { return _rightPanel.Get(); }
  ChessHintPanel* HintPanel() const { return _hintPanel.Get(); }
  ChessUIAbilityBonus* BonusAbility() const { return _bonusAbility.Get(); }
  ChessUIRarityBonus* BonusRarity() const { return _bonusRarity.Get(); }
  ui::SpriteColorCache* TierTextColors() const { return _tierTextColors.Get(); }
  platform::Color CurrentColor() const { return _currentColor; }
  platform::Color CurrentPairColor() const { return _currentPairColor; }
  bool UsersVisible() const;
  bool ShopActive() const;

  // The one-time set-up on the first call, then the reset of every show.
  void Initialize();
  void ToggleShop(bool value);
  void ShowUsers();
  void HideUsers();
  void SetUserPlace(std::int32_t place);
  // The rows in the order given; surplus rows hide, surplus entries are dropped. A row's button shows
  // only with the developer line.
  void UpdateUsersData(const std::vector<ChessUserData>& rows, std::function<void(std::string)> onUserClick);
  // Pure red when the field holds more than the limit, else the limit label's colour.
  void SetPointsCount(std::int32_t value, std::int32_t limit);
  void SetLimit(std::int32_t limit);
  // White for a tier the table lacks.
  platform::Color GetTierColor(std::int32_t tier) const;
  // Mid grey without an icon, white for one the table lacks.
  platform::Color GetAllianceColor(const std::optional<std::string>& icon) const;
  // The banner stays two seconds; a tap closes it, but never before the first second is over.
  generic::Steps VersusRoutine(std::int32_t round, std::string attacker, std::string defender);
  void ShowVersus();
  void HideVersus();
  // Opens the rarity picker (type 1) or the bonus-item picker (type 2) with the row `selected`
  // (1-based, 0 for none) marked, and clears the confirm.
  generic::Steps ShowBonusPanel(std::uint8_t type, std::int32_t selected);
  generic::Steps HideBonus();
  void HideBonuses();
  void ToggleSpinner(bool value);
  generic::Steps ToggleSpinnerRoutine(bool show, float seconds);
  void SetConnection(std::int32_t state);
  void SetPing(float) {}
  void SetPingColor(std::int32_t) {}
  void SetTest(float seconds, const std::vector<std::int32_t>& bonusItems);

  void OnLockClick();
  void OnExpClick();
  void OnRerollClick();
  void OnShopHintClick();
  void OnRightPanelClick();
  void OnExitClick();
  void OnChatClick();
  void OnRulesClick();
  void OnVersusClick() { _versusSkipClicked = true; }
  void OnTestClick() {}

  ChessUI();
  ~ChessUI() override;
  bool IsInitialized() const { return _initialized; }
  static void Describe(platform::Fields<ChessUI>& f);

 private:
  bool _initialized = false;
  bool _versusSkipClicked = false;
  std::unique_ptr<ChessPopupManager> _popupManager;
};

}  // namespace orvik::features::autochess
