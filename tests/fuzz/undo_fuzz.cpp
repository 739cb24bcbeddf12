// Fuzz target for the editor's undo history: the input is a sequence of steps (record a change
// of some kind, record the present state again, undo, redo, reset) done on an UndoHistory and,
// beside it, on a reference: a plain vector of states of plain strings that merges a change of
// the same kind right after the last one and keeps at most 200 steps back.
//
// Invariants: after every step the history's present state, canUndo and canRedo are the
// reference's; a state recorded shares every text it did not change with the state it was made
// from (a step costs what it changed); the texts' shared copies are never freed while held (the
// sanitizers watch). libFuzzer runs it with -DKAV_FUZZ=ON; every test run replays the corpus.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/menu_under_edit.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using kav::editor::MenuUnderEdit;
using kav::editor::UndoHistory;

// The fields a step changes, as plain values: what the reference holds of a state.
struct Plain {
  std::string caption;
  std::string background;
  int gap = 0;
  int count = 0;
  std::array<std::string, MenuUnderEdit::kSlots> images;
  std::array<std::string, MenuUnderEdit::kSlots> links;
  bool operator==(const Plain& other) const {
    return caption == other.caption && background == other.background && gap == other.gap &&
           count == other.count && images == other.images && links == other.links;
  }
};

Plain plain(const MenuUnderEdit& state) {
  Plain p;
  p.caption = state.caption.str();
  p.background = state.background.str();
  p.gap = state.gap;
  p.count = state.count;
  for (int i = 0; i < MenuUnderEdit::kSlots; ++i) {
    p.images[i] = state.images[i].str();
    p.links[i] = state.links[i].str();
  }
  return p;
}

// One change, made the same way to a state of the history and to the reference's plain one.
// `which` picks the field, `value` what goes into it; a link may be long, as a menu file's
// lines may be.
struct Change {
  int which;
  int value;

  template <class State>  // MenuUnderEdit or Plain
  void apply(State& state) const {
    const int slot = value % MenuUnderEdit::kSlots;
    std::string caption = state.caption;
    switch (which) {
      case 0: state.caption = caption + static_cast<char>('a' + value % 26); break;
      case 1:
        if (!caption.empty()) caption.pop_back();
        state.caption = caption;
        break;
      case 2: state.gap = value % 101; break;
      case 3: state.images[slot] = "p" + std::to_string(value % 7) + ".bmp"; break;
      case 4:
        state.links[slot] = std::string(static_cast<std::size_t>(1 + value % 3) * 500,
                                        static_cast<char>('a' + value % 5));
        break;
      default: state.count = 1 + value % MenuUnderEdit::kSlots; break;
    }
  }
};

// The reference, told otherwise than the history: the states undo goes back to (the oldest
// first, at most 200), the present one, the states redo goes forward to (the next last), and
// the kind of the step that made the present one (0 after undo, redo and reset).
struct Reference {
  static constexpr std::size_t kSteps = 200;
  std::vector<Plain> back;
  Plain present;
  std::vector<Plain> forward;
  int lastKind = 0;

  void record(const Plain& state, int kind) {
    if (state == present) return;
    forward.clear();
    if (kind == 0 || kind != lastKind || back.empty()) {
      back.push_back(present);
      if (back.size() > kSteps) back.erase(back.begin());
      lastKind = kind;
    }
    present = state;
  }
  // Undo (from `back` to `forward`) or redo (the other way round).
  void step(std::vector<Plain>& from, std::vector<Plain>& to) {
    if (!from.empty()) {
      to.push_back(present);
      present = from.back();
      from.pop_back();
    }
    lastKind = 0;
  }
  void undo() { step(back, forward); }
  void redo() { step(forward, back); }
  void reset(const Plain& state) {
    back.clear();
    forward.clear();
    present = state;
    lastKind = 0;
  }
};

// Whether every text of `after` that `change` left alone is the very text of `before`.
bool sharesTheRest(const MenuUnderEdit& before, const MenuUnderEdit& after, const Change& change) {
  const int slot = change.value % MenuUnderEdit::kSlots;
  if (change.which > 1 && !after.caption.shares(before.caption)) return false;
  if (!after.background.shares(before.background)) return false;
  for (int i = 0; i < MenuUnderEdit::kSlots; ++i) {
    if ((change.which != 3 || i != slot) && !after.images[i].shares(before.images[i])) {
      return false;
    }
    if ((change.which != 4 || i != slot) && !after.links[i].shares(before.links[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  UndoHistory history;
  Reference reference;
  reference.present = plain(history.present());
  std::size_t at = 0;
  const auto next = [&]() -> int { return at < size ? data[at++] : 0; };
  const auto nextChange = [&]() {
    const int field = next();
    return Change{field % 6, field >> 3 | next() << 5};
  };
  while (at < size) {
    const int op = next();
    const int kind = (op >> 3) % 4;
    switch (op % 8) {
      case 0: case 1: case 2: case 3: {  // the author changes one field
        const Change change = nextChange();
        const MenuUnderEdit before = history.present();
        MenuUnderEdit state = before;
        change.apply(state);
        history.record(state, kind);
        Plain p = reference.present;
        change.apply(p);
        reference.record(p, kind);
        if (!(plain(before) == p)) FUZZ_CHECK(sharesTheRest(before, history.present(), change));
        break;
      }
      case 4:  // Ctrl+Z
        FUZZ_CHECK(history.canUndo() == !reference.back.empty());
        reference.undo();
        FUZZ_CHECK(plain(history.undo()) == reference.present);
        break;
      case 5:  // Ctrl+Y
        FUZZ_CHECK(history.canRedo() == !reference.forward.empty());
        reference.redo();
        FUZZ_CHECK(plain(history.redo()) == reference.present);
        break;
      case 6: {  // a menu file read: the state after a change is the only one
        const Change change = nextChange();
        MenuUnderEdit state = history.present();
        change.apply(state);
        history.reset(state);
        Plain p = reference.present;
        change.apply(p);
        reference.reset(p);
        break;
      }
      default: {  // a change that changes nothing: no step, and the redo steps stay
        const MenuUnderEdit same = history.present();
        history.record(same, kind);
        reference.record(plain(same), kind);
        break;
      }
    }
    FUZZ_CHECK(plain(history.present()) == reference.present);
    FUZZ_CHECK(history.canUndo() == !reference.back.empty());
    FUZZ_CHECK(history.canRedo() == !reference.forward.empty());
  }
  // Every step the reference keeps can be undone, back to its oldest state, and redone.
  while (!reference.back.empty()) {
    reference.undo();
    FUZZ_CHECK(plain(history.undo()) == reference.present);
  }
  FUZZ_CHECK(!history.canUndo());
  while (!reference.forward.empty()) {
    reference.redo();
    FUZZ_CHECK(plain(history.redo()) == reference.present);
  }
  FUZZ_CHECK(!history.canRedo());
  return 0;
}
