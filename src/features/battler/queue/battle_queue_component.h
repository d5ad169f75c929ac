// The row of cards that wait for their turn on one side of a realm battle: their portraits, how many
// wait in all, the add button, and the moves as cards leave for the field, come back or a new step
// brings a new queue. It shows what it is given; the battle client decides who waits.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "model/battler/battler_party_card_data.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::platform {
class Animation;
class Button;
class Label;
class Node;
class RectTransform;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::features::heroes {
class BattlerDeckHeroPortraitItem;
}

namespace orvik::features::battler {

class BattleQueueComponent final : public platform::Component {
 public:
  // One slot of the row; index 0 stands nearest to the field.
  struct Card {
    generic::Ref<platform::Animation> a;
    generic::Ref<heroes::BattlerDeckHeroPortraitItem> c;
    std::int32_t i = 0;
    std::optional<model::BattlerPartyCardData> d;
    generic::Ref<platform::RectTransform> t;
  };

  // Wired in the layout.
  platform::TemplateRef _cardTemplate;
  std::int32_t _capacity = 8;
  generic::Ref<platform::Label> _counter;
  generic::Ref<platform::Node> _cardsRoot;
  float _dist = 160;
  generic::Ref<platform::Button> _addButton;
  generic::Ref<platform::Node> _addRoot;
  std::string _addingAnimation = "QueuedCardAdding";
  std::string _removingAnimation = "QueuedCardRemoving";
  std::string _enteringAnimation = "QueuedCardEntering";
  std::string _idlingAnimation = "QueuedCardIdling";
  std::string _mirrorAnimationKey = "M";
  bool _mirrored = false;

  const std::vector<Card>& Cards() const { return _cards; }
  // The clip names in use: adding, removing, entering, idling, with the mirror key when mirrored.
  const std::vector<std::string>& States() const { return _states; }
  std::int32_t Count() const { return _count; }

  // Initialises once, then poses every slot idle and empties it.
  void Prepare(std::function<bool()> skipEffectsFunc);
  void SetupCount(std::int32_t count);
  // The add button and its root show exactly when `add` is set; `info` hears the tapped card's id.
  void SetupActions(std::function<void()> add, std::function<void(std::int32_t)> info);
  // Fills one slot, or empties it without data; an index outside the slots changes nothing.
  void SetupCard(std::int32_t index, const std::optional<model::BattlerPartyCardData>& data);

  generic::Steps UpdateCards(std::vector<model::BattlerPartyCardData> datas);
  generic::Steps EnterCards(std::vector<std::int32_t> ids);
  generic::Steps ReturnToQueue(model::BattlerPartyCardData card);
  generic::Steps PlayCardAnimation(std::int32_t index, std::string state);
  void SampleCardAnimation(std::int32_t index, const std::string& state);
  generic::Steps WaitCards();
  generic::Steps SlideCards(float velocity);

  static void Describe(platform::Fields<BattleQueueComponent>& f);

 private:
  void Init();
  bool SkipEffects() const { return _skipEffects && _skipEffects(); }
  std::string Mirrored(const std::string& state) const;
  Card* At(std::int32_t index);
  std::int32_t Slots() const { return static_cast<std::int32_t>(_cards.size()); }
  void Relayout(const std::vector<model::BattlerPartyCardData>& datas);
  void OnAddClick();
  void OnCardClick(std::int32_t id);

  std::vector<Card> _cards;
  std::vector<std::string> _states;
  bool _inited = false;
  std::int32_t _count = 0;
  std::function<void()> _onClickAction;
  std::function<void(std::int32_t)> _onQueueAction;
  std::function<bool()> _skipEffects;
};

}  // namespace orvik::features::battler
