// The menu file's line reader: one whole-file read at open, then lines out of memory.
#include "menufile/menufile.h"

#include <utility>

namespace kav::menufile {

bool LineCursor::next(std::string& line) {
  if (atEnd()) return false;
  const std::size_t lineEnd = bytes_.find('\r', position_);
  if (lineEnd == std::string_view::npos) {
    // A last line without a line end.
    line.assign(bytes_.substr(position_));
    position_ = bytes_.size();
    return true;
  }
  line.assign(bytes_.substr(position_, lineEnd - position_));
  position_ = lineEnd + 1;
  // CR LF is one line end; a lone CR is one too. An LF anywhere else stays text.
  if (position_ < bytes_.size() && bytes_[position_] == '\n') ++position_;
  return true;
}

bool MenuReader::open(WholeFiles& files, const std::string& path) {
  close();
  std::optional<std::string> bytes = files.readWholeFile(path);
  if (!bytes) return false;
  openBytes(std::move(*bytes));
  return true;
}

void MenuReader::openBytes(std::string bytes) {
  bytes_ = std::move(bytes);
  lines_ = LineCursor(bytes_);
  open_ = true;
}

bool MenuReader::nextLine(std::string& line) { return open_ && lines_.next(line); }

bool MenuReader::atEnd() const { return !open_ || lines_.atEnd(); }

void MenuReader::close() {
  bytes_.clear();
  bytes_.shrink_to_fit();
  lines_ = LineCursor();
  open_ = false;
}

}  // namespace kav::menufile
