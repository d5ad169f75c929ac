/*
 * Turns the XML form of a clip into an AnimationClip and registers whole folders of them.
 * ParseAnimationClip checks the root element, then reads its children in order, while Reader
 * converts numbers and keys and keeps the first error. LoadAnimationClip feeds it the text of one
 * file, and RegisterAnimationClips does that for a folder and collects the errors. Property names
 * are checked during parsing, so a property added through RegisterProperty must be registered
 * before the clips that use it are loaded.
 */
#include "platform/animation/clip_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <pugixml.hpp>

#include "platform/animation/clip.h"
#include "platform/templates/fields.h"

namespace orvik::platform {

namespace {

// The clip being read, and where its errors point.
struct Reader {
  std::string_view text;
  // A reference, as text is a view: a Reader must not outlive the arguments of the parse that made
  // it.
  const std::string& file;
  std::string error;

  int LineOf(const pugi::xml_node& node) const {
    auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(node.offset_debug(), 0));
    return 1 + static_cast<int>(std::count(
                   text.begin(), text.begin() + static_cast<std::ptrdiff_t>(std::min(offset, text.size())),
                   '\n'));
  }
  // Keeps only the first error. The constant false lets callers fail and return in one statement.
  bool Fail(const pugi::xml_node& node, std::string_view message) {
    if (error.empty()) error = file + ":" + std::to_string(LineOf(node)) + ": " + std::string(message);
    return false;
  }
  bool Number(const pugi::xml_node& node, std::string_view piece, float& out) {
    double parsed = 0;
    // Beyond a float's range the value would become infinite.
    if (!field_detail::ParseDouble(field_detail::Trim(piece), parsed) ||
        !std::isfinite(static_cast<float>(parsed)))
      return Fail(node, "expected a number, not \"" + std::string(piece) + "\"");
    out = static_cast<float>(parsed);
    return true;
  }
  bool Keys(const pugi::xml_node& node, std::string_view keys, Curve& curve) {
    std::vector<Keyframe> frames;
    // A single key with tangents turns this off for the whole curve: in "0:0;1:2:3:0" the first
    // key keeps zero slopes instead of getting linear ones.
    bool straight = true;
    for (std::string_view part : field_detail::SplitList(keys, ';')) {
      // Blank parts are skipped, so a list may end in a semicolon.
      if (field_detail::Trim(part).empty()) continue;
      auto pieces = field_detail::SplitList(part, ':');
      if (pieces.size() != 2 && pieces.size() != 4)
        return Fail(node, "a key is time:value or time:value:in:out");
      Keyframe key;
      if (!Number(node, pieces[0], key.time) || !Number(node, pieces[1], key.value)) return false;
      if (pieces.size() == 4) {
        if (!Number(node, pieces[2], key.inTangent) || !Number(node, pieces[3], key.outTangent)) return false;
        straight = false;
      }
      frames.push_back(key);
    }
    if (frames.empty()) return Fail(node, "a curve needs at least one key");
    curve = Curve(straight ? Curve::WithLinearTangents(std::move(frames)) : std::move(frames));
    return true;
  }
};

}  // namespace

Outcome<std::shared_ptr<AnimationClip>> ParseAnimationClip(std::string_view text, const std::string& file) {
  pugi::xml_document document;
  // load_buffer parses a copy, so text stays as it was and an offset can be turned into a line by
  // counting the newlines before it.
  pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
  if (!parsed) {
    auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(parsed.offset, 0));
    int line = 1 + static_cast<int>(std::count(
                       text.begin(),
                       text.begin() + static_cast<std::ptrdiff_t>(std::min(offset, text.size())), '\n'));
    return Error{file + ":" + std::to_string(line) + ": " + parsed.description()};
  }
  Reader reader{text, file, {}};
  pugi::xml_node root = document.document_element();
  if (std::string_view(root.name()) != "Clip") {
    reader.Fail(root, "a clip file holds one <Clip>");
    return Error{reader.error};
  }
  auto clip = std::make_shared<AnimationClip>();
  clip->name = root.attribute("name").as_string();
  // For example, "animations/coin_pop.xml" gives the name "coin_pop".
  if (clip->name.empty()) clip->name = std::filesystem::path(file).stem().string();
  // Without the attribute the clip keeps its default, Once.
  if (auto wrap = root.attribute("wrap")) {
    auto value = generic::TryParseEnum<ClipWrap>(wrap.as_string());
    if (!value) {
      reader.Fail(root, "unknown wrap \"" + std::string(wrap.as_string()) + "\"");
      return Error{reader.error};
    }
    clip->wrap = *value;
  }
  for (pugi::xml_node child : root.children()) {
    // Text between the elements also shows up as child nodes and is passed over.
    if (child.type() != pugi::node_element) continue;
    std::string_view kind = child.name();
    if (kind == "Curve") {
      std::string property = child.attribute("property").as_string();
      // Sample passes over unknown properties silently, so a misspelt name has to be caught here
      // to be noticed.
      if (!AnimationClip::KnowsProperty(property)) {
        reader.Fail(child, "unknown property \"" + property + "\"");
        break;
      }
      Curve curve;
      if (!reader.Keys(child, child.attribute("keys").as_string(), curve)) break;
      clip->Add(child.attribute("path").as_string(), std::move(property), std::move(curve));
    } else if (kind == "Event") {
      AnimationClip::Event event;
      if (!reader.Number(child, child.attribute("time").as_string(), event.time)) break;
      event.function = child.attribute("function").as_string();
      event.argument = child.attribute("argument").as_string();
      if (event.function.empty()) {
        reader.Fail(child, "an event names its function");
        break;
      }
      clip->events.push_back(std::move(event));
    } else {
      reader.Fail(child, "unknown element <" + std::string(kind) + "> in a clip");
      break;
    }
  }
  // Each break above follows a recorded error, so a half-read clip is not returned.
  if (!reader.error.empty()) return Error{reader.error};
  // Playing raises events in vector order, so they are put in time order; a stable sort keeps
  // events of equal time as the file lists them.
  std::stable_sort(
      clip->events.begin(), clip->events.end(),
      [](const AnimationClip::Event& a, const AnimationClip::Event& b) { return a.time < b.time; });
  return clip;
}

Outcome<std::shared_ptr<AnimationClip>> LoadAnimationClip(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Error{path.string() + ": can't be read"};
  std::ostringstream text;
  text << in.rdbuf();
  // The temporary string lives until the call returns, which is long enough: the clip copies its
  // strings and points at nothing in the text.
  return ParseAnimationClip(text.str(), path.string());
}

std::vector<std::string> RegisterAnimationClips(const std::filesystem::path& folder) {
  std::vector<std::string> errors;
  std::error_code error;
  // A missing folder counts as having no clips, not as an error.
  if (!std::filesystem::is_directory(folder, error)) return errors;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
    if (entry.is_regular_file() && entry.path().extension() == ".xml") files.push_back(entry.path());
  // Directory order is unspecified. Sorting settles which clip wins when two share a name: of
  // a/pop.xml and b/pop.xml, b's is registered last and stays.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    auto clip = LoadAnimationClip(file);
    if (clip) {
      AnimationClip::Register(*clip);
    } else {
      // One bad file does not keep the others from being registered.
      errors.push_back(clip.ErrorText());
    }
  }
  return errors;
}

}  // namespace orvik::platform
