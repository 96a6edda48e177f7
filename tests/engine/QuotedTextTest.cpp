// The one escaping rule for outside bytes in the lines the game writes.
#include "engine/QuotedText.h"

#include <gtest/gtest.h>

#include <string>

namespace bw {
namespace {

// The bytes are std::string, not const char*, so that a row can hold a NUL.
struct Case {
  const char* what;
  std::string bytes;
  std::string quoted;  // quote(bytes)
};

const Case kCases[] = {
    {"plain text", "plain name", "'plain name'"},
    {"newline", "a\nb", "'a\\nb'"},
    {"CR and tab", "a\rb\tc", "'a\\rb\\tc'"},
    {"NUL", std::string("a\0b", 3), "'a\\x00b'"},
    {"BEL and ESC", "\a\x1b[31m", "'\\x07\\x1b[31m'"},
    {"other C0 and DEL", "\x01\x1f\x7f", "'\\x01\\x1f\\x7f'"},
    {"backslash", "back\\slash", "'back\\\\slash'"},
    {"UTF-8 letters stand", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x8c",
     "'caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x8c'"},
    {"NEL",
     "a\xc2\x85"
     "b",
     "'a\\u0085b'"},
    {"C1 control", "\xc2\x80\xc2\x9b\xc2\x9f", "'\\u0080\\u009b\\u009f'"},
    {"first letter after the C1 block", "\xc2\xa0", "'\xc2\xa0'"},
    {"line separator",
     "a\xe2\x80\xa8"
     "b",
     "'a\\u2028b'"},
    {"paragraph separator", "\xe2\x80\xa9", "'\\u2029'"},
    {"embeddings and overrides", "\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad\xe2\x80\xae",
     "'\\u202a\\u202b\\u202c\\u202d\\u202e'"},
    {"isolates", "\xe2\x81\xa6\xe2\x81\xa7\xe2\x81\xa8\xe2\x81\xa9",
     "'\\u2066\\u2067\\u2068\\u2069'"},
    {"marks", "\xd8\x9c\xe2\x80\x8e\xe2\x80\x8f", "'\\u061c\\u200e\\u200f'"},
    {"neighbours of the controls stand", "\xe2\x80\xa7\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa",
     "'\xe2\x80\xa7\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa'"},
    {"a lone high byte (NEL in Latin-1)",
     "a\x85"
     "b",
     "'a\\x85b'"},
    {"a stray continuation and a bad lead", "\x80\xff", "'\\x80\\xff'"},
    {"an overlong slash", "\xc0\xaf", "'\\xc0\\xaf'"},
    {"an overlong NEL", "\xe0\x82\x85", "'\\xe0\\x82\\x85'"},
    {"a surrogate", "\xed\xa0\x80", "'\\xed\\xa0\\x80'"},
    {"beyond U+10FFFF", "\xf4\x90\x80\x80", "'\\xf4\\x90\\x80\\x80'"},
    {"cut short at the end", "a\xe2\x80", "'a\\xe2\\x80'"},
    {"cut short by a control", "\xe2\x80\n", "'\\xe2\\x80\\n'"},
};

TEST(QuotedText, EveryByteAndCodePointThatCouldSplitOrReorderALineIsEscaped) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(quote(c.bytes), c.quoted);
    const std::string e = escaped(c.bytes);
    // The length of 6 keeps the NUL in the set of searched characters; without it the string would
    // end there and the last three would not be looked for.
    EXPECT_EQ(e.find_first_of(std::string("\n\r\0\x1b\x07\x7f", 6)), std::string::npos);
    // oneLine() is the same rule without doubling backslashes.
    std::string unDoubled = c.quoted.substr(1, c.quoted.size() - 2);
    // Erasing one backslash of a pair leaves the other at the same index, and the search goes on
    // behind it, so the one that is kept is not paired again with what follows.
    for (std::size_t at = unDoubled.find("\\\\"); at != std::string::npos;
         at = unDoubled.find("\\\\", at + 1))
      unDoubled.erase(at, 1);
    EXPECT_EQ(oneLine(c.bytes), unDoubled);
  }
  // Text that was already quoted passes through unchanged, its \n still with one backslash; only
  // the raw newline is replaced.
  EXPECT_EQ(oneLine("file:1: 'a\\nb' and\na raw one"), "file:1: 'a\\nb' and\\na raw one");
}

TEST(QuotedText, NamesHoldingAControlOfTheRuleAreTold) {
  for (const char* name :
       {"a\nb", "\x7f", "a\xc2\x85", "\xe2\x80\xa8", "x\xe2\x80\xae", "\xe2\x81\xa9"}) {
    // The name is escaped in the failure message too, so its control bytes cannot upset the test
    // output.
    EXPECT_TRUE(hasControlBytes(name)) << escaped(name);
  }
  // The explicit length makes the NUL part of the name.
  EXPECT_TRUE(hasControlBytes(std::string("a\0", 2)));
  // A backslash, a letter beyond ASCII or a malformed byte is escaped in lines but may stand in
  // a name.
  for (const char* name : {"plain", "back\\slash", "caf\xc3\xa9", "a\x85"}) {
    EXPECT_FALSE(hasControlBytes(name)) << escaped(name);
  }
}

}  // namespace
}  // namespace bw
