// Pictures decoded before, each kept with the exact file bytes it was decoded from.
//
// A platform reads a picture file at every load, as the programs ask, but need not decode the
// same bytes twice: when the bytes read are those of a picture it gave out before from the same
// path, it gives out that very Picture again. A file that changed on the disc is decoded anew; a
// file that is gone is never looked up here. Portable C++17; one program thread uses it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"

namespace kav {

class PictureCache {
 public:
  // Keeps at most `maxEntries` pictures, and at most `maxBytes` of their files' bytes in all; a
  // file larger than that is never kept. The least recently used picture goes first.
  explicit PictureCache(std::size_t maxEntries = 64, std::size_t maxBytes = 16u << 20);

  // The picture decoded before from exactly `bytes` read at `path` (the same text); nullptr
  // when there is none.
  PicturePtr find(const std::string& path, std::string_view bytes);

  // Keeps `picture` as decoded from `bytes` read at `path`, in place of what was kept for that
  // path before. A null picture is not kept, and neither is a file too large for the cache.
  void remember(const std::string& path, std::string bytes, PicturePtr picture);

  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string path;
    std::string bytes;
    PicturePtr picture;
    std::uint64_t lastUse;
  };
  void forget(std::size_t index);

  std::size_t maxEntries_;
  std::size_t maxBytes_;
  std::size_t heldBytes_ = 0;
  std::uint64_t uses_ = 0;
  std::vector<Entry> entries_;
};

}  // namespace kav
