// The science tree screen: one row a level of the tree, each node a science with its icon, name,
// progress, markers for the offers it has now, and pipes up to the sciences it requires.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "features/clan_science/science_tree_layout.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/render/color.h"
#include "platform/templates/template_ref.h"
#include "platform/widgets/recycling_list.h"
#include "ui/screens/base_view.h"

namespace orvik::config {
struct ScienceTreeEntry;
}
namespace orvik::gui {
class ImageBind;
}
namespace orvik::platform {
class CanvasImage;
class Graphic;
class Label;
class Node;
class Slider;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::clan_science {

class ClanScienceTreeUINodeItem final : public platform::Component {
 public:
  void SetData(const ClanScienceTreeUINodeItemData& data, std::function<void(std::int64_t)> onClick);
  void OnClick();
  static void Describe(platform::Fields<ClanScienceTreeUINodeItem>& f);

 private:
  using Piece = generic::Ref<platform::Node>;
  // A left piece and a right one, in that order.
  using Pair = std::vector<Piece>;

  generic::Ref<gui::ImageBind> _iconBind;
  generic::Ref<platform::CanvasImage> _icon, _frame, _progressImage;
  generic::Ref<platform::Label> _name;
  // The points on the progress bar, "1,250 / 2,000": a bar says what it counts.
  generic::Ref<platform::Label> _progressText;
  generic::Ref<platform::Slider> _progress;
  generic::Ref<platform::Node> _upgradesRoot;
  std::vector<generic::Ref<platform::Graphic>> _upgrades;
  platform::Color _textColor{1, 0.9F, 0.7F, 1};
  platform::Color _inactiveUpgradeColor{0.35F, 0.32F, 0.3F, 1};
  platform::Color _activeUpgradeColor{1, 0.8F, 0.3F, 1};
  Piece _pipeTopStart, _pipeTop, _pipeTopNoCross, _pipeCrossThree, _pipeCrossFour, _pipeCrossThreeHalf;
  Pair _pipeSide, _pipeTurn, _pipeHalf, _pipeFull, _pipeFinishTurnHalf, _pipeFinishTurnFull, _pipeTopFull,
      _pipeTopHalf, _pipeCrossThreeSideAndTop;
  std::vector<Piece> _pipeFill;
  std::int64_t _scienceId = 0;
  bool _isUnlocked = false;
  std::function<void(std::int64_t)> _onClick;
};

// A level of the tree: its nodes placed in five columns, more made from the node template when needed.
class ClanScienceTreeUIItem final : public platform::RecyclingCell {
 public:
  static constexpr int kColumns = 5;

  void SetData(const std::vector<ClanScienceTreeUINodeItemData>& row,
               std::function<void(std::int64_t)> onClick);
  static void Describe(platform::Fields<ClanScienceTreeUIItem>& f);

 private:
  generic::Ref<platform::Node> _nodesRoot;
  platform::TemplateRef _nodeTemplate;
  std::vector<generic::Ref<ClanScienceTreeUINodeItem>> _nodes;
};

class ClanScienceTreeUIView final : public ui::InteractableView, public platform::IRecyclingListSource {
 public:
  static constexpr float kCellSize = 310;
  // The list's padding at its ends, to which a short tree adds half the height it leaves.
  static constexpr float kPad = 8;

  generic::Enevt<std::int64_t> NodeClicked;

  void SetData(const config::ScienceTreeEntry& tree);
  void ClearItems() { _rows.clear(); }
  void AddItem(std::vector<ClanScienceTreeUINodeItemData> row) { _rows.push_back(std::move(row)); }
  void UpdateItems();
  const std::vector<std::vector<ClanScienceTreeUINodeItemData>>& Rows() const { return _rows; }
  float ScrollPosition() const;
  void SetScrollPosition(float position);

  int NumberOfCells(platform::RecyclingList& list) override;
  float CellSize(platform::RecyclingList& list, int index) override;
  platform::RecyclingCell& CellAt(platform::RecyclingList& list, int index) override;

  static void Describe(platform::Fields<ClanScienceTreeUIView>& f);

 protected:
  void OnToggle(bool isActive) override;

 private:
  platform::TemplateRef _rowTemplate;
  // A level's height across the wide screen, where the tree is drawn a fifth larger on a place a sixth
  // shorter and its levels stand closer (0 keeps `kCellSize`).
  float _wideCellSize = 0;
  generic::Ref<platform::RecyclingList> _list;
  generic::Ref<platform::Label> _title;
  std::vector<std::vector<ClanScienceTreeUINodeItemData>> _rows;
};

}  // namespace orvik::features::clan_science
