// One row of a rating list (a player, a clan or a separator) with the data a rating screen fills it
// from; the rating panel and the siege attack widget show it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "generic/lifetime/ref.h"
#include "generic/time/date_time.h"
#include "model/clans/clan_logo.h"
#include "model/players/player_records.h"
#include "platform/render/color.h"
#include "platform/widgets/recycling_list.h"

namespace orvik::gui {
class ActionButton;
class ImageBind;
}  // namespace orvik::gui
namespace orvik::model {
class IAvatar;
}
namespace orvik::platform {
class CanvasImage;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::ui {

class ClanLogoImage;
class PlayerPortrait;

struct BattlerRatingUIItemData {
  std::string Id;
  bool IsSeparator = false;
  bool IsClanRating = false;
  float Height = 0;  // set by the panel when the row is added
  bool CanPotentiallyAttack = false;
  generic::DateTime DefenseTill;
  std::string PlayerName;  // shown as given: the screen makes other players' names literal
  bool IsOwnRating = false;
  model::ClanRank Rank = model::ClanRank::Unknown;
  std::optional<model::ClanLogo> Logo;
  std::int32_t Place = 0;
  std::string Score;
  bool IsSafePoints = false;
  std::int64_t PlayerPartyPower = 0;
  std::string Flag;
  bool ShowLocation = false;
  std::shared_ptr<const model::IAvatar> Avatar;
  std::function<void()> Clicked;
  std::function<void(const std::string&)> ClickedId;
  std::function<bool(const std::string&)> AttackClicked;
};

class BattlerRatingUIItem final : public platform::RecyclingCell {
 public:
  // Fills the row; a shield of `defenseSeconds` above 0 shows its timer and hides the attack button.
  // A custom colour tints the background instead of the place's sprite.
  void SetData(const BattlerRatingUIItemData& data, double defenseSeconds,
               std::optional<platform::Color> customColor = std::nullopt);

  void Awake() override;
  static void Describe(platform::Fields<BattlerRatingUIItem>& f);

 private:
  void OnMainClick();
  void OnAttackClick();

  generic::Ref<platform::Node> _heroRoot, _separatorRoot, _flagRoot, _playerDefenseRoot;
  generic::Ref<platform::Label> _placeText, _playerText, _scoreText, _partyPowerText, _playerDefenseTimer;
  generic::Ref<gui::ImageBind> _flag, _scoreIcon;
  generic::Ref<PlayerPortrait> _avatar;
  generic::Ref<ClanLogoImage> _clanLogo;
  generic::Ref<platform::CanvasImage> _background;
  generic::Ref<gui::ActionButton> _mainButton, _attackButton;
  std::string _defaultScoreIcon, _safeScoreIcon;
  std::string _ownSprite, _topSprite, _firstSprite, _normalSprite;
  platform::Color _defaultScoreTextColor = platform::ColorFromBytes(255, 244, 231, 255);
  platform::Color _safeScoreTextColor = platform::ColorFromBytes(255, 198, 38, 255);

  std::string _id;
  bool _initialized = false;  // the clan logo has its own material
  std::function<void()> _buttonClicked;
  std::function<void(const std::string&)> _buttonClickedId;
  std::function<bool(const std::string&)> _attackClicked;
};

}  // namespace orvik::ui
