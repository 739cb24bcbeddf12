#include "platform/win32/win32_window.h"

#include <windowsx.h>
#include <commctrl.h>

#include <string>

#include "platform/win32/win32_announce.h"
#include "platform/win32/win32_commands.h"
#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_services.h"
#include "platform/win32/win32_window_parts.h"

namespace kav::win32 {

namespace {

constexpr char kWindowClass[] = "KavettaWindow";
constexpr DWORD kCommonStyle = WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
// WS_EX_CONTROLPARENT: Tab moves on into the controls inside frames.
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;
constexpr UINT kDpiChanged = 0x02E0;  // WM_DPICHANGED, Windows 8.1

unsigned long nextShownOrder = 0;

// The window class of every program window: double-clicks reported (CS_DBLCLKS), no
// background brush (the window paints every pixel itself), the program's icon when it has one.
bool registerWindowClass(WNDPROC procedure) {
  static bool registered = false;
  if (registered) return true;
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(1));
  windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
  windowClass.hbrBackground = nullptr;
  windowClass.lpszClassName = kWindowClass;
  registered = RegisterClassExA(&windowClass) != 0;
  return registered;
}

int shiftState(WPARAM keys) {
  int shift = 0;
  if (keys & MK_SHIFT) shift |= mouse::kShift;
  if (keys & MK_CONTROL) shift |= mouse::kCtrl;
  if (GetKeyState(VK_MENU) < 0) shift |= mouse::kAlt;
  return shift;
}

int buttonState(WPARAM keys) {
  int buttons = 0;
  if (keys & MK_LBUTTON) buttons |= mouse::kLeft;
  if (keys & MK_RBUTTON) buttons |= mouse::kRight;
  if (keys & MK_MBUTTON) buttons |= mouse::kMiddle;
  return buttons;
}

}  // namespace

Win32WindowPeer::Win32WindowPeer(Win32Services& services, Window& window)
    : services_(services),
      window_(window),
      router_(window, [this](bool capture) { setCapture(capture); }),
      children_(*this),
      accessibility_(window, [this](const Control& control) {
        return scale_.toPhysical(controlPixelRect(control));
      }) {}

Win32WindowPeer::~Win32WindowPeer() {
  if (hwnd_ != nullptr) {
    // The model is being destroyed: no message may reach it any more.
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
    accessibility_.detach();
    HWND hwnd = hwnd_;
    hwnd_ = nullptr;
    DestroyWindow(hwnd);
    services_.windowDestroyed(*this);
  }
  if (backBuffer_ != nullptr) DeleteObject(backBuffer_);
  if (dialogFont_ != nullptr) DeleteObject(dialogFont_);
}

bool Win32WindowPeer::create() {
  if (!registerWindowClass(&Win32WindowPeer::windowProc)) return false;
  // Made at the system's resolution; the monitor it lands on may have another.
  if (HFONT previous = useDpi(systemDpi())) DeleteObject(previous);
  const PixelRect rect = physicalRect(realWindowRect(window_, minimumCaptionedHeight()));
  placing_ = true;
  CreateWindowExA(kExStyle, kWindowClass, window_.caption().c_str(), styleForCaption(),
                  rect.left, rect.top, rect.width, rect.height, nullptr, nullptr,
                  GetModuleHandleA(nullptr), this);
  placing_ = false;
  if (hwnd_ == nullptr) return false;
  accessibility_.attach(hwnd_);
  addSystemMenuItems(hwnd_, window_);
  services_.windowCreated(*this);
  if (dpiOfWindow(hwnd_) != scale_.dpi()) {
    if (HFONT previous = useDpi(dpiOfWindow(hwnd_))) DeleteObject(previous);
    applyBounds();
  }
  adoptRealBounds();
  for (Control* control : window_.controls()) controlAdded(*control);
  if (window_.visible()) ShowWindow(hwnd_, showCommand());
  return true;
}

void Win32WindowPeer::fatalError(const std::string& what) { services_.fatalError(what); }

const Control* Win32WindowPeer::controlOfWindow(HWND hwnd) const {
  if (hwnd == nullptr || hwnd == hwnd_) return nullptr;
  for (const Control* control : window_.controls()) {
    if (children_.windowOf(*control) == hwnd) return control;
  }
  return nullptr;
}

void Win32WindowPeer::destroy() {
  if (hwnd_ != nullptr) DestroyWindow(hwnd_);
}

// --- Window properties
// ----------------------------------------------------------------------------

DWORD Win32WindowPeer::styleForCaption() const {
  DWORD style = kCommonStyle | (window_.caption().empty() ? WS_BORDER : WS_CAPTION);
  if (window_.controlBox()) style |= WS_SYSMENU;
  if (window_.minButton()) style |= WS_MINIMIZEBOX;
  return style;
}

DWORD Win32WindowPeer::exStyle() const {
  return hwnd_ != nullptr ? static_cast<DWORD>(GetWindowLongA(hwnd_, GWL_EXSTYLE)) : kExStyle;
}

int Win32WindowPeer::minimumCaptionedHeight() const {
  return baseFrame(kCommonStyle | WS_CAPTION, exStyle(), scale_.dpi()).height();
}

PixelRect Win32WindowPeer::physicalRect(const PixelRect& modelOuter) const {
  const DWORD style = styleForCaption();
  return physicalWindowRect(modelOuter, baseFrame(style, exStyle(), scale_.dpi()),
                            frameAt(style, exStyle(), scale_.dpi()), scale_, primaryScreen());
}

HFONT Win32WindowPeer::dialogFont() const {
  if (dialogFont_ != nullptr) return dialogFont_;
  return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

HFONT Win32WindowPeer::useDpi(int dpi) {
  scale_ = DpiScale(dpi);
  HFONT previous = dialogFont_;
  dialogFont_ = dpi != systemDpi() ? createDialogFont(dpi) : nullptr;
  return previous;
}

void Win32WindowPeer::onDpiChanged(int dpi, const RECT& suggested) {
  // The child windows use the old font until they have the new one.
  HFONT previousFont = useDpi(dpi);
  // The system's rectangle for the new monitor; the model takes its place over and keeps its
  // size in 96-DPI pixels as far as the rectangle allows.
  placing_ = true;
  SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  placing_ = false;
  adoptRealBounds();
  // Everything inside again at the new scale.
  children_.rescale();
  for (Control* control : window_.controls()) {
    if (drawnByWindow(*control)) invalidateControl(*control);
  }
  InvalidateRect(hwnd_, nullptr, FALSE);
  if (previousFont != nullptr) DeleteObject(previousFont);
}

SIZE Win32WindowPeer::outerSizeForClient(int width, int height) const {
  // The frame on a 96-DPI screen: the mapping to the monitor puts the real one around the
  // scaled client area, which is then exactly width x height model pixels scaled.
  const FrameInsets frame = baseFrame(styleForCaption(), exStyle(), scale_.dpi());
  return SIZE{width + frame.width(), height + frame.height()};
}

void Win32WindowPeer::windowChanged(Property what) {
  if (hwnd_ == nullptr) return;
  switch (what) {
    case Property::Caption:
      applyCaption();
      break;
    case Property::Bounds:
      applyBounds();
      break;
    case Property::Visible:
      if (echoSuppressed_) break;
      if (window_.visible()) {
        // Shown, not activated: Window::show activates.
        ShowWindow(hwnd_, window_.windowState() == Window::State::Normal ? SW_SHOWNA
                                                                         : showCommand());
        markShown();
      } else {
        ShowWindow(hwnd_, SW_HIDE);
      }
      break;
    case Property::WindowState:
      applyWindowState();
      break;
    case Property::FocusRectangle:
      InvalidateRect(hwnd_, nullptr, FALSE);
      break;
    default:
      break;
  }
}

void Win32WindowPeer::activate() {
  if (hwnd_ == nullptr) return;
  ShowWindow(hwnd_, showCommand());
  SetForegroundWindow(hwnd_);
  // The keys work at once, without a click first. A window with child windows leaves the focus
  // to the dialog keys among them.
  if (!hasChildWindows() && GetFocus() != hwnd_) SetFocus(hwnd_);
  markShown();
}

void Win32WindowPeer::focusControl(Control& control) {
  HWND child = children_.windowOf(control);
  if (child != nullptr && hwnd_ != nullptr && GetActiveWindow() == hwnd_ && IsWindowVisible(child) &&
      IsWindowEnabled(child)) {
    SetFocus(child);
  }
}

void Win32WindowPeer::announce(const std::string& text) { win32::announce(hwnd_, text); }

void Win32WindowPeer::applyCaption() {
  SetWindowTextA(hwnd_, window_.caption().c_str());
  const DWORD current = static_cast<DWORD>(GetWindowLongA(hwnd_, GWL_STYLE));
  const DWORD wanted = (current & ~static_cast<DWORD>(WS_CAPTION)) |
                       (styleForCaption() & static_cast<DWORD>(WS_CAPTION));
  if (wanted != current) {
    SetWindowLongA(hwnd_, GWL_STYLE, static_cast<LONG>(wanted));
    placing_ = true;
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                     SWP_NOOWNERZORDER);
    placing_ = false;
  }
  // A title bar needs room: the window may have to grow, and the model learns its real height.
  applyBounds();
}

void Win32WindowPeer::applyBounds() {
  // A minimized or maximized window keeps its place; the model holds the normal one.
  if (IsIconic(hwnd_) || IsZoomed(hwnd_)) return;
  const PixelRect rect = physicalRect(realWindowRect(window_, minimumCaptionedHeight()));
  // A window already there is not moved again (a refresh of the preview that moved only its
  // buttons): a move is a round trip to the window system and a frame redrawn.
  RECT real;
  if (GetWindowRect(hwnd_, &real) &&
      PixelRect{real.left, real.top, real.right - real.left, real.bottom - real.top} == rect) {
    adoptRealRect(real);
    return;
  }
  placing_ = true;
  SetWindowPos(hwnd_, nullptr, rect.left, rect.top, rect.width, rect.height,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  placing_ = false;
  adoptRealBounds();
}

void Win32WindowPeer::adoptRealBounds() {
  if (hwnd_ == nullptr || IsIconic(hwnd_) || IsZoomed(hwnd_)) return;
  RECT real;
  if (GetWindowRect(hwnd_, &real)) adoptRealRect(real);
}

void Win32WindowPeer::adoptRealRect(const RECT& real) {
  const PixelRect realRect{real.left, real.top, real.right - real.left, real.bottom - real.top};
  // The model keeps its own twips while they round to the real pixels.
  if (realRect == physicalRect(windowPixelRect(window_))) return;
  const DWORD style = styleForCaption();
  const ModelRect model =
      modelWindowRect(realRect, baseFrame(style, exStyle(), scale_.dpi()),
                      frameAt(style, exStyle(), scale_.dpi()), scale_, primaryScreen());
  const double tppX = window_.twipsPerPixelX();
  const double tppY = window_.twipsPerPixelY();
  window_.adoptBounds(model.left * tppX, model.top * tppY, model.width * tppX,
                      model.height * tppY);
}

int Win32WindowPeer::showCommand() const {
  switch (window_.windowState()) {
    case Window::State::Minimized:
      return SW_SHOWMINNOACTIVE;
    case Window::State::Maximized:
      return SW_SHOWMAXIMIZED;
    default:
      return SW_SHOW;
  }
}

void Win32WindowPeer::applyWindowState() {
  // A hidden window takes its state when it is shown.
  if (!IsWindowVisible(hwnd_)) return;
  switch (window_.windowState()) {
    case Window::State::Minimized:
      ShowWindow(hwnd_, SW_MINIMIZE);
      break;
    case Window::State::Maximized:
      ShowWindow(hwnd_, SW_MAXIMIZE);
      break;
    default:
      ShowWindow(hwnd_, SW_RESTORE);
      applyBounds();
      break;
  }
}

void Win32WindowPeer::setModelVisible(bool visible) {
  echoSuppressed_ = true;
  window_.setVisible(visible);
  echoSuppressed_ = false;
}

void Win32WindowPeer::markShown() { shownOrder_ = ++nextShownOrder; }

void Win32WindowPeer::realWindowPlaced(unsigned flags) {
  if (hwnd_ == nullptr) return;
  adoptRealBounds();
  if (flags & SWP_SHOWWINDOW) {
    setModelVisible(true);
    markShown();
  } else if (flags & SWP_HIDEWINDOW) {
    setModelVisible(false);
  }
}

// --- Controls
// -------------------------------------------------------------------------------------

void Win32WindowPeer::controlAdded(Control& control) {
  if (drawnByWindow(control)) invalidateControl(control);
  if (control.kind() == ControlKind::Timer) syncTimer(control);
  if (hwnd_ != nullptr) children_.add(control);
  if (hwnd_ != nullptr && !control.toolTip().empty()) addToolTip(control);
}

void Win32WindowPeer::addToolTip(const Control& control) {
  HWND tool = children_.windowOf(control);
  if (tool == nullptr) return;
  if (toolTips_ == nullptr) {
    // Neither owned by the window nor created topmost: the control puts a tip above everything
    // as it shows it, and a popup owned by the panel kept the panel out of the topmost band under
    // Wine. Destroyed with the window (onNcDestroy).
    toolTips_ = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
    if (toolTips_ == nullptr) return;
    // Long tips wrap at about 300 pixels instead of running across the screen.
    SendMessageA(toolTips_, TTM_SETMAXTIPWIDTH, 0, MulDiv(300, scale_.dpi(), 96));
  }
  // The first form of the structure, which every version of the control takes.
  TOOLINFOA info{};
  info.cbSize = TTTOOLINFOA_V1_SIZE;
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = hwnd_;
  info.uId = reinterpret_cast<UINT_PTR>(tool);
  info.lpszText = const_cast<char*>(control.toolTip().c_str());
  SendMessageA(toolTips_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

void Win32WindowPeer::controlChanged(Control& control, Property what) {
  if (drawnByWindow(control)) {
    invalidateControl(control);
    // A link label has a window of its own over it, which follows it.
    if (hwnd_ != nullptr && ChildWindows::isChildWindow(control)) children_.changed(control, what);
  } else if (control.kind() == ControlKind::Timer && what == Property::Interval) {
    syncTimer(control);
  } else if (hwnd_ != nullptr) {
    children_.changed(control, what);
  }
}

void Win32WindowPeer::controlRemoved(Control& control) {
  router_.forget(control);
  if (hwnd_ != nullptr) children_.remove(control);
  auto drawn = drawnRectOf(control);
  if (drawn != drawnRects_.end()) {
    if (hwnd_ != nullptr) {
      const RECT old = toRect(drawn->second);
      InvalidateRect(hwnd_, &old, FALSE);
    }
    drawnRects_.erase(drawn);
  }
  killTimer(control);
}

void Win32WindowPeer::invalidateControl(const Control& control) {
  PixelRect now =
      shownOnWindow(control) ? scale_.toPhysical(controlPixelRect(control)) : PixelRect{};
  // A line covers its end pixels too: a horizontal or vertical one has no height or width.
  if (control.kind() == ControlKind::Line && shownOnWindow(control)) {
    const int pen = scale_.thickness(1);
    now.left -= pen / 2;
    now.top -= pen / 2;
    now.width += pen;
    now.height += pen;
  }
  auto drawn = drawnRectOf(control);
  if (hwnd_ != nullptr) {
    // Without erasing: the next paint draws every pixel of these rectangles, so nothing flashes.
    // A control inside a frame is drawn by the frame's window (a child window), which is told
    // too. No other child window shows a windowless control: one that merely touches the
    // rectangle (the gap's slider, a pixel under its label) is not drawn again for it.
    const UINT kRedraw = RDW_INVALIDATE | (control.container() != nullptr ? RDW_ALLCHILDREN : 0);
    const RECT fresh = toRect(now);
    RECT both = fresh;
    if (drawn != drawnRects_.end()) {
      const RECT old = toRect(drawn->second);
      // A control moved by less than its size (a button of the preview after a change of the
      // gap), or a new picture in the same place: one rectangle around both to draw.
      RECT common;
      if (IntersectRect(&common, &old, &fresh)) {
        UnionRect(&both, &old, &fresh);
      } else if (kRedraw == RDW_INVALIDATE) {
        drawLater(old);
      } else {
        RedrawWindow(hwnd_, &old, nullptr, kRedraw);
      }
    }
    if (!IsRectEmpty(&both)) {
      if (kRedraw == RDW_INVALIDATE) {
        drawLater(both);
      } else {
        RedrawWindow(hwnd_, &both, nullptr, kRedraw);
      }
    }
  }
  if (drawn != drawnRects_.end()) {
    drawn->second = now;
  } else {
    drawnRects_.emplace_back(&control, now);
  }
}

// Each invalidation is a call into the window system (a server round trip under Wine): a
// refresh that moves 20 buttons makes one of them, not 20.
void Win32WindowPeer::drawLater(const RECT& area) {
  if (IsRectEmpty(&toDraw_)) PostMessageA(hwnd_, kFlushDrawingMessage, 0, 0);
  UnionRect(&toDraw_, &toDraw_, &area);
}

void Win32WindowPeer::flushDrawing() {
  if (IsRectEmpty(&toDraw_)) return;
  InvalidateRect(hwnd_, &toDraw_, FALSE);
  SetRectEmpty(&toDraw_);
}

std::vector<std::pair<const Control*, PixelRect>>::iterator Win32WindowPeer::drawnRectOf(
    const Control& control) {
  auto drawn = drawnRects_.begin();
  while (drawn != drawnRects_.end() && drawn->first != &control) ++drawn;
  return drawn;
}

void Win32WindowPeer::syncTimer(Control& control) {
  auto& timer = static_cast<Timer&>(control);
  if (hwnd_ == nullptr || !timer.timerEnabled() || timer.interval() <= 0) {
    killTimer(control);
    return;
  }
  UINT_PTR id = 0;
  for (const RunningTimer& running : timers_) {
    if (running.timer == &timer) id = running.id;
  }
  if (id == 0) {
    id = nextTimerId_++;
    timers_.push_back(RunningTimer{&timer, id});
  }
  // With the id of a running timer SetTimer restarts it with the new interval.
  SetTimer(hwnd_, id, static_cast<UINT>(timer.interval()), nullptr);
}

void Win32WindowPeer::killTimer(const Control& control) {
  for (auto it = timers_.begin(); it != timers_.end(); ++it) {
    if (it->timer != &control) continue;
    if (hwnd_ != nullptr) KillTimer(hwnd_, it->id);
    timers_.erase(it);
    return;
  }
}

// --- Mouse
// ----------------------------------------------------------------------------------------

void Win32WindowPeer::setCapture(bool capture) {
  if (hwnd_ == nullptr) return;
  if (capture) {
    if (GetCapture() != hwnd_) SetCapture(hwnd_);
  } else if (GetCapture() == hwnd_) {
    ReleaseCapture();
  }
}

void Win32WindowPeer::trackMouseLeave() {
  if (trackingLeave_ || hwnd_ == nullptr) return;
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = hwnd_;
  trackingLeave_ = TrackMouseEvent(&track) != FALSE;
}

void Win32WindowPeer::onMouse(UINT message, WPARAM wParam, int physicalX, int physicalY,
                              const Control* area) {
  // Every hit test happens in the model, at the model pixel drawn under the pointer.
  const int x = scale_.toModel(physicalX);
  const int y = scale_.toModel(physicalY);
  const int shift = shiftState(wParam);
  switch (message) {
    case WM_MOUSEMOVE:
      router_.moved(x, y, buttonState(wParam), shift, area);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      router_.pressed(mouse::kLeft, x, y, shift, message == WM_LBUTTONDBLCLK, area);
      break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      router_.pressed(mouse::kRight, x, y, shift, false, area);
      break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      router_.pressed(mouse::kMiddle, x, y, shift, false, area);
      break;
    case WM_LBUTTONUP:
      router_.released(mouse::kLeft, x, y, shift);
      break;
    case WM_RBUTTONUP:
      router_.released(mouse::kRight, x, y, shift);
      break;
    case WM_MBUTTONUP:
      router_.released(mouse::kMiddle, x, y, shift);
      break;
    default:
      break;
  }
}

// --- Messages
// -------------------------------------------------------------------------------------

LRESULT CALLBACK Win32WindowPeer::windowProc(HWND hwnd, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* peer =
        static_cast<Win32WindowPeer*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    peer->hwnd_ = hwnd;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(peer));
  }
  auto* peer = reinterpret_cast<Win32WindowPeer*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (peer == nullptr) return DefWindowProcA(hwnd, message, wParam, lParam);
  return peer->guarded([&] { return peer->onMessage(message, wParam, lParam); });
}

LRESULT Win32WindowPeer::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (isMouseMessage(message)) {
    if (message == WM_MOUSEMOVE) trackMouseLeave();
    onMouse(message, wParam, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), nullptr);
    return 0;
  }
  if (message == WM_MOUSELEAVE) {
    // The notice is asked for once per entry; the next move into the client area asks again.
    trackingLeave_ = false;
    if (!router_.holding()) window_.raiseMouseLeave();
    return 0;
  }
  if (accessibility_.pressMessage(message, wParam)) return 0;
  // Each case that breaks leaves the message to the system as well (DefWindowProc).
  LRESULT result = 0;
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT draws the background with everything else
    case kFlushDrawingMessage:
      flushDrawing();
      return 0;
    case WM_PAINT:
      flushDrawing();  // a paint asked for at once (UpdateWindow) still draws all there is
      onPaint();
      return 0;
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      if (childMessage(message, wParam, lParam, result)) return result;
      break;
    case WM_GETOBJECT:
      if (announcementGetObject(hwnd_, wParam, lParam, result)) return result;
      if (accessibility_.getObject(wParam, lParam, result)) return result;
      break;
    case DM_GETDEFID:
      return onGetDefaultId();
    case WM_CAPTURECHANGED:
      onCaptureChanged(reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_TIMER:
      onTimer(wParam);
      return 0;
    case WM_KEYDOWN:
      onKeyDown(wParam, lParam);
      return 0;
    case WM_KEYUP:
      onKeyUp(wParam);
      return 0;
    case WM_SYSKEYUP:
      // A key released while Alt is down (or F10): its press may hold a button. The system
      // still gets it, for the window menu.
      onKeyUp(wParam);
      break;
    case WM_KILLFOCUS:
      onKillFocus();
      break;
    case WM_SYSCOMMAND:
      if (onSystemCommand(wParam)) return 0;
      break;
    case WM_CLOSE:
      onClose();
      return 0;
    case WM_ACTIVATE:
      onActivate(wParam);
      break;  // DefWindowProc sets the focus to the window: WM_SETFOCUS passes it on
    case WM_SETFOCUS:
      if (onSetFocus()) return 0;
      break;
    case WM_WINDOWPOSCHANGED:
      if (!placing_) adoptRealBounds();
      break;  // DefWindowProc sends WM_SIZE and WM_MOVE
    case kDpiChanged:
      onDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_SIZE:
      onSize(wParam);
      return 0;
    case WM_NCDESTROY:
      return onNcDestroy(wParam, lParam);
    default:
      break;
  }
  return DefWindowProcA(hwnd_, message, wParam, lParam);
}

LRESULT Win32WindowPeer::onGetDefaultId() const {
  // The dialog keys (IsDialogMessage) ask which button Enter presses.
  if (const int id = children_.defaultButtonId()) return MAKELRESULT(id, DC_HASDEFID);
  return 0;
}

void Win32WindowPeer::onCaptureChanged(HWND newCapture) {
  if (newCapture == hwnd_ || !router_.holding()) return;
  POINT pointer;
  GetCursorPos(&pointer);
  ScreenToClient(hwnd_, &pointer);
  router_.captureLost(scale_.toModel(pointer.x), scale_.toModel(pointer.y), shiftState(0));
}

void Win32WindowPeer::onTimer(UINT_PTR id) {
  Timer* due = nullptr;
  for (const RunningTimer& running : timers_) {
    if (running.id == id) due = running.timer;
  }
  if (due != nullptr) due->tick();
}

void Win32WindowPeer::onKeyDown(WPARAM key, LPARAM lParam) {
  // A held key repeats nothing: only its first press is reported.
  if (!isRepeat(lParam)) window_.raiseKeyDown(static_cast<int>(key), keyShiftState());
}

void Win32WindowPeer::onKeyUp(WPARAM key) {
  window_.raiseKeyUp(static_cast<int>(key), keyShiftState());
}

void Win32WindowPeer::onKillFocus() {
  if (window_.focusRectangle() != nullptr) InvalidateRect(hwnd_, nullptr, FALSE);
  window_.raiseLostFocus();
}

bool Win32WindowPeer::onSystemCommand(WPARAM command) {
  const int item = systemMenuItemOf(command, window_);
  if (item == 0) return false;
  window_.raiseSystemMenu(item);
  return true;
}

void Win32WindowPeer::onClose() {
  // The close box, Alt+F4 or the system menu: the program may keep the window open.
  if (window_.userAsksToClose()) services_.unloadWindow(window_);
}

void Win32WindowPeer::onActivate(WPARAM state) {
  // A window with controls gives the focus back to the control that had it, as a dialog does
  // (after a message box, say).
  if (LOWORD(state) == WA_INACTIVE) {
    HWND focus = GetFocus();
    if (focus != nullptr && IsChild(hwnd_, focus)) savedFocus_ = focus;
  }
}

bool Win32WindowPeer::onSetFocus() {
  if (window_.focusRectangle() != nullptr) InvalidateRect(hwnd_, nullptr, FALSE);
  // A reader hears the selected button after the window (AccessibleItems::focusReturned).
  if (AccessibleItems* items = window_.accessibleItems()) items->focusReturned();
  if (!hasChildWindows()) return false;
  // The control that had the focus, unless it is gone, hidden or disabled meanwhile: then the
  // first control that takes it.
  const bool savedUsable = savedFocus_ != nullptr && IsWindow(savedFocus_) &&
                           IsChild(hwnd_, savedFocus_) && IsWindowVisible(savedFocus_) &&
                           IsWindowEnabled(savedFocus_);
  HWND target = savedUsable ? savedFocus_ : GetNextDlgTabItem(hwnd_, nullptr, FALSE);
  if (target != nullptr && IsWindowVisible(target) && IsWindowEnabled(target)) SetFocus(target);
  return true;
}

void Win32WindowPeer::onSize(WPARAM how) {
  const Window::State state = how == SIZE_MAXIMIZED   ? Window::State::Maximized
                              : how == SIZE_MINIMIZED ? Window::State::Minimized
                                                      : Window::State::Normal;
  if ((how == SIZE_MAXIMIZED || how == SIZE_MINIMIZED || how == SIZE_RESTORED) &&
      state != window_.windowState()) {
    window_.userChangedState(state);
  }
}

LRESULT Win32WindowPeer::onNcDestroy(WPARAM wParam, LPARAM lParam) {
  for (const RunningTimer& running : timers_) KillTimer(hwnd_, running.id);
  timers_.clear();
  // The tips' window is nobody's (see addToolTip): it goes with the window by hand.
  if (toolTips_ != nullptr) DestroyWindow(toolTips_);
  toolTips_ = nullptr;
  accessibility_.detach();
  SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
  const LRESULT result = DefWindowProcA(hwnd_, WM_NCDESTROY, wParam, lParam);
  hwnd_ = nullptr;
  services_.windowDestroyed(*this);
  return result;
}

}  // namespace kav::win32
