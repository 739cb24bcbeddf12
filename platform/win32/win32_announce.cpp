#include "platform/win32/win32_announce.h"

#include "platform/win32/system_library.h"
#include "platform/win32/win32_oleacc.h"

namespace kav::win32 {

namespace {

// uiautomationcore.dll's functions (the provider is an IRawElementProviderSimple, passed on as
// it came) and the values of its enumerations used here.
using UiaHostProviderFromHwndFunction = HRESULT(WINAPI*)(HWND, IUnknown**);
using UiaRaiseNotificationEventFunction = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);
constexpr int kNotificationKindActionCompleted = 2;
constexpr int kNotificationProcessingImportantMostRecent = 1;

struct UiAutomation {
  bool tried = false;
  UiaHostProviderFromHwndFunction hostProviderFromHwnd = nullptr;
  UiaRaiseNotificationEventFunction raiseNotificationEvent = nullptr;
};

UiAutomation& uiAutomation() {
  static UiAutomation loaded;
  if (!loaded.tried) {
    loaded.tried = true;
    HMODULE module = loadSystemLibrary("uiautomationcore.dll");
    loaded.raiseNotificationEvent =
        systemFunction<UiaRaiseNotificationEventFunction>(module, "UiaRaiseNotificationEvent");
    if (loaded.raiseNotificationEvent != nullptr) {
      loaded.hostProviderFromHwnd =
          systemFunction<UiaHostProviderFromHwndFunction>(module, "UiaHostProviderFromHwnd");
    }
  }
  return loaded;
}

// The text of the latest announcement, which the alert's object names.
std::string& latestText() {
  static std::string text;
  return text;
}

HWND& latestWindow() {
  static HWND hwnd = nullptr;
  return hwnd;
}

// True when UI Automation took the notification.
bool notifyThroughUiAutomation(HWND hwnd, const std::string& text) {
  const UiAutomation& uia = uiAutomation();
  if (uia.raiseNotificationEvent == nullptr || uia.hostProviderFromHwnd == nullptr) return false;
  IUnknown* provider = nullptr;
  if (FAILED(uia.hostProviderFromHwnd(hwnd, &provider)) || provider == nullptr) return false;
  BSTR display = ansiToBstr(text);
  BSTR activity = SysAllocString(L"Kavetta.Announcement");
  const HRESULT hr =
      display != nullptr && activity != nullptr
          ? uia.raiseNotificationEvent(provider, kNotificationKindActionCompleted,
                                       kNotificationProcessingImportantMostRecent, display,
                                       activity)
          : E_OUTOFMEMORY;
  SysFreeString(display);
  SysFreeString(activity);
  provider->Release();
  return SUCCEEDED(hr);
}

// The alert's object: its name the text it was made with, role alert, the window's object its
// parent; nothing to do, nowhere to be.
class AnnouncementAccessible final : public IAccessible {
 public:
  AnnouncementAccessible(HWND hwnd, BSTR text) : hwnd_(hwnd), text_(text) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
        IsEqualIID(riid, __uuidof(IAccessible))) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info != nullptr) *info = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*,
                                   EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (parent == nullptr) return E_POINTER;
    *parent = nullptr;
    const Oleacc& library = oleacc();
    if (library.accessibleObjectFromWindow == nullptr) return S_FALSE;
    return library.accessibleObjectFromWindow(hwnd_, static_cast<DWORD>(OBJID_WINDOW),
                                              IID_IDispatch, reinterpret_cast<void**>(parent));
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT, IDispatch** child) override {
    if (child != nullptr) *child = nullptr;
    return E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (name == nullptr) return E_POINTER;
    *name = nullptr;
    if (!isSelf(child)) return E_INVALIDARG;
    *name = SysAllocStringLen(text_, SysStringLen(text_));
    return *name != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR* value) override { return none(value); }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT, BSTR* text) override {
    return none(text);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (role == nullptr) return E_POINTER;
    if (!isSelf(child)) return E_INVALIDARG;
    setId(role, ROLE_SYSTEM_ALERT);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (state == nullptr) return E_POINTER;
    if (!isSelf(child)) return E_INVALIDARG;
    setId(state, STATE_SYSTEM_READONLY);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override { return none(help); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG*) override {
    if (file != nullptr) *file = nullptr;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* keys) override {
    return none(keys);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return noVariant(focus); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    return noVariant(selection);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT, BSTR* action) override {
    return none(action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG, VARIANT) override { return S_FALSE; }
  HRESULT STDMETHODCALLTYPE accLocation(LONG*, LONG*, LONG*, LONG*, VARIANT) override {
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG, VARIANT, VARIANT* end) override {
    return noVariant(end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG, LONG, VARIANT* found) override {
    return noVariant(found);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return S_FALSE; }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  ~AnnouncementAccessible() { SysFreeString(text_); }

  static bool isSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
  }
  static HRESULT none(BSTR* out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    return S_FALSE;
  }
  static HRESULT noVariant(VARIANT* out) {
    if (out == nullptr) return E_POINTER;
    setEmpty(out);
    return S_FALSE;
  }

  ULONG references_ = 1;
  HWND hwnd_;
  BSTR text_;
};

}  // namespace

void announce(HWND hwnd, const std::string& text) {
  if (hwnd == nullptr || text.empty()) return;
  latestText() = text;
  latestWindow() = hwnd;
  if (notifyThroughUiAutomation(hwnd, text)) return;
  NotifyWinEvent(EVENT_SYSTEM_ALERT, hwnd, kAnnouncementObjectId, CHILDID_SELF);
}

bool announcementGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (static_cast<LONG>(static_cast<DWORD>(lParam)) != kAnnouncementObjectId) return false;
  if (hwnd != latestWindow()) return false;
  const Oleacc& library = oleacc();
  if (library.lresultFromObject == nullptr) return false;
  BSTR text = ansiToBstr(latestText());
  if (text == nullptr) return false;
  auto* object = new AnnouncementAccessible(hwnd, text);
  result = library.lresultFromObject(__uuidof(IAccessible), wParam,
                                     static_cast<IAccessible*>(object));
  object->Release();
  return true;
}

}  // namespace kav::win32
