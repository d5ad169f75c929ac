#pragma once
// A round of the battle log: its ordered contents (a card's turn with its ability results, a group
// of simple attacks, a change of deck bonuses), and the snapshot from which a replay may start.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "battle_engine/ability_results.h"

namespace orvik::battle_engine {

class RoundSnapshot;

// The state of one deck bonus.
struct BonusData {
  int32_t Id = 0;
  std::optional<int32_t> Deck;
  BonusState State = BonusState::None;
  int32_t Progress = 0;

  BonusData() = default;
  BonusData(int32_t id, std::optional<int32_t> deck, BonusState state, int32_t progress)
      : Id(id), Deck(deck), State(state), Progress(progress) {}

  // Positional: id, deck (null for none), state, progress; fewer than four elements give an empty one.
  static BonusData Deserialize(const Json::Array& list);
  Json Serialize() const;
  bool operator==(const BonusData&) const = default;
};

// What a bonus change did to one card.
struct BonusDelta {
  int32_t Position = -1;
  CardStatusMask Status = CardStatusMask::None;
  std::optional<StatMap> Stats;
  int64_t Hp = 0;

  static BonusDelta Deserialize(const Json& dict);
  Json Serialize() const;
};

// Base of the contents of a round.
class AbstractRoundContent {
 public:
  virtual ~AbstractRoundContent() = default;
  virtual ContentType Type() const = 0;
  // The content as the round reader reads it back.
  virtual Json ToDict() const = 0;

  int32_t Index() const { return _index; }
  void SetIndex(int32_t index) { _index = index; }
  std::shared_ptr<RoundSnapshot> Snapshot;

  // The closing step of every content reader: the content-type guard, then "ind".
  static void FromDict(AbstractRoundContent& content, const Json& dict);

 protected:
  Json BeginDict() const;

 private:
  int32_t _index = -1;
};

using IRoundContent = AbstractRoundContent;
using RoundContentPtr = std::shared_ptr<AbstractRoundContent>;

// One card's turn with the ability results it produced, in log order.
class AttackResult final : public AbstractRoundContent {
 public:
  AttackResult(int32_t sourceCardID, AbilityResultList abilityResults)
      : SourceCardID(sourceCardID), AbilityResults(std::move(abilityResults)) {}

  ContentType Type() const override { return ContentType::AttackResult; }
  Json ToDict() const override;
  static std::shared_ptr<AttackResult> FromDict(const Json& dict);
  // A copy with the same source card, index and snapshot and the results `packer` makes of these.
  std::shared_ptr<AttackResult> Clone(
      const std::function<AbilityResultList(const AbilityResultList&)>& packer) const;

  int32_t SourceCardID;
  AbilityResultList AbilityResults;
};

// Simple physical attacks made together by several cards; an entry is empty where the log held
// a result of another kind.
class SimpleGroupResult final : public AbstractRoundContent {
 public:
  SimpleGroupResult(std::vector<int32_t> attackers,
                    std::vector<std::shared_ptr<PhysicalAttackResult>> attacks)
      : Attackers(std::move(attackers)), Attacks(std::move(attacks)) {}

  ContentType Type() const override { return ContentType::SimpleGroupResult; }
  Json ToDict() const override;
  static std::shared_ptr<SimpleGroupResult> FromDict(const Json& dict);

  std::vector<int32_t> Attackers;
  std::vector<std::shared_ptr<PhysicalAttackResult>> Attacks;
};

// Consecutive single attacks on one target, grouped for playback; never read from a log.
class AttackGroupResult final : public AbstractRoundContent {
 public:
  AttackGroupResult(std::vector<int32_t> attackers, AbilityResultList attacks)
      : Attackers(std::move(attackers)), Attacks(std::move(attacks)) {}

  ContentType Type() const override { return ContentType::AttackGroupResult; }
  Json ToDict() const override;

  std::vector<int32_t> Attackers;
  AbilityResultList Attacks;
};

// A change of the deck bonuses and what it did to cards.
class BonusResult final : public AbstractRoundContent {
 public:
  BonusResult(std::vector<BonusData> datas, std::vector<BonusDelta> deltas)
      : Datas(std::move(datas)), Deltas(std::move(deltas)) {}

  ContentType Type() const override { return ContentType::BonusResult; }
  Json ToDict() const override;
  static std::shared_ptr<BonusResult> FromDict(const Json& dict);

  std::vector<BonusData> Datas;
  std::vector<BonusDelta> Deltas;
};

// One round: its contents, each indexed by its position.
class RoundResult {
 public:
  // Takes the contents and sets each one's index (and its snapshot's) to its position.
  explicit RoundResult(std::vector<RoundContentPtr> contents);

  const std::vector<RoundContentPtr>& Contents() const { return _contents; }
  const std::vector<RoundContentPtr>& AbstractContents() const { return _contents; }

  static RoundResult FromDict(const Json& dict);
  Json ToDict() const;

 private:
  static RoundContentPtr Parse(const Json& dict);
  std::vector<RoundContentPtr> _contents;
};

// The state at a point of the battle: both decks as raw card dictionaries and the bonus states.
class RoundSnapshot {
 public:
  using Deck = std::vector<std::optional<Json>>;

  explicit RoundSnapshot(std::vector<Deck> decks) : _decks(std::move(decks)) {}
  RoundSnapshot(std::vector<Deck> decks, const std::vector<BonusData>& datas)
      : RoundSnapshot(std::move(decks)) {
    AddBonusData(datas);
  }

  int32_t Index() const { return _index; }
  void SetIndex(int32_t index) { _index = index; }
  int32_t Round = -1;
  const std::vector<Deck>& Decks() const { return _decks; }
  const std::vector<BonusData>& Datas() const { return _datas; }
  void AddBonusData(const std::vector<BonusData>& datas) {
    _datas.insert(_datas.end(), datas.begin(), datas.end());
  }

  static std::shared_ptr<RoundSnapshot> FromDict(const Json& dict);
  Json ToDict() const;

 private:
  int32_t _index = -1;
  std::vector<Deck> _decks;
  std::vector<BonusData> _datas;
};

}  // namespace orvik::battle_engine
