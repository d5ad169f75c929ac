#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "generic/enums/enums.h"
#include "generic/events/enevt.h"

namespace orvik::engine {

ORVIK_ENUM(SoundPlayRule, std::int32_t, None = 0, Unconditional = 1, StopAnotherAndPlay = 2, PlayIfReady = 3,
           ViaPoolIfReady = 4, ViaPoolStopOldest = 5)
ORVIK_ENUM(SoundSetting, std::int32_t, None = 0, Clicker = 1, Autochess = 2, Battler = 4, UI = 8, ALL = 15)
ORVIK_ENUM(SoundType, std::int32_t, None = 0, ClickerMobSound = 1, Ambient = 2)

// One request to play a sound group.
struct PlaySoundArgs {
  std::string GroupKey;
  SoundPlayRule Rule = SoundPlayRule::None;
  SoundSetting Setting = SoundSetting::None;
  SoundType SType = SoundType::None;

  void ChangeGroup(std::string group) { GroupKey = std::move(group); }
};

// Where sound requests go: the sound controller listens, anyone may ask.
class SoundNotifier {
 public:
  // False when nobody listens, the group is missing or "$empty", or a scheme is asked for but none
  // is loaded; with `useSoundScheme` the scheme's entry for the group replaces it.
  static bool Play(PlaySoundArgs args, bool useSoundScheme);
  // Group to group; none unloads it.
  static void SetSoundScheme(std::optional<std::map<std::string, std::string, std::less<>>> scheme);

  static generic::Enevt<PlaySoundArgs>& PlaySound();
};

}  // namespace orvik::engine
