// The two places a letter is read: the portrait letter screen, a pager of one page a letter under a
// header with the sender, the date and the delete and close buttons, and the landscape side panel
// that slides in over the mail list.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/mail/letter/letter_body_widget.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "generic/time/date_time.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"
#include "ui/screens/base_view.h"

namespace orvik::gui {
class ActionButton;
class FastSwipeDetector;
class ScrollDelegate;
}  // namespace orvik::gui
namespace orvik::platform {
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::mail {

// The landscape side panel: closed (inactive, out of view), shown, or hidden (active, slid out).
class LetterViewLandscape final : public platform::Component {
 public:
  static constexpr float SlideSeconds = 0.2F;

  // True when the body asked to be hidden, false from Close, including the Close that ends the
  // first Init. Hide on its own sends nothing.
  generic::Enevt<bool> ViewHidden;
  generic::Enevt<std::shared_ptr<model::LetterInfo>, ButtonType> LetterBtnClick;
  generic::Enevt<std::int32_t> LootClick;

  // SetData and Show call this themselves, so a caller may skip it. The first run leaves the panel
  // closed.
  void Init();
  void SetData(std::shared_ptr<model::LetterInfo> letter, const model::Player* curPlayer,
               std::function<generic::DateTime()> curTimeFunc, bool inThreadView);
  // Show and Hide slide over SlideSeconds and leave the node active; Close jumps out of view at
  // once and deactivates it.
  void Show();
  void Hide();
  void Close();
  // Turns false as soon as Hide starts its slide, not when the panel has left the view.
  bool Shown() const { return _shown; }
  // Keeps the last letter's id after Hide or Close, and is empty until SetData first gets a
  // letter.
  const std::string& LetterId() const { return _letterId; }
  LetterBodyWidget* Body() const { return _body.Get(); }

  void OnDestroy() override;
  static void Describe(platform::Fields<LetterViewLandscape>& f);

 private:
  void OnBodyHide();
  void OnButton(std::shared_ptr<model::LetterInfo> letter, ButtonType type) {
    LetterBtnClick.Dispatch(letter, type);
  }
  void OnLoot(std::int32_t id) { LootClick.Dispatch(id); }
  void Slide(float to);

  generic::Ref<LetterBodyWidget> _body;
  float _openedX = 0;
  // Init overwrites this with minus the panel's measured width.
  float _closedX = -640;
  bool _shown = false;
  bool _inited = false;
  std::string _letterId;
};

// One page of the portrait pager.
class LetterViewPortraitUIItem final : public platform::RecyclingCell {
 public:
  generic::Enevt<std::shared_ptr<model::LetterInfo>, ButtonType> LetterButtonClick;
  generic::Enevt<std::int32_t> LootClick;

  void Init();
  // The portrait screen calls this once for each new page, with the pager's node, so that sideways
  // drags can go to the pager.
  void SetHorizontalScroll(platform::Node* pager);
  void SetData(std::shared_ptr<model::LetterInfo> letter, const model::Player* curPlayer,
               std::function<generic::DateTime()> nowFunc, bool inThreadView);
  LetterBodyWidget* Body() const { return _body.Get(); }

  static void Describe(platform::Fields<LetterViewPortraitUIItem>& f);

 private:
  void OnButton(std::shared_ptr<model::LetterInfo> letter, ButtonType type) {
    LetterButtonClick.Dispatch(letter, type);
  }
  void OnLoot(std::int32_t id) { LootClick.Dispatch(id); }

  generic::Ref<LetterBodyWidget> _body;
  generic::Ref<gui::ScrollDelegate> _scrollDelegate;
  generic::Ref<platform::Node> _vertRect;
  // Handed to the scroll delegate by SetHorizontalScroll; the landscape panel passes the same 30
  // directly.
  float _angleThreshold = 30;
  bool _inited = false;
};

// The portrait letter screen.
class LetterViewPortrait final : public ui::InteractableView, public platform::IRecyclingListSource {
 public:
  static constexpr const char* FromKey = "MAIL_FROM";
  static constexpr const char* ToKey = "MAIL_LETTER_TO";

  generic::Enevt<> Close;
  // Carries the letter's ID whenever a letter is made current, be it by SetData, a swipe or a
  // deletion, and not only on a tap.
  generic::Enevt<std::string> LetterOpened;
  generic::Enevt<std::shared_ptr<model::LetterInfo>, ButtonType> LetterButtonClick;
  generic::Enevt<std::int32_t> LootClick;

  // The list is copied but the letters in it are shared. curPlayer is kept as a bare pointer and
  // given to pages created or refilled later, so it has to stay valid that long.
  void SetData(const std::vector<std::shared_ptr<model::LetterInfo>>& letters, const model::Player* curPlayer,
               std::function<generic::DateTime()> getOnlineSyncTime, const std::string& selectedId,
               bool inThreadView);
  void OnLetterUpdated(const std::shared_ptr<model::LetterInfo>& letter);
  void OnLetterDeleted(const std::string& letterId);
  const std::shared_ptr<model::LetterInfo>& CurrentLetter() const { return _currentLetter; }
  // Swipe towards smaller x when `left`.
  void OnSwipe(bool left);
  // Does nothing when no letter is current or the current one is no longer in the list. It also
  // brings the page back after a drag that ended as NoSwipe.
  void Normalize();

  int NumberOfCells(platform::RecyclingList& list) override;
  float CellSize(platform::RecyclingList& list, int index) override;
  platform::RecyclingCell& CellAt(platform::RecyclingList& list, int index) override;

  void OnDestroy() override;
  static void Describe(platform::Fields<LetterViewPortrait>& f);

 protected:
  void OnToggle(bool isActive) override;

 private:
  void Init();
  void SetCurLetter(const std::shared_ptr<model::LetterInfo>& letter);
  void SetSenderAndDate(const model::LetterInfo& letter);
  void SetDeleteBtnState();
  int IndexOf(const std::string& id) const;
  float GetSize() const;
  // JumpTo reloads the pager and lands at once; SmoothScroll moves there over several frames
  // without a reload.
  void JumpTo(int index);
  generic::Steps SmoothScroll(int index);
  void OnCloseClick() { Close.Dispatch(); }
  void OnDeleteClick();
  void OnNoSwipe() { Normalize(); }
  void OnPageButton(std::shared_ptr<model::LetterInfo> letter, ButtonType type) {
    LetterButtonClick.Dispatch(letter, type);
  }
  void OnPageLoot(std::int32_t id) { LootClick.Dispatch(id); }

  generic::Ref<platform::Node> _fromGroup;
  generic::Ref<platform::Label> _fromTxt;
  generic::Ref<platform::Label> _senderName;
  generic::Ref<platform::Label> _date;
  generic::Ref<gui::ActionButton> _deleteBtn;
  generic::Ref<gui::ActionButton> _closeBtn;
  generic::Ref<platform::RecyclingList> _scroller;
  generic::Ref<gui::FastSwipeDetector> _swipeDetector;
  platform::TemplateRef _prefab;
  // The inverse of the glide's length in seconds: 10 gives 0.1 s, 5 gives 0.2 s.
  float _speed = 10;

  // Selected from _mails, so both hold the same object and an update through one shows in the
  // other. Hiding the screen clears it.
  std::shared_ptr<model::LetterInfo> _currentLetter;
  std::vector<std::shared_ptr<model::LetterInfo>> _mails;
  const model::Player* _curPlayer = nullptr;
  std::function<generic::DateTime()> _getOnlineSyncTime;
  bool _inThreadView = false;
  bool _inited = false;
  // The latest glide, kept so that JumpTo and Normalize can stop it before they move the pager.
  std::shared_ptr<generic::IRoutine> _glide;
};

}  // namespace orvik::features::mail
