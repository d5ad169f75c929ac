#pragma once

#include <memory>
#include <optional>
#include <string>

#include "generic/lifetime/ref.h"
#include "model/heroes/hero_frame_data.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class SpriteRenderer;
class Texture;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::battler {

// A battle card's portrait drawn in the world: the card's icon in its frame, and the owner's mark of
// a realm battle. One node of sprites, so a card needs no picture of its own rendered for it.
class BattlerHeroPortrait final : public platform::Component {
 public:
  generic::Ref<platform::SpriteRenderer> _icon;
  generic::Ref<platform::SpriteRenderer> _frame;
  generic::Ref<platform::SpriteRenderer> _owner;
  std::string _emptyFrameSprite = "battle_card_frame";

  bool AllowCrown = false;

  void SetData(const std::string& icon, const std::string& avatar,
               const std::optional<model::HeroFrameData>& frame);
  // The owner's mark shows the picture when there is one, else the named icon, else nothing.
  void SetupOwner(std::shared_ptr<platform::Texture> picture, const std::string& icon, bool self);
  void SetupScale(bool flip);

  const std::string& IconName() const;
  const std::shared_ptr<platform::Texture>& OwnerPicture() const { return _ownerPicture; }
  static void Describe(platform::Fields<BattlerHeroPortrait>& f);

 private:
  // Kept while the mark draws it: the avatar cache may let its own copy go.
  std::shared_ptr<platform::Texture> _ownerPicture;
};

}  // namespace orvik::features::battler
