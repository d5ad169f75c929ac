// The autochess board as the match controller sees it: which cards stand where, the battle cards of
// a round, and what the player's touches did.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "battle_engine/round_result.h"
#include "features/autochess/scene/board_geometry.h"
#include "features/battler/scene/battler_scene_controller.h"
#include "generic/routines/steps.h"
#include "model/chess/chess_enums.h"

namespace orvik::features::autochess {

class ChessLocation;
class ChessUI;
struct ChessCardData;

// A card placed on the board: its holder in the scene, the card view inside it, and whether it
// wobbles because it stands beyond the field limit.
struct BattlerCardRoot {
  generic::Ref<platform::Node> Root;
  generic::Ref<battler::BattlerCard> Card;
  bool Shake = false;
  // The ease that is moving it, if any.
  std::shared_ptr<generic::IRoutine> Placing;
  // The sorting order its renderables are lifted by.
  std::int32_t SortingOrder = 0;
};

class IChessSceneController : public battler::ICardActionController {
 public:
  // A card was dropped: the card's id, where, and the cell (column, row) or the slot (slot, 0).
  using CardPositionHook = std::function<void(std::int32_t, model::chess::MoveTarget, BoardCell)>;
  using CardHintHook = std::function<void(std::int32_t)>;
  using SetCardDataHook = battler::IBattlerSceneController::SetCardDataHook;

  virtual battler::IBattlerLocation* GetLocation() const = 0;
  // The battle card at the index exists, shows a card and has both its snapshots.
  virtual bool HasCard(std::int32_t index) const = 0;

  virtual glm::vec3 TouchPosition() const = 0;
  virtual BoardCell TouchPoint() const = 0;
  // Cards below are stored as their id + 1, 0 for none.
  virtual std::int32_t SelectedCard() const = 0;
  virtual std::int32_t PrevSelectedCard() const = 0;
  virtual battler::BattlerCard* SelectedBattlerCard() const = 0;
  virtual std::int32_t TouchCard() const = 0;
  virtual ChessUI* UI() const = 0;
  virtual void SetOnCardPosition(CardPositionHook hook) = 0;
  virtual void SetOnCardHint(CardHintHook hook) = 0;
  virtual void SetOnSetCardData(SetCardDataHook hook) = 0;
  virtual void SetProcessAction(std::function<void()> action) = 0;
  virtual ChessLocation* Location() const = 0;
  // The field, Points[column][row].
  virtual const std::vector<std::vector<std::int32_t>>& Points() const = 0;

  // Writes the health on the board and in the HUD's top bar.
  virtual void SetCounter(std::int32_t value) = 0;
  virtual void Toggle(bool value, bool test) = 0;
  virtual std::int32_t CardPointsCount() const = 0;
  virtual void SetShake(std::int32_t card, bool value) = 0;
  virtual void PrepareRound() = 0;
  virtual void PrepareBattle() = 0;
  virtual bool PointerOnCanvas() const = 0;
  virtual void ProcessTouchPressed(bool slotsOnly, bool onCanvas) = 0;
  virtual void ProcessTouchUp(bool slotsOnly, bool onCanvas) = 0;
  virtual void ProcessSelection() = 0;

  virtual void ClearCards() = 0;
  virtual bool RemoveCard(std::int32_t id) = 0;
  virtual bool ReplaceCard(std::int32_t id, const ChessCardData& data) = 0;
  virtual void MoveCard(std::int32_t id, model::chess::MoveTarget target, BoardCell position,
                        bool instant) = 0;
  // Both return the number of placed cards.
  virtual std::int32_t AddCardSlot(std::int32_t slot, std::int32_t id, const ChessCardData& data) = 0;
  virtual std::int32_t AddCardParty(BoardCell cell, std::int32_t id, const ChessCardData& data) = 0;

  virtual const battler::CardList& BattleCardsList() const = 0;
  virtual generic::Steps BonusActionRoutine(battle_engine::RoundContentPtr content) = 0;
  // The target snapshots of the battle cards: the own half, then the opponent's.
  virtual std::pair<std::vector<model::CardSnapshot>, std::vector<model::CardSnapshot>>
  GetBattleCardsSnapshots() const = 0;
  virtual void Initialize() = 0;
};

}  // namespace orvik::features::autochess
