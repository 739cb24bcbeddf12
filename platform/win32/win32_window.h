// The real window behind a portable kav::Window. Internal to platform/win32/.
//
// Implements, for one top-level window and its controls:
// - the window itself: a fixed single border, no control box, no minimize or maximize box, not
//   resizable; a title bar exactly while the caption is not empty. Its outer place and size
//   follow the model (twips, rounded half-even to pixels); a window with a title bar is never
//   lower than its title bar and frame, and the real size is reported back to the model
//   (Window::adoptBounds), as is any move the system or the user makes.
// - the monitor's resolution: the model's pixels are those of a 96-DPI screen, and every place,
//   size and pointer position passes through the window's DpiScale (dpi_scale.h) here. The
//   client area scales, the frame and title bar are the system's own at the monitor's DPI;
//   pictures are drawn scaled (whole pixels repeated at whole factors, smoothly otherwise) and
//   text in fonts made for the DPI. WM_DPICHANGED (a move to a monitor of another DPI): the
//   window takes the suggested rectangle and its content is scaled again.
// - images, shapes, lines, labels and picture boxes, drawn by the window itself (windowless,
//   double-buffered): picture boxes above the others, each layer in creation order, a later one
//   above an earlier one. Those inside a frame are drawn by the frame's window. Labels take
//   their alignment, colour and font from the model.
// - the title bar's buttons: the control box (system menu, close box) and the minimize button
//   when the model asks for them.
// - their mouse events through a MouseRouter (capture, Click, DblClick rules), and the
//   mouse-leave notice (TrackMouseEvent) as the window's MouseLeave;
// - the other controls as real child windows (ChildWindows).
// - timers (SetTimer/KillTimer) calling Timer::tick.
// - keys (WM_KEYDOWN without the repeats of a held key, WM_KEYUP) and the loss of the keyboard
//   focus as the window's key events. A window without child windows takes the focus when it
//   is shown; the keys of one with child windows go to the dialog keys first (Win32Services).
// - close (close box, Alt+F4): Window::userAsksToClose, then, when the program lets it close,
//   the unload path of Services::unloadWindow; a maximize or minimize by the
//   system: Window::userChangedState, so the program's Resize handler can undo it.
// - the client area for screen readers when the model has accessible items
//   (WindowAccessibility).
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <exception>
#include <utility>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/win32/portable/dpi_scale.h"
#include "platform/win32/portable/mouse_router.h"
#include "platform/win32/portable/pixel_geometry.h"
#include "platform/win32/win32_accessible.h"
#include "platform/win32/win32_child_windows.h"

namespace kav::win32 {

class Win32Services;

// Posted by a window peer to itself: hand the area its changed controls left to draw to the
// system (Win32WindowPeer::flushDrawing).
constexpr UINT kFlushDrawingMessage = WM_APP + 0x2A2;

class Win32WindowPeer : public WindowPeer {
 public:
  Win32WindowPeer(Win32Services& services, Window& window);
  ~Win32WindowPeer() override;
  Win32WindowPeer(const Win32WindowPeer&) = delete;
  Win32WindowPeer& operator=(const Win32WindowPeer&) = delete;

  // Creates the real window, hidden, with the model's caption, place and size, and makes the
  // controls that already exist real. False when the system refuses to create it.
  bool create();
  // nullptr once the real window is destroyed.
  HWND hwnd() const { return hwnd_; }
  Window& window() { return window_; }

  // Services::unloadWindow marks the unload while it runs, so that a second close (Alt+F4
  // pressed again during the unload handler) waits for the first instead of nesting.
  bool unloading() const { return unloading_; }
  void setUnloading(bool unloading) { unloading_ = unloading; }
  // Destroys the real window; the model stays.
  void destroy();

  // A SetWindowPos from outside the peer moved, sized, showed or hid the real window (`flags`
  // as given to SetWindowPos): brings the model's place, size and visibility in line.
  void realWindowPlaced(unsigned flags);
  // The outer size in the model's pixels of this window around a client area of width x height
  // model pixels: the title bar and borders its style has on a 96-DPI screen (the real window
  // has the system's own frame at the monitor's DPI around the scaled client area).
  SIZE outerSizeForClient(int width, int height) const;
  // Ordering of Window::show and showing SetWindowPos calls: larger = shown later.
  unsigned long shownOrder() const { return shownOrder_; }
  // True when the window has controls that are real child windows: the message loop then lets
  // the system's dialog keys (Tab, arrows, mnemonics) move the focus among them.
  bool hasChildWindows() const { return !children_.empty(); }
  // The control whose real child window is `hwnd`; nullptr for none.
  const Control* controlOfWindow(HWND hwnd) const;

  // An error that no handler can deal with (an exception out of a handler): shows it and ends
  // the program.
  [[noreturn]] void fatalError(const std::string& what);
  // Runs `handler` for a window procedure (of this window, its frames or its child windows) and
  // gives its result. No exception may pass through the system's code that called the
  // procedure: one is reported and ends the program here (fatalError). Builds without
  // exceptions (the release builds) end the same way through runtime/quiet_terminate.cpp.
  template <class Handler>
  auto guarded(Handler&& handler) -> decltype(handler()) {
#if defined(__cpp_exceptions)
    try {
      return handler();
    } catch (const std::exception& error) {
      fatalError(error.what());
    } catch (...) {
      fatalError("unknown exception");
    }
#else
    return handler();
#endif
  }

  // The resolution the window is shown at, and the dialog font made for it.
  const DpiScale& scale() const { return scale_; }
  HFONT dialogFont() const;
  // The physical pixels one line of `text` takes in `control`'s font at the window's DPI.
  SIZE textExtent(const Control& control, const std::string& text) const;
  // The real outer rectangle for an outer rectangle of the model, in pixels of each.
  PixelRect physicalRect(const PixelRect& modelOuter) const;

  // The window procedures of frames and links (ChildWindows registers them).
  static LRESULT CALLBACK frameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK linkProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  // --- WindowPeer -----------------------------------------------------------------------------
  void windowChanged(Property what) override;
  void activate() override;
  void controlAdded(Control& control) override;
  void controlChanged(Control& control, Property what) override;
  void controlRemoved(Control& control) override;
  // The focus to the control's child window while this window is the active one.
  void focusControl(Control& control) override;
  // win32_announce.h.
  void announce(const std::string& text) override;

 private:
  // --- The window's messages (win32_window.cpp): a short dispatch to one handler a message.
  static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // DM_GETDEFID: the id of the default button, for the dialog keys' Enter.
  LRESULT onGetDefaultId() const;
  // WM_CAPTURECHANGED: a hold on a control ends when another window takes the mouse.
  void onCaptureChanged(HWND newCapture);
  void onTimer(UINT_PTR id);
  void onKeyDown(WPARAM key, LPARAM lParam);
  void onKeyUp(WPARAM key);
  void onKillFocus();
  // True when `command` was one of the model's own system menu items.
  bool onSystemCommand(WPARAM command);
  void onClose();
  void onActivate(WPARAM state);
  // True when the focus went on to a child window (then the window keeps none itself).
  bool onSetFocus();
  void onSize(WPARAM how);
  LRESULT onNcDestroy(WPARAM wParam, LPARAM lParam);
  // A mouse message at client pixel (x, y) of the window, from the window itself (area nullptr)
  // or from a frame's window.
  // (x, y) are physical; the router gets the model's pixels.
  void onMouse(UINT message, WPARAM wParam, int x, int y, const Control* area);
  // WM_DPICHANGED: the new resolution, and the rectangle the system suggests for it.
  void onDpiChanged(int dpi, const RECT& suggested);
  // Shows the window at `dpi` from now on; gives the dialog font made for the old DPI (nullptr
  // for none) for the caller to delete once nothing uses it.
  HFONT useDpi(int dpi);

  // --- The frames' and links' windows (win32_frame_and_link.cpp).
  LRESULT onFrameMessage(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);
  // A link's window: draws its label (and the focus rectangle), passes the mouse on to the
  // window as over the label, clicks the label on Enter and Space.
  LRESULT onLinkMessage(HWND link, UINT message, WPARAM wParam, LPARAM lParam);
  // What a child window tells its parent (the window or a frame): a notification
  // (WM_COMMAND, WM_HSCROLL) or a question for its background colour (WM_CTLCOLORSTATIC,
  // WM_CTLCOLORBTN). True when it was one of ours, with the message's `result`.
  bool childMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

  // --- Painting (win32_window_painting.cpp).
  void onPaint();
  void onFramePaint(HWND frameWindow, const Control& frame);
  void onLinkPaint(HWND link, const Label& label);
  // The system's focus rectangle around the window's focusRectangle() control, while the window
  // has the keyboard focus.
  void drawFocusRectangle(HDC dc);
  // Draws the windowless controls that lie straight on `area` (nullptr: the window), at their
  // places less (originX, originY).
  void drawArea(HDC dc, const Control* area, int originX, int originY);
  void drawControl(HDC dc, const Control& control, int originX, int originY);
  void drawLabel(HDC dc, const Label& label, const PixelRect& rect);
  void drawLine(HDC dc, const Line& line, const PixelRect& rect);

  // --- Properties, controls, timers and the mouse capture (win32_window.cpp).
  DWORD styleForCaption() const;
  DWORD exStyle() const;
  // The height of a captioned window with an empty client area, in the model's pixels.
  int minimumCaptionedHeight() const;
  void applyCaption();
  void applyBounds();
  // The model takes the window's real place and size: as read now, or as `real`, the outer
  // rectangle just read (screen pixels).
  void adoptRealBounds();
  void adoptRealRect(const RECT& real);
  void applyWindowState();
  int showCommand() const;
  void setModelVisible(bool visible);
  void markShown();
  void invalidateControl(const Control& control);
  void syncTimer(Control& control);
  void killTimer(const Control& control);
  void setCapture(bool capture);
  // Asks the system for one WM_MOUSELEAVE when the pointer next leaves the client area.
  void trackMouseLeave();

  Win32Services& services_;
  Window& window_;
  HWND hwnd_ = nullptr;
  // The tooltip control of the controls that have a tip, made with the first; destroyed with
  // the window. nullptr without tips, or where the common controls are not loaded (the
  // launcher).
  HWND toolTips_ = nullptr;
  void addToolTip(const Control& control);
  MouseRouter router_;
  bool unloading_ = false;
  bool trackingLeave_ = false;   // a WM_MOUSELEAVE has been asked for and not come yet
  bool placing_ = false;         // the peer itself is moving or restyling the real window
  bool echoSuppressed_ = false;  // the model is being told what the real window already did
  unsigned long shownOrder_ = 0;
  // Where each drawn control was last shown, in physical pixels.
  std::vector<std::pair<const Control*, PixelRect>> drawnRects_;  // in no order
  std::vector<std::pair<const Control*, PixelRect>>::iterator drawnRectOf(const Control& control);
  // The window's own area to draw again, gathered from the controls changed since the last
  // flush (physical pixels; empty: none) and handed to the system in one call: by the posted
  // kFlushDrawingMessage, which comes before any paint, or at the paint itself.
  RECT toDraw_{};
  void drawLater(const RECT& area);
  void flushDrawing();
  struct RunningTimer {
    Timer* timer;
    UINT_PTR id;
  };
  std::vector<RunningTimer> timers_;  // the timers SetTimer runs for this window
  UINT_PTR nextTimerId_ = 1;
  HWND savedFocus_ = nullptr;  // the child window that had the focus when the window went inactive
  DpiScale scale_;
  HFONT dialogFont_ = nullptr;  // nullptr: the stock dialog font is right for the DPI
  HBITMAP backBuffer_ = nullptr;
  SIZE backBufferSize_{0, 0};
  ChildWindows children_;
  WindowAccessibility accessibility_;
};

}  // namespace kav::win32
