// The window procedures of the window peer's own child windows: a frame's (the group box that
// draws the windowless controls inside it) and a link label's (a window over the label, so
// that the keyboard and screen readers reach it). Both pass their mouse on to the top-level
// window as over the same point there. Part of Win32WindowPeer (win32_window.h).
#include <windowsx.h>

#include "platform/win32/win32_window.h"
#include "platform/win32/win32_window_parts.h"

namespace kav::win32 {

namespace {

// The peer a frame or link window belongs to: it comes with WM_NCCREATE (the creation
// parameter) and is kept with the window from then on. nullptr before that and after the
// peer has let the window go.
Win32WindowPeer* peerOfChild(HWND hwnd, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    SetWindowLongPtrA(
        hwnd, GWLP_USERDATA,
        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
  }
  return reinterpret_cast<Win32WindowPeer*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

}  // namespace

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
  Win32WindowPeer* peer = peerOfChild(hwnd, message, lParam);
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
        return DLGC_WANTARROWS | (asksForEnter(lParam) ? DLGC_WANTMESSAGE : 0);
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
  Win32WindowPeer* peer = peerOfChild(hwnd, message, lParam);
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
    case WM_PAINT:
      onLinkPaint(link, label);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(link, nullptr, FALSE);
      return 0;
    case WM_GETDLGCODE:
      // Enter clicks the link (it is no button the dialog keys would press for it).
      return asksForEnter(lParam) ? DLGC_WANTMESSAGE : 0;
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

}  // namespace kav::win32
