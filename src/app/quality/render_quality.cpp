/*
 * Turns the quality level into a target frame rate, a resolution factor and, when a smaller target
 * is called for, an off-screen texture that the registered cameras draw into and a raw image
 * shows. Setup drives it: it compares the screen and level with the last call, decides whether to
 * reduce, then creates or releases the texture, toggles the root node and hands the texture to the
 * cameras. All state is static, so the process has a single set of it. Initialize should come
 * before Setup, because the image receives its texture only when Setup creates one; AddCamera may
 * come at any time.
 */
#include "app/quality/render_quality.h"

#include <algorithm>

#include "engine/device/quality_selector.h"
#include "engine/orientation/orientation.h"
#include "engine/orientation/screen.h"
#include "engine/rendering/render_quality_service.h"
#include "platform/canvas/image_graphic.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/world/camera.h"
#include "platform/world/kept_state.h"

namespace orvik::app {

namespace {

// Holds no state of its own: each call goes to the static functions, so the engine can reach them
// through its interface.
class EngineService final : public engine::IRenderQualityService {
 public:
  void Initialize(platform::RawImage* render, platform::Node* root) override {
    RenderQuality::Initialize(render, root);
  }
  std::unique_ptr<platform::RenderTarget> GetRenderTexture(int div, bool alpha) override {
    return RenderQuality::GetRenderTexture(div, alpha);
  }
  void AddCamera(platform::Camera* camera) override { RenderQuality::AddCamera(camera); }
  void Setup(bool force) override { RenderQuality::Setup(force); }
  int ScreenWidth() const override { return RenderQuality::ScreenWidth(); }
  int ScreenHeight() const override { return RenderQuality::ScreenHeight(); }
};

}  // namespace

// The header only forward-declares RenderTarget, and destroying a unique_ptr needs the full type,
// so the owning pointer lives in this function and is made on first use.
std::unique_ptr<platform::RenderTarget>& RenderQuality::Texture() {
  static std::unique_ptr<platform::RenderTarget> texture;
  return texture;
}

platform::RenderTarget* RenderQuality::RenderTexture() { return Texture().get(); }

engine::IRenderQualityService& RenderQuality::Service() {
  static EngineService service;
  return service;
}

void RenderQuality::Reset() {
  Level = QualityLevel::VeryLow;
  RenderNPOT = false;
  UseRenderTexture = false;
  _width = _height = -1;
  _lastLevel = QualityLevel::VeryLow;
  _targetFrameRate = 60;
  _fixedDpiFactor = 1.0F;
  _reduced = false;
  // Must run before the image and the cameras are forgotten below, since it detaches the texture
  // from them.
  ReleaseTexture();
  _render = {};
  _root = {};
  _rootActive = false;
  _cameras.clear();
}

int RenderQuality::ScreenWidth() { return static_cast<int>(engine::screen::Size().x); }

int RenderQuality::ScreenHeight() { return static_cast<int>(engine::screen::Size().y); }

int RenderQuality::Width() { return Texture() ? Texture()->Width() : ScreenWidth(); }

int RenderQuality::Height() { return Texture() ? Texture()->Height() : ScreenHeight(); }

void RenderQuality::Setup(bool force) {
  Setup(force, ScreenWidth(), ScreenHeight(), engine::QualitySettingsSelector::GetScreenRate(true),
        engine::OR::Portrait());
}

void RenderQuality::Setup(bool force, int screenWidth, int screenHeight, int screenRate, bool portrait) {
  // The refresh rate, the orientation and the two flags are not compared, so a change in those
  // alone takes effect only with force. The -1 sizes set at the start and by Reset let the first
  // real size through.
  if (!force && Level == _lastLevel && screenWidth == _width && screenHeight == _height) return;
  const platform::RenderTarget* before = Texture().get();
  _width = screenWidth;
  _height = screenHeight;
  _lastLevel = Level;
  if (force) {
    // Only a forced run refreshes the frame rate and the factor. Low halves the raw rate, rounding
    // up, while the other levels start from at least 60. A 144 Hz display gives 72 at Low, 72 at
    // Normal and 144 otherwise; a 90 Hz one gives 45, 90 and 90, as Normal halves only from 120
    // up.
    int c = screenRate;
    int e = c > 60 ? c : 60;
    if (Level == QualityLevel::Low) {
      _targetFrameRate = (c + 1) / 2;
    } else if (Level == QualityLevel::Normal && e >= 120) {
      _targetFrameRate = e / 2;
    } else {
      _targetFrameRate = e;
    }
    _fixedDpiFactor = Level == QualityLevel::Low ? 0.21F : Level == QualityLevel::Normal ? 0.3F : 1.0F;
    platform::QualitySettings::SetVSyncCount(0);
  }
  int w = screenWidth;
  int h = screenHeight;
  // VeryLow, High and landscape skip this block, keep the screen's size and so count as not
  // reduced.
  if (UseRenderTexture && (Level == QualityLevel::Low || Level == QualityLevel::Normal) && portrait) {
    if (!RenderNPOT) {
      // Narrower screens keep their size here, and so get no texture.
      if (w >= 751) {
        w = 512;
        h = 1024;
      }
    } else if (w >= 1440) {
      w /= 2;
      h /= 2;
    } else if (w >= 1080) {
      // A 1080 by 1920 screen becomes 720 by 1280, whereas one 1440 wide is halved by the branch
      // above and one 720 wide is left alone.
      w = static_cast<int>(static_cast<float>(w) * 0.6666667F);
      h = static_cast<int>(static_cast<float>(h) * 0.6666667F);
    }
  }
  _reduced = w != screenWidth || h != screenHeight;
  if (!_reduced) {
    ReleaseTexture();
    if (_rootActive) {
      if (platform::Node* root = _root.Get()) root->SetActive(false);
      _rootActive = false;
    }
  } else {
    // The reduced size only decides that a texture is used; the texture itself is the screen's size.
    if (!Texture() || force || Texture()->Width() != ScreenWidth() || Texture()->Height() != ScreenHeight()) {
      // Releasing first takes the old texture away from the cameras and the image, and avoids
      // holding two screen-sized textures at once.
      ReleaseTexture();
      Texture() = GetRenderTexture(1, true);
      if (platform::RawImage* render = _render.Get()) {
        render->SetTexture(&Texture()->Color());
        render->SetFlipped(true);
      }
    }
    if (!_rootActive) {
      if (platform::Node* root = _root.Get()) root->SetActive(true);
      _rootActive = true;
    }
  }
  if (Texture().get() != before || force) SetRenderTextures();
}

void RenderQuality::ReleaseTexture() {
  if (!Texture()) return;
  // Nothing may keep drawing into or showing a texture that goes.
  for (const auto& held : _cameras)
    if (platform::Camera* camera = held.Get(); camera && camera->TargetTexture() == Texture().get())
      camera->SetTargetTexture(nullptr);
  // An image that meanwhile shows some other texture is left as it is.
  if (platform::RawImage* render = _render.Get(); render && render->GetTexture() == &Texture()->Color())
    render->SetTexture(nullptr);
  if (!Texture()->Name().empty()) {
    Texture()->DiscardContents();
    Texture()->SetName({});
  }
  Texture().reset();
}

std::unique_ptr<platform::RenderTarget> RenderQuality::GetRenderTexture(int div, bool alpha) {
  // A divisor below 1 counts as 1, which also rules out a division by zero, and each side stays at
  // least 1 pixel. The caller owns the result; the texture in use is not touched.
  div = std::max(1, div);
  auto texture = platform::RenderTarget::Create(std::max(1, ScreenWidth() / div),
                                                std::max(1, ScreenHeight() / div), alpha ? 32 : 24);
  texture->SetName("RenderTexture:RenderQuality");
  return texture;
}

void RenderQuality::SetRenderTextures() {
  // Without a texture the cameras keep their targets; taking a target away is the work of
  // ReleaseTexture.
  if (!Texture()) return;
  for (const auto& held : _cameras)
    if (platform::Camera* camera = held.Get(); camera && camera->TargetTexture() != Texture().get())
      camera->SetTargetTexture(Texture().get());
}

void RenderQuality::AddCamera(platform::Camera* camera) {
  if (camera == nullptr) return;
  generic::Ref<platform::Camera> held(camera);
  // A camera added twice is held once. Entries stay until Reset, so the loops over this list skip
  // those that no longer yield a camera.
  if (std::find(_cameras.begin(), _cameras.end(), held) == _cameras.end()) _cameras.push_back(held);
  SetRenderTextures();
}

void RenderQuality::Initialize(platform::RawImage* render, platform::Node* root) {
  _render = generic::Ref<platform::RawImage>(render);
  _root = generic::Ref<platform::Node>(root);
  // Starts from the node's real state, so that Setup toggles it only when that state has to
  // change.
  if (root != nullptr) _rootActive = root->ActiveSelf();
}

void RenderQuality::DiscardRenderTexture() {
  // Drops the contents only: the texture, its name and its users stay, unlike in ReleaseTexture.
  if (Texture()) Texture()->DiscardContents();
}

}  // namespace orvik::app
