#include "platform/win32/win32_window.h"

#include <windowsx.h>

#include <algorithm>
#include <exception>
#include <string>

#include "platform/win32/win32_commands.h"
#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_picture.h"
#include "platform/win32/win32_services.h"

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

// The shift state of a key message, as the portable key events take it (1 Shift, 2 Ctrl, 4 Alt).
int keyShiftState() {
  int shift = 0;
  if (GetKeyState(VK_SHIFT) < 0) shift |= key::kShiftMask;
  if (GetKeyState(VK_CONTROL) < 0) shift |= key::kCtrlMask;
  if (GetKeyState(VK_MENU) < 0) shift |= key::kAltMask;
  return shift;
}

// Bit 30 of a WM_KEYDOWN's lParam: the key was already down, so this is a repeat of a held key.
bool isRepeat(LPARAM lParam) { return (static_cast<DWORD>(lParam) & 0x40000000u) != 0; }

// Draws into `target` through a bitmap of `width` x `height` made for the occasion, so the
// screen sees only the finished picture. Without memory for it, straight onto the screen.
template <class Draw>
void drawBuffered(HDC target, int width, int height, Draw draw) {
  HBITMAP bitmap = CreateCompatibleBitmap(target, width, height);
  HDC buffer = bitmap != nullptr ? CreateCompatibleDC(target) : nullptr;
  if (buffer == nullptr) {
    if (bitmap != nullptr) DeleteObject(bitmap);
    draw(target);
    return;
  }
  HGDIOBJ previous = SelectObject(buffer, bitmap);
  draw(buffer);
  BitBlt(target, 0, 0, width, height, buffer, 0, 0, SRCCOPY);
  SelectObject(buffer, previous);
  DeleteDC(buffer);
  DeleteObject(bitmap);
}

// The client-area mouse messages the router turns into control events.
bool isMouseMessage(UINT message) {
  switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
      return true;
    default:
      return false;
  }
}

RECT toRect(const PixelRect& rect) {
  return RECT{rect.left, rect.top, rect.right(), rect.bottom()};
}

COLORREF colorRef(Rgb rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// A font of the model at `dpi`; the caller deletes it. nullptr when the system cannot make it.
HFONT createFont(const Font& font, int dpi) {
  const int height = -MulDiv(static_cast<int>(font.points * 100 + 0.5), dpi, 7200);
  return CreateFontA(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE,
                     font.underline ? TRUE : FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                     font.name.c_str());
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
  placing_ = true;
  SetWindowPos(hwnd_, nullptr, rect.left, rect.top, rect.width, rect.height,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  placing_ = false;
  adoptRealBounds();
}

void Win32WindowPeer::adoptRealBounds() {
  if (hwnd_ == nullptr || IsIconic(hwnd_) || IsZoomed(hwnd_)) return;
  RECT real;
  if (!GetWindowRect(hwnd_, &real)) return;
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
  auto drawn = drawnRects_.find(&control);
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
  auto drawn = drawnRects_.find(&control);
  if (hwnd_ != nullptr) {
    // Without erasing: the next paint draws every pixel of these rectangles, so nothing flashes.
    // The frames there (child windows) draw what lies inside them, so they are told too.
    constexpr UINT kRedraw = RDW_INVALIDATE | RDW_ALLCHILDREN;
    const RECT fresh = toRect(now);
    if (drawn != drawnRects_.end()) {
      const RECT old = toRect(drawn->second);
      // A new picture of the same size in the same place: one rectangle to draw.
      if (!EqualRect(&old, &fresh)) RedrawWindow(hwnd_, &old, nullptr, kRedraw);
    }
    RedrawWindow(hwnd_, &fresh, nullptr, kRedraw);
  }
  drawnRects_[&control] = now;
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

// --- Painting
// -------------------------------------------------------------------------------------

void Win32WindowPeer::drawControl(HDC dc, const Control& control, int originX, int originY) {
  const PixelRect model = controlPixelRect(control);
  PixelRect rect = scale_.toPhysical(model);
  rect.left -= originX;
  rect.top -= originY;
  if (control.kind() == ControlKind::Line) {
    drawLine(dc, static_cast<const Line&>(control), rect);
    return;
  }
  if (rect.width <= 0 || rect.height <= 0) return;
  // Outside the part being painted: nothing of it would show.
  const RECT bounds = toRect(rect);
  if (!RectVisible(dc, &bounds)) return;
  if (control.kind() == ControlKind::Label) {
    drawLabel(dc, static_cast<const Label&>(control), rect);
    return;
  }
  if (control.kind() == ControlKind::Shape) {
    const RECT box = toRect(rect);
    HBRUSH brush = CreateSolidBrush(colorRef(static_cast<const Shape&>(control).fillColor()));
    if (brush != nullptr) {
      FillRect(dc, &box, brush);
      DeleteObject(brush);
    }
    return;
  }
  PicturePtr picture;
  int border = 0;  // model pixels
  bool stretch = false;
  bool filled = false;  // a picture box fills its rectangle with the window colour first
  if (control.kind() == ControlKind::PictureBox) {
    const auto& box = static_cast<const PictureBox&>(control);
    picture = box.picture();
    border = box.borderStyle() != 0 ? PictureBox::kBorderPixels : 0;
    filled = true;
  } else {
    const auto& image = static_cast<const Image&>(control);
    picture = image.picture();
    border = image.borderStyle() != 0 ? 1 : 0;
    stretch = image.stretch();
  }
  // The border and the picture at the monitor's scale: the picture's own pixels are pixels of
  // the model, whole pixels repeated at a whole factor, smoothed at any other.
  const int borderWidth = border != 0 ? scale_.thickness(border) : 0;
  const PixelRect inner{rect.left + borderWidth, rect.top + borderWidth,
                        rect.width - 2 * borderWidth, rect.height - 2 * borderWidth};
  const bool showsPicture = picture && inner.width > 0 && inner.height > 0;
  PixelRect drawn = inner;
  if (showsPicture && !stretch) {
    drawn = scale_.toPhysical(PixelRect{model.left + border, model.top + border,
                                        picture->widthPixels(), picture->heightPixels()});
    drawn.left += rect.left - scale_.toPhysical(model.left);
    drawn.top += rect.top - scale_.toPhysical(model.top);
  }
  if (filled) {
    const int savedFill = SaveDC(dc);
    // Where a picture with transparent pixels lies, what is beneath shows through it: a button
    // over the background or over an earlier button.
    if (showsPicture && isTranslucent(*picture)) {
      ExcludeClipRect(dc, std::max(drawn.left, inner.left), std::max(drawn.top, inner.top),
                      std::min(drawn.right(), inner.right()),
                      std::min(drawn.bottom(), inner.bottom()));
    }
    const RECT whole = toRect(rect);
    FillRect(dc, &whole, GetSysColorBrush(COLOR_WINDOW));
    RestoreDC(dc, savedFill);
  }
  const int saved = SaveDC(dc);
  if (showsPicture) {
    IntersectClipRect(dc, inner.left, inner.top, inner.right(), inner.bottom());
    drawPicture(dc, *picture, drawn.left, drawn.top, drawn.width, drawn.height,
                !scale_.wholeFactor());
  }
  RestoreDC(dc, saved);
  for (int ring = 0; ring < borderWidth; ++ring) {
    const RECT frame{rect.left + ring, rect.top + ring, rect.right() - ring, rect.bottom() - ring};
    FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
}

void Win32WindowPeer::drawLabel(HDC dc, const Label& label, const PixelRect& rect) {
  // An opaque label: the window's colour, the caption wrapped at word ends, "&" marking the
  // mnemonic as in every Windows dialog.
  RECT box = toRect(rect);
  FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
  const int saved = SaveDC(dc);
  HFONT font = label.font() ? createFont(*label.font(), scale_.dpi()) : nullptr;
  SelectObject(dc, font != nullptr ? static_cast<HGDIOBJ>(font) : dialogFont());
  SetBkMode(dc, TRANSPARENT);
  COLORREF color = GetSysColor(COLOR_BTNTEXT);
  if (label.foreColor()) color = colorRef(*label.foreColor());
  if (!label.enabled()) color = GetSysColor(COLOR_GRAYTEXT);
  SetTextColor(dc, color);
  UINT format = DT_TOP | DT_WORDBREAK | DT_EXPANDTABS;
  switch (label.alignment()) {
    case Alignment::Right:
      format |= DT_RIGHT;
      break;
    case Alignment::Center:
      format |= DT_CENTER;
      break;
    default:
      format |= DT_LEFT;
      break;
  }
  DrawTextA(dc, label.caption().c_str(), static_cast<int>(label.caption().size()), &box, format);
  RestoreDC(dc, saved);
  if (font != nullptr) DeleteObject(font);
}

void Win32WindowPeer::drawLine(HDC dc, const Line& line, const PixelRect& rect) {
  // The ends in pixels of the area drawn on: the bounds' corners that the line joins.
  const bool leftToRight = line.x1() <= line.x2();
  const bool topToBottom = line.y1() <= line.y2();
  const int x1 = leftToRight ? rect.left : rect.right();
  const int x2 = leftToRight ? rect.right() : rect.left;
  const int y1 = topToBottom ? rect.top : rect.bottom();
  const int y2 = topToBottom ? rect.bottom() : rect.top;
  const int width = scale_.thickness(1);
  HPEN pen = CreatePen(PS_SOLID, width, colorRef(line.color()));
  if (pen == nullptr) return;
  const int saved = SaveDC(dc);
  SelectObject(dc, pen);
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  // LineTo leaves out the last pixel of a thin line; a wide pen's round end covers it.
  if (width == 1) SetPixel(dc, x2, y2, colorRef(line.color()));
  RestoreDC(dc, saved);
  DeleteObject(pen);
}

void Win32WindowPeer::drawArea(HDC dc, const Control* area, int originX, int originY) {
  // Images and labels, then picture boxes above them; each layer in creation order.
  for (const bool pictureBoxes : {false, true}) {
    for (const Control* control : window_.controls()) {
      if (!drawnByWindow(*control) || control->container() != area) continue;
      if ((control->kind() == ControlKind::PictureBox) != pictureBoxes) continue;
      if (control->visible()) drawControl(dc, *control, originX, originY);
    }
  }
}

void Win32WindowPeer::drawFocusRectangle(HDC dc) {
  const Control* selected = window_.focusRectangle();
  if (selected == nullptr || !shownOnWindow(*selected) || GetFocus() != hwnd_) return;
  // Just outside the control, so its picture stays whole.
  RECT around = toRect(scale_.toPhysical(controlPixelRect(*selected)));
  const int gap = scale_.toPhysical(2);
  InflateRect(&around, gap, gap);
  DrawFocusRect(dc, &around);
}

void Win32WindowPeer::onPaint() {
  PAINTSTRUCT paint;
  HDC screen = BeginPaint(hwnd_, &paint);
  if (screen == nullptr) return;
  RECT client;
  GetClientRect(hwnd_, &client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  if (width > 0 && height > 0) {
    if (backBuffer_ == nullptr || backBufferSize_.cx < width || backBufferSize_.cy < height) {
      if (backBuffer_ != nullptr) DeleteObject(backBuffer_);
      backBuffer_ = CreateCompatibleBitmap(screen, width, height);
      backBufferSize_ =
          SIZE{backBuffer_ != nullptr ? width : 0, backBuffer_ != nullptr ? height : 0};
    }
    HDC buffer = backBuffer_ != nullptr ? CreateCompatibleDC(screen) : nullptr;
    // Without a back buffer (out of memory) draw straight to the screen rather than not at all.
    HDC target = buffer != nullptr ? buffer : screen;
    HGDIOBJ previous = buffer != nullptr ? SelectObject(buffer, backBuffer_) : nullptr;
    IntersectClipRect(target, paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right,
                      paint.rcPaint.bottom);
    FillRect(target, &paint.rcPaint, GetSysColorBrush(COLOR_BTNFACE));
    drawArea(target, nullptr, 0, 0);
    drawFocusRectangle(target);
    if (buffer != nullptr) {
      BitBlt(screen, paint.rcPaint.left, paint.rcPaint.top,
             paint.rcPaint.right - paint.rcPaint.left, paint.rcPaint.bottom - paint.rcPaint.top,
             buffer, paint.rcPaint.left, paint.rcPaint.top, SRCCOPY);
      SelectObject(buffer, previous);
      DeleteDC(buffer);
    }
  }
  EndPaint(hwnd_, &paint);
}

void Win32WindowPeer::onFramePaint(HWND frameWindow, const Control& frame) {
  PAINTSTRUCT paint;
  HDC screen = BeginPaint(frameWindow, &paint);
  if (screen == nullptr) return;
  RECT client;
  GetClientRect(frameWindow, &client);
  if (client.right > 0 && client.bottom > 0) {
    drawBuffered(screen, client.right, client.bottom, [&](HDC dc) {
      FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
      // The group box: an etched line around, the caption over its top edge.
      const int saved = SaveDC(dc);
      SelectObject(dc, dialogFont());
      TEXTMETRICA metrics{};
      GetTextMetricsA(dc, &metrics);
      RECT box{0, metrics.tmHeight / 2, client.right, client.bottom};
      DrawEdge(dc, &box, EDGE_ETCHED, BF_RECT);
      const std::string& caption = static_cast<const Frame&>(frame).caption();
      if (!caption.empty()) {
        const int indent = scale_.toPhysical(8);
        const int margin = scale_.toPhysical(2);
        RECT text{indent, 0, client.right - indent, metrics.tmHeight};
        DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
                  DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
        text.right += 2 * margin;
        text.left -= margin;
        FillRect(dc, &text, GetSysColorBrush(COLOR_BTNFACE));
        text.left += margin;
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(frame.enabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
                  DT_LEFT | DT_SINGLELINE);
      }
      RestoreDC(dc, saved);
      const PixelRect origin = scale_.toPhysical(controlPixelRect(frame));
      drawArea(dc, &frame, origin.left, origin.top);
      if (static_cast<const Frame&>(frame).tabStop() && GetFocus() == frameWindow) {
        RECT inside = box;
        const int inset = scale_.toPhysical(3);
        InflateRect(&inside, -inset, -inset);
        DrawFocusRect(dc, &inside);
      }
    });
  }
  EndPaint(frameWindow, &paint);
}

bool Win32WindowPeer::childMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                   LRESULT& result) {
  if (message == WM_COMMAND || message == WM_HSCROLL) {
    result = 0;
    return children_.notify(message, wParam, lParam);
  }
  HBRUSH brush =
      children_.background(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
  result = reinterpret_cast<LRESULT>(brush);
  return brush != nullptr;
}

LRESULT CALLBACK Win32WindowPeer::frameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    SetWindowLongPtrA(
        hwnd, GWLP_USERDATA,
        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
  }
  auto* peer = reinterpret_cast<Win32WindowPeer*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (peer == nullptr || message == WM_NCDESTROY) {
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }
  return peer->guarded([&] { return peer->onFrameMessage(hwnd, message, wParam, lParam); });
}

LRESULT Win32WindowPeer::onFrameMessage(HWND frameWindow, UINT message, WPARAM wParam,
                                        LPARAM lParam) {
  const Control* frame = nullptr;
  for (const Control* control : window_.controls()) {
    if (control->kind() == ControlKind::Frame && children_.windowOf(*control) == frameWindow) {
      frame = control;
    }
  }
  if (isMouseMessage(message) && frame != nullptr && hwnd_ != nullptr) {
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    MapWindowPoints(frameWindow, hwnd_, &point, 1);
    onMouse(message, wParam, point.x, point.y, frame);
    return 0;
  }
  const bool tabStop =
      frame != nullptr && static_cast<const Frame*>(frame)->tabStop();
  switch (message) {
    case WM_CLOSE:
      return 0;  // a frame never closes (a multi-line text box inside sends this on Escape)
    case WM_GETOBJECT: {
      LRESULT result = 0;
      if (children_.getObject(frameWindow, wParam, lParam, result)) return result;
      break;
    }
    case WM_NCDESTROY:
      children_.forgetObject(frameWindow);
      break;
    case WM_GETDLGCODE:
      if (tabStop) {
        // The arrows and Enter are the frame's own keys, not the dialog keys'.
        const MSG* asked = reinterpret_cast<const MSG*>(lParam);
        LRESULT code = DLGC_WANTARROWS;
        if (asked != nullptr && asked->message == WM_KEYDOWN && asked->wParam == VK_RETURN) {
          code |= DLGC_WANTMESSAGE;
        }
        return code;
      }
      break;
    case WM_KEYDOWN:
      if (tabStop && !isRepeat(lParam)) {
        if (Control* own = children_.controlOf(frameWindow)) {
          static_cast<Frame*>(own)->raiseKeyDown(static_cast<int>(wParam), keyShiftState());
        }
        return 0;
      }
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (tabStop) InvalidateRect(frameWindow, nullptr, FALSE);
      break;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      if (frame != nullptr) {
        onFramePaint(frameWindow, *frame);
        return 0;
      }
      break;
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      LRESULT result = 0;
      if (childMessage(message, wParam, lParam, result)) return result;
      break;
    }
    default:
      break;
  }
  return DefWindowProcA(frameWindow, message, wParam, lParam);
}

LRESULT CALLBACK Win32WindowPeer::linkProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    SetWindowLongPtrA(
        hwnd, GWLP_USERDATA,
        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
  }
  auto* peer = reinterpret_cast<Win32WindowPeer*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (peer == nullptr) return DefWindowProcA(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    peer->children_.forgetObject(hwnd);
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }
  return peer->guarded([&] { return peer->onLinkMessage(hwnd, message, wParam, lParam); });
}

LRESULT Win32WindowPeer::onLinkMessage(HWND link, UINT message, WPARAM wParam, LPARAM lParam) {
  Control* control = children_.controlOf(link);
  if (control == nullptr || control->kind() != ControlKind::Label || hwnd_ == nullptr) {
    return DefWindowProcA(link, message, wParam, lParam);
  }
  auto& label = static_cast<Label&>(*control);
  if (message == kLinkClickMessage) {  // a reader's default action
    label.raiseClick();
    return 0;
  }
  if (isMouseMessage(message)) {
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    MapWindowPoints(link, hwnd_, &point, 1);
    // The window's own routing finds the label under the pointer, as without this window.
    onMouse(message, wParam, point.x, point.y, label.container());
    return 0;
  }
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(link, &paint);
      if (dc != nullptr) {
        RECT client;
        GetClientRect(link, &client);
        drawLabel(dc, label, PixelRect{0, 0, client.right, client.bottom});
        if (GetFocus() == link) DrawFocusRect(dc, &client);
      }
      EndPaint(link, &paint);
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(link, nullptr, FALSE);
      return 0;
    case WM_GETDLGCODE: {
      // Enter clicks the link (it is no button the dialog keys would press for it).
      const MSG* asked = reinterpret_cast<const MSG*>(lParam);
      if (asked != nullptr && asked->message == WM_KEYDOWN && asked->wParam == VK_RETURN) {
        return DLGC_WANTMESSAGE;
      }
      return 0;
    }
    case WM_KEYDOWN:
      if ((wParam == VK_RETURN || wParam == VK_SPACE) && !isRepeat(lParam)) {
        label.raiseClick();
        return 0;
      }
      break;
    case WM_GETOBJECT: {
      LRESULT result = 0;
      if (children_.getObject(link, wParam, lParam, result)) return result;
      break;
    }
    default:
      break;
  }
  return DefWindowProcA(link, message, wParam, lParam);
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
    onMouse(message, wParam, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), nullptr);
    return 0;
  }
  if (accessibility_.pressMessage(message, wParam)) return 0;
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT draws the background with everything else
    case WM_PAINT:
      onPaint();
      return 0;
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      LRESULT result = 0;
      if (childMessage(message, wParam, lParam, result)) return result;
      break;
    }
    case WM_GETOBJECT: {
      LRESULT result = 0;
      if (accessibility_.getObject(wParam, lParam, result)) return result;
      break;
    }
    case DM_GETDEFID:
      // The dialog keys (IsDialogMessage) ask which button Enter presses.
      if (const int id = children_.defaultButtonId()) return MAKELRESULT(id, DC_HASDEFID);
      return 0;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != hwnd_ && router_.holding()) {
        POINT pointer;
        GetCursorPos(&pointer);
        ScreenToClient(hwnd_, &pointer);
        router_.captureLost(scale_.toModel(pointer.x), scale_.toModel(pointer.y), shiftState(0));
      }
      return 0;
    case WM_TIMER: {
      Timer* due = nullptr;
      for (const RunningTimer& running : timers_) {
        if (running.id == wParam) due = running.timer;
      }
      if (due != nullptr) due->tick();
      return 0;
    }
    case WM_KEYDOWN:
      // A held key repeats nothing: only its first press is reported.
      if (!isRepeat(lParam)) window_.raiseKeyDown(static_cast<int>(wParam), keyShiftState());
      return 0;
    case WM_KEYUP:
      window_.raiseKeyUp(static_cast<int>(wParam), keyShiftState());
      return 0;
    case WM_SYSKEYUP:
      // A key released while Alt is down (or F10): its press may hold a button. The system
      // still gets it, for the window menu.
      window_.raiseKeyUp(static_cast<int>(wParam), keyShiftState());
      break;
    case WM_KILLFOCUS:
      if (window_.focusRectangle() != nullptr) InvalidateRect(hwnd_, nullptr, FALSE);
      window_.raiseLostFocus();
      break;
    case WM_SYSCOMMAND:
      if (const int item = systemMenuItemOf(wParam, window_)) {
        window_.raiseSystemMenu(item);
        return 0;
      }
      break;
    case WM_CLOSE:
      // The close box, Alt+F4 or the system menu: the program may keep the window open.
      if (window_.userAsksToClose()) services_.unloadWindow(window_);
      return 0;
    case WM_ACTIVATE:
      // A window with controls gives the focus back to the control that had it, as a dialog
      // does (after a message box, say).
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(hwnd_, focus)) savedFocus_ = focus;
      }
      break;  // DefWindowProc sets the focus to the window: WM_SETFOCUS passes it on
    case WM_SETFOCUS:
      if (window_.focusRectangle() != nullptr) InvalidateRect(hwnd_, nullptr, FALSE);
      if (hasChildWindows()) {
        // The control that had the focus, unless it is gone, hidden or disabled meanwhile: then
        // the first control that takes it.
        const bool savedUsable = savedFocus_ != nullptr && IsWindow(savedFocus_) &&
                                 IsChild(hwnd_, savedFocus_) && IsWindowVisible(savedFocus_) &&
                                 IsWindowEnabled(savedFocus_);
        HWND target = savedUsable ? savedFocus_ : GetNextDlgTabItem(hwnd_, nullptr, FALSE);
        if (target != nullptr && IsWindowVisible(target) && IsWindowEnabled(target)) {
          SetFocus(target);
        }
        return 0;
      }
      break;
    case WM_WINDOWPOSCHANGED:
      if (!placing_) adoptRealBounds();
      break;  // DefWindowProc sends WM_SIZE and WM_MOVE
    case kDpiChanged:
      onDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_SIZE: {
      const Window::State state = wParam == SIZE_MAXIMIZED   ? Window::State::Maximized
                                  : wParam == SIZE_MINIMIZED ? Window::State::Minimized
                                                             : Window::State::Normal;
      if ((wParam == SIZE_MAXIMIZED || wParam == SIZE_MINIMIZED || wParam == SIZE_RESTORED) &&
          state != window_.windowState()) {
        window_.userChangedState(state);
      }
      return 0;
    }
    case WM_NCDESTROY: {
      for (const RunningTimer& running : timers_) KillTimer(hwnd_, running.id);
      timers_.clear();
      accessibility_.detach();
      SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
      const LRESULT result = DefWindowProcA(hwnd_, message, wParam, lParam);
      hwnd_ = nullptr;
      services_.windowDestroyed(*this);
      return result;
    }
    default:
      break;
  }
  return DefWindowProcA(hwnd_, message, wParam, lParam);
}

}  // namespace kav::win32
