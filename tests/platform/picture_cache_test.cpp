// PictureCache: the same bytes from the same path give the Picture decoded before; anything
// else gives none; the cache stays within its count and bytes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/picture_cache.h"

namespace kav {
namespace {

PicturePtr picture(const std::string& source) {
  return std::make_shared<const Picture>(4, 2, source);
}

TEST(PictureCache, GivesBackOnlyWhatWasDecodedFromTheSameBytesAtTheSamePath) {
  PictureCache cache;
  const PicturePtr a = picture("D:\\MENU\\a.bmp");
  cache.remember("D:\\MENU\\a.bmp", "bytes of a", a);
  EXPECT_EQ(cache.find("D:\\MENU\\a.bmp", "bytes of a"), a);
  EXPECT_EQ(cache.find("D:\\MENU\\a.bmp", "bytes of A"), nullptr);   // changed on the disc
  EXPECT_EQ(cache.find("D:\\MENU\\a.bmp", "bytes of a "), nullptr);  // grew
  EXPECT_EQ(cache.find("D:\\MENU\\a.bmp", ""), nullptr);
  EXPECT_EQ(cache.find("D:\\MENU\\b.bmp", "bytes of a"), nullptr);   // same bytes, other file
  EXPECT_EQ(cache.find("D:\\MENU\\a.bmp", "bytes of a"), a);         // still there

  // A new decoding replaces the old one; a file that holds no picture any more forgets it.
  const PicturePtr newA = picture("D:\\MENU\\a.bmp");
  cache.remember("D:\\MENU\\a.bmp", "new bytes", newA);
  EXPECT_EQ(cache.find("D:\\MENU\\a.bmp", "bytes of a"), nullptr);
  EXPECT_EQ(cache.find("D:\\MENU\\a.bmp", "new bytes"), newA);
  cache.remember("D:\\MENU\\a.bmp", "new bytes", nullptr);
  EXPECT_EQ(cache.find("D:\\MENU\\a.bmp", "new bytes"), nullptr);
  EXPECT_EQ(cache.size(), 0u);
}

TEST(PictureCache, TheLeastRecentlyUsedGoesFirst) {
  struct Row {
    const char* what;
    std::size_t maxEntries;
    std::size_t maxBytes;
    const char* kept;  // after a, b, c are remembered (a looked up after b), then d
  };
  const Row rows[] = {
      {"three entries at most", 3, 1000, "acd"},
      {"nine bytes at most", 100, 9, "cd"},
      {"room for all", 100, 1000, "abcd"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    PictureCache cache(row.maxEntries, row.maxBytes);
    const std::string names = "abcd";
    for (char name : names) {
      cache.remember(std::string(1, name), std::string(4, name), picture(std::string(1, name)));
      if (name == 'b') {
        ASSERT_NE(cache.find("a", "aaaa"), nullptr);
      }
    }
    std::string kept;
    for (char name : names) {
      if (cache.find(std::string(1, name), std::string(4, name))) kept += name;
    }
    EXPECT_EQ(kept, row.kept);
  }
  // A file larger than the whole cache is never kept, and pushes nothing out.
  PictureCache cache(10, 8);
  cache.remember("small", "1234", picture("small"));
  cache.remember("large", "123456789", picture("large"));
  EXPECT_EQ(cache.find("large", "123456789"), nullptr);
  EXPECT_NE(cache.find("small", "1234"), nullptr);
}

}  // namespace
}  // namespace kav
