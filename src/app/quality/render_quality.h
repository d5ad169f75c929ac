#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "generic/enums/enums.h"
#include "generic/lifetime/ref.h"

namespace orvik::platform {
class Camera;
class Node;
class RawImage;
class RenderTarget;
}  // namespace orvik::platform

namespace orvik::engine {
class IRenderQualityService;
}

namespace orvik::app {

// The shell's own quality scale, apart from the device quality levels.
ORVIK_ENUM(QualityLevel, std::int32_t, VeryLow = 0, Low = 1, Normal = 2, High = 3)

// The shell's quality switch: the target frame rate and the fixed-DPI resolution factor by level, and
// the path that routes the registered cameras into an off-screen texture shown by a raw image when
// the level asks for a reduced target. The game runs at VeryLow, which renders at the screen's own
// size and the display's top rate.
class RenderQuality {
 public:
  static inline QualityLevel Level = QualityLevel::VeryLow;
  static inline bool RenderNPOT = false;
  static inline bool UseRenderTexture = false;

  // Applies the level to the screen as reported, the display's top rate and the orientation.
  static void Setup(bool force);
  // Applies the level for a screen and a display refresh rate (0 when the display lists none).
  // Without `force` nothing is done while the level and the screen size are those of the last call.
  static void Setup(bool force, int screenWidth, int screenHeight, int screenRate, bool portrait);

  // The image that shows the render texture and the object that holds it; the root is shown only
  // while a texture is in use.
  static void Initialize(platform::RawImage* render, platform::Node* root);
  static void AddCamera(platform::Camera* camera);
  // A new texture of the screen's size over `div`, named "RenderTexture:RenderQuality".
  static std::unique_ptr<platform::RenderTarget> GetRenderTexture(int div, bool alpha);
  // Gives the texture in use to every registered camera that draws elsewhere.
  static void SetRenderTextures();
  static void DiscardRenderTexture();
  static platform::RenderTarget* RenderTexture();
  // The texture's size while one is in use, else the screen's.
  static int Width();
  static int Height();

  static int TargetFrameRate() { return _targetFrameRate; }
  static float FixedDpiFactor() { return _fixedDpiFactor; }
  // The screen in pixels now, whether or not a texture is in use.
  static int ScreenWidth();
  static int ScreenHeight();
  // Whether a reduced render target would be used at the last Setup.
  static bool Reduced() { return _reduced; }
  static bool RootActive() { return _rootActive; }
  // The engine's view of this service, to be handed to `engine::render_quality::SetService`.
  static engine::IRenderQualityService& Service();
  static void Reset();

 private:
  static void ReleaseTexture();
  static std::unique_ptr<platform::RenderTarget>& Texture();

  static inline int _width = -1;
  static inline int _height = -1;
  static inline QualityLevel _lastLevel = QualityLevel::VeryLow;
  static inline int _targetFrameRate = 60;
  static inline float _fixedDpiFactor = 1.0F;
  static inline bool _reduced = false;
  static inline generic::Ref<platform::RawImage> _render;
  static inline generic::Ref<platform::Node> _root;
  static inline bool _rootActive = false;
  static inline std::vector<generic::Ref<platform::Camera>> _cameras;
};

}  // namespace orvik::app
