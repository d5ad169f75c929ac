/*
 * Feeds the portrait's three sprite renderers: the icon, the frame and the owner's mark. Each
 * setter writes straight to its own renderers and skips one the template left out, so the calls
 * may come in any order. The only state kept between calls is the owner's picture, held for as
 * long as the mark may draw it.
 */
#include "features/battler/card/battler_portrait.h"

#include <cmath>

#include "features/battler/card/card_statuses.h"
#include "platform/image/sprite_atlas.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/world/sprite_renderer.h"

namespace orvik::features::battler {

void BattlerHeroPortrait::Describe(platform::Fields<BattlerHeroPortrait>& f) {
  f.Required("_icon", &BattlerHeroPortrait::_icon)
      .Optional("_frame", &BattlerHeroPortrait::_frame)
      .Optional("_owner", &BattlerHeroPortrait::_owner)
      .Optional("_emptyFrameSprite", &BattlerHeroPortrait::_emptyFrameSprite);
}

void BattlerHeroPortrait::SetData(const std::string& icon, const std::string& avatar,
                                  const std::optional<model::HeroFrameData>& frame) {
  // A card shows its avatar, the larger picture, when its row has one that can be drawn here; an
  // animated avatar, which names no picture, leaves the icon, where it drew a white square.
  if (auto* renderer = _icon.Get()) SetWorldSprite(*renderer, HasWorldSprite(avatar) ? avatar : icon);
  if (auto* renderer = _frame.Get()) {
    // A frame with an empty sprite name counts as no frame, so both cases show _emptyFrameSprite.
    const bool framed = frame.has_value() && !frame->FrameSpriteName.empty();
    SetWorldSprite(*renderer, framed ? frame->FrameSpriteName : _emptyFrameSprite);
  }
}

const std::string& BattlerHeroPortrait::IconName() const {
  // The method returns a reference, so the empty fallback must be static to outlive the call.
  static const std::string none;
  return _icon ? _icon->SpriteName() : none;
}

void BattlerHeroPortrait::SetupOwner(std::shared_ptr<platform::Texture> picture, const std::string& icon,
                                     bool self) {
  auto* renderer = _owner.Get();
  if (renderer == nullptr) return;
  // The sprite below is built from a raw texture pointer, so the member has to hold the picture
  // for as long as it is drawn. Passing null here drops the picture of an earlier call.
  _ownerPicture = std::move(picture);
  renderer->OwnerNode().SetActive(_ownerPicture != nullptr || !icon.empty());
  if (_ownerPicture != nullptr)
    renderer->SetOwnSprite(platform::Sprite::WholeTexture(_ownerPicture.get()));
  else
    SetWorldSprite(*renderer, icon);
  // The tint is set on every call, so a mark that was the player's own goes back to white when
  // self is false.
  renderer->color = self ? platform::Color{1, 0.9F, 0.6F, 1} : platform::Color{1, 1, 1, 1};
}

void BattlerHeroPortrait::SetupScale(bool flip) {
  auto* renderer = _icon.Get();
  if (renderer == nullptr) return;
  // Only the icon is mirrored; the frame and the owner's mark keep their direction.
  renderer->flipX = flip;
}

}  // namespace orvik::features::battler
