#pragma once

// Holds that everything that stands itself from the layout stands as the screen's layout is now: no
// picture under a list shows or hides, grows or shrinks at its next placement, no empty list's picture
// and line, no frame fitted to its rows, no grid's cells and no column fitted to what it shows would
// move, so that a panel shown and filled in one frame never draws its rows a frame before what stands by
// them, nor what it fitted against the frame's old layout, as what fitted itself in a late update did.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "features/achievements/achievements_ui_view.h"
#include "features/battler/league/battler_parties_panel.h"
#include "features/heroes/hero_expanded_ui_view.h"
#include "platform/canvas/layout_follower.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "ui/screens/widgets/empty_list_fit.h"

namespace orvik::app::testing {

// What fits itself to the frame's layout follows it; a late update would fit it against the old one.
static_assert(std::is_base_of_v<platform::ILayoutFollower, ui::EmptyListFit>);
static_assert(std::is_base_of_v<platform::ILayoutFollower, features::achievements::AchievementsUIView>);
static_assert(std::is_base_of_v<platform::ILayoutFollower, features::battler::BattlerPartiesPanel>);
static_assert(std::is_base_of_v<platform::ILayoutFollower, features::heroes::HeroExpandedUIView>);

// The rectangles of `node` and of everything active under it, as the world draws them.
inline std::vector<std::pair<const platform::Node*, platform::Rect>> DrawnUnder(const platform::Node& node) {
  std::vector<std::pair<const platform::Node*, platform::Rect>> out;
  std::vector<const platform::Node*> stack{&node};
  while (!stack.empty()) {
    const platform::Node* at = stack.back();
    stack.pop_back();
    if (!at->ActiveInHierarchy()) continue;
    if (const auto* rect = platform::RectTransform::Find(*at)) out.emplace_back(at, rect->WorldBounds());
    for (std::size_t i = at->ChildCount(); i-- > 0;) stack.push_back(&at->Child(i));
  }
  return out;
}

// What following the layout once more would move under `owner`, told in words; empty when nothing.
inline std::string MovedByFollowingAgain(platform::ILayoutFollower& follower, const platform::Node& owner) {
  const auto before = DrawnUnder(owner);
  follower.FollowLayout();
  platform::LayoutRebuilder::RebuildPending();
  const auto after = DrawnUnder(owner);
  if (before.size() != after.size()) return "following the layout again shows or hides what it lays out";
  for (std::size_t i = 0; i < before.size(); ++i) {
    const platform::Rect& a = before[i].second;
    const platform::Rect& b = after[i].second;
    if (before[i].first != after[i].first)
      return "following the layout again shows or hides what it lays out";
    if (std::abs(a.x - b.x) > 0.5F || std::abs(a.y - b.y) > 0.5F || std::abs(a.width - b.width) > 0.5F ||
        std::abs(a.height - b.height) > 0.5F)
      return "following the layout again moves " + before[i].first->Path();
  }
  return {};
}

// Every play test holds it before each tap and each screen it saves: what a follower tells of itself,
// and that following the layout once more would move nothing under it.
inline void ExpectLayoutFollowed(const platform::World& world, const std::string& where) {
  for (auto* follower : world.FindObjectsOfType<platform::ILayoutFollower>()) {
    const auto* owner = dynamic_cast<const platform::Component*>(follower);
    if (owner == nullptr || !owner->IsActiveAndEnabled()) continue;
    std::string misplaced = follower->Misplaced();
    if (misplaced.empty()) misplaced = MovedByFollowingAgain(*follower, owner->OwnerNode());
    if (!misplaced.empty())
      ADD_FAILURE() << where << ": at " << owner->OwnerNode().Path() << ", " << misplaced
                    << ": it would stand otherwise only at its next placement";
  }
}

}  // namespace orvik::app::testing
