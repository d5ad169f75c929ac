/*
 * Matches text from the command line or the environment to a list of options and hands each value
 * found to that option's action. Command line arguments are split into tokens, matched by name,
 * stripped of outer quotes and resolved against environment variables; values that come from
 * prefixed variables are passed on as they stand. Nothing is kept between calls.
 */
#include "engine/cli/option_processor.h"

#include <cstdlib>
#include <optional>

#include "engine/text/invariant_case.h"
#include "platform/system/command_line.h"
#include "platform/system/log.h"

namespace orvik::engine::cli {
namespace {

// Tells an unset variable (no value) from one set to empty text. The text is copied at once
// because later changes to the environment may invalidate getenv's pointer.
std::optional<std::string> Environment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         ToLowerInvariant(text.substr(0, prefix.size())) == ToLowerInvariant(prefix);
}

// A value that names an existing environment variable, bare or as ${NAME} or $(NAME), is replaced
// by that variable's value.
std::string ResolveValue(std::string value) {
  if (IsBlankText(value)) return value;
  std::string_view name = TrimText(value);
  // More than three characters means at least one between the brackets: "${HOME}" gives HOME,
  // while "${}" is left as it is.
  if (name.size() > 3 && name.starts_with("${") && name.ends_with("}")) {
    name = name.substr(2, name.size() - 3);
  } else if (name.size() > 3 && name.starts_with("$(") && name.ends_with(")")) {
    name = name.substr(2, name.size() - 3);
  }
  // The found text is not resolved again. If no such variable exists, the value is returned
  // unchanged, brackets and surrounding space included.
  if (std::optional<std::string> found = Environment(std::string(name))) return *found;
  return value;
}

}  // namespace

std::vector<std::string> Processor::SmartSplit(std::string_view text) {
  std::vector<std::string> tokens;
  std::string current;
  bool quoted = false;
  for (char c : text) {
    // A quote only toggles the state, so -path="a b" stays one token, and an unclosed quote runs
    // to the end of the text.
    if (c == '"') quoted = !quoted;
    bool space = c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    if (space && !quoted) {
      if (!current.empty()) tokens.push_back(std::move(current));
      // A moved-from string has unspecified contents, so it is cleared before reuse.
      current.clear();
      continue;
    }
    current.push_back(c);
  }
  if (!current.empty()) tokens.push_back(std::move(current));
  return tokens;
}

void Processor::ProcessCommandLine(const std::vector<Option>& options) {
  ProcessCommandLine(platform::CommandLine::Arguments(), options);
}

void Processor::ProcessCommandLine(const std::vector<std::string>& arguments,
                                   const std::vector<Option>& options) {
  for (const std::string& argument : arguments) {
    for (const std::string& token : SmartSplit(argument)) {
      const Option* option = nullptr;
      for (const Option& candidate : options) {
        // The "=" is part of the prefix, so an option "out" does not take "-output=x". The first
        // match in list order wins.
        if (StartsWithIgnoreCase(token, "-" + candidate.Name + "=")) {
          option = &candidate;
          break;
        }
      }
      if (!option) continue;
      std::size_t equals = token.find('=');
      // A second "=" anywhere, even inside quotes, rejects this token alone; the rest are still
      // processed.
      if (token.find('=', equals + 1) != std::string::npos) {
        platform::LogError("Wrong option format : '" + token + "'");
        continue;
      }
      std::string value = token.substr(equals + 1);
      // Quotes go before resolving, so a quoted "${NAME}" is still looked up. A value of nothing
      // but quotes becomes empty.
      std::size_t first = value.find_first_not_of('"');
      std::size_t last = value.find_last_not_of('"');
      value = first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
      value = ResolveValue(std::move(value));
      if (option->Action) option->Action(value);
    }
  }
}

void Processor::ProcessEnvironment(const std::vector<Option>& options) {
  std::optional<std::string> bamboo = Environment("bamboo_working_directory");
  ProcessEnvironment(bamboo && !IsBlankText(*bamboo) ? "bamboo_" : "Orvik_", options);
}

void Processor::ProcessEnvironment(std::string_view prefix, const std::vector<Option>& options) {
  for (const Option& option : options) {
    // The first spelling that is set wins, even when its value is empty. With prefix "Orvik_",
    // logLevel is tried as Orvik_logLevel, Orvik_LogLevel and Orvik_LOG_LEVEL.
    for (const std::string& name : {option.Name, CamelCase(option.Name), DefineCase(option.Name)}) {
      if (std::optional<std::string> value = Environment(std::string(prefix) + name)) {
        if (option.Action) option.Action(*value);
        break;
      }
    }
  }
}

std::string Processor::CamelCase(std::string_view name) {
  std::string out(name);
  if (!out.empty()) out[0] = ToUpperInvariant(out.substr(0, 1))[0];
  return out;
}

std::string Processor::DefineCase(std::string_view name) {
  std::string out;
  for (char c : name) {
    // A capital at the start gets an underscore too: "LogLevel" becomes "_LOG_LEVEL".
    if (c >= 'A' && c <= 'Z') out.push_back('_');
    out.push_back(c);
  }
  return ToUpperInvariant(out);
}

std::string Processor::MaskPassword(std::string_view name, std::string_view value) {
  // The mask has one star for each char of the value; a blank value is returned as it is.
  if (ToLowerInvariant(name).find("pass") != std::string::npos && !IsBlankText(value))
    return std::string(value.size(), '*');
  return std::string(value);
}

}  // namespace orvik::engine::cli
