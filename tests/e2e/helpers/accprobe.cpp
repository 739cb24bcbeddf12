// accprobe: reads a window as a screen reader does, through Windows' accessibility interface
// (MSAA) from another process, for the end-to-end tests.
//
// A console program run with `wine accprobe.exe COMMAND ...`. It prints one JSON object per line
// on standard output. Names are the UTF-16 text the object gives, each code unit outside
// printable ASCII written as \uXXXX, so json.loads reads them back as they were.
//
// Commands:
//   tree HWND
//       the client area's object (AccessibleObjectFromWindow, OBJID_CLIENT) first: "id" 0,
//       name, value, description (null when it gives none), role, state, location (screen
//       pixels), "children" (get_accChildCount) and "focus"
//       (get_accFocus: the focused child's id, 0 for the object itself, null for none) and
//       "parent" (get_accParent's object: {"role": its role, null when it gives none}, or
//       null when there is no such object); then one
//       line for each child id 1 to the count: id, name, role, state, location, action (the
//       default action's name), "simple" (true when get_accChild gives no object of its own).
//   press HWND ID [COUNT]
//       the default action of child ID (accDoDefaultAction), COUNT times in a row as fast as
//       they go (1 when not given); prints each one's HRESULT as "hr", one line each.
//   select HWND ID FLAGS
//       accSelect(FLAGS) on child ID (SELFLAG_TAKEFOCUS is 1); prints its HRESULT as "hr".
//   events HWND MS
//       watches the WinEvents of the process of HWND (of every process when HWND is 0, so that a
//       program's start-up is seen from its first window) for MS milliseconds (SetWinEventHook,
//       out of context): first {"ready":true}, then for each focus, reorder, name-change,
//       state-change, description-change, value-change, alert and menu event its "event"
//       ("focus", "reorder", "namechange", "statechange", "descriptionchange", "valuechange",
//       "alert", "menustart", "menuend", "menupopupstart", "menupopupend"), "seq" (its number in
//       the order the events came, from 1: the lines may come out of that order), hwnd, object
//       and child ids, and the "name", "state", "description" and "value" of the object it names
//       (AccessibleObjectFromEvent), as a reader would ask them.
//
// Roles and states are MSAA's numbers (ROLE_SYSTEM_PUSHBUTTON 43, STATE_SYSTEM_FOCUSED 0x4...).
// Exit codes: 0 done; 1 bad usage; 2 no accessible object for the window.
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kExitOk = 0;
constexpr int kExitUsage = 1;
constexpr int kExitNoObject = 2;

std::string jsonWide(const wchar_t* text, UINT length) {
  std::string out = "\"";
  for (UINT i = 0; i < length; ++i) {
    const unsigned unit = static_cast<unsigned short>(text[i]);
    if (unit == '"' || unit == '\\') {
      out += '\\';
      out += static_cast<char>(unit);
    } else if (unit >= 0x20 && unit < 0x7f) {
      out += static_cast<char>(unit);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", unit);
      out += escaped;
    }
  }
  return out + "\"";
}

// A BSTR result as JSON: the text, or null when there is none; the BSTR is freed.
std::string jsonBstr(HRESULT hr, BSTR text) {
  std::string out = "null";
  if (hr == S_OK && text != nullptr) out = jsonWide(text, SysStringLen(text));
  if (text != nullptr) SysFreeString(text);
  return out;
}

std::string jsonLong(HRESULT hr, const VARIANT& value) {
  if (hr != S_OK || value.vt != VT_I4) return "null";
  return std::to_string(value.lVal);
}

VARIANT childId(LONG id) {
  VARIANT child;
  VariantInit(&child);
  child.vt = VT_I4;
  child.lVal = id;
  return child;
}

bool parseNumber(const char* text, unsigned long& value) {
  char* end = nullptr;
  value = std::strtoul(text, &end, 0);
  return end != text && *end == '\0';
}

HWND parseWindow(const char* text) {
  unsigned long value = 0;
  if (!parseNumber(text, value)) return nullptr;
  return reinterpret_cast<HWND>(static_cast<ULONG_PTR>(value));
}

// name, role, state, location of `id` in `object`, as JSON members.
std::string describe(IAccessible* object, LONG id) {
  const VARIANT child = childId(id);
  BSTR name = nullptr;
  const HRESULT nameResult = object->get_accName(child, &name);
  VARIANT role;
  VariantInit(&role);
  const HRESULT roleResult = object->get_accRole(child, &role);
  VARIANT state;
  VariantInit(&state);
  const HRESULT stateResult = object->get_accState(child, &state);
  BSTR value = nullptr;
  const HRESULT valueResult = object->get_accValue(child, &value);
  BSTR description = nullptr;
  const HRESULT descriptionResult = object->get_accDescription(child, &description);
  LONG left = 0, top = 0, width = 0, height = 0;
  const HRESULT placeResult = object->accLocation(&left, &top, &width, &height, child);
  std::string out = "\"id\":" + std::to_string(id) + ",\"name\":" + jsonBstr(nameResult, name) +
                    ",\"value\":" + jsonBstr(valueResult, value) +
                    ",\"description\":" + jsonBstr(descriptionResult, description) +
                    ",\"role\":" + jsonLong(roleResult, role) +
                    ",\"state\":" + jsonLong(stateResult, state) + ",\"location\":";
  if (placeResult == S_OK) {
    char rect[96];
    std::snprintf(rect, sizeof rect, "{\"left\":%ld,\"top\":%ld,\"width\":%ld,\"height\":%ld}",
                  left, top, width, height);
    out += rect;
  } else {
    out += "null";
  }
  VariantClear(&role);
  VariantClear(&state);
  return out;
}

IAccessible* clientObject(HWND hwnd) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&object)))) {
    return nullptr;
  }
  return object;
}

int commandTree(HWND hwnd) {
  IAccessible* object = clientObject(hwnd);
  if (object == nullptr) return kExitNoObject;
  LONG count = 0;
  if (object->get_accChildCount(&count) != S_OK) count = -1;
  VARIANT focus;
  VariantInit(&focus);
  const HRESULT focusResult = object->get_accFocus(&focus);
  std::string parentJson = "null";
  IDispatch* parent = nullptr;
  if (object->get_accParent(&parent) == S_OK && parent != nullptr) {
    IAccessible* parentObject = nullptr;
    if (SUCCEEDED(parent->QueryInterface(IID_IAccessible,
                                         reinterpret_cast<void**>(&parentObject)))) {
      VARIANT role;
      VariantInit(&role);
      parentJson = "{\"role\":" +
                   jsonLong(parentObject->get_accRole(childId(CHILDID_SELF), &role), role) + "}";
      VariantClear(&role);
      parentObject->Release();
    }
    parent->Release();
  }
  std::printf("{%s,\"children\":%ld,\"focus\":%s,\"parent\":%s}\n",
              describe(object, CHILDID_SELF).c_str(), count, jsonLong(focusResult, focus).c_str(),
              parentJson.c_str());
  VariantClear(&focus);
  for (LONG id = 1; id <= count; ++id) {
    const VARIANT child = childId(id);
    BSTR action = nullptr;
    const HRESULT actionResult = object->get_accDefaultAction(child, &action);
    IDispatch* own = nullptr;
    const HRESULT childResult = object->get_accChild(child, &own);
    const bool simple = childResult == S_FALSE && own == nullptr;
    if (own != nullptr) own->Release();
    std::printf("{%s,\"action\":%s,\"simple\":%s}\n", describe(object, id).c_str(),
                jsonBstr(actionResult, action).c_str(), simple ? "true" : "false");
  }
  object->Release();
  return kExitOk;
}

int commandPress(HWND hwnd, LONG id, unsigned long count) {
  IAccessible* object = clientObject(hwnd);
  if (object == nullptr) return kExitNoObject;
  for (unsigned long i = 0; i < count; ++i) {
    const HRESULT hr = object->accDoDefaultAction(childId(id));
    std::printf("{\"hr\":%ld}\n", static_cast<long>(hr));
  }
  object->Release();
  return kExitOk;
}

int commandSelect(HWND hwnd, LONG id, LONG flags) {
  IAccessible* object = clientObject(hwnd);
  if (object == nullptr) return kExitNoObject;
  const HRESULT hr = object->accSelect(flags, childId(id));
  std::printf("{\"hr\":%ld}\n", static_cast<long>(hr));
  object->Release();
  return kExitOk;
}

const char* eventName(DWORD event) {
  switch (event) {
    case EVENT_OBJECT_FOCUS:
      return "focus";
    case EVENT_OBJECT_REORDER:
      return "reorder";
    case EVENT_OBJECT_NAMECHANGE:
      return "namechange";
    case EVENT_OBJECT_STATECHANGE:
      return "statechange";
    case EVENT_OBJECT_DESCRIPTIONCHANGE:
      return "descriptionchange";
    case EVENT_SYSTEM_MENUSTART:
      return "menustart";
    case EVENT_SYSTEM_MENUEND:
      return "menuend";
    case EVENT_SYSTEM_MENUPOPUPSTART:
      return "menupopupstart";
    case EVENT_SYSTEM_MENUPOPUPEND:
      return "menupopupend";
    case EVENT_OBJECT_VALUECHANGE:
      return "valuechange";
    case EVENT_SYSTEM_ALERT:
      return "alert";
    default:
      return nullptr;
  }
}

void CALLBACK onWinEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD,
                         DWORD) {
  const char* name = eventName(event);
  if (name == nullptr) return;
  // Numbered as they come: reading the object calls into its process, and other events may run
  // meanwhile (and be printed first).
  static unsigned long received = 0;
  const unsigned long seq = ++received;
  std::string spoken = "null";
  std::string state = "null";
  std::string description = "null";
  std::string value = "null";
  IAccessible* source = nullptr;
  VARIANT sourceChild;
  VariantInit(&sourceChild);
  if (SUCCEEDED(AccessibleObjectFromEvent(hwnd, object, child, &source, &sourceChild)) &&
      source != nullptr) {
    BSTR text = nullptr;
    HRESULT hr = source->get_accName(sourceChild, &text);
    spoken = jsonBstr(hr, text);
    VARIANT bits;
    VariantInit(&bits);
    state = jsonLong(source->get_accState(sourceChild, &bits), bits);
    VariantClear(&bits);
    text = nullptr;
    hr = source->get_accDescription(sourceChild, &text);
    description = jsonBstr(hr, text);
    BSTR shown = nullptr;
    const HRESULT valueResult = source->get_accValue(sourceChild, &shown);
    value = jsonBstr(valueResult, shown);
    source->Release();
  }
  VariantClear(&sourceChild);
  std::printf("{\"event\":\"%s\",\"seq\":%lu,\"hwnd\":\"0x%lx\",\"object\":%ld,\"child\":%ld,"
              "\"name\":%s,\"state\":%s,\"description\":%s,\"value\":%s}\n",
              name, seq, static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(hwnd)), object,
              child, spoken.c_str(), state.c_str(), description.c_str(), value.c_str());
}

int commandEvents(HWND hwnd, DWORD milliseconds) {
  DWORD process = 0;
  if (hwnd != nullptr) {
    GetWindowThreadProcessId(hwnd, &process);
    if (process == 0) return kExitNoObject;
  }
  HWINEVENTHOOK hook =
      // No WINEVENT_SKIPOWNPROCESS: with it Wine 8 delivers nothing (this process sends none).
      SetWinEventHook(EVENT_MIN, EVENT_OBJECT_VALUECHANGE, nullptr, onWinEvent, process, 0,
                      WINEVENT_OUTOFCONTEXT);
  if (hook == nullptr) return kExitNoObject;
  std::printf("{\"ready\":true}\n");
  const DWORD start = GetTickCount();
  for (;;) {
    const DWORD spent = GetTickCount() - start;
    if (spent >= milliseconds) break;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - spent, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  UnhookWinEvent(hook);
  return kExitOk;
}

int usage() {
  std::fprintf(stderr,
               "usage: accprobe tree HWND | press HWND ID [COUNT] | select HWND ID FLAGS |"
               " events HWND MS\n");
  return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  // Every line reaches the test at once, also while the events command waits.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  if (argc < 3) return usage();
  const std::string command = argv[1];
  HWND hwnd = parseWindow(argv[2]);
  if (hwnd == nullptr && !(command == "events" && std::string(argv[2]) == "0")) return usage();
  CoInitialize(nullptr);
  int result = kExitUsage;
  unsigned long number = 0;
  if (command == "tree" && argc == 3) {
    result = commandTree(hwnd);
  } else if (command == "press" && (argc == 4 || argc == 5) && parseNumber(argv[3], number)) {
    unsigned long count = 1;
    if (argc == 5 && !parseNumber(argv[4], count)) return usage();
    result = commandPress(hwnd, static_cast<LONG>(number), count);
  } else if (command == "select" && argc == 5 && parseNumber(argv[3], number)) {
    unsigned long flags = 0;
    if (!parseNumber(argv[4], flags)) return usage();
    result = commandSelect(hwnd, static_cast<LONG>(number), static_cast<LONG>(flags));
  } else if (command == "events" && argc == 4 && parseNumber(argv[3], number)) {
    result = commandEvents(hwnd, static_cast<DWORD>(number));
  } else {
    usage();
  }
  CoUninitialize();
  return result;
}
