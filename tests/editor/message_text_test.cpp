// The editor's message texts: numbers in groups of three digits, over the whole 64-bit range
// (a file size the panel reports may pass 4 GiB).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "editor/message_text.h"

namespace kav::editor {
namespace {

TEST(EditorMessageText, NumbersInGroupsOfThreeDigitsAcrossTheWholeRange) {
  struct Case {
    std::uint64_t number;
    const char* text;
  };
  const std::vector<Case> cases = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1,000"},
      {65536, "65,536"},
      {100000, "100,000"},
      {67108865, "67,108,865"},
      {4294967295u, "4,294,967,295"},
      {4294967296u, "4,294,967,296"},
      {1000000000000000000u, "1,000,000,000,000,000,000"},
      {UINT64_MAX, "18,446,744,073,709,551,615"},
  };
  for (const Case& c : cases) EXPECT_EQ(groupedDigits(c.number), c.text) << c.number;
}

}  // namespace
}  // namespace kav::editor
