#include "platform/picture_cache.h"

#include <utility>

namespace kav {

PictureCache::PictureCache(std::size_t maxEntries, std::size_t maxBytes)
    : maxEntries_(maxEntries), maxBytes_(maxBytes) {}

PicturePtr PictureCache::find(const std::string& path, std::string_view bytes) {
  for (Entry& entry : entries_) {
    if (entry.path != path) continue;
    if (entry.bytes != bytes) return nullptr;
    entry.lastUse = ++uses_;
    return entry.picture;
  }
  return nullptr;
}

void PictureCache::remember(const std::string& path, std::string bytes, PicturePtr picture) {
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
  entries_.push_back(Entry{path, std::move(bytes), std::move(picture), ++uses_});
}

void PictureCache::forget(std::size_t index) {
  heldBytes_ -= entries_[index].bytes.size();
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace kav
