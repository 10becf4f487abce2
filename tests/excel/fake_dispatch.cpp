/*
 * Implements scripted in-process IDispatch objects for tests, all owned by a FakeWorld that keeps
 * one shared call log. Each Invoke first appends a FakeCall to that log. It then checks named
 * arguments, refusals and scripted failures, and answers from per-object tables filled by set,
 * answers, fail or chain. Keys keep a lower-case member with the arguments as written, so lookups
 * try the exact key first and then the bare member. Release never deletes; the world deletes
 * objects when it ends, and outside_refs measures counts against what scripting itself holds.
 */
#include "tests/excel/fake_dispatch.h"

#include <objbase.h>

#include <cstdio>

namespace {

// Only ASCII capitals are folded, by adding 32; other bytes pass through unchanged.
Text lower(std::string_view text) {
    Text out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
}

// "Item(3)" -> member "item", arguments "3"; "Count" -> "count", no arguments.
void split_key(const Text& key, Text& member, Text& args, bool& has_args) {
    // The key counts as having arguments only when it has a '(' and ends in ')'. "Item(" alone
    // stays a bare member named "item(".
    size_t open = key.find('(');
    has_args = open != Text::npos && !key.empty() && key.back() == ')';
    member = lower(has_args ? key.substr(0, open) : key);
    // For "Item(3)" the size is 7 and open is 4, so substr(5, 1) yields "3". The arguments keep
    // their case; only the member is lowered.
    args = has_args ? key.substr(open + 1, key.size() - open - 2) : Text();
}

// Normalises a key for the tables: "Item(3)" becomes "item(3)" and "COUNT" becomes "count", so set
// and Invoke agree.
Text stored_key(const Text& key) {
    Text member, args;
    bool has_args;
    split_key(key, member, args, has_args);
    return has_args ? member + "(" + args + ")" : member;
}

Text kind_word(FakeKind kind) {
    switch (kind) {
    case FakeKind::get: return "get";
    case FakeKind::put: return "put";
    case FakeKind::putref: return "putref";
    case FakeKind::call: return "call";
    case FakeKind::create: return "create";
    case FakeKind::running: return "running";
    }
    return "?";
}

// Joins the half-open range [from, to) with ", ". Writes pass to = size - 1, which leaves the
// value out.
Text join(const std::vector<FakeArg>& args, size_t from, size_t to) {
    Text out;
    for (size_t i = from; i < to; ++i) {
        if (i > from) out += ", ";
        out += args[i].text;
    }
    return out;
}

// CoGetApartmentType fails when COM is not initialised on the calling thread, so success means COM
// is initialised here.
bool com_initialised() {
    APTTYPE type;
    APTTYPEQUALIFIER qualifier;
    return SUCCEEDED(CoGetApartmentType(&type, &qualifier));
}

// Without an EXCEPINFO the description is dropped, but the caller still gets DISP_E_EXCEPTION.
HRESULT raise(EXCEPINFO* exception, const Text& description) {
    if (exception) {
        *exception = EXCEPINFO{};
        exception->bstrSource = bstr_from_text("FakeExcel");
        exception->bstrDescription = bstr_from_text(description);
        exception->scode = E_FAIL;
    }
    return DISP_E_EXCEPTION;
}

}  // namespace

// ---- scripting ----

FakeObject& FakeObject::set(const Text& key, const Variant& value) {
    values_[stored_key(key)] = value;
    return *this;
}

// Stores the object's IDispatch as a VT_DISPATCH value; outside_refs treats each such stored
// pointer as scripting's own reference.
FakeObject& FakeObject::set(const Text& key, FakeObject& object) { return set(key, Variant(object.com())); }

// An empty list is stored but ignored by Invoke, which then falls back to set values.
FakeObject& FakeObject::answers(const Text& key, std::vector<Variant> values) {
    sequences_[stored_key(key)] = std::move(values);
    return *this;
}

FakeObject& FakeObject::fail(const Text& key, const Text& description) {
    failures_[stored_key(key)] = description;
    return *this;
}

FakeObject& FakeObject::fail_all(const Text& description) {
    // failing_all_ being non-null is the switch. It points at this object's own copy of the text.
    all_failure_ = description;
    failing_all_ = &all_failure_;
    return *this;
}

FakeObject& FakeObject::refuse(const Text& member, FakeKind kind) {
    refused_.insert({lower(member), kind});
    return *this;
}

FakeObject& FakeObject::lacks(const Text& member) {
    lacking_.insert(lower(member));
    return *this;
}

// With args "3" this tries "item(3)" and then "item". With empty args the exact try is "item()",
// which only a key written with empty brackets matches.
const Variant* FakeObject::value_for(const Text& member, const Text& args) const {
    auto exact = values_.find(member + "(" + args + ")");
    if (exact != values_.end()) return &exact->second;
    auto bare = values_.find(member);
    return bare != values_.end() ? &bare->second : nullptr;
}

const Text* FakeObject::failure_for(const Text& member, const Text& args) const {
    auto exact = failures_.find(member + "(" + args + ")");
    if (exact != failures_.end()) return &exact->second;
    auto bare = failures_.find(member);
    return bare != failures_.end() ? &bare->second : nullptr;
}

// ---- IUnknown, IDispatch ----

HRESULT FakeObject::QueryInterface(REFIID iid, void** out) {
    // Only IUnknown and IDispatch are offered. Any other interface gets null and E_NOINTERFACE.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
        *out = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG FakeObject::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }

ULONG FakeObject::Release() {
    if (!com_initialised()) ++releases_outside_com_;
    // The world frees its objects, so that an extra Release shows up as a
    // count below the expected one instead of a crash.
    return static_cast<ULONG>(InterlockedDecrement(&refs_));
}

// Reporting no type info leaves clients to bind through GetIDsOfNames.
HRESULT FakeObject::GetTypeInfoCount(UINT* count) {
    *count = 0;
    return S_OK;
}

HRESULT FakeObject::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    *info = nullptr;
    return E_NOTIMPL;
}

HRESULT FakeObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    // Only one name per call is supported: no named-argument ids.
    if (count != 1) return E_INVALIDARG;
    BSTR wide = SysAllocString(names[0]);
    Text spelled = text_from_bstr(wide);
    SysFreeString(wide);
    Text key = lower(spelled);
    // A name marked by lacks() is rejected before an id is given, so the caller never reaches
    // Invoke.
    if (lacking_.count(key)) {
        ids[0] = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }
    auto found = ids_.find(key);
    DISPID id;
    if (found != ids_.end()) {
        id = found->second;
    } else {
        // Excel's default member is DISPID_VALUE.
        id = key == "_default" ? DISPID_VALUE : static_cast<DISPID>(ids_.size() + 1);
        ids_[key] = id;
    }
    // The spelling is overwritten on every lookup, so the log shows the member as most recently
    // asked for.
    spelling_[id] = spelled;
    ids[0] = id;
    return S_OK;
}

HRESULT FakeObject::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                           EXCEPINFO* exception, UINT* bad_arg) {
    FakeCall call;
    call.object = name_;
    auto spelled = spelling_.find(id);
    call.member = spelled != spelling_.end() ? spelled->second : id == DISPID_VALUE ? "_Default" : "?";
    switch (flags) {
    case DISPATCH_PROPERTYGET: call.kind = FakeKind::get; break;
    case DISPATCH_METHOD: call.kind = FakeKind::call; break;
    case DISPATCH_PROPERTYPUT: call.kind = FakeKind::put; break;
    case DISPATCH_PROPERTYPUTREF: call.kind = FakeKind::putref; break;
    // The switch matches exact flag values, so a combined flag such as METHOD|PROPERTYGET returns
    // here before anything is logged.
    default: return E_INVALIDARG;  // the layer never mixes kinds
    }
    // DISPPARAMS hold the arguments last first.
    UINT count = params ? params->cArgs : 0;
    // Walks rgvarg backwards so that call.args ends up in call order: rgvarg[count-1] is the first
    // argument.
    for (UINT i = count; i-- > 0;) {
        const VARIANT& v = params->rgvarg[i];
        FakeArg arg{v.vt, world_.describe(v), {}};
        if (v.vt == VT_BSTR && v.bstrVal) arg.wide.assign(v.bstrVal, SysStringLen(v.bstrVal));
        call.args.push_back(std::move(arg));
    }
    // The call is logged before validation, refusal or failure. Rejected calls still show in the
    // script.
    world_.calls_.push_back(call);

    bool write = call.kind == FakeKind::put || call.kind == FakeKind::putref;
    UINT named = params ? params->cNamedArgs : 0;
    if (write) {
        // A write names exactly its value, the last argument.
        if (count == 0 || named != 1 || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT) return DISP_E_PARAMNOTFOUND;
    } else if (named != 0) {
        return DISP_E_NONAMEDARGS;
    }

    Text member = lower(call.member);
    if (refused_.count({member, call.kind})) return DISP_E_MEMBERNOTFOUND;
    // A write's last argument is its value, so only the ones before it count as index arguments
    // for key matching.
    size_t positional = write ? call.args.size() - 1 : call.args.size();
    Text args = join(call.args, 0, positional);
    // The checks run in a fixed order: refusal wins over fail_all, and fail_all wins over a
    // per-key failure.
    if (failing_all_) return raise(exception, *failing_all_);
    if (const Text* description = failure_for(member, args)) return raise(exception, *description);

    if (write) {
        Variant value;
        // rgvarg[0] is the last argument in call order, that is the written value. It is stored
        // under member(args), so a later read with the same index returns it.
        VariantCopy(&value.raw(), &params->rgvarg[0]);
        values_[positional ? member + "(" + args + ")" : member] = value;
        return S_OK;
    }
    auto sequence = sequences_.find(member + "(" + args + ")");
    if (sequence == sequences_.end()) sequence = sequences_.find(member);
    // Sequences take precedence over set values. With answers {1, 2} successive reads give 1, 2,
    // 2, ... because the last answer is never erased.
    if (sequence != sequences_.end() && !sequence->second.empty()) {
        std::vector<Variant>& left = sequence->second;
        if (result) {
            VariantInit(result);
            VariantCopy(result, &left.front().raw());
        }
        if (left.size() > 1) left.erase(left.begin());
        return S_OK;
    }
    if (result) {
        VariantInit(result);
        // With no scripted value the result stays VT_EMPTY after VariantInit and the call still
        // succeeds. The const_cast only serves VariantCopy's non-const source parameter.
        if (const Variant* value = value_for(member, args)) VariantCopy(result, const_cast<VARIANT*>(&value->raw()));
    }
    return S_OK;
}

// ---- world ----

FakeWorld::FakeWorld() = default;

FakeWorld::~FakeWorld() {
    // Resets the object source that serve() installed, so later code cannot reach objects about to
    // be deleted.
    set_object_source_seam({});
    // Stored values may point at each other: drop them before the world's
    // own references. An object something still holds is left alone.
    for (FakeObject* object : objects_) object->values_.clear();
    for (FakeObject* object : objects_) {
        object->Release();
        // Only the world's reference is given up. An object whose count stays above zero is not
        // deleted.
        if (object->refs_ == 0) delete object;
    }
}

FakeObject& FakeWorld::object(const Text& name) {
    // Names match exactly, with case. A new object starts with the world's single reference.
    for (FakeObject* object : objects_)
        if (object->name_ == name) return *object;
    objects_.push_back(new FakeObject(*this, name));
    return *objects_.back();
}

void FakeWorld::serve(const Text& prog_id, FakeObject* object) {
    // Each request is logged as create or running with the ProgID as asked. The ProgID comparison
    // is case-sensitive.
    set_object_source_seam([this, prog_id, object](const Text& asked, ObjectSource source, IDispatch** out) {
        calls_.push_back(
            FakeCall{source == ObjectSource::create ? FakeKind::create : FakeKind::running, "", asked, {}});
        *out = nullptr;
        // A missing object or another ProgID fails: REGDB_E_CLASSNOTREG when creating,
        // MK_E_UNAVAILABLE when attaching to a running one.
        if (!object || asked != prog_id) return source == ObjectSource::create ? REGDB_E_CLASSNOTREG : MK_E_UNAVAILABLE;
        // The caller receives its own reference, which outside_refs then counts.
        object->AddRef();
        *out = object;
        return S_OK;
    });
}

namespace {

Text trim(const Text& text) {
    // Only spaces are trimmed; tabs stay.
    size_t first = text.find_first_not_of(' ');
    if (first == Text::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "A.B(1.5, \"x.y\").C" -> A, B(1.5, "x.y"), C: dots inside brackets or
// quotes do not split.
std::vector<Text> chain_steps(const Text& chain) {
    std::vector<Text> steps(1);
    int depth = 0;
    bool quoted = false;
    for (char c : chain) {
        // A quote toggles quoting, and brackets inside quotes do not change depth, so "x.y" in an
        // argument stays in one step.
        if (c == '"') quoted = !quoted;
        if (!quoted && c == '(') ++depth;
        if (!quoted && c == ')') --depth;
        if (c == '.' && depth == 0 && !quoted) steps.emplace_back();
        else steps.back() += c;
    }
    return steps;
}

}  // namespace

void FakeWorld::chain(FakeObject& root, const Text& line) {
    size_t arrow = line.find("->");
    std::vector<Text> steps = chain_steps(trim(line.substr(0, arrow)));
    // Without "->" the value stays empty and the loop below never takes the last-step branch, so
    // the final step also gets a new object.
    Text value = arrow == Text::npos ? Text() : trim(line.substr(arrow + 2));
    FakeObject* at = &root;
    for (size_t i = 0; i < steps.size(); ++i) {
        Text key = steps[i];
        bool last = i + 1 == steps.size();
        if (last && arrow != Text::npos) {
            if (value == "fail") {
                at->fail(key);
            } else if (value == "nothing") {
                at->set(key, nothing());
            } else if (value == "True" || value == "False") {
                at->set(key, Variant(value == "True"));
            } else if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                at->set(key, Variant(value.substr(1, value.size() - 2)));
            } else if (value.size() >= 2 && value.front() == '<' && value.back() == '>') {
                at->set(key, object(value.substr(1, value.size() - 2)));
            } else if (value.find('.') != Text::npos) {
                at->set(key, Variant(std::stod(value)));
            } else {
                at->set(key, Variant(std::stoi(value)));
            }
            return;
        }
        Text member, args;
        bool has_args;
        split_key(key, member, args, has_args);
        const Variant* held = at->value_for(member, has_args ? args : Text());
        // A bare key answers every argument list; an exact one only its own.
        if (held && has_args && !at->values_.count(stored_key(key))) held = nullptr;
        if (held && held->type() == VT_DISPATCH && held->raw().pdispVal) {
            for (FakeObject* object : objects_)
                if (static_cast<IDispatch*>(object) == held->raw().pdispVal) at = object;
            continue;
        }
        Text name = key.substr(0, key.find('('));
        // Picks the first free name: "UsedRange", then "UsedRange2", "UsedRange3", and so on,
        // counting from 2.
        for (int n = 2; find_object(name); ++n) name = key.substr(0, key.find('(')) + to_text(n);
        FakeObject& next = object(name);
        at->set(key, next);
        at = &next;
    }
}

FakeObject* FakeWorld::find_object(const Text& name) const {
    for (FakeObject* object : objects_)
        if (object->name_ == name) return object;
    return nullptr;
}

Text FakeWorld::script() const {
    Text out;
    for (const FakeCall& call : calls_) out += describe(call) + "\n";
    return out;
}

Text FakeWorld::take_script() {
    Text out = script();
    calls_.clear();
    return out;
}

long FakeWorld::outside_refs(const FakeObject* object) const {
    // Example: Book with refs 3, stored once in App's values, gives 3 - 1 - 1 = 1 reference held
    // by the code under test.
    long held = object->refs_ - 1;  // less the world's own
    for (const FakeObject* owner : objects_)
        for (const auto& entry : owner->values_)
            if (entry.second.type() == VT_DISPATCH && entry.second.raw().pdispVal == object) --held;
    return held;
}

void FakeWorld::snapshot_refs() {
    snapshot_.clear();
    for (const FakeObject* object : objects_) snapshot_[object] = outside_refs(object);
}

Text FakeWorld::ref_changes() const {
    Text out;
    for (const FakeObject* object : objects_) {
        auto before = snapshot_.find(object);
        // Objects created after the snapshot are compared against 0.
        long was = before != snapshot_.end() ? before->second : 0;
        long now = outside_refs(object);
        if (now != was) out += object->name_ + " " + to_text(int(was)) + " -> " + to_text(int(now)) + "\n";
    }
    return out;
}

Text FakeWorld::describe(const VARIANT& v) const {
    switch (v.vt) {
    case VT_EMPTY: return "empty";
    case VT_NULL: return "null";
    case VT_I4: return to_text(int(v.lVal));
    case VT_R8: {
        Text text = to_text(v.dblVal);
        // A double whose text has none of '.', 'e', 'E' or 'n' gains ".0", so it cannot read like
        // an int. Infinities and NaN contain 'n' and stay as they are.
        if (text.find_first_of(".eEn") == Text::npos) text += ".0";
        return text;
    }
    case VT_BOOL: return v.boolVal ? "True" : "False";
    case VT_BSTR: return "\"" + text_from_bstr(v.bstrVal) + "\"";
    case VT_ERROR:
        if (v.scode == DISP_E_PARAMNOTFOUND) return "missing";
        // Only codes in the 0x800A facility are shown as "error N", with N taken from the low 16
        // bits. Other error codes fall through to "vtN".
        if ((static_cast<unsigned long>(v.scode) & 0xFFFF0000UL) == 0x800A0000UL)
            return "error " + to_text(int(v.scode & 0xFFFF));
        break;
    case VT_DISPATCH:
        if (!v.pdispVal) return "nothing";
        for (const FakeObject* object : objects_)
            if (static_cast<const IDispatch*>(object) == v.pdispVal) return "<" + object->name_ + ">";
        // A non-null pointer that belongs to none of the world's objects is shown as <foreign>.
        return "<foreign>";
    default:
        if (v.vt & VT_ARRAY) return describe_array(v);
        break;
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "vt%u", static_cast<unsigned>(v.vt));
    return buffer;
}

// {1, "a"} for a list from 1 (texts{...} when its elements are texts, not
// variants; from0{...} for another lower bound); {{1, 2}, {3, 4}} for rows
// of a two-dimensional array from 1.
Text FakeWorld::describe_array(const VARIANT& v) const {
    Variant copy;
    VariantCopy(&copy.raw(), const_cast<VARIANT*>(&v));
    std::vector<Variant> items = copy.elements();
    SAFEARRAY* array = v.parray;
    UINT dims = array ? SafeArrayGetDim(array) : 0;
    // The prefix comes from the element type: texts for BSTR, none for VARIANT, and "vt" for any
    // other type.
    Text prefix = (v.vt & VT_TYPEMASK) == VT_BSTR ? "texts" : (v.vt & VT_TYPEMASK) == VT_VARIANT ? "" : "vt";
    LONG lower = 1;
    for (UINT d = 1; d <= dims; ++d) {
        SafeArrayGetLBound(array, d, &lower);
        // Each dimension whose lower bound is not 1 adds its own "from" part, so a two-dimensional
        // array from 0 reads from0from0{...}.
        if (lower != 1) prefix += "from" + to_text(int(lower));
    }
    auto list = [&](size_t from, size_t step, size_t count) {
        Text out = "{";
        for (size_t i = 0; i < count; ++i) out += (i ? ", " : "") + describe(items[from + i * step].raw());
        return out + "}";
    };
    if (dims == 1) return prefix + list(0, 1, items.size());
    if (dims == 2) {
        LONG rows_upper = 0, rows_lower = 1;
        SafeArrayGetLBound(array, 1, &rows_lower);
        SafeArrayGetUBound(array, 1, &rows_upper);
        size_t rows = static_cast<size_t>(rows_upper - rows_lower + 1);
        size_t columns = rows ? items.size() / rows : 0;
        Text out = prefix + "{";
        // Items are read with the row index varying fastest: row r is items r, r+rows, r+2*rows.
        // With 2 rows and items [1, 3, 2, 4] this gives {{1, 2}, {3, 4}}.
        for (size_t r = 0; r < rows; ++r) out += (r ? ", " : "") + list(r, rows, columns);
        return out + "}";
    }
    // Arrays of three or more dimensions, or a null array, are not listed and show only their
    // prefix and "array".
    return prefix + "array";
}

Text FakeWorld::describe(const FakeCall& call) const {
    Text line = kind_word(call.kind) + " ";
    if (call.kind == FakeKind::create || call.kind == FakeKind::running) return line + call.member;
    line += call.object + "." + call.member;
    bool write = call.kind == FakeKind::put || call.kind == FakeKind::putref;
    size_t positional = write && !call.args.empty() ? call.args.size() - 1 : call.args.size();
    // Method calls always show brackets, even when empty; reads show them only with arguments. A
    // put of Item with args [3, "x"] reads "put Obj.Item(3) = \"x\"".
    if (positional > 0 || call.kind == FakeKind::call) line += "(" + join(call.args, 0, positional) + ")";
    if (write && !call.args.empty()) line += " = " + call.args.back().text;
    return line;
}

Text script(std::initializer_list<const char*> lines) {
    Text out;
    // Every line, including the last, ends in "\n", matching FakeWorld::script.
    for (const char* line : lines) out += Text(line) + "\n";
    return out;
}

Variant nothing() {
    Variant v;
    // Sets VT_DISPATCH with a null pointer, which describe writes as "nothing" and chain's object
    // following skips.
    v.raw().vt = VT_DISPATCH;
    v.raw().pdispVal = nullptr;
    return v;
}
