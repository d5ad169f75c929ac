/*
 * Builds meshes for known rectangles and checks them by their shape rather than by a full list of
 * vertices. The distinct x and y values show where columns and rows are cut, the index count gives
 * the number of quads at six each, and the summed area exposes missing or doubled pieces. A mesh
 * that is used again is cleared first.
 */
#include "platform/image/image_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace orvik::platform {
namespace {

// Adds up half the cross product of two sides of each triangle, so (0,0), (10,0), (0,10) gives 50.
// The absolute value makes winding irrelevant, and also means overlapping triangles are counted
// twice. An empty mesh gives 0.
float Area(const Mesh& mesh) {
  float area = 0;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    glm::vec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
              c = mesh.vertices[mesh.indices[i + 2]].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

Sprite SlicedSprite() {
  Sprite sprite;
  sprite.size = {32, 32};
  // The height is negative: the bottom edge reads v = 1 and the top edge v = 0.
  sprite.uv = {0, 1, 1, -1};
  sprite.border = {8, 8, 8, 8};
  return sprite;
}

TEST(ImageMesh, SlicedKeepsBordersAndShrinksThemWhenTooBig) {
  Sprite sprite = SlicedSprite();
  ImageMeshOptions options;
  options.type = ImageType::Sliced;
  Mesh mesh;
  BuildImageMesh(&sprite, {0, 0, 100, 50}, options, mesh);
  // Three columns by three rows. Without the centre, further down, eight quads are left.
  EXPECT_EQ(mesh.indices.size(), 9u * 6u);
  std::set<float> xs;
  for (const Vertex& v : mesh.vertices) xs.insert(v.position.x);
  EXPECT_EQ(xs, (std::set<float>{0, 8, 92, 100}));
  EXPECT_FLOAT_EQ(Area(mesh), 5000);

  mesh.Clear();
  options.fillCenter = false;
  BuildImageMesh(&sprite, {0, 0, 100, 50}, options, mesh);
  EXPECT_EQ(mesh.indices.size(), 8u * 6u);

  mesh.Clear();
  options.fillCenter = true;
  // Two 8-unit borders need 16 units but the width is 10, so they shrink to 5 each and the middle
  // column vanishes, leaving three distinct x values instead of four.
  BuildImageMesh(&sprite, {0, 0, 10, 40}, options, mesh);
  xs.clear();
  for (const Vertex& v : mesh.vertices) xs.insert(v.position.x);
  EXPECT_EQ(xs, (std::set<float>{0, 5, 10}));

  // Borders are in sprite pixels: two pixels a unit halves them.
  mesh.Clear();
  options.pixelsPerUnit = 2;
  BuildImageMesh(&sprite, {0, 0, 100, 50}, options, mesh);
  xs.clear();
  for (const Vertex& v : mesh.vertices) xs.insert(v.position.x);
  EXPECT_EQ(xs, (std::set<float>{0, 4, 96, 100}));
}

// A width of 50 holds two and a half tiles of 20, hence three quads, the last one cut at 10 units.
TEST(ImageMesh, TiledRepeatsAndCutsTheLastTile) {
  Sprite sprite;
  sprite.size = {20, 10};
  ImageMeshOptions options;
  options.type = ImageType::Tiled;
  Mesh mesh;
  BuildImageMesh(&sprite, {0, 0, 50, 10}, options, mesh);
  ASSERT_EQ(mesh.indices.size(), 3u * 6u);
  // The last tile is half a tile wide and reads half the sprite.
  const Vertex& lastRight = mesh.vertices[mesh.vertices.size() - 3];
  // Counting back three from the end relies on the order in which a quad's vertices are added.
  EXPECT_FLOAT_EQ(lastRight.position.x, 50);
  EXPECT_FLOAT_EQ(lastRight.uv.x, 0.5f);
  EXPECT_FLOAT_EQ(Area(mesh), 500);
}

// No sprite is given, so the fill works on the bare rectangle of 40 by 40: an amount of 0.3 has to
// cover 480 of its 1600 units, and 0 has to cover nothing.
TEST(ImageMesh, FillsCoverTheirShareOfTheRectangle) {
  struct Case {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
  };
  for (const Case& c :
       {Case{FillMethod::Horizontal, 0, true, 0.3f}, Case{FillMethod::Horizontal, 1, true, 0.3f},
        Case{FillMethod::Vertical, 1, true, 0.75f}, Case{FillMethod::Radial360, 0, true, 0.125f},
        Case{FillMethod::Radial360, 2, false, 0.625f}, Case{FillMethod::Radial360, 3, true, 0.5f},
        Case{FillMethod::Radial180, 0, true, 0.5f}, Case{FillMethod::Radial90, 2, false, 0.5f},
        Case{FillMethod::Radial360, 0, true, 1.0f}, Case{FillMethod::Radial360, 0, true, 0.0f}}) {
    ImageMeshOptions options;
    options.type = ImageType::Filled;
    options.fillMethod = c.method;
    options.fillOrigin = c.origin;
    options.fillClockwise = c.clockwise;
    options.fillAmount = c.amount;
    Mesh mesh;
    BuildImageMesh(nullptr, {10, 20, 40, 40}, options, mesh);
    // On a square, equal angles around the centre (or a corner, or an edge's middle) cut equal areas
    // at multiples of an eighth.
    EXPECT_NEAR(Area(mesh), 1600 * c.amount, 0.5f)
        << static_cast<int>(c.method) << " " << c.origin << " " << c.amount;
    for (const Vertex& v : mesh.vertices) {
      EXPECT_GE(v.position.x, 10 - 1e-3f);
      EXPECT_LE(v.position.x, 50 + 1e-3f);
      EXPECT_GE(v.uv.x, -1e-4f);
      EXPECT_LE(v.uv.x, 1 + 1e-4f);
    }
  }
}

TEST(ImageMesh, RadialFillTurnsTheWayAsked) {
  // From the bottom, an eighth clockwise lies left of the centre; counter-clockwise, right of it.
  for (bool clockwise : {true, false}) {
    ImageMeshOptions options;
    options.type = ImageType::Filled;
    options.fillMethod = FillMethod::Radial360;
    options.fillOrigin = 0;
    options.fillClockwise = clockwise;
    options.fillAmount = 0.1f;
    Mesh mesh;
    BuildImageMesh(nullptr, {0, 0, 10, 10}, options, mesh);
    // Sums the offsets from the centre line at x = 5. Vertices on that line add nothing, so the
    // sign tells on which side the sector lies.
    float sumX = 0;
    for (const Vertex& v : mesh.vertices) sumX += v.position.x - 5;
    EXPECT_EQ(sumX < 0, clockwise);
  }
}

// A 200 by 100 sprite fits a 100-unit square at half size, 100 by 50, which leaves 25 units below
// and above. A rectangle without width gives no mesh at all.
TEST(ImageMesh, PreserveAspectFitsAndCentres) {
  Sprite sprite;
  sprite.size = {200, 100};
  ImageMeshOptions options;
  options.preserveAspect = true;
  Mesh mesh;
  BuildImageMesh(&sprite, {0, 0, 100, 100}, options, mesh);
  EXPECT_FLOAT_EQ(mesh.vertices[0].position.y, 25);
  EXPECT_FLOAT_EQ(mesh.vertices[2].position.y, 75);
  EXPECT_FLOAT_EQ(Area(mesh), 5000);
  mesh.Clear();
  BuildImageMesh(&sprite, {0, 0, 0, 100}, options, mesh);
  EXPECT_TRUE(mesh.Empty());
}

}  // namespace
}  // namespace orvik::platform

namespace orvik::platform {
namespace {

TEST(ImageMesh, TiledWithBordersKeepsCornersAndTilesTheMiddle) {
  Sprite sprite = SlicedSprite();  // 32 pixels with 8-pixel borders: a 16-pixel middle
  ImageMeshOptions options;
  options.type = ImageType::Tiled;
  Mesh mesh;
  BuildImageMesh(&sprite, {0, 0, 64, 32}, options, mesh);
  // Columns: 8 | 16 16 16 | 8 and rows: 8 | 16 | 8.
  std::set<float> xs, ys;
  for (const Vertex& v : mesh.vertices) {
    xs.insert(v.position.x);
    ys.insert(v.position.y);
  }
  EXPECT_EQ(xs, (std::set<float>{0, 8, 24, 40, 56, 64}));
  EXPECT_EQ(ys, (std::set<float>{0, 8, 24, 32}));
  // Five columns by three rows: the top and bottom edges are tiled along with the middle, not
  // stretched as one piece.
  EXPECT_EQ(mesh.indices.size(), 15u * 6u);
  EXPECT_FLOAT_EQ(Area(mesh), 64 * 32);
}

}  // namespace
}  // namespace orvik::platform
