// The autochess board's own work in one frame on the game's card template: the pointer's cell and slot
// from a ray into the board, a card dragged after it, the markers, the wobble of the cards beyond the
// limit and the eases of cards that were just dropped; a full board of nine field and six reserve cards.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/fx/prefab_fx.h"
#include "engine/input/keyboard_input.h"
#include "features/autochess/hud/chess_card_data.h"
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

namespace {

using namespace orvik;
using features::autochess::BoardCell;
using features::autochess::ChessCardData;
using features::autochess::ChessLocation;
using features::autochess::ChessSceneController;

// Each benchmark builds one Board outside the timed loop, then per iteration aims the pointer and
// steps a frame. PointAt turns a world point into a screen position and records it in the shared
// input, so it must come before Frame, which advances a hand-driven clock and steps the routine
// runner. The board's ProcessAction reads the `pressed` flag to choose between holding and
// releasing. Content is found under ORVIK_SOURCE_DIR, or under the working directory when the
// variable is not set.
std::filesystem::path ContentRoot() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source != nullptr ? source : ".") / "content";
}

// The camera, location and controller pointers are borrowed: their nodes live in the host's world.
// The clock and the input are handed to globals, so a second Board alive at the same time would
// take them over.
struct Board {
  generic::ManualRoutineClock clock;
  platform::HeadlessHost host;
  generic::RoutineRunner runner;
  std::unique_ptr<platform::TemplateLibrary> library;
  platform::InputState input;
  platform::Camera* camera = nullptr;
  ChessLocation* location = nullptr;
  ChessSceneController* board = nullptr;
  bool pressed = false;

  Board() {
    // Set before anything else is built, so that time moves only when Frame advances this clock.
    generic::SetRoutineClock(&clock);
    platform::InstallWorldComponents();
    engine::InstallEngineComponents(platform::ComponentRegistry::Global());
    features::battler::InstallComponents(platform::ComponentRegistry::Global());
    features::autochess::InstallComponents(platform::ComponentRegistry::Global());
    // Held by pointer so that it can wait for the installs above; a plain member would be built
    // before the constructor's body runs.
    library = std::make_unique<platform::TemplateLibrary>(host.GetWorld(), ContentRoot());
    platform::Node& root = host.GetWorld().CreateScene("Chess").CreateRoot("Chess");
    platform::Node& eye = root.AddChild("Camera");
    eye.SetPosition({0, 30, 0});
    // The camera looks straight down, so the up vector has to be z; the y axis would be parallel
    // to the view.
    eye.LookAt({0, 0, 0}, {0, 0, 1});
    camera = &eye.AddComponent<platform::Camera>();
    platform::Node& boardNode = root.AddChild("Board");
    location = &boardNode.AddComponent<ChessLocation>();
    location->Width = 6;
    location->SplitSize = 0.3F;
    location->_battleRoot = generic::Ref<platform::Node>(&boardNode.AddChild("Battle"));
    location->_cardsRoot = generic::Ref<platform::Node>(&boardNode.AddChild("Cards"));
    platform::Node& reserve = boardNode.AddChild("Reserve");
    location->_reserveRoot = generic::Ref<platform::Node>(&reserve);
    for (int i = 0; i < 6; ++i) {
      platform::Node& slot = reserve.AddChild("Slot");
      // Six slots evenly spread along x, from -4 for the first to -4 + 1.6 * 5 = 4 for the last.
      slot.SetPosition({-4 + 1.6F * i, 0, -9});
      location->_slots.emplace_back(&slot);
    }
    // An almost flat box around y = 0 for the pointer's ray, wide enough for the cells and the
    // reserve row at z = -9.
    boardNode.AddComponent<platform::BoxCollider>().size = {40, 0.01F, 40};
    board = &root.AddComponent<ChessSceneController>();
    board->_camera = camera;
    board->_location = location;
    board->_card = &library->Get("battle/card");
    board->_cardSelection = generic::Ref<platform::Node>(&root.AddChild("Selection"));
    board->_hoverRoot = generic::Ref<platform::Node>(&root.AddChild("Hover"));
    board->Executor = &runner;
    board->Landscape = false;
    // The closure keeps `this`, so a Board must stay at the address where it was built.
    board->ProcessAction = [this] {
      if (pressed)
        board->ProcessTouchPressed(false, false);
      else
        board->ProcessTouchUp(false, false);
      board->ProcessSelection();
    };
    engine::mouse_touch_input::SetInput(&input);
    host.RunFrames(1);
    board->Toggle(true, false);
    for (int i = 0; i < 9; ++i) {
      ChessCardData data;
      // Ids 0 to 8 fill the first row of six and then three cells of the second: card 7 stands at
      // {1, 1}.
      data.ChessId = i;
      data.ConfigId = 1001 + i;
      board->AddCardParty({i % 6, i / 6}, i, data);
      // Two beyond a limit of seven.
      board->SetShake(i, i >= 7);
    }
    for (int i = 0; i < 6; ++i) {
      ChessCardData data;
      // Ids start at 20 to stay clear of the field's 0 to 8, and slots are numbered from 1 here,
      // so card 20 is in slot 1.
      data.ChessId = 20 + i;
      data.ConfigId = 1101 + i;
      board->AddCardSlot(i + 1, 20 + i, data);
    }
  }
  // Routines are stopped while everything they use is still alive, then both globals let go of
  // this object's members.
  ~Board() {
    runner.StopAll();
    engine::mouse_touch_input::SetInput(nullptr);
    generic::SetRoutineClock(nullptr);
  }

  void PointAt(glm::vec3 world) {
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    platform::PointerEvent event;
    event.position = {screen.x, screen.y};
    input.Record(event);
  }
  // Steps the runner alone and not the host, so the host's own frame is left out of the
  // measurement.
  void Frame() {
    clock.Advance(1.0 / 60);
    runner.Step();
  }
};

// A card held and dragged in a circle over the board, every frame.
void BM_BoardFrameWhileDragging(benchmark::State& state) {
  Board world;
  // Aims at the cell of card 0, with the height flattened to zero.
  world.PointAt(world.board->Geometry().GetPosition({0, 0}) * glm::vec3(1, 0, 1));
  world.pressed = true;
  // One frame with the pointer down picks the card up before timing starts; `pressed` then stays
  // true for the whole run.
  world.Frame();
  int frame = 0;
  for (auto _ : state) {
    // One turn takes 120 frames. At frame 0 the pointer is at (3, 0, -2), at frame 30 at about (0,
    // 0, 0).
    const float t = static_cast<float>(frame++ % 120) / 120.0F * 6.2831853F;
    world.PointAt({3 * std::cos(t), 0, -2 + 2 * std::sin(t)});
    world.Frame();
  }
  benchmark::DoNotOptimize(world.board->TouchCard());
}
BENCHMARK(BM_BoardFrameWhileDragging)->Unit(benchmark::kMicrosecond);

// The pointer hovering over the cards while two of them ease between a slot and a cell.
void BM_BoardFrameWhileCardsEase(benchmark::State& state) {
  Board world;
  int frame = 0;
  for (auto _ : state) {
    // Cards 20 and 21 change direction every 40 frames: out to the field at frame 0, back to the
    // reserve at 40, out again at 80.
    if (frame % 40 == 0) {
      const bool out = (frame / 40) % 2 == 0;
      world.board->MoveCard(20, out ? model::chess::MoveTarget::Party : model::chess::MoveTarget::Reserve,
                            out ? BoardCell{4, 3} : BoardCell{1, 0}, false);
      world.board->MoveCard(21, out ? model::chess::MoveTarget::Party : model::chess::MoveTarget::Reserve,
                            out ? BoardCell{5, 3} : BoardCell{2, 0}, false);
    }
    // The sweep runs along x from -4 to just short of 4 in 90 frames, so together with the
    // 80-frame cycle of the moves the pattern repeats every 720 frames.
    const float t = static_cast<float>(frame % 90) / 90.0F;
    world.PointAt({-4 + 8 * t, 0, -4});
    world.Frame();
    ++frame;
  }
}
BENCHMARK(BM_BoardFrameWhileCardsEase)->Unit(benchmark::kMicrosecond);

}  // namespace
