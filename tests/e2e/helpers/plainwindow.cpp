// plainwindow: the yardstick of the launcher's start-up. A plain Win32 program that shows one
// bitmap in one window, and nothing more.
//
//   plainwindow BITMAP
//
// Loads the BMP file BITMAP (LoadImageA), shows a window titled "Plain Bitmap" with a title bar
// and the bitmap as its client area, topmost at the top left of the screen, and paints it
// there. It runs until it is closed. Exit code 0; 1 when the bitmap cannot be loaded or the
// window cannot be made.
#include <windows.h>

namespace {

HBITMAP bitmap = nullptr;
int bitmapWidth = 0;
int bitmapHeight = 0;

LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC screen = BeginPaint(hwnd, &paint);
      HDC source = CreateCompatibleDC(screen);
      HGDIOBJ previous = SelectObject(source, bitmap);
      BitBlt(screen, 0, 0, bitmapWidth, bitmapHeight, source, 0, 0, SRCCOPY);
      SelectObject(source, previous);
      DeleteDC(source);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  bitmap = static_cast<HBITMAP>(
      LoadImageA(nullptr, commandLine, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  BITMAP facts{};
  if (bitmap == nullptr || GetObjectA(bitmap, sizeof facts, &facts) == 0) return 1;
  bitmapWidth = facts.bmWidth;
  bitmapHeight = facts.bmHeight;

  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.lpszClassName = "KavettaPlainWindow";
  if (RegisterClassA(&windowClass) == 0) return 1;
  constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  RECT outer{0, 0, bitmapWidth, bitmapHeight};
  AdjustWindowRectEx(&outer, kStyle, FALSE, WS_EX_TOPMOST);
  HWND window = CreateWindowExA(WS_EX_TOPMOST, windowClass.lpszClassName, "Plain Bitmap", kStyle,
                                0, 0, outer.right - outer.left, outer.bottom - outer.top,
                                nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return 1;
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);

  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}
