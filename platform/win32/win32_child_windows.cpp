#include "platform/win32/win32_child_windows.h"

#include <exception>
#include <string>

#include "platform/win32/portable/dpi_scale.h"
#include "platform/win32/portable/pixel_geometry.h"
#include "platform/win32/win32_accessible.h"
#include "platform/win32/win32_window.h"
#include "platform/win32/window_text.h"

namespace kav::win32 {

namespace {

constexpr char kFrameClass[] = "KavettaFrame";
constexpr char kLinkClass[] = "KavettaLink";
// Window properties of a subclassed child window: its ChildWindows and the class's procedure.
constexpr char kOwnerProperty[] = "KavettaChildWindows";
constexpr char kClassProcProperty[] = "KavettaClassProc";

// A scroll bar's real range runs from the lower to the higher of min and max; a bar whose min
// lies above its max is reversed: min at the left end all the same.
int realScrollPosition(const HScrollBar& bar, int value) {
  return bar.min() <= bar.max() ? value : bar.min() + bar.max() - value;
}

int scrollValue(const HScrollBar& bar, int realPosition) {
  return realScrollPosition(bar, realPosition);  // the mapping is its own inverse
}

}  // namespace

ChildWindows::ChildWindows(Win32WindowPeer& peer) : peer_(peer) {}

// The child windows go with their parent; only the brushes are ours to delete.
ChildWindows::~ChildWindows() {
  for (Child& child : children_) disconnectControlObject(child.accessible);
  for (const auto& brush : brushes_) DeleteObject(brush.second);
}

bool ChildWindows::isChildWindowKind(ControlKind kind) {
  switch (kind) {
    case ControlKind::TextBox:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::Frame:
    case ControlKind::HScrollBar:
    case ControlKind::CommandButton:
      return true;
    default:
      return false;
  }
}

bool ChildWindows::isChildWindow(const Control& control) {
  if (control.kind() == ControlKind::Label) return static_cast<const Label&>(control).link();
  return isChildWindowKind(control.kind());
}

bool ChildWindows::registerLinkClass() {
  static bool registered = false;
  if (registered) return true;
  WNDCLASSEXA linkClass{};
  linkClass.cbSize = sizeof linkClass;
  linkClass.lpfnWndProc = &Win32WindowPeer::linkProc;
  linkClass.hInstance = GetModuleHandleA(nullptr);
  linkClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32649));  // IDC_HAND
  linkClass.lpszClassName = kLinkClass;
  registered = RegisterClassExA(&linkClass) != 0;
  return registered;
}

bool ChildWindows::registerFrameClass() {
  static bool registered = false;
  if (registered) return true;
  WNDCLASSEXA frameClass{};
  frameClass.cbSize = sizeof frameClass;
  frameClass.style = CS_DBLCLKS;
  frameClass.lpfnWndProc = &Win32WindowPeer::frameProc;
  frameClass.hInstance = GetModuleHandleA(nullptr);
  frameClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
  frameClass.lpszClassName = kFrameClass;
  registered = RegisterClassExA(&frameClass) != 0;
  return registered;
}

ChildWindows::Child* ChildWindows::find(const Control& control) {
  for (Child& child : children_) {
    if (child.control == &control) return &child;
  }
  return nullptr;
}

const ChildWindows::Child* ChildWindows::find(const Control& control) const {
  for (const Child& child : children_) {
    if (child.control == &control) return &child;
  }
  return nullptr;
}

HWND ChildWindows::windowOf(const Control& control) const {
  const Child* child = find(control);
  return child != nullptr ? child->hwnd : nullptr;
}

HWND ChildWindows::parentWindow(const Control& control) {
  Control* frame = control.container();
  if (frame == nullptr) return peer_.hwnd();
  if (find(*frame) == nullptr) create(*frame);
  const Child* made = find(*frame);
  return made != nullptr ? made->hwnd : nullptr;
}

void ChildWindows::add(Control& control) {
  if (isChildWindow(control) && find(control) == nullptr) create(control);
}

void ChildWindows::create(Control& control) {
  HWND parent = parentWindow(control);
  if (parent == nullptr) return;
  const char* windowClass = "BUTTON";
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP;
  DWORD exStyle = 0;
  std::string text;
  switch (control.kind()) {
    case ControlKind::TextBox: {
      const auto& box = static_cast<const TextBox&>(control);
      windowClass = "EDIT";
      style |= ES_LEFT;
      // Several lines wrap at the box's width and scroll up and down; one line scrolls sideways.
      style |= box.multiLine() ? ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL : ES_AUTOHSCROLL;
      if (box.locked()) style |= ES_READONLY;
      exStyle = WS_EX_CLIENTEDGE;
      text = box.text();
      break;
    }
    case ControlKind::CheckBox:
      // Not an automatic box: the model decides the value, the box shows it (also "greyed").
      style |= BS_3STATE;
      if (static_cast<const CheckBox&>(control).alignment() == Alignment::Right) {
        style |= BS_LEFTTEXT;
      }
      text = static_cast<const CheckBox&>(control).caption();
      break;
    case ControlKind::OptionButton:
      // Not automatic either: the model's group (the container) decides which one is selected.
      style |= BS_RADIOBUTTON;
      text = static_cast<const OptionButton&>(control).caption();
      break;
    case ControlKind::CommandButton:
      style |= static_cast<const CommandButton&>(control).isDefault() ? BS_DEFPUSHBUTTON
                                                                       : BS_PUSHBUTTON;
      text = static_cast<const CommandButton&>(control).caption();
      break;
    case ControlKind::HScrollBar:
      windowClass = "SCROLLBAR";
      style |= SBS_HORZ;
      break;
    case ControlKind::Label:
      // A link: a window of its own over the label the window draws, so the keyboard and
      // readers reach it; it draws the same label, with the focus rectangle while focused.
      if (!registerLinkClass()) return;
      windowClass = kLinkClass;
      style = WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP;
      text = static_cast<const Label&>(control).caption();
      break;
    case ControlKind::Frame:
      if (!registerFrameClass()) return;
      windowClass = kFrameClass;
      style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
      if (static_cast<const Frame&>(control).tabStop()) {
        style |= WS_TABSTOP;  // a Tab stop itself, taking its own keys
      } else {
        exStyle = WS_EX_CONTROLPARENT;  // Tab goes on into the controls inside it
      }
      text = static_cast<const Frame&>(control).caption();
      break;
    default:
      return;
  }
  if (control.visible()) style |= WS_VISIBLE;
  if (!control.enabled()) style |= WS_DISABLED;
  const PixelRect rect = physicalControlRectInContainer(control, peer_.scale());
  const int id = nextId_++;
  HWND hwnd = CreateWindowExA(
      exStyle, windowClass, text.c_str(), style, rect.left, rect.top, rect.width, rect.height,
      parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), &peer_);
  if (hwnd == nullptr) return;
  // Later windows go below earlier ones, which is also the Tab order.
  SetWindowPos(hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(peer_.dialogFont()), FALSE);
  children_.push_back(Child{&control, hwnd, id});
  showValue(children_.back());
  if (control.kind() != ControlKind::Frame && control.kind() != ControlKind::Label) {
    subclassChild(hwnd);
  }
  updateCover();
}

bool ChildWindows::covers(const Child& frame, const Child& child) const {
  if (&frame == &child || frame.control->kind() != ControlKind::Frame) return false;
  if (!frame.control->visible() || frame.covered) return false;
  // Siblings straight on the window only; a frame's own controls lie inside it, not under it.
  if (frame.control->container() != nullptr || child.control->container() != nullptr) {
    return false;
  }
  const PixelRect outer = physicalControlRectInContainer(*frame.control, peer_.scale());
  const PixelRect inner = physicalControlRectInContainer(*child.control, peer_.scale());
  if (inner.left < outer.left || inner.top < outer.top ||
      inner.left + inner.width > outer.left + outer.width ||
      inner.top + inner.height > outer.top + outer.height) {
    return false;
  }
  // Above it: the frame comes earlier in the z-order.
  for (HWND above = GetWindow(child.hwnd, GW_HWNDPREV); above != nullptr;
       above = GetWindow(above, GW_HWNDPREV)) {
    if (above == frame.hwnd) return true;
  }
  return false;
}

void ChildWindows::showWindow(const Child& child) {
  const bool shown = child.control->visible() && !child.covered;
  if (((GetWindowLongA(child.hwnd, GWL_STYLE) & WS_VISIBLE) != 0) == shown) return;
  ShowWindow(child.hwnd, shown ? SW_SHOWNA : SW_HIDE);
}

void ChildWindows::updateCover() {
  for (Child& child : children_) {
    bool covered = false;
    for (const Child& frame : children_) covered = covered || covers(frame, child);
    if (covered == child.covered) continue;
    child.covered = covered;
    showWindow(child);
  }
}

HWND ChildWindows::firstTabStop() const {
  HWND window = peer_.hwnd();
  if (window == nullptr) return nullptr;
  HWND first = GetNextDlgTabItem(window, nullptr, FALSE);
  if (first == nullptr || !IsWindowVisible(first) || !IsWindowEnabled(first)) return nullptr;
  return first;
}

void ChildWindows::frameShown(Child& frame, HWND focusBefore) {
  HWND window = peer_.hwnd();
  if (window == nullptr || focusBefore == nullptr || !IsChild(window, focusBefore)) return;
  if (IsChild(frame.hwnd, focusBefore)) return;
  frame.focusBefore = focusBefore;
  if (IsWindowVisible(focusBefore)) return;  // not covered: the focus stays where it is
  HWND inside = GetNextDlgTabItem(frame.hwnd, nullptr, FALSE);
  if (inside != nullptr && IsChild(frame.hwnd, inside) && IsWindowVisible(inside) &&
      IsWindowEnabled(inside)) {
    SetFocus(inside);
  }
}

void ChildWindows::frameHidden(const Child& frame, HWND focusBefore) {
  HWND window = peer_.hwnd();
  if (window == nullptr || focusBefore == nullptr) return;
  if (focusBefore != frame.hwnd && !IsChild(frame.hwnd, focusBefore)) return;
  HWND back = frame.focusBefore;
  if (back == nullptr || !IsWindow(back) || !IsChild(window, back) || !IsWindowVisible(back) ||
      !IsWindowEnabled(back)) {
    back = firstTabStop();
  }
  if (back != nullptr) SetFocus(back);
}

void ChildWindows::moveFocusOffHidden(HWND focusBefore) {
  HWND window = peer_.hwnd();
  if (window == nullptr || focusBefore == nullptr || !IsChild(window, focusBefore)) return;
  if (IsWindowVisible(focusBefore)) return;
  // The system gives the focus of a window it hides to the parent; a frame's rule may have
  // placed it already.
  HWND now = GetFocus();
  if (now != nullptr && now != window && IsChild(window, now) && IsWindowVisible(now)) return;
  // The next control after the hidden one (the dialog keys skip hidden windows), else the first.
  HWND next = GetNextDlgTabItem(window, focusBefore, FALSE);
  if (next == nullptr || next == focusBefore || !IsWindowVisible(next) ||
      !IsWindowEnabled(next)) {
    next = firstTabStop();
  }
  if (next != nullptr) SetFocus(next);
}

Control* ChildWindows::controlOf(HWND hwnd) {
  for (Child& child : children_) {
    if (child.hwnd == hwnd) return child.control;
  }
  return nullptr;
}

bool ChildWindows::getObject(HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  Child* child = findWindow(hwnd);
  if (child == nullptr) return false;
  return controlGetObject(hwnd, *child->control, wParam, lParam, child->accessible, result);
}

void ChildWindows::forgetObject(HWND hwnd) {
  if (Child* child = findWindow(hwnd)) disconnectControlObject(child->accessible);
}

void ChildWindows::subclassChild(HWND hwnd) {
  SetPropA(hwnd, kOwnerProperty, this);
  const LONG_PTR original =
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ChildWindows::childProc));
  SetPropA(hwnd, kClassProcProperty, reinterpret_cast<HANDLE>(original));
}

ChildWindows::Child* ChildWindows::findWindow(HWND hwnd) {
  for (Child& child : children_) {
    if (child.hwnd == hwnd) return &child;
  }
  return nullptr;
}

LRESULT CALLBACK ChildWindows::childProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* owner = static_cast<ChildWindows*>(GetPropA(hwnd, kOwnerProperty));
  const auto original = reinterpret_cast<WNDPROC>(GetPropA(hwnd, kClassProcProperty));
  if (original == nullptr) return DefWindowProcA(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    if (owner != nullptr) {
      if (Child* child = owner->findWindow(hwnd)) disconnectControlObject(child->accessible);
    }
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    RemovePropA(hwnd, kOwnerProperty);
    RemovePropA(hwnd, kClassProcProperty);
    return CallWindowProcA(original, hwnd, message, wParam, lParam);
  }
  Child* child = owner != nullptr ? owner->findWindow(hwnd) : nullptr;
  if (message == WM_GETOBJECT && child != nullptr) {
    LRESULT result = 0;
    if (controlGetObject(hwnd, *child->control, wParam, lParam, child->accessible, result)) {
      return result;
    }
    return CallWindowProcA(original, hwnd, message, wParam, lParam);
  }
  if (child == nullptr || child->control->kind() != ControlKind::TextBox) {
    return CallWindowProcA(original, hwnd, message, wParam, lParam);
  }
  return owner->textBoxMessage(*child, original, hwnd, message, wParam, lParam);
}

LRESULT ChildWindows::textBoxMessage(Child& child, WNDPROC original, HWND hwnd, UINT message,
                                     WPARAM wParam, LPARAM lParam) {
  const bool multiLine = (GetWindowLongA(hwnd, GWL_STYLE) & ES_MULTILINE) != 0;
  if (multiLine) {
    // Escape does nothing in a multi-line box (the EDIT class would send WM_CLOSE to its
    // parent), and Tab goes to the dialog keys, so the box never holds the keyboard.
    if ((message == WM_KEYDOWN || message == WM_CHAR) && wParam == VK_ESCAPE) return 0;
    if (message == WM_CHAR && wParam == '\t') return 0;
    if (message == WM_GETDLGCODE) {
      LRESULT code = CallWindowProcA(original, hwnd, message, wParam, lParam);
      const MSG* asked = reinterpret_cast<const MSG*>(lParam);
      if (asked != nullptr && asked->message == WM_KEYDOWN &&
          (asked->wParam == VK_TAB || asked->wParam == VK_ESCAPE)) {
        code &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTMESSAGE);
      }
      return code & ~static_cast<LRESULT>(DLGC_WANTTAB);
    }
  }
  if (message == WM_CHAR) {
    // The program hears of the character before the box takes it, and cannot cancel it.
    TextBox& box = static_cast<TextBox&>(*child.control);
    peer_.guarded([&] { box.userKeyPress(static_cast<unsigned char>(wParam)); });
    if (!IsWindow(hwnd)) return 0;
  }
  return CallWindowProcA(original, hwnd, message, wParam, lParam);
}

void ChildWindows::place(const Child& child) {
  const PixelRect rect = physicalControlRectInContainer(*child.control, peer_.scale());
  MoveWindow(child.hwnd, rect.left, rect.top, rect.width, rect.height, TRUE);
}

void ChildWindows::rescale() {
  for (const Child& child : children_) {
    SendMessageA(child.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(peer_.dialogFont()), FALSE);
    place(child);
  }
}

void ChildWindows::showCaption(const Child& child) {
  std::string caption;
  switch (child.control->kind()) {
    case ControlKind::CheckBox:
      caption = static_cast<const CheckBox&>(*child.control).caption();
      break;
    case ControlKind::OptionButton:
      caption = static_cast<const OptionButton&>(*child.control).caption();
      break;
    case ControlKind::CommandButton:
      caption = static_cast<const CommandButton&>(*child.control).caption();
      break;
    case ControlKind::Frame:
      caption = static_cast<const Frame&>(*child.control).caption();
      break;
    case ControlKind::Label:
      caption = static_cast<const Label&>(*child.control).caption();
      break;
    default:
      return;
  }
  SetWindowTextA(child.hwnd, caption.c_str());
  if (child.control->kind() == ControlKind::Frame || child.control->kind() == ControlKind::Label) {
    InvalidateRect(child.hwnd, nullptr, FALSE);
  }
}

void ChildWindows::showValue(const Child& child) {
  switch (child.control->kind()) {
    case ControlKind::CheckBox: {
      const int value = static_cast<const CheckBox&>(*child.control).value();
      const WPARAM state = value == 1   ? BST_CHECKED
                           : value == 2 ? BST_INDETERMINATE
                                        : BST_UNCHECKED;
      SendMessageA(child.hwnd, BM_SETCHECK, state, 0);
      break;
    }
    case ControlKind::OptionButton:
      SendMessageA(
          child.hwnd, BM_SETCHECK,
          static_cast<const OptionButton&>(*child.control).value() ? BST_CHECKED : BST_UNCHECKED,
          0);
      break;
    case ControlKind::HScrollBar:
      showScrollRange(child);
      showScrollPosition(child);
      break;
    default:
      break;
  }
}

void ChildWindows::showScrollRange(const Child& child) {
  const auto& bar = static_cast<const HScrollBar&>(*child.control);
  const int low = bar.min() <= bar.max() ? bar.min() : bar.max();
  const int high = bar.min() <= bar.max() ? bar.max() : bar.min();
  SetScrollRange(child.hwnd, SB_CTL, low, high, FALSE);
}

void ChildWindows::showScrollPosition(const Child& child) {
  const auto& bar = static_cast<const HScrollBar&>(*child.control);
  const int position = realScrollPosition(bar, bar.value());
  if (SetScrollPos(child.hwnd, SB_CTL, position, TRUE) == position) return;
  // Another value, by the program (a menu read, undo) or by the user: a reader hears it, as
  // Windows tells of its own scroll bars; a window not shown yet tells nobody.
  if (IsWindowVisible(child.hwnd)) {
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, child.hwnd, OBJID_CLIENT, CHILDID_SELF);
  }
}

void ChildWindows::changed(Control& control, Property what) {
  if (!isChildWindow(control)) return;
  Child* child = find(control);
  if (child == nullptr) {
    create(control);
    return;
  }
  switch (what) {
    case Property::Bounds:
      moved(*child);
      break;
    case Property::Visible:
      shownOrHidden(*child);
      break;
    case Property::Enabled:
      EnableWindow(child->hwnd, control.enabled());
      if (control.kind() == ControlKind::Frame) InvalidateRect(child->hwnd, nullptr, FALSE);
      break;
    case Property::Caption:
      showCaption(*child);
      break;
    case Property::Text:
      if (control.kind() == ControlKind::TextBox) showText(*child);
      break;
    case Property::Caret:
      if (control.kind() == ControlKind::TextBox) showCaret(*child);
      break;
    case Property::Value:
      showValue(*child);
      break;
    case Property::Container: {
      HWND parent = parentWindow(control);
      if (parent != nullptr) SetParent(child->hwnd, parent);
      place(*child);
      break;
    }
    case Property::Appearance:
      showAppearance(*child);
      break;
    default:
      break;
  }
}

void ChildWindows::moved(const Child& child) {
  HWND focusBefore = GetFocus();
  place(child);
  // The controls inside a frame lie where their edges map from the window's client area.
  if (child.control->kind() == ControlKind::Frame) {
    for (const Child& inside : children_) {
      if (inside.control->container() == child.control) place(inside);
    }
  }
  updateCover();
  moveFocusOffHidden(focusBefore);
}

void ChildWindows::shownOrHidden(const Child& child) {
  const Control& control = *child.control;
  // Read first: the system moves the focus of a window it hides to the parent.
  HWND focusBefore = GetFocus();
  const bool frame = control.kind() == ControlKind::Frame;
  if (frame && control.visible()) {
    SetWindowPos(child.hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  showWindow(child);
  const HWND hwnd = child.hwnd;
  updateCover();  // may move children_'s elements' flags, never the vector itself
  if (Child* still = find(control); still != nullptr && still->hwnd == hwnd && frame) {
    if (control.visible()) {
      frameShown(*still, focusBefore);
    } else {
      frameHidden(*still, focusBefore);
    }
  }
  moveFocusOffHidden(focusBefore);
}

void ChildWindows::showText(const Child& child) {
  // SetWindowTextA sends EN_CHANGE at once: that change is the program's, not the user's.
  echoSuppressed_ = true;
  SetWindowTextA(child.hwnd, static_cast<const TextBox&>(*child.control).text().c_str());
  echoSuppressed_ = false;
}

void ChildWindows::showCaret(const Child& child) {
  // An ANSI edit box counts its places in bytes, as the model does.
  const auto caret = static_cast<WPARAM>(static_cast<const TextBox&>(*child.control).caret());
  SendMessageA(child.hwnd, EM_SETSEL, caret, static_cast<LPARAM>(caret));
  SendMessageA(child.hwnd, EM_SCROLLCARET, 0, 0);
}

void ChildWindows::showAppearance(const Child& child) {
  switch (child.control->kind()) {
    case ControlKind::TextBox:
      // ES_MULTILINE is fixed when the box is made; the lock can change.
      SendMessageA(child.hwnd, EM_SETREADONLY,
                   static_cast<const TextBox&>(*child.control).locked() ? TRUE : FALSE, 0);
      break;
    case ControlKind::CommandButton:
      SendMessageA(child.hwnd, BM_SETSTYLE,
                   static_cast<const CommandButton&>(*child.control).isDefault()
                       ? BS_DEFPUSHBUTTON
                       : BS_PUSHBUTTON,
                   TRUE);
      break;
    case ControlKind::CheckBox: {
      const LONG style = GetWindowLongA(child.hwnd, GWL_STYLE);
      const bool right = static_cast<const CheckBox&>(*child.control).alignment() ==
                         Alignment::Right;
      SetWindowLongA(child.hwnd, GWL_STYLE, right ? style | BS_LEFTTEXT : style & ~BS_LEFTTEXT);
      InvalidateRect(child.hwnd, nullptr, TRUE);
      break;
    }
    default:
      // Option buttons ask for their background colour when they paint.
      InvalidateRect(child.hwnd, nullptr, TRUE);
      break;
  }
}

HBRUSH ChildWindows::background(HDC dc, HWND childWindow) {
  const Child* child = nullptr;
  for (const Child& candidate : children_) {
    if (candidate.hwnd == childWindow) child = &candidate;
  }
  if (child == nullptr) return nullptr;
  const Control& control = *child->control;
  if (control.kind() == ControlKind::OptionButton) {
    const std::optional<Rgb>& color = static_cast<const OptionButton&>(control).backColor();
    if (!color) return nullptr;
    const COLORREF ref = RGB((*color >> 16) & 0xFF, (*color >> 8) & 0xFF, *color & 0xFF);
    SetBkColor(dc, ref);
    return brushOf(ref);
  }
  if (control.kind() == ControlKind::TextBox && static_cast<const TextBox&>(control).locked()) {
    // A locked box reads like any other text box: the window colour, not a greyed one.
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return GetSysColorBrush(COLOR_WINDOW);
  }
  return nullptr;
}

HBRUSH ChildWindows::brushOf(COLORREF color) {
  for (const auto& brush : brushes_) {
    if (brush.first == color) return brush.second;
  }
  HBRUSH brush = CreateSolidBrush(color);
  if (brush != nullptr) brushes_.emplace_back(color, brush);
  return brush;
}

int ChildWindows::defaultButtonId() const {
  for (const Child& child : children_) {
    if (child.control->kind() != ControlKind::CommandButton) continue;
    // IsDialogMessage finds the button by its id among the window's own children.
    if (child.control->container() != nullptr) continue;
    if (static_cast<const CommandButton&>(*child.control).isDefault()) return child.id;
  }
  return 0;
}

void ChildWindows::remove(const Control& control) {
  Child* child = find(control);
  if (child == nullptr) return;
  HWND hwnd = child->hwnd;
  disconnectControlObject(child->accessible);
  children_.erase(children_.begin() + (child - children_.data()));
  DestroyWindow(hwnd);
  // A frame takes the child windows inside it along.
  for (auto it = children_.begin(); it != children_.end();) {
    it = IsWindow(it->hwnd) ? it + 1 : children_.erase(it);
  }
}

void ChildWindows::userScrolled(Child& child, int request) {
  auto& bar = static_cast<HScrollBar&>(*child.control);
  // Towards the left is towards min, also on a reversed bar.
  const int towardsMax = bar.min() <= bar.max() ? 1 : -1;
  int value = bar.value();
  switch (request) {
    case SB_LINELEFT:
      value -= towardsMax * bar.smallChange();
      break;
    case SB_LINERIGHT:
      value += towardsMax * bar.smallChange();
      break;
    case SB_PAGELEFT:
      value -= towardsMax * bar.largeChange();
      break;
    case SB_PAGERIGHT:
      value += towardsMax * bar.largeChange();
      break;
    case SB_LEFT:
      value = bar.min();
      break;
    case SB_RIGHT:
      value = bar.max();
      break;
    case SB_THUMBPOSITION: {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_TRACKPOS;
      if (!GetScrollInfo(child.hwnd, SB_CTL, &info)) return;
      value = scrollValue(bar, info.nTrackPos);
      break;
    }
    default:
      return;  // the thumb being dragged (the system moves it), or the end of a scroll
  }
  HWND hwnd = child.hwnd;
  bar.userScrolled(value);
  // A scroll bar control moves its thumb only when told; the handler may have removed the bar.
  if (Child* still = find(bar); still != nullptr && still->hwnd == hwnd) showScrollPosition(*still);
}

bool ChildWindows::notify(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND from = reinterpret_cast<HWND>(lParam);
  if (from == nullptr) return false;
  Child* child = nullptr;
  for (Child& candidate : children_) {
    if (candidate.hwnd == from) child = &candidate;
  }
  if (child == nullptr) return false;
  Control& control = *child->control;

  if (message == WM_HSCROLL) {
    if (control.kind() == ControlKind::HScrollBar) userScrolled(*child, LOWORD(wParam));
    return true;
  }
  if (message != WM_COMMAND) return false;
  const WORD code = HIWORD(wParam);
  switch (control.kind()) {
    case ControlKind::TextBox:
      if (code == EN_CHANGE && !echoSuppressed_) {
        DWORD caret = 0;
        SendMessageA(from, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&caret));
        static_cast<TextBox&>(control).userEdited(windowText(from), caret);
      }
      break;
    case ControlKind::CheckBox:
      if (code == BN_CLICKED) {
        auto& box = static_cast<CheckBox&>(control);
        box.userClicked();
        // The click handler may have removed the box: show the value only if it is still there.
        if (const Child* still = find(box); still != nullptr && still->hwnd == from)
          showValue(*still);
      }
      break;
    case ControlKind::OptionButton:
      if (code == BN_CLICKED) {
        auto& option = static_cast<OptionButton&>(control);
        SendMessageA(from, BM_SETCHECK, BST_CHECKED, 0);
        option.userSelected();
      }
      break;
    case ControlKind::CommandButton:
      if (code == BN_CLICKED) control.raiseClick();
      break;
    default:
      break;
  }
  return true;
}

}  // namespace kav::win32
