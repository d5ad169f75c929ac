#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/image/image.h"
#include "platform/render/geometry.h"

namespace orvik::platform {

enum class TextureFilter : uint8_t { Linear, Nearest };
enum class TextureWrap : uint8_t { Clamp, Repeat };

// A GPU texture with its size. A dynamic texture keeps its pixels in memory; changes to them are
// uploaded before the next draw. One made while no GL context exists keeps its pixels too and is
// uploaded when it is first drawn with GL, so resources may be loaded before the window opens.
class Texture {
 public:
  struct Options {
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;
    bool dynamic = false;  // keep the pixels for later changes (glyph atlases)
    // How many levels of the picture, each half the size of the one before, GL makes beside it: a
    // texture drawn smaller is read between the two nearest (trilinear), where the picture alone
    // skipped pixels and stepped at its edges. 0 keeps the picture alone; a dynamic texture keeps none.
    int mipLevels = 0;
  };
  // Levels enough for any texture: GL makes none past a single pixel.
  static constexpr int kAllMipLevels = 16;

  static std::unique_ptr<Texture> FromImage(Image image, Options options);
  static std::unique_ptr<Texture> FromImage(Image image) { return FromImage(std::move(image), Options{}); }
  static std::unique_ptr<Texture> Empty(int width, int height, Options options);
  // Paints an on-demand texture's pixels at its size.
  using Painter = std::function<Image()>;
  // A texture whose pixels are painted when it is first drawn with GL, and painted again when it is
  // drawn after it was let go, so that pictures read from files stay in memory only while something
  // shows them. The painted ones are kept under the budget of `TextureResidency`.
  static std::unique_ptr<Texture> OnDemand(int width, int height, Options options, Painter paint);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int Width() const { return _width; }
  int Height() const { return _height; }
  // The GL name, 0 when there is no GL.
  uint32_t Handle() const { return _handle; }

  // The pixels kept in memory: a dynamic texture's, or any texture's until GL has them.
  const Image* KeptPixels() const { return _pixels ? &*_pixels : nullptr; }
  bool IsOnDemand() const { return static_cast<bool>(_paint); }
  // Whether the pixels are held, by GL or in memory.
  bool Resident() const { return _handle != 0 || _pixels.has_value(); }
  // The pixels as drawn: an on-demand texture's painted now, the kept ones otherwise (empty once GL
  // has them).
  Image Painted() const;
  // Lets go of an on-demand texture's GL texture; the next draw paints it again. Others keep theirs.
  void LetGo();
  // The bytes its pixels take with their smaller levels.
  std::size_t Bytes() const;
  // The pixels of a dynamic texture (nullptr otherwise); call MarkDirty after writing.
  Image* Pixels() { return _options.dynamic && _pixels ? &*_pixels : nullptr; }
  void MarkDirty(const PixelRect& rect);
  // Makes the GL texture if it has none yet and uploads pending changes; the renderer calls this
  // before drawing with the texture.
  void Sync();

  // When the pixels last changed (an upload, or a drawing into the render target that owns the
  // texture), on one rising count for every texture of the process: what was drawn from a texture and
  // kept is stale once the texture's stamp passes the count at the time of that drawing.
  std::uint64_t ContentStamp() const { return _changed; }
  void NoteChanged() { _changed = ++gStamps; }
  static std::uint64_t LatestStamp() { return gStamps; }

 private:
  Texture() = default;
  void Allocate(const uint8_t* pixels);

  int _width = 0;
  int _height = 0;
  uint32_t _handle = 0;
  Options _options;
  std::optional<Image> _pixels;
  std::optional<PixelRect> _dirty;
  std::uint64_t _changed = 0;
  Painter _paint;
  std::uint64_t _drawnInFrame = 0;  // an on-demand texture's last frame drawn
  static inline std::uint64_t gStamps = 0;
  friend class RenderTarget;
  friend class TextureResidency;
};

// Keeps the painted on-demand textures under a budget of bytes: once painting one more passes it,
// those drawn longest ago are let go, never one drawn in the last `kFramesKept` frames, so that what a
// screen draws only now and then is not painted over and over (screens that draw more than the budget
// keep all they draw). Until the first `NextFrame` every frame is the current one.
class TextureResidency {
 public:
  static constexpr std::size_t kDefaultBudget = std::size_t{96} << 20;
  // Two seconds at 60 frames a second.
  static constexpr std::uint64_t kFramesKept = 120;
  static void SetBudget(std::size_t bytes);
  static std::size_t Budget();
  // A new frame begins: what the frames before drew may be let go.
  static void NextFrame();
  // The bytes the painted on-demand textures take.
  static std::size_t ResidentBytes();

 private:
  friend class Texture;
  static void Painted(Texture& texture);
  static void Forget(Texture& texture);
};

// A texture that can be drawn into, with the depth buffer asked for.
class RenderTarget {
 public:
  // `depthBits` 0 gives no depth buffer, 16 a 16-bit one, 24 a 24-bit one and 32 a 32-bit one; the
  // 24- and 32-bit buffers carry an 8-bit stencil, which the canvas's masks need. Other values are
  // rounded up to the next of these (above 32: 32).
  static std::unique_ptr<RenderTarget> Create(int width, int height, int depthBits = 24);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  int Width() const { return _texture->Width(); }
  int Height() const { return _texture->Height(); }
  Texture& Color() { return *_texture; }
  uint32_t Framebuffer() const { return _framebuffer; }
  // The bits of the depth buffer, 0, 16, 24 or 32; whether it has a stencil follows from them.
  int DepthBits() const { return _depthBits; }
  bool HasStencil() const { return _depthBits >= 24; }
  // A name for logs and for telling targets apart; empty by default.
  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  // Tells GL that the contents are no longer needed, so that it need not keep them.
  void DiscardContents();

 private:
  RenderTarget() = default;
  std::unique_ptr<Texture> _texture;
  uint32_t _framebuffer = 0;
  uint32_t _depthStencil = 0;
  int _depthBits = 24;
  std::string _name;
};

// Whether a GL context is current on this thread; the window sets it.
bool GlAvailable();
void SetGlAvailable(bool available);

}  // namespace orvik::platform
