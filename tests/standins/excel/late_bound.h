// Late-bound automation calls for the stand-in's tests: a member by name
// (GetIDsOfNames + Invoke), positional arguments, the outcome kept with its
// HRESULT and EXCEPINFO description, the way an automation client drives
// Excel.
#pragma once
#include <windows.h>
#include <ole2.h>
#include <oleauto.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace late_bound {

// Passing Missing as an argument gives VT_ERROR with DISP_E_PARAMNOTFOUND, the automation
// convention for an optional argument that is left out, so later positional arguments can still be
// given.
struct Missing {};

// One argument or result.
class Value {
public:
    // A Value holds one owned VARIANT together with the HRESULT and error text of the call that
    // produced it. The default is VT_EMPTY with S_OK.
    Value() { VariantInit(&v_); }
    Value(int n) : Value() { V_VT(&v_) = VT_I4; V_I4(&v_) = n; }
    Value(bool b) : Value() { V_VT(&v_) = VT_BOOL; V_BOOL(&v_) = b ? VARIANT_TRUE : VARIANT_FALSE; }
    Value(double d) : Value() { V_VT(&v_) = VT_R8; V_R8(&v_) = d; }
    // The BSTR allocated here belongs to the Value, and the destructor's VariantClear frees it.
    Value(const wchar_t* s) : Value() { V_VT(&v_) = VT_BSTR; V_BSTR(&v_) = SysAllocString(s); }
    Value(const std::wstring& s) : Value(s.c_str()) {}
    Value(Missing) : Value() { V_VT(&v_) = VT_ERROR; V_ERROR(&v_) = DISP_E_PARAMNOTFOUND; }
    // VariantCopy gives the copy its own BSTR or its own AddRef on an object. The failure is
    // copied too, so a copied failed result still fails every call chained on it.
    Value(const Value& o) : Value() { VariantCopy(&v_, const_cast<VARIANT*>(&o.v_)); hr_ = o.hr_; error_ = o.error_; }
    Value& operator=(const Value& o) {
        // The self-check matters: without it, VariantClear would free the source before
        // VariantCopy reads from it.
        if (this != &o) { VariantClear(&v_); VariantCopy(&v_, const_cast<VARIANT*>(&o.v_)); hr_ = o.hr_; error_ = o.error_; }
        return *this;
    }
    ~Value() { VariantClear(&v_); }

    // A failure carries VT_EMPTY, so object() on it is null and text() gives "".
    static Value failure(HRESULT hr, std::wstring error) {
        Value r;
        r.hr_ = hr;
        r.error_ = std::move(error);
        return r;
    }
    // Moves ownership by copying the VARIANT's bits and marking the source VT_EMPTY. The caller's
    // later VariantClear then frees nothing, and the object is not released twice.
    static Value take(VARIANT& v) {
        Value r;
        r.v_ = v;
        V_VT(&v) = VT_EMPTY;
        return r;
    }

    HRESULT hr() const { return hr_; }
    // Only S_OK counts as success; invoke likewise treats S_FALSE or any other code as a failure.
    bool ok() const { return hr_ == S_OK; }
    const std::wstring& error() const { return error_; }  // EXCEPINFO's description
    VARTYPE type() const { return V_VT(&v_); }
    const VARIANT& variant() const { return v_; }
    // A null object of dispatch type, as a property returns Nothing; this differs from VT_EMPTY
    // and from a failed call.
    bool is_nothing() const { return V_VT(&v_) == VT_DISPATCH && !V_DISPATCH(&v_); }
    IDispatch* object() const { return V_VT(&v_) == VT_DISPATCH ? V_DISPATCH(&v_) : nullptr; }

    // Conversions; a value that does not convert gives "<vartype>", -999999, false.
    std::wstring text() const {
        // The placeholder shows the raw VARTYPE number. It is replaced only when conversion to
        // BSTR succeeds, and VT_EMPTY does convert, to "".
        VARIANT c;
        VariantInit(&c);
        std::wstring r = L"<" + std::to_wstring(V_VT(&v_)) + L">";
        if (SUCCEEDED(VariantChangeType(&c, const_cast<VARIANT*>(&v_), 0, VT_BSTR))) r.assign(V_BSTR(&c), SysStringLen(V_BSTR(&c)));
        VariantClear(&c);
        return r;
    }
    long number() const {
        VARIANT c;
        VariantInit(&c);
        return SUCCEEDED(VariantChangeType(&c, const_cast<VARIANT*>(&v_), 0, VT_I4)) ? V_I4(&c) : -999999;
    }
    bool boolean() const {
        VARIANT c;
        VariantInit(&c);
        return SUCCEEDED(VariantChangeType(&c, const_cast<VARIANT*>(&v_), 0, VT_BOOL)) && V_BOOL(&c) != VARIANT_FALSE;
    }

    // A member of this object: property get or method call.
    Value operator()(const wchar_t* member, std::initializer_list<Value> args = {}) const {
        return invoke(member, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args);
    }
    // IDispatch takes a property put only with its one argument named DISPID_PROPERTYPUT, which
    // the branch in invoke supplies.
    Value put(const wchar_t* member, const Value& value) const {
        return invoke(member, DISPATCH_PROPERTYPUT, {value});
    }
    Value invoke(const wchar_t* member, WORD flags, std::initializer_list<Value> args) const {
        IDispatch* d = object();
        // Checked before d: a failed Value is VT_EMPTY, so testing d first would hide its original
        // HRESULT behind "not an object".
        if (!ok()) return *this;  // a failed step fails the rest of the chain
        if (!d) return failure(E_POINTER, L"not an object");
        DISPID id;
        LPOLESTR name = const_cast<LPOLESTR>(member);
        HRESULT hr = d->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id);
        if (FAILED(hr)) return failure(hr, L"no member");
        // Bitwise copies that stay owned by args, which outlive the Invoke call, so they are never
        // cleared here; args {a, b, c} become rev {c, b, a}.
        std::vector<VARIANT> rev(args.size());  // DISPPARAMS holds them last first
        size_t i = args.size();
        for (const Value& a : args) rev[--i] = a.v_;
        DISPID put_id = DISPID_PROPERTYPUT;
        DISPPARAMS params = {rev.data(), nullptr, static_cast<UINT>(rev.size()), 0};
        if (flags & DISPATCH_PROPERTYPUT) {
            params.rgdispidNamedArgs = &put_id;
            params.cNamedArgs = 1;
        }
        VARIANT result;
        VariantInit(&result);
        // Zeroed so that description fields the server leaves unset stay null; SysFreeString on
        // null does nothing.
        EXCEPINFO info = {};
        UINT arg_error = 0;
        hr = d->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, &result, &info, &arg_error);
        // The description is copied into a std::wstring before its BSTR is freed. result is
        // cleared in case the server filled it before failing.
        if (hr != S_OK) {
            std::wstring error = info.bstrDescription ? info.bstrDescription : L"";
            SysFreeString(info.bstrDescription);
            SysFreeString(info.bstrSource);
            SysFreeString(info.bstrHelpFile);
            VariantClear(&result);
            return failure(hr, error);
        }
        return take(result);
    }

private:
    VARIANT v_;
    HRESULT hr_ = S_OK;
    std::wstring error_;
};

// CoCreateInstance by ProgID, as the program creates Excel.
inline Value create(const wchar_t* progid) {
    CLSID clsid;
    HRESULT hr = CLSIDFromProgID(progid, &clsid);
    if (FAILED(hr)) return Value::failure(hr, L"ProgID not registered");
    IDispatch* d = nullptr;
    hr = CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IID_IDispatch, reinterpret_cast<void**>(&d));
    if (FAILED(hr)) return Value::failure(hr, L"CoCreateInstance failed");
    VARIANT v;
    V_VT(&v) = VT_DISPATCH;
    V_DISPATCH(&v) = d;
    return Value::take(v);
}

}  // namespace late_bound
