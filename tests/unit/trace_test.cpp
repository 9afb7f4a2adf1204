#include "console/trace.h"

#include <gtest/gtest.h>

#include <string>

using console::json_quote;

// Every trace line must stay UTF-8 whatever the bytes: a keys file may hold
// any byte as a key, while a folder's name in UTF-8 must stand unchanged.
TEST(Trace, QuotedTextIsAlwaysUtf8) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"G =", "\"G =\""},
      {"\"\\", "\"\\\"\\\\\""},
      {"\r\n\b\t\x1b\x7f", "\"\\r\\n\\b\\t\\u001b\\u007f\""},
      {"\xc3\xa9", "\"\xc3\xa9\""},                  // é, whole
      {"\xe2\x82\xac", "\"\xe2\x82\xac\""},          // €
      {"\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\""},  // a four-byte character
      {"\xc3", "\"\\u00c3\""},                       // é's first byte alone: one key
      {"\xff", "\"\\u00ff\""},
      {"\xc0\xaf", "\"\\u00c0\\u00af\""},                        // overlong "/"
      {"\xed\xa0\x80", "\"\\u00ed\\u00a0\\u0080\""},             // a surrogate
      {"\xf4\x90\x80\x80", "\"\\u00f4\\u0090\\u0080\\u0080\""},  // past U+10FFFF
      {"a\xe2\x82", "\"a\\u00e2\\u0082\""},                      // cut short at the end
  };
  for (const auto& c : cases) EXPECT_EQ(json_quote(c.in), c.out) << c.out;
}
