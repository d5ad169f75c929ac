/*
 * Draws batched triangle lists with GL, using shader variants generated from text for the texture
 * count, blur and mask each batch needs. Draw uploads the list's vertices and indices, then walks
 * the batches in order and changes scissor, blend, program and textures only where they differ
 * from the batch before. Programs are linked on first use and kept until the renderer is
 * destroyed; recorded ones can be linked early through the warm-up queue. Without GL, drawing
 * merely updates the counters and reading back gives an empty image. The GL calls need the context
 * current on the calling thread.
 */
#include "platform/render/renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/graphics_state.h"
#include "platform/render/texture.h"

namespace orvik::platform {
namespace {

// The effect is passed flat, because its slot number and amounts must reach the fragment shader
// without interpolation. The attribute locations match those set up in the Renderer constructor.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_effect;
uniform mat4 u_matrix;
out highp vec2 v_uv;
out vec4 v_color;
flat out vec4 v_effect;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_effect = a_effect;
  gl_Position = u_matrix * vec4(a_position, 1.0);
}
)";

// The batch fragment shader for a batch of `slots` textures, with or without the blur. Texture arrays
// may only be indexed by constants in GLSL ES 3.00, hence the chain of branches; a software rasteriser
// runs every branch of it for every pixel, masked, so each batch gets the shortest chain that serves
// it, and only batches that blur pay for the blur's seventeen taps.
// A masked variant also multiplies each fragment's alpha by the mask texture's, sampled where the
// batch's map takes the fragment's texture coordinate.
std::string FragmentShader(int slots, bool blur, bool masked) {
  std::string count = std::to_string(slots);
  std::string last = std::to_string(slots - 1);
  std::string source = R"(#version 300 es
precision mediump float;
uniform sampler2D u_textures[)" +
                       count + R"(];
)";
  if (masked)
    source += "uniform sampler2D u_mask;\nuniform highp vec4 u_maskMap;\nuniform highp vec4 u_maskBounds;\n";
  source += R"(
in highp vec2 v_uv;
in vec4 v_color;
flat in vec4 v_effect;
out vec4 o_color;

vec4 Fetch(int slot, highp vec2 uv) {
)";
  // The last slot gets no test and serves as the final return. Three slots give two branches and
  // then a plain read of texture 2, while one slot gives no branch at all and ignores the slot
  // number.
  for (int slot = 0; slot + 1 < slots; ++slot) {
    std::string n = std::to_string(slot);
    source += "  if (slot == " + n + ") return texture(u_textures[" + n + "], uv);\n";
  }
  source += "  return texture(u_textures[" + last + "], uv);\n}\n";
  if (blur) {
    // Gives the size of one texel, so that the blur radius is measured in texels of the sampled
    // texture. It repeats the branch chain because the array needs constant indices here too.
    source += "\nhighp vec2 Texel(int slot) {\n";
    for (int slot = 0; slot + 1 < slots; ++slot) {
      std::string n = std::to_string(slot);
      source += "  if (slot == " + n + ") return 1.0 / vec2(textureSize(u_textures[" + n + "], 0));\n";
    }
    source += "  return 1.0 / vec2(textureSize(u_textures[" + last + "], 0));\n}\n";
    source += R"(
vec4 Premultiplied(int slot, highp vec2 uv) {
  vec4 c = Fetch(slot, uv);
  return vec4(c.rgb * c.a, c.a);
}
)";
  }
  source += R"(
void main() {
  int slot = int(v_effect.w + 0.5);
  vec4 c;
)";
  // The radius arrives in sixteenths, so a byte of 40 means 2.5 texels. The weights add up to one:
  // 0.16 for the centre, 8 * 0.065 for the inner ring and 8 * 0.04 for the outer, so a flat area
  // keeps its colour. Vertices with a zero radius take the single-sample path even in a blurring
  // variant.
  if (blur) {
    source += R"(  float radius = v_effect.z / 16.0;
  if (radius > 0.0) {
    // Two rings of a Gaussian-like kernel, summed in premultiplied alpha so edges do not darken.
    highp vec2 d = Texel(slot) * radius;
    vec4 sum = Premultiplied(slot, v_uv) * 0.16;
    highp vec2 dirs[8] = vec2[8](vec2(1, 0), vec2(-1, 0), vec2(0, 1), vec2(0, -1),
                                 vec2(0.7071, 0.7071), vec2(-0.7071, 0.7071), vec2(0.7071, -0.7071),
                                 vec2(-0.7071, -0.7071));
    for (int i = 0; i < 8; ++i) {
      sum += Premultiplied(slot, v_uv + dirs[i] * d * 0.5) * 0.065;
      sum += Premultiplied(slot, v_uv + dirs[i] * d) * 0.04;
    }
    c = sum.a > 0.0 ? vec4(sum.rgb / sum.a, sum.a) : vec4(0.0);
  } else {
    c = Fetch(slot, v_uv);
  }
)";
  } else {
    source += "  c = Fetch(slot, v_uv);\n";
  }
  // The two steps give 1 inside the mask's bounds, edges included, and 0 outside, so a fragment
  // beyond the mask turns fully transparent instead of picking up the texture's edge or a repeat.
  if (masked)
    source += R"(  highp vec2 m = v_uv * u_maskMap.xy + u_maskMap.zw;
  vec2 inside = step(u_maskBounds.xy, m) * step(m, u_maskBounds.zw);
  c.a *= texture(u_mask, m).a * inside.x * inside.y;
)";
  // The effect attribute holds raw bytes from 0 to 255, hence the divisions. Grey comes before the
  // flash, so a full flash ends in white whatever the desaturation.
  source +=
      R"(  // Effects come after the tint, so that tinted sprites and coloured text grey out and flash too.
  c *= v_color;
  float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  c.rgb = mix(c.rgb, vec3(grey), v_effect.x / 255.0);
  c.rgb = mix(c.rgb, vec3(1.0), v_effect.y / 255.0);
  o_color = c;
}
)";
  return source;
}

// Returns a shader the caller must delete, or throws with the driver's log after deleting it.
GLuint Compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string("The batch shader does not compile: ") + log);
  }
  return shader;
}

void ApplyBlend(BlendMode blend) {
  switch (blend) {
    case BlendMode::Alpha:
      // Alpha has its own factors so that coverage builds up correctly in a render target: 0.5
      // over 0.5 gives 0.75, where the colour factors would give 0.5.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Additive:
      // Adds light but leaves the target's alpha as it was.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      break;
    case BlendMode::Multiply:
      glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
      break;
    case BlendMode::Premultiplied:
      glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Accumulate:
      // Sums colour and alpha alike, with no weighting by the source's alpha.
      glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ONE);
      break;
  }
}

// The default value means no clipping, which matches the GL state Draw sets before its first
// batch.
struct Scissor {
  bool enabled = false;
  GLint x = 0, y = 0;
  GLsizei width = 0, height = 0;
  bool operator==(const Scissor&) const = default;
};

// The clip rectangle's window box: its corners through the matrix, rounded outwards to whole pixels.
Scissor ScissorFor(const Rect& clip, const glm::mat4& matrix, const Rect& viewport) {
  // Starts as an inside-out box, so the first corner sets all four limits. All four corners are
  // needed because the matrix may rotate the rectangle; the result is then the box around the
  // rotated shape.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (glm::vec2 corner :
       {clip.Min(), clip.Max(), glm::vec2(clip.x, clip.Top()), glm::vec2(clip.Right(), clip.y)}) {
    glm::vec4 p = matrix * glm::vec4(corner, 0, 1);
    if (p.w != 0) p /= p.w;
    float sx = viewport.x + (p.x * 0.5f + 0.5f) * viewport.width;
    float sy = viewport.y + (p.y * 0.5f + 0.5f) * viewport.height;
    x0 = std::min(x0, sx);
    y0 = std::min(y0, sy);
    x1 = std::max(x1, sx);
    y1 = std::max(y1, sy);
  }
  Scissor s;
  s.enabled = true;
  // The small tolerance stops float noise from adding a pixel: a right edge of 10.0005 stays at 10
  // instead of growing to 11, and a left edge of 9.9995 starts at 10.
  s.x = static_cast<GLint>(std::floor(x0 + 0.001f));
  s.y = static_cast<GLint>(std::floor(y0 + 0.001f));
  // GL rejects negative sizes, so an empty clip becomes 0 and Draw skips the batch.
  s.width = std::max(0, static_cast<GLsizei>(std::ceil(x1 - 0.001f)) - s.x);
  s.height = std::max(0, static_cast<GLsizei>(std::ceil(y1 - 0.001f)) - s.y);
  return s;
}

// The texture unit of a masked batch's mask, after the batch's own slots.
constexpr int kMaskUnit = kBatchTextureSlots;

// GL runs on the processor (the context's renderer says so); set when a renderer is made.
thread_local bool gSoftwareRasteriser = false;

// Compiles and links one variant of the batch shader; its texture slots are bound to units 0 to n-1.
uint32_t LinkBatchProgram(int slots, bool blur, bool masked) {
  GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
  std::string fragment = FragmentShader(slots, blur, masked);
  GLuint fs = 0;
  // The vertex shader would leak if the fragment shader failed to compile.
  try {
    fs = Compile(GL_FRAGMENT_SHADER, fragment.c_str());
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // GL keeps an attached shader alive until its program goes, so both can be released here whether
  // or not the link worked.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    glDeleteProgram(program);
    throw std::runtime_error(std::string("The batch shader does not link: ") + log);
  }
  // glUniform1i writes to the program in use. The sampler units never change, so setting them once
  // after linking is enough; the new program stays in use on return.
  glUseProgram(program);
  for (int slot = 0; slot < slots; ++slot) {
    std::string name = "u_textures[" + std::to_string(slot) + "]";
    glUniform1i(glGetUniformLocation(program, name.c_str()), slot);
  }
  if (masked) glUniform1i(glGetUniformLocation(program, "u_mask"), kMaskUnit);
  return program;
}

}  // namespace

Renderer::Renderer(bool gl) {
  Image white(1, 1, {255, 255, 255, 255});
  // Stands in for a missing texture, so that untextured shapes show their plain vertex colour. It
  // is made even without GL.
  _white = Texture::FromImage(white);
  if (!gl || !GlAvailable()) return;
  // The widest variant is linked now, so that a shader the driver refuses fails at start.
  _program = Variant(kBatchTextureSlots, true).program;
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::string name = renderer ? renderer : "";
  // Steers Draw towards single-texture calls, which suit drivers that shade on the processor.
  gSoftwareRasteriser = name.find("llvmpipe") != std::string::npos ||
                        name.find("softpipe") != std::string::npos ||
                        name.find("Software") != std::string::npos;

  GLuint vao = 0, buffers[2] = {0, 0};
  glGenVertexArrays(1, &vao);
  glGenBuffers(2, buffers);
  _vertexArray = vao;
  _vertexBuffer = buffers[0];
  _indexBuffer = buffers[1];
  // The vertex array remembers the attribute layout and the index buffer, so it has to be bound
  // before both are set.
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
  constexpr GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  // Colour bytes are normalised to 0..1.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  // Effect bytes are not normalised: the shader needs the slot as a whole number and scales the
  // other amounts itself.
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, effect)));
  glBindVertexArray(0);
}

Renderer::~Renderer() {
  // A zero _program means the constructor made no GL objects.
  if (_program == 0 || !GlAvailable()) return;
  GLuint buffers[2] = {_vertexBuffer, _indexBuffer};
  glDeleteBuffers(2, buffers);
  GLuint vao = _vertexArray;
  glDeleteVertexArrays(1, &vao);
  // The start-up program sits in this table as well, so _program is not deleted separately.
  for (const ProgramVariant& variant : _variants)
    if (variant.program != 0) glDeleteProgram(variant.program);
  for (const ProgramVariant& variant : _maskedVariants)
    if (variant.program != 0) glDeleteProgram(variant.program);
}

Renderer::ProgramVariant& Renderer::MaskedVariant(bool blur) {
  ProgramVariant& variant = _maskedVariants[blur ? 1 : 0];
  // Linked on first use. If linking throws, the entry stays 0 and the next call tries again.
  if (variant.program == 0) {
    variant.program = LinkBatchProgram(1, blur, true);
    variant.matrixLocation = glGetUniformLocation(variant.program, "u_matrix");
    variant.maskMapLocation = glGetUniformLocation(variant.program, "u_maskMap");
    variant.maskBoundsLocation = glGetUniformLocation(variant.program, "u_maskBounds");
  }
  return variant;
}

Renderer::ProgramVariant& Renderer::Variant(int slots, bool blur) {
  // Recordings may name up to 64 slots, so the count is brought into the table's range before it
  // is recorded or used as an index.
  slots = std::clamp(slots, 1, kBatchTextureSlots);
  GraphicsStateCollection::RecordUse({slots, blur});
  // Each slot count has two neighbouring entries, plain and blurred: three slots with blur give (3
  // - 1) * 2 + 1 = 5.
  ProgramVariant& variant = _variants[static_cast<size_t>((slots - 1) * 2 + (blur ? 1 : 0))];
  if (variant.program == 0) {
    variant.program = LinkBatchProgram(slots, blur, false);
    variant.matrixLocation = glGetUniformLocation(variant.program, "u_matrix");
  }
  return variant;
}

void Renderer::SetScreenSize(int width, int height) {
  _screenWidth = width;
  _screenHeight = height;
}

void Renderer::Bind(RenderTarget* target) {
  if (!HasGl()) return;
  // Framebuffer 0 is the window's own.
  glBindFramebuffer(GL_FRAMEBUFFER, target ? target->Framebuffer() : 0);
}

void Renderer::Clear(Color color, RenderTarget* target) {
  if (!HasGl()) return;
  if (target != nullptr) target->Color().NoteChanged();
  Bind(target);
  // The scissor test would limit the clear to its box.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(color.r, color.g, color.b, color.a);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer::Draw(const DrawList& list, const glm::mat4& matrix, RenderTarget* target, Rect viewport) {
  // Comes before the check for an empty list, so even a draw with nothing in it links the waiting
  // variants. Without GL the queue is left alone.
  if (HasGl() && GraphicsStateCollection::WarmUpPending()) {
    // Recorded variants are linked now, before they are first needed mid-frame.
    for (const GraphicsStateCollection::State& state : GraphicsStateCollection::TakePendingWarmUp())
      Variant(state.slots, state.blur);
  }
  if (list.Empty()) return;
  // Counted before the GL check, so the figures are available without a context too.
  _stats.vertices += static_cast<int>(list.Vertices().size());
  if (!HasGl()) {
    _stats.drawCalls += static_cast<int>(list.Batches().size());
    return;
  }
  int width = target ? target->Width() : _screenWidth;
  int height = target ? target->Height() : _screenHeight;
  // An empty viewport stands for the whole target.
  if (viewport.Empty()) viewport = {0, 0, static_cast<float>(width), static_cast<float>(height)};

  if (target != nullptr) target->Color().NoteChanged();
  Bind(target);
  glViewport(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y),
             static_cast<GLsizei>(viewport.width), static_cast<GLsizei>(viewport.height));
  // Must come before the index buffer is bound, since that binding is stored in the vertex array.
  glBindVertexArray(_vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  // Replaces the whole buffer, which lets the driver hand out fresh storage while the GPU still
  // reads the old contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices().size_bytes()), list.Vertices().data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Indices().size_bytes()),
               list.Indices().data(), GL_STREAM_DRAW);
  // List order alone decides what covers what, and triangles mirrored by a negative scale must
  // still show.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);

  // Uploads first: they bind textures, which would upset the tracking below.
  for (const DrawBatch& batch : list.Batches()) {
    for (int slot = 0; slot < batch.textureCount; ++slot) {
      if (batch.textures[slot]) batch.textures[slot]->Sync();
    }
    if (batch.mask >= 0 && list.Masks()[batch.mask].texture) list.Masks()[batch.mask].texture->Sync();
  }
  std::array<GLuint, kBatchTextureSlots + 1> bound{};
  // Zero would look like "no texture already bound", so the tracking starts from a value that
  // forces the first bind on each unit. Blend and program start from impossible values for the
  // same reason: other code may have changed GL since the last call.
  bound.fill(~0u);
  int blend = -1;
  uint32_t program = 0;
  Scissor scissor;
  glDisable(GL_SCISSOR_TEST);
  for (const DrawBatch& batch : list.Batches()) {
    if (batch.indexCount == 0) continue;
    Scissor wanted;
    // A negative clip index means the batch is not clipped.
    if (batch.clip >= 0) wanted = ScissorFor(list.Clips()[batch.clip], matrix, viewport);
    if (wanted.enabled && (wanted.width == 0 || wanted.height == 0)) continue;  // clipped away entirely
    // The box is compared after rounding, so different clip rectangles that cover the same pixels
    // cause no change.
    if (wanted != scissor) {
      if (wanted.enabled != scissor.enabled)
        wanted.enabled ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
      if (wanted.enabled) glScissor(wanted.x, wanted.y, wanted.width, wanted.height);
      scissor = wanted;
      ++_stats.stateChanges;
    }
    if (static_cast<int>(batch.blend) != blend) {
      ApplyBlend(batch.blend);
      blend = static_cast<int>(batch.blend);
      ++_stats.stateChanges;
    }
    auto useProgram = [&](ProgramVariant& variant) {
      if (variant.program == program) return;
      program = variant.program;
      glUseProgram(program);
      // Uniforms belong to their program, which may still hold the matrix of an earlier Draw. The
      // matrix is fixed within one call, so it is set only when the program switches.
      glUniformMatrix4fv(variant.matrixLocation, 1, GL_FALSE, glm::value_ptr(matrix));
    };
    auto bindTexture = [&](int unit, Texture* texture) {
      if (!texture) texture = _white.get();
      // Skips the bind when the unit already holds this texture. That is valid only because
      // nothing else in the loop binds textures, which is why the uploads ran beforehand.
      if (bound[unit] == texture->Handle()) return;
      glActiveTexture(GL_TEXTURE0 + unit);
      glBindTexture(GL_TEXTURE_2D, texture->Handle());
      bound[unit] = texture->Handle();
      ++_stats.textureBinds;
    };
    if (batch.mask >= 0) {
      // Masked batches hold one texture; the map is set for each, as masks seldom repeat.
      const DrawMask& mask = list.Masks()[batch.mask];
      ProgramVariant& variant = MaskedVariant(batch.blurred);
      useProgram(variant);
      glUniform4f(variant.maskMapLocation, mask.map.x, mask.map.y, mask.map.z, mask.map.w);
      glUniform4f(variant.maskBoundsLocation, mask.bounds.x, mask.bounds.y, mask.bounds.z, mask.bounds.w);
      bindTexture(kMaskUnit, mask.texture);
      bindTexture(0, batch.textures[0]);
      // With an index buffer bound, the pointer argument is a byte offset: the first index times
      // four.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<uintptr_t>(batch.firstIndex) * sizeof(uint32_t)));
      ++_stats.drawCalls;
      continue;
    }
    if (gSoftwareRasteriser && batch.textureCount > 1) {
      // Runs of triangles of one texture are drawn alone through the one-texture variant: on a
      // software rasteriser a few more calls cost far less than every pixel reading its texture
      // through the whole chain of slots.
      ProgramVariant& variant = Variant(1, batch.blurred);
      useProgram(variant);
      std::span<const uint32_t> indices = list.Indices();
      std::span<const Vertex> vertices = list.Vertices();
      uint32_t end = batch.firstIndex + batch.indexCount;
      // Steps over whole triangles and reads the slot from each one's first vertex, so the index
      // count must be a multiple of three and a triangle's vertices must share a slot. Twelve
      // indices of slot 0 followed by six of slot 1 make two calls.
      for (uint32_t run = batch.firstIndex; run < end;) {
        uint8_t slot = vertices[indices[run]].effect.slot;
        uint32_t next = run + 3;
        while (next < end && vertices[indices[next]].effect.slot == slot) next += 3;
        // A slot past the end takes the last texture, just as the shader's branch chain does.
        bindTexture(0, batch.textures[std::min<int>(slot, batch.textureCount - 1)]);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(next - run), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(run) * sizeof(uint32_t)));
        run = next;
      }
      // The counters describe the batching, which is the same on every GL: the batch counts once.
      ++_stats.drawCalls;
      continue;
    }
    useProgram(Variant(batch.textureCount, batch.blurred));
    // Textures go to units 0 upwards, matching the sampler units set when the program was linked.
    for (int slot = 0; slot < batch.textureCount; ++slot) bindTexture(slot, batch.textures[slot]);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(batch.firstIndex) * sizeof(uint32_t)));
    ++_stats.drawCalls;
  }
  // Leaves clipping off, unit 0 active and no vertex array bound, so that later texture and buffer
  // binds elsewhere do not land in this renderer's state.
  glDisable(GL_SCISSOR_TEST);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
}

void Renderer::Blit(RenderTarget& source, RenderTarget* target) {
  if (!HasGl()) return;
  if (target != nullptr) target->Color().NoteChanged();
  int width = target ? target->Width() : _screenWidth;
  int height = target ? target->Height() : _screenHeight;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source.Framebuffer());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target ? target->Framebuffer() : 0);
  // The scissor test would cut a blit as well.
  glDisable(GL_SCISSOR_TEST);
  // Copies the overlap from the bottom-left corner without scaling: a 800 by 600 source into a 640
  // by 480 target copies 640 by 480.
  int w = std::min(width, source.Width()), h = std::min(height, source.Height());
  glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // Resets both the read and the draw binding to the window.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  ++_stats.drawCalls;
}

Image Renderer::ReadPixels(RenderTarget* target) {
  if (!HasGl()) return {};
  int width = target ? target->Width() : _screenWidth;
  int height = target ? target->Height() : _screenHeight;
  Image image(width, height);
  Bind(target);
  // Rows of four-byte pixels always meet this alignment, so they arrive unpadded, as the image
  // stores them; setting it guards against a value left by other code.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.Data());
  // GL returns the bottom row first.
  image.FlipVertically();
  return image;
}

}  // namespace orvik::platform
