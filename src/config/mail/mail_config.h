// The fixed catalogue of the letters the game composes itself, found by type and subtype.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "config/mail/mail_entry.h"

namespace orvik::config {

class IMailConfig {
 public:
  virtual ~IMailConfig() = default;
  // The first letter of that type and subtype; null when there is none.
  virtual std::shared_ptr<const MailEntry> GetEntry(MailType mailType, int32_t mailSubtype) const = 0;
};

class MailConfig final : public IMailConfig {
 public:
  static constexpr std::string_view ClosedTitle = "closed_title";
  static constexpr std::string_view ClosedMessage = "closed_message";
  static constexpr std::string_view OpenTitle = "opened_title";
  static constexpr std::string_view OpenMessage = "opened_message";
  static constexpr std::string_view AdditionalMessage = "add_message";
  static constexpr std::string_view PVPReward = "pvp_reward";
  static constexpr std::string_view WeeklyRatingsCompletedPlaceDescription = "RATINGS_COMPLETED_PLACE";
  static constexpr std::string_view WeeklyRatingsCompletedScoreDescription = "RATINGS_COMPLETED_SCORE";

  MailConfig();

  std::shared_ptr<const MailEntry> GetEntry(MailType mailType, int32_t mailSubtype) const override;
  const std::vector<std::shared_ptr<const MailEntry>>& Entries() const { return _mailEntries; }

 private:
  std::vector<std::shared_ptr<const MailEntry>> _mailEntries;
};

}  // namespace orvik::config
