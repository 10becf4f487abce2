// The stand-in Excel as an in-process COM server: the class factory behind
// the ProgID "Excel.Application", the DLL exports, and self-registration
// for regsvr32 (scripts/register-standins.sh imports the same keys for both
// registry views instead, which is much faster under Wine).
#include <windows.h>
#include <objbase.h>
#include <olectl.h>

#include <string>

#include "standins/excel/dispatch.h"
#include "standins/excel/objects.h"

namespace {

// {DDFE45D7-1189-4DE2-8B64-C1DC871DDD57}
const CLSID CLSID_StandinExcel = {0xddfe45d7, 0x1189, 0x4de2, {0x8b, 0x64, 0xc1, 0xdc, 0x87, 0x1d, 0xdd, 0x57}};
// The text form of CLSID_StandinExcel; every registry key written below uses it, so it must spell
// the same GUID as the constant above.
const wchar_t kClsid[] = L"{DDFE45D7-1189-4DE2-8B64-C1DC871DDD57}";
const wchar_t kProgId[] = L"Excel.Application";
const wchar_t kTitle[] = L"Cellhound stand-in for Excel.Application";

// Set by DllMain on process attach; DllRegisterServer reads it to find this DLL's own path for
// InprocServer32.
HMODULE g_module;
// Net count of LockServer calls; DllCanUnloadNow keeps the DLL loaded while it is not zero.
LONG g_locks;

class ClassFactory : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
            *out = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // One static instance: no counting.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // Aggregation is refused. The new application's own reference is dropped after QueryInterface,
    // so the caller holds the only one; when the interface is refused, that Release frees the
    // application.
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        IDispatch* app = excel_standin::create_application();
        HRESULT hr = app->QueryInterface(iid, out);
        app->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        if (lock) InterlockedIncrement(&g_locks);
        else InterlockedDecrement(&g_locks);
        return S_OK;
    }
};

ClassFactory g_factory;

// Writes one REG_SZ value, creating the subkey if needed; the size counts the terminating zero,
// e.g. L"Apartment" is 9 characters, so 20 bytes.
bool set_value(const std::wstring& key, const wchar_t* name, const std::wstring& value) {
    return RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), name, REG_SZ, value.c_str(),
                           static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // Only the one CLSID is served, by the single static factory.
    if (!IsEqualCLSID(clsid, CLSID_StandinExcel)) return CLASS_E_CLASSNOTAVAILABLE;
    return g_factory.QueryInterface(iid, out);
}

HRESULT STDAPICALLTYPE DllCanUnloadNow() { return excel_standin::live_objects() == 0 && g_locks == 0 ? S_OK : S_FALSE; }

HRESULT STDAPICALLTYPE DllRegisterServer() {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(g_module, path, MAX_PATH);
    // A result of MAX_PATH means the path was cut short, and registering it would point at a wrong
    // file.
    if (n == 0 || n == MAX_PATH) return SELFREG_E_CLASS;
    std::wstring clsid_key = std::wstring(L"CLSID\\") + kClsid;
    // The ProgID maps to the CLSID, and the CLSID key names the ProgID, the DLL path and the
    // Apartment threading model; && stops at the first failed write and leaves the earlier keys in
    // place.
    bool ok = set_value(kProgId, nullptr, kTitle) && set_value(std::wstring(kProgId) + L"\\CLSID", nullptr, kClsid) &&
              set_value(clsid_key, nullptr, kTitle) && set_value(clsid_key + L"\\ProgID", nullptr, kProgId) &&
              set_value(clsid_key + L"\\InprocServer32", nullptr, path) &&
              set_value(clsid_key + L"\\InprocServer32", L"ThreadingModel", L"Apartment");
    return ok ? S_OK : SELFREG_E_CLASS;
}

HRESULT STDAPICALLTYPE DllUnregisterServer() {
    // The CLSID tree is removed every time; the ProgID is removed only while it still names this
    // CLSID, so another server's Excel.Application stays registered. Missing keys still give S_OK.
    RegDeleteTreeW(HKEY_CLASSES_ROOT, (std::wstring(L"CLSID\\") + kClsid).c_str());
    wchar_t current[64] = L"";
    // The size is in bytes; 64 characters hold the 38-character GUID string with its zero.
    LONG size = sizeof current;
    if (RegQueryValueW(HKEY_CLASSES_ROOT, (std::wstring(kProgId) + L"\\CLSID").c_str(), current, &size) ==
            ERROR_SUCCESS &&
        lstrcmpiW(current, kClsid) == 0)
        RegDeleteTreeW(HKEY_CLASSES_ROOT, kProgId);
    return S_OK;
}

}  // extern "C"
