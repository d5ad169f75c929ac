// The board's touches: the cell and slot under the pointer, picking a card up, dragging and dropping
// it with swaps, hovering and its hint, the markers, and the wobble of cards beyond the field limit.

#include <cmath>

#include "engine/input/keyboard_input.h"
#include "features/autochess/hud/chess_ui.h"
#include "features/autochess/scene/chess_location.h"
#include "features/autochess/scene/chess_scene_controller.h"
#include "features/battler/card/battler_card.h"
#include "platform/canvas/canvas_system.h"
#include "platform/scene/node.h"
#include "platform/world/camera.h"
#include "platform/world/physics.h"

namespace orvik::features::autochess {

using model::chess::MoveTarget;

namespace {

constexpr float kDragHeight = 0.59F;
constexpr float kSlotReach = 0.7F;
constexpr float kHintHeight = 0.1F;
const glm::vec3 kDragScale{1.2F, 1, 1.2F};

// Tests a square on the board plane, edges included; height is ignored, so a lifted point still
// matches.
bool Within(glm::vec3 a, glm::vec3 b, float reach) {
  return std::fabs(a.x - b.x) <= reach && std::fabs(a.z - b.z) <= reach;
}

const platform::Node& TopOf(const platform::Node& node) {
  const platform::Node* top = &node;
  while (top->Parent() != nullptr) top = top->Parent();
  return *top;
}

}  // namespace

// The touch state is refreshed first, because ProcessAction works from it. When the ray hits
// nothing, the point, cell and slot of the last hit stay in force.
void ChessSceneController::Process() {
  if (auto* camera = _camera.Get()) {
    glm::vec2 pointer = engine::mouse_touch_input::MousePosition();
    const platform::Rect pixels = camera->PixelRect();
    if (pointer.x < 0 || pointer.y < 0 || pointer.x > pixels.width || pointer.y > pixels.height)
      pointer = {0, 0};
    const platform::Ray ray = camera->ScreenPointToRay(pointer);
    if (auto hit = platform::physics::Raycast(OwnerNode().OwnerWorld(), ray)) {
      _touchPosition = hit->point;
      _touchPoint = _geometry.GetPoint(hit->point);
      _safeTouchPoint = _geometry.Clamp(_touchPoint);
      _touchSlot = PointOnSlot(hit->point);
    }
  }
  if (ProcessAction) ProcessAction();
  ShakeCards();
}

// Slots are numbered from 1, so 0 can mean none: a hit on the first entry of the list returns 1.
// Where the reaches of two slots overlap, the earlier one wins.
std::int32_t ChessSceneController::PointOnSlot(glm::vec3 position) const {
  const ChessLocation* location = _location.Get();
  if (location == nullptr) return 0;
  const auto& slots = location->Slots();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const platform::Node* slot = slots[i].Get();
    if (slot != nullptr && Within(slot->Position(), position, kSlotReach))
      return static_cast<std::int32_t>(i + 1);
  }
  return 0;
}

// The reach is the hint's own scale, so the touch area grows with it. The height test comes first,
// since Within does not look at y.
bool ChessSceneController::PointOnHint(glm::vec3 position) const {
  const platform::Node* hint = _hintRoot.Get();
  if (hint == nullptr) return false;
  const glm::vec3 centre = hint->Position();
  if (std::fabs(position.y - centre.y) > kHintHeight) return false;
  return Within(centre, position, hint->LocalScale().z);
}

// Something hit on a canvas counts if it hangs under the same topmost node as this controller;
// hits in other hierarchies are ignored.
bool ChessSceneController::PointerOnCanvas() const {
  if (Canvases == nullptr) return false;
  const platform::Node* hit = Canvases->Raycast(engine::mouse_touch_input::MousePosition());
  return hit != nullptr && &TopOf(*hit) == &TopOf(OwnerNode());
}

// Meant to be called repeatedly while the pointer is held. With no card in hand it tries to pick
// one up; once `_touchCard` is set, later calls move that card. Card numbers here are the placed
// index plus 1, with 0 for none, hence the `- 1` in calls to Placed.
void ChessSceneController::ProcessTouchPressed(bool slotsOnly, bool onCanvas) {
  _prevSelectedCard = _selectedCard;
  // A canvas blocks picking up, but a drag already begun goes on across it.
  if (onCanvas && _touchCard == 0) return;
  // Pressing the hint takes precedence over picking up the card beneath it; the release then
  // reports it.
  if (!onCanvas && _hoverCard > 0 && PointOnHint(_touchPosition)) {
    _hintPressed = _hoverCard;
    return;
  }
  if (_touchCard == 0) {
    std::int32_t taken = 0;
    if (!_geometry.IsInside(_touchPoint) || slotsOnly) {
      _touchCard = SlotCard(_touchSlot);
      if (_touchCard > 0) _selectedCard = _touchCard;
      // The card leaves its slot while it is dragged, and the slot is remembered in `_takeSlot`,
      // so a failed drop or a swap can fill it again.
      SetSlot(_touchSlot, 0);
      _takeSlot = _touchSlot;
      taken = _touchCard;
    } else if (ChessUI* ui = _chessUI.Get(); ui == nullptr || !ui->ShopActive()) {
      if (const std::int32_t card = CellCard(_safeTouchPoint); card > 0) {
        _selectedCard = card;
        _touchCard = card;
        _takePoint = _safeTouchPoint;
        // Zero marks the board as the origin; the release reads `_takeSlot` first and turns to
        // `_takePoint` when it is 0.
        _takeSlot = 0;
        Cell(_safeTouchPoint) = 0;
        taken = card;
      }
    }
    if (taken > 0) {
      if (auto* ui = _chessUI.Get()) ui->ToggleShop(false);
    } else {
      _selectedCard = 0;
    }
    return;
  }
  _hoverCard = 0;
  BattlerCardRoot* card = Placed(_touchCard - 1);
  if (card == nullptr || !card->Root) return;
  platform::Node& root = *card->Root;
  const glm::vec3 target{_touchPosition.x, kDragHeight, _touchPosition.z};
  // Each call covers half the remaining distance, so the card eases after the pointer: from 0
  // towards 1 it passes 0.5, 0.75, 0.875. The scale below follows the same rule.
  root.SetPosition(root.Position() + (target - root.Position()) * 0.5F);
  if (card->Card) {
    platform::Node& view = card->Card->OwnerNode();
    view.SetLocalScale(view.LocalScale() + (kDragScale - view.LocalScale()) * 0.5F);
  }
  SetSorting(*card, 1);
  if (auto* ui = _chessUI.Get()) ui->ToggleShop(false);
}

// Ends a hint press or a drag, and with no card in hand handles hovering. A slot under the pointer
// is preferred to a cell, and a drop on neither returns the card to its origin without calling
// OnCardPosition.
void ChessSceneController::ProcessTouchUp(bool slotsOnly, bool onCanvas) {
  if (_hintPressed > 0) {
    const std::int32_t hint = _hintPressed;
    // Cleared before the callback, so one press is reported once.
    _hintPressed = 0;
    if (OnCardHint) OnCardHint(hint);
  }
  const bool inside = _geometry.IsInside(_touchPoint);
  if (_touchCard == 0) {
    ProcessHover(slotsOnly || !inside, onCanvas);
    return;
  }
  const std::int32_t dragged = _touchCard;
  _touchCard = 0;
  // The card that stood where the dragged one lands goes to where the dragged one came from.
  auto toOrigin = [this](std::int32_t other) {
    BattlerCardRoot* card = Placed(other - 1);
    if (_takeSlot > 0) {
      SetSlot(_takeSlot, other);
      if (card != nullptr) PlaceCard(*card, SlotPosition(_takeSlot), false, true);
    } else {
      if (OnField(_takePoint)) Cell(_takePoint) = other;
      if (card != nullptr) PlaceCard(*card, _geometry.GetPosition(_takePoint), false, false);
    }
  };
  glm::vec3 target;
  bool reserve = false;
  if (_touchSlot >= 1) {
    // The displaced card moves out before the slot is overwritten. Card 3 taken from slot 2 and
    // dropped on slot 5, which holds card 7, puts 7 into slot 2 and then 3 into slot 5, and
    // reports index 2 with cell (5, 0).
    if (const std::int32_t other = SlotCard(_touchSlot); other > 0 && other != dragged) toOrigin(other);
    SetSlot(_touchSlot, dragged);
    if (OnCardPosition) OnCardPosition(dragged - 1, MoveTarget::Reserve, BoardCell{_touchSlot, 0});
    target = SlotPosition(_touchSlot);
    reserve = true;
  } else if (inside && !slotsOnly) {
    const BoardCell cell = _safeTouchPoint;
    // The cell is the clamped one, which equals the touched cell here because `inside` has been
    // checked.
    if (const std::int32_t other = CellCard(cell); other > 0 && other != dragged) toOrigin(other);
    if (OnField(cell)) Cell(cell) = dragged;
    if (OnCardPosition) OnCardPosition(dragged - 1, MoveTarget::Party, cell);
    target = _geometry.GetPosition(cell);
  } else if (_takeSlot > 0) {
    SetSlot(_takeSlot, dragged);
    target = SlotPosition(_takeSlot);
    reserve = true;
  } else {
    if (OnField(_takePoint)) Cell(_takePoint) = dragged;
    target = _geometry.GetPosition(_takePoint);
  }
  if (BattlerCardRoot* card = Placed(dragged - 1)) PlaceCard(*card, target, false, reserve);
}

// One call picks the hovered card and later ones test whether the pointer has left it, so moving
// to a neighbour passes through a call with no hover.
void ChessSceneController::ProcessHover(bool outside, bool onCanvas) {
  if (onCanvas) {
    _hoverCard = 0;
    return;
  }
  if (_hoverCard == 0) {
    _hoverCard = outside ? SlotCard(_touchSlot) : CellCard(_safeTouchPoint);
    return;
  }
  glm::vec3 centre{0};
  float reach = _hoverScale;
  // The marker's place and scale define the area to leave; without a marker the card's position
  // and the bare `_hoverScale` serve.
  if (const platform::Node* marker = _hoverRoot.Get()) {
    centre = marker->Position();
    reach *= marker->LocalScale().z;
  } else if (const BattlerCardRoot* card = Placed(_hoverCard - 1); card != nullptr && card->Root) {
    centre = card->Root->Position();
  }
  if (!Within(centre, _touchPosition, reach)) _hoverCard = 0;
}

// Places both markers from the current state, and hides a marker when its card number is 0 or the
// card has no view.
void ChessSceneController::ProcessSelection() {
  if (platform::Node* marker = _cardSelection.Get()) {
    const BattlerCardRoot* card = _selectedCard > 0 ? Placed(_selectedCard - 1) : nullptr;
    if (card != nullptr && card->Root && card->Card) {
      marker->SetActive(true);
      marker->SetPosition(card->Root->Position());
      marker->SetRotation(card->Root->Rotation());
      marker->SetLocalScale(card->Card->OwnerNode().LocalScale());
    } else {
      marker->SetActive(false);
    }
  }
  if (platform::Node* marker = _hoverRoot.Get()) {
    const BattlerCardRoot* card = _hoverCard > 0 ? Placed(_hoverCard - 1) : nullptr;
    if (card != nullptr && card->Card) {
      marker->SetActive(true);
      marker->SetPosition(card->Card->OwnerNode().Position());
    } else {
      marker->SetActive(false);
    }
  }
}

void ChessSceneController::ShakeCards() {
  for (auto& card : _placed) {
    platform::Node* root = card.Root.Get();
    if (root == nullptr || !root->ActiveInHierarchy()) continue;
    float angle = 0;
    if (card.Shake && card.Card) {
      // The card's id shifts the phase, so cards with different ids swing out of step: ids 1 and 2
      // are 0.8 apart in time.
      const double phase = (_realTime + 0.8 * card.Card->Id) * static_cast<double>(_cardsShakePeriod);
      angle = _cardsShakeValue * static_cast<float>(std::cos(phase));
    }
    // Written for steady cards too, with angle 0, so a card that stops shaking turns straight
    // again.
    root->SetLocalEulerAngles({0, angle, 0});
  }
}

}  // namespace orvik::features::autochess
