#include "platform/win32/win32_oleacc.h"

#include "platform/win32/system_library.h"

namespace kav::win32 {

Oleacc& oleacc() {
  static Oleacc loaded;
  if (!loaded.tried) {
    loaded.tried = true;
    HMODULE module = loadSystemLibrary("oleacc.dll");
    loaded.lresultFromObject =
        systemFunction<LresultFromObjectFunction>(module, "LresultFromObject");
    loaded.accessibleObjectFromWindow =
        systemFunction<AccessibleObjectFromWindowFunction>(module, "AccessibleObjectFromWindow");
    loaded.createStdAccessibleObject =
        systemFunction<CreateStdAccessibleObjectFunction>(module, "CreateStdAccessibleObject");
  }
  return loaded;
}

BSTR ansiToBstr(const std::string& text) {
  if (text.empty()) return SysAllocString(L"");
  const int length = static_cast<int>(text.size());
  const int wide = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
  if (wide <= 0) return nullptr;
  BSTR result = SysAllocStringLen(nullptr, static_cast<UINT>(wide));
  if (result == nullptr) return nullptr;
  MultiByteToWideChar(CP_ACP, 0, text.data(), length, result, wide);
  return result;
}

void setEmpty(VARIANT* value) {
  VariantInit(value);
  value->vt = VT_EMPTY;
}

void setId(VARIANT* value, LONG id) {
  VariantInit(value);
  value->vt = VT_I4;
  value->lVal = id;
}

}  // namespace kav::win32
