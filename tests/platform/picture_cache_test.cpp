// PictureCache: a file of the same stamp at the same path gives the Picture decoded before
// unread; the same bytes read again give it too, undecoded; anything else gives none; the cache
// stays within its count and bytes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/picture_cache.h"

namespace kav {
namespace {

PicturePtr picture(const std::string& source) {
  return std::make_shared<const Picture>(4, 2, source);
}

constexpr FileStamp kStampOfA{10, 1000};

TEST(PictureCache, GivesBackOnlyWhatWasDecodedFromTheSameFileAtTheSamePath) {
  PictureCache cache;
  const PicturePtr a = picture("D:\\MENU\\a.bmp");
  cache.remember("D:\\MENU\\a.bmp", kStampOfA, "bytes of a", a);
  // Unchanged by its stamp: no need to read it.
  EXPECT_EQ(cache.find("D:\\MENU\\a.bmp", kStampOfA), a);
  EXPECT_EQ(cache.find("D:\\MENU\\a.bmp", FileStamp{10, 1001}), nullptr);  // written again
  EXPECT_EQ(cache.find("D:\\MENU\\a.bmp", FileStamp{11, 1000}), nullptr);  // grew, same time
  EXPECT_EQ(cache.find("D:\\MENU\\b.bmp", kStampOfA), nullptr);            // other file
  // Read again after its stamp changed: the same bytes are the picture decoded before.
  EXPECT_EQ(cache.find("D:\\MENU\\a.bmp", FileStamp{10, 1001}, "bytes of A"), nullptr);
  EXPECT_EQ(cache.find("D:\\MENU\\a.bmp", FileStamp{11, 1001}, "bytes of a "), nullptr);
  EXPECT_EQ(cache.find("D:\\MENU\\a.bmp", FileStamp{10, 1001}, ""), nullptr);
  EXPECT_EQ(cache.find("D:\\MENU\\b.bmp", kStampOfA, "bytes of a"), nullptr);
  EXPECT_EQ(cache.find("D:\\MENU\\a.bmp", kStampOfA), a);  // a miss changes nothing
  EXPECT_EQ(cache.find("D:\\MENU\\a.bmp", FileStamp{10, 2000}, "bytes of a"), a);
  // ... and its new stamp is kept: the next load need not read it.
  EXPECT_EQ(cache.find("D:\\MENU\\a.bmp", FileStamp{10, 2000}), a);
  EXPECT_EQ(cache.find("D:\\MENU\\a.bmp", kStampOfA), nullptr);

  // A new decoding replaces the old one; a file that holds no picture any more forgets it.
  const PicturePtr newA = picture("D:\\MENU\\a.bmp");
  cache.remember("D:\\MENU\\a.bmp", FileStamp{9, 3000}, "new bytes", newA);
  EXPECT_EQ(cache.find("D:\\MENU\\a.bmp", FileStamp{10, 2000}), nullptr);
  EXPECT_EQ(cache.find("D:\\MENU\\a.bmp", FileStamp{10, 2000}, "bytes of a"), nullptr);
  EXPECT_EQ(cache.find("D:\\MENU\\a.bmp", FileStamp{9, 3000}), newA);
  cache.remember("D:\\MENU\\a.bmp", FileStamp{9, 4000}, "new bytes", nullptr);
  EXPECT_EQ(cache.find("D:\\MENU\\a.bmp", FileStamp{9, 3000}), nullptr);
  EXPECT_EQ(cache.find("D:\\MENU\\a.bmp", FileStamp{9, 4000}, "new bytes"), nullptr);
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
      cache.remember(std::string(1, name), kStampOfA, std::string(4, name),
                     picture(std::string(1, name)));
      if (name == 'b') {
        ASSERT_NE(cache.find("a", kStampOfA), nullptr);
      }
    }
    std::string kept;
    for (char name : names) {
      if (cache.find(std::string(1, name), kStampOfA)) kept += name;
    }
    EXPECT_EQ(kept, row.kept);
  }
  // A file larger than the whole cache is never kept, and pushes nothing out.
  PictureCache cache(10, 8);
  cache.remember("small", kStampOfA, "1234", picture("small"));
  cache.remember("large", kStampOfA, "123456789", picture("large"));
  EXPECT_EQ(cache.find("large", kStampOfA), nullptr);
  EXPECT_NE(cache.find("small", kStampOfA), nullptr);
}

}  // namespace
}  // namespace kav
