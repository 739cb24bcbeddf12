#include "platform/win32/win32_commands.h"

namespace kav::win32 {

namespace {

// The system menu's commands carry their own ids in the bits above the low four, which the
// system keeps for itself (WM_SYSCOMMAND); ours lie below SC_SIZE (0xF000).
constexpr UINT kFirstItemCommand = 0x1000;
constexpr UINT kItemStep = 0x10;

}  // namespace

void addSystemMenuItems(HWND hwnd, const Window& window) {
  if (window.systemMenuItems().empty()) return;
  HMENU menu = GetSystemMenu(hwnd, FALSE);
  if (menu == nullptr) return;
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  for (const Window::SystemMenuItem& item : window.systemMenuItems()) {
    if (item.id < 1 || item.id > 255) continue;
    AppendMenuA(menu, MF_STRING, kFirstItemCommand + item.id * kItemStep, item.caption.c_str());
  }
}

int systemMenuItemOf(WPARAM command, const Window& window) {
  const UINT value = static_cast<UINT>(command) & 0xFFF0u;
  if (value <= kFirstItemCommand || value >= kFirstItemCommand + 256 * kItemStep) return 0;
  const int id = static_cast<int>((value - kFirstItemCommand) / kItemStep);
  for (const Window::SystemMenuItem& item : window.systemMenuItems()) {
    if (item.id == id) return id;
  }
  return 0;
}

bool keyPressOf(const MSG& message, int& keyCode, int& shift) {
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
  keyCode = static_cast<int>(message.wParam);
  shift = 0;
  if (GetKeyState(VK_SHIFT) < 0) shift |= key::kShiftMask;
  if (GetKeyState(VK_CONTROL) < 0) shift |= key::kCtrlMask;
  // WM_SYSKEYDOWN: Alt is down (bit 29 of lParam), or F10.
  if (GetKeyState(VK_MENU) < 0 || (message.lParam & (1L << 29)) != 0) shift |= key::kAltMask;
  return true;
}

}  // namespace kav::win32
