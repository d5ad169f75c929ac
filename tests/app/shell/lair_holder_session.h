#pragma once
// A play session whose player leads a clan of his own that holds the first lair of the royal hunt:
// the clan and the lair are given through the local server's data, and the hunt is reached by taps
// from the HUD's shortcut list.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "features/sieges/screens/royal_hunt/royal_hunt_mediator.h"
#include "features/sieges/screens/royal_hunt/royal_hunt_view.h"
#include "features/sieges/screens/royal_hunt/royal_hunt_widgets.h"
#include "model/players/player_records.h"
#include "siege_fight_session.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/left_buttons.h"

namespace orvik::app::testing {

class LairHolderSession : public SiegeFightSession {
 protected:
  using HuntState = model::RoyalHuntViewState;

  // The leader of the clan `clanId`, a clan of his own, far enough in the game for the hunt; `before`
  // runs while the game is stopped, to give the player more.
  void LaunchAsLeader(glm::ivec2 screen, const std::string& clanId,
                      const std::function<void()>& before = {}) {
    ASSERT_NO_FATAL_FAILURE(Launch(screen));
    ASSERT_NO_FATAL_FAILURE(Stop());
    ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(900));
    ASSERT_NO_FATAL_FAILURE(SetRunLevel(900));
    if (before) ASSERT_NO_FATAL_FAILURE(before());
    auto db = Server();
    auto clan = db.Prepare(
        "INSERT INTO world_clans (id, name, prefix, description, country, emblem, privacy, min_level,"
        " min_influence, min_science, max_users, created_at) VALUES (?, 'Hunters', 'HNT', '', 'WOR',"
        " '3_2_5_7', 1, 0, 0, 0, 50, ?)");
    clan.Bind(1, clanId).Bind(2, serverNow.Ticks());
    clan.Step();
    auto member =
        db.Prepare("INSERT INTO world_clan_members (player_id, clan_id, rank, since) VALUES (?, ?, ?, ?)");
    member.Bind(1, AccountUid())
        .Bind(2, clanId)
        .Bind(3, static_cast<std::int64_t>(model::ClanRank::Leader))
        .Bind(4, serverNow.Ticks());
    member.Step();
    ASSERT_NO_FATAL_FAILURE(Launch(screen));
  }
  // The first look at the hunt makes the realm's lairs; the clan is then given the first of them, and
  // the game comes back with the hunt open. Gives the lair's id in `lair`.
  void HoldTheFirstLair(glm::ivec2 screen, const std::string& clanId, std::string& lair) {
    ASSERT_NO_FATAL_FAILURE(OpenHunt());
    {
      auto db = Server();
      auto first = db.Prepare("SELECT id FROM royal_hunt_lairs ORDER BY config_id LIMIT 1");
      ASSERT_TRUE(first.Step()) << "the realm has its lairs";
      lair = first.Text(0);
    }
    ASSERT_NO_FATAL_FAILURE(Stop());
    Server()
        .Prepare("UPDATE royal_hunt_lairs SET owner = ? WHERE id = ?")
        .Bind(1, clanId)
        .Bind(2, lair)
        .Step();
    ASSERT_NO_FATAL_FAILURE(Launch(screen));
    ASSERT_NO_FATAL_FAILURE(OpenHunt());
  }
  // The index on the hunt's map of the lair `lair` once the map knows it as held by `clanId`.
  void IndexOfHeldLair(const std::string& lair, const std::string& clanId, std::int32_t& index) {
    features::sieges::RoyalHuntMediator* hunt = HuntMediator();
    ASSERT_NE(hunt, nullptr);
    index = -1;
    ASSERT_TRUE(Await(
        [&] {
          const auto lairs = hunt->GetCurrentLairs();
          for (std::size_t i = 0; i < lairs.size(); ++i)
            if (lairs[i]->Id.Guid() == lair && lairs[i]->OwnerId == clanId)
              index = static_cast<std::int32_t>(i);
          return index >= 0;
        },
        20))
        << "the map knows the clan's lair";
  }

  features::sieges::RoyalHuntView* HuntView() {
    return screens->GetViewByType<features::sieges::RoyalHuntView>(model::ViewType::RoyalHunt);
  }
  features::sieges::RoyalHuntMediator* HuntMediator() {
    return dynamic_cast<features::sieges::RoyalHuntMediator*>(
        composition::ClickerContainer::Active()->Resolve<features::sieges::IRoyalHuntMediator>());
  }
  bool InState(HuntState state) {
    return ViewActive(model::ViewType::RoyalHunt) && HuntView() && HuntView()->CurrentState.state == state;
  }
  // Opens the hunt from the HUD's shortcut list, on its map of lairs.
  void OpenHunt() {
    ui::LeftButton* button = ShowShortcut(ui::ShortcutButtonType::RoyalHunt);
    ASSERT_NE(button, nullptr) << "the hunt stands in the shortcut list";
    ASSERT_TRUE(TapUntil([&] { TapOn(button->OwnerNode()); }, [&] { return InState(HuntState::Main); }));
  }
  // Opens the lair at `index` from its place on the hunt's map.
  void OpenLair(std::int32_t index) {
    features::sieges::RoyalHuntLairIcon* slot = nullptr;
    for (auto* icon :
         HuntView()->MainRoot()->OwnerNode().GetComponentsInChildren<features::sieges::RoyalHuntLairIcon>())
      if (icon->Index() == index) slot = icon;
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(TapUntil([&] { TapOn(slot->OwnerNode()); }, [&] { return InState(HuntState::Lair); }));
  }
};

}  // namespace orvik::app::testing
