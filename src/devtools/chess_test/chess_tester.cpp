/*
 * Runs an autochess board without a match. Start gives the board a pool, switches it on and
 * installs an action that calls Process, so the countdown and the two markers advance when the
 * board runs that action. ProcessSelection reads the board's state afresh on each call and keeps
 * nothing between calls. Upd is a separate routine that slides one card at a time, guarded by
 * _isActive.
 */
#include "devtools/chess_test/chess_tester.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/pools/pool_manager.h"
#include "features/autochess/hud/chess_top_panel.h"
#include "features/autochess/hud/chess_ui.h"
#include "features/autochess/scene/chess_location.h"
#include "features/autochess/scene/chess_scene_controller.h"
#include "features/battler/card/battler_card.h"
#include "generic/random/random.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_clock.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::devtools {

// Defined here because the header only forward-declares the pool type, and the unique_ptr needs
// the complete type to destroy it.
ChessTester::ChessTester() = default;
ChessTester::~ChessTester() = default;

// Each reference may be left out of the scene: without the board Start stops early, and a missing
// marker node just leaves that marker out.
void ChessTester::Describe(platform::Fields<ChessTester>& f) {
  f.Optional("ChessSceneController", &ChessTester::ChessSceneController)
      .Optional("_selectionRoot", &ChessTester::_selectionRoot)
      .Optional("_selectionV", &ChessTester::_selectionV)
      .Optional("_selectionH", &ChessTester::_selectionH)
      .Optional("_cardSelectionRoot", &ChessTester::_cardSelectionRoot);
}

void ChessTester::Start() {
  auto* board = ChessSceneController.Get();
  if (board == nullptr) return;
  // The tester owns the pool and the board gets a plain pointer, which is valid only as long as
  // this component lives.
  _pool = std::make_unique<engine::PoolManager>(&OwnerNode().OwnerWorld());
  board->Pool = _pool.get();
  board->Toggle(true, false);
  // The action holds a Ref instead of `this`, so a board that runs it after the tester is
  // destroyed does nothing.
  generic::Ref<ChessTester> self(this);
  board->ProcessAction = [self] {
    if (self) self->Process();
  };
  if (auto* ui = board->UI()) ui->Initialize();
}

// The board steps itself once a frame and runs this through its action.
void ChessTester::Process() {
  _t -= generic::RoutineClock().ScaledFrameTime();
  // The time starts at 0, so the first frame wraps it: after 0.02 s it goes from -0.02 to 29.98,
  // and the HUD gets a fraction of about 0.999 and 29 whole seconds.
  if (_t < 0) _t += CountdownSeconds;
  if (auto* ui = ChessSceneController->UI()) {
    if (auto* top = ui->Top()) top->SetTimer(_t / CountdownSeconds, static_cast<std::int32_t>(_t));
  }
  ProcessSelection();
}

void ChessTester::ProcessSelection() {
  auto* board = ChessSceneController.Get();
  if (board == nullptr) return;
  const auto& cards = board->PlacedCards();
  const std::int32_t selected = board->SelectedCard();
  if (auto* marker = _cardSelectionRoot.Get()) {
    // Selected cards are numbered from 1. With three cards, 3 reads cards[2], while 0 and 4 hide
    // the marker; testing for >= 1 first keeps a negative number out of the unsigned cast.
    const bool shown = selected >= 1 && static_cast<std::size_t>(selected) <= cards.size() &&
                       cards[selected - 1].Root.Get() != nullptr;
    marker->SetActive(shown);
    if (shown) {
      const auto& card = cards[selected - 1];
      marker->SetPosition(card.Root->Position());
      marker->SetRotation(card.Root->Rotation());
      if (card.Card) marker->SetLocalScale(card.Card->CardTransform().LocalScale());
    }
  }
  auto* cell = _selectionRoot.Get();
  if (cell == nullptr) return;
  const auto* location = board->Location();
  // The location is part of this test, so the early return below also guards the reads through it.
  const bool shown =
      location != nullptr && board->TouchPoint() == board->SafeTouchPoint() && board->TouchCard() >= 1;
  cell->SetActive(shown);
  if (!shown) return;
  const glm::vec3 p = board->Geometry().GetPosition(board->SafeTouchPoint());
  const float s = location->PointSize;
  const auto w = static_cast<float>(location->Width);
  const auto h = static_cast<float>(location->Height);
  if (auto* bar = _selectionV.Get()) {
    bar->SetLocalPosition({0, p.z, 0});
    bar->SetLocalScale({s * w, s, 1});
  }
  // This bar is one cell longer than the board's height and moved by half a cell: with a point
  // size of 2 and a height of 8 it is 18 long, at y = 1.
  if (auto* bar = _selectionH.Get()) {
    bar->SetLocalPosition({p.x, s / 2, 0});
    bar->SetLocalScale({s, s + s * h, 1});
  }
}

generic::Steps ChessTester::Upd() {
  generic::Ref<ChessTester> self(this);
  while (self && _isActive) {
    auto* board = ChessSceneController.Get();
    if (board == nullptr) co_return;
    const auto& cards = board->PlacedCards();
    // Having no board, no cards or no root on the drawn card ends the routine for good; it does
    // not wait for them to appear.
    if (cards.empty()) co_return;
    const auto index = generic::random_utils::Range(0, static_cast<std::int32_t>(cards.size()));
    platform::Node* node = cards[static_cast<std::size_t>(index)].Root.Get();
    if (node == nullptr) co_return;
    const glm::vec3 from = node->LocalPosition();
    auto points = board->Points();
    const std::int32_t width = board->Geometry().Width;
    const std::int32_t height = board->Geometry().Height;
    features::autochess::BoardCell target;
    for (;;) {
      target.Column = generic::random_utils::Range(0, width);
      target.Row = generic::random_utils::Range(0, height);
      // A value above 0 marks a taken cell. Each further draw waits a frame, so a crowded board
      // spreads the search out instead of blocking one frame.
      if (points[target.Column][target.Row] <= 0) break;
      co_yield generic::NextFrame();
      if (!self) co_return;
    }
    for (auto& column : points) {
      auto at = std::find(column.begin(), column.end(), index + 1);
      if (at != column.end()) *at = 0;
    }
    points[target.Column][target.Row] = index + 1;
    const glm::vec3 to = board->Geometry().GetPosition(target);
    float elapsed = 0;
    bool done = false;
    while (!done) {
      // The slide lasts one second of scaled time. At 0.4 s a frame the node is placed at 0, 0.4,
      // 0.8 and then 1, since the clamp turns 1.2 into 1 and the last step lands on the target.
      node->SetLocalPosition(glm::mix(from, to, std::clamp(elapsed, 0.0F, 1.0F)));
      if (elapsed >= 1) done = true;
      elapsed += generic::RoutineClock().ScaledFrameTime();
      co_yield generic::NextFrame();
      // The tester can be destroyed while the routine is suspended, so it is checked after each
      // resume before a member is touched.
      if (!self) co_return;
    }
    co_yield generic::NextFrame();
  }
}

}  // namespace orvik::devtools
