/*
 * Checks how status codes are sorted into error classes and how custom request headers are told
 * apart and removed.
 */
#include "backend_sdk/core/http_codes.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(HttpStatusTest, CodesFallIntoTheirClasses) {
  struct Row {
    // No code at all is classed like 0 and 99, as a temporary error.
    std::optional<int> code;
    bool error, temporary, permanent;
  };
  // The rows sit on both sides of the class edges: 99 and 100, 399 and 400, 499 and 500.
  const Row rows[] = {
      {std::nullopt, true, true, false}, {0, true, true, false},     {99, true, true, false},
      {100, false, false, false},        {200, false, false, false}, {399, false, false, false},
      {400, true, false, true},          {404, true, false, true},   {499, true, false, true},
      {500, true, true, false},          {503, true, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.code ? std::to_string(*row.code) : "none");
    EXPECT_EQ(http_status::IsError(row.code), row.error);
    EXPECT_EQ(http_status::IsTemporaryError(row.code), row.temporary);
    EXPECT_EQ(http_status::IsPermanentError(row.code), row.permanent);
  }
}

TEST(HttpHeadersTest, OnlyTheStandardSpellingsSurviveTheRemovalOfCustomHeaders) {
  EXPECT_FALSE(http_headers::IsCustomRequestHeader("User-Agent"));
  EXPECT_FALSE(http_headers::IsCustomRequestHeader("TE"));
  EXPECT_TRUE(http_headers::IsCustomRequestHeader("X-AUTH-TOKEN"));
  EXPECT_TRUE(http_headers::IsCustomRequestHeader("accept"));  // the exact spelling counts
  orvik::platform::HttpHeaders headers;
  headers.Add("Accept", "application/json");
  headers.Add("accept", "text/plain");
  headers.Add("X-Request-Id", "1");
  headers.Add("Content-Type", "application/json");
  // The removal edits the given object and returns a reference to it. Of the four lines added, the
  // lower-case accept and X-Request-Id go, and the two left keep their order.
  auto& same = http_headers::RemoveCustomHeaders(headers);
  EXPECT_EQ(&same, &headers);
  ASSERT_EQ(headers.Lines().size(), 2U);
  EXPECT_EQ(headers.Lines()[0].name, "Accept");
  EXPECT_EQ(headers.Lines()[0].value, "application/json");
  EXPECT_EQ(headers.Lines()[1].name, "Content-Type");
}

}  // namespace
}  // namespace ostrel
