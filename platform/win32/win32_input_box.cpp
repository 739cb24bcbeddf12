// Implements runInputBox with DialogBoxIndirectParamA and an in-memory DLGTEMPLATE. The template
// holds only the layout; every text is set with the ...A functions when the dialog starts, so
// ANSI text never passes through a conversion.
#include "platform/win32/win32_input_box.h"

#include <cstdint>
#include <vector>

#include "platform/win32/window_text.h"

namespace kav::win32 {

namespace {

enum : WORD { kPromptId = 100, kTextId = 101, kBrowseId = 102 };

// Layout in dialog units: the prompt at the top left, OK and Cancel at the right, the text box
// across the bottom.
constexpr short kMargin = 7;
constexpr short kDialogWidth = 250;
constexpr short kPromptWidth = 180;
constexpr short kPromptHeight = 52;
constexpr short kButtonWidth = 50;
constexpr short kButtonHeight = 14;
constexpr short kTextHeight = 13;
constexpr short kTextTop = kMargin + kPromptHeight + 8;
constexpr short kDialogHeight = kTextTop + kTextHeight + kMargin;

// Builds a DLGTEMPLATE and its items, WORD by WORD, with the alignment the format requires.
class TemplateBuilder {
 public:
  void header(DWORD style, WORD itemCount, short cx, short cy) {
    dword(style);
    dword(0);  // extended style
    word(itemCount);
    word(0);  // x, y: DS_CENTER places the dialog
    word(0);
    word(static_cast<WORD>(cx));
    word(static_cast<WORD>(cy));
    word(0);  // no menu
    word(0);  // the standard dialog class
    word(0);  // no title here: set later with SetWindowTextA
    word(8);  // DS_SETFONT: point size, then the face name
    text(L"MS Shell Dlg");
  }

  // `atom`: 0x0080 button, 0x0081 edit, 0x0082 static.
  void item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD atom,
            const wchar_t* title) {
    while (words_.size() % 2 != 0) word(0);  // each item starts on a DWORD boundary
    dword(style | WS_CHILD | WS_VISIBLE);
    dword(0);
    word(static_cast<WORD>(x));
    word(static_cast<WORD>(y));
    word(static_cast<WORD>(cx));
    word(static_cast<WORD>(cy));
    word(id);
    word(0xFFFF);
    word(atom);
    text(title);
    word(0);  // no creation data
  }

  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void word(WORD value) { words_.push_back(value); }
  void dword(DWORD value) {
    word(static_cast<WORD>(value & 0xFFFF));
    word(static_cast<WORD>(value >> 16));
  }
  void text(const wchar_t* value) {
    for (; *value != L'\0'; ++value) word(static_cast<WORD>(*value));
    word(0);
  }

  std::vector<WORD> words_;  // vector storage is aligned well beyond the DWORD DLGTEMPLATE needs
};

struct InputBoxState {
  HWND owner;
  const std::string* prompt;
  const std::string* title;
  const std::string* defaultText;
  const BrowseFunction* browse;  // nullptr: no "Browse..." button
  std::string entered;
};

void moveBy(HWND dialog, HWND control, int dx, int dy, int dcx, int dcy) {
  RECT rect;
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  SetWindowPos(control, nullptr, rect.left + dx, rect.top + dy, rect.right - rect.left + dcx,
               rect.bottom - rect.top + dcy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// A prompt longer than its box grows the box, and the dialog with it, so no line is cut off.
void fitPrompt(HWND dialog) {
  HWND prompt = GetDlgItem(dialog, kPromptId);
  RECT box;
  GetClientRect(prompt, &box);
  const std::string text = windowText(prompt);
  HDC dc = GetDC(prompt);
  if (dc == nullptr) return;
  HGDIOBJ previousFont =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(prompt, WM_GETFONT, 0, 0)));
  RECT needed = box;
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &needed,
            DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(dc, previousFont);
  ReleaseDC(prompt, dc);
  const int grow = (needed.bottom - needed.top) - (box.bottom - box.top);
  if (grow <= 0) return;
  moveBy(dialog, prompt, 0, 0, 0, grow);
  moveBy(dialog, GetDlgItem(dialog, kTextId), 0, grow, 0, 0);
  RECT outer;
  GetWindowRect(dialog, &outer);
  SetWindowPos(dialog, nullptr, outer.left, outer.top - grow / 2, outer.right - outer.left,
               outer.bottom - outer.top + grow, SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK inputBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      auto* state = reinterpret_cast<InputBoxState*>(lParam);
      SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(state));
      SetWindowTextA(dialog, state->title->c_str());
      SetDlgItemTextA(dialog, kPromptId, state->prompt->c_str());
      HWND text = GetDlgItem(dialog, kTextId);
      SetWindowTextA(text, state->defaultText->c_str());
      fitPrompt(dialog);
      if (state->owner == nullptr) {
        SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      }
      SendMessageA(text, EM_SETSEL, 0, -1);
      SetFocus(text);
      return FALSE;  // the focus is set here
    }
    case WM_COMMAND: {
      const WORD id = LOWORD(wParam);
      if (id == IDOK) {
        auto* state = reinterpret_cast<InputBoxState*>(GetWindowLongPtrA(dialog, DWLP_USER));
        state->entered = windowText(GetDlgItem(dialog, kTextId));
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (id == IDCANCEL) {  // Cancel, Esc and the close box
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      if (id == kBrowseId) {
        auto* state = reinterpret_cast<InputBoxState*>(GetWindowLongPtrA(dialog, DWLP_USER));
        if (state->browse == nullptr || !*state->browse) return TRUE;
        // The choice goes into the text box; OK then takes it as if it were typed.
        HWND text = GetDlgItem(dialog, kTextId);
        if (const std::optional<std::string> chosen = (*state->browse)()) {
          SetWindowTextA(text, chosen->c_str());
        }
        SendMessageA(text, EM_SETSEL, 0, -1);
        SetFocus(text);
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

std::string runInputBox(HWND owner, const std::string& prompt, const std::string& title,
                        const std::string& defaultText, const BrowseFunction& browse) {
  const bool browses = static_cast<bool>(browse);
  TemplateBuilder dialog;
  dialog.header(DS_MODALFRAME | DS_SETFONT | DS_CENTER | DS_SETFOREGROUND | WS_POPUP | WS_CAPTION |
                    WS_SYSMENU,
                browses ? 5 : 4, kDialogWidth, kDialogHeight);
  dialog.item(SS_LEFT | SS_NOPREFIX, kMargin, kMargin, kPromptWidth, kPromptHeight, kPromptId,
              0x0082, L"");
  dialog.item(BS_DEFPUSHBUTTON | WS_TABSTOP, kDialogWidth - kMargin - kButtonWidth, kMargin,
              kButtonWidth, kButtonHeight, IDOK, 0x0080, L"OK");
  dialog.item(BS_PUSHBUTTON | WS_TABSTOP, kDialogWidth - kMargin - kButtonWidth,
              kMargin + kButtonHeight + 4, kButtonWidth, kButtonHeight, IDCANCEL, 0x0080,
              L"Cancel");
  dialog.item(ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, kMargin, kTextTop,
              kDialogWidth - 2 * kMargin, kTextHeight, kTextId, 0x0081, L"");
  if (browses) {
    dialog.item(BS_PUSHBUTTON | WS_TABSTOP, kDialogWidth - kMargin - kButtonWidth,
                kMargin + 2 * (kButtonHeight + 4), kButtonWidth, kButtonHeight, kBrowseId, 0x0080,
                L"&Browse...");
  }

  InputBoxState state{owner, &prompt, &title, &defaultText, browses ? &browse : nullptr,
                      std::string()};
  const INT_PTR result = DialogBoxIndirectParamA(GetModuleHandleA(nullptr), dialog.get(), owner,
                                                 inputBoxProc, reinterpret_cast<LPARAM>(&state));
  return result == IDOK ? state.entered : std::string();
}

}  // namespace kav::win32
