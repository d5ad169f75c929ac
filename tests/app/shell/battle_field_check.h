// What the play tests hold of a card battle's field as the screen shows it: each card's frame and
// hit-point bar in screen pixels, large enough to read, within the screen and clear of each other and
// of the overlay's boxes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "app/shell/readable_text_check.h"
#include "features/battler/card/battler_card.h"
#include "features/battler/card/battler_portrait.h"
#include "features/battler/card/card_hit_points.h"
#include "features/battler/card/card_text.h"
#include "features/battler/overlay/battler_ui.h"
#include "features/battler/scene/battler_scene_controller.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/world/camera.h"
#include "platform/world/sprite_renderer.h"
#include "platform/world/world_renderable.h"
#include "platform/world/world_text.h"

namespace orvik::app::testing {

// A rectangle on the screen in pixels from the bottom left, as the camera and the canvases measure.
struct ScreenBox {
  float left = 0, bottom = 0, right = 0, top = 0;
  float Width() const { return right - left; }
  float Height() const { return top - bottom; }
  bool Meets(const ScreenBox& other) const {
    return left < other.right - 1 && other.left < right - 1 && bottom < other.top - 1 &&
           other.bottom < top - 1;
  }
};

// The screen box, seen by `camera`, of a rectangle of `width` by `height` about the origin of `part`,
// a node under a card's moving root, as it stands while the card rests in its place: the card's
// node, which stays in its slot, with the root at its origin and at the slot's `scale`.
inline ScreenBox SeenAtRest(const platform::Camera& camera, const features::battler::BattlerCard& card,
                            const platform::Node& part, float scale, float width, float height) {
  ScreenBox box{1e9F, 1e9F, -1e9F, -1e9F};
  const platform::Node& root = card.CardTransform();
  for (const float x : {-width / 2, width / 2})
    for (const float y : {-height / 2, height / 2}) {
      const glm::vec3 inRoot = root.InverseTransformPoint(part.TransformPoint({x, y, 0}));
      const glm::vec3 seen = camera.WorldToScreenPoint(card.OwnerNode().TransformPoint(inRoot * scale));
      box.left = std::min(box.left, seen.x);
      box.right = std::max(box.right, seen.x);
      box.bottom = std::min(box.bottom, seen.y);
      box.top = std::max(box.top, seen.y);
    }
  return box;
}

// The screen box, seen by `camera`, of every sprite under `root` as it stands, each drawn about its node.
inline ScreenBox SpritesSeen(const platform::Camera& camera, const platform::Node& root) {
  ScreenBox box{1e9F, 1e9F, -1e9F, -1e9F};
  for (const auto* sprite : root.GetComponentsInChildren<platform::SpriteRenderer>()) {
    const glm::vec2 half = sprite->DrawnSize() / 2.0F;
    for (const float x : {-half.x, half.x})
      for (const float y : {-half.y, half.y}) {
        const glm::vec3 seen = camera.WorldToScreenPoint(sprite->OwnerNode().TransformPoint({x, y, 0}));
        box.left = std::min(box.left, seen.x);
        box.right = std::max(box.right, seen.x);
        box.bottom = std::min(box.bottom, seen.y);
        box.top = std::max(box.top, seen.y);
      }
  }
  return box;
}

// A backdrop's wall `wall` stands across the screen's breadth from its top edge down to `downTo` pixels
// from the bottom or lower, so that the screen shows no flat dark over the backdrop's lit part.
inline void ExpectTheWallUpToTheTop(const platform::Camera& camera, const platform::Node& wall,
                                    glm::vec2 screen, float downTo, std::string_view what) {
  const ScreenBox seen = SpritesSeen(camera, wall);
  EXPECT_LE(seen.left, 1) << what << " reaches the screen's left edge";
  EXPECT_GE(seen.right, screen.x - 1) << what << " reaches the screen's right edge";
  EXPECT_GE(seen.top, screen.y - 1) << what << " reaches the screen's top edge";
  EXPECT_LE(seen.bottom, downTo) << what << " stands down to " << downTo << " px from the bottom";
}

inline ScreenBox CanvasBox(platform::Node& node) {
  const platform::Rect r = platform::RectTransform::Of(node).WorldBounds();
  return {r.x, r.y, r.x + r.width, r.y + r.height};
}

// The overlay's boxes shown over a battle that the field must keep clear of: the queues' counts, the
// alliance boxes, the chat strip, the Skip button and a replay's rewinder.
inline std::vector<ScreenBox> OverlayBoxes(features::battler::BattlerUI& ui) {
  std::vector<ScreenBox> boxes;
  const platform::Node& root = ui.OwnerNode();
  for (const char* path : {"_realmBattleRoot/_attackerQueue/Counts", "_realmBattleRoot/_defenderQueue/Counts",
                           "_bonusScrollerAttackers/AttackerBonusBack",
                           "_bonusScrollerDefenders/DefenderBonusBack", "_skipBattleRoot", "_rewinder"})
    if (platform::Node* node = root.Find(path); node != nullptr && node->ActiveInHierarchy())
      boxes.push_back(CanvasBox(*node));
  // The chat puts its strip in the preview's place in the battles that show it.
  if (platform::Node* chat = ui.ChatPreview(); chat != nullptr && chat->ActiveInHierarchy())
    for (std::size_t i = 0; i < chat->ChildCount(); ++i)
      if (chat->Child(i).ActiveInHierarchy()) {
        boxes.push_back(CanvasBox(*chat));
        break;
      }
  return boxes;
}

// The alliance boxes at each side of the field, as far as they show, read at `least` pixels and more: the
// caption over each box and every alliance's name in it, where across the wide screen they were drawn
// at four fifths of the overlay's scale and set at 11 to 12 pixels, under every other text of the fight.
inline void ExpectTheAlliancesRead(features::battler::BattlerUI& ui, float least, std::string_view what) {
  platform::Node& root = ui.OwnerNode();
  int read = 0;
  for (const char* path : {"_bonusScrollerAttackers", "_bonusScrollerDefenders"}) {
    platform::Node* box = root.Find(path);
    if (box == nullptr || !box->ActiveInHierarchy()) continue;
    for (auto* label : box->GetComponentsInChildren<platform::Label>()) {
      if (!label->OwnerNode().ActiveInHierarchy() || label->Text().empty()) continue;
      const float size = SetTextSize(*label);
      if (size == std::numeric_limits<float>::infinity()) continue;
      ++read;
      EXPECT_GE(size, least) << what << ": " << label->OwnerNode().Path() << " \"" << label->Text() << "\"";
    }
  }
  EXPECT_GT(read, 0) << what << ": the alliances' boxes show their names";
}

// One card standing on the field: its frame's box and its hit-point bar's, in its place, and whether it
// is one of the attackers'.
struct FieldCard {
  std::size_t slot = 0;
  ScreenBox frame;
  ScreenBox bar;
  bool attacker = false;
  std::string hitPoints;  // as its bar writes them
  // The unit counter's badge while it is shown, and the hit points' text box, both in their places.
  bool counted = false;
  ScreenBox counter;
  ScreenBox number;
  // The units' mark under the counter, which says that its figure counts units.
  bool unitsMarked = false;
  ScreenBox units;
};

// The names of the field's two halves that stand in the field itself, as the screen shows them: each
// side's name the field's texts show, its box in screen pixels, and whether it shows at all.
struct HalvesNamed {
  bool attackersShown = false, defendersShown = false;
  ScreenBox attackers, defenders;
};

inline HalvesNamed HalvesOfTheField(features::battler::BattlerSceneController& scene, glm::vec2 screen,
                                    std::string_view attackers, std::string_view defenders) {
  HalvesNamed named;
  platform::Camera* camera = scene.Camera();
  auto* location = scene.Location();
  if (camera == nullptr || location == nullptr) return named;
  camera->SetScreenSize(screen);
  for (auto* text : location->OwnerNode().GetComponentsInChildren<platform::WorldText>()) {
    if (!text->OwnerNode().ActiveInHierarchy()) continue;
    const bool isAttackers = text->Text() == attackers;
    if (!isAttackers && text->Text() != defenders) continue;
    ScreenBox box{1e9F, 1e9F, -1e9F, -1e9F};
    const glm::vec2 size = text->Box();
    for (const float x : {-size.x / 2, size.x / 2})
      for (const float y : {-size.y / 2, size.y / 2}) {
        const glm::vec3 seen = camera->WorldToScreenPoint(text->OwnerNode().TransformPoint({x, y, 0}));
        box.left = std::min(box.left, seen.x);
        box.right = std::max(box.right, seen.x);
        box.bottom = std::min(box.bottom, seen.y);
        box.top = std::max(box.top, seen.y);
      }
    (isAttackers ? named.attackers : named.defenders) = box;
    (isAttackers ? named.attackersShown : named.defendersShown) = true;
  }
  return named;
}

// The tall field says whose each half is: the defenders' name stands under every defender's card and
// over the attackers' name, which stands over every attacker's card, both within the screen and
// clear of every card.
inline void ExpectTheHalvesNamed(const std::vector<FieldCard>& cards, const HalvesNamed& named,
                                 glm::vec2 screen, const std::string& what) {
  ASSERT_TRUE(named.defendersShown) << what << ": the defenders' half is named";
  ASSERT_TRUE(named.attackersShown) << what << ": the attackers' half is named";
  EXPECT_GE(named.defenders.bottom, named.attackers.top - 1)
      << what << ": the defenders' name stands over the attackers'";
  for (const ScreenBox* name : {&named.attackers, &named.defenders}) {
    EXPECT_GE(name->bottom, 0) << what;
    EXPECT_LE(name->top, screen.y) << what;
  }
  std::size_t attackers = 0, defenders = 0;
  for (const FieldCard& card : cards) {
    const std::string at = what + ": the card of slot " + std::to_string(card.slot);
    if (card.attacker) {
      ++attackers;
      EXPECT_LE(card.frame.top, named.attackers.bottom + 1) << at << " stands under the attackers' name";
    } else {
      ++defenders;
      EXPECT_GE(card.bar.bottom, named.defenders.top - 1) << at << " stands over the defenders' name";
    }
  }
  EXPECT_GT(attackers, 0u) << what;
  EXPECT_GT(defenders, 0u) << what;
}

// The wide field says whose each side is: each side's name stands under all its cards and across their
// middle, the attackers' on the left half of the screen and the defenders' on the right, within the
// screen and clear of every card and of the overlay's boxes.
inline void ExpectTheSidesNamed(const std::vector<FieldCard>& cards, const HalvesNamed& named,
                                const std::vector<ScreenBox>& boxes, glm::vec2 screen,
                                const std::string& what) {
  ASSERT_TRUE(named.attackersShown) << what << ": the attackers' side is named";
  ASSERT_TRUE(named.defendersShown) << what << ": the defenders' side is named";
  for (const bool attackers : {true, false}) {
    const ScreenBox& name = attackers ? named.attackers : named.defenders;
    const std::string side = what + (attackers ? ": the attackers' name" : ": the defenders' name");
    const float middle = (name.left + name.right) / 2;
    EXPECT_TRUE(attackers ? middle < screen.x / 2 : middle > screen.x / 2) << side << " stands on its side";
    EXPECT_TRUE(name.left >= 0 && name.right <= screen.x && name.bottom >= 0 && name.top <= screen.y)
        << side << " stands within the screen";
    float left = 1e9F, right = -1e9F;
    std::size_t counted = 0;
    for (const FieldCard& card : cards) {
      EXPECT_FALSE(card.frame.Meets(name) || card.bar.Meets(name)) << side << " clear of slot " << card.slot;
      if (card.attacker != attackers) continue;
      ++counted;
      left = std::min(left, card.frame.left);
      right = std::max(right, card.frame.right);
      EXPECT_GE(card.bar.bottom, name.top - 1) << side << " stands under the card of slot " << card.slot;
    }
    EXPECT_GT(counted, 0u) << side;
    EXPECT_TRUE(middle >= left && middle <= right) << side << " stands across its cards";
    for (const ScreenBox& box : boxes) EXPECT_FALSE(box.Meets(name)) << side << " clear of the overlay";
  }
}

// The cards on the field of a screen of `screen` pixels. The window fits the battle camera to the
// screen as it draws; a game that draws nothing leaves it at the size it was made with, so the camera
// is fitted here first.
inline std::vector<FieldCard> CardsOnTheField(features::battler::BattlerSceneController& scene,
                                              glm::vec2 screen) {
  std::vector<FieldCard> shown;
  platform::Camera* camera = scene.Camera();
  if (camera == nullptr) return shown;
  camera->SetScreenSize(screen);
  const auto& cards = scene.Cards();
  for (std::size_t slot = 0; slot < cards.size(); ++slot) {
    const auto& card = cards[slot];
    if (!card || !card->OwnerNode().ActiveInHierarchy() || card->Hp() <= 0) continue;
    auto* portrait = card->Portrait();
    auto* hitPoints = card->HitPoints();
    if (portrait == nullptr || !portrait->_frame || hitPoints == nullptr) continue;
    const platform::Node* bars = hitPoints->OwnerNode().Find("HpRoot/Bars");
    if (bars == nullptr) continue;
    const glm::vec2 size = portrait->_frame->DrawnSize();
    const float scale = slot < scene.CardRoots().size() ? std::fabs(scene.CardRoots()[slot].Scale) : 1.0F;
    shown.push_back({slot, SeenAtRest(*camera, *card, portrait->_frame->OwnerNode(), scale, size.x, size.y),
                     SeenAtRest(*camera, *card, *bars, scale, 1, 1),
                     slot < static_cast<std::size_t>(std::max(0, scene.OwnersCount())),
                     hitPoints->_text ? hitPoints->_text->Text() : std::string()});
    FieldCard& placed = shown.back();
    if (const platform::Node* badge = hitPoints->OwnerNode().Find("HpRoot/Counter/Badge");
        badge != nullptr && hitPoints->_counterRoot && hitPoints->_counterRoot->ActiveInHierarchy()) {
      placed.counted = true;
      placed.counter = SeenAtRest(*camera, *card, *badge, scale, 1, 1);
      if (const platform::Node* mark = hitPoints->OwnerNode().Find("HpRoot/Counter/UnitsMark");
          mark != nullptr && mark->ActiveInHierarchy()) {
        placed.unitsMarked = true;
        placed.units = SeenAtRest(*camera, *card, *mark, scale, 0.32F, 0.32F);
      }
    }
    if (hitPoints->_text) {
      const glm::vec2 box = hitPoints->_text->Box();
      placed.number = SeenAtRest(*camera, *card, hitPoints->_text->OwnerNode(), scale, box.x, box.y);
    }
  }
  return shown;
}

// The field reads at the size of the tall layout's cards or larger: each card's frame at least
// `minWidth` pixels wide, its hit points on a bar at least `minBar` pixels high, every card within the
// screen's `screen` pixels and between `floor` and `ceiling` (pixels from the bottom), and no card's
// frame or bar over another's or over one of `boxes`. `cards` is the field as `CardsOnTheField` saw it.
inline void ExpectTheFieldReadable(const std::vector<FieldCard>& cards, glm::vec2 screen, float minWidth,
                                   float minBar, float floor, float ceiling,
                                   const std::vector<ScreenBox>& boxes, const std::string& what) {
  ASSERT_FALSE(cards.empty()) << what << ": no card stands on the field";
  for (const FieldCard& card : cards) {
    const std::string at = what + ": the card of slot " + std::to_string(card.slot);
    EXPECT_GE(card.frame.Width(), minWidth) << at << " is " << card.frame.Width() << " px wide";
    // Every bar writes its hit points in one form, decimal digits, as 120000 beside 32130.
    EXPECT_TRUE(!card.hitPoints.empty() &&
                std::ranges::all_of(card.hitPoints, [](char c) { return c >= '0' && c <= '9'; }))
        << at << "'s hit points read \"" << card.hitPoints << "\"";
    EXPECT_GE(card.bar.Height(), minBar)
        << at << "'s hit points are on a bar " << card.bar.Height() << " px high";
    EXPECT_GE(std::min(card.frame.left, card.bar.left), 0) << at << " stands off the screen's left";
    EXPECT_LE(std::max(card.frame.right, card.bar.right), screen.x) << at << " stands off the screen's right";
    EXPECT_GE(card.bar.bottom, floor)
        << at << "'s bar stands at " << card.bar.bottom << " px, under the field";
    EXPECT_LE(card.frame.top, ceiling) << at << " reaches " << card.frame.top << " px, over the field";
    // A stack's counter stands at its bar's end beside the bar and its number, clear of the card's
    // frame: it covers neither the corner nor the hit points.
    if (card.counted) {
      EXPECT_FALSE(card.counter.Meets(card.frame)) << at << "'s counter covers its frame's corner";
      EXPECT_FALSE(card.counter.Meets(card.bar)) << at << "'s counter covers its hit-point bar";
      EXPECT_FALSE(card.counter.Meets(card.number)) << at << "'s counter covers its hit points";
      // Its figure is marked as the card's units, the mark clear of the card and of the others.
      EXPECT_TRUE(card.unitsMarked) << at << "'s counter stands with no units' mark";
      EXPECT_FALSE(card.units.Meets(card.frame) || card.units.Meets(card.bar)) << at << "'s units' mark";
      for (const FieldCard& other : cards)
        if (other.slot != card.slot)
          EXPECT_FALSE(card.units.Meets(other.frame) || card.units.Meets(other.bar))
              << at << "'s units' mark lies over the card of slot " << other.slot;
    }
    for (std::size_t i = 0; i < boxes.size(); ++i)
      EXPECT_FALSE(card.frame.Meets(boxes[i]) || card.bar.Meets(boxes[i]))
          << at << " at " << card.frame.left << "," << card.frame.bottom << " lies under box " << i << " at "
          << boxes[i].left << "," << boxes[i].bottom << " to " << boxes[i].right << "," << boxes[i].top;
    for (const FieldCard& other : cards)
      if (other.slot > card.slot)
        EXPECT_FALSE(card.frame.Meets(other.frame) || card.bar.Meets(other.bar) ||
                     card.frame.Meets(other.bar) || card.bar.Meets(other.frame) ||
                     (card.counted && (card.counter.Meets(other.frame) || card.counter.Meets(other.bar))) ||
                     (other.counted && (other.counter.Meets(card.frame) || other.counter.Meets(card.bar))))
            << at << " and the card of slot " << other.slot << " lie one over the other";
  }
}

// The figure of a blow rising from a card is drawn after everything the cards draw (their frames,
// bars, counters and the bursts of a card struck down), so that no burst covers the blow that felled it.
inline void ExpectTheBlowsOverTheCards(features::battler::BattlerSceneController& scene,
                                       const std::string& what) {
  ASSERT_TRUE(scene._text && scene._text->_text) << what << ": the field has no blow's figure";
  const int blow = scene._text->_text->SortingOrder();
  for (const auto& card : scene.Cards()) {
    if (!card) continue;
    // The burst of a card struck down is a pale dust, under which the red figure of the blow that
    // felled it reads, where a red burst stood behind it and the figure was lost, red on red.
    for (auto* burst : card->OwnerNode().GetComponentsInChildren<platform::SpriteRenderer>(
             platform::Search::IncludeInactive)) {
      if (burst->OwnerNode().Name() != "CrashBurst") continue;
      const platform::Color tint = burst->color;
      EXPECT_NE(burst->SpriteName(), "fx_crit_burst")
          << what << ": a card's burst is the red star of a critical tap";
      EXPECT_TRUE(tint.g >= 0.8F * tint.r && tint.b >= 0.6F * tint.r)
          << what << ": a card's burst is tinted red (" << tint.r << ", " << tint.g << ", " << tint.b
          << "), the blow's own colour";
    }
    for (const auto* drawn : card->OwnerNode().GetComponentsInChildren<platform::WorldRenderable>(
             platform::Search::IncludeInactive))
      EXPECT_LT(drawn->SortingOrder(), blow)
          << what << ": \"" << drawn->OwnerNode().Name() << "\" of a card is drawn over the blows' figures";
  }
}

}  // namespace orvik::app::testing
