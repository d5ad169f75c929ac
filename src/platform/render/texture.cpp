/*
 * Creates, uploads and frees GL textures and the framebuffers that draw into them, and holds
 * on-demand pictures to a memory budget. Pixels reach GL through Allocate, either at creation or,
 * for textures made without a context or painted on demand, in the first Sync that finds one. Sync
 * also sends the changed rows of dynamic textures and stamps the frame in which an on-demand
 * texture was drawn. The residency list reads those stamps to choose which painted textures to
 * delete, so none grows old enough to go unless NextFrame advances the count.
 */
#include "platform/render/texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

namespace orvik::platform {
namespace {
thread_local bool gGlAvailable = false;

// The on-demand textures, painted or not, and what the painted ones take.
struct Residency {
  // Not owned: OnDemand adds the pointer and the texture's destructor takes it out through Forget,
  // which keeps the scan in Painted off destroyed textures.
  std::vector<Texture*> textures;
  std::size_t budget = TextureResidency::kDefaultBudget;
  // Rises by Bytes() after a paint and falls by the same sum in LetGo, which balances because size
  // and options stay as they were at creation.
  std::size_t bytes = 0;
  std::uint64_t frame = 0;
};

// Never destroyed: textures owned by other statics may outlive it at the process's exit.
Residency& R() {
  static auto* residency = new Residency();
  return *residency;
}

}  // namespace

bool GlAvailable() { return gGlAvailable; }
void SetGlAvailable(bool available) { gGlAvailable = available; }

std::unique_ptr<Texture> Texture::FromImage(Image image, Options options) {
  std::unique_ptr<Texture> texture(new Texture());
  texture->_width = image.Width();
  texture->_height = image.Height();
  texture->_options = options;
  // Without GL, Allocate returns at once and the kept pixels wait for Sync. They are read from the
  // member because `image` has been moved from.
  if (options.dynamic || !GlAvailable()) {
    texture->_pixels = std::move(image);
    texture->Allocate(texture->_pixels->Data());
  } else {
    texture->Allocate(image.Data());
  }
  return texture;
}

std::unique_ptr<Texture> Texture::Empty(int width, int height, Options options) {
  return FromImage(Image(width, height), options);
}

std::unique_ptr<Texture> Texture::OnDemand(int width, int height, Options options, Painter paint) {
  std::unique_ptr<Texture> texture(new Texture());
  texture->_width = width;
  texture->_height = height;
  options.dynamic = false;
  texture->_options = options;
  texture->_paint = std::move(paint);
  R().textures.push_back(texture.get());
  return texture;
}

Image Texture::Painted() const {
  if (_paint) return _paint();
  return _pixels ? *_pixels : Image();
}

// Four bytes a pixel, with each side halved per level but never below 1. A 4 by 2 texture with
// mipLevels 16 adds 32, 8 and 4 bytes, 44 in all, and stops at the 1 by 1 level.
std::size_t Texture::Bytes() const {
  const int levels = _options.dynamic ? 0 : _options.mipLevels;
  std::size_t bytes = 0;
  for (int level = 0; level <= levels; ++level) {
    bytes += static_cast<std::size_t>(std::max(_width >> level, 1)) * std::max(_height >> level, 1) * 4;
    if ((_width >> level) <= 1 && (_height >> level) <= 1) break;
  }
  return bytes;
}

// Zeroing the handle makes the next Sync paint again, and makes a second call return early, so the
// bytes are subtracted once.
void Texture::LetGo() {
  if (!_paint || _handle == 0) return;
  if (GlAvailable()) {
    GLuint name = _handle;
    glDeleteTextures(1, &name);
  }
  _handle = 0;
  R().bytes -= Bytes();
}

void TextureResidency::SetBudget(std::size_t bytes) { R().budget = bytes; }
std::size_t TextureResidency::Budget() { return R().budget; }
void TextureResidency::NextFrame() { ++R().frame; }
std::size_t TextureResidency::ResidentBytes() { return R().bytes; }

void TextureResidency::Painted(Texture& texture) {
  Residency& r = R();
  r.bytes += texture.Bytes();
  // Each pass lets go of the texture drawn longest ago, until the total fits or none qualifies.
  // One last drawn in frame 10 is skipped while 10 + 120 > frame, so it can go from frame 130 on.
  // The one just painted carries the current frame and stays.
  while (r.bytes > r.budget) {
    Texture* oldest = nullptr;
    for (Texture* other : r.textures) {
      if (other->_handle == 0 || other->_drawnInFrame + TextureResidency::kFramesKept > r.frame) continue;
      if (oldest == nullptr || other->_drawnInFrame < oldest->_drawnInFrame) oldest = other;
    }
    if (oldest == nullptr) break;
    oldest->LetGo();
  }
}

void TextureResidency::Forget(Texture& texture) {
  texture.LetGo();
  std::erase(R().textures, &texture);
}

void Texture::Allocate(const uint8_t* pixels) {
  if (!GlAvailable()) return;
  GLuint name = 0;
  glGenTextures(1, &name);
  _handle = name;
  glBindTexture(GL_TEXTURE_2D, name);
  const bool linear = _options.filter == TextureFilter::Linear;
  GLint filter = linear ? GL_LINEAR : GL_NEAREST;
  GLint wrap = _options.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  // Levels are made from the picture once; a texture whose pixels change later, or that is drawn into,
  // keeps the picture alone.
  const bool levels = _options.mipLevels > 0 && !_options.dynamic && pixels != nullptr;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  levels ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels ? _options.mipLevels : 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  if (levels) glGenerateMipmap(GL_TEXTURE_2D);
}

Texture::~Texture() {
  // Forget leaves the handle at 0, so the deletion below is skipped for an on-demand texture.
  if (_paint) TextureResidency::Forget(*this);
  if (_handle != 0 && GlAvailable()) {
    GLuint name = _handle;
    glDeleteTextures(1, &name);
  }
}

void Texture::MarkDirty(const PixelRect& rect) {
  if (!_options.dynamic || !_pixels) return;
  NoteChanged();
  if (!_dirty) {
    _dirty = rect;
    return;
  }
  // Grows the pending rectangle to cover both: x 2, y 3, size 4 by 5 joined with x 10, y 1, size 2
  // by 2 gives x 2, y 1, size 10 by 7.
  int x0 = std::min(_dirty->x, rect.x), y0 = std::min(_dirty->y, rect.y);
  int x1 = std::max(_dirty->Right(), rect.Right()), y1 = std::max(_dirty->Bottom(), rect.Bottom());
  _dirty = PixelRect{x0, y0, x1 - x0, y1 - y0};
}

void Texture::Sync() {
  if (_paint) {
    // Stamped even when already painted, since letting go is decided by the last draw and not the
    // last paint.
    _drawnInFrame = R().frame;
    if (_handle != 0 || !GlAvailable()) return;
    Image image = _paint();
    // A painter that gives another size leaves the texture clear rather than read past its pixels.
    if (image.Width() != _width || image.Height() != _height) image = Image(_width, _height);
    Allocate(image.Data());
    NoteChanged();
    TextureResidency::Painted(*this);
    return;
  }
  // The whole picture goes up here, which covers any pending rectangle; a texture that isn't
  // dynamic then drops its copy.
  if (_handle == 0 && _pixels && GlAvailable()) {
    Allocate(_pixels->Data());
    _dirty.reset();
    if (!_options.dynamic) _pixels.reset();
    return;
  }
  if (!_dirty || !_pixels) return;
  if (_handle != 0) {
    // Whole rows keep the upload a single contiguous copy.
    int y0 = std::clamp(_dirty->y, 0, _height), y1 = std::clamp(_dirty->Bottom(), 0, _height);
    if (y1 > y0) {
      glBindTexture(GL_TEXTURE_2D, _handle);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, _width, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE,
                      _pixels->Data() + static_cast<size_t>(y0) * _width * 4);
      NoteChanged();
    }
  }
  _dirty.reset();
}

std::unique_ptr<RenderTarget> RenderTarget::Create(int width, int height, int depthBits) {
  std::unique_ptr<RenderTarget> target(new RenderTarget());
  // Rounds up to a supported depth: 10 becomes 16, 20 becomes 24, 40 becomes 32, and negatives
  // become 0.
  target->_depthBits = depthBits <= 0 ? 0 : depthBits <= 16 ? 16 : depthBits <= 24 ? 24 : 32;
  target->_texture.reset(new Texture());
  target->_texture->_width = width;
  target->_texture->_height = height;
  // Null reserves storage without filling it, so the contents are undefined until something is
  // drawn or cleared.
  target->_texture->Allocate(nullptr);
  if (!GlAvailable()) return target;
  GLuint framebuffer = 0, depth = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->_texture->Handle(), 0);
  if (target->_depthBits > 0) {
    GLenum format = target->_depthBits == 16   ? GL_DEPTH_COMPONENT16
                    : target->_depthBits == 24 ? GL_DEPTH24_STENCIL8
                                               : GL_DEPTH32F_STENCIL8;
    GLenum attachment = target->HasStencil() ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, depth);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  target->_framebuffer = framebuffer;
  target->_depthStencil = depth;
  return target;
}

void RenderTarget::DiscardContents() {
  if (!GlAvailable() || _framebuffer == 0) return;
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  const GLenum depth = HasStencil() ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
  const GLenum attachments[] = {GL_COLOR_ATTACHMENT0, depth};
  glInvalidateFramebuffer(GL_FRAMEBUFFER, _depthBits > 0 ? 2 : 1, attachments);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Frees the framebuffer and depth buffer; the colour texture follows through its own destructor.
RenderTarget::~RenderTarget() {
  if (!GlAvailable()) return;
  if (_framebuffer != 0) {
    GLuint name = _framebuffer;
    glDeleteFramebuffers(1, &name);
  }
  if (_depthStencil != 0) {
    GLuint name = _depthStencil;
    glDeleteRenderbuffers(1, &name);
  }
}

}  // namespace orvik::platform
