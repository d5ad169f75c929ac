#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/numbers/quad.h"
#include "generic/routines/steps.h"
#include "platform/render/color.h"
#include "ui/screens/base_view.h"

namespace orvik::platform {
class CanvasGroup;
class CanvasImage;
class Graphic;
class Label;
class Node;
}  // namespace orvik::platform

namespace orvik::gui {
class ImageBind;
}

namespace orvik::ui {

// The strip at the top of the clicker screen: the player's gold, the damage values the screen asks
// for, the bank's currencies and the marks of running bonus offers. The gold flashes as it grows.
class InfoPanelView : public BaseView {
 public:
  // The statistics button beside the gold, until the settings screen opens the statistics.
  generic::Enevt<> StatisticsClicked;

  void SetClickDamage(generic::Quad value);
  void SetPVPDamage(generic::Quad value);
  void SetDPS(generic::Quad value);
  void UpdateClickDamage();
  void UpdatePVPDamage();
  void UpdateDPS();
  void SetGold(const std::string& text);
  void SetBottles(const std::string& text);
  void SetShards(const std::string& text);
  void SetHeroSouls(const std::string& text);
  void SetInactiveHeroSouls(const std::string& text);
  void SetHeroHearts(const std::string& text);
  void SetGildPoints(const std::string& text);
  // The wide top bar's hero currencies stand between the side panel and the gold's row, where the HUD
  // lays the level's row while a right panel is open: they give way to it then.
  void SetHeroCurrenciesShown(bool shown);
  // As the side panel folds by `slide` reference units, the hero currencies widen leftwards with it to
  // the tab column's edge, so the bar's room it leaves holds them rather than standing empty.
  void SetHeroCurrenciesSlide(float slide);

  void EnableClickDamageField();
  void EnablePVPDamageField();
  void EnableDPSField(bool isDPSBonusActive, const std::string& icon);
  void EnableBankFields();
  void SetDPSBonusState(bool isDPSBonusActive, const std::string& icon);
  void SetGoldBonusState(bool isGoldBonusActive, const std::string& icon);
  void SwitchIcons(config::Element element);
  void SetVisibility(bool isVisible);
  void ShowGoldFlash();

  bool DPSBonusShown() const;
  bool GoldBonusShown() const;
  bool FieldShown(const char* root) const;
  float GoldFlash() const { return _goldFlash; }

  void OnStatisticsClick() { StatisticsClicked.Dispatch(); }

  static void Describe(platform::Fields<InfoPanelView>& f);

 protected:
  void OnInitialize() override;

 private:
  struct Field {
    generic::Ref<platform::Node> root;
    std::vector<generic::Ref<platform::Graphic>> graphics;
  };
  void Collect(Field& field);
  static void Show(Field& field, bool shown);
  static bool Shown(const Field& field);
  generic::Steps Flash();

  generic::Ref<platform::Node> _dpsRoot, _clickDamageRoot, _pvpDamageRoot, _bottlesRoot, _shardsRoot;
  generic::Ref<platform::Label> _clickDamageText, _pvpDamageText, _dpsText, _goldText, _bottlesText,
      _shardsText, _heroSoulsText, _inactiveHeroSoulsText, _heroHeartsText, _gildPointsText;
  generic::Ref<platform::CanvasImage> _dpsBonusImage, _goldBonusImage, _goldGlow;
  generic::Ref<gui::ImageBind> _clickDamageIcon, _dpsIcon;
  generic::Ref<platform::CanvasGroup> _group;
  generic::Ref<platform::Node> _heroCurrenciesRoot;
  std::optional<float> _heroCurrenciesAuthoredLeft;
  platform::Color _goldTextColor{1.0F, 0.906F, 0.627F, 1};
  platform::Color _goldTextFlashColor{1, 1, 1, 1};

  Field _dps, _click, _pvp, _bottles, _shards;
  float _goldFlash = 0;
  generic::Quad _cachedClickDamage, _cachedPVPDamage, _cachedDps;
};

}  // namespace orvik::ui
