#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "generic/enums/enums.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"

namespace orvik::config {
enum class QuestType : std::int32_t;
}  // namespace orvik::config

namespace orvik::model {

// Where a quest stands; Failed is only ever set by the server.
ORVIK_ENUM(QuestState, std::int32_t, Active = 1, Unlooted = 2, Failed = 9, Finalized = 10)

// One quest instance as the server keeps it.
class IQuestData {
 public:
  virtual ~IQuestData() = default;
  virtual std::int32_t ConfigId() const = 0;
  virtual std::int32_t Progress() const = 0;
  virtual QuestState State() const = 0;
  virtual generic::DateTime CreatedAt() const = 0;
  virtual void Complete() = 0;
  // Takes what it should of a server record of the given kind; true when the record changed as seen.
  virtual bool Restore(const IQuestData& incoming, config::QuestType type) = 0;
};

// The daily-tasks record: the cycle's end, the price of skipping it and the points already rewarded.
class IEverydayQuestData : public virtual IQuestData {
 public:
  virtual generic::DateTime ExpiresAt() const = 0;
  virtual std::int32_t SkipPrice() const = 0;
  virtual void UpdateLocal(std::int32_t progress) = 0;
};

// The newbie record: the count of finished newbie quests towards the final reward.
class INewbiqQuestData : public virtual IQuestData {
 public:
  virtual void UpdateLocal(std::int32_t progress) = 0;
};

// The plain quest record, read from one object of a "quests" list.
class QuestData : public virtual IQuestData {
 public:
  static constexpr std::int32_t EverydayConfigId = 1;
  static constexpr std::int32_t NewbiqConfigId = 2;

  QuestData() = default;

  std::string Id;
  generic::DateTime Created = generic::DateTime::MaxValue();
  std::int32_t CurrentProgress = 0;
  QuestState CurrentState{};
  // A change made here that a server list must not overwrite.
  bool LocalChanged = false;

  // The daily or newbie record for their config ids, else a plain one.
  static std::shared_ptr<QuestData> Parse(const generic::Json& dict);
  // Elements that are not objects are skipped; a value that is not a list gives nothing.
  static std::map<std::string, std::shared_ptr<QuestData>> ParseList(const generic::Json& list);

  std::int32_t ConfigId() const override { return _configId; }
  std::int32_t Progress() const override { return CurrentProgress; }
  QuestState State() const override { return CurrentState; }
  generic::DateTime CreatedAt() const override { return Created; }
  // Finalized, and shielded from server lists until the server drops the quest.
  void Complete() override {
    CurrentState = QuestState::Finalized;
    LocalChanged = true;
  }
  bool Restore(const IQuestData& incoming, config::QuestType type) override;
  // "[config:progress:state]".
  std::string ToString() const;

 protected:
  explicit QuestData(std::int32_t configId) : _configId(configId) {}

 private:
  std::int32_t _configId = 0;
};

// The daily-tasks record.
class EverydayQuestData final : public QuestData, public IEverydayQuestData {
 public:
  EverydayQuestData() : QuestData(EverydayConfigId) {}

  generic::DateTime Expires = generic::DateTime::MaxValue();
  std::int32_t Skip = 0;

  generic::DateTime ExpiresAt() const override { return Expires; }
  std::int32_t SkipPrice() const override { return Skip; }
  void UpdateLocal(std::int32_t progress) override;
  // The daily record is never completed by hand.
  void Complete() override {}
  bool Restore(const IQuestData& incoming, config::QuestType type) override;
};

// The newbie record.
class NewbiqQuestData final : public QuestData, public INewbiqQuestData {
 public:
  NewbiqQuestData() : QuestData(NewbiqConfigId) {}

  void UpdateLocal(std::int32_t progress) override;
  bool Restore(const IQuestData& incoming, config::QuestType type) override;
};

}  // namespace orvik::model
