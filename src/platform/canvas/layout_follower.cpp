/*
 * Keeps one list, shared by all worlds, of the followers now switched on, and runs those of a
 * given world. Follow adds and removes entries as components are enabled and disabled, and the
 * destructor removes what is left, so the list holds no follower that is gone.
 */
#include "platform/canvas/layout_follower.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "generic/lifetime/ref.h"
#include "platform/scene/node.h"

namespace orvik::platform {
namespace {

std::vector<std::pair<Component*, ILayoutFollower*>>& EnabledFollowers() {
  static std::vector<std::pair<Component*, ILayoutFollower*>> followers;
  return followers;
}

}  // namespace

void ILayoutFollower::Follow(Component& owner, bool on) {
  auto& followers = EnabledFollowers();
  // Removing first keeps a follower in the list once at most; enabling it again moves it to the
  // end of the order.
  std::erase_if(followers, [this](const auto& entry) { return entry.second == this; });
  if (on) followers.emplace_back(&owner, this);
}

ILayoutFollower::~ILayoutFollower() {
  std::erase_if(EnabledFollowers(), [this](const auto& entry) { return entry.second == this; });
}

std::vector<std::pair<const Component*, const ILayoutFollower*>> ILayoutFollower::Enabled(
    const World& world) {
  std::vector<std::pair<const Component*, const ILayoutFollower*>> out;
  for (const auto& [owner, follower] : EnabledFollowers())
    if (&owner->OwnerNode().OwnerWorld() == &world && owner->IsActiveAndEnabled())
      out.emplace_back(owner, follower);
  return out;
}

bool ILayoutFollower::FollowAll(const World& world) {
  // Held weakly: a follower may disable or destroy another, or itself, as it stands.
  std::vector<std::pair<generic::Ref<Component>, ILayoutFollower*>> followers;
  // The list is copied because FollowLayout may enable or disable followers, which would change it
  // under the loop. One enabled meanwhile waits for the next call.
  for (const auto& [owner, follower] : EnabledFollowers())
    if (&owner->OwnerNode().OwnerWorld() == &world) followers.emplace_back(owner, follower);
  // The weak reference is tested before the bare follower pointer is used, since both belong to
  // the same object.
  for (auto& [owner, follower] : followers)
    if (owner && owner->IsActiveAndEnabled()) follower->FollowLayout();
  return !followers.empty();
}

}  // namespace orvik::platform
