// The cells of the mail list: a letter's row (swiped open to its delete button, marked as a favourite,
// or stacked as a collapsed thread), and the text row of an age header or the favourites counter.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "features/mail/letter/letter_body_widget.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/render/color.h"
#include "platform/widgets/recycling_list.h"

namespace orvik::gui {
class ActionButton;
class ColorAutoPreset;
class ExtendedSwipeDetector;
class ImageBind;
}  // namespace orvik::gui
namespace orvik::model {
struct ThreadInfo;
}
namespace orvik::ui {
class PlayerPortrait;
}
namespace orvik::platform {
class Graphic;
class Label;
class Node;
struct PointerEventData;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::mail {

// An age header or the favourites counter.
class MailTextUIItem final : public platform::RecyclingCell {
 public:
  void SetData(const std::string& text);
  static void Describe(platform::Fields<MailTextUIItem>& f);

 private:
  generic::Ref<platform::Label> _date;
};

class MailUIItem final : public platform::RecyclingCell {
 public:
  struct ColorScheme {
    platform::Color Background{1, 1, 1, 1};
    platform::Color ThreadBg{1, 1, 1, 1};
    platform::Color ThreadShadow{1, 1, 1, 1};
    platform::Color From{1, 1, 1, 1};
    platform::Color Name{1, 1, 1, 1};
    platform::Color Title{1, 1, 1, 1};
    platform::Color Message{1, 1, 1, 1};
    platform::Color Selected{1, 1, 1, 1};
    platform::Color HeaderBackground{1, 1, 1, 1};
    platform::Color Favorite{1, 1, 1, 1};
    static void Describe(platform::Fields<ColorScheme>& f);
  };

  static constexpr std::size_t MaxSecondLineSymbols = 55;
  static constexpr int MaxLines = 3;
  static constexpr float DeleteStatePosition = -130;
  static constexpr float SlideSeconds = 0.07F;
  static constexpr const char* SenderKey = "MAIL_LIST_ITEM_SENDER_COLORED";
  static constexpr const char* ReceiverKey = "MAIL_LIST_ITEM_RECEIVER_COLORED";

  using Letter = std::shared_ptr<model::LetterInfo>;

  generic::Enevt<Letter> DeleteBtnClick;
  generic::Enevt<Letter> SwitchFavouriteClick;
  generic::Enevt<Letter> ViewThread;
  generic::Enevt<platform::PointerEventData*> BeginDrag;
  generic::Enevt<platform::PointerEventData*> Drag;
  generic::Enevt<platform::PointerEventData*> EndDrag;
  generic::Enevt<std::string, bool> DeleteModeSwitch;

  // `threadInfo` is read here only: the list rebuilds its threads on each refresh, so the cell keeps
  // what it shows, never a pointer into them.
  void SetData(Letter info, const model::ThreadInfo* threadInfo, bool selected,
               std::function<void(Letter)> clickHandler, bool inDeleteMode, bool showThread, bool threadView);
  void SwitchDeleteState(bool toDelete);
  void ReturnFromDeleteState();
  void OnAnimateDeletedState(float value);
  std::string GetClosedTitle() const;
  std::string GetClosedMessage() const;
  bool InDeleteMode() const { return _inDeleteMode; }
  const Letter& MailInfo() const { return _mailInfo; }
  // Where the sliding content stands now.
  float ContentX() const;
  // A fast swipe towards smaller x when `left`.
  void OnSwipe(bool left);

  void Awake() override;
  void Update(const platform::FrameTime& time) override;
  void OnDestroy() override;
  static void Describe(platform::Fields<MailUIItem>& f);

 private:
  void AnimateDeleteState(bool toDeletedState);
  void SetColors(const ColorScheme& scheme, bool senderLine, bool threadView);
  void OnMainClick();
  void OnThreadClick();
  void OnDeleteClick();
  void OnFavouriteClick();
  void OnBeginDrag(platform::PointerEventData* data) { BeginDrag.Dispatch(data); }
  void OnDrag(platform::PointerEventData* data) { Drag.Dispatch(data); }
  void OnEndDrag(platform::PointerEventData* data) { EndDrag.Dispatch(data); }

  generic::Ref<platform::Label> _from;
  generic::Ref<platform::Label> _title;
  generic::Ref<platform::Graphic> _headerBackground;
  generic::Ref<platform::Node> _titleSpace;
  generic::Ref<platform::Label> _message;
  // The avatar's picture, or the sprite of its icon or of the letter's icon.
  generic::Ref<ui::PlayerPortrait> _portrait;
  generic::Ref<platform::Node> _unreadIcon;
  generic::Ref<platform::Node> _LootIcon;
  generic::Ref<gui::ExtendedSwipeDetector> _swipeDetector;
  generic::Ref<platform::Node> _crownGroup;
  generic::Ref<platform::Graphic> _background;
  generic::Ref<platform::Node> _threadImgs;
  generic::Ref<platform::Node> _backgroundSelected;
  generic::Ref<gui::ActionButton> _main;
  generic::Ref<gui::ActionButton> _favourite;
  generic::Ref<gui::ColorAutoPreset> _favouriteIcon;
  generic::Ref<platform::Graphic> _favoriteImage;
  generic::Ref<platform::Node> _baseInfoRect;
  generic::Ref<gui::ActionButton> _deleteBtn;
  generic::Ref<gui::ActionButton> _threadBtn;
  float _headerBackgroundShort = 40;
  float _headerBackgroundFull = 64;
  ColorScheme _normalColors;
  ColorScheme _clanColors;
  platform::Color _threadSentBackground{1, 1, 1, 1};

  Letter _mailInfo;
  std::function<void(Letter)> _buttonClickedHandler;
  bool _inDeleteMode = false;
  bool _switchDeleteModeOnUpdate = false;
  float _updXPos = 0;
};

// Shortens a player's text for a list row: at most three lines and 55 characters, then "..."; a
// letter's quote of the one it answers keeps more of it.
std::string ShortenPreview(const std::string& text, int maxLines = MailUIItem::MaxLines,
                           std::size_t maxCharacters = MailUIItem::MaxSecondLineSymbols);

}  // namespace orvik::features::mail
