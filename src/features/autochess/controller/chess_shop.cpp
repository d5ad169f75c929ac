// The card model on screen, the shop, buying, selling, moving, experience, reroll, the shop lock
// and the money and price updates of the server.
#include <algorithm>

#include "config/battler/battler_config.h"
#include "config/chess/chess_config.h"
#include "config/chess/chess_entries.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "engine/preferences/cached_preferences.h"
#include "engine/sound/sound_notifier.h"
#include "features/autochess/controller/chess_battle_controller.h"
#include "features/autochess/controller/chess_cards.h"
#include "features/autochess/hud/chess_card_data.h"
#include "features/autochess/hud/chess_hud.h"
#include "features/autochess/scene/chess_scene_controller_interface.h"
#include "localization/localization_interface.h"
#include "model/chess/chess_networking.h"
#include "model/chess/chess_rules.h"
#include "model/events/sound_events.h"

namespace orvik::features::autochess {

using model::chess::ChessCard;
using model::chess::ChessCardBase;
using model::chess::MoveTarget;
using model::chess::RoomState;

namespace {

// Turns HUD and scene clicks into requests to the server, and turns the server's replies into
// changes of the client snapshots, the scene and the HUD. The snapshots are the shared state: one
// belongs to the player, and the current one is the board on screen, which may be another
// player's. Buying, selling, experience, reroll and the lock predict part of their result at once,
// and later messages overwrite the predicted money, shop or lock with absolute values. Money
// changes run through SetClientMoney or SetOwnMoney into UpdateShopDatas, so the snapshot has to
// be written before they are called.
BoardCell Cell(const battle_engine::FieldPos& position) { return {position.X, position.Y}; }

}  // namespace

// Builds the part of the view data that a shop offer and an owned card share. Without a config or
// a hero entry, the icon, avatar and title keep their defaults.
ChessCardData ChessBattleController::GetCardDataBase(const ChessCardBase& card) const {
  ChessCardData data;
  data.ConfigId = card.HeroId;
  data.Price = card.Price;
  data.Tier = static_cast<std::int32_t>(card.Tier);
  if (BattlerConfig)
    if (auto hero = BattlerConfig->TryHeroEntry(card.HeroId)) {
      data.Icon = hero->Icon;
      data.Avatar = hero->Avatar;
      // Without a localization service the raw NameID serves as the title.
      data.Title = Localization ? Localization->Get(hero->NameID) : hero->NameID;
    }
  return data;
}

// Adds to the shared data what only an owned card has: its id, stars and rarity.
ChessCardData ChessBattleController::GetCardData(const ChessCard& card) const {
  ChessCardData data = GetCardDataBase(card);
  data.ChessId = card.Id;
  data.Stars = card.Stars;
  data.RarityId = card.Rarity;
  return data;
}

void ChessBattleController::UpdateOwnParty(const ClientSnapshot& client) {
  if (const auto* field = client.FieldCards())
    for (const ChessCard& card : *field)
      ChessSceneController->AddCardParty(Cell(card.Position), card.Id, GetCardData(card));
}

// Reserve cards lie in a single row, so only the X of their position picks the slot.
void ChessBattleController::UpdateOwnReserve(const ClientSnapshot& client) {
  if (const auto* reserve = client.ReserveCards())
    for (const ChessCard& card : *reserve)
      ChessSceneController->AddCardSlot(card.Position.X, card.Id, GetCardData(card));
}

// Adds the cards before the shake is set, because SetShake addresses them by id. It doesn't clear
// the scene first, as OnClientCards does.
void ChessBattleController::LayOutBoard(const ClientSnapshot& client) {
  UpdateOwnParty(client);
  UpdateOwnReserve(client);
  UpdateCardsShake(client);
  UpdateShopDatas(false);
}

void ChessBattleController::UpdateCardsShake(const ClientSnapshot& client) {
  // The flags run parallel to the field cards: shaking[i] belongs to the i-th card, so both have
  // to come from the same state of the client.
  const std::vector<bool> shaking = cards::ShakingFieldCards(client);
  if (const auto* field = client.FieldCards())
    for (std::size_t i = 0; i < field->size(); ++i)
      ChessSceneController->SetShake((*field)[i].Id, shaking[i]);
}

// Returns one entry per shop position. An offer with HeroId 0 still yields a default entry, which
// keeps HUD indexes equal to the shop indexes that BuyCard and the server messages use.
std::vector<ChessShopData> ChessBattleController::GetShopDatas(const ClientSnapshot& client) const {
  std::vector<ChessShopData> slots;
  for (const ChessCardBase& offer : client.Shop) {
    ChessShopData slot;
    if (offer.HeroId != 0) {
      slot.Card = GetCardDataBase(offer);
      const std::int32_t ones = cards::GetCardStack(client, offer.HeroId, 1);
      // At most one of the two flags is set. With ones at 2 the result is {false, true}; with ones
      // at 1 and a count of 1 from the second call it is {true, false}.
      slot.WillStack = {ones < 2 && cards::GetCardStack(client, offer.HeroId, 0) > 0, ones > 1};
      // Exact money is enough: 3 coins make an offer of price 3 available.
      slot.Available = client.Money >= offer.Price;
      slot.AlwaysShowHint = _showShopHint;
      slot.Alliance = GetShopAlliance(client, offer.HeroId);
    }
    slots.push_back(std::move(slot));
  }
  return slots;
}

void ChessBattleController::UpdateExpButtons(const ClientSnapshot& client) {
  IChessHud* ui = UI();
  if (!ui) return;
  // The pending flag keeps the button off between the click and the server's reply, even if the
  // money would pay for another purchase. A NextLvlExp of 0 also turns it off.
  ui->SetExpEnabled(!_expPending && client.Money >= client.ExpBuyCost && client.ExpInfo.NextLvlExp > 0);
  ui->SetRerollEnabled(!_rerollPending && client.Money >= client.ShopRefreshCost);
}

// Redraws the shop of the board on screen, so snapshot changes must be stored before the call.
// hideHint closes an open hint; otherwise the hint stays and only its buy state and price are
// renewed.
void ChessBattleController::UpdateShopDatas(bool hideHint) {
  const ClientSnapshot* client = GetCurrentSnapshot();
  IChessHud* ui = UI();
  if (!client || !ui) return;
  UpdateExpButtons(*client);
  ui->SetShop(GetShopDatas(*client), client->ShopIsLocked, client->ExpBuyCost, client->ShopRefreshCost);
  if (hideHint) {
    ui->HideHint();
  } else {
    // An open offer's buy button follows the money and the shop.
    ui->UpdateHintBuy([this](std::int32_t slot) { return CanBuy(slot); },
                      [this](std::int32_t slot) { return ShopPrice(slot); });
  }
  UpdatePrepareAlliances();
}

// Checks the player's own shop whatever board is shown, and refuses while another board is on
// screen. BuyCard relies on it for the index range and for the snapshot it dereferences.
bool ChessBattleController::CanBuy(std::int32_t index) const {
  const ClientSnapshot* own = GetOwnSnapshot();
  if (!OwnBoard() || !own || index < 0 || index >= std::ssize(own->Shop)) return false;
  const ChessCardBase& offer = own->Shop[static_cast<std::size_t>(index)];
  return offer.HeroId != 0 && cards::CanAddCard(own, offer.HeroId, 1) && own->Money >= offer.Price;
}

// Returns 0 for an index outside the shop, so the hint can ask about a slot that no longer exists.
std::int32_t ChessBattleController::ShopPrice(std::int32_t index) const {
  const ClientSnapshot* own = GetOwnSnapshot();
  if (!own || index < 0 || index >= std::ssize(own->Shop)) return 0;
  return own->Shop[static_cast<std::size_t>(index)].Price;
}

void ChessBattleController::PlayBuySound() {
  if (Sounds) {
    model::PlaySoundArgs args;
    args.GroupKey = "clicker_buy_4_gold";
    args.Setting = engine::SoundSetting::UI;
    args.Rule = engine::SoundPlayRule::StopAnotherAndPlay;
    Sounds->Notify<model::SoundEvents::PlaySound>(args);
  }
}

// Predicts the purchase: the offer and its price leave the snapshot at once, while the card itself
// is added only when OnChessCardBought arrives.
void ChessBattleController::BuyCard(std::int32_t index) {
  if (!CanBuy(index)) return;
  ClientSnapshot& own = *MutableSnapshot(_ownUID);
  ChessCardBase& offer = own.Shop[static_cast<std::size_t>(index)];
  // offer refers into the shop, so the price has to be copied before the next line resets it.
  const std::int32_t price = offer.Price;
  offer = ChessCardBase{};
  ChessNetworking->SendBuyCard(index);
  // The predicted money stays until the server's next word on it.
  own.Money = static_cast<std::int16_t>(own.Money - price);
  // Passes the already reduced money on, for example 10 - 3 = 7, so that the other offers are
  // checked against 7.
  SetOwnMoney(own.Money);
  UpdateShopDatas(false);
  PlayBuySound();
}

// With the hint option off a click buys directly. With it on, the click only opens the hint, and
// the purchase waits for the hint's button.
void ChessBattleController::OnShopCardClick(std::int32_t index) {
  CountAction();
  if (!_showShopHint) {
    BuyCard(index);
    return;
  }
  const ClientSnapshot* own = GetOwnSnapshot();
  IChessHud* ui = UI();
  if (!own || !ui || !OwnBoard() || index < 0 || index >= std::ssize(own->Shop)) return;
  const ChessCardBase& offer = own->Shop[static_cast<std::size_t>(index)];
  if (offer.HeroId == 0) return;
  generic::Ref<ChessBattleController> self(this);
  // The callback may run much later, so it tests the reference before use. BuyCard then repeats
  // the CanBuy check, since the money or the shop may have changed while the hint was open.
  ui->ShowShopHint(index, GetCardDataBase(offer), CanBuy(index), [self, index] {
    auto* c = self.Get();
    if (!c) return;
    if (IChessHud* hud = c->UI()) hud->HideHint();
    c->BuyCard(index);
  });
}

// Reads the board on screen rather than the player's own, so another player's offers can be
// inspected too. The null callback means the hint carries no buy action.
void ChessBattleController::OnShopHintClick(std::int32_t index) {
  CountAction();
  const ClientSnapshot* client = GetCurrentSnapshot();
  IChessHud* ui = UI();
  if (!client || !ui || index < 0 || index >= std::ssize(client->Shop)) return;
  const ChessCardBase& offer = client->Shop[static_cast<std::size_t>(index)];
  if (offer.HeroId != 0) ui->ShowHint(GetCardDataBase(offer), 0, 0, false, nullptr);
}

void ChessBattleController::OnCardHint(std::int32_t index) {
  const ClientSnapshot* client = GetCurrentSnapshot();
  IChessHud* ui = UI();
  // The index from the scene is one higher than the card id, so 5 means card 4. The same shift
  // applies to touched and selected cards.
  const ChessCard* card = client ? cards::GetCard(*client, index - 1) : nullptr;
  if (!card || !ui) return;
  // The cap stays 0 when there is no config or no entry for the card's rarity.
  std::int32_t cap = 0;
  if (HeroesConfig)
    if (auto rarity = HeroesConfig->GetRarityEntry(card->Rarity)) cap = rarity->MaxGildLevel;
  ui->ShowHint(GetCardData(*card), model::chess::ChessUtils::GetGildpoints(client->ExpInfo.Lvl, cap), cap,
               false, nullptr);
}

// Applies a confirmed purchase of any client. Slot and money are updated even when the message has
// no card; the scene is touched only if that client's board is shown.
void ChessBattleController::OnChessCardBought(const model::chess::CardBoughtDTO& dto) {
  ClientSnapshot* client = MutableSnapshot(dto.BaseInfo.ClientId);
  if (!client) return;
  if (dto.BaseInfo.ShopIndex < client->Shop.size()) client->Shop[dto.BaseInfo.ShopIndex] = ChessCardBase{};
  SetClientMoney(*client, dto.BaseInfo.MoneyInfo.Money);
  if (!dto.Card) return;
  // The card enters the model before the shop is redrawn, so the stack marks of the offers already
  // count it.
  cards::AddCardSlot(*client, *dto.Card);
  if (!IsCurrent(client->Id)) return;
  UpdateShopDatas(false);
  ChessSceneController->AddCardSlot(dto.Card->Position.X, dto.Card->Id, GetCardData(*dto.Card));
  // Tested after the card was added, so a reserve of 1 with an empty field means it is the
  // player's only card. A second reserve card makes the size 2 and prevents the automatic move.
  const bool firstCard = client->Id == _ownUID && _currentShapshot->State.State == RoomState::Preparing &&
                         client->FieldCards()->empty() && client->ReserveCards()->size() <= 1;
  if (firstCard) {
    model::chess::MoveCardDTO move{dto.Card->Id, MoveTarget::Party, _newCardPos};
    // Here the scene has to be moved explicitly, because the player didn't drag the card. The
    // later OnChessCardMoved leaves the scene alone for the player's own board.
    MoveCards(*client, {move}, true, false);
    ChessNetworking->SendCardMoved(dto.Card->Id, MoveTarget::Party, _newCardPos);
  }
}

// Handles a purchase that merges cards: the used-up cards are removed first, then the upgraded
// card replaces the one it came from. The scene repeats that order, as RemoveCards updates it on
// the way.
void ChessBattleController::OnChessCardBoughtWithUpgrade(const model::chess::CardBouhtWithUpgradeDTO& dto) {
  ClientSnapshot* client = MutableSnapshot(dto.BaseInfo.ClientId);
  if (!client) return;
  if (dto.BaseInfo.ShopIndex < client->Shop.size()) client->Shop[dto.BaseInfo.ShopIndex] = ChessCardBase{};
  SetClientMoney(*client, dto.BaseInfo.MoneyInfo.Money);
  RemoveCards(*client, dto.UpgradeInfo.RemovedCards);
  if (dto.UpgradeInfo.UpgradedCard) ReplaceCard(*dto.UpgradeInfo.UpgradedCard, *client);
  if (!IsCurrent(client->Id)) return;
  if (dto.UpgradeInfo.UpgradedCard)
    ChessSceneController->ReplaceCard(dto.UpgradeInfo.UpgradedCard->Id,
                                      GetCardData(*dto.UpgradeInfo.UpgradedCard));
  UpdateShopDatas(false);
  UpdateCardsShake(*client);
}

// The same merge without a purchase, so neither shop nor money changes. A message without an
// upgraded card only removes cards.
void ChessBattleController::OnChessResponseCardUpgraded(const model::chess::CardUpgradeDTO& dto) {
  ClientSnapshot* client = MutableSnapshot(dto.ClientId);
  if (!client) return;
  RemoveCards(*client, dto.UpgradeInfo.RemovedCards);
  if (!dto.UpgradeInfo.UpgradedCard) return;
  ReplaceCard(*dto.UpgradeInfo.UpgradedCard, *client);
  if (IsCurrent(client->Id))
    ChessSceneController->ReplaceCard(dto.UpgradeInfo.UpgradedCard->Id,
                                      GetCardData(*dto.UpgradeInfo.UpgradedCard));
}

// Removes the card from the scene only if this client is on screen, but from the model in either
// case. The result is that of the model removal.
bool ChessBattleController::RemoveCard(std::int32_t id, ClientSnapshot& client) {
  if (IsCurrent(client.Id)) ChessSceneController->RemoveCard(id);
  return cards::RemoveCard(client, id);
}

void ChessBattleController::RemoveCards(ClientSnapshot& client, const std::vector<std::int16_t>& ids) {
  for (std::int16_t id : ids) RemoveCard(id, client);
}

void ChessBattleController::ReplaceCard(const ChessCard& card, ClientSnapshot& client) {
  const std::optional<std::int16_t> previous = cards::ReplaceCard(client, card);
  // A chosen card-rarity bonus has been applied.
  if (previous && *previous < card.Rarity && _selectedRarityId > 0) _selectedRarityId = 0;
}

void ChessBattleController::ToggleSellHover(bool value) {
  _sellHover = value;
  // Each entry restarts the grace count in full; leaving the area doesn't touch it.
  if (value) _justSellExit = SellGraceFrames;
  if (IChessHud* ui = UI()) ui->SetSellHover(value);
}

void ChessBattleController::OnSellEnter() {
  // Values of 0 or less mean that no card is held, and the hover isn't shown then.
  const std::int32_t touched = ChessSceneController->TouchCard();
  if (touched <= 0) return;
  _sellCard = touched;
  ToggleSellHover(true);
}

void ChessBattleController::OnSellExit() { ToggleSellHover(false); }

void ChessBattleController::OnSellClick() {
  CountAction();
  ToggleSellHover(false);
  // A card dragged onto the sell area takes precedence over the selected one. Both values are one
  // higher than the card id.
  const std::int32_t chosen = _sellCard > 0 ? _sellCard : ChessSceneController->SelectedCard();
  ClientSnapshot* own = MutableSnapshot(_ownUID);
  if (chosen <= 0 || !own || !OwnBoard()) return;
  const ChessCard* card = cards::GetCard(*own, chosen - 1);
  if (!card) return;
  // The card pointer leads into the model, which isn't changed here, so its price can still be
  // read after the scene has dropped the view.
  ChessNetworking->SendCardSell(card->Id);
  ChessSceneController->RemoveCard(card->Id);
  _sellCard = 0;
  // The card stays in the model until the server confirms; the money is predicted.
  own->Money = static_cast<std::int16_t>(own->Money + card->Price);
  SetOwnMoney(own->Money);
  UpdateSelection();
}

// Money arrives as an absolute amount, so a sale predicted in OnSellClick isn't credited twice: 5
// + 2 was shown as 7, and the message sets 7. For such a sale the scene receives the removal a
// second time.
void ChessBattleController::OnChessCardSold(const model::chess::CardSoldDTO& dto) {
  ClientSnapshot* client = MutableSnapshot(dto.ClientId);
  if (!client) return;
  SetClientMoney(*client, dto.MoneyInfo.Money);
  RemoveCard(dto.CardId, *client);
  if (!IsCurrent(client->Id)) return;
  UpdatePrepareAlliances();
  UpdateCardsShake(*client);
  UpdateShopDatas(false);
}

// Also has to run when a selected card's price changes, since the sell button shows it. An id
// without a card in the snapshot gives a price of 0.
void ChessBattleController::UpdateSelection() {
  IChessHud* ui = UI();
  if (!ui) return;
  const std::int32_t selected = ChessSceneController->SelectedCard();
  const ClientSnapshot* client = GetCurrentSnapshot();
  const ChessCard* card = selected > 0 && client ? cards::GetCard(*client, selected - 1) : nullptr;
  ui->ShowSellButton(selected > 0, card ? card->Price : 0);
}

// Takes the card id as it is, without the shift by one used for selected cards. Column and row are
// narrowed to 8 bits and so must lie between 0 and 255.
void ChessBattleController::OnCardPosition(std::int32_t id, MoveTarget target, BoardCell cell) {
  CountAction();
  const ClientSnapshot* own = GetOwnSnapshot();
  if (!OwnBoard() || !own || !cards::GetCard(*own, id)) return;
  // The scene has already moved the view; the model follows the server's message.
  ChessNetworking->SendCardMoved(
      id, target,
      battle_engine::FieldPos(static_cast<std::uint8_t>(cell.Column), static_cast<std::uint8_t>(cell.Row)));
}

void ChessBattleController::OnChessCardMoved(const model::chess::CardMovedDTO& dto) {
  ClientSnapshot* client = MutableSnapshot(dto.ClientId);
  if (!client) return;
  // The player's own cards were already moved in the scene when they were dropped, so only another
  // player's visible board is animated.
  MoveCards(*client, dto.MovedCards, IsCurrent(client->Id) && client->Id != _ownUID, false);
}

// Applies the moves in the given order, model before scene. Alliances and shaking are refreshed
// once after the last move, so they reflect the final layout rather than a step between.
void ChessBattleController::MoveCards(ClientSnapshot& client,
                                      const std::vector<model::chess::MoveCardDTO>& moves, bool applyToScene,
                                      bool instant) {
  for (const auto& move : moves) {
    cards::MoveCard(client, move);
    if (applyToScene && IsCurrent(client.Id))
      ChessSceneController->MoveCard(move.CardId, move.Target, Cell(move.NewPosition), instant);
  }
  if (IsCurrent(client.Id)) {
    UpdatePrepareAlliances();
    UpdateCardsShake(client);
  }
}

void ChessBattleController::OnChessResponseCardChanges(const model::chess::CardChangesDTO& dto) {
  ClientSnapshot* client = MutableSnapshot(dto.ClientId);
  if (!client) return;
  RemoveCards(*client, dto.Removed);
  for (const ChessCard& card : dto.Changed) cards::ReplaceCard(*client, card);
  const bool current = IsCurrent(client->Id);
  for (const auto& entry : dto.New) {
    // An entry without a card is skipped, and the rest of the list still applies.
    if (!entry.Card) continue;
    const ChessCard& card = *entry.Card;
    // Party cards need a full board cell, while a reserve slot needs only X.
    if (entry.Target == MoveTarget::Party) {
      cards::AddCardParty(*client, card);
      if (current) ChessSceneController->AddCardParty(Cell(card.Position), card.Id, GetCardData(card));
    } else {
      cards::AddCardSlot(*client, card);
      if (current) ChessSceneController->AddCardSlot(card.Position.X, card.Id, GetCardData(card));
    }
  }
  if (current) UpdateCardsShake(*client);
}

// Replaces all cards of the board on screen. The message names no client, so the current id
// decides whose snapshot is written.
void ChessBattleController::OnClientCards(const model::chess::ClientCardsSnapshot& cards) {
  ClientSnapshot* client = MutableSnapshot(_currentUID);
  if (!client) return;
  client->Cards = cards;
  // The old views must go before the new ones are added, or cards missing from the new snapshot
  // would stay on the board.
  ChessSceneController->ClearCards();
  UpdateOwnParty(*client);
  UpdateOwnReserve(*client);
  UpdateCardsShake(*client);
}

void ChessBattleController::OnExpClick() {
  CountAction();
  ClientSnapshot* own = MutableSnapshot(_ownUID);
  if (!OwnBoard() || !own || own->Money < own->ExpBuyCost) return;
  ChessNetworking->SendBuyExp();
  // Set before the buttons are refreshed, so that the experience button goes off at once.
  // OnChessExpBought releases it.
  _expPending = true;
  UpdateExpButtons(*own);
  own->Money = static_cast<std::int16_t>(own->Money - own->ExpBuyCost);
  SetOwnMoney(own->Money);
  PlayBuySound();
}

void ChessBattleController::OnChessExpBought(const model::chess::ExpBoughtDTO& dto) {
  ClientSnapshot* client = MutableSnapshot(dto.ClientId);
  if (!client) return;
  // Cleared before SetClientMoney, whose redraw of the shop reads this flag and the new ExpInfo to
  // set the button.
  _expPending = false;
  client->ExpInfo = dto.ExpInfo;
  SetClientMoney(*client, dto.MoneyInfo.Money);
  if (!IsCurrent(client->Id)) return;
  SetOwnExp(*client);
  UpdateExpButtons(*client);
  UpdateCardsShake(*client);
}

void ChessBattleController::OnExpCost(const model::chess::ExpCostDTO& dto) {
  ClientSnapshot* client = MutableSnapshot(dto.ClientId);
  if (!client) return;
  client->ExpBuyCost = dto.ExpBuyCost;
  if (IsCurrent(client->Id)) UpdateShopDatas(false);
}

void ChessBattleController::OnCardsCountChanged(const model::chess::FieldCardsCountChangeDTO& dto) {
  ClientSnapshot* client = MutableSnapshot(dto.ClientId);
  if (!client) return;
  // The limit on field cards is part of ExpInfo, so the experience display is refreshed along with
  // the shaking.
  client->ExpInfo.FieldLimit = dto.FieldCardCount;
  if (IsCurrent(client->Id)) {
    SetOwnExp(*client);
    UpdateCardsShake(*client);
  }
}

// Empties the shop and charges the cost ahead of the reply. The redraw inside SetOwnMoney shows
// both and, as the flag is already set, disables the reroll button.
void ChessBattleController::OnRerollClick() {
  CountAction();
  ClientSnapshot* own = MutableSnapshot(_ownUID);
  if (!OwnBoard() || !own || own->Money < own->ShopRefreshCost) return;
  for (ChessCardBase& offer : own->Shop) offer = ChessCardBase{};
  ChessNetworking->SendCardsReroll();
  _rerollPending = true;
  own->Money = static_cast<std::int16_t>(own->Money - own->ShopRefreshCost);
  SetOwnMoney(own->Money);
  PlayBuySound();
}

void ChessBattleController::OnChessShopRefreshed(const model::chess::ShopRefreshedDTO& dto) {
  ClientSnapshot* client = MutableSnapshot(dto.ClientId);
  if (!client) return;
  // The new offers and the cleared flag have to be in place before SetClientMoney, which already
  // redraws the shop for the visible client.
  client->Shop = dto.Shop;
  if (IsCurrent(client->Id)) _rerollPending = false;
  SetClientMoney(*client, dto.MoneyInfo.Money);
  // This second redraw closes the hint, since an open one would describe an offer that has been
  // replaced.
  if (IsCurrent(client->Id)) UpdateShopDatas(true);
}

void ChessBattleController::OnChessResponseShopRefreshCostChanged(std::uint8_t value) {
  ClientSnapshot* own = MutableSnapshot(_ownUID);
  if (!own) return;
  own->ShopRefreshCost = value;
  UpdateShopDatas(false);
}

void ChessBattleController::OnShopLockClick() {
  CountAction();
  ClientSnapshot* own = MutableSnapshot(_ownUID);
  if (!OwnBoard() || !own) return;
  ChessNetworking->SendLockCards();
  // Flips the lock without waiting. The server's answer carries the state itself rather than
  // another flip, so applying it after this prediction, or twice, gives the same result.
  own->ShopIsLocked = !own->ShopIsLocked;
  UpdateShopDatas(false);
}

void ChessBattleController::OnChessResponseShopLockChanged(bool value) {
  ClientSnapshot* own = MutableSnapshot(_ownUID);
  if (!own) return;
  own->ShopIsLocked = value;
  UpdateShopDatas(false);
}

void ChessBattleController::PricesChanged(const model::chess::CardPriceChangeDTO& dto) {
  ClientSnapshot* own = MutableSnapshot(_ownUID);
  if (!own) return;
  // The shop is replaced as a whole, while owned cards are patched by id; ids not found in the
  // snapshot are skipped.
  own->Shop = dto.Shop;
  for (const auto& price : dto.Cards)
    if (ChessCard* card = cards::GetCard(*own, price.Item1)) card->Price = price.Item2;
  UpdateShopDatas(false);
  // The selected card may be among those repriced, and the sell button has to show its new price.
  UpdateSelection();
}

void ChessBattleController::CoinsChanged(const model::chess::ClientMoneyDTO& dto) {
  if (ClientSnapshot* client = MutableSnapshot(dto.ClientId)) SetClientMoney(*client, dto.Money.Money);
}

// Entry point for money from the server. The snapshot is written first because the redraw in
// SetOwnMoney reads it; the users panel is refreshed even for a client whose board isn't shown.
void ChessBattleController::SetClientMoney(ClientSnapshot& client, std::int32_t value) {
  client.Money = static_cast<std::int16_t>(value);
  if (IsCurrent(client.Id)) SetOwnMoney(value);
  UpdateUsersPanel();
}

// Shows the money of the board on screen, which through SetClientMoney can be another player's. It
// doesn't store the value, so the caller must have done that.
void ChessBattleController::SetOwnMoney(std::int32_t value) {
  if (IChessHud* ui = UI()) ui->SetCoins(value);
  UpdateShopDatas(false);
}

void ChessBattleController::OnShopClick() {
  CountAction();
  IChessHud* ui = UI();
  if (!ui) return;
  ui->ToggleShop(!ui->ShopActive());
  // The other panels close on each click, whether the shop is being opened or closed.
  ui->HideAlliances();
  ui->HideHint();
  ui->HideUsers();
  ui->ToggleRightPanel(false);
}

void ChessBattleController::OnToggleShopHintClick() {
  CountAction();
  if (!OwnBoard()) return;
  _showShopHint = !_showShopHint;
  if (IChessHud* ui = UI()) ui->SetShopHintCheck(_showShopHint);
  // The redraw passes the new setting to every offer through AlwaysShowHint. The choice is then
  // stored as 1 or 0 under ShopHintKey.
  UpdateShopDatas(false);
  engine::PlayerPrefsWithCache::Shared().SetInt(ShopHintKey, _showShopHint ? 1 : 0);
}

}  // namespace orvik::features::autochess
