/*
 * Blurs a camera's image in place by passing it back and forth between two quarter-size targets,
 * which are kept from frame to frame and released on destruction. Start switches the effect off
 * when no shader is named and otherwise makes the shared material if there is none yet.
 */
#include "engine/fx/blur_effect.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/fx/image_passes.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/templates/fields.h"

namespace orvik::engine {

namespace {
std::optional<platform::Material>& Shared() {
  static std::optional<platform::Material> material;
  return material;
}
}  // namespace

BlurEffect::BlurEffect() = default;

// Defined here because the header only declares RenderTarget, and deleting the two owned targets
// needs the full type.
BlurEffect::~BlurEffect() = default;

const platform::Material* BlurEffect::SharedMaterial() { return Shared() ? &*Shared() : nullptr; }

void BlurEffect::Describe(platform::Fields<BlurEffect>& f) {
  f.Optional("iterations", &BlurEffect::iterations)
      .Optional("blurSpread", &BlurEffect::blurSpread)
      .Optional("blurShader", &BlurEffect::blurShader);
}

void BlurEffect::Start() {
  // Every shader name is drawn by the batch renderer, so only a missing one switches the blur off.
  if (blurShader.empty()) {
    SetEnabled(false);
    return;
  }
  if (!Shared()) Shared().emplace(blurShader);
}

void BlurEffect::OnDisable() { Shared().reset(); }

void BlurEffect::OnDestroy() {
  _a.reset();
  _b.reset();
}

void BlurEffect::OnRenderImage(platform::Renderer& renderer, platform::RenderTarget& image) {
  // Whole-number division: 1920x1080 becomes 480x270, and a side under 4 pixels would become 0
  // without the lower bound of 1.
  const int w = std::max(1, image.Width() / 4);
  const int h = std::max(1, image.Height() / 4);
  _lastWidth = w;
  _lastHeight = h;
  platform::RenderTarget* current = &image_passes::Temporary(_a, w, h);
  image_passes::FourTapBlit(renderer, image.Color(), *current, 1);
  // A pass must not write the target it reads, so the two swap roles. With 3 iterations the writes
  // go to _b, _a, _b, at offsets 0.5, 1.1 and 1.7 for a spread of 0.6. With none, the down-sampled
  // image is copied back.
  std::unique_ptr<platform::RenderTarget>* spare = &_b;
  for (int i = 0; i < iterations; ++i) {
    platform::RenderTarget& next = image_passes::Temporary(*spare, w, h);
    image_passes::FourTapBlit(renderer, current->Color(), next, 0.5F + static_cast<float>(i) * blurSpread);
    spare = spare == &_b ? &_a : &_b;
    current = &next;
  }
  image_passes::Copy(renderer, current->Color(), image);
}

}  // namespace orvik::engine
