// Full-image passes over render targets for effects that work on a camera's finished image.
#pragma once

#include <memory>

#include "platform/render/vertex.h"

namespace orvik::platform {
class Renderer;
class RenderTarget;
class Texture;
}  // namespace orvik::platform

namespace orvik::engine::image_passes {

// Replaces `dest` with the average of four samples of `source` at (-o, -o), (-o, o), (o, o) and
// (o, -o) of its texels, o = `offset`.
void FourTapBlit(platform::Renderer& renderer, platform::Texture& source, platform::RenderTarget& dest,
                 float offset);
// Replaces `dest` with `from` weighted by 1 - `amount` plus `to` weighted by `amount` (0 to 1).
void Mix(platform::Renderer& renderer, platform::Texture& from, platform::Texture& to, float amount,
         platform::RenderTarget& dest);
// Replaces `dest` with `source`, through the batch shader's per-vertex effect.
void Copy(platform::Renderer& renderer, platform::Texture& source, platform::RenderTarget& dest,
          platform::VertexEffect effect = {});

// A target of the given size kept for reuse: `slot` is remade only when its size differs.
platform::RenderTarget& Temporary(std::unique_ptr<platform::RenderTarget>& slot, int width, int height);

}  // namespace orvik::engine::image_passes
