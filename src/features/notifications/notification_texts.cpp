/*
 * Chooses a localisation key by notification type and fills the text behind it with the caller's
 * arguments. GetTitle and GetMessage check the type first, then pull what they need out of the
 * argument list by position through small helpers that tolerate a missing or differently typed
 * value. Texts with placeholders go through Fmt, which looks up the key and hands the text to
 * Fill; plain ones come straight from Get. The meaning of each position is an agreement with the
 * factories that build the list, so both sides have to change together.
 */
#include "features/notifications/notification_texts.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <stdexcept>

#include "generic/numbers/big_number.h"
#include "generic/random/random.h"
#include "localization/localization_interface.h"
#include "platform/system/log.h"

namespace orvik::features::notifications {

using model::NotificationType;

namespace {

void CheckType(NotificationType type) {
  const auto value = static_cast<std::int32_t>(type);
  // Test is the upper bound, so an enumerator placed after it would be refused here until this
  // line changes.
  if (value < 0 || value > static_cast<std::int32_t>(NotificationType::Test))
    throw std::out_of_range("type: " + std::to_string(value) + " is not a notification type");
}

// Turns an argument into plain text without any lookup; Name builds on it when the text is itself
// a key.
std::string ToText(const NotificationArg& arg) {
  // std::visit needs an overload for every alternative of NotificationArg, so a type added to the
  // variant has to get one here too.
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(std::int32_t value) const { return std::to_string(value); }
    std::string operator()(bool value) const { return value ? "True" : "False"; }
    std::string operator()(const generic::Quad& value) const { return value.ToString(); }
  };
  return std::visit(Visitor{}, arg);
}

// Makes arguments optional: an index past the end gives null instead of an invalid access. The
// pointer leads into the caller's vector and holds only as long as that vector is unchanged.
const NotificationArg* At(const NotificationArgs& args, std::size_t index) {
  return index < args.size() ? &args[index] : nullptr;
}

// True only for a bool that is present and set. A missing argument or a number, even 1, counts as
// false.
bool FlagAt(const NotificationArgs& args, std::size_t index) {
  const NotificationArg* arg = At(args, index);
  return arg != nullptr && std::holds_alternative<bool>(*arg) && std::get<bool>(*arg);
}

// Undoes the cast to a number that the factory makes when it puts the daily boss state first in
// the list. Without a number there, the state is taken as Created.
model::DailyBossData::Satte StateAt(const NotificationArgs& args) {
  const NotificationArg* arg = At(args, 0);
  if (arg == nullptr || !std::holds_alternative<std::int32_t>(*arg))
    return model::DailyBossData::Satte::Created;
  return static_cast<model::DailyBossData::Satte>(std::get<std::int32_t>(*arg));
}

}  // namespace

std::string LocalNotificationsLocalization::Fill(const std::string& text,
                                                 const std::vector<std::string>& values) {
  // The number of values is known only at run time, which fmt's ordinary argument packs cannot
  // express, so they are gathered in a dynamic store.
  fmt::dynamic_format_arg_store<fmt::format_context> store;
  for (const std::string& value : values) store.push_back(value);
  try {
    // Surplus values do no harm, but a placeholder without a value throws: "{0} at {1}" with one
    // value ends in the handler below. Braces inside a value are not read as placeholders.
    return fmt::vformat(text, store);
  } catch (const fmt::format_error& error) {
    platform::LogWarning("[LocalNotificationsLocalization] Can't format '" + text + "': " + error.what());
    return text;
  }
}

// Returns the text unformatted, so a placeholder in it would reach the player as written. A text
// that gains one has to be fetched with Fmt.
std::string LocalNotificationsLocalization::Get(const std::string& key) const {
  return Localization->Get(key);
}

// The argument is a key and not the finished name, so it goes through the localisation once more.
// Numbers such as a level must use ToText instead, or they would be looked up as keys.
std::string LocalNotificationsLocalization::Name(const NotificationArgs& args, std::size_t index) const {
  const NotificationArg* arg = At(args, index);
  if (arg == nullptr || std::holds_alternative<std::monostate>(*arg)) return {};
  return Get(ToText(*arg));
}

std::string LocalNotificationsLocalization::GetTitle(NotificationType type, const NotificationArgs& args) {
  CheckType(type);
  switch (type) {
    case NotificationType::Gold:
      return Get("LOCAL_NOTIFICATION_GOLD_TITLE_ANDROID");
    case NotificationType::Achievement:
      return Get("LOCAL_NOTIFICATIONS_ACHIEVEMENT_UNLOCKED_TITLE_ANDROID");
    case NotificationType::CanPurchaseHero:
      return Fmt("LOCAL_NOTIFICATONS_PURCHASE_HERO_TITLE_ANDROID", {Name(args, 0)});
    case NotificationType::CanUpgradeHeroTo200:
      return Fmt("LOCAL_NOTIFICATIONS_UPGRADE_200_TITLE_ANDROID", {Name(args, 0)});
    case NotificationType::CanUpgradeHeroTo1000:
      return Fmt("LOCAL_NOTIFICATIONS_UPGRADE_1000_TITLE_ANDROID", {Name(args, 0)});
    case NotificationType::CanUpgradeHero25LevelsAfter1000:
      return Fmt("LOCAL_NOTIFICATONS_UPGRADE_25_TITLE_ANDROID", {Name(args, 0)});
    case NotificationType::OverTime:
      // No flag counts as false and so gives the RETENTION30 title; GetMessage makes the same
      // choice, which keeps title and message in step.
      return Fmt(FlagAt(args, 0) ? "LOCAL_NOTIFICATIONS_RETENTION7_TITLE_ANDROID"
                                 : "LOCAL_NOTIFICATIONS_RETENTION30_TITLE_ANDROID",
                 {});
    case NotificationType::CanPurchaseSpecificHeroAbility:
      return Fmt("LOCAL_NOTIFICATIONS_NEW_SKILL_TITLE_ANDROID", {Name(args, 0)});
    case NotificationType::AbilityCooldown:
      return Fmt("LOCAL_NOTIFICATIONS_COOLDOWN_TITLE_ANDROID", {Name(args, 0)});
    case NotificationType::DailyBoss:
      return Get(StateAt(args) == model::DailyBossData::Satte::Created
                     ? "LOCAL_NOTIFICATIONS_DAILY_BOSS_RESPAWNED_TITLE_ANDROID"
                     : "LOCAL_NOTIFICATIONS_NEW_DAILY_BOSS_AVAILABLE_TITLE_ANDROID");
    case NotificationType::ScienceCooldown:
      return Get("LOCAL_NOTIFICATIONS_SCIENCE_COOLDOWN_TITLE_ANDROID");
    case NotificationType::ArenaCooldown:
      return Get("LOCAL_NOTIFICATIONS_ARENA_COOLDOWN_TITLE_ANDROID");
    case NotificationType::ChestOpened:
      return Get("LOCAL_NOTIFICATIONS_CHEST_TITLE_ANDROID");
    case NotificationType::StuckOnBoss:
      return Get("LOCAL_NOTIFICATIONS_STUCK_ON_BOSS_TITLE_ANDROID");
    case NotificationType::Test:
      return {};
  }
  // Reached by a type that passed CheckType but has no case above; it gets an empty title.
  return {};
}

// Works like GetTitle, but often needs more of the arguments, so a factory may pass a fuller list
// here than it does for the title.
std::string LocalNotificationsLocalization::GetMessage(NotificationType type, const NotificationArgs& args) {
  CheckType(type);
  switch (type) {
    case NotificationType::Gold: {
      // Anything other than a Quad in first place falls back to a default amount, so the text is
      // still built.
      const NotificationArg* arg = At(args, 0);
      const generic::Quad amount = arg != nullptr && std::holds_alternative<generic::Quad>(*arg)
                                       ? std::get<generic::Quad>(*arg)
                                       : generic::Quad();
      return Fmt("LOCAL_NOTIFICATION_GOLD_MESSAGE_ANDROID",
                 {generic::BigNumber::ShortenToString(amount, false)});
    }
    case NotificationType::Achievement: {
      const auto& keys = AchievementMessageKeys;
      // The range follows the size of the array, so a key added there joins the draw by itself.
      // Two calls with equal arguments may give different messages.
      const int pick = generic::random_utils::Shared().Next(0, static_cast<int>(std::size(keys)));
      return Fmt(keys[pick], {Name(args, 0)});
    }
    case NotificationType::CanPurchaseHero:
      return Fmt("LOCAL_NOTIFICATIONS_PURCHASE_HERO_MESSAGE_ANDROID", {Name(args, 0)});
    case NotificationType::CanUpgradeHeroTo200:
      return Fmt("LOCAL_NOTIFICATIONS_UPGRADE_200_MESSAGE_ANDROID", {Name(args, 0)});
    case NotificationType::CanUpgradeHeroTo1000:
      return Fmt("LOCAL_NOTIFICATIONS_UPGRADE_1000_MESSAGE_ANDROID", {Name(args, 0)});
    case NotificationType::CanUpgradeHero25LevelsAfter1000: {
      // The second value is the level to reach, not the present one: a hero at level 1010 arrives
      // here with 1025. It is shown as a number, and as nothing when missing.
      const NotificationArg* level = At(args, 1);
      return Fmt("LOCAL_NOTIFICATIONS_UPGRADE_25_MESSAGE_ANDROID",
                 {Name(args, 0), level != nullptr ? ToText(*level) : std::string()});
    }
    case NotificationType::OverTime:
      return Fmt(FlagAt(args, 0) ? "LOCAL_NOTIFICATIONS_RETENTION7_MESSAGE_ANDROID"
                                 : "LOCAL_NOTIFICATIONS_RETENTION30_MESSAGE_ANDROID",
                 {});
    case NotificationType::CanPurchaseSpecificHeroAbility:
      return Fmt("LOCAL_NOTIFICATIONS_NEW_SKILL_MESSAGE_ANDROID", {});
    case NotificationType::AbilityCooldown:
      return Get("LOCAL_NOTIFICATIONS_COOLDOWN_MESSAGE_ANDROID");
    case NotificationType::DailyBoss:
      return Fmt(StateAt(args) == model::DailyBossData::Satte::Started
                     ? "LOCAL_NOTIFICATIONS_DAILY_BOSS_RESPAWNED_MESSAGE_ANDROID"
                     : "LOCAL_NOTIFICATIONS_NEW_DAILY_BOSS_AVAILABLE_MESSAGE_ANDROID",
                 {Name(args, 1)});
    case NotificationType::ScienceCooldown:
      return Get("LOCAL_NOTIFICATIONS_SCIENCE_COOLDOWN_MESSAGE_ANDROID");
    case NotificationType::ArenaCooldown:
      return Get("LOCAL_NOTIFICATIONS_ARENA_COOLDOWN_MESSAGE_ANDROID");
    case NotificationType::ChestOpened:
      return Get("LOCAL_NOTIFICATIONS_CHEST_MESSAGE_ANDROID");
    case NotificationType::StuckOnBoss: {
      // The size is tested first so that both index accesses are valid. With a value missing, the
      // shorter text is used, since the full one would show gaps.
      const bool full = args.size() == 2 && !std::holds_alternative<std::monostate>(args[0]) &&
                        !std::holds_alternative<std::monostate>(args[1]);
      if (!full) return Get("LOCAL_NOTIFICATIONS_STUCK_ON_BOSS_MESSAGE_ANDROID");
      return Fmt("LOCAL_NOTIFICATIONS_STUCK_ON_BOSS_MESSAGE_FULL_ANDROID", {Name(args, 0), ToText(args[1])});
    }
    case NotificationType::Test:
      return {};
  }
  return {};
}

}  // namespace orvik::features::notifications
