/*
 * Finds a view's template, makes the live view from it on demand and answers questions about the
 * view before and after that. GetView prefers the live view, then the template reference, then the
 * path, and leaves a new instance initialised but hidden. The queries for type and position read
 * the template and fall back on the placeholder's own fields, so they instantiate nothing.
 */
#include "ui/screens/view_ref.h"

#include "engine/prefabs/prefab_ref.h"
#include "platform/canvas/rect_transform.h"
#include "platform/system/log.h"
#include "platform/templates/fields.h"
#include "platform/templates/instantiate.h"
#include "platform/templates/template_library.h"
#include "ui/screens/screen_manager.h"

namespace orvik::ui {

namespace {
generic::Ref<platform::TemplateLibrary> g_library;

}  // namespace

void ViewRef::FillPlaceholder(platform::Node& instance) {
  // Along the axes it stretches, the view fills the placeholder; a side screen keeps its width.
  platform::RectTransform* rect = platform::RectTransform::Find(instance);
  // The size delta is what the rect adds to the span of its anchors, so zero on a stretched axis
  // fills that span exactly. With anchors 0 to 1 across and 0.5 to 0.5 down, a delta of (-40, 300)
  // becomes (0, 300).
  if (!rect) return;
  glm::vec2 delta = rect->SizeDelta();
  if (rect->AnchorMin().x != rect->AnchorMax().x) delta.x = 0;
  if (rect->AnchorMin().y != rect->AnchorMax().y) delta.y = 0;
  rect->SetSizeDelta(delta);
}

const platform::Node* ViewRef::LoadTemplate(const std::string& path) {
  if (path.empty()) return nullptr;
  // The bundles are asked with the ending and the library without it: "shop" and "shop.xml" both
  // look for "shop.xml" first and then for "shop".
  std::string bundlePath = path.ends_with(".xml") ? path : path + ".xml";
  if (const platform::Node* found = engine::PrefabRef::GetPrefab(bundlePath)) return found;
  platform::TemplateLibrary* library = g_library.Get();
  std::string name = path.ends_with(".xml") ? path.substr(0, path.size() - 4) : path;
  if (!library || !platform::TemplateLibrary::IsValidName(name)) return nullptr;
  try {
    return &library->Get(name);
  } catch (const std::exception& error) {
    platform::LogError(std::string("[ViewRef] ") + error.what());
    return nullptr;
  }
}

void ViewRef::SetTemplateLibrary(platform::TemplateLibrary* library) {
  g_library = generic::Ref<platform::TemplateLibrary>(library);
}

platform::TemplateLibrary* ViewRef::TemplateLibraryInUse() { return g_library.Get(); }

const BaseView* ViewRef::Template() const {
  if (!_view) return nullptr;
  try {
    return _view.Prototype().GetComponent<BaseView>();
  } catch (const std::exception&) {
    // A reference that cannot be resolved counts as no template here, without a log line; GetView
    // logs it when the view is really needed.
    return nullptr;
  }
}

ViewType ViewRef::GetViewType() const {
  const BaseView* view = Template();
  return view ? view->GetViewType() : _viewType;
}

ViewPosition ViewRef::GetViewPosition() const {
  const BaseView* view = Template();
  return view ? view->GetViewPosition() : _viewPosition;
}

bool ViewRef::IsActive() const {
  const BaseView* view = _obj.Get();
  return view && view->IsActive();
}

bool ViewRef::IsInitialized() const {
  const BaseView* view = _obj.Get();
  return view && view->Initialized();
}

void ViewRef::SetData(BaseView& view) {
  _obj = generic::Ref<BaseView>(&view);
  _viewType = view.GetViewType();
  _viewPosition = view.GetViewPosition();
}

// Tests for a BaseView on the template as GetView does, so a template without one counts as not
// loadable.
bool ViewRef::CanLoad() const {
  if (_obj || Template()) return true;
  const platform::Node* prototype = LoadTemplate(_viewPath);
  return prototype && prototype->GetComponent<BaseView>();
}

BaseView* ViewRef::GetView() {
  if (BaseView* live = _obj.Get()) return live;
  const platform::Node* prototype = nullptr;
  if (_view) {
    try {
      prototype = &_view.Prototype();
    } catch (const std::exception& error) {
      platform::LogError(std::string("[ViewRef] ") + error.what());
    }
  }
  if (!prototype) prototype = LoadTemplate(_viewPath);
  if (!prototype || !prototype->GetComponent<BaseView>()) return nullptr;

  platform::Node* slot = _slot.Get();
  platform::Node& instance = platform::Instantiate(*prototype, slot ? slot : &OwnerNode());
  BaseView* view = instance.GetComponent<BaseView>();
  // Set before Initialize, so that a call to GetView from within it gets this instance and does
  // not make a second one.
  _obj = generic::Ref<BaseView>(view);
  FillPlaceholder(instance);
  ScreenManager::RegisterCanvas(OwnerNode(), _order);
  view->Initialize();
  // A view made on demand waits hidden until it is shown. Counted as shown from the start, a view
  // asked for before its opening would have that opening find it open already: it would stand on
  // screen as its template left it, its mediator never bound.
  instance.SetActive(false);
  view->SetIsActive(false);
  return view;
}

void ViewRef::Start() { ScreenManager::RegisterCanvas(OwnerNode(), _order); }

bool ViewRef::HasPanelSlot() const {
  platform::Node* slot = _slot.Get();
  if (slot == nullptr) return false;
  const auto& rect = platform::RectTransform::Of(*slot);
  // Only the width counts: anchors from 0 to 1 across give false whatever the height, while 0.3 to
  // 1 gives true.
  return rect.AnchorMin().x > 0 || rect.AnchorMax().x < 1;
}

void ViewRef::Describe(platform::Fields<ViewRef>& f) {
  f.Optional("view", &ViewRef::_view)
      .Optional("viewPath", &ViewRef::_viewPath)
      .Optional("viewType", &ViewRef::_viewType)
      .Optional("viewPosition", &ViewRef::_viewPosition)
      .Optional("order", &ViewRef::_order)
      .Optional("slot", &ViewRef::_slot)
      .Optional("overTheGame", &ViewRef::_overTheGame);
}

}  // namespace orvik::ui
