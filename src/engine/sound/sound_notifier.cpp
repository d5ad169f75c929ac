/*
 * Filters sound requests, renames their group through the loaded scheme and dispatches what
 * remains to the listeners. The scheme and the event are shared by the whole process.
 */
#include "engine/sound/sound_notifier.h"

namespace orvik::engine {
namespace {

std::optional<std::map<std::string, std::string, std::less<>>>& Scheme() {
  static std::optional<std::map<std::string, std::string, std::less<>>> scheme;
  return scheme;
}

}  // namespace

generic::Enevt<PlaySoundArgs>& SoundNotifier::PlaySound() {
  static generic::Enevt<PlaySoundArgs> event;
  return event;
}

void SoundNotifier::SetSoundScheme(std::optional<std::map<std::string, std::string, std::less<>>> scheme) {
  Scheme() = std::move(scheme);
}

bool SoundNotifier::Play(PlaySoundArgs args, bool useSoundScheme) {
  if (!PlaySound().Any() || args.GroupKey.empty()) return false;
  if (useSoundScheme) {
    if (!Scheme()) return false;
    // A group that the scheme does not list keeps its own name.
    if (auto found = Scheme()->find(args.GroupKey); found != Scheme()->end()) args.ChangeGroup(found->second);
  }
  // Tested after the renaming, so a scheme can silence a group by mapping it to "$empty".
  if (args.GroupKey == "$empty") return false;
  PlaySound().Dispatch(args);
  return true;
}

}  // namespace orvik::engine
