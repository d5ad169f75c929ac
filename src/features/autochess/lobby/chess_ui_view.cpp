/*
 * Draws the lobby screen from values handed to it and answers the few clicks that need nothing
 * from outside, such as showing or copying the room key. Most widgets are optional in the
 * template, so the methods test each reference and skip what is absent. The private room's panel
 * and the waiting room share one flag, _ownPanelUnderWait, which ToggleWaitPlay sets when it puts
 * the panel aside and HideOwn clears. Describe ties the template's field and handler names to the
 * members used here.
 */
#include "features/autochess/lobby/chess_ui_view.h"

#include <fmt/format.h>

#include <algorithm>

#include "config/chess/chess_entries.h"
#include "engine/orientation/orientation.h"
#include "engine/settings/build_settings.h"
#include "engine/split/platform_split.h"
#include "features/autochess/hud/chess_catalogue_panels.h"
#include "features/autochess/hud/chess_match_rows.h"
#include "features/autochess/hud/chess_wait_user.h"
#include "features/autochess/lobby/chess_ratings_panel.h"
#include "features/battler/decks/battler_add_card_panel.h"
#include "features/battler/decks/battler_cards_panel.h"
#include "generic/numbers/big_number.h"
#include "generic/text/string_extensions.h"
#include "gui/sprites/image_bind.h"
#include "localization/localization.h"
#include "localization/small_localization.h"
#include "platform/canvas/clipboard.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/toggle.h"
#include "ui/battler/bonus_menus.h"
#include "ui/client/networking_helper.h"
#include "ui/client/sprite_color_cache.h"
#include "ui/popups/popup.h"
#include "ui/screens/update_game_view.h"
#include "ui/screens/widgets/effect_components.h"

namespace orvik::features::autochess {

namespace {

std::string Localized(const std::string& key) { return localization::Localization::Shared().GetOrKey(key); }

// Switches the button's whole node, so a hidden button takes its picture and label with it. An
// empty reference is passed over.
void ShowButton(const generic::Ref<platform::Button>& button, bool value) {
  if (auto* b = button.Get()) b->OwnerNode().SetActive(value);
}

}  // namespace

// No value means that there is no input field. A field left empty gives an empty string, so a
// caller still has to check the length.
std::optional<std::string> ChessUIView::Key() const {
  if (auto* input = _joinKeyInput.Get()) return input->Text();
  return std::nullopt;
}

// Asks about the whole hierarchy: the root may be switched on and still not be visible under a
// parent that is off.
bool ChessUIView::WaitPanelVisible() const {
  auto* root = _playWaitRoot.Get();
  return root != nullptr && root->OwnerNode().ActiveInHierarchy();
}

bool ChessUIView::StartPrivateRoomAsCommentator() const {
  auto* toggle = _commentatorToggle.Get();
  return toggle != nullptr && toggle->IsOn();
}

ui::PopupBlocker* ChessUIView::WaitRoot() const { return _playWaitRoot.Get(); }

// This is false while the waiting room has put the panel aside, because ToggleWaitPlay switches
// the panel off for that time.
bool ChessUIView::OwnPanelVisible() const {
  auto* root = _ownPanelRoot.Get();
  return root != nullptr && root->ActiveInHierarchy();
}

// A null season blanks its label and a null rank hides the icon, so nothing from an earlier update
// stays on screen.
void ChessUIView::UpdatePanel(const std::string& userTitleText, const config::ChessSeasonEntry* season,
                              const config::ChessRankEntry* rank, std::int32_t score) {
  platform::SetText(_user, userTitleText);
  platform::SetText(_season, season != nullptr ? Localized(season->NameID) : std::string());
  if (auto* image = _rank.Get()) {
    image->OwnerNode().SetActive(rank != nullptr);
    if (rank != nullptr) image->SetSpriteName(rank->IconID);
  }
  platform::SetText(_score, generic::BigNumber::Grouped(static_cast<double>(score)));
}

// Takes away all three ways into a match; UpdateButtons brings back those that fit the token.
void ChessUIView::HideButtons() {
  ShowButton(_playPrivateButton, false);
  ShowButton(_playContinueButton, false);
  ShowButton(_playRandomButton, false);
}

// A held token leaves only the continue button, and no token leaves the private and random ones,
// so the player cannot ask for a second match from here while one is pending.
void ChessUIView::UpdateButtons(bool hasToken) {
  ShowButton(_playContinueButton, hasToken);
  ShowButton(_playPrivateButton, !hasToken);
  ShowButton(_playRandomButton, !hasToken);
}

void ChessUIView::ToggleWaitPlay(bool value) {
  if (auto* root = _playWaitRoot.Get()) root->OwnerNode().SetActive(value);
  // The waiting room stands alone over the lobby: the private room's panel it was asked from steps
  // aside while it stands, where its title showed round the waiting room, and comes back when it
  // closes, as the way to try again.
  if (auto* own = _ownPanelRoot.Get()) {
    // The flag is set only when the panel was open, so closing the waiting room never opens a
    // panel the player had not used. A second call with true finds the panel already off and
    // leaves the flag as it is.
    if (value && own->ActiveSelf()) {
      _ownPanelUnderWait = true;
      own->SetActive(false);
    } else if (!value && _ownPanelUnderWait) {
      own->SetActive(true);
    }
  }
  if (!value) {
    // Cleared only after the panel has been restored above; clearing it earlier would lose the
    // panel. The layout below matters only when opening.
    _ownPanelUnderWait = false;
    return;
  }
  // The orientation is read at each opening, and the grid and the panel use the same answer: eight
  // columns with a width of 1240, or four columns with 660.
  const bool wide = engine::OR::Landscape();
  if (auto* grid = _playWaitGrid.Get()) grid->SetColumns(wide ? 8 : 4);
  // Eight places a row need a panel as wide as they are; four fit the side screen's width.
  if (auto* panel = _waitPanel.Get()) {
    auto& rect = platform::RectTransform::Of(*panel);
    // Only the width changes; the height is read back and kept.
    rect.SetSizeDelta({wide ? 1240.0F : 660.0F, rect.SizeDelta().y});
  }
}

// Redraws the whole waiting room from the list, so it can be called again after each change. A
// null list empties every place.
void ChessUIView::UpdateWaitPlay(const std::vector<ChessWaitUserData>* users, bool isOwner,
                                 const std::optional<std::string>& key) {
  // The places set the count, not the users. With eight places and three users, places 0 to 2 are
  // filled and 3 to 7 get null, which clears whoever stood there before; users beyond the last
  // place are not shown.
  for (std::size_t i = 0; i < _playWaitUsers.size(); ++i) {
    if (auto* place = _playWaitUsers[i].Get())
      place->SetData(users != nullptr && i < users->size() ? &(*users)[i] : nullptr);
  }
  platform::SetActive(_waitKeyRoot, isOwner);
  // The text stays empty for anyone but the owner, so a key from an earlier room does not linger
  // in the label.
  std::string text;
  if (isOwner && key) {
    text = *key;
    for (char& c : text)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  platform::SetText(_waitKeyText, text);
  ShowButton(_waitBeginButton, isOwner);
  // Starting takes at least two users. With a null list, or one user alone, the button is visible
  // but dead.
  if (auto* begin = _waitBeginButton.Get()) begin->SetInteractable(users != nullptr && users->size() > 1);
}

// Plays the waiting room's animation, forwards or back. Without an animation the steps last one
// frame instead, so a routine that waits on them still gets a yield.
generic::Steps ChessUIView::WaitPlayCurve(std::function<void()> onComplete, bool back) {
  if (auto* animation = _waitPlayAnimation.Get()) {
    co_yield animation->PlayRoutine(std::move(onComplete), back, {});
  } else {
    co_yield generic::NextFrame();
  }
}

// Tickets limit only creating a room: at 0 the create button is dead and the label reads "0",
// while the key field can still be used to join.
void ChessUIView::ShowOwn(std::int64_t tickets) {
  platform::SetActive(_ownPanelRoot, true);
  PasteJoinKey();
  if (auto* create = _ownCreateButton.Get()) create->SetInteractable(tickets > 0);
  platform::SetText(_tickets, fmt::format("{}", tickets));
}

void ChessUIView::HideOwn() {
  // Without this reset, a later ToggleWaitPlay(false) would bring back a panel that has been
  // closed on purpose.
  _ownPanelUnderWait = false;
  platform::SetActive(_ownPanelRoot, false);
}

// Fills the key field from the clipboard when the text there has exactly the length the field
// takes. Otherwise whatever the field held stays.
void ChessUIView::PasteJoinKey() {
  auto* input = _joinKeyInput.Get();
  if (input == nullptr) return;
  std::string text = platform::Clipboard::Text();
  // An empty text would match a limit of 0 below and wipe the field, so blank text stops here.
  if (generic::IsBlank(text)) return;
  // A key copied in groups still fits: "AB 12 CD" becomes "AB12CD", six characters for a limit of
  // six. Only spaces are dropped, so a line break or a tab still counts towards the length.
  std::erase(text, ' ');
  if (static_cast<int>(text.size()) == input->CharacterLimit()) input->SetText(text);
}

// Draws the squad slot by slot. A slot past the end of the data counts as empty, the same as a
// slot holding no value, so a short list clears the rest.
void ChessUIView::UpdateDeckCards(const std::vector<std::optional<ChessDeckPortrait>>& datas) {
  for (std::size_t i = 0; i < _cards.size(); ++i) {
    auto* card = _cards[i].Get();
    // The card's image decides for the whole slot: without it the frame, name and empty mark at
    // that index are left alone too.
    if (card == nullptr) continue;
    // The bounds test comes first, since has_value may be read only for an index that exists. The
    // reads of datas[i] below rely on this flag.
    const bool filled = i < datas.size() && datas[i].has_value();
    card->OwnerNode().SetActive(filled);
    if (filled) card->SetSpriteName(datas[i]->Icon);
    // Frames, names and empty marks are separate optional lists and may be shorter than the cards,
    // so each has its own bounds check.
    if (i < _cardFrames.size()) platform::SetActive(_cardFrames[i], filled);
    if (i < _cardNames.size()) platform::SetText(_cardNames[i], filled ? datas[i]->Name : std::string());
    if (i < _cardEmpties.size()) platform::SetActive(_cardEmpties[i], !filled);
  }
}

void ChessUIView::SetCurrentTab(std::int32_t selected, bool partyChanged) {
  UpdateTabTexts(_presetTabs, _presetTabTexts, selected, partyChanged);
}

void ChessUIView::SetCurrentCardsTab(std::int32_t selected, bool partyChanged) {
  UpdateTabTexts(_cardsTabs, _cardsTabTexts, selected, partyChanged);
}

// Shared by the preset tabs and the card tabs; indices start at 0. With tab 1 selected and unsaved
// changes, tabs 0 and 2 go dead and 1 stays live. Once the changes are gone, all of them answer
// again.
void ChessUIView::UpdateTabTexts(const std::vector<generic::Ref<platform::Button>>& tabs,
                                 const std::vector<generic::Ref<platform::Label>>& texts,
                                 std::int32_t selected, bool partyChanged) {
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    const bool isSelected = static_cast<std::int32_t>(i) == selected;
    // Colour 0 is for the other tabs and colour 1 for the selected one. With fewer than two
    // colours the labels keep the colour they have.
    if (i < texts.size() && _tabTextColors.size() >= 2)
      if (auto* label = texts[i].Get()) label->SetColor(_tabTextColors[isSelected ? 1 : 0]);
    // While a squad has changes that are not saved the other tabs wait.
    if (auto* tab = tabs[i].Get()) tab->SetInteractable(!partyChanged || isSelected);
  }
}

// The table is lent, not handed over: the pointer belongs to the object behind _tierColors and
// must not be deleted or kept beyond it. Without a table there is no value at all, not even the
// outer colour.
std::optional<std::pair<platform::Color, const ui::SpriteColorCache*>> ChessUIView::CardsTierColors() const {
  const ui::SpriteColorCache* table = _tierColors.Get();
  if (table == nullptr) return std::nullopt;
  return std::make_pair(_outTierColor, table);
}

void ChessUIView::ToggleEditCards(bool value) {
  battler::BattlerCardsPanel* cards = _editCards.Get();
  if (cards == nullptr) return;
  if (value)
    cards->ShowCards();
  else
    cards->HideCards();
}

// All texts are set again at each opening, so a new version label or a changed support id shows
// the next time. Closing only hides the root and leaves the texts as they are.
void ChessUIView::ToggleUpdatePopup(bool value, const std::string& newVersionLabel) {
  platform::SetActive(_updatePopupRoot, value);
  if (!value) return;
  auto& small = localization::SmallLocalization::Shared();
  platform::SetText(_updatePopupTitle, small.Get("GAME_UPDATE_CLIENT_TITLE"));
  // The arguments fill the text in this order: the build that is running, then the label of the
  // new version.
  platform::SetText(_updatePopupText, localization::Localization::Shared().Format(
                                          "GAME_CHESS_UPDATE_CLIENT_TEXT",
                                          {std::to_string(engine::Settings::Build()), newVersionLabel}));
  const std::string warning = ui::UpdateGameView::DataWarning();
  // The warning's root is switched both ways, so a warning from an earlier opening goes away when
  // there is none now.
  platform::SetActive(_updatePopupWarningRoot, !generic::IsBlank(warning));
  if (!generic::IsBlank(warning)) platform::SetText(_updatePopupWarning, warning);
  // The update button shows only where the platform can open its store page.
  platform::SetActive(_updateButtonRoot, engine::SplitBase::AppLinkSupported());
  platform::SetText(_updatePopupSupportTitle, small.Get("GAME_UPDATE_SUPPORT_HEADER"));
  platform::SetText(_updatePopupSupportLink, ui::NetworkingHelper::GetSupportUrl());
  platform::SetText(_updatePopupSupportHint, small.Get("GAME_UPDATE_SUPPORT_ID_HEADER"));
  // The id lines only for an id to copy.
  const std::optional<std::string> id = ui::UpdateGameView::SupportId();
  // Without an id the label is emptied as well as hidden, so an old id cannot reappear with it.
  platform::SetText(_updatePopupSupportKey, id.value_or(""));
  for (platform::Label* line : {_updatePopupSupportHint.Get(), _updatePopupSupportKey.Get()})
    if (line != nullptr) line->OwnerNode().SetActive(id.has_value());
}

void ChessUIView::OnPopupLinkClick() { ui::NetworkingHelper::ContactSupport(); }

// Asks for the id again instead of reading the label. Without one the clipboard keeps what it
// held.
void ChessUIView::OnPopupKeyClick() {
  if (std::optional<std::string> id = ui::UpdateGameView::SupportId()) platform::Clipboard::SetText(*id);
}

// Whether the key is showing is read from the label's own node, so no separate flag can fall out
// of step. The cover always gets the opposite state: if the key was visible, the label goes off
// and the cover comes on.
void ChessUIView::OnShowKeyClick() {
  auto* text = _waitKeyText.Get();
  if (text == nullptr) return;
  const bool shown = text->OwnerNode().ActiveSelf();
  text->OwnerNode().SetActive(!shown);
  platform::SetActive(_waitKeyTextHidden, shown);
}

void ChessUIView::OnCopyKeyClick() {
  // Copies the label's text even while the key is covered, so the player can pass it on without
  // showing it. The copy is in capitals, as UpdateWaitPlay wrote it.
  if (auto* text = _waitKeyText.Get()) platform::Clipboard::SetText(std::string(text->Text()));
}

void ChessUIView::ToggleRulesPanel(bool value) {
  if (ChessRulesPanel* rules = _rules.Get()) rules->Toggle(value);
}

// The strings are the names the template looks up, so renaming a member or a handler here means
// changing the template to match, and a new click handler does nothing for the template until it
// is listed.
void ChessUIView::Describe(platform::Fields<ChessUIView>& f) {
  using Self = ChessUIView;
  // Only the three play buttons and the waiting room's root are required. Every other field may be
  // absent, which is why the methods above test a reference, or the length of a list, before using
  // it.
  f.Optional("_user", &Self::_user)
      .Optional("_season", &Self::_season)
      .Optional("_score", &Self::_score)
      .Optional("_rank", &Self::_rank)
      .Required("_playContinueButton", &Self::_playContinueButton)
      .Required("_playRandomButton", &Self::_playRandomButton)
      .Required("_playPrivateButton", &Self::_playPrivateButton)
      .Required("_playWaitRoot", &Self::_playWaitRoot)
      .Optional("_playWaitUsers", &Self::_playWaitUsers)
      .Optional("_waitKeyRoot", &Self::_waitKeyRoot)
      .Optional("_waitKeyText", &Self::_waitKeyText)
      .Optional("_waitKeyTextHidden", &Self::_waitKeyTextHidden)
      .Optional("_waitBeginButton", &Self::_waitBeginButton)
      .Optional("_waitCancelButton", &Self::_waitCancelButton)
      .Optional("_waitCopyCodeButton", &Self::_waitCopyCodeButton)
      .Optional("_playWaitGrid", &Self::_playWaitGrid)
      .Optional("_waitPlayAnimation", &Self::_waitPlayAnimation)
      .Optional("_waitPanel", &Self::_waitPanel)
      .Optional("_cards", &Self::_cards)
      .Optional("_cardFrames", &Self::_cardFrames)
      .Optional("_cardNames", &Self::_cardNames)
      .Optional("_cardEmpties", &Self::_cardEmpties)
      .Optional("_tabTextColors", &Self::_tabTextColors)
      .Optional("_cardsTabs", &Self::_cardsTabs)
      .Optional("_presetTabs", &Self::_presetTabs)
      .Optional("_presetTabTexts", &Self::_presetTabTexts)
      .Optional("_cardsTabTexts", &Self::_cardsTabTexts)
      .Optional("_ownPanelRoot", &Self::_ownPanelRoot)
      .Optional("_joinKeyInput", &Self::_joinKeyInput)
      .Optional("_tickets", &Self::_tickets)
      .Optional("_ownCreateButton", &Self::_ownCreateButton)
      .Optional("_commentatorToggle", &Self::_commentatorToggle)
      .Optional("_updatePopupRoot", &Self::_updatePopupRoot)
      .Optional("_updatePopupTitle", &Self::_updatePopupTitle)
      .Optional("_updatePopupText", &Self::_updatePopupText)
      .Optional("_updateButtonRoot", &Self::_updateButtonRoot)
      .Optional("_updatePopupWarningRoot", &Self::_updatePopupWarningRoot)
      .Optional("_updatePopupWarning", &Self::_updatePopupWarning)
      .Optional("_updatePopupSupportTitle", &Self::_updatePopupSupportTitle)
      .Optional("_updatePopupSupportLink", &Self::_updatePopupSupportLink)
      .Optional("_updatePopupSupportHint", &Self::_updatePopupSupportHint)
      .Optional("_updatePopupSupportKey", &Self::_updatePopupSupportKey)
      .Optional("_ratingsPanel", &Self::_ratingsPanel)
      .Optional("_rules", &Self::_rules)
      .Optional("_infoRoot", &Self::_infoRoot)
      .Optional("_items", &Self::_items)
      .Optional("_alliances", &Self::_alliances)
      .Optional("_alliancesPopup", &Self::_alliancesPopup)
      .Optional("_editCards", &Self::_editCards)
      .Optional("_addCardPanel", &Self::_addCardPanel)
      .Optional("_tierColors", &Self::_tierColors)
      .Optional("_outTierColor", &Self::_outTierColor)
      .Method("OnShowKeyClick", &Self::OnShowKeyClick)
      .Method("OnPopupBackClick", &Self::OnPopupBackClick)
      .Method("OnPopupUpdateClick", &Self::OnPopupUpdateClick)
      .Method("OnPopupLinkClick", &Self::OnPopupLinkClick)
      .Method("OnPopupKeyClick", &Self::OnPopupKeyClick)
      .Method("OnCopyKeyClick", &Self::OnCopyKeyClick)
      .Method("OnBackClick", &Self::OnBackClick)
      .Method("OnBeginClick", &Self::OnBeginClick)
      .Method("OnCancelClick", &Self::OnCancelClick)
      .Method("OnHideOwnClick", &Self::OnHideOwnClick)
      .Method("OnPlayClick", &Self::OnPlayClick)
      .Method("OnPlayOwnClick", &Self::OnPlayOwnClick)
      .Method("OnContinueClick", &Self::OnContinueClick)
      .Method("OnOwnJoinClick", &Self::OnOwnJoinClick)
      .Method("OnOwnStartClick", &Self::OnOwnStartClick)
      .Method("OnHistoryClick", &Self::OnHistoryClick)
      .Method("OnRatingsClick", &Self::OnRatingsClick)
      .Method("OnEditorClick", &Self::OnEditorClick)
      .Method("OnRulesClick", &Self::OnRulesClick)
      .Method("OnInfoClick", &Self::OnInfoClick)
      .Method("OnAlliancesClick", &Self::OnAlliancesClick)
      .Method("OnItemsClick", &Self::OnItemsClick)
      .Method("OnBonusesClick", &Self::OnBonusesClick)
      .Method("OnSwitchClick", &Self::OnSwitchClick)
      .Method("OnRulesBackClick", &Self::OnRulesBackClick)
      .Method("OnPresetTab1Click", &Self::OnPresetTab1Click)
      .Method("OnPresetTab2Click", &Self::OnPresetTab2Click)
      .Method("OnPresetTab3Click", &Self::OnPresetTab3Click)
      .Method("OnCardsTab1Click", &Self::OnCardsTab1Click)
      .Method("OnCardsTab2Click", &Self::OnCardsTab2Click)
      .Method("OnCardsTab3Click", &Self::OnCardsTab3Click)
      .Method("OnCard1Click", &Self::OnCard1Click)
      .Method("OnCard2Click", &Self::OnCard2Click)
      .Method("OnCard3Click", &Self::OnCard3Click)
      .Method("OnCard4Click", &Self::OnCard4Click)
      .Method("OnCard5Click", &Self::OnCard5Click)
      .Method("OnCard6Click", &Self::OnCard6Click);
}

}  // namespace orvik::features::autochess
