#include "engine/fx/image_passes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/mat4x4.hpp>

#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace orvik::engine::image_passes {

namespace {

// One list for every pass: passes run on the main thread, one at a time, and allocate nothing once
// the list has grown to a few quads.
platform::DrawList& PassList() {
  static platform::DrawList list;
  list.Clear();
  return list;
}

// A quad over the whole target, in clip space, sampling the source shifted by `shift` in its own
// texture coordinates.
void AddWhole(platform::DrawList& list, platform::Texture& source, glm::vec2 shift, platform::Rgba8 color,
              platform::VertexEffect effect) {
  list.AddRect(&source, platform::BlendMode::Accumulate, {-1, -1, 2, 2}, {shift.x, shift.y, 1, 1}, color,
               effect);
}

}  // namespace

void FourTapBlit(platform::Renderer& renderer, platform::Texture& source, platform::RenderTarget& dest,
                 float offset) {
  const glm::vec2 texel(1.0F / static_cast<float>(source.Width()),
                        1.0F / static_cast<float>(source.Height()));
  platform::DrawList& list = PassList();
  // A quarter of each tap, summed, is their average, for colour and alpha alike.
  const platform::Rgba8 quarter{64, 64, 64, 64};
  for (glm::vec2 tap : {glm::vec2(-1, -1), glm::vec2(-1, 1), glm::vec2(1, 1), glm::vec2(1, -1)})
    AddWhole(list, source, tap * offset * texel, quarter, {});
  renderer.Clear({0, 0, 0, 0}, &dest);
  renderer.Draw(list, glm::mat4(1), &dest);
}

void Mix(platform::Renderer& renderer, platform::Texture& from, platform::Texture& to, float amount,
         platform::RenderTarget& dest) {
  // The two weights are whole steps of a byte that sum to exactly one, so a still image stays as it is.
  const auto toWeight = static_cast<std::uint8_t>(std::lround(std::clamp(amount, 0.0F, 1.0F) * 255.0F));
  const auto fromWeight = static_cast<std::uint8_t>(255 - toWeight);
  platform::DrawList& list = PassList();
  AddWhole(list, from, {0, 0}, {fromWeight, fromWeight, fromWeight, fromWeight}, {});
  AddWhole(list, to, {0, 0}, {toWeight, toWeight, toWeight, toWeight}, {});
  renderer.Clear({0, 0, 0, 0}, &dest);
  renderer.Draw(list, glm::mat4(1), &dest);
}

void Copy(platform::Renderer& renderer, platform::Texture& source, platform::RenderTarget& dest,
          platform::VertexEffect effect) {
  platform::DrawList& list = PassList();
  AddWhole(list, source, {0, 0}, {255, 255, 255, 255}, effect);
  renderer.Clear({0, 0, 0, 0}, &dest);
  renderer.Draw(list, glm::mat4(1), &dest);
}

platform::RenderTarget& Temporary(std::unique_ptr<platform::RenderTarget>& slot, int width, int height) {
  if (!slot || slot->Width() != width || slot->Height() != height)
    slot = platform::RenderTarget::Create(width, height);
  return *slot;
}

}  // namespace orvik::engine::image_passes
