#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "generic/events/enevt.h"
#include "generic/lifetime/tracked.h"
#include "platform/image/image.h"
#include "platform/render/color.h"
#include "platform/render/draw_list.h"
#include "platform/render/geometry.h"
#include "platform/system/outcome.h"

namespace orvik::platform {

class Camera;
class Renderer;
class RenderTarget;
class World;

// What the last drawing of the world did, for tests and benchmarks.
struct WorldViewStats {
  int cameras = 0;
  int renderables = 0;
  int canvases = 0;  // world canvases drawn
};

// Draws a world through its cameras: each camera, lowest depth first, clears its viewport and draws
// the renderables and world canvases on its layers by sorting order, then far to near, into its
// render target or the screen. A camera that draws the whole of its own target clears it to its
// background, alpha included, so that what it draws can be laid over something else.
class WorldView final : public generic::Tracked {
 public:
  explicit WorldView(World& world) : _world(world) {}

  glm::vec2 ScreenSize() const { return _screen; }
  void SetScreenSize(glm::vec2 size) { _screen = size; }

  // Draws every camera at `seconds` of scaled time; cameras without a target draw into `screen`
  // (null: the window).
  void Draw(Renderer& renderer, double seconds, RenderTarget* screen = nullptr);
  // Gives the cameras the window's size, as a drawn frame does, for a frame whose world is hidden.
  void FitCameras();
  // One camera into its target or `screen`, telling the render listeners beside it before and after.
  void DrawCamera(Renderer& renderer, Camera& camera, double seconds, RenderTarget* screen = nullptr);
  // Draws the world into an image of `size` pixels, top row first: previews and tests. An error
  // without GL.
  Outcome<Image> Capture(Renderer& renderer, glm::ivec2 size, double seconds = 0,
                         Color background = colors::Black);

  const WorldViewStats& Stats() const { return _stats; }

  // Raised before the first camera of a frame's drawing and after the last, whichever view draws.
  static generic::Enevt<>& BeginFrameRendering();
  static generic::Enevt<>& EndFrameRendering();
  // Raised just before each camera draws, after the listeners beside it.
  static generic::Enevt<Camera*>& BeginCameraRendering();

 private:
  void DrawCameraContents(Renderer& renderer, Camera& camera, double seconds, RenderTarget* target,
                          Rect pixels);

  World& _world;
  glm::vec2 _screen{1280, 720};
  DrawList _list;
  WorldViewStats _stats;
};

}  // namespace orvik::platform
