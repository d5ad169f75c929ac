// The mail screen's view: the filter tabs over one list of letters with a header before each run of
// one age, the favourites counter on top under its tab, the thread list that slides in for one
// thread, and in landscape the side panel a letter is read in. Every action leaves as an event.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "features/mail/letter/letter_body_widget.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/mail/mail_list_data_provider.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"
#include "ui/screens/base_view.h"

namespace orvik::gui {
class ActionButton;
}
namespace orvik::model {
class IDateTimeProvider;
}
namespace orvik::platform {
class Label;
class Node;
class ScrollRect;
class Toggle;
struct PointerEventData;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::mail {

class LetterViewLandscape;
class MailUIItem;

using FilterType = model::MailFilterType;

// One filter tab: its toggle, its unread marker and the filter it stands for.
class MailUIToggle final : public platform::Component {
 public:
  FilterType type = FilterType::None;
  generic::Ref<platform::Node> _marker;
  static void Describe(platform::Fields<MailUIToggle>& f);
};

// The row of filter tabs, scrolled by two arrows in landscape.
class MailUIToggles final : public platform::Component {
 public:
  static constexpr float LandscapeToggleScrollPadding = 35;
  static constexpr float PortraitToggleScrollPadding = 13;
  // How far the tab row stands in from the panel's sides in portrait, where no arrows take room.
  static constexpr float PortraitViewportInset = 12;

  generic::Enevt<FilterType> OnToggle;

  void Initialize();
  void SetupMarker(FilterType type, bool isOn);
  bool MarkerShown(FilterType type) const;
  // Switches the tab of the filter on without telling anyone.
  void Select(FilterType type);
  void ResetScroll();
  void CheckToggleScrollArrowsState();
  void OnScrollTogglesLeftClick();
  void OnScrollTogglesRightClick();
  bool ScrollEnabled() const;
  void SetScrollEnabled(bool enabled);

  void OnDestroy() override;
  static void Describe(platform::Fields<MailUIToggles>& f);

 private:
  void OnScrolled(glm::vec2) { CheckToggleScrollArrowsState(); }

  generic::Ref<platform::ScrollRect> _togglesScroll;
  generic::Ref<gui::ActionButton> _leftArrow;
  generic::Ref<gui::ActionButton> _rightArrow;
  std::vector<generic::Ref<MailUIToggle>> _toggles;
  bool _initialized = false;
};

// One row of the list: a letter, an age header (no letter) or the favourites counter.
struct MailUIItemData {
  std::shared_ptr<model::LetterInfo> Info;
  std::string GroupTxt;
  bool InDeleteMode = false;
  bool IsCounter = false;
};

class MailUIView final : public ui::InteractableView, public platform::IRecyclingListSource {
 public:
  using Letter = std::shared_ptr<model::LetterInfo>;

  generic::Enevt<Letter> MailUIItemButtonClicked;
  generic::Enevt<Letter, ButtonType> LetterBtnClick;
  generic::Enevt<std::int32_t> LootClick;
  generic::Enevt<FilterType> FilterToggled;
  generic::Enevt<Letter> ViewThread;
  generic::Enevt<> ExitThreadView;
  generic::Enevt<std::string> DeleteThread;

  MailUIToggles* Toggles() const { return _toggles.Get(); }
  void SetCommonData(const model::IDateTimeProvider* timeProvider, const model::Player* curPlayer,
                     std::int32_t maxFavLetters);
  void Refresh(const std::vector<Letter>& mailInfos, const std::vector<model::ThreadInfo>& threadInfos,
               bool preserveScrollPosition, bool saveItemDeleteState,
               const std::optional<std::string>& latestOpenedLetter, bool showLoaderIfEmpty);
  void UpdateLetters(const std::vector<Letter>& infos);
  // The id of the letter the landscape selection moved to, if any.
  std::optional<std::string> OnLetterDeleted(const std::string& id);
  bool IsShownThreaded(const std::string& letterId) const;
  void SwitchToViewingThread(const std::string& threadId);
  void SwitchToViewingNormal(bool animate);
  void ShowLetterLandscape(const Letter& letter);
  void HideLandscapeLetter();
  bool LandscapeLetterOpened(const std::string& letterId) const;
  bool HasLandscapePanel() const { return _letterLandscape.Get() != nullptr; }
  const std::optional<std::string>& VieweingThreadId() const { return _vieweingThreadId; }
  const std::optional<std::string>& SelectedLetter() const { return _selectedLetter; }
  // The rows as the list shows them, for the screen's tests.
  const std::map<int, std::string>& Rows() const { return _scrollIndexToId; }
  const MailUIItemData* Row(int index) const;
  bool NoMailShown() const;
  bool SpinnerShown() const;
  void ReturnFromDeleteState();

  int NumberOfCells(platform::RecyclingList& list) override;
  float CellSize(platform::RecyclingList& list, int index) override;
  platform::RecyclingCell& CellAt(platform::RecyclingList& list, int index) override;

  void OnDestroy() override;
  static void Describe(platform::Fields<MailUIView>& f);

 protected:
  void OnInitialize() override;
  void OnToggle(bool isActive) override;

 private:
  void Init();
  void UpdateWithFilter(bool preserveScrollPosition, bool saveItemDeleteState,
                        const std::optional<std::string>& latestOpenedLetter, bool showLoaderIfEmpty);
  void SetNoMail(bool showLoader);
  bool ShouldShowFavCounter() const;
  void UpdateFavCounterText(int index);
  bool IsThreaded(const model::LetterInfo& letter) const;
  platform::RecyclingList* CurrentList() const;
  void RefreshVisible();
  void FillLandscape(const Letter& letter);
  void SlideLists(float mainFrom, float mainTo, float chainFrom, float chainTo, bool animate);

  void OnFilterToggled(FilterType filter);
  void OnExitThreadClick() { ExitThreadView.Dispatch(); }
  void OnDeleteThreadClick();
  void OnLandscapeHidden(bool updateList);
  void OnLandscapeButton(Letter letter, ButtonType type) { LetterBtnClick.Dispatch(letter, type); }
  void OnLandscapeLoot(std::int32_t id) { LootClick.Dispatch(id); }
  void OnMailUIItemDeleteClick(Letter letter);
  void OnItemFavourite(Letter letter) { LetterBtnClick.Dispatch(letter, ButtonType::SwitchFavourite); }
  void OnItemThread(Letter letter) { ViewThread.Dispatch(letter); }
  void OnItemDeleteModeSwitch(std::string id, bool mode);
  void OnItemBeginDrag(platform::PointerEventData* data);
  void OnItemDrag(platform::PointerEventData* data);
  void OnItemEndDrag(platform::PointerEventData* data);

  generic::Ref<platform::RecyclingList> _scroll;
  generic::Ref<platform::RecyclingList> _chainScroll;
  platform::TemplateRef _mailUIItemPrefab;
  platform::TemplateRef _threadedMailUIItemPrefab;
  platform::TemplateRef _mailDateUiItemPrefab;
  platform::TemplateRef _mailCounterUiItemPrefab;
  generic::Ref<LetterViewLandscape> _letterLandscape;
  generic::Ref<platform::Node> _noMailText;
  generic::Ref<platform::Node> _spinner;
  generic::Ref<MailUIToggles> _toggles;
  generic::Ref<platform::Node> _threadItemsGroup;
  generic::Ref<gui::ActionButton> _exitThreadBtn;
  generic::Ref<gui::ActionButton> _deleteThreadBtn;

  std::optional<std::string> _vieweingThreadId;
  std::map<std::string, MailUIItemData> _data;
  std::map<int, std::string> _scrollIndexToId;
  std::vector<Letter> _mails;
  std::map<std::string, model::ThreadInfo> _threads;
  float _mailItemHeight = 150;
  float _threadedMailItemHeight = 170;
  // The rows' heights in the wide layout, where the lists are drawn larger and their rows stand taller
  // for the lifted type; none given keeps the templates' heights.
  float _wideMailItemHeight = 0;
  float _wideThreadedMailItemHeight = 0;
  float _dateItemHeight = 50;
  float _counterItemHeight = 50;
  std::optional<std::string> _selectedLetter;
  const model::IDateTimeProvider* _timeProvider = nullptr;
  const model::Player* _curPlayer = nullptr;
  std::int32_t _maxFavLetters = 0;
  FilterType _curFilter = FilterType::None;
  float _scrollContainerWidth = 640;
  bool _inited = false;
  // The list that a drag begun on a cell scrolls.
  generic::Ref<platform::ScrollRect> _draggedScroll;
};

}  // namespace orvik::features::mail
