// One letter in full: its title, message and extra line, the sender's portrait, the recipients, the
// attachment strips and a section for each kind of result a letter carries, then the buttons that suit
// its kind, the favourite mark, a sent letter's delivery state and the expiry countdown. The portrait
// pager and the landscape side panel each show letters with one.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/time/date_time.h"
#include "model/events/mail_events.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::features::heroes {
class HeroPortrait;
}
namespace orvik::features::loot {
class CraftLootUIItem;
class LetterHeroesWidget;
class LetterLootWidget;
}  // namespace orvik::features::loot
namespace orvik::gui {
class ActionButton;
class ColorAutoPreset;
class ImageBind;
class ScrollDelegate;
}  // namespace orvik::gui
namespace orvik::model {
struct LetterInfo;
struct LetterRecipientsAddition;
struct UserInfoLetterAddition;
struct LootUIItemData;
struct Player;
}  // namespace orvik::model
namespace orvik::platform {
class CanvasImage;
class Graphic;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class PictureUnderList;
class PlayerPortrait;
}  // namespace orvik::ui

namespace orvik::features::mail {

using ButtonType = model::LetterButtonType;

// The letter texts that the list's rows and the letter body share.
struct LetterUtils {
  // The recipients' names joined by ", ", cut to `lengthLimit` characters and "..." once longer; the
  // first name alone is never cut.
  static std::string FormRecipientsString(const model::LetterRecipientsAddition& addition,
                                          std::size_t lengthLimit);
};

class LetterBodyWidget final : public platform::Component {
 public:
  // The colours of one look: plain letters and clan letters.
  struct ColorScheme {
    platform::Color Background{1, 1, 1, 1};
    platform::Color Header{1, 1, 1, 1};
    platform::Color Message{1, 1, 1, 1};
    platform::Color LandscapeInfoBg{1, 1, 1, 1};
    platform::Color LootBg{1, 1, 1, 1};
    platform::Color LandscapeFromHeader{1, 1, 1, 1};
    platform::Color LandscapeFromText{1, 1, 1, 1};
    static void Describe(platform::Fields<ColorScheme>& f);
  };

  static constexpr const char* LeaveClanBtnKey = "MAIL_LETTER_BUTTON_LEAVE_CLAN";
  static constexpr const char* LootBtnKey = "MAIL_LETTER_BUTTON_PICK_UP";
  static constexpr const char* PvpBtnKey = "MAIL_PVP_TRACKED_BUTTON_ATTACK";
  static constexpr const char* ReplyBtnKey = "MAIL_LETTER_BUTTON_REPLY";
  static constexpr const char* BossSiegeViewReplayKey = "BOSS_SIEGE_ATTACK_BUTTON_REPLAY";
  static constexpr const char* BtnIosNewKey = "MAIL_LETTER_IOS_NEW_BUTTON";
  static constexpr const char* RecipientsToKey = "MAIL_TO";
  static constexpr const char* LootHeaderInboxKey = "MAIL_LETTER_LOOT_HEADER";
  static constexpr const char* LootHeaderSentKey = "MAIL_LETTER_LOOT_HEADER_SENT";
  static constexpr const char* FromKey = "MAIL_FROM";
  static constexpr const char* ToKey = "MAIL_LETTER_TO";
  static constexpr const char* SentUnreadKey = "MAIL_LETTER_SENT_UNREAD";
  static constexpr const char* SentReadKey = "MAIL_LETTER_SENT_READ";
  static constexpr const char* SentDeletedWithLootKey = "MAIL_LETTER_SENT_DELETED_WITH_LOOT";
  static constexpr const char* ExpireKey = "MAIL_RESTR_DELETE";
  static constexpr const char* ExpireWithLootKey = "MAIL_RESTR_DELETEWLOOT";
  // The heading over the quoted letter a reply answers: its writer's, the player's own, or one of neither.
  static constexpr const char* InReplyToKey = "MAIL_LETTER_IN_REPLY_TO";
  static constexpr const char* InReplyToYoursKey = "MAIL_LETTER_IN_REPLY_TO_YOURS";
  static constexpr const char* InReplyKey = "MAIL_LETTER_IN_REPLY";
  // How much of the answered letter the quote keeps before its "...".
  static constexpr int QuoteLines = 3;
  static constexpr std::size_t QuoteCharacters = 160;

  generic::Enevt<> HideView;
  generic::Enevt<std::shared_ptr<model::LetterInfo>, ButtonType> ButtonClick;
  generic::Enevt<std::int32_t> LootClick;

  // Chooses the layout for good; later calls do nothing.
  void Init(bool forLandscape);
  // Hands the strips the scroll areas that take the drags they do not use.
  void SetScrolls(platform::Node* horizontal, platform::Node* vertical);
  void SetData(std::shared_ptr<model::LetterInfo> letter, const model::Player* curPlayer,
               std::function<generic::DateTime()> curTimeFunc, bool inThreadView);
  const std::shared_ptr<model::LetterInfo>& Letter() const { return _letter; }
  // The two buttons' types as the last letter set them.
  const std::array<ButtonType, 2>& ButtonTypes() const { return _btnTypes; }
  bool ButtonShown(int index) const;
  // The scrolling area of the letter's sections, and the part that hands its drags out.
  platform::Node* ScrollArea() const { return _scrollArea.Get(); }
  gui::ScrollDelegate* PageDelegate() const { return _pageDelegate.Get(); }

  void Update(const platform::FrameTime& time) override;
  void OnDestroy() override;
  static void Describe(platform::Fields<LetterBodyWidget>& f);

 private:
  void OnFirstButton() { Raise(0); }
  void OnSecondButton() { Raise(1); }
  void Raise(int index);
  void OnIconClick();
  void OnFavouriteClick();
  void OnDeleteClick();
  void OnBackClick() { HideView.Dispatch(); }
  void OnLoot(std::int32_t id) { LootClick.Dispatch(id); }

  void SetColors(const ColorScheme& scheme);
  void SetIcon();
  void SetRecipients();
  std::vector<std::shared_ptr<const model::LootUIItemData>> SetLoot(bool& hasNoMedalsLoot);
  void SetSections(const std::vector<std::shared_ptr<const model::LootUIItemData>>& medals);
  void SetButtons(bool hasNoMedalsLoot);
  void SetButton(int index, ButtonType type, const char* key, bool interactable);
  void SetFavourite();
  void SetBestHeroes(const model::UserInfoLetterAddition& user);
  void SetReplied();
  void SetSentState();
  void SetExpiry(bool hasNoMedalsLoot);
  void UpdateExpiry();

  // Strips.
  generic::Ref<loot::LetterLootWidget> _lootWidget;
  generic::Ref<loot::LetterLootWidget> _medalsWidget;
  generic::Ref<loot::LetterLootWidget> _unitsWidget;
  generic::Ref<loot::LetterHeroesWidget> _lostHeroesWidget;
  generic::Ref<platform::Label> _lootGroupHeader;
  generic::Ref<platform::Graphic> _lootGroupBackground;
  // Frame.
  generic::Ref<platform::Graphic> _backround;
  generic::Ref<platform::Node> _btnGroup;
  generic::Ref<gui::ActionButton> _firstButton;
  generic::Ref<gui::ActionButton> _secondButton;
  generic::Ref<platform::Label> _portraitTitle;
  generic::Ref<gui::ActionButton> _iconBtn;
  generic::Ref<ui::PlayerPortrait> _portrait;
  // The letter's picture drawn large in the height a short letter leaves over its buttons.
  generic::Ref<ui::PictureUnderList> _underPage;
  generic::Ref<gui::ImageBind> _letterMark;
  generic::Ref<platform::Label> _msg;
  generic::Ref<platform::Node> _scrollArea;
  generic::Ref<gui::ScrollDelegate> _pageDelegate;
  generic::Ref<platform::Label> _additionalTextInfo;
  // Landscape only.
  generic::Ref<platform::Label> _landscapeTitle;
  generic::Ref<platform::Node> _landscapeFromGroup;
  generic::Ref<platform::Graphic> _landscapeFromBackground;
  generic::Ref<platform::Label> _landscapeFromFrom;
  generic::Ref<platform::Label> _landscapeFromName;
  generic::Ref<platform::Label> _landscapeDate;
  generic::Ref<gui::ActionButton> _landscapeDeleteBtn;
  generic::Ref<gui::ActionButton> _landscapeBackBtn;
  // Results.
  generic::Ref<platform::Node> _ratingGroup;
  generic::Ref<platform::Label> _ratingHeader;
  generic::Ref<platform::Label> _ratingText;
  generic::Ref<platform::Node> _ratingDoubleGroup;
  generic::Ref<platform::Label> _ratingDoubleHeader1;
  generic::Ref<platform::Label> _ratingDoubleText1;
  generic::Ref<platform::Label> _ratingDoubleHeader2;
  generic::Ref<platform::Label> _ratingDoubleText2;
  generic::Ref<platform::Node> _bankLotRoot;
  generic::Ref<platform::Label> _bankLotTitle;
  generic::Ref<platform::Label> _bankLotDesc;
  generic::Ref<gui::ImageBind> _bankLotPic;
  generic::Ref<platform::Node> _influenceLostGroup;
  generic::Ref<platform::Label> _influencePoints;
  generic::Ref<platform::Node> _bossSiegeRoot;
  generic::Ref<platform::Label> _bossSiegeFinderText;
  generic::Ref<platform::Label> _bossSiegeValuableText;
  generic::Ref<platform::Label> _bossSiegeHitText;
  generic::Ref<platform::Label> _bossSiegeTotalText;
  generic::Ref<platform::Node> _battlerDefenseRoot;
  generic::Ref<platform::Label> _battlerDefenseText;
  generic::Ref<platform::Label> _battlerDefenseValueText;
  generic::Ref<platform::Label> _battlerDefenseDiffText;
  generic::Ref<platform::Label> _battlerDefenseLosePointsReason;
  platform::Color _battlerDefenseLostColor{0.85F, 0.3F, 0.3F, 1};
  platform::Color _battlerDefenseDrawColor{0.85F, 0.8F, 0.5F, 1};
  platform::Color _battlerDefenseWonColor{0.5F, 0.85F, 0.4F, 1};
  generic::Ref<platform::Node> _recipientsRoot;
  generic::Ref<platform::Label> _recipientsTo;
  generic::Ref<platform::Label> _recipients;
  generic::Ref<platform::Node> _prevLetterRoot;
  generic::Ref<platform::Label> _prevLetterFrom;
  generic::Ref<platform::Label> _prevLetterText;
  generic::Ref<platform::Node> _heroRarityGroup;
  generic::Ref<platform::Label> _heroRarityLvlChange;
  generic::Ref<platform::Label> _heroRarityGildChange;
  generic::Ref<platform::Label> _heroRarityDmgChange;
  generic::Ref<platform::Node> _userInfoRoot;
  generic::Ref<platform::Node> _bestHeroesLayoutRoot;
  platform::TemplateRef _portraitPrefab;
  generic::Ref<platform::Label> _restarts;
  generic::Ref<platform::Label> _reachedLevel;
  generic::Ref<platform::Node> _lotGroup;
  generic::Ref<loot::CraftLootUIItem> _lotItem;
  generic::Ref<platform::Label> _lotName;
  generic::Ref<platform::Label> _lotQuantity;
  generic::Ref<platform::Label> _lotPrice;
  generic::Ref<gui::ActionButton> _favouriteBtn;
  generic::Ref<gui::ColorAutoPreset> _favouriteIcon;
  generic::Ref<platform::Label> _sentState;
  generic::Ref<platform::Node> _expireGroup;
  generic::Ref<platform::Label> _expireTxt;
  ColorScheme _normalColors;
  ColorScheme _clanColors;

  std::array<ButtonType, 2> _btnTypes{ButtonType::None, ButtonType::None};
  std::shared_ptr<model::LetterInfo> _letter;
  const model::Player* _curPlayer = nullptr;
  generic::Ref<platform::Label> _usingTitle;
  bool _landscapeMode = false;
  bool _inited = false;
  std::function<generic::DateTime()> _curTimeFunc;
  const char* _usingExpireKey = ExpireKey;
  std::int64_t _prevShownExpireSecs = INT64_MIN;
  // The best heroes' portraits made so far, kept for the next letter.
  std::vector<generic::Ref<heroes::HeroPortrait>> _bestHeroes;
};

}  // namespace orvik::features::mail
