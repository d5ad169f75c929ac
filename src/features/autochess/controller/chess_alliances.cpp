// Alliances and bonuses: the alliance progress while preparing, the choice of round bonuses and the
// inventory panel.
#include <algorithm>
#include <unordered_set>

#include "config/battler/battler_bonus_entry.h"
#include "config/battler/battler_bonuses_config.h"
#include "config/battler/battler_config.h"
#include "config/chess/chess_config.h"
#include "config/chess/chess_entries.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "features/autochess/controller/chess_battle_controller.h"
#include "features/autochess/controller/chess_cards.h"
#include "features/autochess/hud/chess_card_data.h"
#include "features/autochess/hud/chess_hud.h"
#include "features/autochess/scene/chess_scene_controller_interface.h"
#include "features/battler/bonuses/battler_utils.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "model/chess/chess_networking.h"
#include "model/chess/chess_rules.h"

namespace orvik::features::autochess {

using model::chess::ChessCard;
using model::chess::RoundBonusType;
using HeroList = std::vector<std::shared_ptr<const config::BattlerHeroEntry>>;

namespace {

// Cards without a battler entry are dropped, so the list can be shorter than the cards and its
// positions don't match theirs. Two cards of one hero give two entries. A null config or null
// cards give an empty list.
HeroList Heroes(const config::IBattlerConfig* config, const std::vector<ChessCard>* cards) {
  HeroList heroes;
  if (!config || !cards) return heroes;
  for (const ChessCard& card : *cards)
    if (auto hero = config->TryHeroEntry(card.HeroId)) heroes.push_back(std::move(hero));
  return heroes;
}

// A group's row, or none when it has no bonus entries.
std::optional<ChessAllianceProgress> Row(const config::IBattlerBonusesConfig& config, std::int32_t group,
                                         std::int32_t progress, std::int32_t specs) {
  // An unknown group and an empty one are treated alike: no row.
  const std::vector<std::int32_t>* bonuses = config.GetBonusGroup(group);
  if (!bonuses || bonuses->empty()) return std::nullopt;
  ChessAllianceProgress row;
  row.Id = group;
  row.Progress = progress;
  row.Specs = specs;
  for (std::int32_t id : *bonuses)
    if (auto bonus = config.GetBonus(id)) {
      // The icon comes from the first bonus that has one, while Limit gets a value for each bonus
      // found, in the group's order. Bonuses with maximum progress 2 and 4 give Limit {2, 4}; one
      // without a condition adds 0.
      if (row.Icon.empty()) row.Icon = bonus->IconID;
      row.Limit.push_back(bonus->Condition ? bonus->Condition->MaxProgress() : 0);
    }
  return row;
}

}  // namespace

// Field heroes and reserve heroes go to the group check as separate lists, because the reserve is
// passed as the addition and not as part of the line-up. The result follows the order of the
// config's groups and holds no titles when there is no localization.
std::vector<ChessAllianceProgress> ChessBattleController::GetPrepareAlliances(
    const ClientSnapshot& client) const {
  std::vector<ChessAllianceProgress> rows;
  if (!BattlerBonusesConfig) return rows;
  const HeroList heroes = Heroes(BattlerConfig, client.FieldCards());
  const HeroList addition = Heroes(BattlerConfig, client.ReserveCards());
  // The values of the client's alliance items, handed to the check together with the heroes. Items
  // without an entry, or of another kind, are left out.
  std::unordered_set<std::int32_t> unlocked;
  if (ChessConfig)
    for (std::uint8_t item : client.BonusItems)
      if (auto entry = ChessConfig->GetItemEntry(item); entry && entry->Alliance)
        unlocked.insert(entry->Value);
  for (std::int32_t group : BattlerBonusesConfig->BonusGroups()) {
    std::int32_t progress = 0;
    std::int32_t specs = 0;
    BattlerBonusesConfig->CheckPossibleGroup(group, heroes, addition, progress, specs, &unlocked);
    // One count is enough to keep a group: progress 0 with specs 1 still makes a row, 0 with 0
    // does not.
    if (progress < 1 && specs < 1) continue;
    if (auto row = Row(*BattlerBonusesConfig, group, progress, specs)) {
      if (Localization) row->Title = battler::battler_utils::GetAllianceGroupTitle(group, *Localization);
      rows.push_back(std::move(*row));
    }
  }
  return rows;
}

// Finds the first group, in config order, that the hero advances on its own, and returns that
// group's row with the progress expected after the purchase. Later groups are not tried, even when
// the first one yields no row.
std::optional<ChessAllianceProgress> ChessBattleController::GetShopAlliance(const ClientSnapshot& client,
                                                                            std::int32_t hero) const {
  if (!BattlerBonusesConfig || !BattlerConfig) return std::nullopt;
  auto entry = BattlerConfig->TryHeroEntry(hero);
  if (!entry) return std::nullopt;
  const HeroList single{entry};
  // Field and reserve are joined here because a merge can use copies from both.
  std::vector<ChessCard> owned;
  if (const auto* field = client.FieldCards()) owned.insert(owned.end(), field->begin(), field->end());
  if (const auto* reserve = client.ReserveCards())
    owned.insert(owned.end(), reserve->begin(), reserve->end());
  // Falls back to 0 when the config or its top star entry is absent.
  const std::int32_t maxStars =
      HeroesConfig && HeroesConfig->MaxStarEntry() ? HeroesConfig->MaxStarEntry()->ID : 0;
  const std::vector<ChessCard> after = cards::GetStackedCards(hero, owned, maxStars);
  for (std::int32_t group : BattlerBonusesConfig->BonusGroups()) {
    std::int32_t progress = 0;
    std::int32_t specs = 0;
    BattlerBonusesConfig->CheckPossibleGroup(group, single, {}, progress, specs);
    if (progress < 1) continue;
    // The progress once the hero is bought, the merges it makes included.
    const HeroList heroes = Heroes(BattlerConfig, &after);
    // Both counters still hold the result for the single hero, so they are cleared before the
    // second check.
    progress = 0;
    specs = 0;
    BattlerBonusesConfig->CheckPossibleGroup(group, heroes, single, progress, specs);
    // Specs is passed as 0 whatever the check found; the row carries progress alone.
    auto row = Row(*BattlerBonusesConfig, group, progress, 0);
    return row;
  }
  return std::nullopt;
}

// The inventory is refreshed before the early return, so the player's own panel is updated even
// when there is no current snapshot to show alliances for.
void ChessBattleController::UpdatePrepareAlliances() {
  SetInventoryData();
  IChessHud* ui = UI();
  const ClientSnapshot* client = GetCurrentSnapshot();
  if (!ui || !client || !_currentShapshot) return;
  // The HUD keeps the callback, so it holds a Ref and tests it on each press instead of relying on
  // a raw this.
  generic::Ref<ChessBattleController> self(this);
  ui->SetPrepareAlliances(_currentShapshot->State.Round, GetPrepareAlliances(*client),
                          [self](std::int32_t group) {
                            if (auto* controller = self.Get()) controller->ShowAlliancesInfo(0, group);
                          });
}

// Takes either a group, or group 0 with an alliance id whose group is to be found. The press is
// counted even when nothing can be shown.
void ChessBattleController::ShowAlliancesInfo(std::int32_t alliance, std::int32_t group) {
  CountAction();
  IChessHud* ui = UI();
  if (!ui || !BattlerBonusesConfig) return;
  // With alliance 7 and group 0, a group 3 that lists 7 sets group to 3. When no group lists the
  // alliance, group stays 0 and the lookup below decides whether there is anything to show.
  if (group == 0) {
    for (std::int32_t candidate : BattlerBonusesConfig->BonusGroups()) {
      const std::vector<std::int32_t>* ids = BattlerBonusesConfig->GetBonusGroup(candidate);
      if (ids && std::find(ids->begin(), ids->end(), alliance) != ids->end()) {
        group = candidate;
        break;
      }
    }
  }
  const std::vector<std::int32_t>* ids = BattlerBonusesConfig->GetBonusGroup(group);
  if (!ids) return;
  std::vector<std::shared_ptr<const config::BattlerBonusEntry>> entries;
  for (std::int32_t id : *ids)
    if (auto entry = BattlerBonusesConfig->GetBonus(id)) entries.push_back(std::move(entry));
  const std::string title =
      Localization ? battler::battler_utils::GetAllianceGroupTitle(group, *Localization) : std::string();
  ui->ShowAlliancesInfo(group, entries, title);
}

// Does nothing while the right panel is hidden, so whoever opens the panel has to call this after
// opening it.
void ChessBattleController::SetInventoryData() {
  IChessHud* ui = UI();
  // Always the player's own client, also while another board is watched.
  const ClientSnapshot* own = GetOwnSnapshot();
  if (!ui || !own || !ui->RightPanelVisible()) return;
  // An item without an entry stays in the list as null, which keeps the positions equal to those
  // in BonusItems.
  std::vector<std::shared_ptr<const config::ChessItemEntry>> items;
  for (std::uint8_t item : own->BonusItems)
    items.push_back(ChessConfig ? ChessConfig->GetItemEntry(item) : nullptr);
  ui->SetInventoryData(GetPrepareAlliances(*own), items);
}

void ChessBattleController::OnInventoryAlliancesClick() {
  CountAction();
  IChessHud* ui = UI();
  if (ui && BattlerBonusesConfig && Localization)
    ui->ShowInventoryAlliances(*BattlerBonusesConfig, *Localization);
}

void ChessBattleController::OnInventoryRulesClick() {
  CountAction();
  if (IChessHud* ui = UI()) ui->ShowInventoryRules();
}

void ChessBattleController::OnInventoryItemsClick() {
  CountAction();
  IChessHud* ui = UI();
  if (ui && ChessConfig) ui->ShowInventoryItems(ChessConfig->GetItems());
}

void ChessBattleController::OnInventoryItemClick(std::int32_t item) {
  CountAction();
  IChessHud* ui = UI();
  if (!ui || !ChessConfig) return;
  if (auto entry = ChessConfig->GetItemEntry(item)) ui->ShowInventoryItem(*entry);
}

void ChessBattleController::OnInventoryAllianceClick(std::int32_t group) { ShowAlliancesInfo(0, group); }

void ChessBattleController::HideAlliances() {
  if (IChessHud* ui = UI()) ui->HideAlliances();
}

// Without the bonuses config the stored lists are left as they were and sent to the HUD again.
void ChessBattleController::UpdateAlliancesDatas(const std::vector<battle_engine::BonusData>& datas) {
  if (BattlerBonusesConfig)
    battler::battler_utils::UpdateAlliancesData(&datas, _attackerBonusDatas, _defenderBonusDatas,
                                                *BattlerBonusesConfig, Localization.Get());
  if (IChessHud* ui = UI()) ui->SetBattleAlliances(_attackerBonusDatas, _defenderBonusDatas);
}

// The emptied lists are also pushed to the HUD, which would otherwise go on showing the last ones
// it was given.
void ChessBattleController::ClearAlliances() {
  _attackerBonusDatas.clear();
  _defenderBonusDatas.clear();
  if (IChessHud* ui = UI()) ui->SetBattleAlliances(_attackerBonusDatas, _defenderBonusDatas);
}

void ChessBattleController::TogglePortraitAlliances(bool value) {
  if (IChessHud* ui = UI()) ui->TogglePortraitAlliances(value);
}

void ChessBattleController::HideBattleAlliances() {
  if (IChessHud* ui = UI()) ui->HideBattleAlliances();
}

void ChessBattleController::ShowAlliancesMenu() {
  CountAction();
  if (IChessHud* ui = UI()) ui->ShowBattleAlliancesMenu(_attackerBonusDatas, _defenderBonusDatas);
}

// With no current snapshot the offer is ignored and the one stored earlier stays.
void ChessBattleController::OnBonusesToChoose(const std::vector<model::chess::RoundBonus>& bonuses) {
  if (GetCurrentSnapshot()) _roundBonus = bonuses;
}

// Lets one frame pass before the checks in ShowBonusesRoutine are made.
generic::Steps ChessBattleController::ShowStartBonusesRoutine(std::int32_t selected) {
  co_yield generic::NextFrame();
  co_yield ShowBonusesRoutine(selected);
}

// Shows the offered bonuses one after another, each waiting for the one before it. It needs the
// player's own board and a running preparation, and the latter is tested again before every bonus
// because a choice can outlast it.
generic::Steps ChessBattleController::ShowBonusesRoutine(std::int32_t selected) {
  if (!GetOwnSnapshot() || !OwnBoard() || !_roundBonus || _roundBonus->empty() || !StillPreparing())
    co_return;
  // A copy, since OnBonusesToChoose can replace the stored offer while this routine is suspended
  // inside the loop.
  const std::vector<model::chess::RoundBonus> bonuses = *_roundBonus;
  for (const auto& bonus : bonuses) {
    if (!StillPreparing()) co_return;
    co_yield ShowRoundBonus(bonus, selected);
  }
}

// The bonus is taken by value so that it lives in the routine across its waits. The selection is
// counted from 1, with 0 for nothing chosen; the click handlers change it while the loop below
// polls the HUD.
generic::Steps ChessBattleController::ShowRoundBonus(model::chess::RoundBonus bonus, std::int32_t selected) {
  IChessHud* ui = UI();
  if (!GetCurrentSnapshot() || !ui) co_return;
  _selectedBonusIndex = selected;
  if (bonus.Ids.empty()) co_return;
  SetBonusType(bonus);
  // The picker stands in the board's middle, where the war chest and the players list would cover it
  // and take its taps: they close for it, as they do for the shop.
  ui->ToggleRightPanel(false);
  ui->HideUsers();
  co_yield ui->ShowBonusPanel(bonus.Type, selected);
  while (!ui->BonusChooseClicked()) {
    // When preparation ends first, the picker closes and no choice is sent.
    if (!StillPreparing()) {
      co_yield ui->HideBonus();
      co_return;
    }
    co_yield generic::NextFrame();
  }
  co_yield ui->HideBonus();
  // Turns the selection back into an index. With Ids {10, 20, 30}, row 2 sends id 20 and index 1,
  // row 0 sends id 0 and index -1, and row 4 is past the end and sends nothing.
  const std::int32_t row = _selectedBonusIndex;
  std::int32_t id = 0;
  if (row >= 1) {
    if (row > std::ssize(bonus.Ids)) co_return;
    id = bonus.Ids[static_cast<std::size_t>(row - 1)];
    if (bonus.Type == RoundBonusType::CardRarity) _selectedRarityId = id;
  }
  ChessNetworking->SendSelectBonus(id, row - 1, 0);
}

// Fills the picker before it is shown. Types other than card rarity and bonus item need no rows
// from here.
void ChessBattleController::SetBonusType(const model::chess::RoundBonus& bonus) {
  IChessHud* ui = UI();
  const ClientSnapshot* client = GetCurrentSnapshot();
  if (!ui || !client) return;
  if (bonus.Type == RoundBonusType::CardRarity) {
    std::vector<ChessCardData> rows;
    const auto allowed = model::chess::ChessUtils::GetCardIdsForRarityUpgrade(
        model::chess::SnapshotClient(*client), static_cast<std::int16_t>(_rarityLimit));
    // Allowed ids whose card is not in the snapshot are skipped.
    for (std::int32_t id : allowed)
      if (const ChessCard* card = cards::GetCard(*client, id)) rows.push_back(GetCardData(*card));
    ui->SetRarityCards(rows);
  } else if (bonus.Type == RoundBonusType::BonusItem) {
    std::vector<std::int32_t> items;
    for (std::int32_t id : bonus.Ids)
      if (ChessConfig && ChessConfig->GetItemEntry(id)) items.push_back(id);
    ui->SetBonusItems(items);
  }
}

// Rows arrive counted from 0 and are stored from 1, so that 0 can mean no choice: row 0 is stored
// as 1, and ShowRoundBonus sends index 0 for it.
void ChessBattleController::OnBonusCardClick(std::int32_t row) {
  CountAction();
  _selectedBonusIndex = row + 1;
  if (IChessHud* ui = UI()) ui->SelectBonusRow(RoundBonusType::CardRarity, row);
}

// Shares _selectedBonusIndex and its count from 1 with the card rows; only the list to highlight
// differs.
void ChessBattleController::OnBonusAbilityClick(std::int32_t row) {
  CountAction();
  _selectedBonusIndex = row + 1;
  if (IChessHud* ui = UI()) ui->SelectBonusRow(RoundBonusType::BonusItem, row);
}

// The new items are stored first because the refreshes below read them from the snapshot. A client
// without a snapshot is ignored.
void ChessBattleController::OnChessResponseBonus(const model::chess::ClientBonusItemsChangeDTO& dto) {
  ClientSnapshot* client = MutableSnapshot(dto.ClientId);
  if (!client) return;
  client->BonusItems = dto.Items;
  // UpdatePrepareAlliances refreshes the inventory too, so the other branch is for the player's
  // own items changing while another board is watched.
  if (IsCurrent(client->Id)) {
    UpdatePrepareAlliances();
    SetOwnState();
  } else if (client->Id == _ownUID) {
    SetInventoryData();
  }
}

void ChessBattleController::OnRightPanelButtonClick() {
  CountAction();
  IChessHud* ui = UI();
  if (!ui) return;
  // The toggle comes before SetInventoryData, which fills the panel only if it is visible; when
  // this press closes the panel, that call returns early.
  ui->ToggleRightPanel(!ui->RightPanelVisible());
  ui->HideAlliances();
  SetInventoryData();
  ui->ToggleShop(false);
  ui->HideHint();
}

void ChessBattleController::OnRightPanelClick() {
  CountAction();
  if (IChessHud* ui = UI()) ui->ToggleRightPanel(false);
}

}  // namespace orvik::features::autochess
