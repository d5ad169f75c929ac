// What the play tests hold of a list shorter than its panel: its frame ends under its last row, and a
// picture fills the height the frame leaves, so that a tall panel is no short list over an empty frame.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>

#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"

namespace orvik::app::testing {

// The first node of that name under `root`, itself included.
inline platform::Node* NodeNamed(platform::Node& root, const std::string& name) {
  std::function<platform::Node*(platform::Node&)> find = [&](platform::Node& under) -> platform::Node* {
    if (under.Name() == name) return &under;
    for (std::size_t i = 0; i < under.ChildCount(); ++i)
      if (auto* found = find(under.Child(i))) return found;
    return nullptr;
  };
  return find(root);
}

// Whether the screen's canvases drew `node`, or a graphic under it, at their last build: what the player
// sees at this frame, whatever the nodes' flags say.
inline bool DrawnNow(const platform::CanvasSystem& canvases, const platform::Node& node) {
  for (const platform::Canvas* canvas : canvases.Canvases())
    for (const platform::Canvas::DrawCommand& command : canvas->Commands())
      for (const platform::Node* at = &command.graphic->OwnerNode(); at != nullptr; at = at->Parent())
        if (at == &node) return true;
  return false;
}

// The first card a list shows: its first node named "_card0" along active nodes only.
inline platform::Node* FirstCardShown(platform::Node& list) {
  for (std::size_t i = 0; i < list.ChildCount(); ++i) {
    platform::Node& child = list.Child(i);
    if (!child.ActiveInHierarchy()) continue;
    if (child.Name() == "_card0") return &child;
    if (auto* found = FirstCardShown(child)) return found;
  }
  return nullptr;
}

// The height between a list frame's last row `listed` and the bottom of its whole place `all`, whichever
// way the world's y runs: from `from` to `to` along the world's y.
struct HeightLeft {
  float from = 0, to = 0;
};
inline HeightLeft HeightUnder(const platform::Rect& listed, const platform::Rect& all) {
  const bool up = listed.Top() >= all.Top() - 1;
  return up ? HeightLeft{all.y, listed.y} : HeightLeft{listed.Top(), all.Top()};
}

// What an image draws in its box: its sprite at its shape, as large as the box holds, in the box's
// middle, where it keeps its aspect; the whole box otherwise.
inline platform::Rect DrawnPart(const platform::CanvasImage& image, const platform::Rect& box) {
  platform::Rect made = box;
  const glm::vec2 native = image.NativeSize();
  if (!image.PreserveAspect() || native.x <= 0 || native.y <= 0) return made;
  const float scale = std::min(box.width / native.x, box.height / native.y);
  made.width = native.x * scale;
  made.height = native.y * scale;
  made.x = box.x + (box.width - made.width) / 2;
  made.y = box.y + (box.height - made.height) / 2;
  return made;
}

// The glow behind the picture under a short list or text is drawn over the whole height the frame leaves
// and its whole width, where a square glow kept its shape in a taller place and left a flat band between
// the frame and its rays.
inline void ExpectTheGlowFillsThePicture(platform::Node& picture, const std::string& glowSprite,
                                         const std::string& what) {
  const platform::Rect place = platform::RectTransform::Of(picture).WorldBounds();
  const platform::CanvasImage* glow = nullptr;
  for (auto* image : picture.GetComponentsInChildren<platform::CanvasImage>())
    if (image->SpriteName() == glowSprite && image->OwnerNode().ActiveInHierarchy()) glow = image;
  ASSERT_NE(glow, nullptr) << what << ": a glow under it";
  const platform::Rect made = DrawnPart(*glow, platform::RectTransform::Of(glow->OwnerNode()).WorldBounds());
  const glm::vec2 drawn{made.width, made.height};
  EXPECT_GE(drawn.y, 0.97F * place.height)
      << what << ": the glow is drawn " << drawn.y << " px high in a place " << place.height << " px high";
  EXPECT_GE(drawn.x, 0.97F * place.width)
      << what << ": the glow is drawn " << drawn.x << " px wide in a place " << place.width << " px wide";
}

// Under the list's frame `frame`, in the list's whole place `place`, the picture `picture` stands from
// the frame's last row down to the place's bottom, its drawing `drawn` nearly as tall as that height or
// as wide as the place, wherever the height leaves room for one; `roomy` says that the list is short enough
// to leave it.
inline void ExpectAPictureUnderTheList(platform::Node& panel, const std::string& frame,
                                       const std::string& place, const std::string& picture,
                                       const std::string& drawn, bool roomy) {
  auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  platform::Node* list = NodeNamed(panel, frame);
  platform::Node* whole = NodeNamed(panel, place);
  ASSERT_TRUE(list != nullptr && whole != nullptr) << "the list " << frame << " and its place " << place;
  const platform::Rect listed = bounds(*list), all = bounds(*whole);
  const auto [from, to] = HeightUnder(listed, all);
  const float left = to - from;
  if (roomy) ASSERT_GT(left, 300) << frame << " stands over " << all.height << " px as if it were full";
  platform::Node* shown = NodeNamed(panel, picture);
  platform::Node* portrait = NodeNamed(panel, drawn);
  if (left < 200) {
    EXPECT_FALSE(shown && shown->ActiveInHierarchy()) << "a picture squeezed into " << left << " px";
    return;
  }
  ASSERT_TRUE(shown && portrait && shown->ActiveInHierarchy())
      << left << " px under " << frame << " stand empty";
  const platform::Rect made = bounds(*portrait);
  // The picture keeps its shape, so it fills the height left or the place's width.
  EXPECT_TRUE(made.height >= (left - 60) * 0.9F || made.width >= (all.width - 60) * 0.9F)
      << "a picture of " << made.width << " by " << made.height << " leaves the place of " << all.width
      << " by " << left << " empty around it";
  EXPECT_GE(made.y, from - 1) << "the picture stands under the list";
  EXPECT_LE(made.Top(), to + 1) << "the picture stands under the list";
}

// Under the list's frame `frame`, in the list's whole place `place`, an emblem `drawn` of the picture
// `picture` stands in the middle of the height the frame leaves, drawn at a third to about half of the
// place's width: a clan's emblem, drawn from small parts, turns coarse and outweighs the rows over it
// when drawn across the whole place.
inline void ExpectAnEmblemUnderTheList(platform::Node& panel, const std::string& frame,
                                       const std::string& place, const std::string& picture,
                                       const std::string& drawn) {
  auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  platform::Node* list = NodeNamed(panel, frame);
  platform::Node* whole = NodeNamed(panel, place);
  platform::Node* shown = NodeNamed(panel, picture);
  platform::Node* made = NodeNamed(panel, drawn);
  ASSERT_TRUE(list && whole && shown && made) << "the list " << frame << ", its place and its picture";
  ASSERT_TRUE(shown->ActiveInHierarchy()) << "the height under " << frame << " stands empty";
  const platform::Rect listed = bounds(*list), all = bounds(*whole), emblem = bounds(*made);
  const auto [from, to] = HeightUnder(listed, all);
  EXPECT_LE(emblem.width, all.width * 0.6F) << "the emblem is drawn across the place, " << emblem.width;
  EXPECT_GE(emblem.width, all.width * 0.3F) << "the emblem is drawn too small to fill the room";
  EXPECT_GE(emblem.y, from - 1) << "the emblem stands under the list";
  EXPECT_LE(emblem.Top(), to + 1) << "the emblem stands under the list";
  EXPECT_NEAR(emblem.y + emblem.height / 2, (from + to) / 2, all.height * 0.05F)
      << "the emblem stands in the middle of the height the list leaves";
}

// A picture `made` and the line `line` that says what it shows, in their place `all`: the line's box
// starts right under the picture, at most `gap` of the place's height lower, the two centred one over
// the other and both inside the place.
inline void ExpectThePictureOverItsLine(const platform::Rect& made, const platform::Rect& line,
                                        const platform::Rect& all, float gap) {
  const float under = made.y - line.Top();
  EXPECT_GE(under, -1.0F) << "the picture stands over the line's box";
  EXPECT_LE(under, gap * all.height) << "the line stands " << under << " px under the picture";
  EXPECT_NEAR(made.x + made.width / 2, line.x + line.width / 2, 2.0F) << "the two centred one over the other";
  for (const platform::Rect& r : {made, line})
    EXPECT_TRUE(r.x >= all.x - 1 && r.Right() <= all.Right() + 1 && r.y >= all.y - 1 &&
                r.Top() <= all.Top() + 1)
        << "the picture and the line stand inside their place";
}

// An empty list says why one way across the game: in the list's place `place`, where the line `text`
// (or the box that says why) shows, the picture `picture` is drawn over most of the place, at its shape most
// of its width or most of its height, and the line's box starts right under what it draws, the two centred
// one over the other and standing together in the place's middle, inside it, so that no bare band over the
// picture or under the line's text takes more than an eighth of the place's height: where the deck editors
// drew a picture little larger than a card in a tall empty list, the ratings stood their line at the frame's
// foot, and a square picture stood in a tall narrow frame between bands of a fifth of its height. In a
// place much wider than tall no bare band beside the picture takes more than an eighth of its width, where
// a square picture stood in the middle of a wide frame between two bare side bands.
inline void ExpectAnEmptyListFilled(platform::Node& panel, const std::string& place,
                                    const std::string& picture, const std::string& text) {
  auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  platform::Node* whole = NodeNamed(panel, place);
  ASSERT_NE(whole, nullptr) << "the list's place " << place;
  platform::Node* drawn = NodeNamed(*whole, picture);
  platform::Node* said = NodeNamed(*whole, text);
  ASSERT_TRUE(drawn && said) << "the empty list's picture and its line in " << place;
  ASSERT_TRUE(drawn->ActiveInHierarchy() && said->ActiveInHierarchy()) << "an empty list says why";
  const platform::Rect all = bounds(*whole), box = bounds(*drawn), line = bounds(*said);
  const auto* image = drawn->GetComponent<platform::CanvasImage>();
  const platform::Rect made = image ? DrawnPart(*image, box) : box;
  EXPECT_TRUE(made.height >= all.height * 0.55F || made.width >= all.width * 0.85F)
      << "a picture of " << made.width << " by " << made.height << " stands in an empty list of " << all.width
      << " by " << all.height;
  // The world's y runs up the screen: the line's box starts where the picture ends, a little under it.
  ExpectThePictureOverItsLine(made, line, all, 0.05F);
  // The line's text stands at its box's top; what it takes is measured in the world's units. A box
  // that says why with its buttons is taken whole.
  auto* label = said->GetComponent<platform::Label>();
  const float units = platform::RectTransform::Of(*said).Size().y;
  const float written =
      label == nullptr ? line.height
      : units > 0      ? label->Measure(platform::RectTransform::Of(*said).Size().x).y * line.height / units
                       : 0;
  const float over = all.Top() - made.Top(), under = line.Top() - std::min(written, line.height) - all.y;
  EXPECT_LE(std::max(over, under), all.height / 8)
      << "bands of " << over << " px over the picture and " << under << " px under the line's text in an "
      << "empty list " << all.width << " by " << all.height << " high";
  EXPECT_NEAR(over, under, 0.05F * all.height) << "the two stand in the list's middle";
  if (all.width >= 1.3F * all.height) {
    const float left = made.x - all.x, right = all.Right() - made.Right();
    EXPECT_LE(std::max(left, right), all.width / 8)
        << "bands of " << left << " and " << right << " px beside the picture in an empty list " << all.width
        << " wide and " << all.height << " high";
  }
}

// Under a short list, a picture that says what fills the rest stands at a card's size or a little more,
// between a seventh and two fifths of the height `place` it stands in, its line `text` right under it,
// the two centred one over the other near that height's middle: a picture no larger than what the list
// over it shows, where it was drawn over the whole height under a card or two.
inline void ExpectAPictureUnderAShortListSaysWhy(platform::Node& panel, const std::string& place,
                                                 const std::string& picture, const std::string& text) {
  auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  platform::Node* whole = NodeNamed(panel, place);
  ASSERT_NE(whole, nullptr) << "the picture's place " << place;
  platform::Node* drawn = NodeNamed(*whole, picture);
  platform::Node* said = NodeNamed(*whole, text);
  ASSERT_TRUE(drawn && said) << "the picture and its line";
  ASSERT_TRUE(drawn->ActiveInHierarchy() && said->ActiveInHierarchy()) << "the picture says why";
  const platform::Rect all = bounds(*whole), made = bounds(*drawn), line = bounds(*said);
  const float side = std::min(made.width, made.height);
  EXPECT_GE(side, all.height / 7) << "a picture of " << side << " px in a height of " << all.height;
  EXPECT_LE(side, all.height * 0.4F) << "a picture of " << side << " px stands huge in a height of "
                                     << all.height;
  ExpectThePictureOverItsLine(made, line, all, 0.08F);
  const float middle = (made.Top() + line.y) / 2;
  EXPECT_NEAR(middle, all.y + all.height / 2, 0.15F * all.height) << "the two stand in the height's middle";
}

// A deck editor's list draws its cards large, three a line, so that a few cards fill the list rather
// than standing small in a line of five at its top: the first card shown is drawn at least half as large
// again, against the list, as its own rectangle lays it out.
inline void ExpectLargeCardsInTheList(platform::Node& panel, const std::string& list) {
  platform::Node* frame = NodeNamed(panel, list);
  ASSERT_NE(frame, nullptr) << list;
  platform::Node* card = FirstCardShown(*frame);
  ASSERT_NE(card, nullptr) << "a card is listed in " << list;
  auto drawn = [](platform::Node& node) {
    const auto& rect = platform::RectTransform::Of(node);
    return rect.WorldBounds().width / rect.Size().x;
  };
  const float scale = drawn(*card) / drawn(*frame);
  EXPECT_GE(scale, 1.5F) << "a card is drawn at " << scale << " of its size in its list";
}

// Under a short list of cards the picture `drawn` stands about as large as the first card the list
// `list` shows, at most half as large again, so that a card or two do not stand over a picture that
// outweighs them.
inline void ExpectAPictureAsLargeAsTheCards(platform::Node& panel, const std::string& list,
                                            const std::string& drawn) {
  auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  platform::Node* frame = NodeNamed(panel, list);
  platform::Node* picture = NodeNamed(panel, drawn);
  ASSERT_TRUE(frame && picture) << list << " and its picture " << drawn;
  ASSERT_TRUE(picture->ActiveInHierarchy()) << "the height under " << list << " stands empty";
  platform::Node* card = FirstCardShown(*frame);
  ASSERT_NE(card, nullptr) << "a card is listed in " << list;
  const float cardHeight = bounds(*card).height, pictureHeight = bounds(*picture).height;
  EXPECT_LE(pictureHeight, cardHeight * 1.5F)
      << "a picture of " << pictureHeight << " px under cards of " << cardHeight << " px";
  EXPECT_GE(pictureHeight, cardHeight * 0.5F)
      << "a picture of " << pictureHeight << " px under cards of " << cardHeight << " px";
}

// Every card of the list writes its power as the deck's slots write it, grouped by thousands: no value
// of four digits or more stands without its separator; and after the mark the editors' "Power" carries,
// where it stood as a bare figure under the card.
inline void ExpectGroupedCardValues(platform::Node& panel, const std::string& list) {
  platform::Node* frame = NodeNamed(panel, list);
  ASSERT_NE(frame, nullptr) << list;
  for (auto* label : frame->GetComponentsInChildren<platform::Label>()) {
    if (!label->OwnerNode().ActiveInHierarchy() || label->OwnerNode().Name() != "_value") continue;
    const std::string text(label->Text());
    const bool digits =
        !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
    EXPECT_FALSE(digits && text.size() >= 4) << "a card's power reads " << text;
    const platform::Node* row = label->OwnerNode().Parent();
    const std::size_t at = label->OwnerNode().SiblingIndex();
    const auto* mark =
        row != nullptr && at > 0 ? row->Child(at - 1).GetComponent<platform::CanvasImage>() : nullptr;
    EXPECT_TRUE(mark != nullptr && mark->SpriteName() == "mark_power" &&
                mark->OwnerNode().ActiveInHierarchy())
        << "a card's power " << text << " stands bare";
  }
}

// A screen's empty list says why in its frame: its line `_emptyText` reads `said` inside the list's
// frame `_list`, and stands under a picture of its own drawn over most of the list's place
// `_emptyPlace`, where the line stood alone in the middle of an empty frame.
inline void ExpectTheEmptyListSays(platform::Node& screen, const std::string& said) {
  platform::Node* line = NodeNamed(screen, "_emptyText");
  platform::Node* frame = NodeNamed(screen, "_list");
  ASSERT_TRUE(line != nullptr && frame != nullptr) << "the empty list's line and its frame";
  const platform::Rect in = platform::RectTransform::Of(*frame).WorldBounds(),
                       at = platform::RectTransform::Of(*line).WorldBounds();
  EXPECT_TRUE(at.x >= in.x && at.Right() <= in.Right() && at.y >= in.y && at.Top() <= in.Top())
      << "the line stands inside the list's frame";
  const auto* label = line->GetComponent<platform::Label>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Text(), said);
  ASSERT_NE(NodeNamed(screen, "_emptyPlace"), nullptr) << "the empty list's place";
  ASSERT_NO_FATAL_FAILURE(ExpectAnEmptyListFilled(screen, "_emptyPlace", "_emptyPicture", "_emptyText"));
}

// Over a rating's rows in its frame `_ratingScroller`, the columns' captions `place` and `points` stand
// just over the frame, and over a row's place and figure where the frame shows a row: the points'
// caption ends over the figure's mark, right of the figure's own right edge.
inline void ExpectTheRatingsColumnsNamed(platform::Node& rating, const std::string& place,
                                         const std::string& points) {
  auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  platform::Node* frame = NodeNamed(rating, "_ratingScroller");
  platform::Node* placeCaption = NodeNamed(rating, "_placeCaption");
  platform::Node* pointsCaption = NodeNamed(rating, "_scoreCaption");
  ASSERT_TRUE(frame && placeCaption && pointsCaption);
  ASSERT_TRUE(placeCaption->ActiveInHierarchy() && pointsCaption->ActiveInHierarchy())
      << "the rating's columns are named";
  EXPECT_EQ(placeCaption->GetComponent<platform::Label>()->Text(), place);
  EXPECT_EQ(pointsCaption->GetComponent<platform::Label>()->Text(), points);
  const platform::Rect listed = bounds(*frame), a = bounds(*placeCaption), c = bounds(*pointsCaption);
  // The world's y runs up the screen.
  for (const platform::Rect& caption : {a, c}) {
    EXPECT_GE(caption.y, listed.Top() - 1) << "a column's caption stands over the frame";
    EXPECT_LT(caption.y - listed.Top(), listed.height * 0.1F) << "and just over it";
  }
  platform::Node* placed = nullptr;
  platform::Node* scored = nullptr;
  for (auto* label : frame->GetComponentsInChildren<platform::Label>()) {
    if (!label->OwnerNode().ActiveInHierarchy()) continue;
    if (!placed && label->OwnerNode().Name() == "_placeText") placed = &label->OwnerNode();
    if (!scored && label->OwnerNode().Name() == "_scoreText") scored = &label->OwnerNode();
  }
  if (!placed || !scored) return;
  const platform::Rect b = bounds(*placed), d = bounds(*scored);
  EXPECT_NEAR(a.Center().x, b.Center().x, 4) << "the place's caption stands over the places";
  EXPECT_TRUE(c.x < d.Right() && c.Right() > d.Right()) << "the points' caption stands over the figures";
}

}  // namespace orvik::app::testing
