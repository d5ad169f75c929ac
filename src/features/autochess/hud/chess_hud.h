// The match HUD as the match controller drives it: the top panel, the shop, the players list, the
// panels of rounds and results, the bonus pickers, the overlays and the match's message popup; and
// the input events that the controller answers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/autochess/hud/chess_match_rows.h"
#include "generic/events/enevt.h"
#include "generic/routines/steps.h"
#include "model/chess/chess_enums.h"
#include "ui/battler/bonus_data.h"

namespace orvik::config {
struct BattlerBonusEntry;
struct ChessItemEntry;
class IBattlerBonusesConfig;
}  // namespace orvik::config

namespace orvik::localization {
class ILocalization;
}

namespace orvik::features::autochess {

// The match's message popup: a title and a text by localisation key, or a text as it stands.
struct ChessMessage {
  std::string TitleKey;
  std::string TextKey;
  // Shown as it stands when there is no text key.
  std::string Literal;
  std::string OkKey = "OK";
  // No second button when empty.
  std::string BackKey;
  // Exactly one of the two runs: the confirm button was pressed, or the popup was closed otherwise.
  std::function<void()> OnOk;
  std::function<void()> OnClose;
};

// The outcome of a battle as the lose/win panel shows it.
enum class ChessBattleOutcome : std::uint8_t { Win, Lose, Draw, Spectated };

// The HUD's operations that the match controller calls, and its input, in one port: the match HUD
// serves it over its panels, and tests over a recording stand-in.
// What a rating match puts at stake: the player's score, the room's average and the points by place.
struct ChessRatingHint {
  std::int32_t Own = 0;
  std::int32_t Average = 0;
  std::vector<std::int32_t> Ratings;
};

class IChessHud {
 public:
  virtual ~IChessHud() = default;

  // Input.
  generic::Enevt<> ReadyClicked;
  generic::Enevt<> SkipClicked;
  generic::Enevt<> AskClicked;
  generic::Enevt<std::int32_t> ShopCardClicked;
  generic::Enevt<std::int32_t> HintClicked;
  generic::Enevt<std::int32_t> BonusCardClicked;
  generic::Enevt<std::int32_t> BonusAbilityClicked;
  generic::Enevt<> ExpClicked;
  generic::Enevt<> LockClicked;
  generic::Enevt<> ShopHintClicked;
  generic::Enevt<> RerollClicked;
  generic::Enevt<> SellClicked;
  generic::Enevt<> SellEnter;
  generic::Enevt<> SellExit;
  generic::Enevt<> UsersClicked;
  generic::Enevt<> RightPanelButtonClicked;
  generic::Enevt<> RightPanelClicked;
  generic::Enevt<> SpectateExitClicked;
  generic::Enevt<> ShopClicked;
  generic::Enevt<> ResultsExitClicked;
  generic::Enevt<> ResultsSpectateClicked;
  generic::Enevt<> ExitClicked;
  generic::Enevt<> AlliancesBackClicked;
  // An alliance of the hero hint, with its group.
  generic::Enevt<std::int32_t> HintAllianceClicked;
  // The right panel: an alliance row (the group), an item icon (the item), and its three pages.
  generic::Enevt<std::int32_t> InventoryAllianceClicked;
  generic::Enevt<std::int32_t> InventoryItemClicked;
  generic::Enevt<> InventoryAlliancesClicked;
  generic::Enevt<> InventoryRulesClicked;
  generic::Enevt<> InventoryItemsClicked;
  // A battle's alliances: the tall layout's shortcut, and a bonus of either side's list (its id).
  generic::Enevt<> AlliancesShortcutClicked;
  generic::Enevt<std::int32_t> BattleAllianceClicked;

  virtual void Initialize() = 0;
  virtual void ToggleSpinner(bool value) = 0;
  virtual generic::Steps ToggleSpinnerRoutine(bool value, float seconds) = 0;
  virtual void SetPing(float seconds) = 0;

  // The inactive overlay: its state line (none hides it), the connecting wait and its fade.
  virtual void SetOverlayState(std::optional<std::string> text, bool opaque) = 0;
  virtual void ToggleOverlayWait(bool value) = 0;
  virtual void SetOverlayFade(float value) = 0;
  virtual generic::Steps HideOverlay() = 0;
  virtual generic::Steps FadeOverlayIn() = 0;
  // A rating match's stakes on the overlay and in the right panel; none hides them.
  virtual void SetRatingHint(std::optional<ChessRatingHint> hint) = 0;

  // The top panel.
  virtual void SetRound(std::int32_t round) = 0;
  virtual void SetCoins(std::int32_t coins) = 0;
  virtual void SetLevel(std::int32_t level, std::int32_t exp, std::int32_t next, std::int32_t current) = 0;
  virtual void SetLimit(std::int32_t limit) = 0;
  virtual void SetPointsCount(std::int32_t value, std::int32_t limit) = 0;
  virtual void ShowTimer(float delay) = 0;
  virtual void HideTimer(float delay) = 0;
  virtual bool TimerShown() const = 0;
  virtual void SetTimer(float fraction, std::int32_t seconds) = 0;
  // The ready button: shown active, shown pressed (not active), or hidden.
  virtual void ShowReady(bool active) = 0;
  virtual void PressReady() = 0;
  virtual void HideReady() = 0;
  // The skip control: the away prompt with its text, or the plain button; hidden at once or eased out.
  virtual void ShowSkip(bool ask, const std::string& text) = 0;
  virtual void HideSkip(bool instant) = 0;

  // The shop.
  virtual void SetShop(const std::vector<ChessShopData>& slots, bool locked, std::int32_t expCost,
                       std::int32_t rerollCost) = 0;
  virtual void SetExpEnabled(bool value) = 0;
  virtual void SetRerollEnabled(bool value) = 0;
  virtual void ToggleShop(bool value) = 0;
  virtual bool ShopActive() const = 0;
  virtual void SetShopHintCheck(bool value) = 0;
  // The hero hint of a card: the card, its gild points and the rarity's gild limit; with `onBuy` it
  // is a shop offer's hint whose buy button is enabled by `canBuy`.
  virtual void ShowHint(const ChessCardData& card, std::int32_t gild, std::int32_t gildLimit, bool canBuy,
                        std::function<void()> onBuy) = 0;
  // The hint of the offer in a shop slot with its buy button, which `UpdateHintBuy` keeps up with
  // the player's money while it shows.
  virtual void ShowShopHint(std::int32_t slot, const ChessCardData& card, bool canBuy,
                            std::function<void()> onBuy) = 0;
  virtual void UpdateHintBuy(const std::function<bool(std::int32_t)>& canBuy,
                             const std::function<std::int32_t(std::int32_t)>& price) = 0;
  virtual void HideHint() = 0;

  // The bottom buttons.
  virtual void SetOwnBoard(bool own, const std::string& spectateHint) = 0;
  virtual void ShowSellButton(bool visible, std::int32_t price) = 0;
  virtual void SetSellHover(bool value) = 0;

  // The players list.
  virtual void SetUserPlace(std::int32_t place) = 0;
  virtual void UpdateUsersData(const std::vector<ChessUserData>& rows,
                               std::function<void(std::string)> onSpectate) = 0;
  virtual void ShowUsers() = 0;
  virtual void HideUsers() = 0;
  virtual bool UsersVisible() const = 0;
  // The selection's tints in the waiting list: the board on screen, and this round's opponent.
  virtual platform::Color CurrentColor() const = 0;
  virtual platform::Color CurrentPairColor() const = 0;

  // The right panel and the preparation alliances.
  virtual void ToggleRightPanel(bool value) = 0;
  virtual bool RightPanelVisible() const = 0;
  // The player's alliances and bonus items in the right panel (an unknown item as none), in the HUD's
  // tier colours; the catalogue of every alliance, the rules, the catalogue of every item and one
  // item's popup.
  virtual void SetInventoryData(const std::vector<ChessAllianceProgress>& alliances,
                                const std::vector<std::shared_ptr<const config::ChessItemEntry>>& items) = 0;
  virtual void ShowInventoryAlliances(const config::IBattlerBonusesConfig& config,
                                      const localization::ILocalization& texts) = 0;
  virtual void ShowInventoryRules() = 0;
  virtual void ShowInventoryItems(
      const std::vector<std::shared_ptr<const config::ChessItemEntry>>& entries) = 0;
  virtual void ShowInventoryItem(const config::ChessItemEntry& entry) = 0;
  virtual void TogglePrepareAlliances(bool value) = 0;
  // A row's tap reports its alliance group.
  virtual void SetPrepareAlliances(std::int32_t round, const std::vector<ChessAllianceProgress>& rows,
                                   std::function<void(std::int32_t)> onClick) = 0;
  // The alliance group menu: every level of one group under its title; its back button raises
  // `AlliancesBackClicked`.
  virtual void ShowAlliancesInfo(std::int32_t group,
                                 const std::vector<std::shared_ptr<const config::BattlerBonusEntry>>& entries,
                                 const std::string& title) = 0;
  virtual void HideAlliances() = 0;
  virtual bool AlliancesInfoShown() const = 0;
  // The alliances of the battle played: the wide layout's strip of each side, and the tall layout's
  // menu of both sides while it is open.
  virtual void SetBattleAlliances(const std::vector<ui::BonusData>& attackers,
                                  const std::vector<ui::BonusData>& defenders) = 0;
  // The tall layout's shortcut to the menu of both sides, eased in or out; the wide layout has none.
  virtual void TogglePortraitAlliances(bool value) = 0;
  virtual void ShowBattleAlliancesMenu(const std::vector<ui::BonusData>& attackers,
                                       const std::vector<ui::BonusData>& defenders) = 0;
  // The shortcut and the menu of both sides hidden at once.
  virtual void HideBattleAlliances() = 0;

  // The round, versus, lose/win and results panels.
  virtual generic::Steps RoundPanel(std::int32_t round, std::int32_t coins, std::int32_t percent,
                                    std::int32_t streak, std::int32_t bonus, std::int32_t total,
                                    std::int32_t exp, std::string textKey) = 0;
  virtual generic::Steps VersusRoutine(std::int32_t round, ChessSide attacker, ChessSide defender) = 0;
  virtual void HideVersus() = 0;
  virtual void ShowBattleOutcome(ChessBattleOutcome outcome, model::chess::ArenaWinner winner,
                                 const std::string& title, std::int32_t dmg, std::int32_t absoluteDmg) = 0;
  virtual void SetRoundStarted(bool value) = 0;
  // The waiting list after a battle, its rows asked for again and again while it shows.
  virtual void StartWaitList(std::function<std::vector<ChessWaitUserData>()> rows) = 0;
  virtual void HideWaitList() = 0;
  // The place panel: a rating match shows the points won or lost as the score; a result that is not
  // the player's own shows without its buttons.
  virtual void ShowResults(std::int32_t place, bool isRating, bool roundLimit, bool interactible,
                           std::int32_t score) = 0;
  // The results panel's players rows.
  virtual void ShowPlayersResults(const std::vector<ChessUserData>& rows,
                                  std::function<void(std::string)> onSpectate) = 0;
  virtual void HideResults() = 0;
  virtual bool ResultsVisible() const = 0;

  // The round bonuses: the pickers' rows, the panel of a bonus type with a row chosen (1-based, 0 for
  // none), whether its confirm was pressed, and closing it.
  virtual void SetRarityCards(const std::vector<ChessCardData>& cards) = 0;
  virtual void SetBonusItems(const std::vector<std::int32_t>& itemIds) = 0;
  virtual void SelectBonusRow(model::chess::RoundBonusType type, std::int32_t row) = 0;
  virtual generic::Steps ShowBonusPanel(model::chess::RoundBonusType type, std::int32_t selected) = 0;
  virtual bool BonusChooseClicked() const = 0;
  virtual generic::Steps HideBonus() = 0;
  virtual void HideBonuses() = 0;

  // The match's message popup; closing the open one says whether there was one.
  virtual void ShowMessage(ChessMessage message) = 0;
  virtual bool CloseMessage() = 0;
};

}  // namespace orvik::features::autochess
