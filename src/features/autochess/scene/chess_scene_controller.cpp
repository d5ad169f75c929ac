/*
 * Keeps the tables of who stands where in step with the scene nodes that show it. Initialize
 * builds the layout for the orientation and sizes the tables; Toggle then shows the board and
 * starts a routine that calls Process once a frame. Cells, slots and the touched, selected and
 * hovered cards hold a card's id plus one, so zero means none, while Placed and the calls that
 * take an id use the plain id. PrepareBattle hides the player's placed cards and PrepareRound
 * shows them again, and both throw away the old battle cards, which are made anew when first asked
 * for by index.
 */
#include "features/autochess/scene/chess_scene_controller.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include "battle_engine/card_config.h"
#include "engine/orientation/orientation.h"
#include "engine/pools/pool_manager.h"
#include "features/autochess/hud/chess_card_data.h"
#include "features/autochess/hud/chess_top_panel.h"
#include "features/autochess/hud/chess_ui.h"
#include "features/autochess/scene/chess_location.h"
#include "features/battler/actions/card_action.h"
#include "features/battler/card/battler_card.h"
#include "features/battler/card/bonus_action.h"
#include "features/battler/card/card_info.h"
#include "features/battler/card/card_text.h"
#include "features/battler/card/clearable_routine_executor.h"
#include "features/battler/effects/card_state_effects.h"
#include "generic/json/json.h"
#include "generic/routines/routine.h"
#include "generic/routines/routines_queue.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/templates/instantiate.h"
#include "platform/world/camera.h"
#include "platform/world/world_renderable.h"

namespace orvik::features::autochess {

using battler::SnapshotType;
using model::chess::MoveTarget;

namespace {
// Counted in frames, not seconds, so the ease takes less time at a higher frame rate.
constexpr int kPlaceSteps = 50;
}  // namespace

// Both are defined here because the header only declares ClearableRoutineExecutorWrapper, and
// destroying the unique_ptrs that hold it needs the complete type.
ChessSceneController::ChessSceneController() = default;
ChessSceneController::~ChessSceneController() = default;

void ChessSceneController::Describe(platform::Fields<ChessSceneController>& f) {
  using Self = ChessSceneController;
  // A pointer to a member inherited from a base has the base's type, so the two inherited fields
  // are cast to match the others, which belong to this class.
  f.Optional("_root", static_cast<generic::Ref<platform::Node> Self::*>(&Self::_root))
      .Optional("_text", static_cast<generic::Ref<battler::BattlerCardText> Self::*>(&Self::_text))
      .Optional("_baseAspect", &Self::_baseAspect)
      .Optional("_baseFov", &Self::_baseFov)
      .Required("_camera", &Self::_camera)
      .Optional("_landscapeViewpoint", &Self::_landscapeViewpoint)
      .Optional("_cardSelection", &Self::_cardSelection)
      .Optional("_hoverRoot", &Self::_hoverRoot)
      .Optional("_hintRoot", &Self::_hintRoot)
      .Optional("_cardsShakeValue", &Self::_cardsShakeValue)
      .Optional("_cardsShakePeriod", &Self::_cardsShakePeriod)
      .Optional("_hoverScale", &Self::_hoverScale)
      .Optional("_landscapeLocationRef", &Self::_landscapeLocationRef)
      .Optional("_portraitLocationRef", &Self::_portraitLocationRef)
      .Optional("_cardRoot", &Self::_cardRoot)
      .Optional("_battlerBonusAction", &Self::_battlerBonusAction)
      .Optional("_testObjects", &Self::_testObjects)
      .Optional("_chessUILandscapeRef", &Self::_chessUILandscapeRef)
      .Optional("_chessUIPortraitRef", &Self::_chessUIPortraitRef);
}

// Hides a board nobody has switched on yet. If Toggle or Initialize ran before Start, the state
// they set is left as it is.
void ChessSceneController::Start() {
  if (!_initialized && !_active) Toggle(false, false);
}

// Only records the clock; the board's work for each frame runs in BoardRoutine, which Toggle
// starts and stops.
void ChessSceneController::Update(const platform::FrameTime& time) { _realTime = time.realTime; }

// The given pool wins over the own one. With no given pool this is null until Initialize has made
// the own pool.
engine::IPoolManager* ChessSceneController::PoolManager() const {
  return Pool != nullptr ? Pool : _ownPool.get();
}

battler::IBattlerLocation* ChessSceneController::GetLocation() const { return _location.Get(); }

// ---------------------------------------------------------------------------------------------------
// Switching and set-up.

void ChessSceneController::Initialize() {
  // Runs once, so the orientation read below stays fixed for the life of the board; a later change
  // of Landscape does not rebuild the layout.
  if (_initialized) return;
  _initialized = true;
  if (Pool == nullptr && !_ownPool)
    _ownPool = std::make_unique<engine::PoolManager>(&OwnerNode().OwnerWorld());
  const bool landscape = Landscape.value_or(engine::OR::Landscape());
  // A HUD that was already assigned is kept as it is. _hud is then not filled in here, so Toggle
  // has no HUD node of its own to show or hide.
  if (!_chessUI) {
    const platform::TemplateRef& layout = landscape ? _chessUILandscapeRef : _chessUIPortraitRef;
    if (layout) {
      platform::Node& hud = layout.Instantiate(&OwnerNode());
      hud.SetActive(true);
      _hud = generic::Ref<platform::Node>(&hud);
      _chessUI = hud.GetComponentInChildren<ChessUI>(platform::Search::IncludeInactive);
    }
  }
  if (auto* ui = _chessUI.Get()) ui->OnTestToggle = [this](bool value) { ToggleTest(value); };
  if (!_location) {
    const platform::TemplateRef& board = landscape ? _landscapeLocationRef : _portraitLocationRef;
    if (board) {
      platform::Node* parent = _root ? _root.Get() : &OwnerNode();
      platform::Node& node = board.Instantiate(parent);
      node.SetActive(true);
      _location = node.GetComponent<ChessLocation>();
    }
    if (auto* location = _location.Get()) {
      // The node that holds the slots is taken from the first slot's parent and joins the test
      // objects, which are hidden at the end of the set-up.
      if (!location->Slots().empty() && location->Slots().front() && location->Slots().front()->Parent())
        _testObjects.emplace_back(location->Slots().front()->Parent());
      if (landscape && location->BattleRoot() != nullptr) {
        if (platform::Node* test = location->BattleRoot()->Find("LandscapeTest"))
          _testObjects.emplace_back(test);
      }
    }
  }
  // In landscape the camera looks from the landscape viewpoint, at the board turned a quarter.
  if (landscape && _landscapeViewpoint && _camera) {
    _camera->OwnerNode().SetPosition(_landscapeViewpoint->Position());
    _camera->OwnerNode().SetRotation(_landscapeViewpoint->Rotation());
  }
  // The location may have been assigned beforehand or made above; either way its geometry sizes
  // the tables. Without a location there are no slots, and the field takes its size from the
  // default geometry.
  ChessLocation* location = _location.Get();
  if (location != nullptr) {
    if (auto* root = location->Root()) root->SetActive(true);
    _geometry = location->Geometry(landscape);
    _slotCards.assign(location->Slots().size(), 0);
  }
  // Indexed by column first, then row: a geometry 7 wide and 8 high gives seven columns of eight
  // zeros. A negative size counts as zero, as the cast to size_t would otherwise turn it into a
  // huge one.
  _points.assign(static_cast<std::size_t>(std::max(_geometry.Width, 0)),
                 std::vector<std::int32_t>(static_cast<std::size_t>(std::max(_geometry.Height, 0)), 0));
  ToggleTest(false);
}

// Safe to repeat with the same value: the running board routine is stopped before a new one
// starts, so two never process the same frame. Each call also drops the battle cards, whether the
// board is being shown or hidden.
void ChessSceneController::Toggle(bool value, bool test) {
  (void)test;  // The board's camera carries no listener of its own: the game has one.
  if (value) Initialize();
  if (auto* root = _root.Get()) root->SetActive(value);
  // The HUD stands beside the board, not under it: hidden with it, so that none of its overlays
  // stays over the clicker after the match.
  if (auto* hud = _hud.Get()) hud->SetActive(value);
  Stop(_routine);
  ClearBattleCards();
  // Set before the routine is started, because BoardRoutine loops only while this flag holds.
  _active = value;
  if (!value) return;
  if (auto* camera = _camera.Get(); camera != nullptr && _location) camera->fieldOfView = _location->Fov();
  if (auto* ui = _chessUI.Get()) ui->Initialize();
  _routine = Run(BoardRoutine());
}

float ChessSceneController::GetFov(float screenWidth, float screenHeight) const {
  const double aspect = screenHeight > 0 ? screenWidth / screenHeight : 1.0;
  const double half = std::tan(static_cast<double>(_baseFov) * M_PI / 360.0);
  return static_cast<float>(2 * std::atan(static_cast<double>(_baseAspect) * half / aspect));
}

void ChessSceneController::ToggleTest(bool value) {
  for (const auto& node : _testObjects) {
    if (auto* n = node.Get()) n->SetActive(value);
  }
}

// The board's counter label and the health in the HUD's top panel show the same number; either may
// be absent.
void ChessSceneController::SetCounter(std::int32_t value) {
  if (auto* location = _location.Get()) location->SetCounter(value);
  if (auto* ui = _chessUI.Get()) {
    if (auto* top = ui->Top()) top->SetHealth(value);
  }
}

std::shared_ptr<generic::IRoutine> ChessSceneController::Run(generic::Steps body) {
  if (Executor != nullptr) return Executor->StartRoutine(std::move(body));
  return StartRoutine(std::move(body));
}

// A routine has to be stopped by the executor that started it, so Executor must not change between
// Run and Stop. The handle is cleared afterwards, which makes a second Stop do nothing.
void ChessSceneController::Stop(std::shared_ptr<generic::IRoutine>& routine) {
  if (!routine) return;
  if (Executor != nullptr)
    Executor->StopRoutine(routine);
  else
    StopRoutine(routine);
  routine.reset();
}

// Ends by itself at the next frame once _active is cleared, even if nobody stops it.
generic::Steps ChessSceneController::BoardRoutine() {
  while (_active && _initialized) {
    Process();
    co_yield generic::NextFrame();
  }
}

// ---------------------------------------------------------------------------------------------------
// Placed cards.

std::int32_t& ChessSceneController::Cell(BoardCell cell) {
  return _points[static_cast<std::size_t>(cell.Column)][static_cast<std::size_t>(cell.Row)];
}

bool ChessSceneController::OnField(BoardCell cell) const {
  return cell.Column >= 0 && cell.Row >= 0 && static_cast<std::size_t>(cell.Column) < _points.size() &&
         static_cast<std::size_t>(cell.Row) < _points[static_cast<std::size_t>(cell.Column)].size();
}

// A cell outside the field reads as 0, the same as an empty one; use OnField to tell the two
// apart.
std::int32_t ChessSceneController::CellCard(BoardCell cell) const {
  return OnField(cell) ? _points[static_cast<std::size_t>(cell.Column)][static_cast<std::size_t>(cell.Row)]
                       : 0;
}

// Slots count from 1, so slot 3 is element 2. A slot outside the range is ignored, which lets
// callers pass 0 for no slot.
void ChessSceneController::SetSlot(std::int32_t slot, std::int32_t value) {
  if (slot < 1 || static_cast<std::size_t>(slot) > _slotCards.size()) return;
  _slotCards[static_cast<std::size_t>(slot - 1)] = value;
}

std::int32_t ChessSceneController::SlotCard(std::int32_t slot) const {
  if (slot < 1 || static_cast<std::size_t>(slot) > _slotCards.size()) return 0;
  return _slotCards[static_cast<std::size_t>(slot - 1)];
}

// An unknown slot gives the world origin rather than an error, so a card sent there still gets a
// position.
glm::vec3 ChessSceneController::SlotPosition(std::int32_t slot) const {
  const ChessLocation* location = _location.Get();
  if (location == nullptr || slot < 1 || static_cast<std::size_t>(slot) > location->Slots().size())
    return {0, 0, 0};
  const platform::Node* node = location->Slots()[static_cast<std::size_t>(slot - 1)].Get();
  return node != nullptr ? node->Position() : glm::vec3{0, 0, 0};
}

// The pointer leads into the _placed vector: adding or removing a card can invalidate it, so look
// the card up again instead of keeping it.
BattlerCardRoot* ChessSceneController::Placed(std::int32_t id) {
  for (auto& card : _placed) {
    if (card.Card && card.Card->Id == id) return &card;
  }
  return nullptr;
}

const BattlerCardRoot* ChessSceneController::PlacedCard(std::int32_t id) const {
  return const_cast<ChessSceneController*>(this)->Placed(id);
}

// _selectedCard holds the id plus one: a value of 5 means the card with id 4.
battler::BattlerCard* ChessSceneController::SelectedBattlerCard() const {
  const BattlerCardRoot* card = _selectedCard > 0 ? PlacedCard(_selectedCard - 1) : nullptr;
  return card != nullptr ? card->Card.Get() : nullptr;
}

// Builds a holder with the card view inside it. Without a card template the holder is still
// returned, just empty, so the callers check for a view themselves.
platform::Node& ChessSceneController::InstantiateCard(bool opponent, platform::Node* parent) {
  platform::Node* holder = nullptr;
  if (_cardRoot) {
    holder = &_cardRoot.Instantiate(parent);
  } else {
    holder = parent != nullptr ? &parent->AddChild("CardRoot") : &OwnerNode().AddChild("CardRoot");
  }
  holder->SetActive(true);
  // A scale of -1 on x mirrors the opponent's card.
  holder->SetLocalScale({opponent ? -1.0F : 1.0F, 1, 1});
  // The loader is asked only while _card is null; its result is kept for the cards that follow.
  if (_card == nullptr && battler::BattlerSceneController::CardTemplateLoader)
    _card = battler::BattlerSceneController::CardTemplateLoader();
  // The holder's "View" child, when it has one, turns and sizes the card to face the board's camera.
  platform::Node* view = holder->Find("View");
  if (_card != nullptr) platform::Instantiate(*_card, view != nullptr ? view : holder).SetActive(true);
  return *holder;
}

// Placed cards have no battle state, so a snapshot is made from an empty JSON object and a hero
// config with 100 HP, and the card's look comes from the icon, avatar and frame. The animated and
// the target snapshot are set together so that they agree.
void ChessSceneController::SetCardData(battler::BattlerCard& view, const ChessCardData& data) {
  auto config = std::make_shared<battle_engine::CardConfig>();
  config->SetConfigId(data.ConfigId);
  config->SetCardType(battle_engine::CardType::Hero);
  config->Set(battle_engine::StatType::HP, 100);
  auto card = model::CardData::FromDict(generic::Json::MakeObject(), config);
  const model::CardSnapshot snapshot = model::CardSnapshot::FromBaseData(card);
  auto info = std::make_shared<battler::CardInfo>(nullptr, data.Icon, data.Avatar, data.Frame);
  view.SetScale(false, 1, false);
  view.SetData(snapshot, info, {SnapshotType::Animated, SnapshotType::Target});
  view.SetupOwnerIcon(nullptr, "", false);
}

// The view is initialised with the id before the card is stored, since Placed finds cards by the
// id in their view. The caller records the cell or slot; this method only makes the card.
void ChessSceneController::AddCard(glm::vec3 position, std::int32_t id, const ChessCardData& data,
                                   platform::Node* parent) {
  platform::Node& holder = InstantiateCard(false, parent);
  holder.SetPosition(position);
  BattlerCardRoot root;
  root.Root = generic::Ref<platform::Node>(&holder);
  if (auto* view = holder.GetComponentInChildren<battler::BattlerCard>(platform::Search::IncludeInactive)) {
    view->Initialize(id, PoolManager());
    view->Show();
    view->ToggleBars(false);
    SetCardData(*view, data);
    root.Card = generic::Ref<battler::BattlerCard>(view);
  }
  if (!root.Card) {
    // A holder without a card view could never be found again by its id.
    holder.DestroyNow();
    return;
  }
  _placed.push_back(std::move(root));
}

// Returns how many cards are placed, reserve included, not an index. A cell outside the field
// leaves the card in the scene without a record in _points.
std::int32_t ChessSceneController::AddCardParty(BoardCell cell, std::int32_t id, const ChessCardData& data) {
  ChessLocation* location = _location.Get();
  AddCard(_geometry.GetPosition(cell), id, data, location != nullptr ? location->CardsRoot() : nullptr);
  if (OnField(cell)) Cell(cell) = id + 1;
  return static_cast<std::int32_t>(_placed.size());
}

std::int32_t ChessSceneController::AddCardSlot(std::int32_t slot, std::int32_t id,
                                               const ChessCardData& data) {
  ChessLocation* location = _location.Get();
  AddCard(SlotPosition(slot), id, data, location != nullptr ? location->ReserveRoot() : nullptr);
  SetSlot(slot, id + 1);
  return static_cast<std::int32_t>(_placed.size());
}

// Redraws the card in place: its id, its holder and its cell or slot stay the same. Returns false
// for an unknown id.
bool ChessSceneController::ReplaceCard(std::int32_t id, const ChessCardData& data) {
  BattlerCardRoot* card = Placed(id);
  if (card == nullptr || !card->Card) return false;
  SetCardData(*card->Card, data);
  return true;
}

// Searches both tables in full, so the caller need not know whether the card stood on the field or
// in a slot.
void ChessSceneController::ClearCardPos(std::int32_t id) {
  for (auto& slot : _slotCards) {
    if (slot == id + 1) slot = 0;
  }
  for (auto& column : _points) {
    for (auto& cell : column) {
      if (cell == id + 1) cell = 0;
    }
  }
}

bool ChessSceneController::RemoveCard(std::int32_t id) {
  auto it = std::find_if(_placed.begin(), _placed.end(),
                         [id](const BattlerCardRoot& c) { return c.Card && c.Card->Id == id; });
  if (it == _placed.end()) return false;
  // The references go before the entry does, so that no table or pointer state names a card that
  // is no longer in _placed. The ease is stopped before its node is destroyed.
  ClearCardPos(id);
  if (_touchCard == id + 1) _touchCard = 0;
  if (_selectedCard == id + 1) _selectedCard = 0;
  if (_hoverCard == id + 1) _hoverCard = 0;
  Stop(it->Placing);
  if (auto* root = it->Root.Get()) root->Destroy();
  _placed.erase(it);
  return true;
}

void ChessSceneController::ClearCards() {
  _touchCard = 0;
  _selectedCard = 0;
  _hoverCard = 0;
  for (auto& card : _placed) {
    Stop(card.Placing);
    if (auto* root = card.Root.Get()) root->Destroy();
  }
  _placed.clear();
  // Only the values are zeroed; the tables keep the sizes given by Initialize.
  for (auto& slot : _slotCards) slot = 0;
  for (auto& column : _points) std::fill(column.begin(), column.end(), 0);
}

// For the reserve, position.Column is the slot number, counted from 1, and the row is not used.
// Moving id 4 to slot 2 writes 5 into element 1 of _slotCards. A target other than reserve or
// party sends the card to the world origin and records it nowhere.
void ChessSceneController::MoveCard(std::int32_t id, MoveTarget target, BoardCell position, bool instant) {
  BattlerCardRoot* card = Placed(id);
  if (card == nullptr) return;
  // Must come before the new value is written, as it would wipe that value too.
  ClearCardPos(id);
  if (target == MoveTarget::Reserve) {
    SetSlot(position.Column, id + 1);
    PlaceCard(*card, SlotPosition(position.Column), instant, true);
  } else if (target == MoveTarget::Party) {
    if (OnField(position)) Cell(position) = id + 1;
    PlaceCard(*card, _geometry.GetPosition(position), instant, false);
  } else {
    PlaceCard(*card, {0, 0, 0}, instant, false);
  }
}

// Shifts by the difference between the new order and the one last set. A renderable at 3 goes to
// 13 when the card moves from 0 to 10, and back to 3 when the card returns to 0.
void ChessSceneController::SetSorting(BattlerCardRoot& card, std::int32_t order) {
  platform::Node* root = card.Root.Get();
  if (root == nullptr || card.SortingOrder == order) return;
  // The holder's renderables keep their order among themselves and move together.
  for (auto* renderable :
       root->GetComponentsInChildren<platform::WorldRenderable>(platform::Search::IncludeInactive))
    renderable->SetSortingOrder(renderable->SortingOrder() - card.SortingOrder + order);
  card.SortingOrder = order;
}

void ChessSceneController::PlaceCard(BattlerCardRoot& card, glm::vec3 position, bool instant, bool reserve) {
  // An ease still running would pull the card to its former target, even after an instant move.
  Stop(card.Placing);
  platform::Node* root = card.Root.Get();
  if (root == nullptr) return;
  if (instant) {
    root->SetPosition(position);
  } else if (card.Card) {
    card.Placing = Run(PlaceRoutine(card.Card->Id, position));
  }
  SetSorting(card, 0);
  ChessLocation* location = _location.Get();
  platform::Node* parent =
      location == nullptr ? nullptr : (reserve ? location->ReserveRoot() : location->CardsRoot());
  if (parent != nullptr && root->Parent() != parent) root->SetParent(parent, true);
}

// Each step covers half of the remaining way: 8 units become 4, then 2, then 1, and after ten
// steps less than a thousandth is left. The card's view eases back to a scale of 1 at the same
// pace.
generic::Steps ChessSceneController::PlaceRoutine(std::int32_t id, glm::vec3 target) {
  for (int step = 0; step < kPlaceSteps; ++step) {
    co_yield generic::NextFrame();
    // A card picked up again leaves the ease, which would otherwise fight the pointer for it.
    if (_touchCard == id + 1) co_return;
    // Looked up afresh in each step, because between frames the card may be removed or _placed may
    // move its entries.
    BattlerCardRoot* card = Placed(id);
    if (card == nullptr || !card->Root) co_return;
    platform::Node& root = *card->Root;
    root.SetPosition(root.Position() + (target - root.Position()) * 0.5F);
    if (card->Card) {
      platform::Node& view = card->Card->OwnerNode();
      view.SetLocalScale(view.LocalScale() + (glm::vec3(1) - view.LocalScale()) * 0.5F);
    }
  }
  // Halving never quite arrives, so the last frame puts the card exactly on the target.
  co_yield generic::NextFrame();
  if (_touchCard == id + 1) co_return;
  if (BattlerCardRoot* card = Placed(id); card != nullptr && card->Root) card->Root->SetPosition(target);
}

std::int32_t ChessSceneController::CardPointsCount() const {
  std::int32_t count = 0;
  for (const auto& column : _points) {
    count += static_cast<std::int32_t>(
        std::count_if(column.begin(), column.end(), [](std::int32_t c) { return c > 0; }));
  }
  // A card held from the field still counts as being on it, one held from a slot does not. With
  // two filled cells, holding a field card gives 3 and holding a reserve card gives 2.
  if (_touchCard > 0 && _takeSlot < 1) ++count;
  return count;
}

// Takes the plain id, not the id plus one; an unknown id is ignored.
void ChessSceneController::SetShake(std::int32_t card, bool value) {
  if (BattlerCardRoot* placed = Placed(card)) placed->Shake = value;
}

// ---------------------------------------------------------------------------------------------------
// Battle cards.

void ChessSceneController::ClearBattleCards() {
  // Toggle calls this even on a board that was never set up, where there is no geometry to size
  // the lists.
  if (!_initialized) return;
  for (auto& entry : _battleCardsList) {
    if (auto* card = entry.Card.Get()) {
      // Effects and routines are stopped first, then the card gets empty snapshots, and the nodes
      // are destroyed only after the effects were released, since releasing works through the
      // cards in _creatorList.
      card->StopEffects();
      card->StopAllRoutines();
      if (card->EffectExecutor != nullptr) {
        if (auto* clearable = dynamic_cast<battler::IClearableRoutineExecutor*>(card->EffectExecutor))
          clearable->StopAll();
      }
      card->SetData(model::CardSnapshot(), nullptr, {SnapshotType::Animated, SnapshotType::Target});
    }
  }
  ReleaseAllEffects(_creatorList);
  for (auto& entry : _battleCardsList) {
    if (auto* root = entry.Root.Get()) root->Destroy();
  }
  // One empty entry for each cell: a board 7 wide and 8 high gives 56. GetBattlerCard fills an
  // entry when it is first asked for.
  const auto count = static_cast<std::size_t>(std::max(0, _geometry.Height * _geometry.Width));
  _battleCardsList.assign(count, BattlerCardRoot{});
  _creatorList.assign(count, generic::Ref<battler::BattlerCard>());
}

// Makes the card on first use. Null comes back for a negative index or when the template holds no
// card view. An index past the end grows both lists, which have to stay the same length because
// they share their indexes.
battler::BattlerCard* ChessSceneController::GetBattlerCard(std::int32_t index) {
  if (index < 0) return nullptr;
  const auto i = static_cast<std::size_t>(index);
  if (_battleCardsList.size() <= i) _battleCardsList.resize(i + 1);
  if (_creatorList.size() <= i) _creatorList.resize(i + 1);
  if (!_battleCardsList[i].Card) AddBattleCard(index);
  return _battleCardsList[i].Card.Get();
}

battler::BattlerCard* ChessSceneController::AddBattleCard(std::int32_t index) {
  const auto i = static_cast<std::size_t>(index);
  if (_battleCardsList[i].Card) return _battleCardsList[i].Card.Get();
  // An entry can have a holder but no card when an earlier try found no view; that holder goes
  // before a new one is made.
  if (auto* old = _battleCardsList[i].Root.Get()) old->Destroy();
  const BoardCell cell = BattleIndexCell(index);
  const bool opponent = ChessUtilsClient::IsAtOpponentSide(index, _geometry);
  ChessLocation* location = _location.Get();
  platform::Node& holder = InstantiateCard(opponent, location != nullptr ? location->BattleRoot() : nullptr);
  holder.SetPosition(_geometry.GetPosition(cell));
  auto* view = holder.GetComponentInChildren<battler::BattlerCard>(platform::Search::IncludeInactive);
  // Stored before the view is checked, so that a holder without a view can still be destroyed
  // later.
  _battleCardsList[i].Root = generic::Ref<platform::Node>(&holder);
  if (view == nullptr) return nullptr;
  view->Initialize(index, PoolManager());
  view->SetScale(opponent, 1, false);
  WireBattleCard(*view, i);
  view->Hide();
  _battleCardsList[i].Card = generic::Ref<battler::BattlerCard>(view);
  _creatorList[i] = generic::Ref<battler::BattlerCard>(view);
  return view;
}

// The closures hold raw pointers to this controller and to the card. They read OnSetCardData and
// _location when called, so a hook set after the card was made still takes effect.
void ChessSceneController::WireBattleCard(battler::BattlerCard& card, std::size_t index) {
  card.OnHit = card.OnHit.Subscribe(generic::Handler<battler::BattlerCard*, battler::CardHit>::Closure(
      this, [this](battler::BattlerCard* c, battler::CardHit hit) { CardHit(c, hit); }));
  card.OnMiss = card.OnMiss.Subscribe(generic::Handler<battler::BattlerCard*>::Closure(
      this, [this](battler::BattlerCard* c) { CardMiss(c); }));
  card.OnCured = card.OnCured.Subscribe(generic::Handler<battler::BattlerCard*, std::int64_t>::Closure(
      this, [this](battler::BattlerCard* c, std::int64_t amount) { CardCure(c, amount); }));
  card.OnStrong =
      card.OnStrong.Subscribe(generic::Handler<battler::BattlerCard*, battler::CardStrong>::Closure(
          this, [this](battler::BattlerCard* c, battler::CardStrong strong) { CardStrong(c, strong); }));
  battler::BattlerCard* self = &card;
  card.OnSetData = [this, self](std::shared_ptr<const model::ICardData> data, SnapshotType type) {
    if (OnSetCardData) OnSetCardData(*self, std::move(data), type);
  };
  card.GetEffectInstanceFunc = [this, self](const battler::EffectTemplate& t) {
    return GetActionEffectInstance(self, t);
  };
  card.GetMountpointFunc = [this, self](battler::MountPoint mount) {
    return GetEffectMountpoint(*self, mount);
  };
  card.SkipEffectsFunc = [this] { return ShouldSkipEffects(); };
  card.GetLocationFunc = [this]() -> battler::IBattlerLocation* { return _location.Get(); };
  // The wrapper gives the card an executor whose routines can be stopped as a group, as
  // ClearBattleCards does, without touching other work on the shared one.
  if (Executor != nullptr) {
    if (_executors.size() <= index) _executors.resize(index + 1);
    // An index keeps its executor while the board lives: effects of the round before may still be
    // waiting on it to be released.
    if (!_executors[index])
      _executors[index] = std::make_unique<battler::ClearableRoutineExecutorWrapper>(*Executor);
    card.EffectExecutor = _executors[index].get();
  }
}

// Const for its callers, yet it fills the missing entries first. The reference is to the live
// list, which ClearBattleCards empties, and an entry stays null where no view could be made.
const battler::CardList& ChessSceneController::BattleCardsList() const {
  auto& self = const_cast<ChessSceneController&>(*this);
  for (std::size_t i = 0; i < self._battleCardsList.size(); ++i) {
    if (!self._battleCardsList[i].Card) self.GetBattlerCard(static_cast<std::int32_t>(i));
  }
  return _creatorList;
}

// Only looks and never makes a card. A card that ClearBattleCards or AddBattleCard left without
// data counts as absent.
bool ChessSceneController::HasCard(std::int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= _battleCardsList.size()) return false;
  const battler::BattlerCard* card = _battleCardsList[static_cast<std::size_t>(index)].Card.Get();
  return card != nullptr && card->BattlerConfigId() > 0 && !card->TargetSnapshot().IsEmpty() &&
         !card->AnimatedSnapshot().IsEmpty();
}

std::pair<std::vector<model::CardSnapshot>, std::vector<model::CardSnapshot>>
ChessSceneController::GetBattleCardsSnapshots() const {
  std::pair<std::vector<model::CardSnapshot>, std::vector<model::CardSnapshot>> result;
  // Own cells come first in the index order. With a width of 7 and 4 own rows, indexes 0 to 27 go
  // to the first list and the rest to the second.
  const auto own = static_cast<std::size_t>(std::max(0, _geometry.Width * _geometry.OwnHeight));
  for (std::size_t i = 0; i < _battleCardsList.size(); ++i) {
    // A missing card adds an empty snapshot, so a place in the list still matches its cell.
    const battler::BattlerCard* card = _battleCardsList[i].Card.Get();
    (i < own ? result.first : result.second)
        .push_back(card != nullptr ? card->TargetSnapshot() : model::CardSnapshot());
  }
  return result;
}

generic::Steps ChessSceneController::StopStrong() {
  // Copied before the first yield: _placed may change while a strong effect is being stopped,
  // which would break a loop running over it.
  std::vector<generic::Ref<battler::BattlerCard>> cards;
  for (const auto& placed : _placed) cards.push_back(placed.Card);
  for (const auto& card : cards) {
    if (!card) continue;
    battler::BattlerCardStrongEffect* strong = card->StrongEffect();
    if (strong != nullptr && !SkipEffects()) co_yield strong->Stop();
  }
}

// The queue first stops the strong effects, if asked to, and then plays the ability. When the
// card, the result or the action is missing, the caller still gets a valid queue with a duration
// of 0 and no playback.
battler::CardAction ChessSceneController::BaseAction(battle_engine::AbilityResultPtr result,
                                                     std::int32_t card, bool stopStrong) {
  auto queue = std::make_shared<generic::RoutinesQueue>();
  if (stopStrong) queue->Enqueue(StopStrong());
  battler::BattlerCard* view =
      card >= 0 && static_cast<std::size_t>(card) < _battleCardsList.size() ? GetBattlerCard(card) : nullptr;
  if (view == nullptr || result == nullptr)
    return battler::CardAction{nullptr, battler::BattlerAction{queue, 0}};
  battler::IBattlerCardAction* action = view->GetAction(result->GetAbilityType(), result->AbilityId());
  if (action == nullptr) return battler::CardAction{nullptr, battler::BattlerAction{queue, 0}};
  // The playback is prepared now, while the action is being built; Play then works from that same
  // playback when the queue reaches it.
  battler::SourcePlaybackPtr playback = action->SourceInitialize(result, BattleCardsList());
  queue->Enqueue(action->Play(false, playback));
  const float duration = playback != nullptr ? action->GetDuration(*playback, view->BattlerConfigId()) : 0.0F;
  return battler::CardAction{playback, battler::BattlerAction{queue, duration}};
}

generic::Steps ChessSceneController::BonusActionRoutine(battle_engine::RoundContentPtr content) {
  // The type test has to come before the cast below, which checks nothing at run time. Other kinds
  // of content end the routine at once.
  if (content == nullptr || content->Type() != battle_engine::ContentType::BonusResult) co_return;
  auto* bonus = _battlerBonusAction.Get();
  if (bonus == nullptr) co_return;
  co_yield bonus->Process(*std::static_pointer_cast<battle_engine::BonusResult>(content), BattleCardsList());
}

void ChessSceneController::PrepareRound() {
  ClearBattleCards();
  if (auto* location = _location.Get(); location != nullptr && location->CardsRoot() != nullptr)
    location->CardsRoot()->SetActive(true);
}

void ChessSceneController::PrepareBattle() {
  ClearBattleCards();
  // A field card still in the player's hand goes back to the cell it was taken from; a card taken
  // from the reserve stays in hand.
  if (_touchCard > 0 && _takeSlot < 1) {
    const std::int32_t dragged = _touchCard;
    // The value is written as it is, since _touchCard already holds the id plus one; Placed below
    // needs one less.
    if (OnField(_takePoint)) Cell(_takePoint) = dragged;
    _touchCard = 0;
    if (BattlerCardRoot* card = Placed(dragged - 1))
      PlaceCard(*card, _geometry.GetPosition(_takePoint), true, false);
  }
  // Comes after the held card was put back, so that card is reset as well. Cards on the field lose
  // their scale, selection and hover before they are hidden; a selected reserve card stays
  // selected.
  for (const auto& column : _points) {
    for (std::int32_t value : column) {
      if (value < 1) continue;
      if (BattlerCardRoot* card = Placed(value - 1); card != nullptr && card->Card)
        card->Card->OwnerNode().SetLocalScale({1, 1, 1});
      if (_selectedCard == value) _selectedCard = 0;
      if (_hoverCard == value) _hoverCard = 0;
    }
  }
  if (auto* location = _location.Get(); location != nullptr && location->CardsRoot() != nullptr)
    location->CardsRoot()->SetActive(false);
}

}  // namespace orvik::features::autochess
