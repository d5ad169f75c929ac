#include "app/shell/icon_text_check.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <span>

#include <glm/common.hpp>

#include "app/support/screen_guard.h"
#include "platform/canvas/canvas_system.h"
#include "platform/host/headless_host.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/projection.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace orvik::app::testing {
namespace {

// What is drawn at under half its light, a mark or a text on its way in or out, is left alone.
constexpr float kLeastLight = 0.5F;
// A channel that moves by more than this between two pictures shows the graphic left out of one.
constexpr int kSeenStep = 24;
// Pixels in which a mark and a text are both seen before the mark counts as drawn over the text: a
// corner of antialiasing is none.
constexpr int kLeastPixels = 6;

struct Drawn {
  platform::Graphic* graphic = nullptr;
  std::optional<platform::Rect> clip;
};

// What of a rectangle the screen and a clip let be seen.
platform::Rect Seen(platform::Rect rect, glm::vec2 screen, const std::optional<platform::Rect>& clip) {
  rect = rect.Intersect({0, 0, screen.x, screen.y});
  return clip ? rect.Intersect(*clip) : rect;
}

bool Under(const platform::Graphic& graphic, const platform::Node* under) {
  return under == nullptr || graphic.OwnerNode().IsChildOf(*under);
}

// Draws a part of the screen with some graphics left out, each time into the same target.
class PartDrawer {
 public:
  PartDrawer(platform::HeadlessHost& host, const platform::Rect& part)
      : _host(host),
        _x(static_cast<int>(std::floor(part.x))),
        _y(static_cast<int>(std::floor(part.y))),
        _width(static_cast<int>(std::ceil(part.Right())) - _x),
        _height(static_cast<int>(std::ceil(part.Top())) - _y),
        _target(platform::RenderTarget::Create(_width, _height)) {}

  platform::Image Without(std::span<const platform::Graphic* const> leftOut) {
    // A ground no screen is painted in, so that whatever a graphic draws shows against it.
    _renderer.Clear(platform::Color{1, 0, 1, 1}, _target.get());
    _host.Canvases().DrawLeavingOut(
        _renderer, *_target,
        platform::projection::Orthographic(static_cast<float>(_x), static_cast<float>(_x + _width),
                                           static_cast<float>(_y), static_cast<float>(_y + _height)),
        leftOut);
    return _renderer.ReadPixels(_target.get());
  }

 private:
  platform::HeadlessHost& _host;
  int _x, _y, _width, _height;
  platform::Renderer _renderer;
  std::unique_ptr<platform::RenderTarget> _target;
};

bool Differs(platform::Rgba8 a, platform::Rgba8 b) {
  return std::abs(a.r - b.r) > kSeenStep || std::abs(a.g - b.g) > kSeenStep ||
         std::abs(a.b - b.b) > kSeenStep;
}

// The pixels of the part where the mark is seen with the label left out and the text with the mark
// left out.
int BothSeen(platform::HeadlessHost& host, const platform::Rect& part, const platform::Graphic* mark,
             const platform::Graphic* label) {
  PartDrawer drawer(host, part);
  const platform::Graphic* const noLabel[] = {label};
  const platform::Graphic* const noMark[] = {mark};
  const platform::Graphic* const neither[] = {mark, label};
  const platform::Image markSeen = drawer.Without(noLabel);
  const platform::Image textSeen = drawer.Without(noMark);
  const platform::Image bare = drawer.Without(neither);
  int both = 0;
  for (int y = 0; y < bare.Height(); ++y)
    for (int x = 0; x < bare.Width(); ++x)
      if (Differs(markSeen.At(x, y), bare.At(x, y)) && Differs(textSeen.At(x, y), bare.At(x, y))) ++both;
  return both;
}

}  // namespace

std::vector<MarkOverText> MarksOverText(platform::HeadlessHost& host, const platform::Node* under,
                                        int* marks) {
  std::vector<Drawn> images, labels;
  screen_checks::ForEachDrawnGraphic(
      host.GetWorld(), [&](platform::Graphic& graphic, float light, const platform::Rect* clip) {
        if (light < kLeastLight || !Under(graphic, under)) return;
        const std::optional<platform::Rect> kept = clip ? std::optional(*clip) : std::nullopt;
        if (auto* image = dynamic_cast<platform::CanvasImage*>(&graphic); image != nullptr && IsMark(*image))
          images.push_back({&graphic, kept});
        else if (auto* label = dynamic_cast<platform::Label*>(&graphic);
                 label != nullptr && !screen_checks::ShowsNothing(label->Text()))
          labels.push_back({&graphic, kept});
      });
  if (marks != nullptr) *marks = static_cast<int>(images.size());
  std::vector<MarkOverText> found;
  const glm::vec2 screen(host.ScreenSize());
  if (platform::testing::SharedWindow() == nullptr) return found;
  for (const Drawn& image : images) {
    platform::Node& markNode = image.graphic->OwnerNode();
    const platform::Rect mark = Seen(platform::RectTransform::Of(markNode).WorldBounds(), screen, image.clip);
    if (mark.width < 1 || mark.height < 1) continue;
    for (const Drawn& drawn : labels) {
      auto& label = static_cast<platform::Label&>(*drawn.graphic);
      if (label.OwnerNode().IsChildOf(markNode)) continue;
      const std::vector<platform::Rect> lines = DrawnLines(label);
      // A text drawn wholly within the mark is the mark's own: a counter's number.
      const bool own = !lines.empty() && std::ranges::all_of(lines, [&](const platform::Rect& line) {
        return line.x >= mark.x - 2 && line.Right() <= mark.Right() + 2 && line.y >= mark.y - 2 &&
               line.Top() <= mark.Top() + 2;
      });
      if (own) continue;
      std::optional<platform::Rect> part;
      for (const platform::Rect& line : lines) {
        const platform::Rect common = Seen(line, screen, drawn.clip).Intersect(mark);
        if (common.width <= 1 || common.height <= 1) continue;
        part = part ? platform::Rect::FromCorners(glm::min(part->Min(), common.Min()),
                                                  glm::max(part->Max(), common.Max()))
                    : common;
      }
      if (!part) continue;
      const int pixels = BothSeen(host, *part, image.graphic, drawn.graphic);
      if (pixels < kLeastPixels) continue;
      found.push_back(
          {static_cast<platform::CanvasImage&>(*image.graphic).SpriteName() + " at " + markNode.Path(),
           label.OwnerNode().Path(), screen_checks::ShownText(label.Text()), pixels});
    }
  }
  return found;
}

void ExpectNoMarkOverTextOnScreen(platform::HeadlessHost& host, const std::string& where) {
  // Each mark over a text fails a test once, however many of its screens show it.
  static std::set<std::string> told;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "";
  const glm::ivec2 size = host.ScreenSize();
  for (const MarkOverText& found : MarksOverText(host)) {
    if (!told.insert(name + (size.x > size.y ? "\nwide\n" : "\ntall\n") + found.mark + "\n" + found.label)
             .second)
      continue;
    ADD_FAILURE() << where << " (" << size.x << "x" << size.y << "): " << found.mark << " is drawn over \""
                  << found.text << "\" (" << found.label << ", seen together in " << found.pixels
                  << " pixels)";
  }
}

}  // namespace orvik::app::testing
