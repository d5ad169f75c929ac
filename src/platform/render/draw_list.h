#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec4.hpp>

#include "generic/enums/enums.h"

#include "platform/render/geometry.h"
#include "platform/render/vertex.h"

namespace orvik::platform {

class Texture;

// Premultiplied is for colours already multiplied by their alpha, such as a render target's texture
// drawn over a transparent clear. Accumulate adds colour and alpha as they are, for filters that sum
// weighted taps of an image.
ORVIK_ENUM(BlendMode, uint8_t, Alpha = 0, Additive = 1, Multiply = 2, Premultiplied = 3, Accumulate = 4)

// How many textures one batch may sample; GL ES 3 guarantees 16 fragment units.
inline constexpr int kBatchTextureSlots = 8;

// A soft mask over what is drawn: each fragment's alpha is multiplied by the mask texture's alpha at
// m = uv * map.xy + map.zw, where uv is the fragment's own texture coordinate, and is 0 where m lies
// outside `bounds` (min x, min y, max x, max y), the mask's own region of its texture.
struct DrawMask {
  Texture* texture = nullptr;
  glm::vec4 map{1, 1, 0, 0};
  glm::vec4 bounds{0, 0, 1, 1};

  bool operator==(const DrawMask&) const = default;
};

// A run of triangles drawn with one GL call: one blend mode, clip and mask, up to eight textures (one
// when masked).
struct DrawBatch {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  BlendMode blend = BlendMode::Alpha;
  int32_t clip = -1;  // index into DrawList::Clips(), -1 for none
  int32_t mask = -1;  // index into DrawList::Masks(), -1 for none
  uint8_t textureCount = 0;
  bool blurred = false;  // some vertex asks for the blur, which costs the shader seventeen taps
  std::array<Texture*, kBatchTextureSlots> textures{};  // nullptr stands for plain white
};

// One frame's triangles in submission order, built on the processor and handed to the Renderer.
// Neighbouring submissions share a batch while their blend mode and clip agree and their textures fit
// in the batch's slots; a vertex's effect.slot is filled in here.
class DrawList {
 public:
  void Clear();

  // Clips what follows to `rect` (in vertex space) intersected with the current clip.
  void PushClip(const Rect& rect);
  void PopClip();
  // The clip in force, nullptr when none.
  const Rect* CurrentClip() const;
  // Masks what follows until the next SetMask; nullptr draws unmasked again.
  void SetMask(const DrawMask* mask);

  void AddMesh(Texture* texture, BlendMode blend, const Mesh& mesh);
  void AddTriangles(Texture* texture, BlendMode blend, std::span<const Vertex> vertices,
                    std::span<const uint32_t> indices);
  // Four corners counter-clockwise from the bottom left.
  void AddQuad(Texture* texture, BlendMode blend, const Vertex& bl, const Vertex& br, const Vertex& tr,
               const Vertex& tl);
  // An untransformed rectangle with its texture coordinates.
  void AddRect(Texture* texture, BlendMode blend, const Rect& rect, const Rect& uv, Rgba8 color,
               VertexEffect effect = {}, float z = 0);

  std::span<const Vertex> Vertices() const { return _vertices; }
  std::span<const uint32_t> Indices() const { return _indices; }
  std::span<const DrawBatch> Batches() const { return _batches; }
  std::span<const Rect> Clips() const { return _clips; }
  std::span<const DrawMask> Masks() const { return _masks; }
  bool Empty() const { return _indices.empty(); }
  // The largest untextured, opaque, axis-aligned rectangle drawn unclipped and unmasked with alpha
  // blending (empty when none): what lies under it, drawn earlier, can't be seen.
  const Rect& OpaqueCover() const { return _opaqueCover; }

 private:
  // Finds or opens the batch for the next triangles and returns the texture's slot in it.
  uint8_t Prepare(Texture* texture, BlendMode blend);
  // Notes a quad that hides what lies under it.
  void NoteCover(Texture* texture, BlendMode blend, std::span<const Vertex> vertices);

  std::vector<Vertex> _vertices;
  std::vector<uint32_t> _indices;
  std::vector<DrawBatch> _batches;
  std::vector<Rect> _clips;
  std::vector<int32_t> _clipStack;
  std::vector<DrawMask> _masks;
  int32_t _mask = -1;
  Rect _opaqueCover;
};

}  // namespace orvik::platform
