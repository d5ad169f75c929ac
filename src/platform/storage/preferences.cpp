/*
 * Holds typed values in a sorted map behind a mutex and turns them into a line-based text and
 * back. Save builds the text with ToTextLocked and hands it to the atomic file writer; Load reads
 * the file and passes it to ReadText, which replaces the whole map. A line is a type letter, a
 * space, the escaped key, "=" and the value. The mutex isn't recursive, so a method that holds it
 * may call ToTextLocked but not the public methods that lock it again.
 */
#include "platform/storage/preferences.h"

#include <charconv>
#include <memory>
#include <system_error>

#include "platform/storage/atomic_file.h"
#include "platform/storage/folders.h"
#include "platform/system/log.h"

namespace orvik::platform {
namespace {

// Starts with "#", so ReadText skips it like any other such line and doesn't check it.
constexpr std::string_view kHeader = "# Gloomdelver preferences 1";

// Keys and values are written on one line: a backslash escapes line breaks, tabs, itself and, in keys,
// the "=" that ends the key.
void AppendEscaped(std::string& out, std::string_view text, bool isKey) {
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '=':
        if (isKey) {
          out += "\\=";
        } else {
          // A value runs to the end of its line, so its "=" needs no escape: key "a=b" with value
          // "c=d" is written as s a\=b=c=d.
          out += c;
        }
        break;
      default:
        out += c;
    }
  }
}

constexpr int kToTheEnd = -1;

// Reads escaped text up to an unescaped `stop` (or to the end for kToTheEnd); false for a dangling or
// unknown escape, or when `stop` never comes.
bool ReadEscaped(std::string_view text, std::size_t& at, int stop, std::string& out) {
  while (at < text.size()) {
    char c = text[at];
    // Returns with `at` on the stop character, not past it; the caller steps over it. Testing for
    // kToTheEnd first keeps the cast of -1 from matching a byte 0xFF in the text.
    if (stop != kToTheEnd && c == static_cast<char>(stop)) return true;
    ++at;
    if (c != '\\') {
      out += c;
      continue;
    }
    if (at == text.size()) return false;
    // Takes both characters of an escape at once, so an escaped "=" in a key is never seen as the
    // stop.
    char escaped = text[at++];
    switch (escaped) {
      case '\\':
        out += '\\';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case '=':
        out += '=';
        break;
      default:
        return false;
    }
  }
  return stop == kToTheEnd;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : _file(std::move(file)) {}

Preferences& Preferences::Shared() {
  static Preferences store(Folders::Current().PreferencesFile());
  // A static's initializer runs once, and other threads wait for it, so no caller gets the store
  // before the first load has ended. A failed load is only logged; the store is returned all the
  // same.
  static const bool loaded = [] {
    if (Status status = store.Load(); !status) LogWarning("[Preferences] " + status.ErrorText());
    return true;
  }();
  (void)loaded;
  // A process may play in more than one data folder, one after another (as tests do): each reads its own.
  if (auto file = Folders::Current().PreferencesFile(); file != store.File()) {
    if (Status status = store.Reopen(std::move(file)); !status)
      LogWarning("[Preferences] " + status.ErrorText());
  }
  return store;
}

Status Preferences::Reopen(std::filesystem::path file) {
  {
    // The inner block lets go of the lock before Load, which takes it again and would otherwise
    // deadlock.
    std::lock_guard guard(_lock);
    _file = std::move(file);
  }
  return Load();
}

std::filesystem::path Preferences::File() const {
  std::lock_guard guard(_lock);
  return _file;
}

Status Preferences::Load() {
  std::error_code missing;
  if (!std::filesystem::exists(_file, missing)) {
    std::lock_guard guard(_lock);
    _values.clear();
    _changed = false;
    return {};
  }
  auto text = ReadTextFile(_file, 16u << 20);
  if (!text) return Error{text.ErrorText()};
  Status status = ReadText(*text, _file.string());
  std::lock_guard guard(_lock);
  // ReadText marks the store as changed, since its text may come from anywhere; here it came from
  // the file, so the mark is taken back. That holds even if some lines were unreadable, and a
  // later Save writes the file without them.
  _changed = false;
  return status;
}

Status Preferences::Save() {
  std::string text;
  {
    std::lock_guard guard(_lock);
    text = ToTextLocked();
  }
  Status written = WriteFileAtomically(_file, text, 0600);
  // A failed write leaves the mark as it was, so unsaved changes still show as unsaved.
  if (written) {
    std::lock_guard guard(_lock);
    _changed = false;
  }
  return written;
}

std::string Preferences::ToText() const {
  std::lock_guard guard(_lock);
  return ToTextLocked();
}

// The caller must hold _lock. The map is sorted by key, so equal contents give the same text
// whatever order they were set in.
std::string Preferences::ToTextLocked() const {
  std::string out(kHeader);
  out += '\n';
  for (const auto& [key, value] : _values) {
    // Ample for either number: the longest 32-bit integer, -2147483648, takes 11 characters.
    char buffer[64];
    if (const auto* integer = std::get_if<std::int32_t>(&value)) {
      out += "i ";
      AppendEscaped(out, key, true);
      auto end = std::to_chars(buffer, buffer + sizeof buffer, *integer).ptr;
      out += '=';
      out.append(buffer, end);
    } else if (const auto* real = std::get_if<float>(&value)) {
      out += "f ";
      AppendEscaped(out, key, true);
      // The shortest form that reads back as the same float, without the locale.
      auto end = std::to_chars(buffer, buffer + sizeof buffer, *real).ptr;
      out += '=';
      out.append(buffer, end);
    } else {
      out += "s ";
      AppendEscaped(out, key, true);
      out += '=';
      AppendEscaped(out, std::get<std::string>(value), false);
    }
    out += '\n';
  }
  return out;
}

Status Preferences::ReadText(std::string_view text, std::string_view source) {
  // Lines are parsed into a local map without the lock and swapped in at the end, so other threads
  // see either the old values or the new ones, never a mix.
  std::map<std::string, Value, std::less<>> values;
  std::vector<std::size_t> badLines;
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++lineNumber;
    // Accepts files with CRLF line ends. A carriage return that belongs to a value isn't lost, as
    // it is written as an escape.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;

    std::string key;
    std::string raw;
    std::size_t at = 2;
    // The key starts at index 2, after the type letter and the space. In "i volume=5" ReadEscaped
    // stops at index 8, the "=", and the value starts at 9.
    bool ok = line.size() >= 2 && line[1] == ' ' && ReadEscaped(line, at, '=', key) && at < line.size();
    if (ok) {
      ++at;
      std::string_view rest = line.substr(at);
      switch (line[0]) {
        case 'i': {
          std::int32_t number = 0;
          auto [ptr, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
          // The number must fill the whole rest: "12x", an empty value and one beyond 32 bits all
          // make a bad line.
          ok = error == std::errc{} && ptr == rest.data() + rest.size();
          // When a key occurs twice the later line wins, even if its type differs.
          if (ok) values[key] = number;
          break;
        }
        case 'f': {
          float number = 0;
          auto [ptr, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
          ok = error == std::errc{} && ptr == rest.data() + rest.size();
          if (ok) values[key] = number;
          break;
        }
        case 's': {
          std::size_t valueAt = 0;
          // An empty rest is fine here and gives an empty text.
          ok = ReadEscaped(rest, valueAt, kToTheEnd, raw);
          if (ok) values[key] = std::move(raw);
          break;
        }
        default:
          ok = false;
      }
    }
    if (!ok) badLines.push_back(lineNumber);
  }

  {
    std::lock_guard guard(_lock);
    _values = std::move(values);
    _changed = true;
  }
  if (badLines.empty()) return {};
  std::string message = "Preferences file '" + std::string(source) + "' has unreadable lines:";
  // Names at most ten lines, so a badly damaged file doesn't give an endless message: with 12 bad
  // lines, ten numbers and "..." are shown.
  for (std::size_t i = 0; i < badLines.size() && i < 10; ++i) message += " " + std::to_string(badLines[i]);
  if (badLines.size() > 10) message += " ...";
  return Error{message};
}

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t fallback) const {
  std::lock_guard guard(_lock);
  // The map's std::less<> lets a string_view be looked up without building a std::string.
  auto found = _values.find(key);
  if (found == _values.end()) return fallback;
  // Types aren't converted: a key that holds the float 3 gives the fallback here, not 3.
  const auto* value = std::get_if<std::int32_t>(&found->second);
  return value ? *value : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
  std::lock_guard guard(_lock);
  auto found = _values.find(key);
  if (found == _values.end()) return fallback;
  const auto* value = std::get_if<float>(&found->second);
  return value ? *value : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  std::lock_guard guard(_lock);
  auto found = _values.find(key);
  if (found == _values.end()) return std::string(fallback);
  const auto* value = std::get_if<std::string>(&found->second);
  return value ? *value : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }
// The variant holds a std::string, so the view is copied and the caller's text needn't outlive the
// call.
void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void Preferences::Set(std::string_view key, Value value) {
  std::lock_guard guard(_lock);
  auto found = _values.find(key);
  if (found == _values.end()) {
    _values.emplace(std::string(key), std::move(value));
  } else {
    // Replaces the type along with the value, so a key can go from integer to text. The store
    // counts as changed even when the new value equals the old.
    found->second = std::move(value);
  }
  _changed = true;
}

bool Preferences::HasKey(std::string_view key) const {
  std::lock_guard guard(_lock);
  return _values.find(key) != _values.end();
}

void Preferences::DeleteKey(std::string_view key) {
  std::lock_guard guard(_lock);
  auto found = _values.find(key);
  // Deleting an absent key is no change and doesn't mark the store as unsaved.
  if (found == _values.end()) return;
  _values.erase(found);
  _changed = true;
}

void Preferences::DeleteAll() {
  std::lock_guard guard(_lock);
  if (_values.empty()) return;
  _values.clear();
  _changed = true;
}

std::vector<std::string> Preferences::Keys() const {
  std::lock_guard guard(_lock);
  // The keys are copies in sorted order, so the caller may set or delete keys while going through
  // them.
  std::vector<std::string> keys;
  keys.reserve(_values.size());
  for (const auto& entry : _values) keys.push_back(entry.first);
  return keys;
}

bool Preferences::HasUnsavedChanges() const {
  std::lock_guard guard(_lock);
  return _changed;
}

}  // namespace orvik::platform
