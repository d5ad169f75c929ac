/*
 * Submits small sets of quads and triangles to a DrawList and reads back its batches, vertices,
 * indices, masks and opaque cover. No renderer is involved, and textures matter here only by their
 * pointers. Within a test the steps usually build on one list, so an expected count includes what
 * earlier steps submitted, and moving or adding a submission shifts the later numbers.
 */
#include "platform/render/draw_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/render/texture.h"

namespace orvik::platform {
namespace {

// The geometry is fixed, so only the texture, the blend mode and the list's current clip and mask
// can decide which batch the quad lands in.
void AddUnitQuad(DrawList& list, Texture* texture, BlendMode blend = BlendMode::Alpha) {
  list.AddRect(texture, blend, {0, 0, 1, 1}, {0, 0, 1, 1}, {});
}

TEST(DrawList, SharesBatchesUntilSlotsBlendOrClipChange) {
  std::vector<std::unique_ptr<Texture>> textures;
  // One texture more than a batch has slots, so that the last one cannot fit in the first batch.
  for (int i = 0; i < kBatchTextureSlots + 1; ++i) textures.push_back(Texture::Empty(4, 4, {}));
  DrawList list;
  // Alternating between two pages stays in one batch.
  for (int i = 0; i < 6; ++i) AddUnitQuad(list, textures[i % 2].get());
  ASSERT_EQ(list.Batches().size(), 1u);
  // A quad takes four vertices, so vertex 4 opens the second quad, on slot 1, and vertex 8 opens
  // the third, which finds its texture again in slot 0.
  EXPECT_EQ(list.Vertices()[4].effect.slot, 1);
  EXPECT_EQ(list.Vertices()[8].effect.slot, 0);
  // A ninth distinct texture opens a batch of its own.
  for (int i = 2; i < kBatchTextureSlots + 1; ++i) AddUnitQuad(list, textures[i].get());
  ASSERT_EQ(list.Batches().size(), 2u);
  EXPECT_EQ(list.Batches()[0].textureCount, kBatchTextureSlots);
  EXPECT_EQ(list.Batches()[1].textures[0], textures[kBatchTextureSlots].get());
  // Slots are numbered anew in each batch: the texture that overflowed sits in slot 0 of the
  // second.
  EXPECT_EQ(list.Vertices().back().effect.slot, 0);
  // Blend modes split, in submission order.
  AddUnitQuad(list, textures[0].get(), BlendMode::Additive);
  AddUnitQuad(list, textures[0].get(), BlendMode::Alpha);
  // Two batches stood before; the additive quad makes a third and the alpha quad a fourth. Joining
  // an earlier alpha batch instead would draw it before the additive quad.
  EXPECT_EQ(list.Batches().size(), 4u);
  uint32_t total = 0;
  for (const DrawBatch& batch : list.Batches()) {
    // Each batch must start where the one before ended, so that together they cover the index list
    // with no gap or overlap.
    EXPECT_EQ(batch.firstIndex, total);
    total += batch.indexCount;
  }
  EXPECT_EQ(total, list.Indices().size());
}

TEST(DrawList, ABatchBlursOnlyWhenSomethingInItBlurs) {
  auto texture = Texture::Empty(4, 4, {});
  DrawList list;
  AddUnitQuad(list, texture.get());
  ASSERT_EQ(list.Batches().size(), 1u);
  EXPECT_FALSE(list.Batches()[0].blurred);
  VertexEffect blur;
  blur.blur = 32;
  // Blur does not split a batch: the same batch takes this quad and its flag turns on, although
  // its first quad is sharp.
  list.AddRect(texture.get(), BlendMode::Alpha, {0, 0, 1, 1}, {0, 0, 1, 1}, {}, blur);
  ASSERT_EQ(list.Batches().size(), 1u);
  EXPECT_TRUE(list.Batches()[0].blurred);
  // Triangles added as a mesh count too, and a new batch starts sharp.
  AddUnitQuad(list, texture.get(), BlendMode::Additive);
  EXPECT_FALSE(list.Batches().back().blurred);
  Vertex v;
  v.effect = blur;
  std::vector<Vertex> vertices(3, v);
  std::vector<uint32_t> indices = {0, 1, 2};
  list.AddTriangles(texture.get(), BlendMode::Additive, vertices, indices);
  EXPECT_TRUE(list.Batches().back().blurred);
}

TEST(DrawList, NestedClipsIntersectAndEqualClipsMerge) {
  DrawList list;
  list.PushClip({0, 0, 100, 100});
  list.PushClip({50, 50, 100, 100});
  ASSERT_NE(list.CurrentClip(), nullptr);
  // The inner clip reaches to 150 on both axes and the outer one stops at 100, which leaves 50 by
  // 50 from (50, 50).
  EXPECT_EQ(*list.CurrentClip(), (Rect{50, 50, 50, 50}));
  AddUnitQuad(list, nullptr);
  list.PopClip();
  AddUnitQuad(list, nullptr);
  list.PopClip();
  EXPECT_EQ(list.CurrentClip(), nullptr);
  AddUnitQuad(list, nullptr);
  // The three quads were drawn under the inner clip, the outer clip and no clip, one batch for
  // each.
  EXPECT_EQ(list.Batches().size(), 3u);

  // Two sibling masks of the same rectangle share one batch.
  list.Clear();
  list.PushClip({0, 0, 10, 10});
  AddUnitQuad(list, nullptr);
  list.PopClip();
  list.PushClip({0, 0, 10, 10});
  AddUnitQuad(list, nullptr);
  list.PopClip();
  EXPECT_EQ(list.Batches().size(), 1u);
  list.PopClip();  // an unbalanced pop is harmless
}

TEST(DrawList, AMaskedBatchHoldsOneTextureAndOneMask) {
  auto a = Texture::Empty(4, 4, {});
  auto b = Texture::Empty(4, 4, {});
  auto maskTexture = Texture::Empty(4, 4, {});
  DrawList list;
  AddUnitQuad(list, a.get());
  DrawMask mask{maskTexture.get(), {2, 2, -0.5F, 0}, {0, 0, 0.5F, 1}};
  list.SetMask(&mask);
  AddUnitQuad(list, a.get());  // masked: not with the plain quad before it
  // A copy at another address, so the batch is shared only if masks are compared by value.
  DrawMask same = mask;
  list.SetMask(&same);
  AddUnitQuad(list, a.get());  // an equal mask and texture share the batch
  AddUnitQuad(list, b.get());  // another texture needs a batch of its own
  list.SetMask(nullptr);
  AddUnitQuad(list, b.get());
  ASSERT_EQ(list.Batches().size(), 4U);
  EXPECT_EQ(list.Batches()[0].mask, -1);
  EXPECT_EQ(list.Batches()[1].mask, 0);
  // Two quads of six indices each.
  EXPECT_EQ(list.Batches()[1].indexCount, 12U);
  // Without a mask the second texture would have taken slot 1 of the same batch; under a mask it
  // opens a new one.
  EXPECT_EQ(list.Batches()[2].textureCount, 1);
  EXPECT_EQ(list.Batches()[3].mask, -1);
  // The mask was set twice with equal values but is stored once.
  ASSERT_EQ(list.Masks().size(), 1U);
  EXPECT_EQ(list.Masks()[0], mask);
}

TEST(DrawList, MeshIndicesAreOffsetByWhatCameBefore) {
  DrawList list;
  AddUnitQuad(list, nullptr);
  Mesh mesh;
  // Default vertices must not have zero alpha, or this alpha-blended mesh would be left out as
  // wholly transparent.
  mesh.vertices.resize(3);
  mesh.indices = {0, 1, 2};
  list.AddMesh(nullptr, BlendMode::Alpha, mesh);
  ASSERT_EQ(list.Indices().size(), 9u);
  // The quad used vertices 0 to 3 and the first six indices, so mesh indices 0, 1, 2 land at
  // places 6 to 8 as 4, 5, 6.
  EXPECT_EQ(list.Indices()[6], 4u);
  EXPECT_EQ(list.Indices()[8], 6u);
  list.AddMesh(nullptr, BlendMode::Alpha, Mesh{});
  EXPECT_EQ(list.Batches().size(), 1u);
}

TEST(DrawList, OnlyPlainOpaqueUnclippedRectanglesHideWhatLiesUnder) {
  auto texture = Texture::Empty(4, 4, {});
  const Rect screen{0, 0, 1280, 720};
  const Rgba8 opaque{16, 26, 34, 255};
  struct Case {
    const char* what;
    Texture* texture;
    BlendMode blend;
    Rgba8 color;
    bool clipped;
    bool covers;
  };
  // Each later row departs from the first in one property, so a failure names the property that
  // was misjudged. An alpha of 254 is already enough to lose the cover.
  const Case cases[] = {
      {"plain and opaque", nullptr, BlendMode::Alpha, opaque, false, true},
      {"textured", texture.get(), BlendMode::Alpha, opaque, false, false},
      {"translucent", nullptr, BlendMode::Alpha, {16, 26, 34, 254}, false, false},
      {"additive", nullptr, BlendMode::Additive, opaque, false, false},
      {"clipped", nullptr, BlendMode::Alpha, opaque, true, false},
  };
  for (const Case& c : cases) {
    DrawList list;
    if (c.clipped) list.PushClip({0, 0, 100, 100});
    list.AddRect(c.texture, c.blend, screen, {0, 0, 1, 1}, c.color);
    // An absent cover has no area, so the product tells whether there is one.
    EXPECT_EQ(list.OpaqueCover().width * list.OpaqueCover().height > 0, c.covers) << c.what;
  }
  // A turned quad covers no rectangle of its own bounds; the largest cover is kept, and a clear forgets it.
  DrawList list;
  Vertex v;
  Vertex bl = v, br = v, tr = v, tl = v;
  // The corners sit at the middles of the screen's edges: the bounds are the whole screen, but the
  // diamond fills only half of it.
  bl.position = {640, 0, 0};
  br.position = {1280, 360, 0};
  tr.position = {640, 720, 0};
  tl.position = {0, 360, 0};
  list.AddQuad(nullptr, BlendMode::Alpha, bl, br, tr, tl);
  EXPECT_EQ(list.OpaqueCover().width, 0);
  list.AddRect(nullptr, BlendMode::Alpha, screen, {0, 0, 1, 1}, opaque);
  list.AddRect(nullptr, BlendMode::Alpha, {10, 10, 20, 20}, {0, 0, 1, 1}, opaque);
  // The later 20 by 20 rectangle does not replace the larger cover.
  EXPECT_EQ(list.OpaqueCover().width, 1280);
  EXPECT_EQ(list.OpaqueCover().height, 720);
  list.Clear();
  EXPECT_EQ(list.OpaqueCover().width, 0);
}

TEST(DrawList, WhollyTransparentAlphaBlendedTrianglesAreLeftOut) {
  DrawList list;
  // Only the alpha is zero; the colour channels are not, and must not keep the rectangle in.
  list.AddRect(nullptr, BlendMode::Alpha, {0, 0, 1280, 720}, {0, 0, 1, 1}, {7, 5, 10, 0});
  Mesh faded;
  faded.vertices.resize(3);
  for (Vertex& v : faded.vertices) v.color.a = 0;
  faded.indices = {0, 1, 2};
  list.AddMesh(nullptr, BlendMode::Alpha, faded);
  EXPECT_TRUE(list.Empty());
  // Other blends may still change what is under them.
  list.AddMesh(nullptr, BlendMode::Accumulate, faded);
  EXPECT_EQ(list.Indices().size(), 3u);
}

}  // namespace
}  // namespace orvik::platform
