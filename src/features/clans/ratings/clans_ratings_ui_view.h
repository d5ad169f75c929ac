// The clan ratings: the top clans by influence or science, of the world or of the player's country,
// each row with its place badge, emblem, name and points, opening the clan.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"
#include "ui/screens/base_view.h"

namespace orvik::gui {
class ActionButton;
class ImageBind;
}  // namespace orvik::gui
namespace orvik::model {
class IClan;
}  // namespace orvik::model
namespace orvik::platform {
class CanvasImage;
class Label;
class ScrollRect;
class Toggle;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class ClanLogoImage;
}  // namespace orvik::ui

namespace orvik::features::clans {

// One clan's row, which the list reuses for other clans, so SetData has to rewrite whatever the
// former clan left in it.
class ClansRatingUIItem final : public platform::RecyclingCell {
 public:
  // `index` counts from 0 and the place shown is one more; `isScienceRating` picks both the points
  // and their icon.
  void SetData(const model::IClan& data, int index, bool isScienceRating,
               std::function<void(const std::string&)> onClick);
  // The clan of the latest fill; empty until SetData has run.
  const std::string& ClanId() const { return _clanID; }

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<ClansRatingUIItem>& f);

 private:
  void OnClick();

  generic::Ref<gui::ActionButton> _button;
  generic::Ref<platform::CanvasImage> _background;
  generic::Ref<gui::ImageBind> _placeImage;
  generic::Ref<gui::ImageBind> _placeImageCap;
  generic::Ref<platform::Label> _placeText;
  generic::Ref<gui::ImageBind> _ratingType;
  generic::Ref<platform::Label> _ratingText;
  generic::Ref<platform::Label> _clanName;
  generic::Ref<ui::ClanLogoImage> _logoImage;
  std::string _clanID;
  // OnClick calls it with _clanID; both are replaced together on each fill.
  std::function<void(const std::string&)> _buttonHandler;
  // Stays true when the row is reused, so the emblem is not initialized twice.
  bool _initialized = false;
};

// The ratings screen and the source of its own list. It stores the clans and the kind of points,
// while the scope lives just in the toggles and the mediator.
class ClansRatingsUIView final : public ui::InteractableView, public platform::IRecyclingListSource {
 public:
  static constexpr float ItemHeight = 118;
  static constexpr const char* LocalKey = "CLANS_RATINGS_BUTTON_LOCAL";

  // Carries the id of the tapped clan.
  generic::Enevt<std::string> ItemClicked;
  // True for science, false for influence.
  generic::Enevt<bool> ScienceToggleChanged;
  // True for the player's country, false for the world.
  generic::Enevt<bool> LocalToggleChanged;

  bool SortedByScience() const { return _sortedByScience; }
  // Redraws nothing by itself; CellAt reads the flag when a row is next filled.
  void SetSortedByScience(bool value) { _sortedByScience = value; }
  const std::vector<std::shared_ptr<const model::IClan>>& Items() const { return _itemDatas; }

  // Neither this nor AddItem tells the list widget, so UpdateItems must follow once the items are
  // complete.
  void ClearItems() { _itemDatas.clear(); }
  void AddItem(std::shared_ptr<const model::IClan> item) { _itemDatas.push_back(std::move(item)); }
  void UpdateItems();
  // Also false when the template has no such line.
  bool EmptyTextShown() const;
  // Shows the choices without raising their change events.
  void SetToggles(bool science, bool local, const std::string& country);

  int NumberOfCells(platform::RecyclingList& list) override;
  float CellSize(platform::RecyclingList& list, int index) override;
  platform::RecyclingCell& CellAt(platform::RecyclingList& list, int index) override;

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<ClansRatingsUIView>& f);

 protected:
  void OnInitialize() override;
  void OnToggle(bool isActive) override;

 private:
  void OnInfluence(bool on);
  void OnScience(bool on);
  void OnLocal(bool on);
  void OnGlobal(bool on);
  void OnRowClick(const std::string& clanId);

  platform::TemplateRef _itemPrefab;
  generic::Ref<platform::RecyclingList> _list;
  generic::Ref<platform::ScrollRect> _scrollRect;
  generic::Ref<platform::Label> _localCountryText;
  generic::Ref<platform::Toggle> _influenceToggle;
  generic::Ref<platform::Toggle> _scienceToggle;
  generic::Ref<platform::Toggle> _globalToggle;
  generic::Ref<platform::Toggle> _localToggle;
  generic::Ref<platform::Node> _emptyText;
  // Kept in ranking order, as the position alone gives the place and the badge. Entries must not
  // be null, since CellAt dereferences them.
  std::vector<std::shared_ptr<const model::IClan>> _itemDatas;
  bool _sortedByScience = false;
};

}  // namespace orvik::features::clans
