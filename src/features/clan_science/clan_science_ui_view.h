// The clan science screen: one row a science tree, with its name, description, icon and the clan's
// points in it out of the tree's maximum; locked trees are greyed, yet open like the others. The rows'
// frame ends under them over the clan science's picture.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/canvas/layout_follower.h"
#include "platform/render/color.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"
#include "ui/screens/base_view.h"
#include "ui/screens/widgets/picture_under_list.h"

namespace orvik::config {
struct ScienceTreeEntry;
}
namespace orvik::gui {
class ImageBind;
}
namespace orvik::platform {
class Button;
class CanvasImage;
class Label;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::clan_science {

struct ClanScienceUIItemData {
  bool IsUnlocked = false;
  std::shared_ptr<const config::ScienceTreeEntry> ScienceTreeEntry;
  std::int64_t Progress = 0;
  std::int64_t MaxProgress = 0;
  bool Completed() const { return Progress >= MaxProgress; }
};

// A colour turned grey: each channel the mean of the three, alpha kept.
platform::Color Desaturate(platform::Color color);

class ClanScienceUIItem final : public platform::RecyclingCell {
 public:
  void SetData(const ClanScienceUIItemData& data, std::function<void(std::int32_t)> onClick);
  void OnClick();
  static void Describe(platform::Fields<ClanScienceUIItem>& f);

 private:
  generic::Ref<platform::Label> _name, _description, _progress;
  generic::Ref<gui::ImageBind> _logoBind;
  generic::Ref<platform::CanvasImage> _logo, _background, _logoFrame, _progressImage;
  generic::Ref<platform::Button> _button;
  platform::Color _titleColor{1, 0.86F, 0.55F, 1};
  platform::Color _descriptionColor{0.85F, 0.8F, 0.72F, 1};
  platform::Color _progressColor{1, 1, 1, 1};
  platform::Color _completedColor{0.55F, 0.9F, 0.5F, 1};
  std::int32_t _treeId = 0;
  std::function<void(std::int32_t)> _onClick;
};

class ClanScienceUIView final : public ui::InteractableView,
                                public platform::IRecyclingListSource,
                                public platform::ILayoutFollower {
 public:
  static constexpr float kCellSize = 190;

  generic::Enevt<std::int32_t> ItemClicked;

  void ClearItems() { _items.clear(); }
  void AddItem(ClanScienceUIItemData data) { _items.push_back(std::move(data)); }
  void UpdateItems(bool preservePosition);
  void OnItemClick(std::int32_t id) { ItemClicked.Dispatch(id); }
  std::size_t ItemsCount() const { return _items.size(); }
  const std::vector<ClanScienceUIItemData>& Items() const { return _items; }
  float ScrollPosition() const;
  void SetScrollPosition(float position);

  int NumberOfCells(platform::RecyclingList& list) override;
  float CellSize(platform::RecyclingList& list, int index) override;
  platform::RecyclingCell& CellAt(platform::RecyclingList& list, int index) override;

  // Lays out what it shows each frame once the frame's layout is computed, before the canvases are built.
  void FollowLayout() override;
  void OnEnable() override { Follow(*this, true); }
  void OnDisable() override { Follow(*this, false); }
  static void Describe(platform::Fields<ClanScienceUIView>& f);

 protected:
  void OnToggle(bool isActive) override;

 private:
  platform::TemplateRef _itemTemplate;
  generic::Ref<platform::RecyclingList> _list;
  // The clan science's picture in the height that the trees' rows leave under their frame.
  generic::Ref<ui::PictureUnderList> _underList;
  std::optional<glm::vec2> _fullOffsetMin;
  std::vector<ClanScienceUIItemData> _items;
};

}  // namespace orvik::features::clan_science
