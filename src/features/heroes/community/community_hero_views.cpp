/*
 * Wires the buttons of two popup views and shows the step of the first one. Each view subscribes
 * its buttons in Awake and releases them in OnDestroy, both through Listen, and a press goes out
 * as an event that carries no decision. SetState is the one place where the shown step changes,
 * and the state it stores is what the action button later dispatches.
 */
#include "features/heroes/community/community_hero_views.h"

#include <string>

#include "generic/handlers/handler.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "platform/canvas/label.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"

namespace orvik::features::heroes {

namespace {

// Skips a button that is not set. Subscribing goes through the ActionButton, while unsubscribing
// goes to the click event of the plain button inside it, so it does nothing once that inner button
// is gone.
void Listen(const generic::Ref<gui::ActionButton>& button, bool on, const generic::Handler<>& action) {
  gui::ActionButton* b = button.Get();
  if (b == nullptr) return;
  if (on) {
    b->Subscribe(action);
  } else if (platform::Button* plain = b->Button()) {
    plain->onClick.Listeners.Unsubscribe(action);
  }
}

}  // namespace

void DiscordHeroView::Awake() {
  Listen(_backBtn, true, generic::Handler<>(this, &DiscordHeroView::OnBack));
  Listen(_actionBtn, true, generic::Handler<>(this, &DiscordHeroView::OnAction));
}

void DiscordHeroView::OnDestroy() {
  // Each release has to name the same object and method as its subscription in Awake.
  Listen(_backBtn, false, generic::Handler<>(this, &DiscordHeroView::OnBack));
  Listen(_actionBtn, false, generic::Handler<>(this, &DiscordHeroView::OnAction));
}

void DiscordHeroView::SetState(model::DiscordHeroState state) {
  using model::DiscordHeroState;
  _state = state;
  // Unjoined, for example, gives step 2: the description key becomes DISCORD_HEROLISTITEM_ITEM2
  // and the button takes JoinKey. Disabled falls through to step 1.
  const int step = state == DiscordHeroState::Unactivated ? 3 : state == DiscordHeroState::Unjoined ? 2 : 1;
  const auto& texts = localization::Localization::Shared();
  if (platform::Label* label = _stepLabel.Get())
    label->SetText(texts.Format(StepKey, {std::to_string(step)}));
  if (platform::Label* label = _descrLabel.Get())
    label->SetText(texts.Get(std::string(StepDescrKey) + std::to_string(step)));
  if (gui::ActionButton* button = _actionBtn.Get())
    button->SetupText(texts.Get(step == 3 ? ActivateKey : step == 2 ? JoinKey : LinkKey));
}

void DiscordHeroView::Describe(platform::Fields<DiscordHeroView>& f) {
  f.Required("_stepLabel", &DiscordHeroView::_stepLabel)
      .Required("_descrLabel", &DiscordHeroView::_descrLabel)
      .Required("_actionBtn", &DiscordHeroView::_actionBtn)
      .Required("_backBtn", &DiscordHeroView::_backBtn);
}

void ClanHeroView::Awake() {
  Listen(_backBtn, true, generic::Handler<>(this, &ClanHeroView::OnBack));
  Listen(_actionBtn, true, generic::Handler<>(this, &ClanHeroView::OnJoin));
}

void ClanHeroView::OnDestroy() {
  Listen(_backBtn, false, generic::Handler<>(this, &ClanHeroView::OnBack));
  Listen(_actionBtn, false, generic::Handler<>(this, &ClanHeroView::OnJoin));
}

void ClanHeroView::Describe(platform::Fields<ClanHeroView>& f) {
  f.Required("_actionBtn", &ClanHeroView::_actionBtn).Required("_backBtn", &ClanHeroView::_backBtn);
}

}  // namespace orvik::features::heroes
