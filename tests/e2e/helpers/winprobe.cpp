// winprobe: reads and drives the windows of a Wine prefix for the end-to-end tests.
//
// A console program run with `wine winprobe.exe COMMAND ...`. It prints one JSON object per line
// on standard output, so a test reads it with json.loads line by line. Texts are the windows'
// ANSI bytes; a byte is written as itself when it is printable ASCII and as \u00XX otherwise
// (so CR is "\r" read back as U+000D, and 0xE9 is U+00E9).
//
// Commands:
//   windows [--visible] [--title TEXT] [--exe NAME] [--wait MS]
//       every top-level window: hwnd, title, class, pid, exe (the program's file name, such as
//       "kavrun.exe"), outer rect and client rect (screen coordinates, pixels), visible,
//       topmost (WS_EX_TOPMOST), caption (WS_CAPTION), style, exstyle.
//       --visible keeps visible windows only, --title those whose title is exactly TEXT,
//       --exe those of processes whose program file is NAME (case ignored).
//       --wait polls every 50 ms until at least one window matches, for at most MS ms.
//   msgboxes [--exe NAME] [--wait MS]
//       every visible message box (class #32770): hwnd, pid, exe, title, text (the Static with
//       id 0xFFFF), icon ("stop", "question", "exclamation", "information", "none" or
//       "unknown"), the
//       buttons (id, text), and style: the MessageBox style code the icon and buttons stand
//       for (16 = stop icon with OK alone...), or -1 when they match no code.
//   children HWND
//       every descendant window of HWND, in Z order within each parent: hwnd, parent, class,
//       id, text, rect (screen), visible, enabled, style; for buttons "check" (BM_GETCHECK:
//       0 clear, 1 ticked or selected, 2 greyed); for scroll bars "pos", "min" and "max".
//   post HWND MESSAGE WPARAM LPARAM
//       posts the message (numbers, hex or decimal) to the window HWND.
//   press HWND ID
//       presses the button ID of the dialog HWND (hex or decimal) by posting WM_COMMAND.
//   focus HWND
//       the keyboard focus of the thread that owns HWND (GetGUIThreadInfo): {"focus": null}
//       when it has none, else that window described as by `children` (its "hwnd", "class",
//       "text", "visible"...).
//   texts HWND
//       every visible descendant of HWND with a text: hwnd, class, text, style, "font" (the
//       face of the font it draws in, read back from WM_GETFONT, or "" when the handle cannot
//       be read here and the system's dialog font stands in), "textWidth" and "textHeight" (the
//       pixels one line of the text takes in that font, mnemonic marks taken out), and
//       "clientWidth" and "clientHeight" (its client area).
//   metrics
//       the screen size, the system metrics of the frame and caption, and "captionedEmpty":
//       the outer height of a captioned fixed-border window with an empty client area.
//
// Exit codes: 0 done (and for --wait: something matched); 1 bad usage; 2 no such window or
// button, or the message could not be posted; 3 --wait timed out with nothing matching.
#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kExitOk = 0;
constexpr int kExitUsage = 1;
constexpr int kExitNoTarget = 2;
constexpr int kExitTimedOut = 3;

constexpr DWORD kPollMs = 50;
constexpr UINT kMessageTimeoutMs = 2000;

std::string jsonString(const std::string& bytes) {
  std::string out = "\"";
  for (unsigned char c : bytes) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    }
  }
  return out + "\"";
}

std::string jsonRect(const RECT& r) {
  char text[96];
  std::snprintf(text, sizeof text, "{\"left\":%ld,\"top\":%ld,\"width\":%ld,\"height\":%ld}",
                r.left, r.top, r.right - r.left, r.bottom - r.top);
  return text;
}

std::string hwndText(HWND hwnd) {
  char text[32];
  std::snprintf(text, sizeof text, "\"0x%lx\"", static_cast<unsigned long>(
                                                    reinterpret_cast<ULONG_PTR>(hwnd)));
  return text;
}

// The window text through WM_GETTEXT, which Wine marshals across processes; with a timeout so
// a hung window cannot hang the probe.
std::string windowText(HWND hwnd) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutA(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs,
                           &length)) {
    return {};
  }
  std::vector<char> buffer(length + 2, '\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutA(hwnd, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()),
                           SMTO_ABORTIFHUNG, kMessageTimeoutMs, &copied)) {
    return {};
  }
  return std::string(buffer.data(), copied < buffer.size() ? copied : buffer.size() - 1);
}

std::string className(HWND hwnd) {
  char name[256] = {};
  GetClassNameA(hwnd, name, sizeof name);
  return name;
}

BOOL CALLBACK collectWindow(HWND hwnd, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
  return TRUE;
}

std::vector<HWND> topLevelWindows() {
  std::vector<HWND> found;
  EnumWindows(collectWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

std::vector<HWND> childWindows(HWND parent) {
  std::vector<HWND> found;
  EnumChildWindows(parent, collectWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

DWORD processOf(HWND hwnd) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  return pid;
}

// The file name of the program of process `pid` ("kavrun.exe"), or empty text.
std::string exeOf(DWORD pid) {
  std::string name;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return name;
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
    if (entry.th32ProcessID == pid) {
      name = entry.szExeFile;
      break;
    }
  }
  CloseHandle(snapshot);
  return name;
}

bool exeMatches(HWND hwnd, const std::string& exe) {
  return exe.empty() || _stricmp(exeOf(processOf(hwnd)).c_str(), exe.c_str()) == 0;
}

// The client area in screen coordinates.
RECT clientRectOnScreen(HWND hwnd) {
  RECT client = {};
  GetClientRect(hwnd, &client);
  POINT origin = {0, 0};
  ClientToScreen(hwnd, &origin);
  OffsetRect(&client, origin.x, origin.y);
  return client;
}

std::string describeWindow(HWND hwnd) {
  RECT outer = {};
  GetWindowRect(hwnd, &outer);
  const LONG style = GetWindowLongA(hwnd, GWL_STYLE);
  const LONG exStyle = GetWindowLongA(hwnd, GWL_EXSTYLE);
  char flags[256];
  std::snprintf(flags, sizeof flags,
                ",\"visible\":%s,\"topmost\":%s,\"caption\":%s,\"style\":%lu,\"exstyle\":%lu"
                ",\"foreground\":%s",
                IsWindowVisible(hwnd) ? "true" : "false",
                (exStyle & WS_EX_TOPMOST) ? "true" : "false",
                (style & WS_CAPTION) == WS_CAPTION ? "true" : "false",
                static_cast<unsigned long>(style), static_cast<unsigned long>(exStyle),
                GetForegroundWindow() == hwnd ? "true" : "false");
  return "{\"hwnd\":" + hwndText(hwnd) + ",\"title\":" + jsonString(windowText(hwnd)) +
         ",\"class\":" + jsonString(className(hwnd)) +
         ",\"pid\":" + std::to_string(processOf(hwnd)) +
         ",\"exe\":" + jsonString(exeOf(processOf(hwnd))) + ",\"rect\":" + jsonRect(outer) +
         ",\"client\":" + jsonRect(clientRectOnScreen(hwnd)) + flags + "}";
}

// Which standard icon an SS_ICON static shows. Icon handles of another process cannot be read
// under Wine, so the static is read back from the screen and compared with each standard icon
// drawn here on the dialog's face colour; the closest one that matches well enough wins.
std::string iconOf(HWND iconStatic) {
  if (!iconStatic || !IsWindowVisible(iconStatic)) {
    return "none";
  }
  DWORD_PTR shown = 0;
  if (!SendMessageTimeoutA(iconStatic, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs,
                           &shown) ||
      shown == 0) {
    return "none";
  }
  RECT rect = {};
  GetWindowRect(iconStatic, &rect);
  const int width = GetSystemMetrics(SM_CXICON);
  const int height = GetSystemMetrics(SM_CYICON);
  if (rect.right - rect.left < width || rect.bottom - rect.top < height) {
    return "unknown";
  }
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;

  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  const auto* pixels = static_cast<const unsigned char*>(bits);
  const size_t byteCount = static_cast<size_t>(width) * height * 4;

  BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  std::vector<unsigned char> seen(pixels, pixels + byteCount);

  struct Candidate {
    const char* name;
    LPCSTR id;
  };
  const Candidate candidates[] = {{"stop", IDI_HAND},
                                  {"question", IDI_QUESTION},
                                  {"exclamation", IDI_EXCLAMATION},
                                  {"information", IDI_ASTERISK}};
  const char* best = "unknown";
  unsigned long bestDistance = ~0ul;
  HBRUSH face = GetSysColorBrush(COLOR_3DFACE);
  const RECT all = {0, 0, width, height};
  for (const Candidate& candidate : candidates) {
    FillRect(memory, &all, face);
    DrawIconEx(memory, 0, 0, LoadIconA(nullptr, candidate.id), width, height, 0, nullptr,
               DI_NORMAL);
    GdiFlush();
    unsigned long distance = 0;
    for (size_t i = 0; i < byteCount; ++i) {
      distance += static_cast<unsigned long>(std::abs(int(seen[i]) - int(pixels[i])));
    }
    if (distance < bestDistance) {
      bestDistance = distance;
      best = candidate.name;
    }
  }
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  // Average difference per colour channel: a covered or half-drawn icon is "unknown".
  return bestDistance / byteCount <= 8 ? best : "unknown";
}

int iconStyle(const std::string& icon) {
  if (icon == "stop") return MB_ICONHAND;
  if (icon == "question") return MB_ICONQUESTION;
  if (icon == "exclamation") return MB_ICONEXCLAMATION;
  if (icon == "information") return MB_ICONASTERISK;
  if (icon == "none") return 0;
  return -1;
}

// The MessageBox button code for a set of button ids in any order, or -1.
int buttonStyle(std::vector<int> ids) {
  std::sort(ids.begin(), ids.end());
  struct Set {
    int style;
    std::vector<int> ids;
  };
  const Set sets[] = {{MB_OK, {IDOK}},
                      {MB_OKCANCEL, {IDOK, IDCANCEL}},
                      {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}},
                      {MB_YESNOCANCEL, {IDCANCEL, IDYES, IDNO}},
                      {MB_YESNO, {IDYES, IDNO}},
                      {MB_RETRYCANCEL, {IDCANCEL, IDRETRY}}};
  for (const Set& set : sets) {
    if (set.ids == ids) return set.style;
  }
  return -1;
}

std::string describeMessageBox(HWND box) {
  std::string text;
  HWND iconStatic = nullptr;
  std::vector<int> ids;
  std::string buttons;
  for (HWND child : childWindows(box)) {
    const std::string kind = className(child);
    const int id = GetDlgCtrlID(child);
    if (_stricmp(kind.c_str(), "Static") == 0) {
      const LONG style = GetWindowLongA(child, GWL_STYLE);
      if ((style & SS_TYPEMASK) == SS_ICON) {
        iconStatic = child;
      } else if (id == 0xFFFF) {
        text = windowText(child);
      }
    } else if (_stricmp(kind.c_str(), "Button") == 0 && IsWindowVisible(child)) {
      ids.push_back(id);
      if (!buttons.empty()) buttons += ",";
      buttons += "{\"id\":" + std::to_string(id) + ",\"text\":" + jsonString(windowText(child)) +
                 ",\"hwnd\":" + hwndText(child) + "}";
    }
  }
  const std::string icon = iconOf(iconStatic);
  const int buttonsCode = buttonStyle(ids);
  const int iconCode = iconStyle(icon);
  const int style = buttonsCode >= 0 && iconCode >= 0 ? buttonsCode + iconCode : -1;
  return "{\"hwnd\":" + hwndText(box) + ",\"pid\":" + std::to_string(processOf(box)) +
         ",\"exe\":" + jsonString(exeOf(processOf(box))) +
         ",\"title\":" + jsonString(windowText(box)) + ",\"text\":" + jsonString(text) +
         ",\"icon\":" + jsonString(icon) + ",\"buttons\":[" + buttons + "]" +
         ",\"style\":" + std::to_string(style) +
         ",\"visible\":" + (IsWindowVisible(box) ? "true" : "false") + "}";
}

std::string describeChild(HWND child) {
  RECT outer = {};
  GetWindowRect(child, &outer);
  const std::string kind = className(child);
  const LONG style = GetWindowLongA(child, GWL_STYLE);
  std::string extra;
  if (_stricmp(kind.c_str(), "Button") == 0) {
    DWORD_PTR check = 0;
    SendMessageTimeoutA(child, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &check);
    extra = ",\"check\":" + std::to_string(check);
  } else if (_stricmp(kind.c_str(), "ScrollBar") == 0) {
    DWORD_PTR pos = 0;
    SendMessageTimeoutA(child, SBM_GETPOS, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &pos);
    int low = 0;
    int high = 0;
    GetScrollRange(child, SB_CTL, &low, &high);
    extra = ",\"pos\":" + std::to_string(static_cast<int>(pos)) +
            ",\"min\":" + std::to_string(low) + ",\"max\":" + std::to_string(high);
  }
  return "{\"hwnd\":" + hwndText(child) + ",\"parent\":" + hwndText(GetParent(child)) +
         ",\"class\":" + jsonString(kind) + ",\"id\":" + std::to_string(GetDlgCtrlID(child)) +
         ",\"text\":" + jsonString(windowText(child)) + ",\"rect\":" + jsonRect(outer) +
         ",\"visible\":" + (IsWindowVisible(child) ? "true" : "false") +
         ",\"enabled\":" + (IsWindowEnabled(child) ? "true" : "false") +
         ",\"style\":" + std::to_string(static_cast<unsigned long>(style)) + extra + "}";
}

bool parseNumber(const char* text, unsigned long& value) {
  char* end = nullptr;
  value = std::strtoul(text, &end, 0);
  return end != text && *end == '\0';
}

int usage() {
  std::fprintf(stderr,
               "usage: winprobe windows [--visible] [--title TEXT] [--exe NAME] [--wait MS]\n"
               "       winprobe msgboxes [--exe NAME] [--wait MS]\n"
               "       winprobe children HWND\n"
               "       winprobe texts HWND\n"
               "       winprobe post HWND MESSAGE WPARAM LPARAM\n"
               "       winprobe press HWND ID\n"
               "       winprobe focus HWND\n"
               "       winprobe metrics\n");
  return kExitUsage;
}

// Runs `collect` until it finds something or `waitMs` has passed; prints what it found.
template <typename Collect>
int printPolled(unsigned long waitMs, Collect collect) {
  const DWORD start = GetTickCount();
  for (;;) {
    const std::vector<std::string> lines = collect();
    if (!lines.empty() || waitMs == 0) {
      for (const std::string& line : lines) std::printf("%s\n", line.c_str());
      std::fflush(stdout);
      return lines.empty() && waitMs != 0 ? kExitTimedOut : kExitOk;
    }
    if (GetTickCount() - start >= waitMs) return kExitTimedOut;
    Sleep(kPollMs);
  }
}

int commandWindows(int argc, char** argv) {
  bool visibleOnly = false;
  bool byTitle = false;
  std::string title;
  std::string exe;
  unsigned long waitMs = 0;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--exe") == 0 && i + 1 < argc) {
      exe = argv[++i];
    } else if (std::strcmp(argv[i], "--visible") == 0) {
      visibleOnly = true;
    } else if (std::strcmp(argv[i], "--title") == 0 && i + 1 < argc) {
      byTitle = true;
      title = argv[++i];
    } else if (std::strcmp(argv[i], "--wait") == 0 && i + 1 < argc) {
      if (!parseNumber(argv[++i], waitMs)) return usage();
    } else {
      return usage();
    }
  }
  return printPolled(waitMs, [&] {
    std::vector<std::string> lines;
    for (HWND hwnd : topLevelWindows()) {
      if (visibleOnly && !IsWindowVisible(hwnd)) continue;
      if (byTitle && windowText(hwnd) != title) continue;
      if (!exeMatches(hwnd, exe)) continue;
      lines.push_back(describeWindow(hwnd));
    }
    return lines;
  });
}

int commandMessageBoxes(int argc, char** argv) {
  std::string exe;
  unsigned long waitMs = 0;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--exe") == 0 && i + 1 < argc) {
      exe = argv[++i];
    } else if (std::strcmp(argv[i], "--wait") == 0 && i + 1 < argc) {
      if (!parseNumber(argv[++i], waitMs)) return usage();
    } else {
      return usage();
    }
  }
  return printPolled(waitMs, [&] {
    std::vector<std::string> lines;
    for (HWND hwnd : topLevelWindows()) {
      if (className(hwnd) == "#32770" && IsWindowVisible(hwnd) && exeMatches(hwnd, exe)) {
        lines.push_back(describeMessageBox(hwnd));
      }
    }
    return lines;
  });
}

int commandChildren(int argc, char** argv) {
  unsigned long handle = 0;
  if (argc != 1 || !parseNumber(argv[0], handle)) return usage();
  HWND parent = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(handle));
  if (!IsWindow(parent)) return kExitNoTarget;
  for (HWND child : childWindows(parent)) std::printf("%s\n", describeChild(child).c_str());
  std::fflush(stdout);
  return kExitOk;
}

// A caption as it is drawn: each "&" that marks a mnemonic taken out, "&&" drawn as one "&".
std::string withoutMnemonics(const std::string& caption) {
  std::string shown;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

std::string describeText(HWND hwnd, const std::string& text) {
  // The window's own font, copied from its description when this process can read it (GDI
  // handles of another process are not always readable); else the system's dialog font.
  DWORD_PTR theirs = 0;
  SendMessageTimeoutA(hwnd, WM_GETFONT, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &theirs);
  LOGFONTA description = {};
  HFONT font = nullptr;
  std::string face;
  if (theirs != 0 &&
      GetObjectA(reinterpret_cast<HGDIOBJ>(theirs), sizeof description, &description) != 0) {
    font = CreateFontIndirectA(&description);
    face = description.lfFaceName;
  }
  HDC dc = GetDC(nullptr);
  HGDIOBJ previous =
      SelectObject(dc, font != nullptr ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
  const std::string shown = withoutMnemonics(text);
  SIZE size = {};
  GetTextExtentPoint32A(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  if (font != nullptr) DeleteObject(font);
  RECT client = {};
  GetClientRect(hwnd, &client);
  char numbers[200];
  std::snprintf(numbers, sizeof numbers,
                ",\"style\":%lu,\"textWidth\":%ld,\"textHeight\":%ld,\"clientWidth\":%ld,"
                "\"clientHeight\":%ld}",
                static_cast<unsigned long>(GetWindowLongA(hwnd, GWL_STYLE)), size.cx, size.cy,
                client.right - client.left, client.bottom - client.top);
  return "{\"hwnd\":" + hwndText(hwnd) + ",\"class\":" + jsonString(className(hwnd)) +
         ",\"text\":" + jsonString(text) + ",\"font\":" + jsonString(face) + numbers;
}

int commandTexts(int argc, char** argv) {
  unsigned long handle = 0;
  if (argc != 1 || !parseNumber(argv[0], handle)) return usage();
  HWND parent = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(handle));
  if (!IsWindow(parent)) return kExitNoTarget;
  for (HWND child : childWindows(parent)) {
    const std::string text = windowText(child);
    if (text.empty() || !IsWindowVisible(child)) continue;
    std::printf("%s\n", describeText(child, text).c_str());
  }
  std::fflush(stdout);
  return kExitOk;
}

int commandPost(int argc, char** argv) {
  unsigned long values[4] = {};
  if (argc != 4) return usage();
  for (int i = 0; i < 4; ++i) {
    if (!parseNumber(argv[i], values[i])) return usage();
  }
  HWND target = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(values[0]));
  if (!IsWindow(target)) return kExitNoTarget;
  if (!PostMessageA(target, static_cast<UINT>(values[1]), static_cast<WPARAM>(values[2]),
                    static_cast<LPARAM>(values[3]))) {
    return kExitNoTarget;
  }
  return kExitOk;
}

int commandPress(int argc, char** argv) {
  unsigned long handle = 0;
  unsigned long id = 0;
  if (argc != 2 || !parseNumber(argv[0], handle) || !parseNumber(argv[1], id)) return usage();
  HWND dialog = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(handle));
  if (!IsWindow(dialog)) return kExitNoTarget;
  HWND button = GetDlgItem(dialog, static_cast<int>(id));
  if (!button) return kExitNoTarget;
  if (!PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                    reinterpret_cast<LPARAM>(button))) {
    return kExitNoTarget;
  }
  return kExitOk;
}

int commandFocus(int argc, char** argv) {
  unsigned long handle = 0;
  if (argc != 1 || !parseNumber(argv[0], handle)) return usage();
  HWND window = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(handle));
  if (!IsWindow(window)) return kExitNoTarget;
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ||
      info.hwndFocus == nullptr) {
    std::printf("{\"focus\":null}\n");
  } else {
    std::printf("%s\n", describeChild(info.hwndFocus).c_str());
  }
  std::fflush(stdout);
  return kExitOk;
}

int screenDeviceCaps(int index) {
  HDC screen = GetDC(nullptr);
  const int value = GetDeviceCaps(screen, index);
  ReleaseDC(nullptr, screen);
  return value;
}

int commandMetrics() {
  RECT captioned = {0, 0, 0, 0};
  AdjustWindowRectEx(&captioned, WS_POPUP | WS_CAPTION, FALSE, 0);
  RECT bordered = {0, 0, 0, 0};
  AdjustWindowRectEx(&bordered, WS_POPUP | WS_BORDER, FALSE, 0);
  std::printf(
      "{\"screenWidth\":%d,\"screenHeight\":%d,\"caption\":%d,\"fixedFrameX\":%d,"
      "\"fixedFrameY\":%d,\"borderX\":%d,\"borderY\":%d,\"captionedEmpty\":%ld,"
      "\"captionedEmptyWidth\":%ld,\"borderedEmpty\":%ld,\"logPixelsX\":%d,\"logPixelsY\":%d,"
      "\"buttonFace\":[%d,%d,%d]}\n",
      GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
      GetSystemMetrics(SM_CYCAPTION), GetSystemMetrics(SM_CXFIXEDFRAME),
      GetSystemMetrics(SM_CYFIXEDFRAME), GetSystemMetrics(SM_CXBORDER),
      GetSystemMetrics(SM_CYBORDER), captioned.bottom - captioned.top,
      captioned.right - captioned.left, bordered.bottom - bordered.top,
      screenDeviceCaps(LOGPIXELSX), screenDeviceCaps(LOGPIXELSY),
      GetRValue(GetSysColor(COLOR_BTNFACE)), GetGValue(GetSysColor(COLOR_BTNFACE)),
      GetBValue(GetSysColor(COLOR_BTNFACE)));
  return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string command = argv[1];
  if (command == "windows") return commandWindows(argc - 2, argv + 2);
  if (command == "msgboxes") return commandMessageBoxes(argc - 2, argv + 2);
  if (command == "press") return commandPress(argc - 2, argv + 2);
  if (command == "children") return commandChildren(argc - 2, argv + 2);
  if (command == "texts") return commandTexts(argc - 2, argv + 2);
  if (command == "post") return commandPost(argc - 2, argv + 2);
  if (command == "focus") return commandFocus(argc - 2, argv + 2);
  if (command == "metrics" && argc == 2) return commandMetrics();
  return usage();
}
