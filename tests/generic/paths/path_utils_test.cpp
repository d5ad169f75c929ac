/*
 * Checks path helpers that work on text alone against fixed results, then one that consults the
 * disk and climbs from a path to its nearest existing directory.
 */
#include "generic/paths/path_utils.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "generic/debug/errors.h"

namespace orvik::generic {
namespace {

using namespace path_utils;

TEST(PathUtils, TextForms) {
  EXPECT_EQ(Normalize("a\\b///c"), "a/b/c");
  EXPECT_EQ(Normalize("  "), "");
  EXPECT_EQ(ReplaceExtension("a/b.txt", ".json"), "a/b.json");
  EXPECT_EQ(ReplaceExtension("a/b.txt", ""), "a/b");
  EXPECT_EQ(ReplaceExtension("a/b", "json"), "a/b.json");
  EXPECT_EQ(Combine({"a", "", "b/", "c"}), "a/b/c");
  // A rooted part discards whatever came before it, so the leading a is lost.
  EXPECT_EQ(Combine({"a", "/root", "c"}), "/root/c");
  EXPECT_EQ(Combine({}), "");
  EXPECT_EQ(MakeFull("/data", "x/y"), "/data/x/y");
  EXPECT_EQ(MakeFull("/data", "/abs"), "/abs");
  // Only /a is shared, so the result climbs one level out of b and then descends to c/d.txt.
  EXPECT_EQ(MakeRelative("/a/b", "/a/c/d.txt"), "../c/d.txt");
  EXPECT_EQ(MakeRelative("/a/b/", "/a/b/x.txt"), "x.txt");
  EXPECT_EQ(MakeRelative("/a/b", "rel/x"), "rel/x");
  EXPECT_THROW(MakeRelative("a/b", "/x"), ArgumentError);
}

TEST(PathUtils, ExistingDirectory) {
  auto temp = std::filesystem::temp_directory_path();
  EXPECT_EQ(GetExistingDirectoryName((temp / "no_such_dir_for_gloomdelver" / "deeper").string()),
            temp.string());
}

}  // namespace
}  // namespace orvik::generic
