/*
 * Fills and animates the rows of the mail list. SetData pours a letter into a cell that may have
 * shown another one before, so it sets visibility, colours and button states anew, then places the
 * sliding content through SwitchDeleteState. Clicks, drags and swipes come in through the handlers
 * that Awake subscribes and leave as the cell's own events, or through the click handler given to
 * SetData. The delete state is held in _inDeleteMode, while the content's x runs between 0 and
 * DeleteStatePosition, either at once (SwitchDeleteState) or as a short slide
 * (AnimateDeleteState).
 */
#include "features/mail/list/mail_ui_item.h"

#include "engine/extensions/color_extensions.h"
#include "generic/handlers/handler.h"
#include "generic/text/string_extensions.h"
#include "gui/scrolling/swipe_detectors.h"
#include "gui/widgets/action_button.h"
#include "gui/widgets/small_components.h"
#include "localization/localization.h"
#include "model/mail/letters.h"
#include "model/players/avatar.h"
#include "platform/animation/tween.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "ui/models/ui_helper.h"
#include "ui/screens/widgets/player_portrait.h"

namespace orvik::features::mail {

using model::LetterInfo;
using model::LetterState;
using model::MailType;

namespace {

// The button helpers skip an unset reference, because most of the cell's buttons are optional in
// its template.
void Listen(const generic::Ref<gui::ActionButton>& button, generic::Handler<> action) {
  if (gui::ActionButton* b = button.Get()) b->Subscribe(action);
}
void Show(const generic::Ref<gui::ActionButton>& button, bool on) {
  if (gui::ActionButton* b = button.Get()) b->OwnerNode().SetActive(on);
}
void Interactable(const generic::Ref<gui::ActionButton>& button, bool on) {
  if (gui::ActionButton* b = button.Get()) b->SetInteractable(on);
}
template <class T>
void Tint(const generic::Ref<T>& graphic, platform::Color color) {
  if (T* g = graphic.Get()) g->SetColor(color);
}

// The byte where the text's `count`th character begins, or its end.
std::size_t CharactersEnd(const std::string& text, std::size_t count) {
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so a cut never
  // splits one. For "añb" (bytes 61 C3 B1 62) and a count of 2, the B1 byte is skipped and the
  // result is 3, where "b" begins. A text with exactly `count` characters or fewer gives its full
  // size.
  std::size_t at = 0;
  for (std::size_t seen = 0; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
    if (seen++ == count) return at;
  }
  return text.size();
}

}  // namespace

// Cuts by lines first, then by characters in what is left, and adds the dots once even if both
// cuts happened. The dots come on top of the limit: with the default limit, a one-line text of 55
// characters stays whole, while one of 56 becomes 55 characters plus "...", 58 in all.
std::string ShortenPreview(const std::string& text, int maxLines, std::size_t maxCharacters) {
  bool cut = false;
  std::string shortened = text;
  if (generic::LinesCount(shortened) > maxLines) {
    shortened = std::string(generic::CutLines(shortened, maxLines));
    cut = true;
  }
  const std::size_t end = CharactersEnd(shortened, maxCharacters);
  if (end < shortened.size()) {
    shortened.resize(end);
    cut = true;
  }
  if (cut) shortened += "...";
  return shortened;
}

void MailTextUIItem::SetData(const std::string& text) { platform::SetText(_date, text); }

void MailTextUIItem::Describe(platform::Fields<MailTextUIItem>& f) {
  f.Required("_date", &MailTextUIItem::_date);
}

// These keys begin in lower case, unlike the members they fill, so a renamed member should keep
// its key or the template data must change with it.
void MailUIItem::ColorScheme::Describe(platform::Fields<ColorScheme>& f) {
  f.Optional("background", &ColorScheme::Background)
      .Optional("threadBg", &ColorScheme::ThreadBg)
      .Optional("threadShadow", &ColorScheme::ThreadShadow)
      .Optional("from", &ColorScheme::From)
      .Optional("name", &ColorScheme::Name)
      .Optional("title", &ColorScheme::Title)
      .Optional("message", &ColorScheme::Message)
      .Optional("selected", &ColorScheme::Selected)
      .Optional("headerBackground", &ColorScheme::HeaderBackground)
      .Optional("favorite", &ColorScheme::Favorite);
}

// The swipe detector and three of the four buttons are optional, and a cell without them simply
// never raises the matching events.
void MailUIItem::Awake() {
  Listen(_threadBtn, generic::Handler<>(this, &MailUIItem::OnThreadClick));
  Listen(_deleteBtn, generic::Handler<>(this, &MailUIItem::OnDeleteClick));
  Listen(_favourite, generic::Handler<>(this, &MailUIItem::OnFavouriteClick));
  Listen(_main, generic::Handler<>(this, &MailUIItem::OnMainClick));
  if (gui::ExtendedSwipeDetector* swipe = _swipeDetector.Get()) {
    swipe->FastSwipe.Subscribe(this, &MailUIItem::OnSwipe);
    swipe->BeginDrag.Subscribe(this, &MailUIItem::OnBeginDrag);
    swipe->Drag.Subscribe(this, &MailUIItem::OnDrag);
    swipe->EndDrag.Subscribe(this, &MailUIItem::OnEndDrag);
  }
}

void MailUIItem::OnDestroy() {
  DeleteBtnClick.Dispose();
  SwitchFavouriteClick.Dispose();
  ViewThread.Dispose();
  BeginDrag.Dispose();
  Drag.Dispose();
  EndDrag.Dispose();
  DeleteModeSwitch.Dispose();
}

void MailUIItem::OnMainClick() {
  // Both checks matter: calling an empty std::function throws, and a cell that has had no SetData
  // yet has no letter.
  if (_buttonClickedHandler && _mailInfo) _buttonClickedHandler(_mailInfo);
}
void MailUIItem::OnThreadClick() {
  if (_mailInfo) ViewThread.Dispatch(_mailInfo);
}
void MailUIItem::OnDeleteClick() {
  if (_mailInfo) DeleteBtnClick.Dispatch(_mailInfo);
}
void MailUIItem::OnFavouriteClick() {
  if (_mailInfo) SwitchFavouriteClick.Dispatch(_mailInfo);
}

std::string MailUIItem::GetClosedTitle() const {
  const std::string* text = _mailInfo ? _mailInfo->GetTextByKey(LetterInfo::ClosedTitle) : nullptr;
  return text != nullptr ? *text : std::string();
}

// Only clan and private letters, including those from NPCs, are shortened for the row; other types
// show their closed message whole. A missing letter or text gives an empty string.
std::string MailUIItem::GetClosedMessage() const {
  const std::string* text = _mailInfo ? _mailInfo->GetTextByKey(LetterInfo::ClosedMessage) : nullptr;
  if (text == nullptr) return {};
  const MailType type = _mailInfo->Type;
  if (type == MailType::ClanMail || type == MailType::PrivateMail || type == MailType::NpcPrivateMail)
    return ShortenPreview(*text);
  return *text;
}

// Needs _mailInfo to be set, since it is dereferenced without a check; SetData stores the letter
// before calling this.
void MailUIItem::SetColors(const ColorScheme& scheme, bool senderLine, bool threadView) {
  const LetterInfo& info = *_mailInfo;
  Tint(_background, info.Sent && threadView ? _threadSentBackground : scheme.Background);
  if (platform::Node* stack = _threadImgs.Get()) {
    // The last child of the stack takes the shadow colour and the ones before it the thread
    // background. With three children, 0 and 1 get ThreadBg and 2 gets ThreadShadow.
    for (std::size_t i = 0; i < stack->ChildCount(); ++i)
      if (auto* image = stack->Child(i).GetComponent<platform::Graphic>())
        image->SetColor(i + 1 == stack->ChildCount() ? scheme.ThreadShadow : scheme.ThreadBg);
  }
  if (platform::Graphic* header = _headerBackground.Get()) {
    header->SetColor(scheme.HeaderBackground);
    platform::RectTransform::Of(header->OwnerNode())
        .SetSizeWithCurrentAnchors(platform::RectAxis::Vertical,
                                   senderLine ? _headerBackgroundFull : _headerBackgroundShort);
  }
  if (platform::Node* selected = _backgroundSelected.Get())
    if (auto* image = selected->GetComponent<platform::Graphic>()) image->SetColor(scheme.Selected);
  Tint(_from, scheme.From);
  Tint(_title, scheme.Title);
  Tint(_message, scheme.Message);
}

void MailUIItem::SetData(Letter info, const model::ThreadInfo* threadInfo, bool selected,
                         std::function<void(Letter)> clickHandler, bool inDeleteMode, bool showThread,
                         bool threadView) {
  // A null letter leaves the cell as it was, with its former letter and handler.
  if (!info) return;
  // The letter has to be stored first, because SetColors, GetClosedTitle and GetClosedMessage read
  // _mailInfo. After the move `info` is empty, so the rest goes through `letter`.
  _mailInfo = std::move(info);
  _buttonClickedHandler = std::move(clickHandler);
  const LetterInfo& letter = *_mailInfo;
  const bool sentClan = letter.Sent && letter.Type == MailType::ClanMail;
  // True in the same cases in which a format is chosen below, so the tall header goes together
  // with a visible sender line.
  const bool senderLine = sentClan || letter.Correspondent != nullptr;
  // Inside an opened thread, clan letters take the normal colours too.
  const ColorScheme& scheme = letter.Type == MailType::ClanMail && !threadView ? _clanColors : _normalColors;
  SetColors(scheme, senderLine, threadView);
  platform::SetText(_title, GetClosedTitle());
  platform::SetText(_message, GetClosedMessage());
  platform::SetActive(_backgroundSelected, selected);

  // In an opened thread the player's own letters show the player's avatar; elsewhere a sent letter
  // shows the other side. With no avatar, the portrait is set up from the letter's icon.
  const model::IAvatar* avatar =
      letter.Sent && threadView ? letter.UserAvatar.get() : letter.CorrespondentAvatar.get();
  if (ui::PlayerPortrait* portrait = _portrait.Get()) {
    if (avatar != nullptr) {
      portrait->Setup(avatar, false, false);
    } else {
      model::Avatar icon;
      icon.icon = letter.IconID;
      portrait->Setup(&icon, false, false);
    }
  }

  std::string name;
  const char* format = nullptr;
  // Tested before the correspondent, so a sent clan letter names its recipients even if it also
  // has a correspondent.
  if (sentClan) {
    format = ReceiverKey;
    auto* recipients = letter.GetAddition<model::LetterRecipientsAddition>();
    name = recipients != nullptr ? LetterUtils::FormRecipientsString(*recipients, 25) : "...";
  } else if (letter.Correspondent) {
    format = letter.Sent ? ReceiverKey : SenderKey;
    name = ui::UIHelper::ShownPlayerName(letter.Correspondent->Name, letter.Correspondent->PlayerType);
  }
  // Both branches set the same three nodes, as a recycled cell may still carry the other layout:
  // the title space is shown just when the sender line is not.
  if (format == nullptr) {
    if (platform::Label* from = _from.Get()) from->OwnerNode().SetActive(false);
    platform::SetActive(_crownGroup, false);
    platform::SetActive(_titleSpace, true);
  } else {
    // The name's colour goes into the text as the format's first argument, apart from the label's
    // own tint, which SetColors took from scheme.From.
    platform::SetText(_from, localization::Localization::Shared().Format(
                                 format, {engine::color_extensions::ToStringHexRGB(scheme.Name),
                                          ui::UIHelper::Literal(name)}));
    // Follows the avatar's choice, so the crown belongs to the person pictured. Without a
    // correspondent the rank is Unknown and no crown is shown.
    const model::ClanRank rank = letter.Sent && threadView ? letter.UserRank
                                 : letter.Correspondent    ? letter.Correspondent->Rank
                                                           : model::ClanRank::Unknown;
    platform::SetActive(_crownGroup, rank == model::ClanRank::Leader);
    if (platform::Label* from = _from.Get()) from->OwnerNode().SetActive(true);
    platform::SetActive(_titleSpace, false);
  }
  platform::SetActive(_LootIcon, letter.GetAddition<model::LootLetterAddition>() != nullptr ||
                                     letter.GetAddition<model::RewardLetterAddition>() != nullptr ||
                                     letter.GetAddition<model::UnitsLetterAddition>() != nullptr);
  platform::SetActive(_unreadIcon, !letter.Read());
  SwitchDeleteState(inDeleteMode);

  gui::ExtendedSwipeDetector* swipe = _swipeDetector.Get();
  // Sent letters can be neither marked nor swiped open. The swipe is switched back on below for
  // the others, since the cell may have held a sent letter before.
  if (letter.Sent) {
    Show(_favourite, false);
    if (swipe != nullptr) swipe->SetEnabled(false);
    return;
  }
  if (swipe != nullptr) swipe->SetEnabled(true);
  // A collapsed row speaks for its whole thread: the heart shows only if some letter in it is a
  // favourite, and deleting depends on the thread rather than on this letter.
  if (threadInfo != nullptr && showThread && threadInfo->ShowAsThread) {
    Show(_favourite, threadInfo->HasFavorites);
    Interactable(_favourite, threadInfo->HasFavorites);
    Interactable(_deleteBtn, threadInfo->CanDeleteWholeThread());
    if (auto* icon = _favouriteIcon.Get()) icon->Setup(0);
    Tint(_favoriteImage, scheme.Favorite);
    return;
  }
  Show(_favourite, true);
  // While a favourite request is waiting, both buttons are locked. A favourite also cannot be
  // deleted until its mark is removed.
  Interactable(_favourite, !letter.FavReqWaiting);
  const bool favourite = letter.State == LetterState::favorite;
  // Preset 0 is the marked look, also used for threads above, and 1 the unmarked one.
  if (auto* icon = _favouriteIcon.Get()) icon->Setup(favourite ? 0 : 1);
  Interactable(_deleteBtn, !favourite && !letter.FavReqWaiting);
}

// The const_cast is there only to reach the transform, which is read and not changed. Without
// content the result is 0, the closed position.
float MailUIItem::ContentX() const {
  const platform::Node* content = _baseInfoRect.Get();
  return content != nullptr
             ? platform::RectTransform::Of(const_cast<platform::Node&>(*content)).AnchoredPosition().x
             : 0;
}

void MailUIItem::OnAnimateDeletedState(float value) {
  if (platform::Node* content = _baseInfoRect.Get()) {
    auto* rect = &platform::RectTransform::Of(*content);
    rect->SetAnchoredPosition({value, rect->AnchoredPosition().y});
  }
}

// Sets the state without a slide and without raising DeleteModeSwitch. A running slide is killed
// first, or its next step would move the content away again; the position is then applied once
// more on the next Update.
void MailUIItem::SwitchDeleteState(bool toDelete) {
  _inDeleteMode = toDelete;
  _updXPos = toDelete ? DeleteStatePosition : 0;
  if (platform::Node* content = _baseInfoRect.Get()) platform::Tweens::Kill(content);
  OnAnimateDeletedState(_updXPos);
  _switchDeleteModeOnUpdate = true;
}

void MailUIItem::Update(const platform::FrameTime&) {
  if (!_switchDeleteModeOnUpdate) return;
  _switchDeleteModeOnUpdate = false;
  OnAnimateDeletedState(_updXPos);
}

void MailUIItem::OnSwipe(bool left) {
  // A repeated swipe in the same direction does nothing, as the state already matches.
  if (left && !_inDeleteMode) {
    _inDeleteMode = true;
    AnimateDeleteState(true);
  } else if (!left && _inDeleteMode) {
    _inDeleteMode = false;
    AnimateDeleteState(false);
  }
}

void MailUIItem::AnimateDeleteState(bool toDeletedState) {
  const float target = toDeletedState ? DeleteStatePosition : 0;
  const float from = ContentX();
  // Content already in place needs no slide, and no DeleteModeSwitch is raised either.
  if (from == target) return;
  // Drops a pending placement from SwitchDeleteState, which would otherwise make the content jump
  // to _updXPos during the slide.
  _switchDeleteModeOnUpdate = false;
  if (platform::Node* content = _baseInfoRect.Get()) {
    platform::Tweens::Kill(content);
    generic::Ref<MailUIItem> self(this);
    // Starts from where the content stands now, so a swipe back at -50 slides from -50 to 0 in the
    // same SlideSeconds as a full one. The callback looks the cell up at each step and skips it if
    // it is gone. Tying the tween to the content node is what lets the Kill calls find it.
    platform::Tweens::Value(from, target, SlideSeconds, [self](float value) {
      if (auto* cell = self.Get()) cell->OnAnimateDeletedState(value);
    })->SetTarget(generic::Ref<generic::Tracked>(content));
  }
  // Raised as soon as the slide is started, not when it ends.
  if (_mailInfo) DeleteModeSwitch.Dispatch(_mailInfo->ID, toDeletedState);
}

void MailUIItem::ReturnFromDeleteState() {
  if (!_inDeleteMode) return;
  _inDeleteMode = false;
  AnimateDeleteState(false);
}

// Only the title, the message and the main button are required; the code above checks the optional
// parts it dereferences before use.
void MailUIItem::Describe(platform::Fields<MailUIItem>& f) {
  using M = MailUIItem;
  f.Optional("_from", &M::_from)
      .Required("_title", &M::_title)
      .Optional("_headerBackground", &M::_headerBackground)
      .Optional("_titleSpace", &M::_titleSpace)
      .Required("_message", &M::_message)
      .Optional("_portrait", &M::_portrait)
      .Optional("_unreadIcon", &M::_unreadIcon)
      .Optional("_LootIcon", &M::_LootIcon)
      .Optional("_swipeDetector", &M::_swipeDetector)
      .Optional("_crownGroup", &M::_crownGroup)
      .Optional("_background", &M::_background)
      .Optional("_threadImgs", &M::_threadImgs)
      .Optional("_backgroundSelected", &M::_backgroundSelected)
      .Required("_main", &M::_main)
      .Optional("_favourite", &M::_favourite)
      .Optional("_favouriteIcon", &M::_favouriteIcon)
      .Optional("_favoriteImage", &M::_favoriteImage)
      .Optional("_baseInfoRect", &M::_baseInfoRect)
      .Optional("_deleteBtn", &M::_deleteBtn)
      .Optional("_threadBtn", &M::_threadBtn)
      .Optional("_headerBackgroundShort", &M::_headerBackgroundShort)
      .Optional("_headerBackgroundFull", &M::_headerBackgroundFull)
      .Optional("_normalColors", &M::_normalColors)
      .Optional("_clanColors", &M::_clanColors)
      .Optional("_threadSentBackground", &M::_threadSentBackground);
}

}  // namespace orvik::features::mail
