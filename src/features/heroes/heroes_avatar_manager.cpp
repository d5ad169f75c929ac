/*
 * Runs one shared playback per avatar name and hands its current frame to each image showing that
 * avatar. SetAvatar and Release keep two maps in step, image to avatar and avatar to images, and
 * these decide whether a playback runs or pauses. A routine started on injection calls Step at a
 * fixed interval to advance the playing ones. Valid names and found frames are gathered on demand
 * and cached.
 */
#include "features/heroes/heroes_avatar_manager.h"

#include <fmt/core.h>

#include "config/battler/battler_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "engine/settings/command_line_provider.h"
#include "framework/core/logger.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/steps.h"
#include "generic/routines/wait.h"
#include "gui/sprites/sprite_manager.h"

namespace orvik::features::heroes {

namespace {

// More frames than any avatar has: the search for an avatar's frames stops here.
constexpr std::size_t MaxFrames = 64;

}  // namespace

void HeroesAvatarManager::OnInjected() {
  // Publishes this manager through the controller's static pointer, which OnDispose takes back.
  ui::HeroesAvatarController::AvatarManagerInstance = this;
  _routine = RoutineExecutor->StartRoutine(Play());
}

void HeroesAvatarManager::OnDispose() {
  // Cleared only while it still points here, so that another manager registered since then stays
  // in place.
  if (ui::HeroesAvatarController::AvatarManagerInstance == this)
    ui::HeroesAvatarController::AvatarManagerInstance = nullptr;
  // Play works on this object's maps, so the routine must not outlive it.
  if (_routine) RoutineExecutor->StopRoutine(_routine);
  _routine.reset();
}

bool HeroesAvatarManager::AvatarsDisabled() const {
  return _disabled || engine::CommandLineProvider::Shared().Check(engine::switches::AnimatedAvatarsDisabled);
}

// The names the heroes and their battle cards give, once the configs have loaded.
void HeroesAvatarManager::CollectNames() const {
  // An empty set is gathered again on the next call, so asking before the configs have entries
  // does no lasting harm. Once any name is in, the set is final.
  if (!_validNames.empty() || AvatarsDisabled()) return;
  for (const auto& hero : HeroesConfig->GetAllHeroes())
    if (hero && hero->AnimatedAvatar && !hero->AnimatedAvatar->empty())
      _validNames.insert(*hero->AnimatedAvatar);
  for (const auto& card : BattlerConfig->GetAllHeroes())
    if (card && !card->Avatar.empty()) _validNames.insert(card->Avatar);
}

bool HeroesAvatarManager::IsValidAvatarName(const std::string& avatar) const {
  if (avatar.empty() || AvatarsDisabled()) return false;
  CollectNames();
  return _validNames.contains(avatar);
}

std::string HeroesAvatarManager::AvatarOfHero(std::int32_t heroId) const {
  auto entry = HeroesConfig->GetHeroEntry(heroId);
  return entry && entry->AnimatedAvatar ? *entry->AnimatedAvatar : std::string();
}

const std::vector<const platform::Sprite*>& HeroesAvatarManager::LoadAvatar(const std::string& avatar) {
  auto found = _frames.find(avatar);
  if (found != _frames.end()) return found->second;
  std::vector<const platform::Sprite*> frames;
  // Frames are numbered from 0 without gaps: with _0, _1 and _3 present the search ends at _2 and
  // the avatar has two frames.
  for (std::size_t k = 0; k < MaxFrames; ++k) {
    const platform::Sprite* sprite = gui::SpriteManager::FindSprite(fmt::format("{}_{}", avatar, k), false,
                                                                    gui::SpriteSearchOrder::Bundles);
    if (sprite == nullptr) break;
    frames.push_back(sprite);
  }
  // A search that found nothing is cached too, so it is not repeated. Scenes keep pointers to
  // these vectors, which std::map leaves in place as others are added.
  return _frames.emplace(avatar, std::move(frames)).first->second;
}

bool HeroesAvatarManager::SetAvatar(ui::IHeroAnimatedAvatar& target, const std::string& avatar) {
  auto shown = _targetToAvatarMap.find(&target);
  // Asking again for the avatar already shown changes nothing and counts as success.
  if (shown != _targetToAvatarMap.end() && shown->second == avatar) return true;
  // The old avatar is let go before the new one is looked up, so if the new one has no frames the
  // image ends with no texture.
  if (shown != _targetToAvatarMap.end()) Release(target, false);
  auto scene = _scenes.find(avatar);
  if (scene == _scenes.end()) {
    const auto& frames = LoadAvatar(avatar);
    // An avatar without frames has to leave here, because the start frame is taken modulo the
    // frame count. For example, the third playback made, with 4 frames, starts at 6 % 4 = 2.
    if (frames.empty()) {
      framework::Logger::LogError("Could not find animated avatar: " + avatar);
      return false;
    }
    // Each new avatar starts a few frames on from the last, so that portraits do not breathe in step.
    Scene made{&frames, (_scenes.size() * 3) % frames.size(), true};
    scene = _scenes.emplace(avatar, made).first;
  } else {
    scene->second.playing = true;
  }
  _targetToAvatarMap[&target] = avatar;
  _assignedAvatars[avatar].insert(&target);
  // The image gets the current frame at once instead of waiting for the next step.
  target.SetTexture((*scene->second.frames)[scene->second.frame]);
  return true;
}

void HeroesAvatarManager::Release(ui::IHeroAnimatedAvatar& target, bool totalRelease) {
  auto shown = _targetToAvatarMap.find(&target);
  if (shown != _targetToAvatarMap.end()) {
    // The name is copied because erasing the map entry destroys the string it refers to.
    const std::string avatar = shown->second;
    _targetToAvatarMap.erase(shown);
    auto& images = _assignedAvatars[avatar];
    // Only the last image to leave affects the playback. A total release drops it, so the next
    // request makes a new one; otherwise it pauses and later resumes from the same frame.
    if (images.erase(&target) > 0 && images.empty()) {
      if (auto scene = _scenes.find(avatar); scene != _scenes.end()) {
        if (totalRelease) {
          _scenes.erase(scene);
        } else {
          scene->second.playing = false;
        }
      }
    }
  }
  // Done for an image that showed no avatar as well.
  target.SetTexture(nullptr);
}

bool HeroesAvatarManager::ScenePlaying(const std::string& avatar) const {
  auto scene = _scenes.find(avatar);
  return scene != _scenes.end() && scene->second.playing;
}

void HeroesAvatarManager::Step() {
  for (auto& [avatar, scene] : _scenes) {
    if (!scene.playing) continue;
    // Wraps at the end: with 4 frames, frame 3 is followed by 0. The size is never zero, as
    // SetAvatar makes no scene without frames.
    scene.frame = (scene.frame + 1) % scene.frames->size();
    const platform::Sprite* frame = (*scene.frames)[scene.frame];
    // A snapshot: an image may let go of its avatar when it is handed a frame.
    const std::set<ui::IHeroAnimatedAvatar*> images = _assignedAvatars[avatar];
    for (ui::IHeroAnimatedAvatar* image : images) image->SetTexture(frame);
  }
}

generic::Steps HeroesAvatarManager::Play() {
  for (;;) {
    // Waiting comes before stepping, so a playback's first frame is not skipped at the start. The
    // loop ends only when the routine is stopped.
    co_yield generic::Wait::Seconds(FrameSeconds);
    Step();
  }
}

}  // namespace orvik::features::heroes
