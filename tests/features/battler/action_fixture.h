#pragma once
// Effect templates and cards with actions, for the action tests: every effect "taken" for a card is
// the template's own component, and the takes are counted.

#include <map>
#include <memory>
#include <vector>

#include "card_fixture.h"
#include "features/battler/actions/attack_action.h"
#include "features/battler/actions/test_action.h"
#include "features/battler/effects/action_effect.h"
#include "features/battler/install.h"

namespace orvik::features::battler::testing {

struct ActionWorld : CardWorld {
  std::vector<const platform::Node*> taken;
  platform::Node* prototypes = nullptr;

  ActionWorld() {
    InstallCardActionFinders();
    prototypes = &scene->CreateRoot("Prototypes");
  }

  EffectTemplate Effect(float duration, bool releaseAfterDuration = true) {
    platform::Node& node = prototypes->AddChild("Effect");
    auto& effect = node.AddComponent<BattlerActionSingleEffect>();
    effect._duration = duration;
    effect._releaseAfterDuration = releaseAfterDuration;
    effect.IsActivated = true;
    return EffectTemplate::Of(node);
  }

  // A card with an attack action and a test action, its effects taken from the templates.
  BattlerCard& ActingCard(std::int32_t id) {
    BattlerCard& card = MakeCardWithActions(id);
    card.GetEffectInstanceFunc = [this](const EffectTemplate& t) {
      taken.push_back(t.Prototype());
      auto* effect = t.Prototype() != nullptr ? t.Prototype()->GetComponent<BattlerActionEffect>() : nullptr;
      return generic::Ref<BattlerActionEffect>(const_cast<BattlerActionEffect*>(effect));
    };
    return card;
  }

  BattlerCard& MakeCardWithActions(std::int32_t id) {
    // The actions go on the card's node before it is initialised, as the template places them.
    platform::Node& holder = scene->CreateRoot("ActionsFor" + std::to_string(id));
    holder.AddComponent<BattlerCardAttackAction>();
    holder.AddComponent<BattlerCardTestAction>();
    BattlerCard& card = MakeCard(id, 3, false);
    holder.SetParent(&card.OwnerNode(), false);
    card.Initialize(id);
    return card;
  }

  // Runs a routine frame by frame, at most `frames`, and says how many it took.
  int RunFrames(generic::Steps body, int frames = 1000, double seconds = 0.05) {
    auto routine = generic::Routine::Run(std::move(body));
    int count = 0;
    while (!routine->IsFinished() && count < frames) {
      Frame(seconds);
      routine->MoveNext();
      ++count;
    }
    return count;
  }
};

}  // namespace orvik::features::battler::testing
