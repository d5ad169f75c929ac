#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "generic/lifetime/tracked.h"
#include "platform/canvas/event_system.h"
#include "platform/image/image.h"
#include "platform/render/color.h"
#include "platform/render/draw_list.h"
#include "platform/system/outcome.h"

namespace orvik::platform {

class Canvas;
class FrameLoop;
class Graphic;
class Renderer;
class RenderTarget;
class Texture;
class World;
struct FrameTime;

// What the last update of the canvases did, for tests and benchmarks.
struct CanvasStats {
  int canvases = 0;
  int graphics = 0;       // drawn this frame
  int meshesRebuilt = 0;  // graphics whose world triangles were built again
  int listsRebuilt = 0;   // canvases whose draw list was built again
  int vertices = 0;
  int batches = 0;
};

// The canvases of one world: fits the root canvases to the screen, runs the layout queue, turns each
// canvas's tree into a cached draw list, draws the lists in sort order and hit-tests pointers for the
// event system. A draw list is rebuilt only when something in its canvas changed.
class CanvasSystem final : public generic::Tracked {
 public:
  explicit CanvasSystem(World& world);
  ~CanvasSystem();
  CanvasSystem(const CanvasSystem&) = delete;
  CanvasSystem& operator=(const CanvasSystem&) = delete;

  World& GetWorld() const { return _world; }
  glm::vec2 ScreenSize() const { return _screen; }
  void SetScreenSize(glm::vec2 size) { _screen = size; }

  // Updates the canvases after every late update of the loop, and gives the event system its clock.
  void Attach(FrameLoop& loop);
  void Detach();

  // Fits, lays out and builds every canvas of the world.
  void Update();
  // Draws the overlay canvases over what is there, in screen pixels (or the target's). World canvases
  // are built too, and drawn by the cameras that see them.
  // Only the topmost canvas that hides the whole screen behind an opaque rectangle, and those above it,
  // are drawn. On the screen, what that canvas draws up to and past its opaque rectangle and has kept
  // for two frames is drawn once into a texture and copied from it while it stays the same, so that a
  // loading screen's layers are not blended again every frame.
  void Draw(Renderer& renderer, RenderTarget* target = nullptr);
  // Draws the overlay canvases as `Draw` draws them on the screen, through `matrix` into `target`, but for
  // the graphics of `leftOut`, and always afresh: where the pictures with a graphic and without it differ
  // is what a player sees of it.
  void DrawLeavingOut(Renderer& renderer, RenderTarget& target, const glm::mat4& matrix,
                      std::span<const Graphic* const> leftOut) const;
  // Whether an overlay canvas hides the whole screen (or the target), so that nothing drawn before the
  // canvases can be seen: the world needs no clear and no drawing then.
  bool HidesScreen(RenderTarget* target = nullptr) const;
  // Whether the topmost canvas that hides the screen lets the game's frames run ahead of the presented
  // ones (see Canvas::RunsFramesAhead).
  bool FramesMayRunAhead() const;
  // Draws the canvases over `background` into an image of `size` pixels, top row first: previews,
  // screenshots and the headless host's frame capture. An error without GL.
  Outcome<Image> Capture(Renderer& renderer, glm::ivec2 size, Color background);

  // The canvases that draw on their own, lowest sort order first.
  std::vector<Canvas*> Canvases() const;
  // The node of the topmost overlay graphic that takes pointers at a screen point, or null.
  Node* Raycast(glm::vec2 screen) const;

  EventSystem& Events() { return _events; }
  const CanvasStats& Stats() const { return _stats; }

 private:
  // The picture of the leading commands of the canvas that hides the screen, and the rest of its list.
  struct Backdrop {
    std::unique_ptr<RenderTarget> target;
    const Canvas* canvas = nullptr;
    glm::vec2 size{0, 0};
    std::size_t commands = 0;              // the leading commands in the picture
    std::uint64_t build = 0;               // the canvas's build when it was drawn
    std::vector<const Texture*> textures;  // what it was drawn from
    std::uint64_t drawnAt = 0;             // the textures' latest stamp once it was drawn
    DrawList rest;                         // the commands after the picture
    std::uint64_t restVersion = UINT64_MAX;
  };

  void OnLateUpdate(const FrameTime& time);
  void Build(Canvas& canvas);
  // Draws the hiding canvas through its kept picture; false when it has none worth keeping.
  bool DrawThroughBackdrop(Renderer& renderer, const Canvas& canvas, const glm::mat4& matrix);

  World& _world;
  glm::vec2 _screen{1280, 720};
  EventSystem _events{*this};
  FrameLoop* _loop = nullptr;
  CanvasStats _stats;
  Backdrop _backdrop;
};

}  // namespace orvik::platform
