// The popups of a hero's gild rank: the actions on it (gild once, 25, 100, to the most affordable, or
// reset) and the notice that a hero was gilded by itself; and the command that shows the notice.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "features/heroes/hero_portrait_info.h"
#include "features/heroes/heroes_list_items.h"
#include "framework/commands/base_command.h"
#include "generic/enums/enums.h"
#include "ui/popups/popup.h"
#include "ui/screens/widgets/panel_place_cover.h"

namespace orvik::config {
class IHeroesConfig;
}
namespace orvik::model {
class IHeroesHelper;
class IHeroesProfile;
class IHeroFrameRegistry;
}  // namespace orvik::model
namespace orvik::platform {
class Button;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class IPopupManager;
}

namespace orvik::features::heroes {

class HeroPortrait;

// How many gilds one action asks for; Remove resets the rank and Max takes all that are affordable.
ORVIK_ENUM(HeroGildingStep, std::int32_t, Remove = -2147483648, Undefined = 0, Once = 1, TwentyFive = 25,
           OneHundred = 100, Max = 2147483647)

// A price in (gild points, souls).
using GildCost = std::pair<std::int64_t, std::int64_t>;

class GildActionsUIPopupArgs final : public ui::PopupArgs {
 public:
  std::int32_t DegildCost = 0;
  std::int32_t DegildPointsGain = 0;
  bool EnableDegildButton = false;
  bool EnableGildOnceButton = false;
  HeroFrameData FrameData;
  GildCost GildOnceCost{0, 0};
  GildCost GildToMaxCost{0, 0};
  GildCost Gild25Cost{0, 0};
  GildCost Gild100Cost{0, 0};
  HeroPortraitInfo Info;
  std::string NameID;
  std::int32_t GildRank = 0;
  std::int32_t MaxGildRank = 0;
  double GildMultiplier = 1;
  bool Blocked = false;
  std::function<void(HeroGildingStep)> Action;
  bool ShowDegildButton = false;
  bool ShowGildOnceButton = false;
  bool ShowGildToMaxButton = false;
  bool ShowGild25Button = false;
  bool ShowGild100Button = false;
};

class GildActionsUIPopup final : public ui::PopupOf<GildActionsUIPopupArgs> {
 public:
  static constexpr std::string_view DegildTextKey = "GILDED_HEROES_POPUP_LABEL_DEGILD";
  static constexpr std::string_view DegildBlockedKey = "GILDED_HEROES_POPUP_LABEL_CLANMINE";

  generic::Ref<platform::Button> _fadeButton, _backButton;
  generic::Ref<HeroPortrait> _portrait;
  generic::Ref<platform::Label> _name, _rank;
  generic::Ref<platform::Node> _gildToMaxRoot, _gildOnceRoot, _degildRoot, _gild25Root, _gild100Root,
      _blockedRoot;
  generic::Ref<platform::Button> _gildToMaxButton, _gildOnceButton, _degildButton, _gild25Button,
      _gild100Button;
  generic::Ref<platform::Label> _gildToMaxCost, _gildOnceCost, _degildCost, _degildText, _gild25Cost,
      _gild100Cost, _blockedText;
  generic::Ref<platform::Node> _dialog;

  // The two lines of a gild row's price: souls, then gild points.
  static std::string CostCaption(const GildCost& cost);
  void Init() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<GildActionsUIPopup>& f);

 protected:
  void OnShow(std::shared_ptr<GildActionsUIPopupArgs> args) override;

 private:
  void Act(HeroGildingStep step);
  void OnOnce() { Act(HeroGildingStep::Once); }
  void OnMax() { Act(HeroGildingStep::Max); }
  void On25() { Act(HeroGildingStep::TwentyFive); }
  void On100() { Act(HeroGildingStep::OneHundred); }
  void OnReset() { Act(HeroGildingStep::Remove); }
  void OnBack() { Close(); }

  std::function<void(HeroGildingStep)> _action;
  bool _wired = false;
  ui::PanelPlaceStand _stand;
  // The scale the dialog is drawn at in the middle of the wide screen.
  float _wideScale = 1.0F;
};

class GildedHeroUIPopupArgs final : public ui::PopupArgs {
 public:
  std::string NameID;
  std::int32_t GildRank = 0;
  std::int32_t MaxGildLevel = 0;
  double GildMultiplier = 1;
  HeroFrameData FrameData;
  HeroPortraitInfo Info;
};

// Tells that a hero was gilded by the hidden gild points it was given.
class GildedHeroUIPopup final : public ui::PopupOf<GildedHeroUIPopupArgs> {
 public:
  static constexpr std::string_view GildTextKey = "GILDED_HEROES_POPUP_MESSAGE";

  generic::Ref<platform::Button> _fadeButton, _okButton;
  generic::Ref<platform::Label> _text;
  generic::Ref<HeroPortrait> _portrait;
  generic::Ref<platform::Node> _dialog;

  void Init() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<GildedHeroUIPopup>& f);

 protected:
  void OnShow(std::shared_ptr<GildedHeroUIPopupArgs> args) override;

 private:
  void OnOk() { Close(); }
  bool _wired = false;
  ui::PanelPlaceStand _stand;
  // The scale the dialog is drawn at in the middle of the wide screen.
  float _wideScale = 1.0F;
};

// Queues the gilded notice for a hero that was just gilded by itself.
class ShowHeroGildedPopupCommand final : public framework::Command<std::int32_t, std::int32_t> {
 public:
  DEPENDENCY(model::IHeroesHelper, HeroesHelper);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(model::IHeroFrameRegistry, HeroFrameRegistry);

  void Execute(std::int32_t configId, std::int32_t count) override;
};

}  // namespace orvik::features::heroes
