// The match HUD as the match controller sees it: the port served over the board's `ChessUI` and its
// panels. It finds the HUD afresh on every call, so the layout of either orientation serves, and binds
// the HUD's buttons to the port's events once for each HUD it meets. A panel that the layout lacks
// makes its operations do nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/autochess/hud/chess_hud.h"
#include "framework/container/dependent.h"
#include "generic/lifetime/ref.h"

namespace orvik::config {
class IChessConfig;
class IHeroesConfig;
}  // namespace orvik::config
namespace orvik::model {
class IBattlerClickerUIFormer;
}
namespace orvik::ui {
class BattleBonusShortcut;
}
namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic

namespace orvik::features::autochess {

class ChessUI;
class IChessSceneController;

class ChessUIHud final : public IChessHud, public framework::IDependent {
 public:
  DEPENDENCY(IChessSceneController, SceneController);
  // Runs the panels' own animations that the port starts and does not wait for.
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  // The bonus items' names, descriptions, icons and tiers.
  DEPENDENCY(config::IChessConfig, ChessConfig);
  // The hero hint's battle card and its rarity's name.
  DEPENDENCY(model::IBattlerClickerUIFormer, BattlerClickerUIFormer);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);

  ChessUIHud();
  ~ChessUIHud() override;

  // The HUD served; the board's when none is set.
  std::function<ChessUI*()> Find;

  void Initialize() override;
  void ToggleSpinner(bool value) override;
  generic::Steps ToggleSpinnerRoutine(bool value, float seconds) override;
  void SetPing(float seconds) override;

  void SetOverlayState(std::optional<std::string> text, bool opaque) override;
  void ToggleOverlayWait(bool value) override;
  void SetOverlayFade(float value) override;
  generic::Steps HideOverlay() override;
  generic::Steps FadeOverlayIn() override;
  void SetRatingHint(std::optional<ChessRatingHint> hint) override;

  void SetRound(std::int32_t round) override;
  void SetCoins(std::int32_t coins) override;
  void SetLevel(std::int32_t level, std::int32_t exp, std::int32_t next, std::int32_t current) override;
  void SetLimit(std::int32_t limit) override;
  void SetPointsCount(std::int32_t value, std::int32_t limit) override;
  void ShowTimer(float delay) override;
  void HideTimer(float delay) override;
  bool TimerShown() const override { return _timerShown; }
  void SetTimer(float fraction, std::int32_t seconds) override;
  void ShowReady(bool active) override;
  void PressReady() override;
  void HideReady() override;
  void ShowSkip(bool ask, const std::string& text) override;
  void HideSkip(bool instant) override;

  void SetShop(const std::vector<ChessShopData>& slots, bool locked, std::int32_t expCost,
               std::int32_t rerollCost) override;
  void SetExpEnabled(bool value) override;
  void SetRerollEnabled(bool value) override;
  void ToggleShop(bool value) override;
  bool ShopActive() const override;
  void SetShopHintCheck(bool value) override;
  void ShowHint(const ChessCardData& card, std::int32_t gild, std::int32_t gildLimit, bool canBuy,
                std::function<void()> onBuy) override;
  void ShowShopHint(std::int32_t slot, const ChessCardData& card, bool canBuy,
                    std::function<void()> onBuy) override;
  void UpdateHintBuy(const std::function<bool(std::int32_t)>& canBuy,
                     const std::function<std::int32_t(std::int32_t)>& price) override;
  void HideHint() override;

  void SetOwnBoard(bool own, const std::string& spectateHint) override;
  void ShowSellButton(bool visible, std::int32_t price) override;
  void SetSellHover(bool value) override;

  void SetUserPlace(std::int32_t place) override;
  void UpdateUsersData(const std::vector<ChessUserData>& rows,
                       std::function<void(std::string)> onSpectate) override;
  void ShowUsers() override;
  void HideUsers() override;
  bool UsersVisible() const override;
  platform::Color CurrentColor() const override;
  platform::Color CurrentPairColor() const override;

  void ToggleRightPanel(bool value) override;
  bool RightPanelVisible() const override { return _rightPanel; }
  void TogglePrepareAlliances(bool value) override;
  // The rows with the colours of their alliances from the HUD's table.
  static std::vector<ChessAllianceProgress> Coloured(const ChessUI& ui,
                                                     std::vector<ChessAllianceProgress> rows);
  void SetPrepareAlliances(std::int32_t round, const std::vector<ChessAllianceProgress>& rows,
                           std::function<void(std::int32_t)> onClick) override;
  void ShowAlliancesInfo(std::int32_t group,
                         const std::vector<std::shared_ptr<const config::BattlerBonusEntry>>& entries,
                         const std::string& title) override;
  bool AlliancesInfoShown() const override;
  void SetInventoryData(const std::vector<ChessAllianceProgress>& alliances,
                        const std::vector<std::shared_ptr<const config::ChessItemEntry>>& items) override;
  void ShowInventoryAlliances(const config::IBattlerBonusesConfig& config,
                              const localization::ILocalization& texts) override;
  void ShowInventoryRules() override;
  void ShowInventoryItems(const std::vector<std::shared_ptr<const config::ChessItemEntry>>& entries) override;
  void ShowInventoryItem(const config::ChessItemEntry& entry) override;
  void HideAlliances() override;
  void SetBattleAlliances(const std::vector<ui::BonusData>& attackers,
                          const std::vector<ui::BonusData>& defenders) override;
  void TogglePortraitAlliances(bool value) override;
  void ShowBattleAlliancesMenu(const std::vector<ui::BonusData>& attackers,
                               const std::vector<ui::BonusData>& defenders) override;
  void HideBattleAlliances() override;

  generic::Steps RoundPanel(std::int32_t round, std::int32_t coins, std::int32_t percent, std::int32_t streak,
                            std::int32_t bonus, std::int32_t total, std::int32_t exp,
                            std::string textKey) override;
  generic::Steps VersusRoutine(std::int32_t round, ChessSide attacker, ChessSide defender) override;
  void HideVersus() override;
  void ShowBattleOutcome(ChessBattleOutcome outcome, model::chess::ArenaWinner winner,
                         const std::string& title, std::int32_t dmg, std::int32_t absoluteDmg) override;
  void SetRoundStarted(bool value) override;
  void StartWaitList(std::function<std::vector<ChessWaitUserData>()> rows) override;
  void HideWaitList() override;
  void ShowResults(std::int32_t place, bool isRating, bool roundLimit, bool interactible,
                   std::int32_t score) override;
  void ShowPlayersResults(const std::vector<ChessUserData>& rows,
                          std::function<void(std::string)> onSpectate) override;
  void HideResults() override;
  bool ResultsVisible() const override;

  void SetRarityCards(const std::vector<ChessCardData>& cards) override;
  void SetBonusItems(const std::vector<std::int32_t>& itemIds) override;
  void SelectBonusRow(model::chess::RoundBonusType type, std::int32_t row) override;
  generic::Steps ShowBonusPanel(model::chess::RoundBonusType type, std::int32_t selected) override;
  bool BonusChooseClicked() const override;
  generic::Steps HideBonus() override;
  void HideBonuses() override;

  void ShowMessage(ChessMessage message) override;
  bool CloseMessage() override;

 private:
  // The HUD, with its buttons bound to this port's events the first time it is met.
  ChessUI* UI();
  const ChessUI* UI() const;
  void Bind(ChessUI& ui);
  // Runs a panel's animation, replacing the one of the same slot still running.
  void Play(std::shared_ptr<generic::IRoutine>& slot, generic::Steps body);

  generic::Ref<ChessUI> _bound;
  bool _timerShown = false;
  bool _rightPanel = false;
  // What the buy button of the shop's offer hint does, raised through the shop's own event.
  std::function<void()> _hintBuy;
  // The shortcut that last eased in and still stands: every refresh of the room's state asks again.
  generic::Ref<ui::BattleBonusShortcut> _shortcutIn;
  std::shared_ptr<generic::IRoutine> _timerRoutine;
  std::shared_ptr<generic::IRoutine> _skipRoutine;
  std::shared_ptr<generic::IRoutine> _outcomeRoutine;
  std::shared_ptr<generic::IRoutine> _waitRoutine;
  std::shared_ptr<generic::IRoutine> _resultsRoutine;
};

}  // namespace orvik::features::autochess
