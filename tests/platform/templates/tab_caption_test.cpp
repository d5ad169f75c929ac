/*
 * Searches template XML for tabs that blank the caption of gui/tab_toggle and write a label of
 * their own without dimming it. UndimmedCaptions walks a parsed tree and returns one line of text
 * for each such label, so an empty result means that nothing was found. One test feeds it small
 * inline documents through UndimmedIn; the other runs it over the XML files under the content
 * folder and joins what it finds into a single failure message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace {

// A tab of a toggle group dims its icon and caption while another tab is chosen. A tab that blanks
// the template's caption to write its own label in its place must dim that label too, or its caption
// reads at one brightness in every tab and nothing says which tab is open.
std::vector<std::string> UndimmedCaptions(const pugi::xml_node& root) {
  std::vector<std::string> places;
  // The XPath finds a Use at any depth, while the children() calls below look only at what sits
  // directly inside the tab.
  for (pugi::xpath_node found : root.select_nodes("//Use[@template='gui/tab_toggle']")) {
    pugi::xml_node tab = found.node();
    bool blanked = false;
    // An absent attribute reads as an empty string too, so the text attribute must be present as
    // well as empty before the caption counts as blanked.
    for (pugi::xml_node set : tab.children("Set"))
      if (std::string_view(set.attribute("path").value()) == "caption" && set.attribute("text") != nullptr &&
          std::string_view(set.attribute("text").value()).empty())
        blanked = true;
    if (!blanked) continue;
    std::vector<std::string> dimmed;
    for (pugi::xml_node switcher : tab.children("ToggleColorSwitcher")) {
      std::string elements = switcher.attribute("_elements").value();
      std::size_t start = 0;
      // The list "icon; _c" gives "icon" and then " _c", which is trimmed to "_c". The last piece
      // sets start to size() + 1, and that ends the loop.
      while (start <= elements.size()) {
        std::size_t end = elements.find(';', start);
        if (end == std::string::npos) end = elements.size();
        std::string name = elements.substr(start, end - start);
        // For a piece of spaces alone the first erase takes npos as its count and empties the
        // name. On an empty name find_last_not_of gives npos, whose + 1 wraps to 0, so the second
        // erase does nothing.
        name.erase(0, name.find_first_not_of(' '));
        name.erase(name.find_last_not_of(' ') + 1);
        if (!name.empty()) dimmed.push_back(name);
        start = end + 1;
      }
    }
    for (pugi::xml_node label : tab.children("Label")) {
      const std::string id = label.attribute("id").value();
      // A label without an id can't be listed in _elements, so it counts as undimmed at once.
      if (id.empty() || std::find(dimmed.begin(), dimmed.end(), id) == dimmed.end())
        places.push_back(std::string(tab.attribute("id").value()) + " label '" + id + "'");
    }
  }
  return places;
}

std::vector<std::string> UndimmedIn(const char* xml) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(xml)) << xml;
  return UndimmedCaptions(doc.document_element());
}

TEST(TabCaptions, AnOwnCaptionIsDimmedWithItsTab) {
  struct Case {
    const char* xml;
    bool faulty;
  };
  const Case cases[] = {
      {R"(<Row><Use template="gui/tab_toggle"><Set path="caption" text=""/><Label/></Use></Row>)", true},
      {R"(<Row><Use template="gui/tab_toggle"><Set path="caption" text=""/><Label id="_c"/>)"
       R"(<ToggleColorSwitcher _elements="_other"/></Use></Row>)",
       true},
      {R"(<Row><Use template="gui/tab_toggle"><Set path="caption" text=""/><Label id="_c"/>)"
       R"(<ToggleColorSwitcher _elements="icon; _c"/></Use></Row>)",
       false},
      // The template's own caption is dimmed by the template.
      {R"(<Row><Use template="gui/tab_toggle"><Set path="caption" text="Tab"/><Label/></Use></Row>)", false},
  };
  for (const Case& c : cases) EXPECT_EQ(!UndimmedIn(c.xml).empty(), c.faulty) << c.xml;
}

TEST(TabCaptions, EveryShippedTabDimsTheCaptionItWritesItself) {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  ASSERT_NE(source, nullptr) << "ORVIK_SOURCE_DIR names the checkout";
  const std::filesystem::path root = std::filesystem::path(source) / "content";
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (entry.is_regular_file() && entry.path().extension() == ".xml") files.push_back(entry.path());
  // Directory iteration has no fixed order; sorting keeps the failure list the same from run to
  // run.
  std::sort(files.begin(), files.end());
  // With a wrong folder the search would find no faults and pass, so a minimum number of files is
  // required first.
  ASSERT_GT(files.size(), 100U);
  std::vector<std::string> places;
  for (const auto& file : files) {
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str())) continue;  // the loading check names a broken file
    for (const std::string& place : UndimmedCaptions(doc.document_element()))
      places.push_back(std::filesystem::relative(file, root).string() + ": " + place);
  }
  std::string list;
  for (const std::string& place : places) list += "\n  " + place;
  EXPECT_TRUE(places.empty()) << "tabs whose own caption stays lit while another tab is chosen:" << list;
}

}  // namespace
