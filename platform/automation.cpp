/*
 * Wraps OLE Automation for late-bound calls: ComObject finds a member by name, packs Args into
 * DISPPARAMS and calls Invoke, and Variant owns one VARIANT and turns it into text, numbers,
 * booleans, objects or element lists. Nothing throws: each Invoke, and each failed lookup or
 * conversion, records its outcome in a per-thread last-error text that callers read through
 * com_last_error_text right after the call. Failed reads return empty values and failed gets a
 * null ComObject, so a chain of gets keeps failing without crashing. Objects come from the
 * object-source seam when one is set, else from COM.
 */
#include "platform/automation.h"

#include <objbase.h>
#include <ole2.h>
#include <oleauto.h>

#include <cstdio>
#include <cstring>

namespace {

// Per thread, so calls on one thread never overwrite another's; each call overwrites it, so it
// describes only the latest call.
thread_local Text t_last_error;

void succeed() { t_last_error.clear(); }
void fail(const char* member, std::string_view what) { t_last_error = Text(member) + ": " + Text(what); }

// Always eight upper-case hex digits after "0x", e.g. E_POINTER as "0x80004003"; the buffer holds
// those 10 characters and the terminator.
Text hresult_text(HRESULT hr) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08lX", static_cast<unsigned long>(hr));
    return buffer;
}

// The Variant API takes sources by non-const pointer but leaves them alone.
VARIANT* source(const VARIANT& v) { return const_cast<VARIANT*>(&v); }

// Excel's cell errors (CVErr) arrive as VT_ERROR 0x800A0000 + their number;
// they read as the text the cell shows. Any other error code is no value.
bool cell_error_text(SCODE code, Text& out) {
    static const struct {
        long number;
        const char* text;
    } kErrors[] = {{2000, "#NULL!"}, {2007, "#DIV/0!"}, {2015, "#VALUE!"}, {2023, "#REF!"},
                   {2029, "#NAME?"}, {2036, "#NUM!"},   {2042, "#N/A"}};
    unsigned long value = static_cast<unsigned long>(code);
    // The top 16 bits must be 0x800A and the low 16 bits are the error number: 0x800A07E7 gives
    // 2023, shown as "#REF!"; numbers not in the table return false.
    if ((value & 0xFFFF0000UL) != 0x800A0000UL) return false;
    for (const auto& error : kErrors) {
        if (static_cast<long>(value & 0xFFFF) == error.number) {
            out = error.text;
            return true;
        }
    }
    return false;
}

ObjectSourceSeam& source_seam() {
    static ObjectSourceSeam seam;
    return seam;
}

// The description a server gave with DISP_E_EXCEPTION, else the code.
Text failure_text(HRESULT hr, EXCEPINFO& info) {
    Text text;
    if (hr == DISP_E_EXCEPTION) {
        // A server may leave the description to be filled in later; calling the callback first
        // makes bstrDescription available.
        if (info.pfnDeferredFillIn) info.pfnDeferredFillIn(&info);
        if (info.bstrDescription) text = text_from_bstr(info.bstrDescription);
        // Without a description, the server's own scode is preferred over the Invoke result.
        if (text.empty()) text = hresult_text(info.scode ? info.scode : hr);
    } else {
        text = hresult_text(hr);
    }
    // Freed on every path; invoke zero-initialises the EXCEPINFO, so fields the server left unset
    // are null, which SysFreeString accepts.
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrHelpFile);
    return text;
}

// Looks a member up by name; the server ignores case.
bool resolve(IDispatch* object, const char* member, DISPID& id) {
    // A null object is how an earlier failed get reaches here: each later member in a chain fails
    // with this reason, so the error text names the last member tried.
    if (!object) {
        fail(member, "对象为空");
        return false;
    }
    BSTR name = bstr_from_text(member);
    LPOLESTR names[] = {name};
    HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    SysFreeString(name);
    if (FAILED(hr)) {
        fail(member, "没有这个成员 " + hresult_text(hr));
        return false;
    }
    return true;
}

// Omitted arguments at the end are not sent.
size_t sent_count(const Args& args) {
    // Only trailing omissions are dropped: (a, missing, b, missing) sends three arguments, the
    // middle one as the omitted marker from Arg::wire.
    size_t n = args.size();
    while (n > 0 && args[n - 1].missing()) --n;
    return n;
}

// One Invoke with the first `count` arguments, last argument first as
// DISPPARAMS wants; a write names its last argument DISPID_PROPERTYPUT.
bool invoke(IDispatch* object, DISPID id, const char* member, WORD flags, const Args& args, size_t count,
            VARIANT* result) {
    std::vector<VARIANT> wire(count);
    // Shallow copies: the VARIANTs stay owned by args, so wire is never cleared and args must
    // outlive the call. For (row, column, value) wire holds value, column, row.
    for (size_t i = 0; i < count; ++i) wire[count - 1 - i] = args[i].wire();
    DISPID put_id = DISPID_PROPERTYPUT;
    DISPPARAMS params = {};
    params.rgvarg = count ? wire.data() : nullptr;
    params.cArgs = static_cast<UINT>(count);
    // After the reversal the written value sits in wire[0], the element DISPPARAMS's one named
    // slot refers to; a put with no arguments names none.
    if ((flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) && count > 0) {
        params.rgdispidNamedArgs = &put_id;
        params.cNamedArgs = 1;
    }
    EXCEPINFO info = {};
    UINT bad_arg = 0;
    HRESULT hr = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, &info, &bad_arg);
    if (FAILED(hr)) {
        fail(member, failure_text(hr, info));
        if (result) VariantClear(result);
        return false;
    }
    succeed();
    return true;
}

// A read or a method call; the result is empty when it failed.
Variant request(IDispatch* object, const char* member, WORD flags, const Args& args, bool& ok) {
    Variant result;
    DISPID id;
    // resolve short-circuits the call, so a failed lookup leaves the result default-constructed.
    ok = resolve(object, member, id) && invoke(object, id, member, flags, args, sent_count(args), &result.raw());
    return result;
}

Text as_text(bool ok, const Variant& v, const char* member) {
    Text out;
    // Conversion is tried only after a successful call, so a failed call keeps its own error text;
    // a value that will not convert turns the recorded success into a failure.
    if (ok && !v.read_text(out)) fail(member, "值不能转成文本");
    return out;
}

double as_number(bool ok, const Variant& v, const char* member) {
    double out = 0;
    if (ok && !v.read_number(out)) fail(member, "值不能转成数值");
    return out;
}

bool as_bool(bool ok, const Variant& v, const char* member) {
    bool out = false;
    if (ok && !v.read_bool(out)) fail(member, "值不能转成逻辑值");
    return out;
}

HRESULT real_source(const Text& prog_id, ObjectSource source, IDispatch** object) {
    *object = nullptr;
    BSTR name = bstr_from_text(prog_id);
    CLSID clsid;
    HRESULT hr = CLSIDFromProgID(name, &clsid);
    SysFreeString(name);
    if (FAILED(hr)) return hr;
    IUnknown* unknown = nullptr;
    if (source == ObjectSource::create) {
        // CLSCTX_ALL lets COM pick an in-process or local server; OleRun puts the new object into
        // its running state before it is used.
        hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&unknown));
        if (SUCCEEDED(hr)) hr = OleRun(unknown);
    } else {
        // Attaches to an instance already registered in the running object table.
        hr = GetActiveObject(clsid, nullptr, &unknown);
    }
    if (SUCCEEDED(hr)) hr = unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(object));
    // The IUnknown is released on every path; on success the caller holds only the IDispatch
    // reference from QueryInterface.
    if (unknown) unknown->Release();
    return hr;
}

ComObject obtain(const Text& prog_id, ObjectSource source) {
    IDispatch* object = nullptr;
    HRESULT hr = source_seam() ? source_seam()(prog_id, source, &object) : real_source(prog_id, source, &object);
    // A success that still yields no pointer counts as failure, reported as E_POINTER.
    if (FAILED(hr) || !object) {
        if (object) object->Release();
        fail(prog_id.c_str(), "无法取得对象 " + hresult_text(FAILED(hr) ? hr : E_POINTER));
        return {};
    }
    succeed();
    // adopt takes over the reference obtained above without another AddRef.
    return ComObject::adopt(object);
}

}  // namespace

// ---- texts ----

BSTR bstr_from_text(std::string_view text) {
    int length = static_cast<int>(text.size());
    // Two passes through the ANSI code page: measure, then convert into the allocated BSTR. Empty
    // text skips the conversion and gives a zero-length BSTR; a failed allocation returns null.
    int wide = length ? MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0) : 0;
    BSTR out = SysAllocStringLen(nullptr, static_cast<UINT>(wide));
    if (out && wide) MultiByteToWideChar(CP_ACP, 0, text.data(), length, out, wide);
    return out;
}

Text text_from_bstr(BSTR text) {
    int length = text ? static_cast<int>(SysStringLen(text)) : 0;
    if (!length) return {};
    int bytes = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    Text out(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, length, out.data(), bytes, nullptr, nullptr);
    return out;
}

const Text& com_last_error_text() { return t_last_error; }
void set_com_last_error_text(Text text) { t_last_error = std::move(text); }

// ---- Variant ----

Variant::Variant(int value) : Variant() {
    v_.vt = VT_I4;
    v_.lVal = value;
}

Variant::Variant(double value) : Variant() {
    v_.vt = VT_R8;
    v_.dblVal = value;
}

Variant::Variant(bool value) : Variant() {
    v_.vt = VT_BOOL;
    v_.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

Variant::Variant(const char* text) : Variant(std::string_view(text ? text : "")) {}

Variant::Variant(std::string_view text) : Variant() {
    v_.vt = VT_BSTR;
    v_.bstrVal = bstr_from_text(text);
}

Variant::Variant(const ComObject& object) : Variant() {
    v_.vt = VT_DISPATCH;
    v_.pdispVal = object.pointer();
    // The Variant holds its own reference; a null object gives VT_DISPATCH with a null pointer.
    if (v_.pdispVal) v_.pdispVal->AddRef();
}

Variant::Variant(const Variant& other) : Variant() { VariantCopy(&v_, source(other.v_)); }

Variant Variant::null() {
    Variant v;
    v.v_.vt = VT_NULL;
    return v;
}

Variant Variant::error(SCODE code) {
    Variant v;
    v.v_.vt = VT_ERROR;
    // With DISP_E_PARAMNOTFOUND this is the same marker Arg::wire sends for an omitted argument.
    v.v_.scode = code;
    return v;
}

namespace {

// A variant array of the given bounds (lower bounds 1, the first dimension
// first) whose elements, in memory order, are filled from items.
Variant variant_array(std::vector<ULONG> counts, const std::vector<Variant>& items) {
    std::vector<SAFEARRAYBOUND> bounds;
    for (ULONG count : counts) bounds.push_back({count, 1});
    Variant out;
    SAFEARRAY* array = SafeArrayCreate(VT_VARIANT, static_cast<UINT>(bounds.size()), bounds.data());
    if (!array) return out;
    VARIANT* data = nullptr;
    if (SUCCEEDED(SafeArrayAccessData(array, reinterpret_cast<void**>(&data)))) {
        // Each item is copied, so items stays owned by the caller.
        for (size_t i = 0; i < items.size(); ++i) VariantCopy(&data[i], source(items[i].raw()));
        SafeArrayUnaccessData(array);
    }
    out.raw().vt = VT_ARRAY | VT_VARIANT;
    out.raw().parray = array;
    return out;
}

}  // namespace

Variant Variant::list(const std::vector<Variant>& items) {
    return variant_array({static_cast<ULONG>(items.size())}, items);
}

Variant Variant::list(const std::vector<Text>& texts) {
    SAFEARRAYBOUND bound = {static_cast<ULONG>(texts.size()), 1};
    Variant out;
    SAFEARRAY* array = SafeArrayCreate(VT_BSTR, 1, &bound);
    if (!array) return out;
    BSTR* data = nullptr;
    if (SUCCEEDED(SafeArrayAccessData(array, reinterpret_cast<void**>(&data)))) {
        for (size_t i = 0; i < texts.size(); ++i) data[i] = bstr_from_text(texts[i]);
        SafeArrayUnaccessData(array);
    }
    out.v_.vt = VT_ARRAY | VT_BSTR;
    out.v_.parray = array;
    return out;
}

// Memory order is the first dimension fastest: the rows go down each column.
Variant Variant::table(const std::vector<std::vector<Variant>>& rows) {
    // The column count comes from the first row: longer rows are cut short and shorter ones leave
    // default elements. For {{a, b}, {c, d}} items becomes a, c, b, d.
    size_t columns = rows.empty() ? 0 : rows.front().size();
    std::vector<Variant> items(rows.size() * columns);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < columns && c < rows[r].size(); ++c) items[c * rows.size() + r] = rows[r][c];
    return variant_array({static_cast<ULONG>(rows.size()), static_cast<ULONG>(columns)}, items);
}

std::vector<Variant> Variant::elements() const {
    std::vector<Variant> out;
    // By-reference arrays and non-arrays give an empty list.
    if (!is_array() || (v_.vt & VT_BYREF)) return out;
    SAFEARRAY* array = v_.parray;
    if (!array) return out;
    // The count is the product of all dimension sizes, and zero for an array with no dimensions; a
    // 3 by 2 Value gives six elements.
    size_t count = array->cDims ? 1 : 0;
    for (UINT d = 0; d < array->cDims; ++d) count *= array->rgsabound[d].cElements;
    VARTYPE type = v_.vt & VT_TYPEMASK;
    const char* data = nullptr;
    if (count == 0 || FAILED(SafeArrayAccessData(array, reinterpret_cast<void**>(const_cast<char**>(&data)))))
        return out;
    for (size_t i = 0; i < count; ++i) {
        const void* cell = data + i * array->cbElements;
        Variant element;
        if (type == VT_VARIANT) {
            VariantCopy(&element.v_, source(*static_cast<const VARIANT*>(cell)));
        } else if (type == VT_BSTR) {
            BSTR text = *static_cast<const BSTR*>(cell);
            element.v_.vt = VT_BSTR;
            element.v_.bstrVal = SysAllocStringLen(text, text ? SysStringLen(text) : 0);
        } else if ((type == VT_DISPATCH || type == VT_UNKNOWN)) {
            IUnknown* object = *static_cast<IUnknown* const*>(cell);
            if (object) object->AddRef();
            element.v_.vt = type;
            element.v_.punkVal = object;
        } else if (array->cbElements <= sizeof(element.v_.llVal)) {
            element.v_.vt = type;
            std::memcpy(&element.v_.llVal, cell, array->cbElements);
        }
        out.push_back(std::move(element));
    }
    SafeArrayUnaccessData(array);
    return out;
}

Variant::Variant(Variant&& other) noexcept : v_(other.v_) { VariantInit(&other.v_); }

Variant& Variant::operator=(Variant other) noexcept {
    std::swap(v_, other.v_);
    return *this;
}

bool Variant::read_text(Text& out) const {
    out.clear();
    // Empty reads as empty text with success, while Null fails.
    if (v_.vt == VT_EMPTY) return true;
    if (v_.vt == VT_BSTR) {
        out = text_from_bstr(v_.bstrVal);
        return true;
    }
    if (v_.vt == VT_NULL) return false;
    if (v_.vt == VT_ERROR) return cell_error_text(v_.scode, out);
    VARIANT converted;
    VariantInit(&converted);
    // VARIANT_ALPHABOOL turns booleans into words rather than -1 or 0; numbers and dates are
    // formatted for the user's locale.
    if (FAILED(VariantChangeTypeEx(&converted, source(v_), LOCALE_USER_DEFAULT, VARIANT_ALPHABOOL, VT_BSTR)))
        return false;
    out = text_from_bstr(converted.bstrVal);
    VariantClear(&converted);
    return true;
}

bool Variant::read_number(double& out) const {
    out = 0;
    // Empty reads as 0 and Null fails; text is parsed as a number in the user's locale, so "abc"
    // fails.
    if (v_.vt == VT_EMPTY) return true;
    if (v_.vt == VT_NULL) return false;
    VARIANT converted;
    VariantInit(&converted);
    if (FAILED(VariantChangeTypeEx(&converted, source(v_), LOCALE_USER_DEFAULT, 0, VT_R8))) return false;
    out = converted.dblVal;
    return true;
}

bool Variant::read_bool(bool& out) const {
    out = false;
    if (v_.vt == VT_EMPTY) return true;
    if (v_.vt == VT_NULL) return false;
    VARIANT converted;
    VariantInit(&converted);
    if (FAILED(VariantChangeTypeEx(&converted, source(v_), LOCALE_USER_DEFAULT, 0, VT_BOOL))) return false;
    out = converted.boolVal != VARIANT_FALSE;
    return true;
}

Text Variant::text() const {
    Text out;
    // The success flag is dropped: a value that does not convert gives empty text, and text()
    // records no error.
    read_text(out);
    return out;
}

double Variant::number() const {
    double out;
    read_number(out);
    return out;
}

int Variant::to_int() const { return ::to_int(number()); }

bool Variant::to_bool() const {
    bool out;
    read_bool(out);
    return out;
}

ComObject Variant::object() const {
    switch (v_.vt) {
    // The ComObject AddRefs, so it and the Variant each hold a reference.
    case VT_DISPATCH: return ComObject(v_.pdispVal);
    case VT_DISPATCH | VT_BYREF: return ComObject(v_.ppdispVal ? *v_.ppdispVal : nullptr);
    case VT_UNKNOWN: {
        IDispatch* object = nullptr;
        if (v_.punkVal) v_.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&object));
        // adopt keeps QueryInterface's reference; an object without IDispatch gives a null
        // ComObject.
        return ComObject::adopt(object);
    }
    // Any non-object value gives a null ComObject, which makes the next call in a chain fail.
    default: return {};
    }
}

// ---- Arg ----

VARIANT Arg::wire() const {
    // Present values go out as a shallow copy; an omitted one becomes VT_ERROR with
    // DISP_E_PARAMNOTFOUND, the way Automation marks an optional parameter as not passed.
    if (!missing_) return value_.raw();
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_ERROR;
    v.scode = DISP_E_PARAMNOTFOUND;
    return v;
}

// ---- ComObject ----

ComObject ComObject::adopt(IDispatch* object) {
    ComObject out;
    out.object_ = object;
    return out;
}

ComObject::ComObject(IDispatch* object) : object_(object) {
    if (object_) object_->AddRef();
}

ComObject::ComObject(const ComObject& other) : ComObject(other.object_) {}

ComObject::ComObject(ComObject&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }

ComObject& ComObject::operator=(ComObject other) noexcept {
    std::swap(object_, other.object_);
    return *this;
}

void ComObject::release() {
    if (object_) {
        IDispatch* object = object_;
        object_ = nullptr;
        object->Release();
    }
}

// A failed read or a value that is not an object gives a null ComObject.
ComObject ComObject::get(const char* member, const Args& args) const { return get_variant(member, args).object(); }

Text ComObject::get_text(const char* member, const Args& args) const {
    bool ok;
    Variant v = request(object_, member, DISPATCH_PROPERTYGET, args, ok);
    return as_text(ok, v, member);
}

double ComObject::get_number(const char* member, const Args& args) const {
    bool ok;
    Variant v = request(object_, member, DISPATCH_PROPERTYGET, args, ok);
    return as_number(ok, v, member);
}

int ComObject::get_int(const char* member, const Args& args) const { return to_int(get_number(member, args)); }

bool ComObject::get_bool(const char* member, const Args& args) const {
    bool ok;
    Variant v = request(object_, member, DISPATCH_PROPERTYGET, args, ok);
    return as_bool(ok, v, member);
}

Variant ComObject::get_variant(const char* member, const Args& args) const {
    bool ok;
    return request(object_, member, DISPATCH_PROPERTYGET, args, ok);
}

bool ComObject::put(const char* member, const Args& args) const {
    DISPID id;
    if (!resolve(object_, member, id)) return false;
    size_t count = sent_count(args);
    // Tries property put, then put-by-reference for object values, then, when there are arguments,
    // a method call taking them; each failed try overwrites the error text, so after a total
    // failure it describes the last try.
    if (invoke(object_, id, member, DISPATCH_PROPERTYPUT, args, count, nullptr)) return true;
    if (invoke(object_, id, member, DISPATCH_PROPERTYPUTREF, args, count, nullptr)) return true;
    if (count == 0) return false;
    Variant result;
    return invoke(object_, id, member, DISPATCH_METHOD, args, count, &result.raw());
}

ComObject ComObject::call(const char* member, const Args& args) const { return call_variant(member, args).object(); }

Text ComObject::call_text(const char* member, const Args& args) const {
    bool ok;
    Variant v = request(object_, member, DISPATCH_METHOD, args, ok);
    return as_text(ok, v, member);
}

double ComObject::call_number(const char* member, const Args& args) const {
    bool ok;
    Variant v = request(object_, member, DISPATCH_METHOD, args, ok);
    return as_number(ok, v, member);
}

int ComObject::call_int(const char* member, const Args& args) const { return to_int(call_number(member, args)); }

bool ComObject::call_bool(const char* member, const Args& args) const {
    bool ok;
    Variant v = request(object_, member, DISPATCH_METHOD, args, ok);
    return as_bool(ok, v, member);
}

Variant ComObject::call_variant(const char* member, const Args& args) const {
    bool ok;
    return request(object_, member, DISPATCH_METHOD, args, ok);
}

// ---- object sources ----

void set_object_source_seam(ObjectSourceSeam seam) { source_seam() = std::move(seam); }

ComObject create_object(const Text& prog_id) { return obtain(prog_id, ObjectSource::create); }
ComObject get_running_object(const Text& prog_id) { return obtain(prog_id, ObjectSource::running); }

// CoInitialize enters a single-threaded apartment for this object's lifetime; every ComObject on
// the thread should be released before the destructor runs.
ComApartment::ComApartment() { CoInitialize(nullptr); }

ComApartment::~ComApartment() { CoUninitialize(); }
