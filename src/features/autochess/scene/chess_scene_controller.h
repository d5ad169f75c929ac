// The autochess board in the scene: the match HUD and the board location of the orientation, the
// player's cards on the field and the reserve slots with their short eases, the battle cards of a
// round with their actions, and the touches that pick cards up and drop them. It holds no rules.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "features/autochess/scene/chess_scene_controller_interface.h"
#include "features/battler/scene/battler_scene_controller_base.h"
#include "framework/container/dependent.h"
#include "platform/templates/template_ref.h"

namespace orvik::platform {
class Camera;
class CanvasSystem;
}  // namespace orvik::platform
namespace orvik::features::battler {
class BattlerBonusAction;
class ClearableRoutineExecutorWrapper;
}  // namespace orvik::features::battler

namespace orvik::features::autochess {

class ChessSceneController final : public battler::BattlerSceneControllerBase,
                                   public IChessSceneController,
                                   public framework::IDependent {
 public:
  // Services; the scene's own pool serves when none is given.
  engine::IPoolManager* Pool = nullptr;
  DEPENDENCY(generic::IRoutineExecutor, Executor);
  // The canvases whose pointer hits tell whether the pointer is over the HUD.
  platform::CanvasSystem* Canvases = nullptr;

  // Set in the scene.
  float _baseAspect = 16.0F / 9.0F;
  float _baseFov = 10;
  generic::Ref<platform::Camera> _camera;
  generic::Ref<platform::Node> _landscapeViewpoint;
  generic::Ref<platform::Node> _cardSelection;
  generic::Ref<platform::Node> _hoverRoot;
  generic::Ref<platform::Node> _hintRoot;
  float _cardsShakeValue = 6;
  float _cardsShakePeriod = 9;
  float _hoverScale = 1;
  platform::TemplateRef _landscapeLocationRef;
  platform::TemplateRef _portraitLocationRef;
  platform::TemplateRef _cardRoot;
  generic::Ref<battler::BattlerBonusAction> _battlerBonusAction;
  std::vector<generic::Ref<platform::Node>> _testObjects;
  platform::TemplateRef _chessUILandscapeRef;
  platform::TemplateRef _chessUIPortraitRef;
  generic::Ref<ChessUI> _chessUI;
  // The HUD layout made for the orientation.
  generic::Ref<platform::Node> _hud;
  generic::Ref<ChessLocation> _location;
  // The card view template; loaded on first use when the scene does not name one.
  const platform::Node* _card = nullptr;
  // The orientation the board is laid out for; the device's when unset.
  std::optional<bool> Landscape;

  ChessSceneController();
  ~ChessSceneController() override;
  static void Describe(platform::Fields<ChessSceneController>& f);
  void Start() override;
  void Update(const platform::FrameTime& time) override;

  // The battle base's services.
  generic::IRoutineExecutor* RoutineExecutor() const override { return Executor; }
  engine::IPoolManager* PoolManager() const override;
  bool SkipEffects() const override { return _skipEffects; }
  void SetSkipEffects(bool skip) override { _skipEffects = skip; }
  battler::IBattlerLocation* GetLocation() const override;

  bool HasCard(std::int32_t index) const override;
  glm::vec3 TouchPosition() const override { return _touchPosition; }
  BoardCell TouchPoint() const override { return _touchPoint; }
  BoardCell SafeTouchPoint() const { return _safeTouchPoint; }
  std::int32_t TouchSlot() const { return _touchSlot; }
  std::int32_t SelectedCard() const override { return _selectedCard; }
  std::int32_t PrevSelectedCard() const override { return _prevSelectedCard; }
  battler::BattlerCard* SelectedBattlerCard() const override;
  std::int32_t TouchCard() const override { return _touchCard; }
  std::int32_t HoverCard() const { return _hoverCard; }
  ChessUI* UI() const override { return _chessUI.Get(); }
  void SetOnCardPosition(CardPositionHook hook) override { OnCardPosition = std::move(hook); }
  void SetOnCardHint(CardHintHook hook) override { OnCardHint = std::move(hook); }
  void SetOnSetCardData(SetCardDataHook hook) override { OnSetCardData = std::move(hook); }
  void SetProcessAction(std::function<void()> action) override { ProcessAction = std::move(action); }
  ChessLocation* Location() const override { return _location.Get(); }
  const std::vector<std::vector<std::int32_t>>& Points() const override { return _points; }
  const std::vector<std::int32_t>& SlotCards() const { return _slotCards; }
  const BoardGeometry& Geometry() const { return _geometry; }

  void SetCounter(std::int32_t value) override;
  void Toggle(bool value, bool test) override;
  bool IsActive() const { return _active; }
  std::int32_t CardPointsCount() const override;
  void SetShake(std::int32_t card, bool value) override;
  void PrepareRound() override;
  void PrepareBattle() override;
  bool PointerOnCanvas() const override;
  void ProcessTouchPressed(bool slotsOnly, bool onCanvas) override;
  void ProcessTouchUp(bool slotsOnly, bool onCanvas) override;
  void ProcessSelection() override;

  void ClearCards() override;
  bool RemoveCard(std::int32_t id) override;
  bool ReplaceCard(std::int32_t id, const ChessCardData& data) override;
  void MoveCard(std::int32_t id, model::chess::MoveTarget target, BoardCell position, bool instant) override;
  std::int32_t AddCardSlot(std::int32_t slot, std::int32_t id, const ChessCardData& data) override;
  std::int32_t AddCardParty(BoardCell cell, std::int32_t id, const ChessCardData& data) override;
  const std::vector<BattlerCardRoot>& PlacedCards() const { return _placed; }
  const BattlerCardRoot* PlacedCard(std::int32_t id) const;

  // Every battle card of the field; reading the list makes those not made yet.
  const battler::CardList& BattleCardsList() const override;
  generic::Steps BonusActionRoutine(battle_engine::RoundContentPtr content) override;
  std::pair<std::vector<model::CardSnapshot>, std::vector<model::CardSnapshot>> GetBattleCardsSnapshots()
      const override;
  void Initialize() override;
  bool IsInitialized() const { return _initialized; }

  const battler::CardList& Cards() const override { return BattleCardsList(); }
  battler::CardAction BaseAction(battle_engine::AbilityResultPtr result, std::int32_t card,
                                 bool stopStrong) override;
  battler::BattlerCard* GetBattlerCard(std::int32_t index);

  // The vertical field of view, in radians, that keeps the reference horizontal field on this screen.
  float GetFov(float screenWidth, float screenHeight) const;
  void ToggleTest(bool value);

  // One frame of the board: the pointer's cell and slot, the match's action, the wobble.
  void Process();
  // The reserve slot (from 1) whose centre is within 0.7 of the point on x and z; 0 for none.
  std::int32_t PointOnSlot(glm::vec3 position) const;
  bool PointOnHint(glm::vec3 position) const;

  CardPositionHook OnCardPosition;
  CardHintHook OnCardHint;
  SetCardDataHook OnSetCardData;
  std::function<void()> ProcessAction;

 private:
  void AddCard(glm::vec3 position, std::int32_t id, const ChessCardData& data, platform::Node* parent);
  platform::Node& InstantiateCard(bool opponent, platform::Node* parent);
  void SetCardData(battler::BattlerCard& view, const ChessCardData& data);
  void ClearCardPos(std::int32_t id);
  void SetSlot(std::int32_t slot, std::int32_t value);
  std::int32_t SlotCard(std::int32_t slot) const;
  glm::vec3 SlotPosition(std::int32_t slot) const;
  std::int32_t& Cell(BoardCell cell);
  std::int32_t CellCard(BoardCell cell) const;
  bool OnField(BoardCell cell) const;
  BattlerCardRoot* Placed(std::int32_t id);
  void PlaceCard(BattlerCardRoot& card, glm::vec3 position, bool instant, bool reserve);
  generic::Steps PlaceRoutine(std::int32_t id, glm::vec3 target);
  void SetSorting(BattlerCardRoot& card, std::int32_t order);
  void ClearBattleCards();
  battler::BattlerCard* AddBattleCard(std::int32_t index);
  void WireBattleCard(battler::BattlerCard& card, std::size_t index);
  void ProcessHover(bool outside, bool onCanvas);
  void ShakeCards();
  generic::Steps BoardRoutine();
  std::shared_ptr<generic::IRoutine> Run(generic::Steps body);
  void Stop(std::shared_ptr<generic::IRoutine>& routine);
  generic::Steps StopStrong();

  std::vector<BattlerCardRoot> _placed;
  battler::CardList _creatorList;
  std::vector<BattlerCardRoot> _battleCardsList;
  std::vector<std::unique_ptr<battler::ClearableRoutineExecutorWrapper>> _executors;
  std::vector<std::vector<std::int32_t>> _points;
  std::vector<std::int32_t> _slotCards;
  std::unique_ptr<engine::IPoolManager> _ownPool;
  std::shared_ptr<generic::IRoutine> _routine;
  BoardGeometry _geometry;
  glm::vec3 _touchPosition{0};
  BoardCell _touchPoint;
  BoardCell _safeTouchPoint;
  BoardCell _takePoint;
  std::int32_t _touchSlot = 0;
  std::int32_t _touchCard = 0;
  std::int32_t _selectedCard = 0;
  std::int32_t _prevSelectedCard = 0;
  std::int32_t _hoverCard = 0;
  std::int32_t _hintPressed = 0;
  std::int32_t _takeSlot = 0;
  double _realTime = 0;
  bool _initialized = false;
  bool _active = false;
  bool _skipEffects = false;
};

}  // namespace orvik::features::autochess
