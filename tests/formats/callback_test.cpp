// kav::Callback, which every handler of a control or window is: what it holds is called with
// the arguments given, copies and moves keep it, and every callable it made a copy of is
// destroyed exactly once, whether it is held in place (a lambda of a pointer or two) or on the
// heap (one holding a string).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/callback.h"

namespace kav {
namespace {

bool isEven(int value) { return value % 2 == 0; }

// A callable that counts its live copies in `live` and appends its word to `said`.
struct Speaker {
  std::vector<std::string>* said;
  int* live;
  std::string word;
  Speaker(std::vector<std::string>* said, int* live, std::string word)
      : said(said), live(live), word(std::move(word)) {
    ++*live;
  }
  Speaker(const Speaker& other) : said(other.said), live(other.live), word(other.word) {
    ++*live;
  }
  ~Speaker() { --*live; }
  void operator()(int times) const {
    for (int i = 0; i < times; ++i) said->push_back(word);
  }
};

TEST(Callback, CallsWhatItHoldsAndIsEmptyOtherwise) {
  int total = 0;
  const Callback<void(int)> empty;
  const Callback<void(int)> fromNull = nullptr;
  bool (*noFunction)(int) = nullptr;
  const Callback<bool(int)> fromNullFunction = noFunction;
  EXPECT_FALSE(empty);
  EXPECT_FALSE(fromNull);
  EXPECT_FALSE(fromNullFunction);
  EXPECT_TRUE(empty == nullptr);

  Callback<void(int)> adder = [&total](int value) { total += value; };
  ASSERT_TRUE(adder);
  adder(3);
  adder(4);
  EXPECT_EQ(total, 7);

  const Callback<bool(int)> function = &isEven;
  EXPECT_TRUE(function(4));
  EXPECT_FALSE(function(5));

  // A lambda that changes its own state, called through a const Callback, as std::function does.
  const Callback<int()> counter = [count = 0]() mutable { return ++count; };
  EXPECT_EQ(counter(), 1);
  EXPECT_EQ(counter(), 2);

  adder = nullptr;
  EXPECT_FALSE(adder);
}

TEST(Callback, CopiesMovesAndDestroysItsCallableExactlyOnce) {
  std::vector<std::string> said;
  int live = 0;
  {
    Callback<void(int)> first = Speaker(&said, &live, "held on the heap");
    EXPECT_EQ(live, 1);
    Callback<void(int)> copy = first;
    EXPECT_EQ(live, 2);
    Callback<void(int)> moved = std::move(copy);
    EXPECT_EQ(live, 2);
    EXPECT_FALSE(copy);  // NOLINT(bugprone-use-after-move): a moved-from Callback is empty
    first(1);
    moved(2);
    EXPECT_EQ(said, std::vector<std::string>(3, "held on the heap"));

    // Assigning over a held callable destroys it; assigning a Callback to itself keeps it.
    moved = [&said](int) { said.push_back("in place"); };
    EXPECT_EQ(live, 1);
    moved(1);
    EXPECT_EQ(said.back(), "in place");
    Callback<void(int)>& alias = first;
    first = alias;
    EXPECT_EQ(live, 1);
    first(1);
    EXPECT_EQ(said.back(), "held on the heap");
    moved = first;
    EXPECT_EQ(live, 2);
  }
  EXPECT_EQ(live, 0);
}

}  // namespace
}  // namespace kav
