// Pictures decoded before, each kept with the stamp (size and last-write time) of the file it
// was decoded from and that file's exact bytes.
//
// A platform asks the file system for a picture file's stamp at every load, as the programs ask
// for the picture, and reads the file only when the stamp is not the one kept for that path:
// a file unchanged on the disc gives out the very Picture it gave out before, unread. A file
// read again whose bytes are those kept (rewritten with the same content) gives out that
// Picture too, undecoded; any other is decoded anew. A file that is gone is never looked up
// here. Portable C++17; one program thread uses it.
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

  // The picture kept for `path` (the same text) when its file's stamp is still `stamp`, so the
  // file need not be read; nullptr when there is none.
  PicturePtr find(const std::string& path, const FileStamp& stamp);

  // The picture decoded before from exactly `bytes` read at `path`, now of stamp `stamp` (kept
  // from now on); nullptr when there is none.
  PicturePtr find(const std::string& path, const FileStamp& stamp, std::string_view bytes);

  // Keeps `picture` as decoded from `bytes` read at `path`, whose stamp was `stamp` before the
  // read, in place of what was kept for that path before. A null picture is not kept, and
  // neither is a file too large for the cache.
  void remember(const std::string& path, const FileStamp& stamp, std::string bytes,
                PicturePtr picture);

  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string path;
    FileStamp stamp;
    std::string bytes;
    PicturePtr picture;
    std::uint64_t lastUse;
  };
  // The entry kept for `path`; nullptr for none.
  Entry* entryOf(const std::string& path);
  void forget(std::size_t index);

  std::size_t maxEntries_;
  std::size_t maxBytes_;
  std::size_t heldBytes_ = 0;
  std::uint64_t uses_ = 0;
  std::vector<Entry> entries_;
};

}  // namespace kav
