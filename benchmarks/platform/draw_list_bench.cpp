#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/image/image_mesh.h"
#include "platform/image/sprite_atlas.h"
#include "platform/render/draw_list.h"
#include "platform/render/projection.h"
#include "platform/render/renderer.h"
#include "platform/text/glyph_cache.h"
#include "platform/text/text_layout.h"
#include "platform/text/text_mesh.h"
#include "platform/window/window.h"

namespace orvik::platform {
namespace {

// A canvas frame as the canvas builds it: 2,000 images and 300 labels, each keeping its mesh until it
// changes; 10 labels change every frame and are set and meshed again.
class CanvasFrame {
 public:
  CanvasFrame() : _shaper(FontSet::Default(_library).Value()) {
    _atlas.Add("panel", Image(32, 32, {60, 40, 70, 255}), {10, 10, 10, 10});
    _atlas.Add("icon", Image(48, 48, {200, 160, 80, 255}));
    _atlas.Add("bar", Image(16, 16, {200, 40, 40, 255}));
    _atlas.Build();
    const char* names[] = {"panel", "icon", "bar"};
    for (int i = 0; i < 2000; ++i) {
      Item item;
      item.sprite = _atlas.Find(names[i % 3]);
      item.rect = {static_cast<float>(i % 40) * 30, static_cast<float>(i / 40) * 14, 28, 12};
      item.options.type =
          i % 3 == 0 ? ImageType::Sliced : (i % 3 == 2 ? ImageType::Filled : ImageType::Simple);
      item.options.fillMethod = FillMethod::Horizontal;
      item.options.fillAmount = 0.6f;
      BuildImageMesh(item.sprite, item.rect, item.options, item.mesh);
      _images.push_back(std::move(item));
    }
    _style.size = 18;
    _style.outlineWidth = 1.5f;
    for (int i = 0; i < 300; ++i) {
      Label label;
      label.text = "Hero " + std::to_string(i) + " · level " + std::to_string(i * 7 % 100);
      label.origin = {static_cast<float>(i % 10) * 120, static_cast<float>(i / 10) * 24 + 20};
      Relayout(label);
      _labels.push_back(std::move(label));
    }
  }

  void Frame(DrawList& list) {
    // Ten labels change: a counter that ticks up.
    for (int k = 0; k < 10; ++k) {
      Label& label = _labels[static_cast<size_t>((_frame * 10 + k) % 300)];
      label.text = "Gold " + std::to_string(1000 + _frame * 37 + k);
      Relayout(label);
    }
    ++_frame;
    list.Clear();
    // Each label sits on its panel, as rows of a list do: images and text interleave.
    size_t perLabel = _images.size() / _labels.size();
    size_t image = 0;
    for (const Label& label : _labels) {
      for (size_t n = 0; n < perLabel && image < _images.size(); ++n, ++image) {
        list.AddMesh(_images[image].sprite->texture, BlendMode::Alpha, _images[image].mesh);
      }
      label.mesh.AddTo(list);
    }
    for (; image < _images.size(); ++image) {
      list.AddMesh(_images[image].sprite->texture, BlendMode::Alpha, _images[image].mesh);
    }
  }

  void RebuildImages() {
    for (Item& item : _images) {
      item.mesh.Clear();
      BuildImageMesh(item.sprite, item.rect, item.options, item.mesh);
    }
  }

 private:
  struct Item {
    const Sprite* sprite = nullptr;
    Rect rect;
    ImageMeshOptions options;
    Mesh mesh;
  };
  struct Label {
    std::string text;
    glm::vec2 origin{0};
    TextMesh mesh;
  };

  void Relayout(Label& label) {
    TextLayout layout = _shaper.Layout(label.text, _style, {110, 22});
    TextMeshOptions options;
    options.origin = label.origin;
    BuildTextMesh(layout, _style, _glyphs, {}, options, label.mesh);
  }

  FontLibrary _library;
  TextShaper _shaper;
  GlyphCache _glyphs;
  SpriteAtlas _atlas{"bench", 256};
  TextStyle _style;
  std::vector<Item> _images;
  std::vector<Label> _labels;
  int _frame = 0;
};

void BM_CanvasFrameDrawList(benchmark::State& state) {
  CanvasFrame canvas;
  DrawList list;
  Renderer renderer;  // no GL: counts the draw calls it would make
  for (auto _ : state) {
    canvas.Frame(list);
    benchmark::DoNotOptimize(list.Indices().data());
  }
  renderer.Draw(list, glm::mat4(1));
  state.counters["draw_calls"] = renderer.Stats().drawCalls;
  state.counters["vertices"] = static_cast<double>(list.Vertices().size());
}
BENCHMARK(BM_CanvasFrameDrawList)->Unit(benchmark::kMicrosecond);

// The same frame when every image's mesh is built again too, as after a layout pass over the canvas.
void BM_CanvasFrameRebuildingImages(benchmark::State& state) {
  CanvasFrame canvas;
  DrawList list;
  for (auto _ : state) {
    canvas.RebuildImages();
    canvas.Frame(list);
    benchmark::DoNotOptimize(list.Indices().data());
  }
}
BENCHMARK(BM_CanvasFrameRebuildingImages)->Unit(benchmark::kMicrosecond);

// The frame's draw list handed to GL on Mesa's software driver, offscreen: the cost of submission on the
// processor (upload and draw calls), with no wait for the pixels.
void BM_CanvasFrameSubmitGl(benchmark::State& state) {
  WindowOptions options;
  options.width = 1280;
  options.height = 720;
  options.visible = false;
  options.vsync = false;
  options.offscreen = true;
  auto window = Window::Open(options);
  if (!window) {
    state.SkipWithError(window.ErrorText().c_str());
    return;
  }
  CanvasFrame canvas;
  DrawList list;
  Renderer renderer;
  auto target = RenderTarget::Create(1280, 720);
  glm::mat4 matrix = projection::Orthographic(0, 1280, 0, 720);
  for (auto _ : state) {
    canvas.Frame(list);
    renderer.Draw(list, matrix, target.get());
  }
  state.counters["draw_calls_per_frame"] =
      benchmark::Counter(renderer.Stats().drawCalls, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CanvasFrameSubmitGl)->Unit(benchmark::kMicrosecond);

void BM_LayoutLabel(benchmark::State& state) {
  FontLibrary library;
  TextShaper shaper(FontSet::Default(library).Value());
  TextStyle style;
  style.size = 18;
  int n = 0;
  for (auto _ : state) {
    TextLayout layout =
        shaper.Layout("Gold <color=#ffd700>" + std::to_string(n++) + "</color> earned", style, {200, 0});
    benchmark::DoNotOptimize(layout.Glyphs().data());
  }
}
BENCHMARK(BM_LayoutLabel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvik::platform
