// The world map as the play tests reach it: opened from the HUD's map button, and glided up to the
// realm's castle, whose owners come from the server.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/shell/play_session.h"
#include "features/realms/castles/castle_render.h"
#include "features/world_map/screen/world_map_ui_view.h"
#include "model/ui/view_type.h"
#include "platform/canvas/label.h"

namespace orvik::app::testing {

class WorldMapSession : public PlaySession {
 protected:
  features::world_map::WorldMapUIView& Map() {
    return *ViewNode(model::ViewType::WorldMapUIView).GetComponent<features::world_map::WorldMapUIView>();
  }
  // The map opened from the HUD's map button, as a player opens it, once it has come to rest.
  void OpenMap() {
    Press(One(UiRoot(), "_mapButton"));
    ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::WorldMapUIView); }, 10));
    ASSERT_TRUE(Still());
  }
  // The map, opened unless it is open (sent gliding as it opens), glided up to the castle: once the
  // castle shows, its owners' plate `plate` naming its owner where one is asked for (the realm's
  // castles come from the server), and the map has come to rest on it, for a tap on a plate still on
  // its way would land beside it. The castle's render, in `render`.
  void GlideToTheCastle(features::realms::CastleRender*& render, int plate = -1) {
    if (!ViewActive(model::ViewType::WorldMapUIView)) {
      Press(One(UiRoot(), "_mapButton"));
      ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::WorldMapUIView); }, 10));
    }
    features::world_map::WorldMapUIView& map = Map();
    map.SmoothCenterOnCastle(10000, 1);
    render = map._castleRender.Get();
    ASSERT_NE(render, nullptr);
    ASSERT_TRUE(Await(
        [&] {
          if (!render->OwnerNode().ActiveInHierarchy() || !render->_castleButton) return false;
          if (plate < 0) return true;
          auto* icon = static_cast<std::size_t>(plate) < render->_userIcons.size()
                           ? render->_userIcons[static_cast<std::size_t>(plate)].Get()
                           : nullptr;
          return icon != nullptr && icon->_title.Get() && !std::string(icon->_title->Text()).empty();
        },
        10))
        << "the castle shows" << (plate < 0 ? "" : ", its plate naming its owner");
    ASSERT_TRUE(Await([&] { return !map.Gliding() && map.CenteredOnCastle(); }, 10))
        << "the map comes to rest on the castle";
    ASSERT_TRUE(Settled());
  }
};

}  // namespace orvik::app::testing
