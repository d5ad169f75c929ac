#include "platform/canvas/layout_follower.h"

#include <algorithm>
#include <vector>

#include "generic/lifetime/ref.h"
#include "platform/scene/node.h"

namespace orvik::platform {
namespace {

std::vector<LayoutFollower*>& EnabledFollowers() {
  static std::vector<LayoutFollower*> followers;
  return followers;
}

}  // namespace

void LayoutFollower::OnEnable() { EnabledFollowers().push_back(this); }

void LayoutFollower::OnDisable() { std::erase(EnabledFollowers(), this); }

LayoutFollower::~LayoutFollower() { std::erase(EnabledFollowers(), this); }

bool LayoutFollower::FollowAll(const World& world) {
  // Held weakly: a follower may disable or destroy another, or itself, as it stands.
  std::vector<generic::Ref<LayoutFollower>> followers;
  for (LayoutFollower* follower : EnabledFollowers())
    if (&follower->OwnerNode().OwnerWorld() == &world) followers.emplace_back(follower);
  for (auto& follower : followers)
    if (follower && follower->IsActiveAndEnabled()) follower->FollowLayout();
  return !followers.empty();
}

}  // namespace orvik::platform
