// Late-bound COM automation: object holders, calls by member name with
// positional arguments, GBK texts converted through the ANSI code page.
//
// No call raises or shows anything. A failing call yields the empty value
// (0, False, "", an empty object or an empty variant) and leaves a description
// in the calling thread's last-error text; every successful call clears it.
// A call on an empty holder fails the same way, so a chain whose step fails
// runs to its end quietly:
//
//   app.get("ActiveWorkbook").get("Sheets").get("Item", {3}).get_text("Name")
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/opt.h"
#include "platform/text.h"

// GBK bytes <-> automation strings, through the ANSI code page. The caller
// frees the BSTR (SysFreeString).
BSTR bstr_from_text(std::string_view text);
Text text_from_bstr(BSTR text);

// The calling thread's last-error text: "" after a successful call.
const Text& com_last_error_text();
// Lets an operation that refuses its arguments before any call report it,
// and a test start from a known text.
void set_com_last_error_text(Text text);

class ComObject;

// An owned VARIANT. Copies are deep (VariantCopy). The readers convert
// quietly (empty value when the conversion fails); ComObject's typed calls
// are the ones that report a failed conversion.
class Variant {
public:
    Variant() { VariantInit(&v_); }
    Variant(int value);
    Variant(double value);
    Variant(bool value);
    Variant(const char* text);
    Variant(std::string_view text);
    Variant(const Text& text) : Variant(std::string_view(text)) {}
    Variant(const ComObject& object);
    Variant(const Variant& other);
    // Excel's Null (a property mixed over a range, such as MergeCells of a
    // partly merged range).
    static Variant null();
    // A VT_ERROR value: Excel's cell errors arrive as 0x800A0000 + the
    // error's number (CVErr(2007) is #DIV/0!).
    static Variant error(SCODE code);
    // One-dimensional arrays with lower bound 1: of variants, of texts.
    static Variant list(const std::vector<Variant>& items);
    static Variant list(const std::vector<Text>& texts);
    // Rows of values as a range's Value comes: a two-dimensional array of
    // variants, rows the first dimension, both bounds from 1.
    static Variant table(const std::vector<std::vector<Variant>>& rows);
    Variant(Variant&& other) noexcept;
    Variant& operator=(Variant other) noexcept;
    ~Variant() { VariantClear(&v_); }

    void clear() { VariantClear(&v_); }
    bool empty() const { return v_.vt == VT_EMPTY; }
    bool is_null() const { return v_.vt == VT_NULL; }
    bool is_array() const { return (v_.vt & VT_ARRAY) != 0; }
    // Every element of an array in linear-index order, the first dimension
    // fastest (a range's values down its first column, then the next);
    // nothing for a value that is no array.
    std::vector<Variant> elements() const;
    VARTYPE type() const { return v_.vt; }
    const VARIANT& raw() const { return v_; }
    VARIANT& raw() { return v_; }

    // false when the value cannot be converted; out is then the empty value.
    // An Excel cell error reads as the text the cell shows (#DIV/0!).
    bool read_text(Text& out) const;
    bool read_number(double& out) const;
    bool read_bool(bool& out) const;

    Text text() const;
    double number() const;
    int to_int() const;  // the double truncated toward zero
    bool to_bool() const;
    // An object value as a holder; anything else gives an empty holder.
    ComObject object() const;

private:
    VARIANT v_;
};

// Stands for an omitted argument: passed as "missing" (VT_ERROR,
// DISP_E_PARAMNOTFOUND) so the server applies its own default.
struct Missing {};
inline constexpr Missing kMissing{};

// One positional argument: texts as automation strings, ints as 4-byte
// integers, bools as automation booleans, doubles as doubles, objects as
// their references, variants as they are.
class Arg {
public:
    Arg(int v) : value_(v) {}
    Arg(double v) : value_(v) {}
    Arg(bool v) : value_(v) {}
    Arg(const char* v) : value_(v) {}
    Arg(const Text& v) : value_(v) {}
    Arg(const ComObject& v) : value_(v) {}
    Arg(const Variant& v) : value_(v) {}
    Arg(Missing) : missing_(true) {}
    // An omitted optional argument is passed as missing.
    template <class T>
    Arg(const Opt<T>& v) : missing_(!v.given) {
        if (v.given) value_ = Variant(v.value);
    }

    bool missing() const { return missing_; }
    // The VARIANT that goes into DISPPARAMS.
    VARIANT wire() const;

private:
    Variant value_;
    bool missing_ = false;
};

using Args = std::vector<Arg>;

// Holder of one automation object reference, possibly empty. Copying adds a
// reference, releasing drops it; releasing never touches the last-error text.
class ComObject {
public:
    ComObject() = default;
    // Takes over a reference the caller owns.
    static ComObject adopt(IDispatch* object);
    // Adds a reference of its own.
    explicit ComObject(IDispatch* object);
    ComObject(const ComObject& other);
    ComObject(ComObject&& other) noexcept;
    ComObject& operator=(ComObject other) noexcept;
    ~ComObject() { release(); }

    void release();
    bool empty() const { return object_ == nullptr; }
    explicit operator bool() const { return object_ != nullptr; }
    IDispatch* pointer() const { return object_; }

    // Property read, the result taken as an object. A result that is not an
    // object gives an empty holder; the next step on it then fails.
    ComObject get(const char* member, const Args& args = {}) const;
    Text get_text(const char* member, const Args& args = {}) const;
    double get_number(const char* member, const Args& args = {}) const;
    int get_int(const char* member, const Args& args = {}) const;
    bool get_bool(const char* member, const Args& args = {}) const;
    Variant get_variant(const char* member, const Args& args = {}) const;

    // Property write; the last argument is the value, any before it are
    // indexes. Tried as a put, then as a put by reference, then as a method
    // call with all values positional; true when one of them succeeded. A
    // write whose value was dropped (omitted at the end) is issued without a
    // value and fails; it is not retried as a method, which would only read.
    bool put(const char* member, const Args& args) const;

    // Method call, the result taken as an object (or dropped).
    ComObject call(const char* member, const Args& args = {}) const;
    Text call_text(const char* member, const Args& args = {}) const;
    double call_number(const char* member, const Args& args = {}) const;
    int call_int(const char* member, const Args& args = {}) const;
    bool call_bool(const char* member, const Args& args = {}) const;
    Variant call_variant(const char* member, const Args& args = {}) const;

private:
    IDispatch* object_ = nullptr;
};

// COM on the creating thread for the life of the member: CoInitialize when
// made (result not looked at), CoUninitialize when destroyed. Declared before
// the objects it serves, so that they are released while COM still is.
class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
};

// Where new and running objects come from. The real source looks the class
// up by ProgID, creates it for any server kind (CLSCTX_ALL) and makes it
// running (OleRun), or takes the running object (GetActiveObject). Tests
// replace it; a replacement returns an HRESULT and, on success, an owned
// IDispatch reference in *object.
enum class ObjectSource { create, running };
using ObjectSourceSeam = std::function<HRESULT(const Text& prog_id, ObjectSource source, IDispatch** object)>;
void set_object_source_seam(ObjectSourceSeam seam);  // empty: the real source

// Empty holder and a last-error text on failure.
ComObject create_object(const Text& prog_id);
ComObject get_running_object(const Text& prog_id);
