#pragma once

// Holds that no dialog stands over a tab column that the screen draws: a dialog over a screen in a side
// panel's place stands beside the column at the screen's edge, and one over the middle of the screen
// stands clear of both.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "app/shell/disabled_look_check.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/rect_transform.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"

namespace orvik::app::testing {

// What the screen's canvases drew at their last build, in the order they drew it: each graphic's turn.
class DrawnOrder {
 public:
  explicit DrawnOrder(const platform::CanvasSystem& canvases) {
    for (const platform::Canvas* canvas : canvases.Canvases())
      for (const platform::Canvas::DrawCommand& command : canvas->Commands()) {
        _turns.emplace(command.graphic, _drawn.size());
        _drawn.push_back(command.graphic);
      }
  }
  static constexpr std::size_t None = static_cast<std::size_t>(-1);
  // The turn `graphic` was drawn in, None when it was not drawn.
  std::size_t TurnOf(const platform::Graphic* graphic) const {
    const auto found = _turns.find(graphic);
    return found == _turns.end() ? None : found->second;
  }
  // The last turn a graphic under `node` (itself included) was drawn in, None when none was.
  std::size_t LastTurnUnder(const platform::Node& node) const {
    std::size_t last = None;
    for (std::size_t turn = 0; turn < _drawn.size(); ++turn)
      for (const platform::Node* at = &_drawn[turn]->OwnerNode(); at != nullptr; at = at->Parent())
        if (at == &node) {
          last = turn;
          break;
        }
    return last;
  }
  const std::vector<const platform::Graphic*>& Drawn() const { return _drawn; }

 private:
  std::vector<const platform::Graphic*> _drawn;
  std::unordered_map<const platform::Graphic*, std::size_t> _turns;
};

// Whether `graphic` hides what was drawn under it across its box: a plate (a sliced sprite, or a plain
// colour) drawn at its full light.
inline bool HidesWhatIsUnder(const platform::Graphic& graphic) {
  const auto* image = dynamic_cast<const platform::CanvasImage*>(&graphic);
  if (image != nullptr && image->SpriteName().empty()) return false;
  if (image != nullptr && image->Type() != platform::ImageType::Sliced) return false;
  if (image == nullptr && typeid(graphic) != typeid(platform::Graphic)) return false;
  const auto& parts = graphic.WorldMesh().parts;
  if (parts.empty()) return false;
  for (const auto& part : parts)
    for (const auto& vertex : part.mesh.vertices)
      if (vertex.color.a < 243) return false;
  return true;
}

// A tab column as the screen shows it: where its tabs stand, from its top tab down to its foot, and the
// last turn it was drawn in.
struct ShownTabColumn {
  const platform::Node* node = nullptr;
  platform::Rect at;
  std::size_t drawn = DrawnOrder::None;
};

// The tab columns the scene holds (the nodes named "TabColumn": the game's own and each panel frame's)
// that the canvases drew at their last build on the screen `screen`, each where it shows its tabs.
inline std::vector<ShownTabColumn> TabColumnsDrawn(const platform::World& world, const DrawnOrder& order,
                                                   const platform::Rect& screen) {
  std::vector<ShownTabColumn> columns;
  for (auto* rect : world.FindObjectsOfType<platform::RectTransform>()) {
    const platform::Node& node = rect->OwnerNode();
    if (node.Name() != "TabColumn" || GroupAlpha(node) < 0.5F) continue;
    const std::size_t drawn = order.LastTurnUnder(node);
    if (drawn == DrawnOrder::None) continue;
    platform::Rect at = rect->WorldBounds();
    // A frame's column shows its tabs from the first one down; what stands over the column above them
    // (the counters' row at the top right) is no part of it.
    float top = at.y;
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
      if (const platform::Node& child = node.Child(i); child.ActiveInHierarchy())
        if (const auto* part = platform::RectTransform::Find(child))
          top = std::max(top, std::min(part->WorldBounds().Top(), at.Top()));
    if (top > at.y) at.height = top - at.y;
    at = at.Intersect(screen);
    if (at.width <= 1 || at.height <= 1) continue;
    columns.push_back({&node, at, drawn});
  }
  return columns;
}

// Whether a plate drawn after the column `column` and before the turn `before` hides it all: a screen
// standing over the column's place shows no column, and a dialog over that screen no column under it.
inline bool HiddenUnder(const ShownTabColumn& column, const DrawnOrder& order, std::size_t before) {
  for (std::size_t turn = column.drawn + 1; turn < before && turn < order.Drawn().size(); ++turn) {
    const platform::Graphic& graphic = *order.Drawn()[turn];
    if (!HidesWhatIsUnder(graphic)) continue;
    const platform::Rect box = platform::RectTransform::Of(graphic.OwnerNode()).WorldBounds();
    if (box.x <= column.at.x + 1 && box.Right() >= column.at.Right() - 1 && box.y <= column.at.y + 1 &&
        box.Top() >= column.at.Top() - 1)
      return true;
  }
  return false;
}

// The fault of a dialog's plate at `at` drawn over the tab column `column`: an edge of it inside the
// column, beside the tabs. A plate that holds the column whole (a panel frame's) is left alone.
inline std::string OverTheTabColumn(const platform::Rect& at, const platform::Rect& column) {
  if (at.y >= column.Top() - 1 || at.Top() <= column.y + 1) return {};
  const bool left = at.x > column.x + 1 && at.x < column.Right() - 1;
  const bool right = at.Right() > column.x + 1 && at.Right() < column.Right() - 1;
  if (!left && !right) return {};
  const float over = left ? column.Right() - at.x : at.Right() - column.x;
  return "reaches " + std::to_string(static_cast<int>(over)) + " px over the tab column at x " +
         std::to_string(static_cast<int>(column.x));
}

// What is wrong on a screen of `size` pixels that the world `world` and its canvases `canvases` draw: each
// dialog drawn over a tab column that the screen shows, not hidden under a screen's plate, with an edge
// inside it.
inline std::vector<std::string> DialogsOverTheTabColumns(const platform::World& world,
                                                         const platform::CanvasSystem& canvases,
                                                         glm::vec2 size) {
  const platform::Rect screen{0, 0, size.x, size.y};
  const DrawnOrder order(canvases);
  const std::vector<ShownTabColumn> columns = TabColumnsDrawn(world, order, screen);
  std::vector<std::string> faults;
  if (columns.empty()) return faults;
  for (auto* plate : world.FindObjectsOfType<platform::CanvasImage>()) {
    if (!plate->IsActiveAndEnabled() || plate->SpriteName() != "dialog") continue;
    if (GroupAlpha(plate->OwnerNode()) < 0.5F) continue;
    const std::size_t drawn = order.TurnOf(plate);
    if (drawn == DrawnOrder::None) continue;
    const platform::Rect at = platform::RectTransform::Of(plate->OwnerNode()).WorldBounds();
    if (at.Empty()) continue;
    for (const ShownTabColumn& column : columns) {
      if (drawn <= column.drawn || HiddenUnder(column, order, drawn)) continue;
      if (const std::string fault = OverTheTabColumn(at, column.at); !fault.empty())
        faults.push_back("the dialog " + plate->OwnerNode().Path() + " " + fault + " (" +
                         column.node->Path() + ")");
    }
  }
  return faults;
}

// Every play test holds it before each tap and each screen it saves.
inline void ExpectNoDialogOverTheTabColumns(platform::HeadlessHost& host, const std::string& where) {
  for (const std::string& fault :
       DialogsOverTheTabColumns(host.GetWorld(), host.Canvases(), glm::vec2(host.ScreenSize())))
    ADD_FAILURE() << where << ": " << fault;
}

}  // namespace orvik::app::testing
