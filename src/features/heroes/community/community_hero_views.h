// The two small popups of the heroes list's special heroes: the community hero's steps (link the
// account, join the community, take the hero) and the clan hero's explanation with its way to a clan.
#pragma once

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/heroes/hero_services.h"
#include "ui/screens/base_view.h"

namespace orvik::gui {
class ActionButton;
}  // namespace orvik::gui
namespace orvik::platform {
class Label;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::heroes {

class DiscordHeroView final : public ui::InteractableView {
 public:
  static constexpr const char* StepKey = "DISCORD_HEROLISTITEM_STEP";
  static constexpr const char* StepDescrKey = "DISCORD_HEROLISTITEM_ITEM";
  static constexpr const char* LinkKey = "DISCORD_HEROLISTITEM_BUTTON_LOGIN";
  static constexpr const char* JoinKey = "DISCORD_HEROLISTITEM_BUTTON_DISCORD";
  static constexpr const char* ActivateKey = "DISCORD_HEROLISTITEM_BUTTON_ACTIVATE";

  generic::Enevt<> Close;
  // The action of the state shown.
  generic::Enevt<model::DiscordHeroState> Act;

  // Step 3 to take the hero, 2 to join the community, 1 for anything else.
  void SetState(model::DiscordHeroState state);
  model::DiscordHeroState State() const { return _state; }

  platform::Label* StepLabel() const { return _stepLabel.Get(); }
  platform::Label* DescriptionLabel() const { return _descrLabel.Get(); }
  gui::ActionButton* ActionButton() const { return _actionBtn.Get(); }
  gui::ActionButton* BackButton() const { return _backBtn.Get(); }

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<DiscordHeroView>& f);

 private:
  void OnBack() { Close.Dispatch(); }
  void OnAction() { Act.Dispatch(_state); }

  generic::Ref<platform::Label> _stepLabel;
  generic::Ref<platform::Label> _descrLabel;
  generic::Ref<gui::ActionButton> _actionBtn;
  generic::Ref<gui::ActionButton> _backBtn;
  model::DiscordHeroState _state = model::DiscordHeroState::Disabled;
};

class ClanHeroView final : public ui::InteractableView {
 public:
  generic::Enevt<> CloseClicked;
  generic::Enevt<> JoinClicked;

  gui::ActionButton* ActionButton() const { return _actionBtn.Get(); }
  gui::ActionButton* BackButton() const { return _backBtn.Get(); }

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<ClanHeroView>& f);

 private:
  void OnBack() { CloseClicked.Dispatch(); }
  void OnJoin() { JoinClicked.Dispatch(); }

  generic::Ref<gui::ActionButton> _actionBtn;
  generic::Ref<gui::ActionButton> _backBtn;
};

}  // namespace orvik::features::heroes
