// The stand-in's one dispatch mechanism: every object is an IDispatch whose
// members come from a table (name, most positional arguments, get/call
// handler, put handler). Names match without regard to case; DISPIDs are
// table positions + 1. Failures inside a member become DISP_E_EXCEPTION
// with a description in EXCEPINFO.
#pragma once
#include <windows.h>
#include <ole2.h>
#include <oleauto.h>

#include <memory>
#include <string>
#include <vector>

namespace excel_standin {

struct AppState;
class ObjectBase;

// Asked of QueryInterface, our objects hand out their ObjectBase (AddRef'd):
// how a Range passed back as an argument (Find's After) is recognised.
extern const IID IID_StandinObject;

// Objects alive in the process (DllCanUnloadNow).
long live_objects();

// One Invoke: positional arguments in the caller's order, the value of a
// property put, the result, and the failure if any.
class Call {
public:
    Call(const DISPPARAMS& params, bool put);
    ~Call();
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    size_t count() const { return count_; }
    bool given(size_t i) const { return arg(i) != nullptr; }
    const VARIANT* arg(size_t i) const;  // dereferenced; null when absent or "missing"
    const VARIANT& value() const;        // the value of a property put, dereferenced

    // Argument i converted; an absent or missing one leaves `out` as it is.
    // False, with the call failed, when it does not convert.
    bool read(size_t i, bool& out);
    bool read(size_t i, long& out);
    bool read(size_t i, std::wstring& out);
    bool require(size_t i);  // fails the call when argument i is absent or missing
    bool read_value(bool& out);
    bool read_value(long& out);
    // Argument i as one of our objects (AddRef'd), or null with the call failed.
    ObjectBase* object(size_t i);

    void set(bool value);
    void set(long value);
    void set(const std::wstring& value);
    void set(ObjectBase* owned);       // null gives Nothing
    void set_variant(VARIANT& value);  // takes it over

    void fail(const std::wstring& description);
    void fail_argument(HRESULT code, size_t i);
    bool failed() const { return code_ != S_OK; }

    // Hands the outcome to Invoke's caller.
    HRESULT finish(VARIANT* result, EXCEPINFO* info, UINT* arg_error);

private:
    bool convert(const VARIANT* v, size_t i, VARTYPE type, VARIANT& out);

    const DISPPARAMS& params_;
    size_t count_;
    VARIANT result_;
    HRESULT code_ = S_OK;
    std::wstring description_;
    size_t bad_arg_ = 0;
};

class ObjectBase : public IDispatch {
public:
    // tracked: counted among the objects a caller still holds when the
    // Application is released (every object but the Application itself).
    ObjectBase(std::shared_ptr<AppState> app, bool tracked);
    ObjectBase(const ObjectBase&) = delete;
    ObjectBase& operator=(const ObjectBase&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* info, UINT* arg_error) override;

    const std::shared_ptr<AppState>& app() const { return app_; }
    // For the journal: "Range" and "[book.xls]Sheet1!B3", say.
    virtual const wchar_t* kind() const = 0;
    virtual std::wstring identity() const { return {}; }

protected:
    virtual ~ObjectBase();

    struct MemberInfo {
        const wchar_t* name;
        int max_args;
        bool get, put;
    };
    virtual size_t member_count() const = 0;
    virtual MemberInfo member(size_t i) const = 0;
    virtual void run(size_t i, bool put, Call& call) = 0;
    // What DISPID_VALUE calls ("Item" of a collection); null for none.
    virtual const wchar_t* default_member() const { return nullptr; }
    // Why the object cannot be used any more (its workbook closed); null if it can.
    virtual const wchar_t* unusable() const { return nullptr; }

    std::shared_ptr<AppState> app_;

private:
    LONG refs_ = 1;
    bool tracked_;
};

template <class T>
struct Member {
    const wchar_t* name;
    int max_args;
    void (*get)(T&, Call&);  // property get or method call
    void (*put)(T&, Call&);  // property put
};

// T provides: static const std::vector<Member<T>>& members();
template <class T>
class Object : public ObjectBase {
public:
    using ObjectBase::ObjectBase;

protected:
    size_t member_count() const override { return T::members().size(); }
    MemberInfo member(size_t i) const override {
        const Member<T>& m = T::members()[i];
        return {m.name, m.max_args, m.get != nullptr, m.put != nullptr};
    }
    void run(size_t i, bool put, Call& call) override {
        const Member<T>& m = T::members()[i];
        (put ? m.put : m.get)(static_cast<T&>(*this), call);
    }
};

}  // namespace excel_standin
