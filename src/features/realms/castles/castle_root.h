// The panel of one realm entity (the main castle, an outpost, a clan mine or a lair): its title, the
// owner clan with its leader and members, the description, the status block, and the buttons that
// send a party, show the rules and the siege log, or close the panel.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/time/date_time.h"
#include "model/clans/clan_members.h"
#include "platform/canvas/layout_follower.h"
#include "platform/scene/component.h"

namespace orvik::config {
struct LairConfigEntry;
}  // namespace orvik::config
namespace orvik::model {
class IAvatar;
struct ClanBaseData;
struct RealmEntityData;
}  // namespace orvik::model
namespace orvik::platform {
class Button;
class Label;
class Node;
class RectTransform;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::gui {
class ImageBind;
}  // namespace orvik::gui
namespace orvik::ui {
class ClanLogoImage;
}  // namespace orvik::ui

namespace orvik::features::realms {

class ClanBattleStatus;
class PlayerPortraitsList;

using AvatarList = std::vector<std::shared_ptr<const model::IAvatar>>;

class CastlesUICastleRoot final : public platform::LayoutFollower {
 public:
  // The panel's arguments besides the entity: the owner's leader and members, and the player's clan
  // with whether he may send parties at all.
  struct ShowArgs {
    std::shared_ptr<const model::RealmEntityData> data;
    std::optional<model::ClanMember> leader;
    std::string selfClanId;
    bool blocked = false;
    std::optional<generic::DateTime> shield;
    std::shared_ptr<const AvatarList> players;
    std::function<generic::DateTime()> timer;
    std::int32_t level = 0;
    std::shared_ptr<const config::LairConfigEntry> lairEntry;
    std::int64_t defenderPower = 0;
    // The castle's place in the castles screen's order, 0 the main castle and 1 to 3 the outposts: each
    // outpost's panel shows that outpost's own fort.
    std::int32_t castleIndex = 0;
  };

  generic::Ref<platform::Node> _root;
  generic::Ref<platform::Label> _title;
  generic::Ref<platform::RectTransform> _headerIcon;
  // The scrolling middle and what it holds: the panel is as tall as the content and the bands around
  // the middle, up to the height of the place it stands in less _fitMargin; past that the middle scrolls.
  generic::Ref<platform::RectTransform> _viewport;
  generic::Ref<platform::RectTransform> _content;
  float _fitMargin = 40;
  // The band the send button and its warning take at the foot; while neither shows, the row above
  // them (_footRow) and the middle move down into it.
  float _sendBand = 0;
  generic::Ref<platform::RectTransform> _footRow;
  float _footShift = 0;
  float _headerIconBigSize = 384;
  float _headerIconSmallSize = 340;
  generic::Ref<gui::ImageBind> _headerImage;
  // The header picture and its sprites: the main castle, ruined, an outpost, ruined, a clan mine.
  static constexpr std::size_t ClanMineSprite = 4;
  generic::Ref<gui::ImageBind> _headerPicture;
  std::vector<std::string> _castleSprites;
  // Each outpost's own fort and its ruin, by twos in castle order from the first outpost; an outpost
  // without a pair here shows the outpost sprites of _castleSprites.
  std::vector<std::string> _outpostSprites;
  generic::Ref<platform::Button> _ownerLogoButton;
  generic::Ref<ui::ClanLogoImage> _ownerLogo;
  generic::Ref<platform::Label> _ownerName;
  generic::Ref<platform::Label> _leaderName;
  generic::Ref<platform::Label> _levelText;
  generic::Ref<PlayerPortraitsList> _members;
  generic::Ref<platform::Label> _description;
  generic::Ref<ClanBattleStatus> _statuses;
  generic::Ref<platform::Label> _enemyStatus;
  generic::Ref<platform::Label> _allyStatus;
  generic::Ref<platform::Label> _noneStatus;
  generic::Ref<platform::Node> _sendBlockedRoot;
  generic::Ref<platform::Node> _sendButtonRoot;
  generic::Ref<platform::Button> _sendButton;
  generic::Ref<platform::Button> _closeButton;
  generic::Ref<platform::Node> _alarmMarker;
  generic::Ref<platform::Button> _rulesButton;
  generic::Ref<platform::Button> _logButton;

  generic::Enevt<> OnBackClick;
  generic::Enevt<> OnPartySendClick;
  generic::Enevt<> OnRulesClick;
  generic::Enevt<> OnLogClick;
  generic::Enevt<std::int32_t> OnPlayerClick;
  generic::Enevt<std::string, std::optional<bool>> OnClanClick;
  generic::Enevt<bool> OnPartiesClick;
  generic::Enevt<> OnBattleClick;

  void Show(ShowArgs args);
  void Hide();
  void SetupLogMarker(bool visible);

  const model::RealmEntityData* Data() const { return _args.data.get(); }
  const std::optional<model::ClanMember>& Leader() const { return _args.leader; }
  const model::ClanBaseData* Owner() const;
  bool IsDarkCastle() const;
  bool IsAvanpost() const;
  bool IsLair() const;
  bool IsClanMine() const;
  // Whether a party may go to the entity at all, the player's clan and rights aside.
  bool CanSend() const;

  void Awake() override;
  // Lays out what it shows each frame once the frame's layout is computed, before the canvases are built.
  void FollowLayout() override;
  static void Describe(platform::Fields<CastlesUICastleRoot>& f);

 private:
  void Back() { OnBackClick.Dispatch(); }
  void Send() { OnPartySendClick.Dispatch(); }
  void Rules() { OnRulesClick.Dispatch(); }
  void Log() { OnLogClick.Dispatch(); }
  void OwnerLogo();
  std::string LeaderText() const;

  ShowArgs _args;
};

}  // namespace orvik::features::realms
