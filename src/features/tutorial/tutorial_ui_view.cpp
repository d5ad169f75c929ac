/*
 * Shows the authored visuals of one tutorial step at a time and passes the player's answers on as
 * UI events. The view indexes its node tree once, by lower-cased names on three levels, and then
 * switches nodes on and off through that index. The mediator asks it for a step, then searches the
 * whole scene tree for tags that tell listeners which buttons to hide. A dialog's confirmation
 * takes the opposite path: it climbs the node tree to the view, whose event reaches the mediator,
 * which notifies the rest of the game.
 */
#include "features/tutorial/tutorial_ui_view.h"

#include <cctype>

#include "model/events/ui_events.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/system/log.h"
#include "platform/templates/fields.h"

namespace orvik::features::tutorial {

namespace {

// std::tolower is undefined for negative arguments, and a plain char may be negative for non-ASCII
// bytes, hence the cast to unsigned char first.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Whether an active node of the tree carries the tag.
bool AnyActiveTagged(const platform::Node& root, std::string_view tag) {
  // An inactive node ends the search of its whole branch, since nothing below it can be active in
  // the hierarchy.
  if (!root.ActiveInHierarchy()) return false;
  if (root.Tag() == tag) return true;
  for (std::size_t i = 0; i < root.ChildCount(); ++i)
    if (AnyActiveTagged(root.Child(i), tag)) return true;
  return false;
}

}  // namespace

void SendTutorialPopupClosed(platform::Node& from) {
  // The search begins at the sending node itself and stops at the first receiver, so an outer one
  // does not hear the same confirmation.
  for (platform::Node* node = &from; node != nullptr; node = node->Parent()) {
    if (auto* receiver = node->GetComponent<ITutorialPopupReceiver>()) {
      receiver->OnTutorialPopupClosedMessage();
      return;
    }
  }
  platform::LogError("[TutorialTemplateSelector] No receiver of the tutorial dialog's confirmation above " +
                     from.Path());
}

void TutorialUIView::Init() {
  _cachedTemplates.clear();
  platform::Node& view = OwnerNode();
  for (std::size_t g = 0; g < view.ChildCount(); ++g) {
    platform::Node& global = view.Child(g);
    const std::string globalName = Lower(global.Name());
    // The prefix may stand anywhere in the name, but the whole lower-cased name becomes the key:
    // "GlobalStage2" is stored as "globalstage2".
    if (!Contains(globalName, GlobalStagePrefix)) continue;
    auto& stages = _cachedTemplates[globalName];
    for (std::size_t s = 0; s < global.ChildCount(); ++s) {
      platform::Node& stage = global.Child(s);
      const std::string stageName = Lower(stage.Name());
      if (Contains(stageName, StagePrefix)) {
        auto& substages = stages[stageName];
        for (std::size_t k = 0; k < stage.ChildCount(); ++k) {
          platform::Node& substage = stage.Child(k);
          const std::string substageName = Lower(substage.Name());
          if (Contains(substageName, SubstagePrefix)) substages[substageName] = &substage;
        }
      }
      // Every child of a global stage is switched off, whether or not its name matched. Substages
      // keep their authored state until ShowStage sets it.
      stage.SetActive(false);
    }
    global.SetActive(false);
  }
  if (auto* text = _currentStageText.Get()) text->OwnerNode().SetActive(false);
  _inited = true;
}

bool TutorialUIView::ShowStage(std::int32_t globalStage, std::int32_t stage, std::int32_t substage) {
  if (!_inited) Init();
  // Hiding comes before the lookups, so a request for a step that is not authored still leaves the
  // previous one hidden.
  HideCurrentStage();
  auto global = _cachedTemplates.find(GlobalStagePrefix + std::to_string(globalStage));
  if (global == _cachedTemplates.end()) return false;
  auto found = global->second.find(StagePrefix + std::to_string(stage));
  if (found == global->second.end()) return false;
  const std::string asked = SubstagePrefix + std::to_string(substage);
  if (!found->second.contains(asked)) return false;
  // For (1, 2, 3) this walks the substages of "globalstage1", "stage2" and leaves only "substage3"
  // on. The siblings must be switched off here because Init left their own flags alone. Both
  // parents are switched on, as Init had turned them off.
  for (auto& [name, node] : found->second) {
    platform::Node* step = node.Get();
    if (step == nullptr) continue;
    if (platform::Node* stageNode = step->Parent()) {
      stageNode->SetActive(true);
      if (platform::Node* globalNode = stageNode->Parent()) globalNode->SetActive(true);
    }
    step->SetActive(name == asked);
    if (name == asked) _activeStageAndSubstage = step;
  }
  return true;
}

void TutorialUIView::HideCurrentStage() {
  if (platform::Node* step = _activeStageAndSubstage.Get()) step->SetActive(false);
  _activeStageAndSubstage = nullptr;
}

void TutorialUIView::Describe(platform::Fields<TutorialUIView>& f) {
  f.Optional("_currentStageText", &TutorialUIView::_currentStageText)
      .Method("OnTutorialPopupClosed", &TutorialUIView::OnTutorialPopupClosed)
      .Method("OnTutorialScreenClicked", &TutorialUIView::OnTutorialScreenClicked);
}

void TutorialUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  // A repeated initialisation must not double the handlers.
  Please(false);
  Please(true);
}

void TutorialUIMediator::Remove() {
  // Unsubscribing comes first because Please reaches the events through View and does nothing
  // without one.
  Please(false);
  RemoveView();
}

void TutorialUIMediator::Please(bool subscribe) {
  if (!View) return;
  View->TutorialPopupClosed.Please(subscribe, this, &TutorialUIMediator::OnPopupClosed);
  View->TutorialScreenClicked.Please(subscribe, this, &TutorialUIMediator::OnScreenClicked);
}

void TutorialUIMediator::OnPopupClosed() { UINotifier->Notify<model::UIEvents::TutorialPopupClosed>(); }

void TutorialUIMediator::OnScreenClicked() { UINotifier->Notify<model::UIEvents::TutorialScreenClicked>(); }

bool TutorialUIMediator::ShowStageUI(std::int32_t globalStage, std::int32_t stage, std::int32_t substage) {
  if (!View || !View->ShowStage(globalStage, stage, substage)) return false;
  // The tags are read after the step is switched on, so that its own tags count too.
  const platform::Node& root = View->OwnerNode().Root();
  const bool both = AnyActiveTagged(root, HidesBothTag);
  const bool left = AnyActiveTagged(root, HidesLeftTag);
  const bool right = AnyActiveTagged(root, HidesRightTag);
  // The flags are left, then right: a left tag alone sends (true, false), and the tag for both
  // sends (true, true).
  UINotifier->Notify<model::UIEvents::TutorialStageShown>(both || left, both || right);
  return true;
}

void TutorialUIMediator::HideStageUI() {
  if (View) View->HideCurrentStage();
}

}  // namespace orvik::features::tutorial
