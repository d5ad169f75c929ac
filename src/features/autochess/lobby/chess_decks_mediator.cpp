#include "features/autochess/lobby/chess_decks_mediator.h"

#include <optional>

#include "config/battler/battler_config.h"
#include "features/autochess/lobby/chess_ui_view.h"
#include "features/autochess/requests/chess_requests.h"
#include "features/heroes/hero_cells.h"
#include "model/battler/decks.h"
#include "model/battler/decks_profile.h"
#include "net/requests/request_controller.h"

namespace orvik::features::autochess {

void ChessDecksMediator::Please(ChessUIView* view, bool subscribe) {
  if (subscribe) _view = generic::Ref<ChessUIView>(view);
  if (view != nullptr) view->TabClicked.Please(subscribe, this, &ChessDecksMediator::SwitchCurrentDeck);
  if (!subscribe) _view = {};
}

std::vector<std::int32_t> ChessDecksMediator::SquadAt(std::int32_t index) const {
  const auto& parties = DecksProfile->Chess().Parties;
  if (index >= 0 && static_cast<std::size_t>(index) < parties.size())
    return parties[static_cast<std::size_t>(index)];
  return std::vector<std::int32_t>(model::ChessDeck::DefaultPartySize, 0);
}

void ChessDecksMediator::UpdateCurrentDeck() {
  ChessUIView* view = _view.Get();
  if (view == nullptr) return;
  const std::int32_t selected = DecksProfile->ChessIndex();
  view->SetCurrentTab(selected, false);
  std::vector<std::optional<ChessDeckPortrait>> portraits;
  for (std::int32_t id : SquadAt(selected)) {
    // A hero the configuration does not know shows as an empty slot.
    if (id <= 0 || !BattlerConfig->FindByBattlerId(id)) {
      portraits.emplace_back();
      continue;
    }
    portraits.push_back(ChessDeckPortrait{heroes::HeroPortrait::AvatarSprite(id), {}});
  }
  view->UpdateDeckCards(portraits);
}

void ChessDecksMediator::SwitchCurrentDeck(std::int32_t tab) {
  if (tab == DecksProfile->ChessIndex() || tab < 0) return;
  _currentTabIndex = tab;
  _currentDeck = SquadAt(tab);
  SaveCurrentDeck();
  UpdateCurrentDeck();
}

void ChessDecksMediator::SaveCurrentDeck() {
  _currentPartyChanged = false;
  std::vector<std::int32_t> copy = _currentDeck;
  const bool create = DecksProfile->UpdateChess(_currentDeck, _currentTabIndex);
  DecksProfile->SetChessIndex(_currentTabIndex);
  net::Send(NetworkingChessRequests::SaveDeck(copy, _currentTabIndex, create), *RequestController);
}

}  // namespace orvik::features::autochess
