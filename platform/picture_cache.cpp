#include "platform/picture_cache.h"

#include <utility>

namespace kav {

PictureCache::PictureCache(std::size_t maxEntries, std::size_t maxBytes)
    : maxEntries_(maxEntries), maxBytes_(maxBytes) {}

PictureCache::Entry* PictureCache::entryOf(const std::string& path) {
  for (Entry& entry : entries_) {
    if (entry.path == path) return &entry;
  }
  return nullptr;
}

PicturePtr PictureCache::find(const std::string& path, const FileStamp& stamp) {
  Entry* entry = entryOf(path);
  if (entry == nullptr || entry->stamp != stamp) return nullptr;
  entry->lastUse = ++uses_;
  return entry->picture;
}

PicturePtr PictureCache::find(const std::string& path, const FileStamp& stamp,
                              std::string_view bytes) {
  Entry* entry = entryOf(path);
  if (entry == nullptr || entry->bytes != bytes) return nullptr;
  entry->stamp = stamp;
  entry->lastUse = ++uses_;
  return entry->picture;
}

void PictureCache::remember(const std::string& path, const FileStamp& stamp, std::string bytes,
                            PicturePtr picture) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].path == path) {
      forget(i);
      break;
    }
  }
  if (!picture || maxEntries_ == 0 || bytes.size() > maxBytes_) return;
  while (!entries_.empty() &&
         (entries_.size() >= maxEntries_ || heldBytes_ + bytes.size() > maxBytes_)) {
    std::size_t oldest = 0;
    for (std::size_t i = 1; i < entries_.size(); ++i) {
      if (entries_[i].lastUse < entries_[oldest].lastUse) oldest = i;
    }
    forget(oldest);
  }
  heldBytes_ += bytes.size();
  entries_.push_back(Entry{path, stamp, std::move(bytes), std::move(picture), ++uses_});
}

void PictureCache::forget(std::size_t index) {
  heldBytes_ -= entries_[index].bytes.size();
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace kav
