// The stand-in's DLL entry points, called directly as COM and regsvr32 do.
#include <gtest/gtest.h>

#include <windows.h>
#include <ole2.h>

#include <string>

namespace {

const CLSID kClsid = {0xddfe45d7, 0x1189, 0x4de2, {0x8b, 0x64, 0xc1, 0xdc, 0x87, 0x1d, 0xdd, 0x57}};

using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
using NoArgs = HRESULT(STDAPICALLTYPE*)();

// Casting through void (*)() turns the FARPROC into F without a direct function-pointer cast. A
// missing export gives null, which SetUp asserts against.
template <class F>
F export_of(HMODULE dll, const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(dll, name)));
}

class StandinServer : public ::testing::Test {
protected:
    void SetUp() override {
        // COM is set up per test and torn down after the DLL is freed, so each test starts with no
        // live objects.
        CoInitialize(nullptr);
        // Prefixing L"" makes the narrow STANDIN_DLL string literal a wide one.
        dll = LoadLibraryW(L"" STANDIN_DLL);
        ASSERT_NE(dll, nullptr);
        get_class_object = export_of<GetClassObject>(dll, "DllGetClassObject");
        can_unload = export_of<NoArgs>(dll, "DllCanUnloadNow");
        register_server = export_of<NoArgs>(dll, "DllRegisterServer");
        ASSERT_TRUE(get_class_object && can_unload && register_server);
    }
    void TearDown() override {
        if (dll) FreeLibrary(dll);
        CoUninitialize();
    }
    HMODULE dll = nullptr;
    GetClassObject get_class_object = nullptr;
    NoArgs can_unload = nullptr, register_server = nullptr;
};

// Unloading is refused while the created object lives, even after the factory is released, and
// allowed once its last reference goes. The CLSID_NULL request shows that other classes are
// refused.
TEST_F(StandinServer, UnloadsOnlyWhenNothingIsAlive) {
    IClassFactory* factory = nullptr;
    EXPECT_EQ(get_class_object(CLSID_NULL, IID_IClassFactory, reinterpret_cast<void**>(&factory)),
              CLASS_E_CLASSNOTAVAILABLE);
    ASSERT_EQ(get_class_object(kClsid, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
    IDispatch* app = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(&app)), S_OK);
    factory->Release();
    EXPECT_EQ(can_unload(), S_FALSE);
    app->Release();
    EXPECT_EQ(can_unload(), S_OK);
}

TEST_F(StandinServer, RegistersItselfUnderTheProgId) {
    ASSERT_EQ(register_server(), S_OK);
    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID(L"Excel.Application", &clsid), S_OK);
    EXPECT_TRUE(IsEqualCLSID(clsid, kClsid));
    wchar_t path[MAX_PATH] = L"", module[MAX_PATH] = L"";
    // RegQueryValueW takes the buffer size in bytes, not characters.
    LONG size = sizeof path;
    RegQueryValueW(HKEY_CLASSES_ROOT, L"CLSID\\{DDFE45D7-1189-4DE2-8B64-C1DC871DDD57}\\InprocServer32", path, &size);
    GetModuleFileNameW(dll, module, MAX_PATH);
    // Compared case-insensitively, since the registered path and the module's name may differ only
    // in case.
    EXPECT_EQ(lstrcmpiW(path, module), 0);
}

}  // namespace
