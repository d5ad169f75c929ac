// A clan's sciences as the play tests reach them: the member's offers readied on the server, and the
// first tree opened from the science list as a player opens it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "app/shell/play_session.h"
#include "config/enumerations/enumerations.h"
#include "features/clan_science/clan_science_tree_ui_view.h"
#include "features/clan_science/clan_science_ui_view.h"
#include "generic/time/time_span.h"
#include "localization/localization.h"
#include "model/formulas/science_upgrades.h"
#include "model/ui/view_type.h"
#include "platform/canvas/label.h"

namespace orvik::app::testing {

class ClanScienceSession : public PlaySession {
 protected:
  // The first science of the first tree.
  static constexpr std::int32_t kFirstScience = 101;

  // The player's seed of his offers for the clan's sciences, written into the server's store while the
  // game is stopped: the first seed whose first offer for the first science is paid in gold. A `rest`
  // leaves him resting after a study for that long.
  void PutGoldFirstSeed(generic::TimeSpan rest = generic::TimeSpan::Zero()) {
    std::int32_t seed = 1;
    while (model::ScienceUpgrades::Calculate(seed, kFirstScience, false)[0] != config::LootType::Gold) ++seed;
    const bool resting = rest > generic::TimeSpan::Zero();
    auto db = Server();
    auto member = db.Prepare(
        "INSERT OR REPLACE INTO member_sciences (player_id, points, timer_till, locked, skipped, skipped_at,"
        " seed, draws) VALUES (?, 0, ?, ?, 0, 0, ?, 0)");
    member.Bind(1, AccountUid())
        .Bind(2, resting ? (serverNow + rest).Ticks() : std::int64_t{0})
        .Bind(3, std::int64_t{resting ? 1 : 0})
        .Bind(4, static_cast<std::int64_t>(seed));
    member.Step();
  }
  // From the science list just opened, the first tree tapped open once the list shows it, as a player
  // opens it; the tree's node of the first science, once it shows, in `node`.
  void OpenTheFirstTree(features::clan_science::ClanScienceTreeUINodeItem*& node) {
    using model::ViewType;
    const auto& texts = localization::Localization::Shared();
    ASSERT_TRUE(Await(
        [&] {
          return ViewActive(ViewType::ClanScienceView) &&
                 ViewNode(ViewType::ClanScienceView)
                         .GetComponentInChildren<features::clan_science::ClanScienceUIItem>() != nullptr;
        },
        20));
    ASSERT_TRUE(Settled());
    TapOn(ViewNode(ViewType::ClanScienceView)
              .GetComponentInChildren<features::clan_science::ClanScienceUIItem>()
              ->OwnerNode());
    node = nullptr;
    ASSERT_TRUE(Await(
        [&] {
          if (!ViewActive(ViewType::ClanScienceTreeView)) return false;
          for (auto* item : ViewNode(ViewType::ClanScienceTreeView)
                                .GetComponentsInChildren<features::clan_science::ClanScienceTreeUINodeItem>())
            for (auto* label : item->OwnerNode().GetComponentsInChildren<platform::Label>())
              if (item->OwnerNode().ActiveInHierarchy() && label->Text() == texts.Get("SCIENCE_101_NAME"))
                node = item;
          return node != nullptr;
        },
        20))
        << "the first tree shows its first science";
    ASSERT_TRUE(Settled());
  }
};

}  // namespace orvik::app::testing
