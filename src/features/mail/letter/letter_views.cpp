/*
 * Implements letter reading in both layouts, each wrapping a LetterBodyWidget and passing its
 * button and loot clicks upward as events. The landscape panel moves one body in and out with
 * tweens on its x position. The portrait screen is the data source of a recycling pager: SetData
 * picks a current letter, CellAt fills pages on demand, and refreshes, swipes and deletions select
 * through SetCurLetter, which announces the letter as opened. Letters are shared objects looked up
 * by ID. Each class sets itself up once, in an Init that guards against a second run.
 */
#include "features/mail/letter/letter_views.h"

#include <algorithm>
#include <cmath>

#include "generic/handlers/handler.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_clock.h"
#include "gui/scrolling/scroll_delegate.h"
#include "gui/scrolling/swipe_detectors.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "model/mail/letters.h"
#include "platform/animation/tween.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/models/date_utils.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::mail {

using model::LetterInfo;
using model::LetterState;

// The landscape panel.

void LetterViewLandscape::Init() {
  if (_inited) return;
  // The flag is set before the work, so the subscriptions below are made once however often
  // SetData and Show call Init.
  _inited = true;
  if (LetterBodyWidget* body = _body.Get()) {
    body->Init(true);
    platform::Node* area = body->ScrollArea() != nullptr ? body->ScrollArea() : &OwnerNode();
    // This panel has no pager, so the first argument is null and only the upright area is given:
    // the body's own, or this node when the body has none.
    body->SetScrolls(nullptr, area);
    if (gui::ScrollDelegate* delegate = body->PageDelegate()) delegate->SetValues(nullptr, area, 30);
    body->ButtonClick.Subscribe(this, &LetterViewLandscape::OnButton);
    body->LootClick.Subscribe(this, &LetterViewLandscape::OnLoot);
    body->HideView.Subscribe(this, &LetterViewLandscape::OnBodyHide);
  }
  _openedX = 0;
  // Closed means shifted left by the panel's own width: a panel 500 wide rests at x = -500 and
  // opens at 0.
  _closedX = -platform::RectTransform::Of(OwnerNode()).Size().x;
  Close();
}

void LetterViewLandscape::OnBodyHide() {
  // Only a shown panel needs the slide, but ViewHidden goes out either way.
  if (_shown) Slide(_closedX);
  _shown = false;
  ViewHidden.Dispatch(true);
}

void LetterViewLandscape::Slide(float to) {
  auto* rect = &platform::RectTransform::Of(OwnerNode());
  // A tween still running on this rect would compete with the new one for x, so it is stopped
  // first. The new one starts from wherever the panel is now, so a reversal midway doesn't jump.
  platform::Tweens::Kill(rect);
  platform::Tweens::AnchorPosX(*rect, to, SlideSeconds);
}

void LetterViewLandscape::Close() {
  auto* rect = &platform::RectTransform::Of(OwnerNode());
  platform::Tweens::Kill(rect);
  rect->SetAnchoredPosition({_closedX, rect->AnchoredPosition().y});
  _shown = false;
  OwnerNode().SetActive(false);
  ViewHidden.Dispatch(false);
}

void LetterViewLandscape::SetData(std::shared_ptr<LetterInfo> letter, const model::Player* curPlayer,
                                  std::function<generic::DateTime()> curTimeFunc, bool inThreadView) {
  if (!letter) return;
  Init();
  // The id is copied while letter still holds its object; the move into the body below leaves the
  // pointer empty.
  _letterId = letter->ID;
  if (LetterBodyWidget* body = _body.Get())
    body->SetData(std::move(letter), curPlayer, std::move(curTimeFunc), inThreadView);
}

void LetterViewLandscape::Show() {
  // The first Init ends in Close, which deactivates the node, so it has to run before
  // SetActive(true).
  Init();
  OwnerNode().SetActive(true);
  auto* rect = &platform::RectTransform::Of(OwnerNode());
  platform::Tweens::Kill(rect);
  rect->SetAnchoredPosition({_closedX, rect->AnchoredPosition().y});
  platform::Tweens::AnchorPosX(*rect, _openedX, SlideSeconds);
  _shown = true;
}

void LetterViewLandscape::Hide() {
  if (!_shown) return;
  Slide(_closedX);
  _shown = false;
}

void LetterViewLandscape::OnDestroy() {
  ViewHidden.Dispose();
  LetterBtnClick.Dispose();
  LootClick.Dispose();
}

void LetterViewLandscape::Describe(platform::Fields<LetterViewLandscape>& f) {
  f.Required("_body", &LetterViewLandscape::_body);
}

// A page of the pager.

void LetterViewPortraitUIItem::Init() {
  if (_inited) return;
  _inited = true;
  if (LetterBodyWidget* body = _body.Get()) {
    body->Init(false);
    body->ButtonClick.Subscribe(this, &LetterViewPortraitUIItem::OnButton);
    body->LootClick.Subscribe(this, &LetterViewPortraitUIItem::OnLoot);
    // The body's own scrolling column takes the upright drags, the pager the others.
    if (!_scrollDelegate) _scrollDelegate = body->PageDelegate();
    _vertRect = body->ScrollArea();
  }
  // With no body, or a body without a scroll area, the page's own node is used, so
  // SetHorizontalScroll has an upright target to pass on.
  if (!_vertRect) _vertRect = &OwnerNode();
}

void LetterViewPortraitUIItem::SetHorizontalScroll(platform::Node* pager) {
  Init();
  if (gui::ScrollDelegate* delegate = _scrollDelegate.Get())
    delegate->SetValues(pager, _vertRect.Get(), _angleThreshold);
  if (LetterBodyWidget* body = _body.Get()) body->SetScrolls(pager, _vertRect.Get());
}

void LetterViewPortraitUIItem::SetData(std::shared_ptr<LetterInfo> letter, const model::Player* curPlayer,
                                       std::function<generic::DateTime()> nowFunc, bool inThreadView) {
  Init();
  if (LetterBodyWidget* body = _body.Get())
    body->SetData(std::move(letter), curPlayer, std::move(nowFunc), inThreadView);
}

void LetterViewPortraitUIItem::Describe(platform::Fields<LetterViewPortraitUIItem>& f) {
  f.Required("_body", &LetterViewPortraitUIItem::_body)
      .Optional("_scrollDelegate", &LetterViewPortraitUIItem::_scrollDelegate)
      .Optional("_angleThreshold", &LetterViewPortraitUIItem::_angleThreshold);
}

// The portrait screen.

void LetterViewPortrait::Init() {
  if (_inited) return;
  _inited = true;
  if (gui::FastSwipeDetector* swipe = _swipeDetector.Get()) {
    swipe->SetSwipeThresholdMaxLimit(static_cast<int>(GetSize()));
    swipe->FastSwipe.Subscribe(this, &LetterViewPortrait::OnSwipe);
    swipe->NoSwipe.Subscribe(this, &LetterViewPortrait::OnNoSwipe);
  }
  if (platform::RecyclingList* pager = _scroller.Get()) pager->SetSource(this);
  if (gui::ActionButton* close = _closeBtn.Get())
    close->Subscribe(generic::Handler<>(this, &LetterViewPortrait::OnCloseClick));
  if (gui::ActionButton* remove = _deleteBtn.Get())
    remove->Subscribe(generic::Handler<>(this, &LetterViewPortrait::OnDeleteClick));
}

float LetterViewPortrait::GetSize() const {
  const platform::RecyclingList* pager = _scroller.Get();
  return pager != nullptr ? platform::RectTransform::Of(pager->OwnerNode()).Size().x : 0;
}

int LetterViewPortrait::IndexOf(const std::string& id) const {
  for (std::size_t i = 0; i < _mails.size(); ++i)
    if (_mails[i]->ID == id) return static_cast<int>(i);
  return -1;
}

void LetterViewPortrait::JumpTo(int index) {
  // A glide left running would write its own position over the jump on its next frame.
  if (_glide) StopRoutine(_glide);
  _glide.reset();
  if (platform::RecyclingList* pager = _scroller.Get()) {
    // The reload lets the pager take in the changed _mails before it is asked where the page lies.
    pager->ReloadData(false);
    pager->SetScrollPosition(pager->PositionOfIndex(index));
  }
}

void LetterViewPortrait::SetData(const std::vector<std::shared_ptr<LetterInfo>>& letters,
                                 const model::Player* curPlayer,
                                 std::function<generic::DateTime()> getOnlineSyncTime,
                                 const std::string& selectedId, bool inThreadView) {
  Init();
  _getOnlineSyncTime = std::move(getOnlineSyncTime);
  _inThreadView = inThreadView;
  _mails.clear();
  if (letters.empty()) return;
  _curPlayer = curPlayer;
  std::string selected = selectedId;
  // Without a given id the screen stays on the letter it was showing, or takes the first one when
  // there is none.
  if (selected.empty()) selected = _currentLetter ? _currentLetter->ID : letters.front()->ID;
  _mails = letters;
  // An id that isn't in the list gives -1, which max turns into 0. With letters A, B and C, the id
  // of C opens index 2 and an unknown id opens A.
  const int index = std::max(0, IndexOf(selected));
  // The letter is taken from the new list, so _currentLetter and _mails point to the same object
  // again after a refresh.
  SetCurLetter(_mails[static_cast<std::size_t>(index)]);
  SetSenderAndDate(*_currentLetter);
  JumpTo(index);
}

void LetterViewPortrait::SetCurLetter(const std::shared_ptr<LetterInfo>& letter) {
  _currentLetter = letter;
  LetterOpened.Dispatch(letter->ID);
  SetDeleteBtnState();
}

void LetterViewPortrait::SetSenderAndDate(const LetterInfo& letter) {
  platform::SetActive(_fromGroup, letter.Correspondent != nullptr);
  if (letter.Correspondent) {
    platform::SetText(_fromTxt, localization::Localization::Shared().Get(letter.Sent ? ToKey : FromKey));
    // A writer who never named himself is named as the game names a nameless player everywhere.
    platform::SetText(_senderName, ui::UIHelper::Literal(ui::UIHelper::ShownPlayerName(
                                       letter.Correspondent->Name, letter.Correspondent->PlayerType)));
  }
  platform::SetText(_date, ui::date_utils::FormatLocalTime(letter.CreatedAt, false));
}

void LetterViewPortrait::SetDeleteBtnState() {
  gui::ActionButton* remove = _deleteBtn.Get();
  if (!_currentLetter || remove == nullptr) return;
  // A sent letter has no delete button at all. For a received one it is shown, but disabled while
  // the letter is a favourite or FavReqWaiting is set.
  remove->OwnerNode().SetActive(!_currentLetter->Sent);
  remove->SetInteractable(_currentLetter->State != LetterState::favorite && !_currentLetter->FavReqWaiting);
}

void LetterViewPortrait::OnDeleteClick() {
  if (_currentLetter) LetterButtonClick.Dispatch(_currentLetter, ButtonType::Delete);
}

void LetterViewPortrait::OnSwipe(bool left) {
  if (!_currentLetter) return;
  const int index = IndexOf(_currentLetter->ID);
  if (index < 0) return;
  // Swiping left moves towards higher indexes: from index 1 of 3 letters, left gives 2 and right
  // gives 0.
  const int next = left ? index + 1 : index - 1;
  if (next < 0 || next >= static_cast<int>(_mails.size())) return;
  SetCurLetter(_mails[static_cast<std::size_t>(next)]);
  SetSenderAndDate(*_currentLetter);
  // Normalize glides to whichever letter is current, so the new one must be selected before this
  // call.
  Normalize();
}

void LetterViewPortrait::Normalize() {
  if (!_currentLetter) return;
  const int index = IndexOf(_currentLetter->ID);
  if (index < 0) return;
  if (_glide) StopRoutine(_glide);
  _glide = StartRoutine(SmoothScroll(index));
}

generic::Steps LetterViewPortrait::SmoothScroll(int index) {
  platform::RecyclingList* pager = _scroller.Get();
  if (pager == nullptr) co_return;
  const float start = pager->ScrollPosition();
  const float target = pager->PositionOfIndex(index);
  double t = 0;
  // Unscaled time keeps the glide at its own pace when the game's time scale is changed.
  double last = generic::RoutineClock().UnscaledTime();
  while (true) {
    const double now = generic::RoutineClock().UnscaledTime();
    // t runs from 0 to 1 in 1 / _speed seconds, so at the default of 10 the glide takes a tenth of
    // a second.
    t += (now - last) * _speed;
    last = now;
    // Setting the exact target ends the glide without rounding error, also when one long frame
    // carries t past 1.
    if (t >= 1) {
      pager->SetScrollPosition(target);
      co_return;
    }
    // The curve starts fast and slows towards the page. At t = 0.5, e is 1 - 0.25 = 0.75, so a
    // glide from 0 to 640 stands at 480.
    const double e = std::clamp(1 - (1 - t) * (1 - t), 0.0, 1.0);
    pager->SetScrollPosition(start + static_cast<float>(e) * (target - start));
    co_yield generic::NextFrame();
  }
}

void LetterViewPortrait::OnLetterUpdated(const std::shared_ptr<LetterInfo>& letter) {
  Init();
  if (!letter) return;
  const int index = IndexOf(letter->ID);
  if (index < 0) return;
  auto& entry = _mails[static_cast<std::size_t>(index)];
  // Another object with the same ID is merged into the one already held, so _currentLetter, which
  // shares it, sees the change too. The same object needs no copy.
  if (entry != letter) entry->Update(*letter);
  if (platform::RecyclingList* pager = _scroller.Get()) pager->RefreshCell(index);
  if (_currentLetter && _currentLetter->ID == letter->ID) SetDeleteBtnState();
}

void LetterViewPortrait::OnLetterDeleted(const std::string& letterId) {
  Init();
  const int index = IndexOf(letterId);
  if (index < 0) return;
  _mails.erase(_mails.begin() + index);
  if (_mails.empty()) {
    Close.Dispatch();
    return;
  }
  // The letter that moved into the freed index is shown, or the new last one: deleting index 2 of
  // 3 leaves two letters, and min(2, 1) gives 1.
  const int shown = std::min(index, static_cast<int>(_mails.size()) - 1);
  SetCurLetter(_mails[static_cast<std::size_t>(shown)]);
  SetSenderAndDate(*_currentLetter);
  JumpTo(shown);
}

void LetterViewPortrait::OnToggle(bool isActive) {
  // Forgetting the letter on hiding makes the next SetData without an id start from the first
  // letter.
  if (!isActive) _currentLetter.reset();
  InteractableView::OnToggle(isActive);
}

int LetterViewPortrait::NumberOfCells(platform::RecyclingList&) { return static_cast<int>(_mails.size()); }

float LetterViewPortrait::CellSize(platform::RecyclingList&, int) { return GetSize(); }

platform::RecyclingCell& LetterViewPortrait::CellAt(platform::RecyclingList& list, int index) {
  bool isNew = false;
  auto& cell = list.TakeCell(_prefab, &isNew);
  auto* page = dynamic_cast<LetterViewPortraitUIItem*>(&cell);
  if (page != nullptr) {
    // A recycled page keeps its subscriptions; subscribing again on each reuse would deliver one
    // click several times.
    if (isNew) {
      page->Init();
      page->LetterButtonClick.Subscribe(this, &LetterViewPortrait::OnPageButton);
      page->LootClick.Subscribe(this, &LetterViewPortrait::OnPageLoot);
      page->SetHorizontalScroll(&list.OwnerNode());
    }
    // The data is set on each call, since a reused page still holds its former letter.
    page->SetData(_mails[static_cast<std::size_t>(index)], _curPlayer, _getOnlineSyncTime, _inThreadView);
  }
  return cell;
}

void LetterViewPortrait::OnDestroy() {
  Close.Dispose();
  LetterOpened.Dispose();
  LetterButtonClick.Dispose();
  LootClick.Dispose();
}

void LetterViewPortrait::Describe(platform::Fields<LetterViewPortrait>& f) {
  f.Optional("_fromGroup", &LetterViewPortrait::_fromGroup)
      .Optional("_fromTxt", &LetterViewPortrait::_fromTxt)
      .Optional("_senderName", &LetterViewPortrait::_senderName)
      .Optional("_date", &LetterViewPortrait::_date)
      .Optional("_deleteBtn", &LetterViewPortrait::_deleteBtn)
      .Optional("_closeBtn", &LetterViewPortrait::_closeBtn)
      .Required("_scroller", &LetterViewPortrait::_scroller)
      .Optional("_swipeDetector", &LetterViewPortrait::_swipeDetector)
      .Required("_prefab", &LetterViewPortrait::_prefab)
      .Optional("_speed", &LetterViewPortrait::_speed);
}

}  // namespace orvik::features::mail
