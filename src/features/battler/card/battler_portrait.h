#pragma once

#include <optional>
#include <string>

#include "generic/lifetime/ref.h"
#include "model/heroes/hero_frame_data.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class SpriteRenderer;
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
  void SetupOwner(const std::string& icon, bool self);
  void SetupScale(bool flip);

  const std::string& IconName() const;
  static void Describe(platform::Fields<BattlerHeroPortrait>& f);
};

}  // namespace orvik::features::battler
