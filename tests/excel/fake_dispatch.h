// A recording stand-in for automation objects: real in-process IDispatch
// objects with named members, scripted per test, that log every call.
//
//   FakeWorld world;
//   FakeObject& app = world.object("Application");
//   FakeObject& book = world.object("Book");
//   app.set("ActiveWorkbook", book);
//   book.set("Sheets", world.object("Sheets").set("Count", 3));
//   ... run the code under test on app.com() ...
//   EXPECT_EQ(world.take_script(), script({
//       "get Application.ActiveWorkbook",
//       "get Book.Sheets",
//       "get Sheets.Count",
//   }));
//
// Log lines: "get Obj.Member", "get Obj.Member(args)", "call Obj.Member(args)",
// "put Obj.Member(index args) = value", "putref ...", "create ProgID",
// "running ProgID". Arguments are written by type: 3 (4-byte int), 3.0
// (double), True, "text", <ObjectName>, nothing (null object), missing,
// empty, null, error 2007 (an Excel cell error), {1, "a"} (a list of
// variants from 1), texts{"a"} (a list of texts), {{1, 2}, {3, 4}} (rows).
// Members keep the caller's spelling.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/automation.h"

enum class FakeKind { get, put, putref, call, create, running };

struct FakeArg {
    VARTYPE type;
    Text text;          // as the log writes it
    std::wstring wide;  // what arrived, for automation strings
};

struct FakeCall {
    FakeKind kind;
    Text object;                // receiving object's name (empty for create/running)
    Text member;                // as spelled by the caller (the ProgID for create/running)
    std::vector<FakeArg> args;  // positional, in call order; a write's value last
};

class FakeWorld;

class FakeObject final : public IDispatch {
public:
    // A key is a member name, matched without case ("Count"), or a member
    // with its arguments written as in the log ("Item(3)", "Range(\"A1\")"),
    // which wins over the bare name. Reads and method calls of a key return
    // its value; unscripted ones succeed with an empty value. A successful
    // write stores its value under the member (with its index arguments).
    FakeObject& set(const Text& key, const Variant& value);
    FakeObject& set(const Text& key, FakeObject& object);
    // Successive reads and calls of the key answer these values in turn, the
    // last one from then on (a count that changes during an operation).
    FakeObject& answers(const Text& key, std::vector<Variant> values);
    // Every call of the key raises an exception (DISP_E_EXCEPTION) with this
    // description.
    FakeObject& fail(const Text& key, const Text& description = "假的失败");
    // Every call of every member raises, as fail() does.
    FakeObject& fail_all(const Text& description = "假的失败");
    // One kind of call of a member is refused (DISP_E_MEMBERNOTFOUND).
    FakeObject& refuse(const Text& member, FakeKind kind);
    // The member is unknown to GetIDsOfNames.
    FakeObject& lacks(const Text& member);

    const Text& name() const { return name_; }
    long refs() const { return refs_; }
    // Releases that arrived while COM was not initialised on their thread.
    int releases_outside_com() const { return releases_outside_com_; }
    ComObject com() { return ComObject(this); }

    // IUnknown, IDispatch.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT* bad_arg) override;

private:
    friend class FakeWorld;
    FakeObject(FakeWorld& world, Text name) : world_(world), name_(std::move(name)) {}
    ~FakeObject() = default;

    const Variant* value_for(const Text& member, const Text& args) const;
    const Text* failure_for(const Text& member, const Text& args) const;

    FakeWorld& world_;
    Text name_;
    LONG refs_ = 1;  // the world's own
    int releases_outside_com_ = 0;
    std::map<Text, DISPID> ids_;                      // lower-case name -> id
    std::map<DISPID, Text> spelling_;                 // id -> name as last asked for
    std::map<Text, Variant> values_;                  // lower-case key -> value
    std::map<Text, Text> failures_;                   // lower-case key -> description
    std::map<Text, std::vector<Variant>> sequences_;  // lower-case key -> answers still to give
    std::set<std::pair<Text, FakeKind>> refused_;
    std::set<Text> lacking_;
    const Text* failing_all_ = nullptr;
    Text all_failure_;
};

class FakeWorld {
public:
    FakeWorld();
    ~FakeWorld();
    FakeWorld(const FakeWorld&) = delete;
    FakeWorld& operator=(const FakeWorld&) = delete;

    // The object of that name, made on first use.
    FakeObject& object(const Text& name);

    // Scripts a whole chain from root in one line:
    //
    //   world.chain(app, "ActiveWorkbook.Sheets.Item(3).UsedRange.Address(False, False) -> \"A1:C9\"");
    //
    // Each step is a key as set() takes it (arguments written as the log
    // writes them). A step the object already answers with an object (a
    // bare member, or a member with exactly these arguments) follows that
    // object, so App.ActiveWorkbook stays Book; any other step gets a new
    // object named after its member ("UsedRange", then "UsedRange2", ...).
    // The last step answers the value after "->": "text", 3 (int), 3.0
    // (double), True, False, nothing, <Name> (that object), or fail (the
    // step raises); without "->" it answers a new object.
    void chain(FakeObject& root, const Text& line);

    // Makes the platform's object source hand out `object` for prog_id
    // (nullptr: creation and attachment fail). Undone when the world ends.
    void serve(const Text& prog_id, FakeObject* object);

    const std::vector<FakeCall>& calls() const { return calls_; }
    Text script() const;  // one line per call
    Text take_script();   // script(), then the log is emptied
    void clear_log() { calls_.clear(); }

    // References held outside the world (by the code under test): remember
    // them for every object, then list what differs ("Sheets 0 -> 1"), ""
    // when all are back. Scripting does not count.
    long outside_refs(const FakeObject* object) const;
    void snapshot_refs();
    Text ref_changes() const;

    Text describe(const VARIANT& value) const;
    Text describe(const FakeCall& call) const;

private:
    friend class FakeObject;
    FakeObject* find_object(const Text& name) const;
    Text describe_array(const VARIANT& value) const;
    std::vector<FakeObject*> objects_;
    std::vector<FakeCall> calls_;
    std::map<const FakeObject*, long> snapshot_;
};

// Expected log lines, joined as FakeWorld::script joins them.
Text script(std::initializer_list<const char*> lines);

// A null object reference (what Excel returns for "no such object").
Variant nothing();
