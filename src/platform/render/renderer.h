#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include <glm/mat4x4.hpp>

#include "platform/image/image.h"
#include "platform/render/color.h"
#include "platform/render/draw_list.h"
#include "platform/render/geometry.h"
#include "platform/render/texture.h"

namespace orvik::platform {

// What the renderer did since its counters were last reset.
struct RenderStats {
  int drawCalls = 0;
  int vertices = 0;
  int textureBinds = 0;
  int stateChanges = 0;  // blend and scissor changes
};

// Submits draw lists to GL ES 3 with one batch shader, linked in variants by texture count and blur,
// and as few state changes as the order allows.
// Without GL it still counts the draw calls it would have made, so that the logic runs headless.
class Renderer {
 public:
  // Draws through GL when `gl` is true and a context is current, and only counts otherwise.
  explicit Renderer(bool gl = GlAvailable());
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  bool HasGl() const { return _program != 0; }
  // The size of the window's framebuffer, used when no render target is given.
  void SetScreenSize(int width, int height);
  int ScreenWidth() const { return _screenWidth; }
  int ScreenHeight() const { return _screenHeight; }

  void Clear(Color color, RenderTarget* target = nullptr);
  // Draws the list with `matrix` (projection times view) into the target or the screen. The viewport
  // is in the target's pixels; an empty one covers the whole target. Clip rectangles are in vertex
  // space and become scissor boxes.
  void Draw(const DrawList& list, const glm::mat4& matrix, RenderTarget* target = nullptr,
            Rect viewport = {});

  // Copies the source's pixels over the target or the screen, one for one from the bottom left.
  void Blit(RenderTarget& source, RenderTarget* target = nullptr);

  // The target's pixels, top row first; an empty image without GL.
  Image ReadPixels(RenderTarget* target = nullptr);

  const RenderStats& Stats() const { return _stats; }
  void ResetStats() { _stats = {}; }

  // A plain white texture, used where a draw names none.
  Texture& White() { return *_white; }

 private:
  // One link of the batch shader, for a batch's texture count and whether it blurs.
  struct ProgramVariant {
    uint32_t program = 0;
    int32_t matrixLocation = -1;
    int32_t maskMapLocation = -1;
    int32_t maskBoundsLocation = -1;
  };

  void Bind(RenderTarget* target);
  // The variant for a batch, linked on first use.
  ProgramVariant& Variant(int slots, bool blur);
  // The one-texture variant of masked batches, linked on first use.
  ProgramVariant& MaskedVariant(bool blur);

  uint32_t _program = 0;  // the widest variant; non-zero once GL is in use
  std::array<ProgramVariant, kBatchTextureSlots * 2> _variants{};
  std::array<ProgramVariant, 2> _maskedVariants{};  // without and with the blur
  uint32_t _vertexArray = 0;
  uint32_t _vertexBuffer = 0;
  uint32_t _indexBuffer = 0;
  int _screenWidth = 0;
  int _screenHeight = 0;
  std::unique_ptr<Texture> _white;
  RenderStats _stats;
};

}  // namespace orvik::platform
