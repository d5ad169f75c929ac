// One row of the weekly ratings list (a player, a clan or a separator) with the data the screen fills
// it from.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "generic/lifetime/ref.h"
#include "model/clans/clan_logo.h"
#include "model/players/player_records.h"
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
}  // namespace orvik::ui

namespace orvik::features::ratings {

struct WeeklyRatingsUIItemData {
  std::string ID;
  bool IsClan = false;
  bool IsOwnRating = false;
  double Score = 0;
  std::string ScoreIcon;
  std::int32_t Rank = 0;
  bool IsSeparator = false;
  // In a list of several cells a line, a separator stands across its line: the cells it covers from its
  // own, and the gap between two of them; a cell it covers shows nothing (0).
  int SeparatorSpan = 1;
  float SeparatorGap = 0;
  float Height = 0;
  std::optional<model::ClanLogo> Logo;
  model::ClanPrivacy ClanPrivacy = model::ClanPrivacy::Unknown;
  std::shared_ptr<const model::IAvatar> Avatar;
  std::string Name;        // other players' names already literal
  std::string ClanPrefix;  // literal too
  std::string Flag;
  bool IsClanLeader = false;
  std::string WatchId;
  bool ShowLocation = false;
};

class WeeklyRatingsUIItem final : public platform::RecyclingCell {
 public:
  using Clicked = std::function<void(bool isClan, const std::string& id)>;
  // The match to watch and the row's player.
  using Watched = std::function<void(const std::string& watchId, const std::string& id)>;

  // The watch part, where the layout has one, shows for a row with a match to watch.
  void SetData(const WeeklyRatingsUIItemData& data, Clicked clicked, Watched watched = {});
  const std::string& Name() const;

  void Awake() override;
  static void Describe(platform::Fields<WeeklyRatingsUIItem>& f);

 private:
  void OnClick();
  void OnWatchClick();

  generic::Ref<platform::Node> _itemRoot, _separatorRoot, _flagRoot, _watchRoot;
  generic::Ref<platform::Label> _placeText, _nameText, _scoreText;
  generic::Ref<gui::ImageBind> _flag, _scoreIcon;
  generic::Ref<ui::PlayerPortrait> _avatar;
  generic::Ref<ui::ClanLogoImage> _clanLogo;
  generic::Ref<platform::CanvasImage> _background;
  generic::Ref<gui::ActionButton> _button, _watchButton;
  std::string _ownSprite, _topSprite, _firstSprite, _normalSprite;

  bool _isClan = false;
  std::string _id;
  std::string _name;
  std::string _watchId;
  bool _logoReady = false;
  Clicked _clicked;
  Watched _watched;
};

}  // namespace orvik::features::ratings
