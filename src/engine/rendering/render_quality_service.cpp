/*
 * Gives callers a render-quality service at any time: the one set by `SetService`, or a plain
 * fallback that only measures the screen and creates textures. The set service is not owned and
 * must outlive its use.
 */
#include "engine/rendering/render_quality_service.h"

#include <algorithm>

#include <glm/vec2.hpp>

#include "engine/orientation/screen.h"
#include "platform/render/texture.h"

namespace orvik::engine {

namespace {

class ScreenRenderQuality final : public IRenderQualityService {
 public:
  void Initialize(platform::RawImage*, platform::Node*) override {}
  std::unique_ptr<platform::RenderTarget> GetRenderTexture(int div, bool alpha) override {
    // A divisor below 1 counts as 1, which also rules out division by zero. Each side is at least
    // one pixel: 1 / 2 would otherwise round down to 0.
    div = std::max(1, div);
    return platform::RenderTarget::Create(std::max(1, ScreenWidth() / div), std::max(1, ScreenHeight() / div),
                                          alpha ? 32 : 24);
  }
  void AddCamera(platform::Camera*) override {}
  void Setup(bool) override {}
  int ScreenWidth() const override { return static_cast<int>(screen::Size().x); }
  int ScreenHeight() const override { return static_cast<int>(screen::Size().y); }
};

ScreenRenderQuality& Plain() {
  static ScreenRenderQuality plain;
  return plain;
}

IRenderQualityService*& Current() {
  static IRenderQualityService* current = nullptr;
  return current;
}

}  // namespace

// Setting null brings the plain service back, so the returned reference is valid even before any
// setup.
IRenderQualityService& render_quality::Service() { return Current() ? *Current() : Plain(); }

void render_quality::SetService(IRenderQualityService* service) { Current() = service; }

}  // namespace orvik::engine
