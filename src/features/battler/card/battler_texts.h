#pragma once
// The floating numbers and words that rise from a hit, missed or healed card, the strong state's
// shield, and the return of every running action effect when a battle is cleared.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <glm/vec3.hpp>

#include "battle_engine/enums.h"
#include "features/battler/card/battler_card.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/render/color.h"

namespace orvik::engine {
class IPoolManager;
}
namespace orvik::generic {
class IRoutineExecutor;
}

namespace orvik::features::battler {

class BattlerActionEffect;
class BattlerCardText;

// The text objects taken from the pool and still on screen.
using ShownTexts = std::unordered_set<generic::Ref<platform::Node>>;
// The effect instances handed out per card and not yet given back.
using PoppedEffects =
    std::unordered_map<generic::Ref<BattlerCard>, std::unordered_set<generic::Ref<BattlerActionEffect>>>;

// Where the texts of one scene come from and go to.
struct BattleTextSource {
  const BattlerCardText* Template = nullptr;
  generic::Ref<platform::Node> Root;
  ShownTexts* Shown = nullptr;
  engine::IPoolManager* Pool = nullptr;
};

namespace battler_utils {

inline constexpr platform::Color buffColor = platform::ColorFromBytes(240, 193, 55, 255);
inline constexpr platform::Color debuffColor = platform::ColorFromBytes(126, 3, 140, 255);
inline constexpr platform::Color hitColor = platform::ColorFromBytes(225, 0, 0, 255);
inline constexpr platform::Color cureColor = platform::ColorFromBytes(0, 208, 70, 255);
// The sprite tag drawn after a damage number caused by an effect; none for other effects.
std::optional<std::string> EffectColor(battle_engine::Effect effect);

// The two texts of a hit: the damage and the change of the stack's limit, with its colour.
struct HitTexts {
  std::string First;
  std::string Second;
  platform::Color SecondColor;
};
HitTexts MakeHitTexts(const CardHit& hit);
// The size of a card's texts, in proportion to the card, and where they start: over the card's
// picture, inside its frame, clear of its status marks and its bar.
float TextSize(const BattlerCard& card);
glm::vec3 TextPosition(const BattlerCard& card);

generic::Steps CardHit(BattleTextSource source, generic::Ref<BattlerCard> card, battler::CardHit hit);
generic::Steps CardMiss(BattleTextSource source, generic::Ref<BattlerCard> card);
generic::Steps CardCure(BattleTextSource source, generic::Ref<BattlerCard> card, std::int64_t amount);
generic::Steps CardStrong(generic::Ref<BattlerCard> card, SnapshotType type, std::optional<float> delay);
generic::Steps AddText(BattleTextSource source, std::string text, glm::vec3 position, platform::Color color,
                       float size);
generic::Steps AddTexts(BattleTextSource source, std::string text, std::string secondText,
                        platform::Color color, platform::Color secondColor, glm::vec3 position, float size,
                        float pause);
generic::Steps TextFade(BattleTextSource source, std::string text, glm::vec3 position, platform::Color color,
                        float size);
// Gives every handed-out effect back to the pool and stops every effect player under `root`.
void ReleaseAllEffects(PoppedEffects& effects, generic::IRoutineExecutor& executor,
                       engine::IPoolManager& pool, platform::Node* root);

}  // namespace battler_utils
}  // namespace orvik::features::battler
