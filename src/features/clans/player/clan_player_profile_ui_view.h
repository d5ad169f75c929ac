// A player's profile: portrait, name, flag and clan; the player's clan, rank, days in the clan and last
// entrance; best heroes, VIP status, statistics, card-battle league, autochess rank, medals and badges;
// and the actions that fit
// who looks at whom: a letter, blocking, kicking with a confirmation, a new rank, the battle log, a
// training battle, the player's clan.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "generic/enums/enums.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/time/date_time.h"
#include "model/heroes/hero_frame_data.h"
#include "model/realm/titles_service.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"
#include "ui/screens/base_view.h"

namespace orvik::config {
struct BattlerLeagueEntry;
struct VipAccountEntry;
}  // namespace orvik::config
namespace orvik::features::loot {
class LootUIItem;
}  // namespace orvik::features::loot
namespace orvik::gui {
class ActionButton;
class ImageBind;
}  // namespace orvik::gui
namespace orvik::features::heroes {
class HeroPortrait;
}  // namespace orvik::features::heroes
namespace orvik::model {
class HeroInfo;
class IAvatar;
struct LootUIItemData;
struct Player;
}  // namespace orvik::model
namespace orvik::platform {
class Label;
class Node;
class ScrollRect;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class ClanLogoImage;
class PictureUnderList;
class PlayerPortrait;
}  // namespace orvik::ui

namespace orvik::features::clans {

class ClanPlayerProfileChangeRankUISubview;
class PlayerProfileUITitle;

// The codes that ButtonClicked carries. Their numbers are written out, so a new action should take
// a free number and leave the others as they are.
ORVIK_ENUM(ClanPlayerProfileUIButton, std::int32_t, None = 0, Leagues = 1, Kick = 2, Invite = 3, Promote = 4,
           Editor = 5, Message = 6, Block = 7, Title = 8, Chess = 9, TrainBtl = 10)

// The autochess rank block: the rank's icon and name, the season and the scores.
struct ClanPlayerProfileChessData {
  std::string Icon;
  std::string Title;
  std::string SeasonTitle;
  std::int32_t Score = 0;
  std::int32_t ScoreReached = 0;
};

// Everything the profile shows, decided by its mediator.
struct ClanPlayerProfileData {
  // Shared and read-only: the copy of this struct that the view keeps also keeps the player record
  // alive while the profile is on screen. The header and the clan block take the player by
  // reference, so it has to be set before they are filled.
  std::shared_ptr<const model::Player> Player;
  // May be absent: the header takes the avatar as a pointer, while the player goes in by
  // reference.
  std::shared_ptr<const model::IAvatar> Avatar;
  std::int32_t MaxReachedLevel = 0;
  // A null pointer is possible here, and SetupVipStatus accordingly takes the entry as a pointer.
  std::shared_ptr<const config::VipAccountEntry> VipInfo;
  // The viewer may award a realm title: an empty title slot then offers the award.
  bool CanShowTitle = false;
  // No title has two forms for PlayerProfileUITitle::Setup: an empty optional, and an info whose
  // Config is null.
  std::optional<model::TitleInfo> Title;
  // The heroes to show, best first, each with its frame.
  std::vector<std::pair<std::shared_ptr<const model::HeroInfo>, model::HeroFrameData>> BestHeroes;
  bool OwnProfile = false;
  bool EditAvailable = false;
  // The three manager flags start false, so one that is left unset claims no right for the viewer.
  // SetupButtons receives the whole struct and can weigh them together.
  bool KickButtonActive = false;
  bool InviteButtonActive = false;
  bool PromoteButtonActive = false;
  bool ShowOnline = false;
  // A clock to call rather than a fixed moment, so a reader can ask again as time passes. Calling
  // an empty std::function throws std::bad_function_call, so test it before use.
  std::function<generic::DateTime()> CurrentTime;
  std::vector<std::shared_ptr<model::LootUIItemData>> Medals;
  std::vector<std::shared_ptr<model::LootUIItemData>> Badges;
  std::shared_ptr<const config::BattlerLeagueEntry> BattlerLeagueEntry;
  // Empty when there is no rank block to show; SetupChess takes this same optional.
  std::optional<ClanPlayerProfileChessData> Chess;
  // Set when the player belongs to another realm: the text naming it.
  std::optional<std::string> Realm;
  bool ShowLocation = false;
};

// The upper part of the profile, with separate labels for a player's name and an NPC's. It raises
// no events of its own: it hands out its clan and edit buttons, and whoever asks for them does the
// subscribing and unsubscribing.
class PlayerProfileUIHeader final : public platform::Component {
 public:
  // Neither the player nor the avatar is kept in a field, so a change in the record shows only
  // after another Setup.
  void Setup(const model::Player& player, const model::IAvatar* avatar, bool showLocation, bool ownProfile,
             bool editAvailable);
  gui::ActionButton* ClanButton() const;
  gui::ActionButton* EditButton() const;
  static void Describe(platform::Fields<PlayerProfileUIHeader>& f);

 private:
  generic::Ref<platform::Label> _playerNameText;
  generic::Ref<platform::Label> _npcNameText;
  generic::Ref<gui::ActionButton> _editButton;
  generic::Ref<platform::Node> _countryRoot;
  generic::Ref<gui::ImageBind> _playerFlag;
  generic::Ref<ui::PlayerPortrait> _portrait;
  generic::Ref<platform::Label> _clanName;
  generic::Ref<ui::ClanLogoImage> _clanLogo;
  generic::Ref<gui::ActionButton> _clanButton;
  bool _initialized = false;
};

// The player's clan, rank, days in it and last entrance, with the managers' buttons.
class PlayerProfileUIClanData final : public platform::Component {
 public:
  // These are localization keys, not texts, so a changed string needs the same change in the
  // localization data. NewbieKey comes from the role names, not from the profile's own set of
  // keys.
  static constexpr const char* ClanKey = "CLAN_PLAYER_PROFILE_CLAN";
  static constexpr const char* RankKey = "CLAN_PLAYER_PROFILE_RANK";
  static constexpr const char* NewbieKey = "CLAN_ROLE_NOVICE";
  static constexpr const char* DaysInClanKey = "CLAN_PLAYER_PROFILE_DAYS_IN_CLAN";

  // The three events carry no argument: a listener has to know already which player the profile
  // shows.
  generic::Enevt<> KickButtonClicked;
  generic::Enevt<> InviteButtonClicked;
  generic::Enevt<> PromoteButtonClicked;

  void SetupButtons(const ClanPlayerProfileData& data);
  // The time comes in as a value and the class declares no Update, so the texts stand as of this
  // call and do not advance by themselves.
  void SetupTimers(bool showOnline, generic::DateTime currentTime, const model::Player& player,
                   const std::optional<std::string>& realm);
  void SetupClan(const model::Player& player);
  std::string Colorize(const std::string& value) const;

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<PlayerProfileUIClanData>& f);

 private:
  // Named methods rather than lambdas: a Handler built again from the same object and method can
  // then be used to unsubscribe.
  void OnKick() { KickButtonClicked.Dispatch(); }
  void OnInvite() { InviteButtonClicked.Dispatch(); }
  void OnPromote() { PromoteButtonClicked.Dispatch(); }

  generic::Ref<platform::Node> _root;
  generic::Ref<platform::Label> _clanNameText;
  generic::Ref<platform::Label> _clanRoleText;
  // Opaque white until something else is set.
  platform::Color _textColor{1, 1, 1, 1};
  generic::Ref<gui::ActionButton> _kickButton;
  generic::Ref<gui::ActionButton> _inviteButton;
  generic::Ref<gui::ActionButton> _promoteButton;
  generic::Ref<platform::Label> _onlineTimeText;
  generic::Ref<platform::Label> _daysInClan;
};

// The in-screen question before a kick.
class ClanProfileKickPopup final : public platform::Component {
 public:
  // The popup's only event. Backing out raises nothing, so a listener must not wait for a refusal.
  generic::Enevt<> OnKick;

  // Takes finished text: the popup has no localization key, and KickConfirmationKey belongs to the
  // view.
  void Show(const std::string& text);
  void Hide();
  bool IsShown() const;

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<ClanProfileKickPopup>& f);

 private:
  // Only raises the event and does not call Hide; closing the question is a separate step.
  void OnOk() { OnKick.Dispatch(); }

  generic::Ref<platform::Node> _content;
  generic::Ref<platform::Label> _text;
  generic::Ref<gui::ActionButton> _btnOk;
  generic::Ref<gui::ActionButton> _btnBack;
};

// Data comes in through SetData and is spread over the Setup methods, one for each group of
// widgets. Clicks go out as events, most of them turned by a small private handler into one
// ButtonClicked code, so the mediator can follow the actions through a single subscription.
class ClanPlayerProfileUIView final : public ui::InteractableView {
 public:
  static constexpr const char* KickConfirmationKey = "CLAN_PLAYER_PROFILE_KICK_CONFIRMATION";
  static constexpr const char* OwnProfileTitleKey = "CLAN_PLAYER_PROFILE_TITLE_OWN";
  static constexpr const char* OtherProfileTitleKey = "CLAN_PLAYER_PROFILE_TITLE_OTHER";

  // Carries only the code; the player it concerns is found through Shown().
  generic::Enevt<ClanPlayerProfileUIButton> ButtonClicked;
  generic::Enevt<std::int32_t> LootRewardClicked;
  generic::Enevt<std::int32_t> BadgeClicked;
  generic::Enevt<std::string> ViewClan;

  // Taken by value, so a caller that is done with the struct can move it in and spare copying its
  // vectors and strings.
  void SetData(ClanPlayerProfileData data);
  // A reference into the view, not a snapshot: it dies with the view and reflects the next change
  // of _data. Copy what must outlast either.
  const ClanPlayerProfileData& Shown() const { return _data; }
  ClanPlayerProfileChangeRankUISubview* SelectRankSubview() const;
  ClanProfileKickPopup* KickPopup() const;
  // Can be null when the template supplies no title block, so test the result.
  PlayerProfileUITitle* PlayerTitle() const { return _playerTitle.Get(); }

  // Has no hide flag, unlike the groups for heroes, VIP status and statistics: an empty optional
  // already says there is nothing to show.
  void SetupChess(const std::optional<ClanPlayerProfileChessData>& chess);
  // One portrait a hero while slots last, each with its damage per second; the rest of the slots hidden.
  void SetupBestHeroes(
      const std::vector<std::pair<std::shared_ptr<const model::HeroInfo>, model::HeroFrameData>>& heroes,
      bool hide);
  void SetupVipStatus(const model::Player& player, const config::VipAccountEntry* entry, bool hide);
  void SetupClanStats(std::int64_t influence, std::int64_t science, bool hide);
  // The highest level comes separately because the profile data carries it beside the player
  // record. The battle text has the form PvpText describes: 3 won of 8 fought reads "3 (37.5%)".
  void SetupPlayerStats(const model::Player& player, std::int32_t maxLevel, bool hide);
  void SetupRewards(const std::vector<std::shared_ptr<model::LootUIItemData>>& list, bool hide);
  void SetupBadges(const std::vector<std::shared_ptr<model::LootUIItemData>>& list, bool hide);
  // Takes the two reasons for a different display, an NPC and a player of another realm, as
  // separate flags instead of one hide flag.
  void SetupBattler(const model::Player& player, const config::BattlerLeagueEntry* league, bool isNpc,
                    bool otherRealm);
  // "{won} ({share:0.0}%)"; a player who never fought has 0.0%.
  static std::string PvpText(std::int32_t won, std::int32_t fought);

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<ClanPlayerProfileUIView>& f);

 protected:
  void OnToggle(bool isActive) override;

 private:
  // One method for both directions, so that the handlers added and the handlers removed stay the
  // same list.
  void Please(bool subscribe);
  void OnClanButton();
  void OnEditButton() { ButtonClicked.Dispatch(ClanPlayerProfileUIButton::Editor); }
  void OnMessageButton() { ButtonClicked.Dispatch(ClanPlayerProfileUIButton::Message); }
  void OnBlockButton() { ButtonClicked.Dispatch(ClanPlayerProfileUIButton::Block); }
  // The Kick code is sent by OnKickConfirmed, not on this press, which leaves room for the
  // confirmation. Dispatching Kick here as well would skip the question.
  void OnKickButton();
  void OnKickConfirmed() { ButtonClicked.Dispatch(ClanPlayerProfileUIButton::Kick); }
  void OnInviteButton() { ButtonClicked.Dispatch(ClanPlayerProfileUIButton::Invite); }
  void OnPromoteButton() { ButtonClicked.Dispatch(ClanPlayerProfileUIButton::Promote); }
  // The battle log goes out as Leagues; there is no code named after the log.
  void OnBattleLogButton() { ButtonClicked.Dispatch(ClanPlayerProfileUIButton::Leagues); }
  void OnTrainButton() { ButtonClicked.Dispatch(ClanPlayerProfileUIButton::TrainBtl); }
  void OnAwardTitle() { ButtonClicked.Dispatch(ClanPlayerProfileUIButton::Title); }

  generic::Ref<platform::Label> _titleText;
  generic::Ref<PlayerProfileUIHeader> _profileHeader;
  generic::Ref<platform::ScrollRect> _scroller;
  generic::Ref<platform::Node> _sendMsgGroup;
  generic::Ref<gui::ActionButton> _sendMsgBtn;
  generic::Ref<gui::ActionButton> _blockBtn;
  generic::Ref<gui::ImageBind> _blockBtnIcon;
  generic::Ref<platform::Label> _blockBtnText;
  generic::Ref<PlayerProfileUIClanData> _clanGroup;
  generic::Ref<platform::Node> _scinfGroup;
  generic::Ref<platform::Label> _influenceText;
  generic::Ref<platform::Label> _scienceText;
  generic::Ref<platform::Node> _bestHeroRoot;
  // Runs side by side with _bestHeroesDps: a slot's portrait and its damage label share an index,
  // so the template must list both in the same order. With five slots, three heroes fill slots 0
  // to 2 and hide 3 and 4, while of seven heroes the last two are not shown.
  std::vector<generic::Ref<heroes::HeroPortrait>> _bestHeroesPortraits;
  std::vector<generic::Ref<platform::Label>> _bestHeroesDps;
  generic::Ref<platform::Node> _chessRoot;
  generic::Ref<platform::Label> _chessTitle;
  generic::Ref<gui::ImageBind> _chessIcon;
  generic::Ref<platform::Label> _chessSeason;
  generic::Ref<platform::Label> _chessScore;
  generic::Ref<platform::Label> _chessReachedScore;
  generic::Ref<platform::Node> _vipStatusRoot;
  generic::Ref<gui::ImageBind> _vipStatusImage;
  generic::Ref<platform::Label> _vipStatusText;
  generic::Ref<platform::Node> _statsGroupRoot;
  generic::Ref<platform::Label> _maxLevelText;
  generic::Ref<platform::Label> _restartsText;
  generic::Ref<platform::Label> _pvpBattlesWonText;
  generic::Ref<platform::Node> _rewardsRoot;
  generic::Ref<platform::Node> _lootRewardsRoot;
  generic::Ref<platform::Node> _badgesRoot;
  generic::Ref<platform::Node> _lootBadgesRoot;
  // The only item template in the view; medals and badges have no separate ones.
  platform::TemplateRef _lootItemPrefab;
  generic::Ref<platform::Node> _battlerRoot;
  generic::Ref<platform::Label> _battlerCurrentPlace;
  generic::Ref<platform::Label> _battlerCurrentRating;
  generic::Ref<gui::ImageBind> _battlerCurrentLeagueIcon;
  generic::Ref<platform::Label> _battlerCurrentLeagueName;
  generic::Ref<gui::ActionButton> _battlerLogButton;
  generic::Ref<gui::ActionButton> _trainBtlBtn;
  generic::Ref<platform::Node> _deletedRoot;
  generic::Ref<ClanPlayerProfileChangeRankUISubview> _selectRankSubview;
  generic::Ref<ClanProfileKickPopup> _kickPopup;
  generic::Ref<PlayerProfileUITitle> _playerTitle;
  // The wall of the player's trophies in the height a short profile leaves.
  generic::Ref<ui::PictureUnderList> _underContent;

  // Kept apart from the badges because each group reports clicks through its own event,
  // LootRewardClicked or BadgeClicked.
  std::vector<generic::Ref<loot::LootUIItem>> _lootRewards;
  std::vector<generic::Ref<loot::LootUIItem>> _lootBadges;
  // Optional, so having no clan id differs from having an empty one.
  std::optional<std::string> _clanId;
  std::string _playerId;
  // The data on show. Its shared pointers hold the records, so replacing it lets go of the
  // previous player's.
  ClanPlayerProfileData _data;
};

}  // namespace orvik::features::clans
