#pragma once

#include <vector>

#include "config/enumerations/enumerations.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/numbers/quad.h"
#include "model/events/event_args.h"
#include "ui/hud/obstacle_state_widget.h"

namespace orvik::platform {
class CanvasImage;
class Graphic;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::gui {
class ActionButton;
}

namespace orvik::ui {

// The obstacle's armor as "current/max"; hidden for an obstacle without armor.
class ArmorWidget : public ObstacleCurMaxStateWidget<int> {
 public:
  using ObstacleCurMaxStateWidget<int>::SetValue;
  void SetValue(int armor, int maxArmor) override;
  static void Describe(platform::Fields<ArmorWidget>& f);

 private:
  generic::Ref<platform::Label> _armor;
};

// The obstacle's chance to dodge, as a whole percentage.
class DodgeWidget : public ObstacleStateWidgetOf<double> {
 public:
  using ObstacleStateWidgetOf<double>::SetValue;
  void SetValue(double dodge) override;
  static void Describe(platform::Fields<DodgeWidget>& f);

 private:
  generic::Ref<platform::Label> _dodge;
};

// One PvP expendable: its count, and its cooldown drawn as a fill while it cannot be used.
class GameHUDExpendableButton : public platform::Component {
 public:
  generic::Enevt<config::PVPExpendableType> OnClick;

  config::PVPExpendableType Type() const { return _type; }
  // `timer` is the part of the cooldown still to run, 0 when ready.
  void Setup(bool isButtonEnabled, generic::Quad count, double timer);
  void Awake() override;
  static void Describe(platform::Fields<GameHUDExpendableButton>& f);

 private:
  void Clicked() { OnClick.Dispatch(_type); }

  generic::Ref<gui::ActionButton> _button;
  generic::Ref<platform::CanvasImage> _fill;
  config::PVPExpendableType _type = config::PVPExpendableType::Undefined;
};

// The PvP expendables panel.
class GameHUDExpendables : public platform::Component {
 public:
  generic::Enevt<config::PVPExpendableType> OnClick;

  void Toggle(bool active);
  void Setup(config::PVPExpendableType type, bool isButtonEnabled, generic::Quad count, double timer);
  void Awake() override;
  static void Describe(platform::Fields<GameHUDExpendables>& f);

 private:
  void OnClicked(config::PVPExpendableType type) { OnClick.Dispatch(type); }

  generic::Ref<platform::Node> _root;
  std::vector<generic::Ref<GameHUDExpendableButton>> _buttons;
};

// One marker of a running PvP ability.
struct GameHUDAbilityEffect {
  model::PVPAbilityProcType _type = model::PVPAbilityProcType::Undefined;
  generic::Ref<platform::Node> _object;

  model::PVPAbilityProcType Type() const { return _type; }
  void Toggle(bool active) const;
  static void Describe(platform::Fields<GameHUDAbilityEffect>& f);
};

// The markers of the PvP abilities running in a fight.
class GameHUDPvpAbilitiesEffects : public platform::Component {
 public:
  // Every marker of that ability, not only the first.
  void TogglePVPEffect(model::PVPAbilityProcType type, bool enable);
  static void Describe(platform::Fields<GameHUDPvpAbilitiesEffects>& f);

 private:
  std::vector<GameHUDAbilityEffect> _effects;
};

// The glowing mark of an autochess match that waits for the player.
class ChessIndicator : public platform::Component {
 public:
  generic::Enevt<> Clicked;

  void Toggle(bool value);
  void OnButtonClick() { Clicked.Dispatch(); }
  void Update(const platform::FrameTime& time) override;
  float Phase() const { return _t; }
  static void Describe(platform::Fields<ChessIndicator>& f);

 private:
  float _glowBlink = 0;
  std::vector<generic::Ref<platform::Graphic>> _glow;
  float _t = 0;
};

}  // namespace orvik::ui
