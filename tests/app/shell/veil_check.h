#pragma once

// Reads how dim the game stands under the layers open over it, from the drawn screen: a stack of
// layers dims it as deep as one veil, the top one's, and the layer beneath shows dimmed under that.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/rect_transform.h"
#include "platform/image/image.h"
#include "platform/render/color.h"
#include "platform/render/geometry.h"
#include "platform/scene/node.h"
#include "ui/screens/veil_stack.h"

namespace orvik::app::testing {

// The mean light (red, green and blue averaged) of every second pixel of the frame that lies inside
// `within` and outside each of `away` (world rectangles, which are the screen's pixels with y up).
// Negative when no pixel is left.
inline double LightOf(const platform::Image& frame, const platform::Rect& within,
                      std::initializer_list<platform::Rect> away = {}) {
  double sum = 0;
  int count = 0;
  for (int row = 0; row < frame.Height(); row += 2) {
    const float y = static_cast<float>(frame.Height() - row);
    for (int x = 0; x < frame.Width(); x += 2) {
      const auto inside = [&](const platform::Rect& r) {
        return x >= r.x && x < r.Right() && y > r.y && y <= r.Top();
      };
      if (!inside(within) || std::ranges::any_of(away, inside)) continue;
      const platform::Rgba8 at = frame.At(x, row);
      sum += (at.r + at.g + at.b) / 3.0;
      ++count;
    }
  }
  return count > 0 ? sum / count : -1.0;
}

// The whole frame as a world rectangle.
inline platform::Rect WholeOf(const platform::Image& frame) {
  return {0, 0, static_cast<float>(frame.Width()), static_cast<float>(frame.Height())};
}

// An open veil: its colour and where it stands.
struct Veil {
  platform::Color color;
  platform::Rect rect;
};

// Whether what a node draws reaches the screen: under a canvas switched off, as the busy spinner's shade
// is while nothing waits, it draws nothing, whatever its light.
inline bool DrawnOnACanvas(const platform::Node& node) {
  for (const platform::Node* at = &node; at != nullptr; at = at->Parent())
    if (auto* canvas = at->GetComponent<platform::Canvas>(); canvas != nullptr && !canvas->Enabled())
      return false;
  return true;
}

// The widest open veil a layer lays, the last of equals, or none.
inline std::optional<Veil> VeilOf(const platform::Node& layer) {
  ui::VeilStack probe;
  std::optional<Veil> veil;
  layer.ForEachInSubtree(platform::Search::ActiveOnly, [&](const platform::Node& node) {
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
      auto* graphic = dynamic_cast<platform::Graphic*>(&node.ComponentAt(i));
      if (graphic == nullptr || !probe.IsOpenVeil(*graphic) || graphic->GetColor().a <= 0 ||
          !DrawnOnACanvas(node))
        continue;
      const platform::Rect rect = graphic->Rectangle().WorldBounds();
      if (!veil || rect.width * rect.height >= veil->rect.width * veil->rect.height)
        veil = Veil{graphic->GetColor(), rect};
    }
  });
  return veil;
}

// The open veil that dims what stands under the layers drawn with `node`, in the whole UI it belongs to.
inline std::optional<Veil> VeilOver(const platform::Node& node) {
  const platform::Node* top = &node;
  while (top->Parent() != nullptr) top = top->Parent();
  return VeilOf(*top);
}

// The light that what is of `bare` light shows through one veil of `veil`'s colour, and back.
inline double ThroughOneVeil(double bare, platform::Color veil) {
  const double tint = 255.0 * (veil.r + veil.g + veil.b) / 3.0;
  return bare * (1.0 - veil.a) + tint * veil.a;
}
inline double UnderOneVeil(double light, platform::Color veil) {
  const double tint = 255.0 * (veil.r + veil.g + veil.b) / 3.0;
  return (light - tint * veil.a) / (1.0 - veil.a);
}

// One layer open over another: the lower layer alone, drawn as `alone` with `lowerVeil` its veil (none
// where it stands over the game undimmed), and
// the upper one over it, drawn as `stacked`, each with the rectangle of what it shows over its veil.
struct VeilStackShot {
  const platform::Image& alone;
  std::optional<Veil> lowerVeil;
  const platform::Image& stacked;
  const platform::Node& upper;
  platform::Rect lowerFace;
  platform::Rect upperFace;
};

// Holds that the game around both layers stands as deep under the stack as under the upper layer's
// veil alone, and not through the lower one's too, and that the lower layer shows under the upper one
// dimmed by its veil once, neither undimmed nor black. Where the upper veil dims a panel's place alone,
// the game beside that place stands as bare under the stack as without it. True when the game was read:
// some of it stands outside both layers' faces in the middle half of the screen's height.
inline bool ExpectDimmedOnce(const VeilStackShot& shot, const std::string& what) {
  SCOPED_TRACE(what);
  const std::optional<Veil> top = VeilOf(shot.upper);
  EXPECT_TRUE(top.has_value()) << "the upper layer lays its veil over the lower one";
  if (!top) return false;
  const platform::Color veil = top->color;
  // The game is read in the middle half of the screen's height, clear of the bars a screen may keep lit
  // over its veil, in upright strips outside both layers' faces. Under a veil over the whole screen they
  // are the screen's side edges, where the upper veil (and the lower one, if any) stands; under a veil
  // over a panel's place they are those beside it, where the game is bare: inside that place stand only
  // the panel's own parts, such as its dark column of tabs, against which one veil cannot be told from
  // two.
  const platform::Rect whole = WholeOf(shot.stacked);
  const platform::Rect dimmed = top->rect.Intersect(whole);
  const bool inPlace = dimmed.width < whole.width - 2;
  platform::Rect under = dimmed;
  if (shot.lowerVeil) under = under.Intersect(shot.lowerVeil->rect);
  constexpr float Strip = 24;
  const float y = whole.height * 0.25F, height = whole.height * 0.5F;
  std::vector<platform::Rect> strips;
  if (!inPlace) {
    strips = {platform::Rect{0, y, Strip, height}.Intersect(under),
              platform::Rect{whole.width - Strip, y, Strip, height}.Intersect(under)};
  } else {
    for (float x = 0; x + Strip / 2 < whole.width; x += Strip) {
      const platform::Rect strip{x, y, std::min(Strip, whole.width - x), height};
      if (strip.Intersect(dimmed).width <= 0 &&
          (!shot.lowerVeil || strip.Intersect(shot.lowerVeil->rect).width <= 0))
        strips.push_back(strip);
    }
  }
  const auto around = [&](const platform::Image& frame) {
    double sum = 0;
    int read = 0;
    for (const platform::Rect& strip : strips) {
      if (strip.width <= 0 || strip.height <= 0) continue;
      const double light = LightOf(frame, strip, {shot.lowerFace, shot.upperFace});
      if (light < 0) continue;
      sum += light;
      ++read;
    }
    return read > 0 ? sum / read : -1.0;
  };
  const double alone = around(shot.alone);
  if (alone >= 0 && inPlace) {
    // Beside the place the game stands under neither veil, and the dialog's dim leaves it bare. The
    // fight moves on meanwhile, and its scene fades as it passes to the next level, so what it shows
    // there is held only from below: no veil as deep as the upper one is laid over it.
    const double light = around(shot.stacked);
    EXPECT_GT(std::max(alone, light), 20.0) << "the bare game is lit enough to tell one veil from two";
    EXPECT_GT(light, 0.75 * alone) << "the game beside the place stands at " << light << " under the stack, "
                                   << alone << " bare, through one more veil at "
                                   << ThroughOneVeil(alone, veil);
  } else if (alone >= 0) {
    const double bare = shot.lowerVeil ? UnderOneVeil(alone, shot.lowerVeil->color) : alone;
    EXPECT_GT(bare, 20.0) << "the bare game is lit enough to tell one veil from two";
    const double once = ThroughOneVeil(bare, veil);
    const double light = around(shot.stacked);
    EXPECT_NEAR(light, once, std::max(2.5, 0.25 * once))
        << "the game under the stack stands at " << light << ", through one veil at " << once
        << ", through two at " << ThroughOneVeil(once, shot.lowerVeil ? shot.lowerVeil->color : veil);
  }
  // What the lower layer shows beside the upper one is dimmed under the upper veil, and still seen; its
  // rectangle may hold some of what stands under its own veil too, dimmed alike before and after, and an
  // upper veil standing inside a lower one lays only what it adds to it.
  const double lower = LightOf(shot.alone, shot.lowerFace.Intersect(top->rect), {shot.upperFace});
  if (lower >= 0) {
    const double light = LightOf(shot.stacked, shot.lowerFace.Intersect(top->rect), {shot.upperFace});
    EXPECT_LT(light, 0.85 * lower) << "the lower layer under the upper one stands at " << light
                                   << ", alone at " << lower << ": undimmed under the upper veil";
    EXPECT_GT(light, 0.5 * ThroughOneVeil(lower, veil))
        << "the lower layer under the upper one stands at " << light << ", under its veil at "
        << ThroughOneVeil(lower, veil);
  }
  return alone >= 0;
}

// The frame as it would stand with one more veil of `veil`'s colour over the whole of it: the game
// dimmed twice, which the check above is to find.
inline platform::Image DimmedAgain(const platform::Image& frame, platform::Color veil) {
  platform::Image again = frame;
  const auto channel = [&](std::uint8_t value, float tint) {
    return static_cast<std::uint8_t>(std::lround(value * (1.0F - veil.a) + 255.0F * tint * veil.a));
  };
  for (int row = 0; row < again.Height(); ++row)
    for (int x = 0; x < again.Width(); ++x) {
      const platform::Rgba8 at = again.At(x, row);
      again.Set(x, row, {channel(at.r, veil.r), channel(at.g, veil.g), channel(at.b, veil.b), at.a});
    }
  return again;
}

}  // namespace orvik::app::testing
