/*
 * Puts sprites on a node's image by name or by list position. The registry and its waiting list
 * are static and shared by the setters: a setter whose name is unknown shows its placeholder and
 * is queued, and a later Add walks the queue and hands over the sprite. The switcher and the
 * binding bypass the registry and ask the sprite search directly. Registry names are matched in
 * lower case, so both sides pass through Lower before they meet.
 */
#include "gui/elements/named_images.h"

#include <algorithm>

#include "gui/sprites/sprite_manager.h"
#include "platform/canvas/image_graphic.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::gui::elements {

namespace {

// Folds ASCII letters only, whatever the locale: 'A' (65) becomes 'a' (97), and bytes outside A to
// Z pass unchanged.
std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return out;
}

bool IsEmptyName(std::string_view name) {
  return name.empty() || Lower(name) == NamedSpriteManager::EmptySpriteName;
}

const platform::Sprite* Search(std::string_view name) {
  return name.empty() ? nullptr : SpriteManager::FindSprite(name, true);
}

}  // namespace

std::map<std::string, const platform::Sprite*, std::less<>>& NamedSpriteManager::Sprites() {
  static std::map<std::string, const platform::Sprite*, std::less<>> sprites;
  return sprites;
}

std::vector<generic::Ref<ImageSetter>>& NamedSpriteManager::Waiting() {
  static std::vector<generic::Ref<ImageSetter>> waiting;
  return waiting;
}

void NamedSpriteManager::Add(std::string_view name, const platform::Sprite* sprite) {
  std::string key = Lower(name);
  Sprites()[key] = sprite;
  // The queue is emptied before the loop because the loop puts setters back into it, and growing
  // the vector being walked would invalidate the iteration. The clear is needed because a
  // moved-from vector has no promised contents.
  auto waiting = std::move(Waiting());
  Waiting().clear();
  for (auto& image : waiting) {
    ImageSetter* setter = image.Get();
    if (!setter) continue;
    if (setter->_spriteName == key)
      Resolve(sprite, image, key);
    else if (!setter->_resolved)
      Waiting().push_back(image);
  }
}

void NamedSpriteManager::Clear() {
  Sprites().clear();
  Waiting().clear();
}

void NamedSpriteManager::ResolveSprite(ImageSetter& image) {
  if (IsEmptyName(image._spriteName)) {
    image.Show(nullptr, true);
    return;
  }
  auto found = Sprites().find(image._spriteName);
  if (found != Sprites().end()) {
    image.Show(found->second, true);
    return;
  }
  // The placeholder counts as unresolved, which keeps the setter in the queue and lets
  // SetSpriteName look up the same name again.
  image.Show(Search(image.Placeholder), false);
  generic::Ref<ImageSetter> ref(&image);
  auto& waiting = Waiting();
  // Dead references are purged at each new wait so that they do not pile up; the search below
  // keeps a setter that fails twice from being queued twice.
  std::erase_if(waiting, [](const generic::Ref<ImageSetter>& r) { return r.Get() == nullptr; });
  if (std::find_if(waiting.begin(), waiting.end(), [&](const auto& r) { return r.Get() == &image; }) ==
      waiting.end())
    waiting.push_back(ref);
}

void NamedSpriteManager::Resolve(const platform::Sprite* sprite, const generic::Ref<ImageSetter>& image,
                                 const std::string& name) {
  ImageSetter* setter = image.Get();
  if (!setter || setter->OwnerNode().IsDestroying() || setter->OwnerNode().Parent() == nullptr) return;
  if (setter->_spriteName != name) return;
  if (!setter->OwnerNode().ActiveInHierarchy() && !setter->SetupInactive) return;
  setter->Show(sprite, true);
}

void ShowSprite(platform::CanvasImage& image, const platform::Sprite* sprite) {
  // A cleared image shows nothing, not the plain box an image without a sprite would draw.
  image.SetEnabled(sprite != nullptr);
  image.SetSprite(sprite);
  image.SetPreserveAspect(true);
  image.SetVerticesDirty();
}

platform::CanvasImage* ImageSetter::Image() const {
  return OwnerNode().GetComponent<platform::CanvasImage>();
}

void ImageSetter::Show(const platform::Sprite* sprite, bool resolved) {
  if (auto* image = Image()) ShowSprite(*image, sprite);
  _resolved = resolved;
}

void ImageSetter::SetSpriteName(std::string_view value) {
  if (IsEmptyName(value)) {
    _spriteName = std::string(NamedSpriteManager::EmptySpriteName);
    Show(nullptr, true);
    return;
  }
  std::string lower = Lower(value);
  if (_resolved && lower == _spriteName) return;
  _spriteName = std::move(lower);
  NamedSpriteManager::ResolveSprite(*this);
}

ImageSetter& ImageSetter::Clean() {
  _spriteName.clear();
  if (auto* image = Image()) ShowSprite(*image, nullptr);
  _resolved = false;
  return *this;
}

void ImageSetter::Awake() {
  if (!_spriteName.empty()) {
    // The layout writes the name straight into the field, so it is replayed through SetSpriteName
    // to be lowered and looked up. Emptying the field first keeps the same-name shortcut from
    // ending the replay early.
    std::string name = std::move(_spriteName);
    _spriteName.clear();
    SetSpriteName(name);
  }
}

void ImageSetter::Describe(platform::Fields<ImageSetter>& f) {
  f.Optional("placeholder", &ImageSetter::Placeholder)
      .Optional("setup-inactive", &ImageSetter::SetupInactive)
      .Optional("sprite-name", &ImageSetter::_spriteName);
}

// With three sprites, 7 becomes index 2; a negative value or an empty list gives -1 and a cleared
// image. The clamp uses the list as it is now, so fill Sprites before setting the index.
void ImageSwitcher::SetIndex(int value) {
  auto* image = OwnerNode().GetComponent<platform::CanvasImage>();
  if (!Sprites.empty() && value >= 0) {
    _index = std::min(value, Count() - 1);
    if (image) ShowSprite(*image, Search(Sprites[static_cast<std::size_t>(_index)]));
  } else {
    _index = -1;
    if (image) ShowSprite(*image, nullptr);
  }
}

ImageSwitcher& ImageSwitcher::Clean() {
  _index = -1;
  if (auto* image = OwnerNode().GetComponent<platform::CanvasImage>()) ShowSprite(*image, nullptr);
  return *this;
}

void ImageSwitcher::Awake() { SetIndex(_index); }

void ImageSwitcher::Describe(platform::Fields<ImageSwitcher>& f) {
  f.Optional("sprites", &ImageSwitcher::Sprites).Optional("index", &ImageSwitcher::_index);
}

void ImgBind::SetSpriteNm(std::string value) {
  auto* image = OwnerNode().GetComponent<platform::CanvasImage>();
  // The search must read the name before the move below empties it. The name is stored even when
  // nothing was found, so it can differ from the picture shown.
  if (const platform::Sprite* sprite = Search(value); sprite && image) ShowSprite(*image, sprite);
  _spriteNm = std::move(value);
  if (image) image->SetVerticesDirty();
}

void ImgBind::Awake() {
  if (!_spriteNm.empty()) SetSpriteNm(_spriteNm);
}

void ImgBind::Describe(platform::Fields<ImgBind>& f) { f.Optional("sprite", &ImgBind::_spriteNm); }

}  // namespace orvik::gui::elements
