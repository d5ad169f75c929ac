// The infinity gem screen: the hero that carries the gem, the gem's bonus, one totem per totem hero
// with its fill, and the details panel of a totem.
#pragma once

#include <map>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "features/heroes/hero_cells.h"
#include "generic/events/enevt.h"
#include "generic/numbers/quad.h"
#include "platform/canvas/layout_follower.h"
#include "platform/templates/template_ref.h"
#include "ui/screens/base_view.h"

namespace orvik::config {
struct HeroConfigEntry;
struct InfGemTotemRecord;
struct InfinityTotem;
}  // namespace orvik::config
namespace orvik::ui {
class PictureUnderList;
}

namespace orvik::features::heroes {

class InfinityGemTotemItem final : public platform::Component {
 public:
  generic::Enevt<std::int32_t> InfoClick;
  generic::Ref<platform::CanvasImage> _icon;
  generic::Ref<platform::Label> _caption;
  generic::Ref<platform::CanvasImage> _fill;
  // The bar's caption: how full the totem is, in the whole percent its details panel gives.
  generic::Ref<platform::Label> _filled;
  generic::Ref<platform::Button> _button;

  std::int32_t HeroId() const { return _heroId; }
  void SetConfigData(std::int32_t heroId, const std::string& totemName, const std::string& barColor);
  void SetProgressData(float percent);
  void SetCompleteness(std::int32_t percent);
  float Progress() const { return _progress; }
  void Awake() override;
  static void Describe(platform::Fields<InfinityGemTotemItem>& f);

 private:
  void OnClick() { InfoClick.Invoke(_heroId); }
  std::int32_t _heroId = 0;
  float _progress = 0;
};

class InfinityGemView final : public ui::InteractableView, public platform::ILayoutFollower {
 public:
  generic::Enevt<> SelectHero;
  generic::Enevt<std::int32_t> ViewTotemInfo;

  generic::Ref<platform::Button> _selectHeroButton;
  generic::Ref<platform::Label> _bonus;
  generic::Ref<platform::Node> _totemsParent;
  platform::TemplateRef _totemCell;
  generic::Ref<HeroPortrait> _portrait;
  // The gem's own mark in the carrier's place while no hero carries it.
  generic::Ref<platform::Node> _noCarrier;
  generic::Ref<platform::Label> _portraitName;
  generic::Ref<platform::Node> _panel;
  generic::Ref<platform::Label> _panelTitle;
  generic::Ref<platform::Label> _panelBonus;
  generic::Ref<platform::Label> _panelCompleteness;
  generic::Ref<platform::Label> _panelShardsCount;
  generic::Ref<platform::Node> _panelShardsRoot;
  generic::Ref<platform::CanvasImage> _panelShardsFill;
  generic::Ref<platform::CanvasImage> _panelTotemFill;
  generic::Ref<platform::Button> _panelBack;
  // Under the totems' frame, the gem drawn large in the height their lines leave.
  generic::Ref<ui::PictureUnderList> _underList;

  void Init(const std::vector<config::InfGemTotemRecord>& records);
  void SetData(const config::HeroConfigEntry* hero, const HeroFrameData& frame, const generic::Quad& bonus);
  void SetTotemProgress(const config::InfinityTotem& totem);
  void ShowTotemPopup(const config::InfinityTotem& totem, double ownedShards, const std::string& heroName);
  void ClosePanel();
  InfinityGemTotemItem* Totem(std::int32_t heroId) const;

  void Awake() override;
  // Lays out what it shows each frame once the frame's layout is computed, before the canvases are built.
  void FollowLayout() override;
  void OnEnable() override { Follow(*this, true); }
  void OnDisable() override { Follow(*this, false); }
  static void Describe(platform::Fields<InfinityGemView>& f);

 protected:
  void OnToggle(bool isActive) override;

 private:
  void OnSelect() { SelectHero.Invoke(); }
  void OnTotemInfo(std::int32_t heroId) { ViewTotemInfo.Invoke(heroId); }
  std::map<std::int32_t, generic::Ref<InfinityGemTotemItem>> _totems;
  // The bottom offsets of the totems' frame as laid out at its whole height.
  std::optional<glm::vec2> _fullOffsetMin;
};

}  // namespace orvik::features::heroes
