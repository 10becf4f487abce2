#include "standins/excel/dispatch.h"

#include <algorithm>
#include <atomic>

#include "standins/excel/model.h"

namespace excel_standin {

// {6B1F3A52-0C7E-4D8B-9E41-2A5C7D90B3E1}
const IID IID_StandinObject = {0x6b1f3a52, 0x0c7e, 0x4d8b, {0x9e, 0x41, 0x2a, 0x5c, 0x7d, 0x90, 0xb3, 0xe1}};

namespace {

std::atomic<long> g_live{0};

const VARIANT* deref(const VARIANT* v) {
    while (v && V_VT(v) == (VT_BYREF | VT_VARIANT)) v = V_VARIANTREF(v);
    return v;
}

bool is_missing(const VARIANT* v) { return V_VT(v) == VT_ERROR && V_ERROR(v) == DISP_E_PARAMNOTFOUND; }

// The error number Excel's own failures carry (1004) as an HRESULT.
const SCODE kMemberFailed = 0x800A03EC;

}  // namespace

long live_objects() { return g_live; }

// ---------------------------------------------------------------- Call

Call::Call(const DISPPARAMS& params, bool put) : params_(params), count_(params.cArgs - (put ? 1 : 0)) {
    VariantInit(&result_);
}

Call::~Call() { VariantClear(&result_); }

const VARIANT* Call::arg(size_t i) const {
    if (i >= count_) return nullptr;
    const VARIANT* v = deref(&params_.rgvarg[params_.cArgs - 1 - i]);
    return is_missing(v) ? nullptr : v;
}

const VARIANT& Call::value() const { return *deref(&params_.rgvarg[0]); }

bool Call::convert(const VARIANT* v, size_t i, VARTYPE type, VARIANT& out) {
    VariantInit(&out);
    if (SUCCEEDED(VariantChangeType(&out, const_cast<VARIANT*>(v), 0, type))) return true;
    fail_argument(DISP_E_TYPEMISMATCH, i);
    return false;
}

bool Call::read(size_t i, bool& out) {
    const VARIANT* v = arg(i);
    VARIANT c;
    if (!v) return true;
    if (!convert(v, i, VT_BOOL, c)) return false;
    out = V_BOOL(&c) != VARIANT_FALSE;
    return true;
}

bool Call::read(size_t i, long& out) {
    const VARIANT* v = arg(i);
    VARIANT c;
    if (!v) return true;
    if (!convert(v, i, VT_I4, c)) return false;
    out = V_I4(&c);
    return true;
}

bool Call::read(size_t i, std::wstring& out) {
    const VARIANT* v = arg(i);
    VARIANT c;
    if (!v) return true;
    if (!convert(v, i, VT_BSTR, c)) return false;
    if (V_BSTR(&c)) out.assign(V_BSTR(&c), SysStringLen(V_BSTR(&c)));
    else out.clear();
    VariantClear(&c);
    return true;
}

bool Call::require(size_t i) {
    if (given(i)) return true;
    fail_argument(DISP_E_PARAMNOTOPTIONAL, i);
    return false;
}

bool Call::read_value(bool& out) {
    VARIANT c;
    if (!convert(&value(), count_, VT_BOOL, c)) return false;
    out = V_BOOL(&c) != VARIANT_FALSE;
    return true;
}

bool Call::read_value(long& out) {
    VARIANT c;
    if (!convert(&value(), count_, VT_I4, c)) return false;
    out = V_I4(&c);
    return true;
}

ObjectBase* Call::object(size_t i) {
    const VARIANT* v = arg(i);
    IUnknown* unknown = nullptr;
    if (v && V_VT(v) == VT_DISPATCH) unknown = V_DISPATCH(v);
    else if (v && V_VT(v) == VT_UNKNOWN) unknown = V_UNKNOWN(v);
    else if (v && V_VT(v) == (VT_BYREF | VT_DISPATCH) && V_DISPATCHREF(v)) unknown = *V_DISPATCHREF(v);
    ObjectBase* object = nullptr;
    if (!unknown || FAILED(unknown->QueryInterface(IID_StandinObject, reinterpret_cast<void**>(&object)))) {
        fail_argument(DISP_E_TYPEMISMATCH, i);
        return nullptr;
    }
    return object;
}

void Call::set(bool value) {
    VariantClear(&result_);
    V_VT(&result_) = VT_BOOL;
    V_BOOL(&result_) = value ? VARIANT_TRUE : VARIANT_FALSE;
}

void Call::set(long value) {
    VariantClear(&result_);
    V_VT(&result_) = VT_I4;
    V_I4(&result_) = value;
}

void Call::set(const std::wstring& value) {
    VariantClear(&result_);
    V_VT(&result_) = VT_BSTR;
    V_BSTR(&result_) = SysAllocStringLen(value.data(), static_cast<UINT>(value.size()));
}

void Call::set(ObjectBase* owned) {
    VariantClear(&result_);
    V_VT(&result_) = VT_DISPATCH;
    V_DISPATCH(&result_) = owned;
}

void Call::set_variant(VARIANT& value) {
    VariantClear(&result_);
    result_ = value;
    V_VT(&value) = VT_EMPTY;
}

void Call::fail(const std::wstring& description) {
    if (failed()) return;
    code_ = DISP_E_EXCEPTION;
    description_ = description;
}

void Call::fail_argument(HRESULT code, size_t i) {
    if (failed()) return;
    code_ = code;
    bad_arg_ = i;
}

HRESULT Call::finish(VARIANT* result, EXCEPINFO* info, UINT* arg_error) {
    if (code_ == DISP_E_EXCEPTION) {
        if (info) {
            ZeroMemory(info, sizeof *info);
            info->scode = kMemberFailed;
            info->bstrSource = SysAllocString(L"Excel.Application (Cellhound stand-in)");
            info->bstrDescription = SysAllocString(description_.c_str());
        }
        return code_;
    }
    if (failed()) {
        if (arg_error) *arg_error = static_cast<UINT>(params_.cArgs - 1 - bad_arg_);
        return code_;
    }
    if (result) {
        *result = result_;
        V_VT(&result_) = VT_EMPTY;
    }
    return S_OK;
}

// ---------------------------------------------------------------- ObjectBase

ObjectBase::ObjectBase(std::shared_ptr<AppState> app, bool tracked) : app_(std::move(app)), tracked_(tracked) {
    ++g_live;
    if (tracked_) app_->objects.push_back(this);
}

ObjectBase::~ObjectBase() {
    if (tracked_) app_->objects.erase(std::find(app_->objects.begin(), app_->objects.end(), this));
    --g_live;
}

HRESULT STDMETHODCALLTYPE ObjectBase::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) || IsEqualIID(iid, IID_StandinObject)) {
        *out = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE ObjectBase::AddRef() { return InterlockedIncrement(&refs_); }

ULONG STDMETHODCALLTYPE ObjectBase::Release() {
    LONG n = InterlockedDecrement(&refs_);
    if (n == 0) delete this;
    return n;
}

HRESULT STDMETHODCALLTYPE ObjectBase::GetTypeInfoCount(UINT* count) {
    if (!count) return E_INVALIDARG;
    *count = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE ObjectBase::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info) *info = nullptr;
    return DISP_E_BADINDEX;
}

HRESULT STDMETHODCALLTYPE ObjectBase::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (!names || !ids || count == 0) return E_INVALIDARG;
    HRESULT hr = S_OK;
    ids[0] = DISPID_UNKNOWN;
    for (size_t i = 0; i < member_count(); ++i) {
        if (CompareStringOrdinal(names[0], -1, member(i).name, -1, TRUE) == CSTR_EQUAL) {
            ids[0] = static_cast<DISPID>(i + 1);
            break;
        }
    }
    if (ids[0] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
    for (UINT i = 1; i < count; ++i) {  // named arguments: positional only here
        ids[i] = DISPID_UNKNOWN;
        hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
}

HRESULT STDMETHODCALLTYPE ObjectBase::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                             EXCEPINFO* info, UINT* arg_error) {
    if (!params) return E_INVALIDARG;
    if (id == DISPID_VALUE && default_member()) {
        for (size_t i = 0; i < member_count(); ++i)
            if (CompareStringOrdinal(default_member(), -1, member(i).name, -1, TRUE) == CSTR_EQUAL)
                id = static_cast<DISPID>(i + 1);
    }
    if (id < 1 || static_cast<size_t>(id) > member_count()) return DISP_E_MEMBERNOTFOUND;
    size_t index = static_cast<size_t>(id) - 1;
    MemberInfo m = member(index);
    bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    if (put) {
        if ((flags & DISPATCH_PROPERTYPUTREF) || !m.put) return DISP_E_MEMBERNOTFOUND;
        if (params->cNamedArgs != 1 || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT || params->cArgs < 1)
            return DISP_E_PARAMNOTOPTIONAL;
    } else {
        if (!(flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)) || !m.get) return DISP_E_MEMBERNOTFOUND;
        if (params->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
    }
    if (static_cast<int>(params->cArgs) - (put ? 1 : 0) > m.max_args) return DISP_E_BADPARAMCOUNT;

    AddRef();  // a member may drop the caller's last other reference
    Call call(*params, put);
    if (app_->quit) {
        call.fail(L"Excel has quit: this object can no longer be used.");
    } else if (const wchar_t* why = unusable()) {
        call.fail(why);
    } else {
        run(index, put, call);
    }
    HRESULT hr = call.finish(result, info, arg_error);
    Release();
    return hr;
}

}  // namespace excel_standin
