/*
 * Binds the parts of the two title views by name and passes the menu's close press on as
 * OnCloseClick, which its mediator answers by hiding the menu.
 */
#include "features/clans/titles/titles_ui_views.h"

#include "features/clans/titles/title_list.h"
#include "generic/handlers/handler.h"
#include "gui/widgets/action_button.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"

namespace orvik::features::clans {

void TitlesUIView::Describe(platform::Fields<TitlesUIView>& f) { f.Required("_list", &TitlesUIView::_list); }

void TitlesMenuUIView::Awake() {
  if (gui::ActionButton* close = _closeBtn.Get())
    close->Subscribe(generic::Handler<>(this, &TitlesMenuUIView::OnClose));
}

// Removes the close handler by building an equal one from the same object and method, so both must
// match what Awake subscribed.
void TitlesMenuUIView::OnDestroy() {
  if (gui::ActionButton* close = _closeBtn.Get())
    if (platform::Button* plain = close->Button())
      plain->onClick.Listeners.Unsubscribe(generic::Handler<>(this, &TitlesMenuUIView::OnClose));
}

void TitlesMenuUIView::Show() {
  if (platform::Node* content = _content.Get()) content->SetActive(true);
}

void TitlesMenuUIView::Hide() {
  if (platform::Node* content = _content.Get()) content->SetActive(false);
}

// The list and the close button are required; without a _content node Show and Hide do nothing.
void TitlesMenuUIView::Describe(platform::Fields<TitlesMenuUIView>& f) {
  f.Required("_list", &TitlesMenuUIView::_list)
      .Required("_closeBtn", &TitlesMenuUIView::_closeBtn)
      .Optional("_content", &TitlesMenuUIView::_content);
}

}  // namespace orvik::features::clans
