/*
 * Runs expat over one part's bytes and turns its callbacks into XmlHandler calls that carry names
 * without their prefixes. Each start tag raises a depth count that stops the parse past
 * kMaxXmlDepth, records the xmlns attributes it carries, and sets the handler's foreign flag
 * before start is called. Each end tag sets that flag again, drops the bindings made at its depth,
 * then calls end. A handler stops the parse by filling its error, and Parser::failed then reports
 * that message instead of expat's own. A DOCTYPE stops the parse at once, so no entity can ever be
 * declared.
 */
#include "xml_reader.h"

#include "text.h"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace reader::detail {
namespace {

// SpreadsheetML's own namespace, transitional and strict.
const char* const kOwnNamespaces[] = {"http://schemas.openxmlformats.org/spreadsheetml/2006/main",
                                      "http://purl.oclc.org/ooxml/spreadsheetml/main"};

// The namespace declarations in scope, innermost last. Expat without
// namespace processing passes them as attributes; with it, a prefix that is
// never declared would make the part damaged, which it is not today.
class Namespaces {
public:
    // Only attributes named exactly xmlns or starting with xmlns: are bindings; the
    // sixth-character test skips a name like xmlnsfoo. xmlns:x14="..." binds the prefix "x14", and
    // a plain xmlns binds the empty prefix. Each binding is tagged with the element's depth so
    // that leave can drop it.
    void enter(int depth, const char** attributes) {
        for (; *attributes; attributes += 2) {
            const char* name = *attributes;
            if (std::strncmp(name, "xmlns", 5) != 0 || (name[5] != '\0' && name[5] != ':')) continue;
            bindings_.push_back({depth, name[5] ? name + 6 : "", attributes[1]});
        }
    }
    // Bindings are pushed in depth order, so those of the element being closed are all at the
    // back.
    void leave(int depth) {
        while (!bindings_.empty() && bindings_.back().depth == depth) bindings_.pop_back();
    }
    // No namespace, SpreadsheetML's, or a prefix never declared: the element
    // is taken by its local name, as before namespaces were looked at.
    bool foreign(const char* element) const {
        // For "x14:workbookPr" the local name is "workbookPr", and the prefix is "x14" once its
        // colon is removed; an unprefixed name gets the empty prefix, which matches a default
        // xmlns binding.
        std::string_view local = local_name(element);
        std::string_view prefix(element, local.data() - element);
        if (!prefix.empty()) prefix.remove_suffix(1);
        // Searching from the innermost binding lets a redeclared prefix resolve to its nearest
        // declaration. An empty uri (xmlns="") counts as no namespace.
        for (auto b = bindings_.rbegin(); b != bindings_.rend(); ++b) {
            if (b->prefix != prefix) continue;
            if (b->uri.empty()) return false;
            for (const char* own : kOwnNamespaces)
                if (b->uri == own) return false;
            return true;
        }
        return false;
    }

private:
    struct Binding {
        int depth;
        std::string prefix, uri;
    };
    std::vector<Binding> bindings_;
};

struct Context {
    XML_Parser parser;
    XmlHandler& handler;
    int depth = 0;
    Namespaces namespaces;
};

// Only the first reason is kept, so a message the handler set before stop(c, "") survives. Once
// stopped, XML_Parse returns an error status, which feed turns into failed().
void stop(Context& c, const char* why) {
    if (c.handler.error.empty()) c.handler.error = why;
    XML_StopParser(c.parser, XML_FALSE);
}

void XMLCALL on_start(void* user, const XML_Char* name, const XML_Char** attributes) {
    Context& c = *static_cast<Context*>(user);
    // The depth is raised before the test, so the element at depth kMaxXmlDepth + 1 is the first
    // one refused.
    if (++c.depth > kMaxXmlDepth) return stop(c, "elements nested too deeply");
    c.namespaces.enter(c.depth, attributes);
    // Declarations on the element itself are entered first, so a prefix declared on the element
    // already applies to its own name.
    c.handler.foreign = c.namespaces.foreign(name);
    c.handler.start(local_name(name), attributes);
    if (!c.handler.error.empty()) stop(c, "");
}

void XMLCALL on_end(void* user, const XML_Char* name) {
    Context& c = *static_cast<Context*>(user);
    // Computed before leave, so the bindings this element declared still resolve its end-tag name.
    // Depth is passed before the decrement, which is the same depth that enter used.
    c.handler.foreign = c.namespaces.foreign(name);
    c.namespaces.leave(c.depth--);
    c.handler.end(local_name(name));
    if (!c.handler.error.empty()) stop(c, "");
}

void XMLCALL on_text(void* user, const XML_Char* data, int size) {
    Context& c = *static_cast<Context*>(user);
    c.handler.text(data, size_t(size));
    if (!c.handler.error.empty()) stop(c, "");
}

// With no DOCTYPE there is no internal subset, so no entity declaration can ever be expanded.
void XMLCALL on_doctype(void* user, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    stop(*static_cast<Context*>(user), "a DOCTYPE is not allowed");
}

}  // namespace

// Everything after the last colon: "a:b:c" gives "c", and a name with no colon comes back whole.
std::string_view local_name(const char* name) {
    const char* start = name;
    const char* p = name;
    for (; *p; ++p)
        if (*p == ':') start = p + 1;
    return std::string_view(start, size_t(p - start));
}

const char* attribute(const char** attributes, std::string_view name) {
    for (; *attributes; attributes += 2)
        if (local_name(*attributes) == name && std::strncmp(*attributes, "xmlns", 5) != 0) return attributes[1];
    return nullptr;
}

namespace {

// One expat parser set up for a handler; feed() takes the part's bytes in
// pieces of any size.
class Parser {
public:
    // The parser is created without namespace processing, so names reach the callbacks with their
    // prefixes. A failed creation is reported by the first feed, not here.
    Parser(std::string_view part, XmlHandler& handler, std::string& error)
        : parser_(XML_ParserCreate(nullptr)), context_{parser_, handler}, part_(part), error_(error) {
        if (!parser_) return;
        XML_SetUserData(parser_, &context_);
        XML_SetElementHandler(parser_, on_start, on_end);
        XML_SetCharacterDataHandler(parser_, on_text);
        XML_SetStartDoctypeDeclHandler(parser_, on_doctype);
    }
    ~Parser() {
        if (parser_) XML_ParserFree(parser_);
    }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    bool feed(const char* data, size_t size, bool last) {
        if (!parser_) {
            error_ = "out of memory";
            return false;
        }
        // A slice is final only when it is the last slice of a final call. parse_xml ends with an
        // empty final feed: the loop still runs once with length 0, so expat checks that the
        // document is complete.
        do {  // expat takes int lengths
            int n = int(std::min<size_t>(size, 1 << 30));
            if (XML_Parse(parser_, data, n, last && size_t(n) == size) != XML_STATUS_OK) return failed();
            data += n;
            size -= size_t(n);
        } while (size > 0);
        return true;
    }

private:
    bool failed() {
        XmlHandler& handler = context_.handler;
        error_ = "part " + excerpt(part_) + ": " +
                 (handler.error.empty() ? std::string("XML damaged: ") + XML_ErrorString(XML_GetErrorCode(parser_)) +
                                              " at line " + std::to_string(XML_GetCurrentLineNumber(parser_))
                                        : handler.error);
        return false;
    }

    XML_Parser parser_;
    Context context_;
    std::string_view part_;
    std::string& error_;
};

}  // namespace

bool parse_xml(const ZipArchive& zip, const ZipArchive::Entry& entry, XmlHandler& handler, std::string& error,
               bool again) {
    Parser parser(entry.name, handler, error);
    // The closing empty feed runs only if every piece from the zip was accepted.
    return zip.read(
               entry, [&](const char* data, size_t size) { return parser.feed(data, size, false); }, error, again) &&
           parser.feed("", 0, true);
}

bool parse_xml_bytes(std::string_view part, std::string_view bytes, XmlHandler& handler, std::string& error) {
    Parser parser(part, handler, error);
    return parser.feed(bytes.data(), bytes.size(), true);
}

}  // namespace reader::detail
