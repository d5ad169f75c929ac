// The clan search screen: a search field, the options panel with its flag chooser, and the list of
// clans found, each row opening the clan.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "net/features/clan_json.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"
#include "ui/screens/base_view.h"

namespace orvik::gui {
class ActionButton;
class ImageBind;
class LongSelector;
}  // namespace orvik::gui
namespace orvik::ui {
class PictureUnderList;
}  // namespace orvik::ui
namespace orvik::model {
class IClan;
}  // namespace orvik::model
namespace orvik::platform {
class CanvasImage;
class InputField;
class Label;
class Node;
class ScrollRect;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class ChooseFlagUIPopup;
class ClanLogoImage;
}  // namespace orvik::ui

namespace orvik::features::clans {

// One clan of the list: its emblem, name, points, openness and members.
class ClansSearchUIItem final : public platform::RecyclingCell {
 public:
  // Channels are 0 to 255 values scaled to the 0 to 1 range: 94 / 255.0F is about 0.37. The float
  // divisor matters, since 94 / 255 in integers is 0 and would leave the colour black.
  static constexpr platform::Color NormalMembersColor{94 / 255.0F, 123 / 255.0F, 164 / 255.0F, 1};
  static constexpr platform::Color TooManyMembersColor{193 / 255.0F, 74 / 255.0F, 74 / 255.0F, 1};

  // The clan comes by reference and the item has no field to hold it, only one for its id, so what
  // the row shows has to be taken from the clan during this call.
  void SetData(const model::IClan& clan, int index, bool isScienceRating,
               std::function<void(const std::string&)> onClick);
  // Refers to the item's own string, so copy the id if it must outlast the item.
  const std::string& ClanId() const { return _clanId; }

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<ClansSearchUIItem>& f);

 private:
  void OnClick();

  generic::Ref<platform::CanvasImage> _background;
  generic::Ref<platform::Label> _name;
  generic::Ref<gui::ImageBind> _ratingIcon;
  generic::Ref<platform::Label> _rating;
  generic::Ref<platform::Label> _status;
  generic::Ref<platform::Label> _members;
  generic::Ref<ui::ClanLogoImage> _logo;
  generic::Ref<gui::ActionButton> _button;
  std::string _clanId;
  std::function<void(const std::string&)> _onClick;
};

// The options panel: a country flag, member bounds and least influence and science.
class ClansSearchUIPopup final : public platform::Component {
 public:
  // Carries no data, and the panel has no field for the flag chooser: ClansSearchUIView holds both
  // popups.
  generic::Enevt<> ShowFlagPopup;
  generic::Enevt<net::ClansSearchQueryParams> ApplyOptions;

  void Show();
  void Hide();
  bool IsShown() const;
  // Shows the query's bounds and flag ("WOR" without one) and returns the flag shown.
  std::string SetQueryParams(const net::ClansSearchQueryParams& params);
  std::string LocationFlag();
  void SetLocationFlag(std::string flag);
  void Apply();
  gui::LongSelector* MinMembers() const { return _minMembers.Get(); }
  gui::LongSelector* MaxMembers() const { return _maxMembers.Get(); }
  gui::LongSelector* MinInfluence() const { return _minInfluence.Get(); }
  gui::LongSelector* MinScience() const { return _minScience.Get(); }

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<ClansSearchUIPopup>& f);

 private:
  // Only the two member bounds have change handlers. They form a range, where a minimum of 30
  // beside a maximum of 20 would leave no possible count, while influence and science are single
  // lower limits.
  void OnMinMembersChanged(std::int64_t value);
  void OnMaxMembersChanged(std::int64_t value);
  void OnFlagClick();

  generic::Ref<platform::Node> _root;
  generic::Ref<gui::ImageBind> _flagImage;
  generic::Ref<gui::LongSelector> _minMembers;
  generic::Ref<gui::LongSelector> _maxMembers;
  generic::Ref<gui::LongSelector> _minInfluence;
  generic::Ref<gui::LongSelector> _minScience;
  generic::Ref<gui::ActionButton> _flagButton;
  generic::Ref<gui::ActionButton> _backButton;
  generic::Ref<gui::ActionButton> _applyButton;
};

// The screen and the data source of its own list in one: the list asks for its count, sizes and
// cells through the IRecyclingListSource methods. To show new results, call ClearItems, then
// AddItem for each clan, then UpdateItems; the first two change only _rows, and the list hears
// nothing of it until the last.
class ClansSearchUIView final : public ui::InteractableView, public platform::IRecyclingListSource {
 public:
  static constexpr float ItemHeight = 130;

  generic::Enevt<> OptionsButtonClicked;
  generic::Enevt<std::string> FindButtonClicked;
  generic::Enevt<std::string> ItemClicked;

  bool SortedByScience() const { return _sortedByScience; }
  // Stores the flag and redraws nothing, so set it before UpdateItems for the rows to follow it.
  void SetSortedByScience(bool value) { _sortedByScience = value; }
  ClansSearchUIPopup* Options() const { return _options.Get(); }
  ui::ChooseFlagUIPopup* FlagPopup() const { return _flagPopup.Get(); }
  platform::InputField* SearchField() const { return _searchField.Get(); }
  // A live reference, not a copy: ClearItems empties it and AddItem may move its storage, so don't
  // call either while iterating.
  const std::vector<std::shared_ptr<const model::IClan>>& Rows() const { return _rows; }

  // Fills the flag chooser, on the first call only.
  void Initialize(const std::vector<std::string>& flags);
  void ClearItems() { _rows.clear(); }
  // Takes shared ownership until ClearItems. The pointer is added as it comes, without a test for
  // null or for a clan already listed, so the caller passes real clans, once each.
  void AddItem(std::shared_ptr<const model::IClan> clan) { _rows.push_back(std::move(clan)); }
  // Reloads the list and scrolls to its top.
  void UpdateItems();
  bool EmptyTextShown() const;
  void ShowOptions(const net::ClansSearchQueryParams& params);
  void SetQueryParams(const net::ClansSearchQueryParams& params);
  void HideFlagsPopup();
  // Asks for a search by the field's text, once a frame.
  void Find();

  int NumberOfCells(platform::RecyclingList& list) override;
  float CellSize(platform::RecyclingList& list, int index) override;
  // Returns a reference, so there is no way to answer "no cell": one must exist for each index the
  // list may ask for.
  platform::RecyclingCell& CellAt(platform::RecyclingList& list, int index) override;

  void Awake() override;
  void Update(const platform::FrameTime& time) override;
  void OnDestroy() override;
  static void Describe(platform::Fields<ClansSearchUIView>& f);

 protected:
  void OnInitialize() override;
  void OnToggle(bool isActive) override;

 private:
  void OnFieldDone(std::string text);
  void OnApplied(net::ClansSearchQueryParams params);
  void OnOptionsClick();
  void OnShowFlags();
  void OnFlagOk();
  void OnRowClick(const std::string& clanId);

  platform::TemplateRef _itemPrefab;
  generic::Ref<platform::RecyclingList> _list;
  generic::Ref<platform::ScrollRect> _scrollRect;
  generic::Ref<platform::InputField> _searchField;
  generic::Ref<gui::ActionButton> _optionsButton;
  generic::Ref<gui::ActionButton> _findButton;
  generic::Ref<ClansSearchUIPopup> _options;
  generic::Ref<ui::ChooseFlagUIPopup> _flagPopup;
  // Shared ownership keeps the clans alive while they are listed, and the const type stops the
  // view from changing them.
  std::vector<std::shared_ptr<const model::IClan>> _rows;
  generic::Ref<platform::Node> _emptyText;
  generic::Ref<ui::PictureUnderList> _underList;
  bool _sortedByScience = false;
  bool _initialized = false;
  std::uint64_t _frame = 0;
  // Starts at a value _frame doesn't have at first, so a search on frame 0 counts as new; if both
  // began at 0, it would look like a repeat within the same frame.
  std::uint64_t _lastFrame = UINT64_MAX;
};

}  // namespace orvik::features::clans
