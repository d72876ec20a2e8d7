// The debug journals a dump reads: a long session keeps only each journal's latest lines.
#include <gtest/gtest.h>

#include "engine/debug/DebugDump.h"

using engine::DebugDump;

TEST(DebugDump, JournalKeepsItsLatestLinesInOrder) {
  // Journals are static, so lines from earlier tests have to go first.
  DebugDump::ClearJournals();
  // Enough lines to overrun the limit several times. The oldest line kept is then number total -
  // kJournalLimit.
  const size_t total = DebugDump::kJournalLimit * 3 + 7;
  for (size_t i = 0; i < total; ++i) DebugDump::Append("tips", "tip " + std::to_string(i));
  DebugDump::Append("other", "one");

  auto tips = DebugDump::Journal("tips");
  ASSERT_EQ(tips.size(), DebugDump::kJournalLimit);
  EXPECT_EQ(tips.front(), "tip " + std::to_string(total - DebugDump::kJournalLimit));
  EXPECT_EQ(tips.back(), "tip " + std::to_string(total - 1));
  EXPECT_EQ(DebugDump::Journal("other"), std::vector<std::string>{"one"}) << "journals are capped one by one";
  // The full "tips" journal plus the single line in "other".
  EXPECT_EQ(DebugDump::JournalLineCount(), DebugDump::kJournalLimit + 1);
  DebugDump::ClearJournals();
  EXPECT_EQ(DebugDump::JournalLineCount(), 0u);
}
