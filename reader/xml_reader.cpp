#include "xml_reader.h"

#include "text.h"

#include <expat.h>

#include <algorithm>
#include <cstring>

namespace reader::detail {
namespace {

constexpr int kMaxDepth = 256;

struct Context {
    XML_Parser parser;
    XmlHandler& handler;
    int depth = 0;
};

void stop(Context& c, const char* why) {
    if (c.handler.error.empty())
        c.handler.error = why;
    XML_StopParser(c.parser, XML_FALSE);
}

void XMLCALL on_start(void* user, const XML_Char* name, const XML_Char** attributes) {
    Context& c = *static_cast<Context*>(user);
    if (++c.depth > kMaxDepth)
        return stop(c, "elements nested too deeply");
    c.handler.start(local_name(name), attributes);
    if (!c.handler.error.empty())
        stop(c, "");
}

void XMLCALL on_end(void* user, const XML_Char* name) {
    Context& c = *static_cast<Context*>(user);
    --c.depth;
    c.handler.end(local_name(name));
    if (!c.handler.error.empty())
        stop(c, "");
}

void XMLCALL on_text(void* user, const XML_Char* data, int size) {
    Context& c = *static_cast<Context*>(user);
    c.handler.text(data, size_t(size));
    if (!c.handler.error.empty())
        stop(c, "");
}

void XMLCALL on_doctype(void* user, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    stop(*static_cast<Context*>(user), "a DOCTYPE is not allowed");
}

}  // namespace

std::string_view local_name(const char* name) {
    const char* start = name;
    const char* p = name;
    for (; *p; ++p)
        if (*p == ':')
            start = p + 1;
    return std::string_view(start, size_t(p - start));
}

const char* attribute(const char** attributes, std::string_view name) {
    for (; *attributes; attributes += 2)
        if (local_name(*attributes) == name && std::strncmp(*attributes, "xmlns", 5) != 0)
            return attributes[1];
    return nullptr;
}

bool parse_xml(const ZipArchive& zip, const ZipArchive::Entry& entry, XmlHandler& handler,
               std::string& error) {
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser) {
        error = "out of memory";
        return false;
    }
    struct Free {
        XML_Parser p;
        ~Free() { XML_ParserFree(p); }
    } free_parser{parser};
    Context context{parser, handler};
    XML_SetUserData(parser, &context);
    XML_SetElementHandler(parser, on_start, on_end);
    XML_SetCharacterDataHandler(parser, on_text);
    XML_SetStartDoctypeDeclHandler(parser, on_doctype);

    auto failed = [&]() {
        error = "part " + excerpt(entry.name) + ": " +
                (handler.error.empty() ? std::string("XML damaged: ") + XML_ErrorString(XML_GetErrorCode(parser)) +
                                             " at line " + std::to_string(XML_GetCurrentLineNumber(parser))
                                       : handler.error);
        return false;
    };
    bool parsed = zip.read(
        entry,
        [&](const char* data, size_t size) {
            while (size > 0) {  // expat takes int lengths
                int n = int(std::min<size_t>(size, 1 << 30));
                if (XML_Parse(parser, data, n, XML_FALSE) != XML_STATUS_OK)
                    return failed();
                data += n;
                size -= size_t(n);
            }
            return true;
        },
        error);
    if (!parsed)
        return false;
    if (XML_Parse(parser, "", 0, XML_TRUE) != XML_STATUS_OK)
        return failed();
    return true;
}

}  // namespace reader::detail
