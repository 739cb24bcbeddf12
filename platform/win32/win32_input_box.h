// The input box: a modal dialog built in memory. Internal to platform/win32/.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

#include "platform/services.h"

namespace kav::win32 {

// Shows `prompt` (several lines allowed; "&" is shown as it is), a text box holding
// `defaultText` all selected and with the focus, and OK (the default button: Enter) and Cancel
// (Esc, and the close box). Modal to `owner`; without an owner the box is topmost, so it never
// hides behind a topmost window. With `browse`, a "Browse..." button below Cancel runs it and
// puts the text it gives into the text box. Returns the text on OK, empty text on Cancel or
// close.
std::string runInputBox(HWND owner, const std::string& prompt, const std::string& title,
                        const std::string& defaultText, const BrowseFunction& browse = nullptr);

}  // namespace kav::win32
