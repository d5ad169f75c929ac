/*
 * Asks the current GL context for its names, limits and features, then tests a table of
 * render-target formats by building a tiny framebuffer for each. The tests judge success by the GL
 * error flag, so QueryGraphics empties that flag before it starts and again when it ends. Without
 * a context it returns the default facts untouched.
 */
#include "platform/render/graphics_facts.h"

#include <cstdio>

#include <epoxy/gl.h>

#include "platform/render/texture.h"

namespace orvik::platform {
namespace {

std::string Text(GLenum name) {
  // glGetString gives null on an error, and a std::string must not be built from null.
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  return text ? text : "";
}

int Integer(GLenum name) {
  // A name the context does not know leaves this at 0, so an unsupported limit reads as zero.
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

// Whether a colour renderbuffer of `format` makes a complete framebuffer.
bool CanDrawInto(GLenum format, GLenum attachment) {
  GLuint framebuffer = 0, buffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glGenRenderbuffers(1, &buffer);
  glBindRenderbuffer(GL_RENDERBUFFER, buffer);
  glRenderbufferStorage(GL_RENDERBUFFER, format, 4, 4);
  // Storage of an unsupported format raises an error; attaching the buffer is then pointless and
  // the format counts as refused.
  bool ok = glGetError() == GL_NO_ERROR;
  if (ok) {
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  // Leaves the default framebuffer and no renderbuffer bound, whatever was bound before the call.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glDeleteRenderbuffers(1, &buffer);
  glDeleteFramebuffers(1, &framebuffer);
  return ok;
}

}  // namespace

GraphicsFacts QueryGraphics() {
  GraphicsFacts facts;
  if (!GlAvailable()) return facts;
  // An error left by earlier GL calls would otherwise be blamed on the first format tested.
  while (glGetError() != GL_NO_ERROR) {
  }
  facts.name = Text(GL_RENDERER);
  facts.vendor = Text(GL_VENDOR);
  facts.version = Text(GL_VERSION);
  int major = 0, minor = 0;
  // The first pattern skips leading words, as in "OpenGL ES GLSL ES 3.20", which gives 3 and 20
  // and so level 32. It needs at least one non-digit, so a bare "4.60" falls to the second pattern
  // and gives 46. If neither matches, the level stays 0.
  if (std::sscanf(Text(GL_SHADING_LANGUAGE_VERSION).c_str(), "%*[^0-9]%d.%d", &major, &minor) == 2 ||
      std::sscanf(Text(GL_SHADING_LANGUAGE_VERSION).c_str(), "%d.%d", &major, &minor) == 2)
    facts.shaderLevel = major * 10 + minor / 10;
  facts.maxTextureSize = Integer(GL_MAX_TEXTURE_SIZE);
  // Every version of the API this renderer needs samples and repeats textures of any size.
  facts.npotSupport = true;
  facts.renderTargetCount = Integer(GL_MAX_DRAW_BUFFERS);
  facts.supports3DTextures = Integer(GL_MAX_3D_TEXTURE_SIZE) > 0;
  // Compute shaders are core from desktop GL 4.3 and from ES 3.1.
  facts.supportsComputeShaders = epoxy_is_desktop_gl() ? epoxy_gl_version() >= 43 : epoxy_gl_version() >= 31;
  facts.supportsInstancing = true;
  struct Format {
    const char* name;
    GLenum format;
    GLenum attachment;
  };
  const Format formats[] = {
      {"ARGB32", GL_RGBA8, GL_COLOR_ATTACHMENT0},
      {"RGB565", GL_RGB565, GL_COLOR_ATTACHMENT0},
      {"ARGB4444", GL_RGBA4, GL_COLOR_ATTACHMENT0},
      {"ARGB1555", GL_RGB5_A1, GL_COLOR_ATTACHMENT0},
      {"ARGB2101010", GL_RGB10_A2, GL_COLOR_ATTACHMENT0},
      {"R8", GL_R8, GL_COLOR_ATTACHMENT0},
      {"RG16", GL_RG8, GL_COLOR_ATTACHMENT0},
      {"Depth", GL_DEPTH_COMPONENT16, GL_DEPTH_ATTACHMENT},
  };
  for (const Format& format : formats) {
    if (CanDrawInto(format.format, format.attachment)) facts.renderTargetFormats.emplace_back(format.name);
  }
  while (glGetError() != GL_NO_ERROR) {
  }
  return facts;
}

}  // namespace orvik::platform
