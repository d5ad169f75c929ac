#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/color.h"

namespace orvik::platform {

// The per-vertex form of a material's effects, so that differently affected sprites share a batch.
struct VertexEffect {
  uint8_t desaturate = 0;  // 0 keeps the colours, 255 is fully grey
  uint8_t flash = 0;       // 0 keeps the colours, 255 is fully white (blink)
  uint8_t blur = 0;        // blur radius in texels, in sixteenths
  uint8_t slot = 0;        // which of the batch's textures; set by the draw list

  bool operator==(const VertexEffect&) const = default;
};

// One vertex of the batching renderer: 28 bytes.
struct Vertex {
  glm::vec3 position{0};
  glm::vec2 uv{0};
  Rgba8 color;
  VertexEffect effect;
};

// Triangles in one texture and state, as mesh builders produce them and mesh modifiers change them.
struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  bool Empty() const { return indices.empty(); }
  // Adds a quad from four corners given counter-clockwise from the bottom left.
  void AddQuad(const Vertex& bl, const Vertex& br, const Vertex& tr, const Vertex& tl) {
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {bl, br, tr, tl});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
};

}  // namespace orvik::platform
