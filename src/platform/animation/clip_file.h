#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/outcome.h"

namespace orvik::platform {

class AnimationClip;

// Clips written as XML, one a file:
//
//   <Clip name="coin_pop" wrap="Once">
//     <Curve path="" property="localScale.x" keys="0:0;0.2:1.2;0.3:1"/>
//     <Curve path="Shine" property="alpha" keys="0:0:0:4;0.25:1:0:0"/>
//     <Event time="0.3" function="OnLanded" argument="gold"/>
//   </Clip>
//
// Keys are "time:value" (straight between keys) or "time:value:in:out". A clip without a name takes
// the file's. Errors name the file and line.
Outcome<std::shared_ptr<AnimationClip>> ParseAnimationClip(std::string_view text, const std::string& file);
Outcome<std::shared_ptr<AnimationClip>> LoadAnimationClip(const std::filesystem::path& path);
// Loads and registers every clip under `folder` (such as content/animations); the errors of the
// files that fail, each naming its file.
std::vector<std::string> RegisterAnimationClips(const std::filesystem::path& folder);

}  // namespace orvik::platform
