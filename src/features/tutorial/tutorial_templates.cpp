/*
 * Builds, fills and places what a tutorial step shows. The selectors work in enable and disable
 * pairs: enabling makes copies or moves objects, and disabling destroys the copies and returns the
 * overlays, so a step can be shown repeatedly without leaving pieces behind. A dialog's selector
 * hands its avatars and texts to the copy it has just made, and a click on continue is raised as
 * an event and then sent on from the component's node. The shortcut hint works apart from these,
 * choosing its place anew from the buttons' current bounds.
 */
#include "features/tutorial/tutorial_templates.h"

#include <algorithm>
#include <cmath>

#include "features/tutorial/tutorial_ui_view.h"
#include "generic/routines/wait.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/system/log.h"
#include "platform/templates/fields.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/left_buttons.h"
#include "ui/screens/screen_manager.h"

namespace orvik::features::tutorial {

bool TutorialTemplateSelector::IsBlockingOverlay(const std::string& name) {
  return std::find(std::begin(BlockButtonsObjectNames), std::end(BlockButtonsObjectNames), name) !=
         std::end(BlockButtonsObjectNames);
}

// An authored root is kept. Otherwise only the direct children of the enclosing tutorial view are
// searched by name, not deeper ones.
void TutorialTemplateSelector::Awake() {
  if (!_templatesRoot) {
    if (auto* view = OwnerNode().GetComponentInParent<TutorialUIView>(platform::Search::IncludeInactive)) {
      platform::Node& viewNode = view->OwnerNode();
      for (std::size_t i = 0; i < viewNode.ChildCount(); ++i)
        if (viewNode.Child(i).Name() == TemplatesRootName) _templatesRoot = &viewNode.Child(i);
    }
  }
  // OnDisable needs this root to take the overlays back off the HUD, hence the warning.
  if (!_templatesRoot)
    platform::LogWarning("[TutorialTemplateSelector] No \"Templates\" object above " + OwnerNode().Path());
}

void TutorialTemplateSelector::OnEnable() {
  ui::ScreenManager* screens = ui::ScreenManager::Instance();
  ui::BaseView* hud = screens != nullptr ? screens->GetView(model::ViewType::GameHUDView) : nullptr;
  for (auto& ref : _templates) {
    platform::Node* node = ref.Get();
    if (node == nullptr) continue;
    // An overlay goes under the HUD only if the HUD view exists; otherwise it joins the other
    // objects under this node.
    platform::Node* parent =
        IsBlockingOverlay(node->Name()) && hud != nullptr ? &hud->OwnerNode() : &OwnerNode();
    node->SetParent(parent, false);
    // Each object goes to the end in turn, so the list's order is also the order of the siblings.
    node->SetAsLastSibling();
  }
  for (const auto& prefab : _prefabs) {
    if (!prefab) continue;
    platform::Node& copy = prefab.Instantiate(&OwnerNode());
    // Inactive buttons are included, so one that is switched on later in the step confirms it too.
    for (auto* button : copy.GetComponentsInChildren<gui::ActionButton>(platform::Search::IncludeInactive))
      button->Subscribe(generic::Handler<>(this, &TutorialTemplateSelector::OnContinueClick));
    _instances.push_back(&copy);
  }
}

// The overlays sit under the HUD, outside this node, so disabling the node would not hide them;
// they are moved back. The other listed objects are already under this node and stay there.
void TutorialTemplateSelector::OnDisable() {
  for (auto& ref : _templates) {
    platform::Node* node = ref.Get();
    if (node != nullptr && IsBlockingOverlay(node->Name()) && _templatesRoot)
      node->SetParent(_templatesRoot.Get(), false);
  }
  for (auto& instance : _instances)
    if (platform::Node* node = instance.Get()) node->Destroy();
  // The next enabling makes new copies, so references to the destroyed ones are dropped.
  _instances.clear();
}

void TutorialTemplateSelector::OnContinueClick() {
  OnContinue.Dispatch();
  SendTutorialPopupClosed(OwnerNode());
}

void TutorialTemplateSelector::Describe(platform::Fields<TutorialTemplateSelector>& f) {
  f.Optional("_templates", &TutorialTemplateSelector::_templates)
      .Optional("_prefabs", &TutorialTemplateSelector::_prefabs)
      .Optional("_templatesRoot", &TutorialTemplateSelector::_templatesRoot);
}

void TutorialDialogTemplateSelector::OnEnable() {
  if (!_dialog) {
    platform::LogError("Dialog object not selected");
    return;
  }
  // The copy is remembered before it is filled, so OnDisable can destroy it even if it holds no
  // dialog component.
  platform::Node& copy = _dialog.Instantiate(&OwnerNode());
  _templateObject = &copy;
  if (auto* dialog = copy.GetComponentInChildren<TutorialDialogTemplate>(platform::Search::IncludeInactive))
    dialog->SetData(&_avatars, &_texts);
}

void TutorialDialogTemplateSelector::OnDisable() {
  if (platform::Node* node = _templateObject.Get()) node->Destroy();
  _templateObject = nullptr;
}

void TutorialDialogTemplateSelector::Describe(platform::Fields<TutorialDialogTemplateSelector>& f) {
  f.Optional("_dialog", &TutorialDialogTemplateSelector::_dialog)
      .Optional("_avatars", &TutorialDialogTemplateSelector::_avatars)
      .Optional("_texts", &TutorialDialogTemplateSelector::_texts);
}

void TutorialDialogTemplate::Awake() {
  if (auto* button = _continueButton.Get())
    button->Subscribe(generic::Handler<>(this, &TutorialDialogTemplate::OnContinueClick));
}

void TutorialDialogTemplate::SetData(const std::vector<std::string>* avatarIDs,
                                     const std::vector<std::string>* textIDs) {
  if (avatarIDs == nullptr || textIDs == nullptr) return;
  // The shorter list sets the end: with three slots and two names the third slot is untouched, and
  // with two slots a third name is ignored. An empty slot reference uses up its name.
  for (std::size_t i = 0; i < _avatars.size() && i < avatarIDs->size(); ++i) {
    gui::ImageBind* slot = _avatars[i].Get();
    if (slot == nullptr) continue;
    const std::string& name = (*avatarIDs)[i];
    slot->SetSpriteName(name);
    std::string lower = name;
    // Lowercasing lets the mark match in any case, as in "Hero_NPC_1". The cast to unsigned char
    // is needed because tolower is undefined for negative values other than EOF.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool npc = lower.find(HeroNpcMark) != std::string::npos;
    platform::Node& node = slot->OwnerNode();
    // Only the sign of the slot's x scale counts, and its size is replaced by 1: a slot at 0.8
    // becomes -1 for a hero NPC and 1 for another avatar, while a slot at -0.8 becomes 1 and -1.
    const bool facingRight = node.LocalScale().x >= 0;
    // A hero NPC faces the other way from the slot; any other avatar keeps the slot's facing.
    node.SetLocalScale((facingRight && npc) || (!facingRight && !npc) ? glm::vec3(-1, 1, 1)
                                                                      : glm::vec3(1, 1, 1));
  }
  for (std::size_t i = 0; i < _messages.size() && i < textIDs->size(); ++i)
    if (platform::Label* label = _messages[i].Get())
      label->SetText(localization::Localization::Shared().Get((*textIDs)[i]));
  // With the default delay of 0 the button's state is not touched.
  if (auto* button = _continueButton.Get(); button != nullptr && _delay > 0) {
    button->SetInteractable(false);
    StartRoutine(EnableLater(_delay));
  }
}

generic::Steps TutorialDialogTemplate::EnableLater(float seconds) {
  co_yield generic::Wait::Seconds(seconds);
  // The button is looked up again after the wait instead of holding a pointer across it, since it
  // may be gone by then.
  if (auto* button = _continueButton.Get()) button->SetInteractable(true);
}

void TutorialDialogTemplate::OnContinueClick() {
  OnContinue.Dispatch();
  SendTutorialPopupClosed(OwnerNode());
}

void TutorialDialogTemplate::Describe(platform::Fields<TutorialDialogTemplate>& f) {
  f.Optional("_avatars", &TutorialDialogTemplate::_avatars)
      .Optional("_messages", &TutorialDialogTemplate::_messages)
      .Optional("_continueButton", &TutorialDialogTemplate::_continueButton)
      .Optional("_delay", &TutorialDialogTemplate::_delay);
}

void TutorialDelayedButton::OnEnable() {
  // A wait left from an earlier enabling would end too soon: with a delay of 1.5 seconds, enabling
  // again after 1.2 would let the old wait free the button 0.3 seconds later.
  if (_wait) StopRoutine(_wait);
  // Without an authored button, the one on this node is used.
  if (!_button) _button = OwnerNode().GetComponent<gui::ActionButton>();
  if (auto* button = _button.Get()) button->SetInteractable(false);
  _wait = StartRoutine(EnableLater(_delay));
}

generic::Steps TutorialDelayedButton::EnableLater(float seconds) {
  co_yield generic::Wait::Seconds(seconds);
  if (auto* button = _button.Get()) button->SetInteractable(true);
}

void TutorialDelayedButton::Describe(platform::Fields<TutorialDelayedButton>& f) {
  f.Optional("_delay", &TutorialDelayedButton::_delay).Optional("_button", &TutorialDelayedButton::_button);
}

// Measures the named button against its neighbours, settles on one of the three hints, switches
// the hints to match and then places the chosen one. If a link up to the button is missing or the
// button is hidden, it returns before changing anything.
void TutorialHintAtShortcut::FollowLayout() {
  ui::ScreenManager* screens = ui::ScreenManager::Instance();
  auto* hud = screens != nullptr
                  ? dynamic_cast<ui::GameHUDView*>(screens->GetView(model::ViewType::GameHUDView))
                  : nullptr;
  ui::GameHUDLeftButtons* list = hud != nullptr ? hud->LeftHudButtons() : nullptr;
  ui::LeftButton* button = list != nullptr ? list->ButtonOf(_shortcut) : nullptr;
  if (button == nullptr || !button->OwnerNode().ActiveInHierarchy()) return;
  const platform::Rect target = platform::RectTransform::Of(button->OwnerNode()).WorldBounds();
  platform::Node* under = _under ? _under.Get() : &OwnerNode();
  // The second and third hints count only when the first is given; otherwise this node is the sole
  // hint.
  platform::Node* over = _under ? _over.Get() : nullptr;
  // The list's other buttons in the named one's column, under it and over it, and on its row after it.
  bool below = false, above = false, after = false;
  if (over != nullptr)
    for (auto* other : list->OwnerNode().GetComponentsInChildren<ui::LeftButton>()) {
      if (other == button || !other->OwnerNode().ActiveInHierarchy()) continue;
      const platform::Rect rect = platform::RectTransform::Of(other->OwnerNode()).WorldBounds();
      // Two buttons share a row when their vertical spans overlap. With the target from 100 to
      // 140, one from 110 to 150 is in its row, and one starting at 140 is not. It comes after the
      // target if its left edge is at or past the target's right edge.
      after = after || (rect.y < target.Top() && target.y < rect.Top() && rect.x >= target.Right());
      // Only buttons whose horizontal span overlaps the target's are in its column; touching edges
      // do not count.
      if (rect.Right() <= target.x || rect.x >= target.Right()) continue;
      below = below || rect.Top() <= target.y;
      above = above || rect.y >= target.Top();
    }
  bool standOver = over != nullptr && below && !above;
  platform::Node* beside = _under ? _beside.Get() : nullptr;
  bool standBeside = false;
  // Standing beside is tried only where the hint would otherwise stand over the button, so it
  // replaces that place and not the one under it.
  if (standOver && beside != nullptr && !after && beside->Parent() != nullptr) {
    const float room = platform::RectTransform::Of(*beside->Parent()).WorldBounds().Right();
    // With the target's right edge at 300, a gap of 2 and a hint 120 wide, the hint ends at 422
    // and fits if its parent reaches at least that far.
    standBeside = target.Right() + _gap + platform::RectTransform::Of(*beside).WorldBounds().width <= room;
  }
  // From here at most one of the two flags is set, and the hint under the button takes the
  // remaining case.
  standOver = standOver && !standBeside;
  if (over != nullptr && over->ActiveSelf() != standOver) over->SetActive(standOver);
  if (beside != nullptr && beside->ActiveSelf() != standBeside) beside->SetActive(standBeside);
  const bool standUnder = !standOver && !standBeside;
  // This node is not switched off when it serves as the hint, because it carries this component.
  if (under != &OwnerNode() && under->ActiveSelf() != standUnder) under->SetActive(standUnder);
  // The world's y runs up the screen: a hint stands a little under the button's foot, over its top, or
  // after its right edge.
  const float middle = target.x + target.width / 2;
  // For a button at (100, 200), 40 wide and 40 high, with a gap of 2, the points are (142, 220)
  // beside, (120, 242) over and (120, 198) under. The pivot is the part of the hint that lands on
  // the point.
  if (standBeside)
    Stand(*beside, {target.Right() + _gap, target.y + target.height / 2}, {0.0F, 0.5F});
  else if (standOver)
    Stand(*over, {middle, target.Top() + _gap}, {0.5F, 0.0F});
  else
    Stand(*under, {middle, target.y - _gap}, {0.5F, 1.0F});
}

// With the anchors in the parent's middle, a position is an offset from that middle. In a parent
// whose rectangle starts at (0, 0) and is 400 by 200, the local point (120, 198) becomes (-80,
// 98).
void TutorialHintAtShortcut::Stand(platform::Node& hint, glm::vec2 at, glm::vec2 pivot) {
  platform::Node* parent = hint.Parent();
  if (parent == nullptr) return;
  auto& place = platform::RectTransform::Of(*parent);
  const glm::vec2 local = place.WorldToLocal(at);
  const platform::Rect& room = place.LocalRect();
  auto& rect = platform::RectTransform::Of(hint);
  const glm::vec2 middle{0.5F, 0.5F},
      position = local - glm::vec2(room.x + room.width / 2, room.y + room.height / 2);
  // Anchors and pivot are settled before the position is compared, since the anchored position is
  // measured from them.
  if (rect.AnchorMin() != middle || rect.AnchorMax() != middle) rect.SetAnchors(middle, middle);
  if (rect.Pivot() != pivot) rect.SetPivot(pivot);
  const glm::vec2 moved = rect.AnchoredPosition() - position;
  // Differences of up to half a unit on both axes are ignored, so a hint that is already in place
  // is not written again each frame.
  if (std::abs(moved.x) > 0.5F || std::abs(moved.y) > 0.5F) rect.SetAnchoredPosition(position);
}

void TutorialHintAtShortcut::Describe(platform::Fields<TutorialHintAtShortcut>& f) {
  // Only the shortcut has to be authored; without the other fields the gap is 2 and this node is
  // the hint.
  f.Required("_shortcut", &TutorialHintAtShortcut::_shortcut)
      .Optional("_gap", &TutorialHintAtShortcut::_gap)
      .Optional("_under", &TutorialHintAtShortcut::_under)
      .Optional("_over", &TutorialHintAtShortcut::_over)
      .Optional("_beside", &TutorialHintAtShortcut::_beside);
}

}  // namespace orvik::features::tutorial
