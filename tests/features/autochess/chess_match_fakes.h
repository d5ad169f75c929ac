// Stand-ins for the match connection, the board and the match HUD that record what the match
// controller asks of them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "config/chess/chess_entries.h"
#include "features/autochess/controller/chess_battle_controller.h"
#include "features/autochess/hud/chess_card_data.h"
#include "features/autochess/hud/chess_hud.h"
#include "features/autochess/scene/chess_scene_controller_interface.h"
#include "generic/routines/instructions.h"
#include "model/chess/chess_networking.h"

namespace orvik::features::autochess::testing {

using namespace model::chess;

// Plays a round as a coroutine. The arguments are taken by value because the body goes on running
// after the call has returned. With contents 0, 1 and 2, a start index of 1 and two frames, it
// reports 1, waits two frames, reports 2 and waits two more.
inline generic::Steps Play(battle_engine::RoundResult round, std::int32_t startIndex,
                           std::function<void(std::int32_t)> onContent, std::function<bool()> skip,
                           int frames) {
  for (const auto& content : round.Contents()) {
    if (content->Index() < startIndex) continue;
    onContent(content->Index());
    for (int frame = 0; frame < frames; ++frame) {
      // Skip is asked before each waited frame, after the content has been reported. A skip that
      // is already true therefore still lets one content through, and with zero frames it isn't
      // asked at all.
      if (skip()) co_return;
      co_yield generic::NextFrame();
    }
  }
}

// Writes each command as one line of text to a single list, so a test can check content and order
// together. No answer comes back from it; a test plays the server by setting the state or error
// itself.
class FakeNetworking final : public IChessNetworking {
 public:
  const std::string& Error() const override { return error; }
  int Ping() const override { return 0; }
  ChessNetworkingState GetState() const override { return state; }
  // Records the code but drops the reason, and leaves the state as it was; a test that needs a
  // closed connection must set that itself.
  void Disconnect(int code, const std::string&) override {
    sent.push_back("disconnect " + std::to_string(code));
  }
  void Connect(const std::string& url) override {
    sent.push_back("open " + url);
    // By default the socket counts as open at once. Clearing openOnConnect holds it in the opening
    // state, so a test can look at the wait and then set the state by hand.
    state = openOnConnect ? ChessNetworkingState::SocketOpen : ChessNetworkingState::OpeningSocket;
  }
  void SendConnect(const Guid& token) override { sent.push_back("connect " + token.ToString()); }
  // Of the three ids only the last, the watched client, is recorded.
  void SendWatchConnect(const Guid&, const Guid&, const Guid& client) override {
    sent.push_back("watch " + client.ToString());
  }
  void SendLockCards() override { sent.push_back("lock"); }
  void SendBuyCard(int index) override { sent.push_back("buy " + std::to_string(index)); }
  // Card 3 moved to field position 2,1 reads "move 3 party 2,1"; any target other than Party reads
  // as reserve.
  void SendCardMoved(int card, MoveTarget target, FieldPos position) override {
    sent.push_back("move " + std::to_string(card) + (target == MoveTarget::Party ? " party " : " reserve ") +
                   std::to_string(position.X) + "," + std::to_string(position.Y));
  }
  void SendCardSell(int card) override { sent.push_back("sell " + std::to_string(card)); }
  void SendCardsReroll() override { sent.push_back("reroll"); }
  void SendBuyExp() override { sent.push_back("exp"); }
  void SendSelectBonus(int id, int index, int current) override {
    sent.push_back("bonus " + std::to_string(id) + " " + std::to_string(index) + " " +
                   std::to_string(current));
  }
  // One call covers both ends of a showing: true gives "watching 3 1" and false "watched 3 1" for
  // round 3, action 1.
  void SendBattleShowing(bool value, int round, int action) override {
    sent.push_back(std::string(value ? "watching " : "watched ") + std::to_string(round) + " " +
                   std::to_string(action));
  }
  void SendUserPrepared() override { sent.push_back("ready"); }
  void SendSpectateRequest(const Guid& client) override { sent.push_back("spectate " + client.ToString()); }

  std::string error;
  ChessNetworkingState state = ChessNetworkingState::None;
  // Must be changed before Connect is called, since it is read only there.
  bool openOnConnect = true;
  std::vector<std::string> sent;
};

// Keeps the last value shown in plain fields and adds one-off events to a log, where their order
// counts. Its routines finish without yielding a frame, so a controller that waits for them isn't
// held up by HUD animations. Arguments that aren't stored are dropped on purpose of brevity in the
// checks.
class FakeUI final : public IChessHud {
 public:
  void Initialize() override {}
  void ToggleSpinner(bool) override {}
  generic::Steps ToggleSpinnerRoutine(bool, float) override { co_return; }
  void SetPing(float) override {}
  // An empty optional is stored as it is, so a test can tell a hidden overlay from one with empty
  // text.
  void SetOverlayState(std::optional<std::string> text, bool) override { overlay = text; }
  void ToggleOverlayWait(bool value) override { overlayWait = value; }
  void SetOverlayFade(float) override {}
  generic::Steps HideOverlay() override { co_return; }
  generic::Steps FadeOverlayIn() override { co_return; }
  void SetRatingHint(std::optional<ChessRatingHint> value) override { rating = std::move(value); }
  void SetRound(std::int32_t value) override { round = value; }
  void SetCoins(std::int32_t value) override { coins = value; }
  void SetLevel(std::int32_t value, std::int32_t, std::int32_t, std::int32_t) override { level = value; }
  void SetLimit(std::int32_t value) override { limit = value; }
  void SetPointsCount(std::int32_t, std::int32_t) override {}
  void ShowTimer(float) override { timerShown = true; }
  void HideTimer(float delay) override {
    timerShown = false;
    // Keeps the first three characters of the six-decimal text: 0.5 becomes "0.500000" and then
    // "0.5". Later digits are cut, not rounded, so 1.25 logs as "1.2".
    log.push_back("hide timer " + std::to_string(delay).substr(0, 3));
  }
  bool TimerShown() const override { return timerShown; }
  // Only whole seconds are kept; the first argument is dropped.
  void SetTimer(float, std::int32_t seconds) override { timerSeconds = seconds; }
  // The ready button's state is one word: "active", "shown", "pressed" or "hidden", and empty
  // until one of these calls is made.
  void ShowReady(bool active) override { ready = active ? "active" : "shown"; }
  void PressReady() override { ready = "pressed"; }
  void HideReady() override { ready = "hidden"; }
  // When it asks, the text is kept behind "ask "; otherwise the text is dropped and the field
  // reads "button".
  void ShowSkip(bool ask, const std::string& text) override { skip = ask ? "ask " + text : "button"; }
  void HideSkip(bool) override { skip = "hidden"; }
  void SetShop(const std::vector<ChessShopData>& value, bool, std::int32_t, std::int32_t) override {
    shop = value;
  }
  void SetExpEnabled(bool value) override { expEnabled = value; }
  void SetRerollEnabled(bool value) override { rerollEnabled = value; }
  void ToggleShop(bool value) override { shopOpen = value; }
  bool ShopActive() const override { return shopOpen; }
  void SetShopHintCheck(bool) override {}
  // A hint opened this way belongs to no shop slot, so the slot is reset to -1. The buy action is
  // kept only when buying is allowed; otherwise any earlier one is cleared, so a test can't run a
  // stale action.
  void ShowHint(const ChessCardData& card, std::int32_t gild, std::int32_t, bool canBuy,
                std::function<void()> onBuy) override {
    hint = card.ConfigId;
    hintGild = gild;
    hintSlot = -1;
    hintBuy = canBuy ? std::move(onBuy) : nullptr;
  }
  void ShowShopHint(std::int32_t slot, const ChessCardData& card, bool canBuy,
                    std::function<void()> onBuy) override {
    // Runs first because it resets the slot to -1; setting the slot before this call would lose
    // it.
    ShowHint(card, 0, 0, canBuy, std::move(onBuy));
    hintSlot = slot;
    hintCanBuy = canBuy;
  }
  void UpdateHintBuy(const std::function<bool(std::int32_t)>& canBuy,
                     const std::function<std::int32_t(std::int32_t)>& price) override {
    // Refreshes only a shop hint that is open. Config id 0 means no hint and slot -1 a hint from
    // elsewhere, so in both cases neither callback is asked.
    if (hint == 0 || hintSlot < 0) return;
    hintCanBuy = canBuy(hintSlot);
    hintPrice = price(hintSlot);
  }
  // Only the id and slot are cleared. The buy flag, price and action keep their last values, so a
  // check on them means something only while a hint is open.
  void HideHint() override {
    hint = 0;
    hintSlot = -1;
  }
  void SetOwnBoard(bool value, const std::string&) override { own = value; }
  void ShowSellButton(bool, std::int32_t) override {}
  void SetSellHover(bool) override {}
  void SetUserPlace(std::int32_t value) override { place = value; }
  void UpdateUsersData(const std::vector<ChessUserData>& rows, std::function<void(std::string)>) override {
    users = rows;
  }
  void ShowUsers() override { usersVisible = true; }
  void HideUsers() override { usersVisible = false; }
  bool UsersVisible() const override { return usersVisible; }
  // Fixed colors, different from the pair color below, so a test can tell which of the two a row
  // was given.
  platform::Color CurrentColor() const override { return {0.9F, 0.8F, 0.5F, 1}; }
  platform::Color CurrentPairColor() const override { return {1, 0.5F, 0.4F, 1}; }
  void ToggleRightPanel(bool value) override { rightPanel = value; }
  bool RightPanelVisible() const override { return rightPanel; }
  void TogglePrepareAlliances(bool) override {}
  void SetPrepareAlliances(std::int32_t, const std::vector<ChessAllianceProgress>& rows,
                           std::function<void(std::int32_t)> onClick) override {
    // Keeps the click callback along with the rows, so a test can choose an alliance as a player
    // would.
    alliances = rows;
    onAllianceClick = std::move(onClick);
  }
  void ShowAlliancesInfo(std::int32_t group,
                         const std::vector<std::shared_ptr<const config::BattlerBonusEntry>>& entries,
                         const std::string& title) override {
    allianceGroup = group;
    // Only the number of entries is kept, which is enough to see whether the controller picked the
    // right set.
    allianceEntries = entries.size();
    allianceTitle = title;
    allianceShown = true;
  }
  void HideAlliances() override { allianceShown = false; }
  bool AlliancesInfoShown() const override { return allianceShown; }
  void SetBattleAlliances(const std::vector<ui::BonusData>& attackers,
                          const std::vector<ui::BonusData>& defenders) override {
    battleAttackers = attackers;
    battleDefenders = defenders;
    // An open menu follows new data, while a closed one keeps its old counts. Two attackers and
    // one defender give {2, 1}.
    if (battleMenu) battleMenuRows = {attackers.size(), defenders.size()};
  }
  void TogglePortraitAlliances(bool value) override { battleShortcut = value; }
  void ShowBattleAlliancesMenu(const std::vector<ui::BonusData>& attackers,
                               const std::vector<ui::BonusData>& defenders) override {
    battleMenu = true;
    battleMenuRows = {attackers.size(), defenders.size()};
  }
  // Closes the shortcut and the menu together, so a later SetBattleAlliances no longer touches the
  // menu counts.
  void HideBattleAlliances() override {
    battleShortcut = false;
    battleMenu = false;
  }
  void SetInventoryData(const std::vector<ChessAllianceProgress>& rows,
                        const std::vector<std::shared_ptr<const config::ChessItemEntry>>& items) override {
    inventoryAlliances = rows;
    inventoryItems = items;
  }
  void ShowInventoryAlliances(const config::IBattlerBonusesConfig&,
                              const localization::ILocalization&) override {
    log.push_back("inventory alliances");
  }
  void ShowInventoryRules() override { log.push_back("inventory rules"); }
  void ShowInventoryItems(
      const std::vector<std::shared_ptr<const config::ChessItemEntry>>& entries) override {
    log.push_back("inventory items " + std::to_string(entries.size()));
  }
  void ShowInventoryItem(const config::ChessItemEntry& entry) override {
    log.push_back("inventory item " + std::to_string(entry.ID));
  }
  generic::Steps RoundPanel(std::int32_t value, std::int32_t coins, std::int32_t, std::int32_t, std::int32_t,
                            std::int32_t total, std::int32_t, std::string) override {
    // Logs the first argument, the coins and the total, in that order: "round panel 2 5 8".
    log.push_back("round panel " + std::to_string(value) + " " + std::to_string(coins) + " " +
                  std::to_string(total));
    co_return;
  }
  generic::Steps VersusRoutine(std::int32_t, ChessSide attacker, ChessSide defender) override {
    log.push_back("versus " + attacker.Name + " " + defender.Name);
    co_return;
  }
  void HideVersus() override {}
  void ShowBattleOutcome(ChessBattleOutcome outcome, ArenaWinner, const std::string&, std::int32_t,
                         std::int32_t) override {
    // Any outcome other than win, lose or draw is logged as "spectated".
    log.push_back(outcome == ChessBattleOutcome::Win    ? "win"
                  : outcome == ChessBattleOutcome::Lose ? "lose"
                  : outcome == ChessBattleOutcome::Draw ? "draw"
                                                        : "spectated");
  }
  void SetRoundStarted(bool) override {}
  void StartWaitList(std::function<std::vector<ChessWaitUserData>()> rows) override {
    // Stores the function rather than its rows, so a test can call it again later and see the
    // current list. After HideWaitList it is empty, and calling it would throw.
    waitRows = std::move(rows);
    log.push_back("wait list");
  }
  void HideWaitList() override { waitRows = nullptr; }
  void ShowResults(std::int32_t value, bool, bool, bool interactible, std::int32_t) override {
    resultsVisible = true;
    // Place 3 reads "results 3" for a player and "results 3 watched" when the panel isn't
    // interactible.
    log.push_back("results " + std::to_string(value) + (interactible ? "" : " watched"));
  }
  // Shares the visible flag with ShowResults but logs nothing, so the log tells which of the two
  // was opened.
  void ShowPlayersResults(const std::vector<ChessUserData>&, std::function<void(std::string)>) override {
    resultsVisible = true;
  }
  void HideResults() override { resultsVisible = false; }
  bool ResultsVisible() const override { return resultsVisible; }
  void SetRarityCards(const std::vector<ChessCardData>&) override {}
  void SetBonusItems(const std::vector<std::int32_t>&) override {}
  void SelectBonusRow(RoundBonusType, std::int32_t) override {}
  generic::Steps ShowBonusPanel(RoundBonusType, std::int32_t) override {
    log.push_back("bonus panel");
    co_return;
  }
  // The panel routine above ends at once, so the player's choice is played by a test setting this
  // flag.
  bool BonusChooseClicked() const override { return bonusChosen; }
  generic::Steps HideBonus() override { co_return; }
  void HideBonuses() override {}
  // Messages stack up, and the last one shown is the first that CloseMessage takes.
  void ShowMessage(ChessMessage message) override { messages.push_back(std::move(message)); }
  // As the HUD's popups do, a close that is no confirm runs the message's close action.
  bool CloseMessage() override {
    // Returns false with nothing open, so a caller can tell whether the close was used up.
    if (messages.empty()) return false;
    // The action is copied out and its message removed before it runs. It may show another
    // message, which would change the vector; run in place, it could then be destroyed while
    // running, or the pop could remove the new message.
    std::function<void()> onClose = messages.back().OnClose;
    messages.pop_back();
    if (onClose) onClose();
    return true;
  }

  std::vector<std::string> log;
  std::optional<std::string> overlay;
  bool overlayWait = false;
  // Starts at -1 rather than 0, so a test can tell a value that was set to zero from one not set
  // yet; coins and the timer do the same.
  std::int32_t round = -1;
  std::int32_t coins = -1;
  std::int32_t level = 0;
  std::int32_t limit = 0;
  bool timerShown = false;
  std::int32_t timerSeconds = -1;
  std::string ready;
  std::string skip;
  std::vector<ChessShopData> shop;
  bool expEnabled = false;
  bool rerollEnabled = false;
  bool shopOpen = false;
  bool own = true;
  std::int32_t place = 0;
  std::vector<ChessUserData> users;
  bool usersVisible = false;
  bool rightPanel = false;
  std::vector<ChessAllianceProgress> alliances;
  std::function<void(std::int32_t)> onAllianceClick;
  std::int32_t allianceGroup = 0;
  std::size_t allianceEntries = 0;
  std::string allianceTitle;
  bool allianceShown = false;
  std::int32_t hintSlot = -1;
  bool hintCanBuy = false;
  std::int32_t hintPrice = 0;
  std::vector<ui::BonusData> battleAttackers, battleDefenders;
  bool battleShortcut = false;
  bool battleMenu = false;
  // Attackers first, defenders second.
  std::pair<std::size_t, std::size_t> battleMenuRows;
  std::vector<ChessAllianceProgress> inventoryAlliances;
  std::vector<std::shared_ptr<const config::ChessItemEntry>> inventoryItems;
  std::function<std::vector<ChessWaitUserData>()> waitRows;
  bool resultsVisible = false;
  bool bonusChosen = false;
  std::vector<ChessMessage> messages;
  std::int32_t hint = 0;
  std::optional<ChessRatingHint> rating;
  // ShowShopHint passes 0 here, so -1 means that no hint has been shown at all.
  std::int32_t hintGild = -1;
  std::function<void()> hintBuy;
};

// The board: placed cards by id, and the calls that change them.
class FakeScene final : public IChessSceneController {
 public:
  // Returns the battle cards, the same list as BattleCardsList. The cards placed through
  // AddCardSlot and AddCardParty live in a separate map and don't appear here.
  const battler::CardList& Cards() const override { return battleCards; }
  battler::CardAction BaseAction(battle_engine::AbilityResultPtr, std::int32_t, bool) override { return {}; }
  battler::IBattlerLocation* GetLocation() const override { return nullptr; }
  // Doesn't look at the placed cards: the answer is false even for an id that was just added.
  bool HasCard(std::int32_t) const override { return false; }
  glm::vec3 TouchPosition() const override { return {}; }
  BoardCell TouchPoint() const override { return {}; }
  // Selection and touch aren't worked out from input; a test writes the ids it wants the
  // controller to read.
  std::int32_t SelectedCard() const override { return selected; }
  std::int32_t PrevSelectedCard() const override { return 0; }
  battler::BattlerCard* SelectedBattlerCard() const override { return nullptr; }
  std::int32_t TouchCard() const override { return touched; }
  ChessUI* UI() const override { return nullptr; }
  // The hooks are stored so that a test can call them and play the board's part, such as a card
  // dropped on a cell.
  void SetOnCardPosition(CardPositionHook hook) override { onCardPosition = std::move(hook); }
  void SetOnCardHint(CardHintHook hook) override { onCardHint = std::move(hook); }
  void SetOnSetCardData(SetCardDataHook) override {}
  void SetProcessAction(std::function<void()> action) override { process = std::move(action); }
  ChessLocation* Location() const override { return nullptr; }
  const std::vector<std::vector<std::int32_t>>& Points() const override { return points; }
  void SetCounter(std::int32_t value) override { health = value; }
  void Toggle(bool value, bool) override { on = value; }
  std::int32_t CardPointsCount() const override { return 0; }
  // Writes an entry for false too, so a test can tell a card that was told to stay still from one
  // not mentioned.
  void SetShake(std::int32_t card, bool value) override { shaking[card] = value; }
  void PrepareRound() override {}
  void PrepareBattle() override {}
  bool PointerOnCanvas() const override { return true; }
  void ProcessTouchPressed(bool, bool) override {}
  void ProcessTouchUp(bool, bool) override {}
  void ProcessSelection() override {}
  void ClearCards() override { cards.clear(); }
  bool RemoveCard(std::int32_t id) override { return cards.erase(id) > 0; }
  // Swaps the data and keeps the place text, so a replaced card stays where it was. An unknown id
  // is refused and adds nothing.
  bool ReplaceCard(std::int32_t id, const ChessCardData& data) override {
    if (!cards.contains(id)) return false;
    cards[id].second = data;
    return true;
  }
  // An id that isn't placed is ignored. Otherwise only the place text changes: Party at column 2,
  // row 1 gives "field 2,1", any other target "slot 2,1".
  void MoveCard(std::int32_t id, MoveTarget target, BoardCell position, bool) override {
    if (cards.contains(id))
      cards[id].first = (target == MoveTarget::Party ? "field " : "slot ") + std::to_string(position.Column) +
                        "," + std::to_string(position.Row);
  }
  // A reserve place is written with row 0, so slot 4 reads "slot 4,0", the same form MoveCard
  // writes. Adding an id that is already placed overwrites it.
  std::int32_t AddCardSlot(std::int32_t slot, std::int32_t id, const ChessCardData& data) override {
    cards[id] = {"slot " + std::to_string(slot) + ",0", data};
    // The count covers field and reserve together, since both share one map.
    return static_cast<std::int32_t>(cards.size());
  }
  std::int32_t AddCardParty(BoardCell cell, std::int32_t id, const ChessCardData& data) override {
    cards[id] = {"field " + std::to_string(cell.Column) + "," + std::to_string(cell.Row), data};
    return static_cast<std::int32_t>(cards.size());
  }
  const battler::CardList& BattleCardsList() const override { return battleCards; }
  // A bonus plays for `bonusFrames` frames.
  generic::Steps BonusActionRoutine(battle_engine::RoundContentPtr) override {
    // The member is read again on every pass, so a test can lengthen or shorten a bonus while it
    // plays; at 0 it ends without waiting. The scene must outlive the routine.
    for (int i = 0; i < bonusFrames; ++i) co_yield generic::NextFrame();
  }
  int bonusFrames = 0;
  std::pair<std::vector<model::CardSnapshot>, std::vector<model::CardSnapshot>> GetBattleCardsSnapshots()
      const override {
    return {};
  }
  void Initialize() override { ++initialized; }

  // A count rather than a flag, so a test can catch a second initialization.
  int initialized = 0;
  bool on = false;
  // Holds the last value passed to SetCounter.
  std::int32_t health = 0;
  std::map<std::int32_t, bool> shaking;
  std::int32_t selected = 0;
  std::int32_t touched = 0;
  // Each id maps to its place text and card data; an ordered map keeps iteration by id the same
  // from run to run.
  std::map<std::int32_t, std::pair<std::string, ChessCardData>> cards;
  battler::CardList battleCards;
  std::vector<std::vector<std::int32_t>> points;
  CardPositionHook onCardPosition;
  CardHintHook onCardHint;
  std::function<void()> process;
};

// Plays a round a few frames a content, as the board would over its card actions.
inline ChessBattleController::RoundPlayer FramesPerContent(int frames, int* played) {
  // Captures the counter as a raw pointer, so the int must outlive the player and must not be
  // null.
  return [frames, played](battle_engine::RoundResult round, std::int32_t startIndex,
                          std::function<void(std::int32_t)> onContent, std::function<bool()> skip) {
    // Counted when the player is called, not when its steps run: this lambda is a plain function
    // that returns the coroutine made by Play. A round that is started and then skipped still
    // counts once.
    ++*played;
    return Play(std::move(round), startIndex, std::move(onContent), std::move(skip), frames);
  };
}

}  // namespace orvik::features::autochess::testing
