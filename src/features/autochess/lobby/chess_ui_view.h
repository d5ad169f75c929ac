// The autochess lobby screen: the player's header, the play buttons, the matchmaking wait with its
// players, key and begin button, the own-room panel that creates or joins a private room, the current
// squad's strip with its tabs, and the new-version notice. It raises its buttons as events and holds
// no rules; the lobby's mediator drives it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/render/color.h"
#include "ui/screens/base_view.h"

namespace orvik::config {
struct ChessRankEntry;
struct ChessSeasonEntry;
}  // namespace orvik::config
namespace orvik::platform {
class Button;
class CanvasImage;
class GridLayout;
class InputField;
class Label;
class Node;
class Toggle;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::gui {
class ImageBind;
}
namespace orvik::ui {
class BattleBonusGroupMenu;
class CurveAnimation;
class PopupBlocker;
class SpriteColorCache;
}  // namespace orvik::ui
namespace orvik::features::battler {
class BattlerAddCardPanel;
class BattlerCardsPanel;
}  // namespace orvik::features::battler

namespace orvik::features::autochess {

class ChessAlliancesPanel;
class ChessInfoPanel;
class ChessItemsPanel;
class ChessRatingsPanel;
class ChessRulesPanel;
class ChessWaitUser;
struct ChessWaitUserData;

// The lobby's side buttons.
enum class ChessUIButton : std::int32_t {
  None = 0,
  Rules = 1,
  Info = 2,
  Alliances = 3,
  Items = 4,
  Ratings = 5,
  Editor = 6,
  Bonuses = 7,
  History = 8,
  Switch = 9
};

// One portrait of the current squad's strip: its hero's icon and name, or none for an empty slot.
struct ChessDeckPortrait {
  std::string Icon;
  std::string Frame;
  std::string Name;
};

class ChessUIView final : public ui::InteractableView {
 public:
  generic::Enevt<> UpdateButtonClicked, BackButtonClicked, BeginPlayClicked, CancelButtonClicked,
      HideOwnButtonClicked, PlayButtonClicked, PlayOwnButtonClicked, ContinueButtonClicked,
      OwnJoinButtonClicked, OwnStartButtonClicked;
  generic::Enevt<std::int32_t> CardClicked, TabClicked, CardsTabClicked;
  generic::Enevt<ChessUIButton> OnButtonAction;

  // The key typed to join a room; none without the input.
  std::optional<std::string> Key() const;
  bool WaitPanelVisible() const;
  bool StartPrivateRoomAsCommentator() const;
  ui::PopupBlocker* WaitRoot() const;
  bool OwnPanelVisible() const;

  void UpdatePanel(const std::string& userTitleText, const config::ChessSeasonEntry* season,
                   const config::ChessRankEntry* rank, std::int32_t score);
  void HideButtons();
  void UpdateButtons(bool hasToken);
  // Shows or hides the wait panel; its grid has 4 columns upright and 8 wide.
  void ToggleWaitPlay(bool value);
  void UpdateWaitPlay(const std::vector<ChessWaitUserData>* users, bool isOwner,
                      const std::optional<std::string>& key);
  // Plays the wait panel's animation to its end; without one it ends after a frame, calling nothing.
  generic::Steps WaitPlayCurve(std::function<void()> onComplete, bool back);
  void ShowOwn(std::int64_t tickets);
  void HideOwn();
  // Puts the clipboard's text, without its spaces, into the key input when it has the key's length.
  void PasteJoinKey();
  void UpdateDeckCards(const std::vector<std::optional<ChessDeckPortrait>>& datas);
  void SetCurrentTab(std::int32_t selected, bool partyChanged);
  void SetCurrentCardsTab(std::int32_t selected, bool partyChanged);
  std::size_t PresetTabCount() const { return _presetTabs.size(); }
  ChessRatingsPanel* RatingsPanel() const { return _ratingsPanel.Get(); }
  // The lobby's pages on the match: its rules, the running season's notes, every bonus item, every
  // alliance and the levels of one alliance.
  ChessRulesPanel* Rules() const { return _rules.Get(); }
  ChessInfoPanel* Info() const { return _infoRoot.Get(); }
  ChessItemsPanel* ItemsPanel() const { return _items.Get(); }
  ChessAlliancesPanel* Alliances() const { return _alliances.Get(); }
  ui::BattleBonusGroupMenu* AlliancesPopupPanel() const { return _alliancesPopup.Get(); }
  void ToggleRulesPanel(bool value);
  // The squad editor's card list and a hero's add panel.
  battler::BattlerCardsPanel* EditCardsPanel() const { return _editCards.Get(); }
  // Shows or hides the deck editor's card list.
  void ToggleEditCards(bool value);
  battler::BattlerAddCardPanel* AddCardPanel() const { return _addCardPanel.Get(); }
  // The colours of the card list's tier headers: beyond the table, the restricted colour.
  std::optional<std::pair<platform::Color, const ui::SpriteColorCache*>> CardsTierColors() const;
  // The lobby's own notice that the server wants a newer client.
  void ToggleUpdatePopup(bool value, const std::string& newVersionLabel);

  void OnShowKeyClick();
  void OnPopupBackClick() { ToggleUpdatePopup(false, {}); }
  void OnPopupUpdateClick() { UpdateButtonClicked.Dispatch(); }
  // The support address opens the player's mail to it; the support id line copies the id.
  void OnPopupLinkClick();
  void OnPopupKeyClick();
  void OnCopyKeyClick();

  void OnBackClick() { BackButtonClicked.Dispatch(); }
  void OnBeginClick() { BeginPlayClicked.Dispatch(); }
  void OnCancelClick() { CancelButtonClicked.Dispatch(); }
  void OnHideOwnClick() { HideOwnButtonClicked.Dispatch(); }
  void OnPlayClick() { PlayButtonClicked.Dispatch(); }
  void OnPlayOwnClick() { PlayOwnButtonClicked.Dispatch(); }
  void OnContinueClick() { ContinueButtonClicked.Dispatch(); }
  void OnOwnJoinClick() { OwnJoinButtonClicked.Dispatch(); }
  void OnOwnStartClick() { OwnStartButtonClicked.Dispatch(); }
  void OnHistoryClick() { OnButtonAction.Dispatch(ChessUIButton::History); }
  void OnRatingsClick() { OnButtonAction.Dispatch(ChessUIButton::Ratings); }
  void OnEditorClick() { OnButtonAction.Dispatch(ChessUIButton::Editor); }
  void OnRulesClick() { OnButtonAction.Dispatch(ChessUIButton::Rules); }
  void OnInfoClick() { OnButtonAction.Dispatch(ChessUIButton::Info); }
  void OnAlliancesClick() { OnButtonAction.Dispatch(ChessUIButton::Alliances); }
  void OnItemsClick() { OnButtonAction.Dispatch(ChessUIButton::Items); }
  void OnBonusesClick() { OnButtonAction.Dispatch(ChessUIButton::Bonuses); }
  void OnSwitchClick() { OnButtonAction.Dispatch(ChessUIButton::Switch); }
  void OnRulesBackClick() { ToggleRulesPanel(false); }
  void OnPresetTab1Click() { TabClicked.Dispatch(0); }
  void OnPresetTab2Click() { TabClicked.Dispatch(1); }
  void OnPresetTab3Click() { TabClicked.Dispatch(2); }
  void OnCardsTab1Click() { CardsTabClicked.Dispatch(0); }
  void OnCardsTab2Click() { CardsTabClicked.Dispatch(1); }
  void OnCardsTab3Click() { CardsTabClicked.Dispatch(2); }
  void OnCard1Click() { CardClicked.Dispatch(0); }
  void OnCard2Click() { CardClicked.Dispatch(1); }
  void OnCard3Click() { CardClicked.Dispatch(2); }
  void OnCard4Click() { CardClicked.Dispatch(3); }
  void OnCard5Click() { CardClicked.Dispatch(4); }
  void OnCard6Click() { CardClicked.Dispatch(5); }

  static void Describe(platform::Fields<ChessUIView>& f);

 private:
  void UpdateTabTexts(const std::vector<generic::Ref<platform::Button>>& tabs,
                      const std::vector<generic::Ref<platform::Label>>& texts, std::int32_t selected,
                      bool partyChanged);

  generic::Ref<platform::Label> _user, _season, _score;
  generic::Ref<gui::ImageBind> _rank;
  generic::Ref<platform::Button> _playContinueButton, _playRandomButton, _playPrivateButton;
  generic::Ref<ui::PopupBlocker> _playWaitRoot;
  std::vector<generic::Ref<ChessWaitUser>> _playWaitUsers;
  generic::Ref<platform::Node> _waitKeyRoot;
  generic::Ref<platform::Label> _waitKeyText;
  generic::Ref<platform::Node> _waitKeyTextHidden;
  generic::Ref<platform::Button> _waitBeginButton, _waitCancelButton, _waitCopyCodeButton;
  generic::Ref<platform::GridLayout> _playWaitGrid;
  generic::Ref<ui::CurveAnimation> _waitPlayAnimation;
  generic::Ref<platform::Node> _waitPanel;
  std::vector<generic::Ref<gui::ImageBind>> _cards;
  // The frame that a filled place of the strip draws round its portrait, and the hero's name under it.
  std::vector<generic::Ref<platform::Node>> _cardFrames;
  std::vector<generic::Ref<platform::Label>> _cardNames;
  // What an empty place of the squad shows in its frame, one a place.
  std::vector<generic::Ref<platform::Node>> _cardEmpties;
  std::vector<platform::Color> _tabTextColors;
  std::vector<generic::Ref<platform::Button>> _cardsTabs, _presetTabs;
  std::vector<generic::Ref<platform::Label>> _presetTabTexts, _cardsTabTexts;
  generic::Ref<platform::Node> _ownPanelRoot;
  // The private room's panel stepped aside for the waiting room, to come back when it closes.
  bool _ownPanelUnderWait = false;
  generic::Ref<platform::InputField> _joinKeyInput;
  generic::Ref<platform::Label> _tickets;
  generic::Ref<platform::Button> _ownCreateButton;
  generic::Ref<platform::Toggle> _commentatorToggle;
  generic::Ref<platform::Node> _updatePopupRoot;
  generic::Ref<platform::Label> _updatePopupTitle, _updatePopupText;
  generic::Ref<platform::Node> _updateButtonRoot;
  generic::Ref<platform::Node> _updatePopupWarningRoot;
  generic::Ref<platform::Label> _updatePopupWarning;
  generic::Ref<platform::Label> _updatePopupSupportTitle, _updatePopupSupportLink, _updatePopupSupportHint,
      _updatePopupSupportKey;
  generic::Ref<ChessRatingsPanel> _ratingsPanel;
  generic::Ref<ChessRulesPanel> _rules;
  generic::Ref<ChessInfoPanel> _infoRoot;
  generic::Ref<ChessItemsPanel> _items;
  generic::Ref<ChessAlliancesPanel> _alliances;
  generic::Ref<ui::BattleBonusGroupMenu> _alliancesPopup;
  generic::Ref<battler::BattlerCardsPanel> _editCards;
  generic::Ref<battler::BattlerAddCardPanel> _addCardPanel;
  generic::Ref<ui::SpriteColorCache> _tierColors;
  platform::Color _outTierColor = platform::colors::White;
};

}  // namespace orvik::features::autochess
