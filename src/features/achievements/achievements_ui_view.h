// The achievements screen: a scrolling grid of achievement cells, the share of them reached, a
// loading state until the server's statistics arrive, and the tooltip of the cell tapped.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/achievements/achievement_info.h"
#include "platform/canvas/layout_follower.h"
#include "platform/templates/template_ref.h"
#include "ui/screens/base_view.h"

namespace orvik::gui {
class ImageBind;
}

namespace orvik::platform {
class CanvasImage;
class Label;
class Node;
class ScrollRect;
template <class T>
class Fields;
struct FrameTime;
}  // namespace orvik::platform

namespace orvik::features::achievements {

class AchievementUIItem final : public platform::Component {
 public:
  static constexpr const char* Frame = "Achievement_frame";
  static constexpr const char* GlowFrame = "Achievement_frame_glow";

  void SetData(const model::AchievementInfo& info,
               std::function<void(const model::AchievementInfo&)> onClick);
  const model::AchievementInfo& Info() const { return _info; }
  bool Glowing() const { return _glowing; }
  // The progress under the icon, as the tooltip words it; empty once reached, when it is hidden.
  std::string ProgressText() const;
  // The achievement's name over its icon, as the tooltip's title reads it.
  std::string NameText() const;
  bool ProgressShown() const;
  void OnClick();
  static void Describe(platform::Fields<AchievementUIItem>& f);

 private:
  generic::Ref<platform::CanvasImage> _icon;
  generic::Ref<gui::ImageBind> _iconBind;
  generic::Ref<platform::Node> _check;
  generic::Ref<platform::Label> _nameLabel;
  generic::Ref<platform::CanvasImage> _frame;
  generic::Ref<platform::Node> _progressRoot;
  generic::Ref<platform::Label> _progressLabel;
  generic::Ref<platform::CanvasImage> _progressBar;
  model::AchievementInfo _info;
  bool _glowing = false;
  std::function<void(const model::AchievementInfo&)> _onClick;
};

class AchievementTooltip final : public platform::Component {
 public:
  generic::Enevt<> PopupShown;
  generic::Enevt<> PopupClosed;

  void Show(const model::AchievementInfo& info);
  void Hide();
  bool IsShown() const;
  const std::optional<model::AchievementInfo>& CurrentInfo() const { return _current; }
  std::string Description() const;
  std::string Reward() const;
  std::string ProgressText() const;
  void OnBackgroundClick() { Hide(); }
  static void Describe(platform::Fields<AchievementTooltip>& f);

  // The description of an achievement with its threshold, as the tooltip shows it.
  static std::string GetDescriptionString(const config::AchievementEntry& entry);
  static std::string GetRewardString(config::AchievementRewardType type, double value);

 private:
  generic::Ref<platform::Node> _root;
  generic::Ref<platform::CanvasImage> _icon;
  generic::Ref<gui::ImageBind> _iconBind;
  generic::Ref<platform::Node> _check;
  generic::Ref<platform::Label> _title;
  generic::Ref<platform::Label> _description;
  generic::Ref<platform::Node> _badgeRoot;
  generic::Ref<platform::Label> _badgeName;
  generic::Ref<gui::ImageBind> _badgeIcon;
  generic::Ref<platform::Label> _reward;
  generic::Ref<platform::Node> _progressRoot;
  generic::Ref<platform::Label> _progressLabel;
  generic::Ref<platform::CanvasImage> _progressBar;
  std::optional<model::AchievementInfo> _current;
};

class AchievementsUIView final : public ui::InteractableView, public platform::ILayoutFollower {
 public:
  static constexpr std::size_t PreloadedItemsCount = 60;

  void RefreshAchievements(const std::vector<model::AchievementInfo>& infos);
  // The share of every tier reached, from 0 to 1: the bar and its per-cent label.
  float OverallProgress() const { return _overallProgress; }
  void SetOverallProgress(float value);
  void SwitchState(bool active);
  bool Loading() const;
  AchievementTooltip* Tooltip() const { return _tooltip.Get(); }
  std::vector<AchievementUIItem*> ShownCells() const;
  AchievementUIItem* CellOf(std::int32_t id) const;
  std::string OverallText() const;
  // The cells as tall as the grid's rows share the list's height, between the template's least and
  // most heights: a few achievements fill the panel, many scroll. Each frame once the layout is computed.
  void FollowLayout() override { FitCells(); }
  std::string Misplaced() const override;
  static void Describe(platform::Fields<AchievementsUIView>& f);

 protected:
  void OnInitialize() override;
  void OnToggle(bool isActive) override;
  void OnEnable() override { Follow(*this, true); }
  void OnDisable() override { Follow(*this, false); }

 private:
  void Equalize(std::size_t count);
  void FitCells();
  // The cells' height for the list as it is laid out now; none where there is nothing to fit.
  std::optional<float> PlannedCellHeight() const;
  void OnCellClicked(const model::AchievementInfo& info);

  platform::TemplateRef _cellTemplate;
  generic::Ref<platform::Node> _grid;
  generic::Ref<platform::ScrollRect> _scroll;
  generic::Ref<platform::CanvasImage> _overallBar;
  generic::Ref<platform::Label> _overallLabel;
  float _overallProgress = 0;
  generic::Ref<platform::Node> _content;
  generic::Ref<platform::Node> _loading;
  generic::Ref<AchievementTooltip> _tooltip;
  std::vector<generic::Ref<AchievementUIItem>> _cells;
  std::map<std::int32_t, generic::Ref<AchievementUIItem>> _byId;
  std::size_t _shown = 0;
  float _minCellHeight = 236;
  float _maxCellHeight = 320;
};

}  // namespace orvik::features::achievements
