/*
 * Builds the world in its constructor and leaves a test three controls: where the pointer is,
 * whether it is pressed and how many frames pass. A pointer position is recorded in the input
 * state, which is set as the global touch input; a frame advances the manual clock and steps the
 * runner, and the board's action callback turns the pressed flag into a touch or a release. The
 * routine clock and the touch input are global pointers to members of the world, so two worlds
 * must not overlap, and the destructor clears both.
 */
#pragma once
// An autochess board in a headless world, seen from straight above, with the game's own card
// template, six reserve slots below the field, and a pointer that the tests move over the board.

#include <memory>

#include "engine/input/keyboard_input.h"
#include "features/autochess/hud/chess_card_data.h"
#include "features/autochess/hud/chess_shop_panel.h"
#include "features/autochess/hud/chess_ui.h"
#include "features/autochess/install.h"
#include "features/autochess/scene/chess_location.h"
#include "features/autochess/scene/chess_scene_controller.h"
#include "features/battler/install.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "platform/canvas/input_state.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/world/camera.h"
#include "platform/world/physics.h"
#include "platform/world/world_components.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::autochess::testing {

struct BoardWorld {
  generic::ManualRoutineClock clock;
  platform::HeadlessHost host;
  generic::RoutineRunner runner;
  // Built in the constructor's body, once the component types are registered. It is declared after
  // host, whose world it uses, and is therefore destroyed before it.
  std::unique_ptr<platform::TemplateLibrary> library;
  platform::InputState input;
  platform::Scene* scene = nullptr;
  platform::Camera* camera = nullptr;
  ChessLocation* location = nullptr;
  ChessUI* hud = nullptr;
  ChessShopPanel* shop = nullptr;
  ChessSceneController* board = nullptr;
  platform::Node* hint = nullptr;
  bool pressed = false;
  // Handed on as the first argument of both touch calls; the tests set it for a battle, when field
  // cards are out of reach.
  bool slotsOnly = false;

  explicit BoardWorld(bool landscape = false) {
    generic::SetRoutineClock(&clock);
    ui::testing::InstallTestComponents();
    platform::InstallWorldComponents();
    battler::InstallComponents(platform::ComponentRegistry::Global());
    InstallComponents(platform::ComponentRegistry::Global());
    library = std::make_unique<platform::TemplateLibrary>(host.GetWorld(), ui::testing::ContentRoot());
    library->LoadTheme();
    scene = &host.GetWorld().CreateScene("Chess");
    platform::Node& root = scene->CreateRoot("Chess");

    platform::Node& eye = root.AddChild("Camera");
    eye.SetPosition({0, 30, 0});
    // The view runs straight down, so z serves as the up direction: y would be parallel to the
    // view and leave the roll undefined.
    eye.LookAt({0, 0, 0}, {0, 0, 1});
    camera = &eye.AddComponent<platform::Camera>();
    camera->fieldOfView = 40;

    platform::Node& boardNode = root.AddChild("Board");
    location = &boardNode.AddComponent<ChessLocation>();
    location->Width = 6;
    location->Height = 8;
    location->OwnHeight = 4;
    location->PointSize = 1.4F;
    location->SplitSize = 0.3F;
    location->_fov = 40;
    location->_battleRoot = generic::Ref<platform::Node>(&boardNode.AddChild("Battle"));
    location->_cardsRoot = generic::Ref<platform::Node>(&boardNode.AddChild("Cards"));
    platform::Node& reserve = boardNode.AddChild("Reserve");
    location->_reserveRoot = generic::Ref<platform::Node>(&reserve);
    // The six slots stand 1.6 apart, from -4 to -4 + 1.6 * 5 = 4, along x in portrait and along z
    // in landscape.
    for (int i = 0; i < 6; ++i) {
      platform::Node& slot = reserve.AddChild("Slot");
      // Slots along the near edge, below the field's first row.
      slot.SetPosition(landscape ? glm::vec3{-9, 0, -4 + 1.6F * i} : glm::vec3{-4 + 1.6F * i, 0, -9});
      location->_slots.emplace_back(&slot);
    }
    auto& plane = boardNode.AddComponent<platform::BoxCollider>();
    // The slab reaches 20 units each way from the centre, so a far point such as (18, 0, 18) is
    // still over it though it belongs to no cell or slot.
    plane.size = {40, 0.01F, 40};

    platform::Node& hudNode = root.AddChild("Hud");
    hud = &hudNode.AddComponent<ChessUI>();
    platform::Node& shopNode = hudNode.AddChild("Shop");
    shop = &shopNode.AddComponent<ChessShopPanel>();
    shop->_shopRoot = generic::Ref<platform::Node>(&shopNode.AddChild("Root"));
    hud->_shop = shop;
    shop->ToggleShop(false);

    hint = &root.AddChild("Hint");
    hint->SetLocalScale({0.3F, 1, 0.3F});
    platform::Node& hover = root.AddChild("Hover");
    hover.SetLocalScale({0.8F, 1, 0.8F});

    board = &root.AddComponent<ChessSceneController>();
    board->_camera = camera;
    board->_location = location;
    board->_chessUI = hud;
    board->_hintRoot = generic::Ref<platform::Node>(hint);
    board->_hoverRoot = generic::Ref<platform::Node>(&hover);
    board->_cardSelection = generic::Ref<platform::Node>(&root.AddChild("Selection"));
    board->_card = &library->Get("battle/card");
    board->Executor = &runner;
    board->Landscape = landscape;
    // Reads the flags at each call, so a test can change them between frames without setting the
    // callback again.
    board->ProcessAction = [this] {
      if (pressed)
        board->ProcessTouchPressed(slotsOnly, false);
      else
        board->ProcessTouchUp(slotsOnly, false);
      board->ProcessSelection();
    };
    engine::mouse_touch_input::SetInput(&input);
    host.RunFrames(1);
    board->Toggle(true, false);
  }

  // Routines are stopped first, while the board and the clock still exist; then the global
  // pointers are cleared before the members they point to are destroyed.
  ~BoardWorld() {
    runner.StopAll();
    engine::mouse_touch_input::SetInput(nullptr);
    generic::SetRoutineClock(nullptr);
  }

  static ChessCardData Card(std::int32_t id, std::int32_t config = 1001) {
    ChessCardData data;
    data.ChessId = id;
    data.ConfigId = config;
    data.Stars = 1;
    return data;
  }

  // Moves the pointer over a point of the board plane.
  void PointAt(glm::vec3 world) {
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    platform::PointerEvent event;
    event.action = platform::PointerAction::Move;
    event.position = {screen.x, screen.y};
    input.Record(event);
  }
  // GetPosition returns the height of a card, above the board. The y is dropped to zero because
  // the perspective camera would show the raised point farther from the centre than the cell under
  // it.
  void PointAtCell(BoardCell cell) { PointAt(board->Geometry().GetPosition(cell) * glm::vec3(1, 0, 1)); }
  // Slots are numbered from 1, as in the board's own calls, so slot 1 is element 0.
  void PointAtSlot(int slot) { PointAt(location->Slots()[static_cast<std::size_t>(slot - 1)]->Position()); }

  // Sixty frames make one second of routine time. The host's frames do not run here, so what
  // follows the host's clock needs RunFrames too.
  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) {
      clock.Advance(1.0 / 60);
      runner.Step();
    }
  }
  // Presses where the pointer is, holds for a few frames, moves it with `move`, and lets go.
  template <class Move>
  void Drag(Move move) {
    // Two frames let the press take the card before the pointer moves, three carry the card along,
    // and the last one handles the release.
    pressed = true;
    Frame(2);
    move();
    Frame(3);
    pressed = false;
    Frame();
  }

  // A card that is not placed, or has no root, gives a point far outside the board, so a
  // comparison fails instead of dereferencing null.
  glm::vec3 HolderPosition(std::int32_t id) const {
    const BattlerCardRoot* card = board->PlacedCard(id);
    return card != nullptr && card->Root ? card->Root->Position() : glm::vec3(-999);
  }
};

}  // namespace orvik::features::autochess::testing
