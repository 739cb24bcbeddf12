// What a window's accessible items announce and name, written short for the tests' assertions.
#pragma once

#include <string>
#include <vector>

#include "platform/accessible_items.h"

namespace kav::testing {

// From now on, each change `items` announces goes into `events` as "focus <item>",
// "reorder <item>", "rename <item>", "state <item>" (pressed or released: the Win32 layer's
// state-change event) or "describe <item>" (-1 for none).
inline void recordChanges(AccessibleItems& items, std::vector<std::string>& events) {
  items.onChange = [&events](AccessibleItems::Change change, int item) {
    using Change = AccessibleItems::Change;
    const char* what = change == Change::Focus       ? "focus "
                       : change == Change::Reordered ? "reorder "
                       : change == Change::Renamed   ? "rename "
                       : change == Change::Pressed   ? "state "
                                                     : "describe ";
    events.push_back(what + std::to_string(item));
  };
}

// The names of the items, in their order.
inline std::vector<std::string> itemNames(AccessibleItems& items) {
  std::vector<std::string> names;
  for (int i = 0; i < items.count(); ++i) names.push_back(items.name(i));
  return names;
}

}  // namespace kav::testing
