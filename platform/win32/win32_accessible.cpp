#include "platform/win32/win32_accessible.h"

#include <ole2.h>
#include <oleacc.h>

#include <optional>
#include <string>

#include "platform/win32/win32_accessible_object.h"
#include "platform/win32/win32_oleacc.h"

namespace kav::win32 {

namespace {

// Posted to the window by accDoDefaultAction: wParam is the child id to press.
constexpr UINT kPressMessage = WM_APP + 0x2A0;

}  // namespace

// The object a reader holds; it may outlive the window (a reader releases it when it likes),
// so every call first checks that it is still connected.
class ClientAccessible final : public AccessibleObject {
 public:
  ClientAccessible(HWND hwnd, Window& window, const WindowAccessibility::ClientRectOf& rectOf)
      : hwnd_(hwnd), window_(&window), rectOf_(rectOf) {}

  // The window is going: every later call fails as a disconnected object's.
  void disconnect() {
    hwnd_ = nullptr;
    window_ = nullptr;
  }

  // --- IAccessible -----------------------------------------------------------------------------
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (parent == nullptr) return E_POINTER;
    *parent = nullptr;
    if (!connected()) return RPC_E_DISCONNECTED;
    // The window itself, as the system shows it: title bar, frame and this client area.
    AccessibleObjectFromWindowFunction fromWindow = oleacc().accessibleObjectFromWindow;
    if (fromWindow == nullptr) return S_FALSE;
    return fromWindow(hwnd_, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                      reinterpret_cast<void**>(parent));
  }

  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    if (!connected()) return RPC_E_DISCONNECTED;
    *count = items()->count();
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (!connected()) return RPC_E_DISCONNECTED;
    // The children are simple elements, answered by this object through their ids.
    return itemOf(child) >= 0 ? S_FALSE : E_INVALIDARG;
  }

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (name == nullptr) return E_POINTER;
    *name = nullptr;
    if (!connected()) return RPC_E_DISCONNECTED;
    if (isSelf(child)) return textResult(items()->windowName(), name);
    const int item = itemOf(child);
    if (item < 0) return E_INVALIDARG;
    return textResult(items()->name(item), name);
  }

  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return noText(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    const HRESULT none = noText(child, description);
    if (none != S_FALSE || isSelf(child)) return none;
    const std::string text = items()->description(itemOf(child));
    return text.empty() ? S_FALSE : textResult(text, description);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return noText(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return noText(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) override {
    if (file != nullptr) *file = nullptr;
    if (topic != nullptr) *topic = -1;
    return connected() ? S_FALSE : RPC_E_DISCONNECTED;
  }

  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (role == nullptr) return E_POINTER;
    setEmpty(role);
    if (!connected()) return RPC_E_DISCONNECTED;
    if (isSelf(child)) {
      setId(role, ROLE_SYSTEM_CLIENT);
      return S_OK;
    }
    if (itemOf(child) < 0) return E_INVALIDARG;
    setId(role, ROLE_SYSTEM_PUSHBUTTON);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (state == nullptr) return E_POINTER;
    setEmpty(state);
    if (!connected()) return RPC_E_DISCONNECTED;
    const bool hasFocus = GetFocus() == hwnd_;
    LONG bits = STATE_SYSTEM_FOCUSABLE;
    // A message box of the window is open: nothing in it can be pressed meanwhile.
    if (!IsWindowEnabled(hwnd_)) bits |= STATE_SYSTEM_UNAVAILABLE;
    if (isSelf(child)) {
      if (!IsWindowVisible(hwnd_)) bits |= STATE_SYSTEM_INVISIBLE;
      if (hasFocus && items()->selectedItem() < 0) bits |= STATE_SYSTEM_FOCUSED;
      setId(state, bits);
      return S_OK;
    }
    const int item = itemOf(child);
    if (item < 0) return E_INVALIDARG;
    AccessibleItems& shown = *items();
    if (hasFocus && shown.selected(item)) bits |= STATE_SYSTEM_FOCUSED;
    if (pointerOver(item)) bits |= STATE_SYSTEM_HOTTRACKED;
    if (shown.pressed(item)) bits |= STATE_SYSTEM_PRESSED;
    setId(state, bits);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (focus == nullptr) return E_POINTER;
    setEmpty(focus);
    if (!connected()) return RPC_E_DISCONNECTED;
    if (GetFocus() != hwnd_) return S_FALSE;
    const int item = items()->selectedItem();
    setId(focus, item >= 0 ? item + 1 : CHILDID_SELF);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (selection == nullptr) return E_POINTER;
    setEmpty(selection);
    return connected() ? S_FALSE : RPC_E_DISCONNECTED;
  }

  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (action == nullptr) return E_POINTER;
    *action = nullptr;
    if (!connected()) return RPC_E_DISCONNECTED;
    if (isSelf(child)) return S_FALSE;
    if (itemOf(child) < 0) return E_INVALIDARG;
    return textResult(items()->actionName(), action);
  }

  // SELFLAG_TAKEFOCUS (with or without SELFLAG_TAKESELECTION: the selection is the focus)
  // selects the item as an arrow key would and gives the window the keyboard focus. E_FAIL
  // when the item cannot be selected now (a press is held); DISP_E_MEMBERNOTFOUND for the
  // other flags, which select nothing here (there is no multiple selection).
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    if (!connected()) return RPC_E_DISCONNECTED;
    if (!isSelf(child) && itemOf(child) < 0) return E_INVALIDARG;
    if ((flags & SELFLAG_TAKEFOCUS) == 0 ||
        (flags & ~(SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION)) != 0 || isSelf(child)) {
      return DISP_E_MEMBERNOTFOUND;
    }
    if (!IsWindowEnabled(hwnd_)) return E_FAIL;  // a message box of the window is open
    if (GetFocus() != hwnd_) SetFocus(hwnd_);
    return items()->select(itemOf(child)) ? S_OK : E_FAIL;
  }

  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) {
      return E_POINTER;
    }
    *left = *top = *width = *height = 0;
    if (!connected()) return RPC_E_DISCONNECTED;
    PixelRect rect;
    if (isSelf(child)) {
      RECT client;
      if (!GetClientRect(hwnd_, &client)) return E_FAIL;
      rect = PixelRect{0, 0, client.right, client.bottom};
    } else {
      const int item = itemOf(child);
      if (item < 0) return E_INVALIDARG;
      rect = rectOf_(items()->control(item));
    }
    const PixelRect screen = onScreen(rect);
    *left = screen.left;
    *top = screen.top;
    *width = screen.width;
    *height = screen.height;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    if (end == nullptr) return E_POINTER;
    setEmpty(end);
    if (!connected()) return RPC_E_DISCONNECTED;
    const int count = items()->count();
    int target = -1;  // the item navigated to
    if (isSelf(start)) {
      if (direction == NAVDIR_FIRSTCHILD) target = 0;
      if (direction == NAVDIR_LASTCHILD) target = count - 1;
    } else {
      const int item = itemOf(start);
      if (item < 0) return E_INVALIDARG;
      if (direction == NAVDIR_NEXT) target = item + 1;
      if (direction == NAVDIR_PREVIOUS) target = item - 1;
    }
    if (target < 0 || target >= count) return S_FALSE;
    setId(end, target + 1);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* found) override {
    if (found == nullptr) return E_POINTER;
    setEmpty(found);
    if (!connected()) return RPC_E_DISCONNECTED;
    POINT point{x, y};
    ScreenToClient(hwnd_, &point);
    RECT client;
    if (!GetClientRect(hwnd_, &client) || !PtInRect(&client, point)) return S_FALSE;
    // A later item lies above an earlier one, as a later button does.
    for (int item = items()->count() - 1; item >= 0; --item) {
      if (rectOf_(items()->control(item)).contains(point.x, point.y)) {
        setId(found, item + 1);
        return S_OK;
      }
    }
    setId(found, CHILDID_SELF);
    return S_OK;
  }

  // Posts the press and answers S_OK; E_FAIL when the press is refused: while a message box of
  // the window is open, a press is held, a press asked before has not run yet, or its work
  // still runs (one press, one action: a burst of presses gives one).
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (!connected()) return RPC_E_DISCONNECTED;
    if (isSelf(child)) return DISP_E_MEMBERNOTFOUND;
    const int item = itemOf(child);
    if (item < 0) return E_INVALIDARG;
    if (!IsWindowEnabled(hwnd_)) return E_FAIL;  // a message box of the window is open
    if (!items()->takePress()) return E_FAIL;
    // Not here, inside the reader's call: the press may show a message box or end the program.
    if (!PostMessageA(hwnd_, kPressMessage, static_cast<WPARAM>(item + 1), 0)) {
      items()->dropTakenPress();
      return E_FAIL;
    }
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  ~ClientAccessible() override = default;

  bool connected() const {
    return hwnd_ != nullptr && window_ != nullptr && window_->accessibleItems() != nullptr;
  }
  AccessibleItems* items() const { return window_->accessibleItems(); }

  // The item a child id names, or -1 when it names none (or the object itself).
  int itemOf(const VARIANT& child) const {
    if (child.vt != VT_I4) return -1;
    const LONG id = child.lVal;
    return id >= 1 && id <= items()->count() ? static_cast<int>(id - 1) : -1;
  }

  PixelRect onScreen(PixelRect rect) const {
    POINT origin{rect.left, rect.top};
    ClientToScreen(hwnd_, &origin);
    rect.left = origin.x;
    rect.top = origin.y;
    return rect;
  }
  bool pointerOver(int item) const {
    POINT pointer;
    if (!GetCursorPos(&pointer) || WindowFromPoint(pointer) != hwnd_) return false;
    return onScreen(rectOf_(items()->control(item))).contains(pointer.x, pointer.y);
  }

  HRESULT noText(const VARIANT& child, BSTR* text) const {
    if (text == nullptr) return E_POINTER;
    *text = nullptr;
    if (!connected()) return RPC_E_DISCONNECTED;
    if (!isSelf(child) && itemOf(child) < 0) return E_INVALIDARG;
    return S_FALSE;
  }
  static HRESULT textResult(const std::string& text, BSTR* out) {
    *out = ansiToBstr(text);
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
  }

  HWND hwnd_;
  Window* window_;
  WindowAccessibility::ClientRectOf rectOf_;
};

WindowAccessibility::WindowAccessibility(Window& window, ClientRectOf clientRectOf)
    : window_(window), clientRectOf_(std::move(clientRectOf)) {}

WindowAccessibility::~WindowAccessibility() { detach(); }

void WindowAccessibility::attach(HWND hwnd) {
  hwnd_ = hwnd;
  if (AccessibleItems* items = window_.accessibleItems()) {
    items->onChange = [this](AccessibleItems::Change change, int item) { announce(change, item); };
  }
}

void WindowAccessibility::detach() {
  if (AccessibleItems* items = window_.accessibleItems()) items->onChange = nullptr;
  if (object_ != nullptr) {
    object_->disconnect();
    // Readers in other processes hold proxies: cut them off, so the object can go.
    CoDisconnectObject(static_cast<IAccessible*>(object_), 0);
    object_->Release();
    object_ = nullptr;
  }
  hwnd_ = nullptr;
}

bool WindowAccessibility::getObject(WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // The object id comes as a 32-bit value in lParam.
  if (static_cast<LONG>(static_cast<DWORD>(lParam)) != OBJID_CLIENT) return false;
  if (hwnd_ == nullptr || window_.accessibleItems() == nullptr) return false;
  LresultFromObjectFunction lresultFromObject = oleacc().lresultFromObject;
  if (lresultFromObject == nullptr) return false;
  if (object_ == nullptr) object_ = new ClientAccessible(hwnd_, window_, clientRectOf_);
  result = lresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(object_));
  return true;
}

bool WindowAccessibility::pressMessage(UINT message, WPARAM wParam) {
  if (message != kPressMessage) return false;
  AccessibleItems* items = window_.accessibleItems();
  const int item = static_cast<int>(wParam) - 1;
  if (items == nullptr) return true;
  // The menu may have changed since the reader's call (runTakenPress drops the press then), and
  // a message box of the window may have opened (its own message loop runs this): then the
  // press is dropped, as a click on the disabled window would be.
  if (IsWindowEnabled(hwnd_)) {
    items->runTakenPress(item);
  } else {
    items->dropTakenPress();
  }
  return true;
}

void WindowAccessibility::announce(AccessibleItems::Change change, int item) {
  if (hwnd_ == nullptr) return;
  // Only the window with the keyboard focus moves a reader's focus.
  if (change == AccessibleItems::Change::Focus && GetFocus() != hwnd_) return;
  // By AccessibleItems::Change; the client's own changes come with no item (CHILDID_SELF).
  static constexpr DWORD kEvents[] = {EVENT_OBJECT_FOCUS, EVENT_OBJECT_REORDER,
                                      EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_STATECHANGE,
                                      EVENT_OBJECT_DESCRIPTIONCHANGE};
  NotifyWinEvent(kEvents[static_cast<int>(change)], hwnd_, OBJID_CLIENT,
                 item >= 0 ? static_cast<LONG>(item + 1) : CHILDID_SELF);
}

}  // namespace kav::win32
