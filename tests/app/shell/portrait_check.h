// What the play tests look for in a player's portrait: the picture drawn (a backend picture or the
// placeholder of a player without one) or the icon drawn, and a player's stored avatar put in place.
#pragma once

#include <string>
#include <string_view>

#include "gui/sprites/image_bind.h"
#include "local_server/server/database.h"
#include "platform/canvas/image_graphic.h"
#include "platform/scene/node.h"
#include "ui/screens/widgets/player_portrait.h"

namespace orvik::app::testing {

// Whether a portrait's picture is on screen with something to draw.
inline bool PictureDrawn(ui::PlayerPortrait& portrait) {
  for (auto* picture : portrait.OwnerNode().GetComponentsInChildren<platform::RawImage>())
    if (picture->OwnerNode().ActiveInHierarchy() && picture->GetTexture() != nullptr) return true;
  return false;
}

// Whether a portrait's picture or its icon is on screen with something to draw.
inline bool PictureOrIconDrawn(ui::PlayerPortrait& portrait) {
  if (PictureDrawn(portrait)) return true;
  for (auto* icon : portrait.OwnerNode().GetComponentsInChildren<gui::ImageBind>())
    if (icon->OwnerNode().Name().find("Icon") != std::string::npos && icon->OwnerNode().ActiveInHierarchy() &&
        !icon->SpriteName().empty())
      return true;
  return false;
}

// How many portraits on screen within `root` (on nodes of that name, when one is given) draw what
// `drawn` looks for.
template <class Drawn>
int PortraitsDrawn(platform::Node& root, std::string_view named, Drawn drawn) {
  int count = 0;
  for (auto* portrait : root.GetComponentsInChildren<ui::PlayerPortrait>()) {
    if (!portrait->OwnerNode().ActiveInHierarchy()) continue;
    if (!named.empty() && portrait->OwnerNode().Name() != named) continue;
    if (drawn(*portrait)) ++count;
  }
  return count;
}

// How many portraits draw a picture or an icon.
inline int PortraitsDrawn(platform::Node& root, std::string_view named = {}) {
  return PortraitsDrawn(root, named, PictureOrIconDrawn);
}
inline bool PortraitDrawn(platform::Node& root, std::string_view named = {}) {
  return PortraitsDrawn(root, named) > 0;
}

// How many portraits draw a picture, as a player's backend picture, or the placeholder of one without a
// picture, is drawn.
inline int PortraitPicturesDrawn(platform::Node& root, std::string_view named = {}) {
  return PortraitsDrawn(root, named, PictureDrawn);
}
inline bool PortraitPictureDrawn(platform::Node& root, std::string_view named = {}) {
  return PortraitPicturesDrawn(root, named) > 0;
}

// Stores the avatar a player chose, as the server keeps it; the server's data must be closed to the game.
inline void StoreAvatar(local_server::Database& db, const std::string& account, const std::string& avatar) {
  db.Prepare(
        "INSERT INTO game_player_avatars (account_uid, avatar_url) VALUES (?, ?)"
        " ON CONFLICT (account_uid) DO UPDATE SET avatar_url = excluded.avatar_url")
      .Bind(1, account)
      .Bind(2, avatar)
      .Run();
}

// Stores a player who has made his profile under `name`, with `avatar` when one is given, as the server
// keeps one who has played; a member or room mate seeded without it is a player who never made one.
inline void StorePlayer(local_server::Database& db, const std::string& account, const std::string& name,
                        const std::string& avatar = {}) {
  db.Prepare(
        "INSERT INTO game_players (account_uid, seed, name, created_at) VALUES (?, 7, ?,"
        " '2026-01-01T00:00:00.000Z') ON CONFLICT (account_uid) DO UPDATE SET name = excluded.name")
      .Bind(1, account)
      .Bind(2, name)
      .Run();
  if (!avatar.empty()) StoreAvatar(db, account, avatar);
}

}  // namespace orvik::app::testing
