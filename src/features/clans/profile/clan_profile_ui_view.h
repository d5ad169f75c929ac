// The clan profile: a header with the clan's name, emblem, points, members, country and founding
// date, the information panel, and the member list; an in-screen panel confirms leaving or counts
// down the wait before the player may join again.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "features/clans/profile/clan_info_panel.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/time/date_time.h"
#include "generic/time/time_span.h"
#include "model/clans/clan_members.h"
#include "model/clans/members_order.h"
#include "model/clans/science_modifiers.h"
#include "platform/canvas/layout_follower.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"
#include "ui/screens/base_view.h"

namespace orvik::gui {
class ActionButton;
class ImageBind;
}  // namespace orvik::gui
namespace orvik::model {
class IAvatar;
class IClan;
struct LootUIItemData;
}  // namespace orvik::model
namespace orvik::platform {
class Label;
class Node;
class ScrollRect;
struct FrameTime;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class ClanLogoImage;
class PictureUnderList;
}  // namespace orvik::ui

namespace orvik::features::clans {

class ClanProfileUIHeader final : public platform::Component {
 public:
  static constexpr platform::Color NormalMembersColor{1, 1, 1, 1};
  static constexpr platform::Color TooMuchMembersColor{200 / 255.0F, 60 / 255.0F, 60 / 255.0F, 1};

  void Setup(const model::IClan& clan, bool showLocation);
  static void Describe(platform::Fields<ClanProfileUIHeader>& f);

 private:
  generic::Ref<platform::Label> _clanNameText;
  generic::Ref<platform::Label> _influenceText;
  generic::Ref<platform::Label> _scienceText;
  generic::Ref<platform::Label> _membersText;
  generic::Ref<platform::Label> _languageText;
  generic::Ref<platform::Label> _createdDate;
  generic::Ref<gui::ImageBind> _flagImage;
  // Shown only with a country.
  generic::Ref<platform::Node> _flagElement;
  generic::Ref<ui::ClanLogoImage> _logo;
  bool _logoInitialized = false;
};

// The panel that asks before the player leaves, or shows how long until he may join again.
class ClanProfileInfoPopup final : public platform::Component {
 public:
  static constexpr const char* LeaveClanInfoTitle = "CLAN_PROFILE_LEAVE_POPUP_TITLE";
  static constexpr const char* LeaveClanInfoText = "CLAN_PROFILE_LEAVE_POPUP_TEXT";
  static constexpr const char* CantJointTitle = "CLAN_PROFILE_CANT_JOIN_POPUP_TITLE";
  static constexpr const char* CantJointText = "CLAN_PROFILE_CANT_JOIN_POPUP_TEXT";
  static constexpr int JoinClanCooldownHours = 24;

  generic::Enevt<> YesClick;

  void ShowLeaveConfirm();
  void ShowWaitJoin(generic::TimeSpan timeTillJoin);
  void Close();
  bool IsShown() const;
  bool TimerRuns() const { return !_stopTimer; }
  // Whole hours (days included), minutes and seconds, each of at least two digits.
  static std::string TimerText(generic::TimeSpan left);

  void Awake() override;
  void OnDestroy() override;
  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<ClanProfileInfoPopup>& f);

 private:
  void OnYes();
  void Show();

  generic::Ref<platform::Node> _content;
  generic::Ref<platform::Label> _title;
  generic::Ref<platform::Label> _text;
  generic::Ref<platform::Label> _timer;
  generic::Ref<gui::ActionButton> _btnOk;
  generic::Ref<gui::ActionButton> _btnYes;
  generic::Ref<gui::ActionButton> _btnNo;
  bool _stopTimer = true;
  generic::TimeSpan _timeTillJoin;
};

class ClanProfileUIView final : public ui::InteractableView,
                                public platform::IRecyclingListSource,
                                public platform::ILayoutFollower {
 public:
  static constexpr float MemberRowHeight = 124;

  generic::Enevt<ClanProfileUIButton> ButtonClicked;
  generic::Enevt<model::PlayersSortColumn> PlayersSortChange;
  generic::Enevt<std::string> ItemClicked;
  generic::Enevt<std::int32_t> RewardClicked;

  using Avatars = std::map<std::string, std::shared_ptr<const model::IAvatar>>;
  using Rewards = std::vector<std::shared_ptr<model::LootUIItemData>>;

  void HideInforPopup();
  void SetClanData(const model::IClan& clan, Avatars avatars, bool joinButtonVisible, bool leaveButtonVisible,
                   bool showLeaveConfirmation, bool onlineVisible, Rewards rewards,
                   std::function<generic::DateTime()> serverTime, std::string realm, bool showLocation,
                   CompetitionEnabled comps);
  void SetClanBonus(const model::ClanBonusInfo& bonus);
  // None stands for a clan read without its members: the panel alone.
  void UpdateItems(const std::vector<model::ClanMemberExtended>* data, bool resetScroll,
                   model::PlayersSortColumn playersSort, std::string ratingIcon);
  void UpdateScroller(bool resetScroll);
  void ClearRecycled();
  void ShowWaitJoinPopup(generic::TimeSpan timeLeft);

  float ScrollPosition() const;
  void SetScrollPosition(float position);

  const std::vector<model::ClanMemberExtended>& Items() const { return _itemDatas; }
  ClanInfoPanel* InfoPanel() const { return _clanInfoPanel.Get(); }
  ClanProfileInfoPopup* InfoPopup() const { return _infoPopup.Get(); }
  platform::RecyclingList* List() const { return _list.Get(); }

  int NumberOfCells(platform::RecyclingList& list) override;
  float CellSize(platform::RecyclingList& list, int index) override;
  platform::RecyclingCell& CellAt(platform::RecyclingList& list, int index) override;

  // Lays out what it shows each frame once the frame's layout is computed, before the canvases are built.
  void FollowLayout() override;
  void OnEnable() override { Follow(*this, true); }
  void OnDisable() override { Follow(*this, false); }
  void OnDestroy() override;
  static void Describe(platform::Fields<ClanProfileUIView>& f);

 protected:
  void OnInitialize() override;
  void OnToggle(bool isActive) override;

 private:
  void OnLeaveClick();
  void OnJoinClick();
  void OnLeaveConfirmed();
  void OnPanelSort(model::PlayersSortColumn column);
  void OnPanelReward(std::int32_t id);
  void OnRowClick(const std::string& playerId);

  platform::TemplateRef _memberPrefab;
  platform::TemplateRef _panelPrefab;
  generic::Ref<platform::RecyclingList> _list;
  generic::Ref<platform::ScrollRect> _scrollRect;
  generic::Ref<ClanProfileUIHeader> _defaultHeader;
  generic::Ref<ClanProfileUIHeader> _npcHeader;
  generic::Ref<ClanProfileInfoPopup> _infoPopup;
  // A clan of a few members does not stand over an empty frame: its free places stand after them as
  // rows of their own (`_freePrefab`), as many as the clan has and the frame's height holds, and the
  // list ends under its last row.
  platform::TemplateRef _freePrefab;
  std::optional<glm::vec2> _fullOffsetMin;
  std::int32_t _maxMembers = 0;
  int _freeRows = 0;

  std::vector<model::ClanMemberExtended> _itemDatas;
  bool _hasMembers = false;
  Avatars _avatars;
  std::string _description;
  std::string _realm;
  bool _joinButtonVisible = false;
  bool _leaveButtonVisible = false;
  bool _showLeaveConfirmation = false;
  bool _onlineVisible = false;
  float _clanPanelHeight = 0;
  model::PlayersSortColumn _playersSort = model::PlayersSortColumn::Undefined;
  std::string _ratingIcon;
  model::ClanBonusInfo _clanBonus;
  Rewards _rewards;
  std::function<generic::DateTime()> _serverTime;
  model::ClanPrivacy _clanPrivacy = model::ClanPrivacy::Unknown;
  generic::Ref<ClanInfoPanel> _clanInfoPanel;
  CompetitionEnabled _competitions;
};

}  // namespace orvik::features::clans
