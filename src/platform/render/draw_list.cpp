/*
 * Gathers triangles into shared vertex and index arrays and cuts them into batches, without
 * touching GL. An add first drops fully transparent alpha-blended input, then notes a possible
 * opaque cover, picks a batch and slot through Prepare, and appends its data. Only the last batch
 * can grow, which keeps submission order. Clips and masks are state that applies to later adds,
 * and batches refer to them by index.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <array>

namespace orvik::platform {

// Clearing a vector keeps its capacity, so a list that is reused need not allocate again. The mask
// index has to be reset along with the masks it points into.
void DrawList::Clear() {
  _vertices.clear();
  _indices.clear();
  _batches.clear();
  _clips.clear();
  _clipStack.clear();
  _masks.clear();
  _mask = -1;
  _opaqueCover = {};
}

namespace {

// Triangles whose every vertex is fully transparent change nothing under alpha blending.
bool Invisible(BlendMode blend, std::span<const Vertex> vertices) {
  if (blend != BlendMode::Alpha) return false;
  return std::all_of(vertices.begin(), vertices.end(), [](const Vertex& v) { return v.color.a == 0; });
}

}  // namespace

// Keeps only the largest single rectangle, not a union. One vertex with alpha below 255 rules the
// quad out, as what lies beneath would show through.
void DrawList::NoteCover(Texture* texture, BlendMode blend, std::span<const Vertex> vertices) {
  if (texture != nullptr || blend != BlendMode::Alpha || _mask >= 0 || CurrentClip() != nullptr) return;
  if (vertices.size() != 4) return;
  float minX = vertices[0].position.x, maxX = minX, minY = vertices[0].position.y, maxY = minY;
  for (const Vertex& v : vertices) {
    if (v.color.a != 255) return;
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
    minY = std::min(minY, v.position.y);
    maxY = std::max(maxY, v.position.y);
  }
  // Axis-aligned: every corner lies on the bounds' corners, and all four corners are there.
  int corners = 0;
  // Bit 0 of the shift stands for the right edge and bit 1 for the top, so the bottom left sets 1,
  // the bottom right 2, the top left 4 and the top right 8. A repeated corner leaves a bit unset,
  // and the sum misses 15.
  for (const Vertex& v : vertices) {
    bool onX = v.position.x == minX || v.position.x == maxX;
    bool onY = v.position.y == minY || v.position.y == maxY;
    if (!onX || !onY) return;
    corners |= 1 << ((v.position.x == maxX ? 1 : 0) + (v.position.y == maxY ? 2 : 0));
  }
  if (corners != 0b1111) return;
  Rect bounds{minX, minY, maxX - minX, maxY - minY};
  if (bounds.width * bounds.height > _opaqueCover.width * _opaqueCover.height) _opaqueCover = bounds;
}

void DrawList::SetMask(const DrawMask* mask) {
  if (mask == nullptr) {
    _mask = -1;
  } else if (_mask < 0 || !(_masks[static_cast<size_t>(_mask)] == *mask)) {
    _mask = static_cast<int32_t>(_masks.size());
    _masks.push_back(*mask);
  }
}

// Storing the intersection means a nested clip can never reach outside its parent, and the top of
// the stack alone is the clip in force.
void DrawList::PushClip(const Rect& rect) {
  Rect clip = rect;
  if (const Rect* current = CurrentClip()) clip = current->Intersect(rect);
  _clipStack.push_back(static_cast<int32_t>(_clips.size()));
  _clips.push_back(clip);
}

// Only the stack shrinks: the rectangle stays in _clips because batches may still refer to its
// index.
void DrawList::PopClip() {
  if (!_clipStack.empty()) _clipStack.pop_back();
}

const Rect* DrawList::CurrentClip() const {
  return _clipStack.empty() ? nullptr : &_clips[_clipStack.back()];
}

// Must run before the caller appends indices, since a new batch starts at the current index count.
// The caller then adds to the last batch, which is the one the returned slot belongs to.
uint8_t DrawList::Prepare(Texture* texture, BlendMode blend) {
  int32_t clip = _clipStack.empty() ? -1 : _clipStack.back();
  if (!_batches.empty()) {
    DrawBatch& last = _batches.back();
    // Clips that are equal rectangles merge too, so that siblings under one mask share a batch.
    bool sameClip = last.clip == clip || (last.clip >= 0 && clip >= 0 && _clips[last.clip] == _clips[clip]);
    bool sameMask =
        last.mask == _mask || (last.mask >= 0 && _mask >= 0 && _masks[last.mask] == _masks[_mask]);
    if (last.blend == blend && sameClip && sameMask) {
      // An untextured draw takes a slot too, as nullptr is compared like any other texture.
      for (uint8_t slot = 0; slot < last.textureCount; ++slot) {
        if (last.textures[slot] == texture) return slot;
      }
      // A masked batch samples one texture, so that the masked shader needs no chain of slots.
      if (last.textureCount < kBatchTextureSlots && _mask < 0) {
        last.textures[last.textureCount] = texture;
        return last.textureCount++;
      }
    }
  }
  DrawBatch batch;
  batch.firstIndex = static_cast<uint32_t>(_indices.size());
  batch.blend = blend;
  batch.clip = clip;
  batch.mask = _mask;
  batch.textureCount = 1;
  batch.textures[0] = texture;
  _batches.push_back(batch);
  return 0;
}

void DrawList::AddTriangles(Texture* texture, BlendMode blend, std::span<const Vertex> vertices,
                            std::span<const uint32_t> indices) {
  if (indices.empty() || Invisible(blend, vertices)) return;
  if (indices.size() == 6) NoteCover(texture, blend, vertices);
  uint8_t slot = Prepare(texture, blend);
  auto base = static_cast<uint32_t>(_vertices.size());
  size_t first = _vertices.size();
  _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
  DrawBatch& batch = _batches.back();
  for (size_t i = first; i < _vertices.size(); ++i) {
    _vertices[i].effect.slot = slot;
    if (_vertices[i].effect.blur != 0) batch.blurred = true;
  }
  size_t firstIndex = _indices.size();
  _indices.resize(firstIndex + indices.size());
  // Incoming indices count from the caller's first vertex, so they are shifted to the shared
  // array: with 4 vertices already stored, index 2 becomes 6.
  for (size_t i = 0; i < indices.size(); ++i) _indices[firstIndex + i] = base + indices[i];
  batch.indexCount += static_cast<uint32_t>(indices.size());
}

void DrawList::AddMesh(Texture* texture, BlendMode blend, const Mesh& mesh) {
  AddTriangles(texture, blend, mesh.vertices, mesh.indices);
}

void DrawList::AddQuad(Texture* texture, BlendMode blend, const Vertex& bl, const Vertex& br,
                       const Vertex& tr, const Vertex& tl) {
  const std::array<Vertex, 4> corners{bl, br, tr, tl};
  if (Invisible(blend, corners)) return;
  NoteCover(texture, blend, corners);
  uint8_t slot = Prepare(texture, blend);
  auto base = static_cast<uint32_t>(_vertices.size());
  _vertices.insert(_vertices.end(), {bl, br, tr, tl});
  DrawBatch& batch = _batches.back();
  for (size_t i = base; i < _vertices.size(); ++i) {
    _vertices[i].effect.slot = slot;
    if (_vertices[i].effect.blur != 0) batch.blurred = true;
  }
  // Two triangles share the diagonal from the bottom left to the top right, and both keep the
  // counter-clockwise order of the corners.
  _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  batch.indexCount += 6;
}

void DrawList::AddRect(Texture* texture, BlendMode blend, const Rect& rect, const Rect& uv, Rgba8 color,
                       VertexEffect effect, float z) {
  Vertex v;
  v.color = color;
  v.effect = effect;
  Vertex bl = v, br = v, tr = v, tl = v;
  bl.position = {rect.x, rect.y, z};
  br.position = {rect.Right(), rect.y, z};
  tr.position = {rect.Right(), rect.Top(), z};
  tl.position = {rect.x, rect.Top(), z};
  bl.uv = {uv.x, uv.y};
  br.uv = {uv.Right(), uv.y};
  tr.uv = {uv.Right(), uv.Top()};
  tl.uv = {uv.x, uv.Top()};
  AddQuad(texture, blend, bl, br, tr, tl);
}

}  // namespace orvik::platform
