// What the play tests look for in a player's portrait: the picture drawn (a backend picture or the
// placeholder of a player without one, told from the avatar SDK's silhouette) or the icon drawn, and a
// player's stored avatar put in place.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "app/accounts/placeholder_collection.h"
#include "backend_sdk/core/users_avatars_manager.h"
#include "gui/sprites/image_bind.h"
#include "local_server/server/database.h"
#include "platform/canvas/image_graphic.h"
#include "platform/image/image.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "ui/screens/widgets/player_portrait.h"

namespace orvik::app::testing {

// Whether a texture holds the pixels of `image`, at the texture's size.
inline bool ShowsPixels(const platform::Texture& texture, const platform::Image& image) {
  const platform::Image* pixels = texture.KeptPixels();
  if (pixels == nullptr || pixels->Width() == 0 || pixels->Height() == 0) return false;
  const platform::Image sized = image.Width() == pixels->Width() && image.Height() == pixels->Height()
                                    ? image
                                    : image.Resized(pixels->Width(), pixels->Height());
  const auto bytes = static_cast<std::size_t>(pixels->Width()) * pixels->Height() * 4;
  return std::memcmp(pixels->Data(), sized.Data(), bytes) == 0;
}

// The pictures of a portrait on screen with something to draw.
inline std::vector<platform::Texture*> PicturesOnScreen(ui::PlayerPortrait& portrait) {
  std::vector<platform::Texture*> pictures;
  for (auto* picture : portrait.OwnerNode().GetComponentsInChildren<platform::RawImage>())
    if (picture->OwnerNode().ActiveInHierarchy() && picture->GetTexture() != nullptr)
      pictures.push_back(picture->GetTexture());
  return pictures;
}

// Whether a portrait shows the avatar SDK's own grey head and shoulders, its last resort where the game
// gave it no placeholder it could read: a blank frame to a player, not a portrait.
inline bool SilhouetteDrawn(ui::PlayerPortrait& portrait) {
  for (platform::Texture* picture : PicturesOnScreen(portrait))
    if (ShowsPixels(*picture, ostrel::UsersAvatarsManager::DefaultPlaceholder())) return true;
  return false;
}

// Whether a portrait shows the drawn portrait of a player who has chosen no avatar, the scene's
// placeholder of either size.
inline bool PlaceholderDrawn(ui::PlayerPortrait& portrait) {
  for (platform::Texture* picture : PicturesOnScreen(portrait))
    for (const auto* placeholder : {&XELPlaceholderCollection::BigAvatarPlaceholder(),
                                    &XELPlaceholderCollection::SmallAvatarPlaceholder()})
      if (*placeholder != nullptr && (*placeholder)->KeptPixels() != nullptr &&
          ShowsPixels(*picture, *(*placeholder)->KeptPixels()))
        return true;
  return false;
}

// Whether a portrait's picture is on screen with something to draw: a player's own picture or the drawn
// placeholder, never the SDK's silhouette.
inline bool PictureDrawn(ui::PlayerPortrait& portrait) {
  for (platform::Texture* picture : PicturesOnScreen(portrait))
    if (!ShowsPixels(*picture, ostrel::UsersAvatarsManager::DefaultPlaceholder())) return true;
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

// What a portrait shows, to tell two faces apart: the sprite of its icon, or its picture, named by the
// texture drawn (one placeholder is one texture for every player without a picture); empty when it shows
// nothing.
inline std::string FaceShown(ui::PlayerPortrait& portrait) {
  for (auto* icon : portrait.OwnerNode().GetComponentsInChildren<gui::ImageBind>())
    if (icon->OwnerNode().Name().find("Icon") != std::string::npos && icon->OwnerNode().ActiveInHierarchy() &&
        !icon->SpriteName().empty())
      return "icon " + icon->SpriteName();
  for (platform::Texture* picture : PicturesOnScreen(portrait))
    return "picture " + std::to_string(reinterpret_cast<std::uintptr_t>(picture));
  return {};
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

// How many portraits show the drawn placeholder of a player who has chosen no avatar.
inline int PlaceholdersDrawn(platform::Node& root, std::string_view named = {}) {
  return PortraitsDrawn(root, named, PlaceholderDrawn);
}
// How many portraits show the avatar SDK's silhouette.
inline int SilhouettesDrawn(platform::Node& root, std::string_view named = {}) {
  return PortraitsDrawn(root, named, SilhouetteDrawn);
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
