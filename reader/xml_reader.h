// Streaming XML parsing (expat) of zip entries. No DOCTYPE is accepted, so
// no entity can be declared, and nesting is limited.
#pragma once
#include "zip_archive.h"

namespace reader::detail {

// Elements nested deeper than this make a part damaged.
constexpr int kMaxXmlDepth = 256;

class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    // Names come without their namespace prefix; attributes are expat's
    // name/value pairs ending in null.
    virtual void start(std::string_view name, const char** attributes) = 0;
    virtual void end(std::string_view name) = 0;
    virtual void text(const char* data, size_t size) = 0;
    std::string error;  // a handler sets it to stop the parse
    // Set by the parser for each start and end: the element is an extension's,
    // in a namespace other than SpreadsheetML's own (Mac Excel writes an
    // x14:workbookPr after the main one, and its local name is the same).
    bool foreign = false;
};

std::string_view local_name(const char* name);
// Value of the attribute with this local name, or null.
const char* attribute(const char** attributes, std::string_view name);

// again: see ZipArchive::read.
bool parse_xml(const ZipArchive& zip, const ZipArchive::Entry& entry, XmlHandler& handler, std::string& error,
               bool again = false);
// The same over a part already in memory (part names it in messages).
bool parse_xml_bytes(std::string_view part, std::string_view bytes, XmlHandler& handler, std::string& error);

}  // namespace reader::detail
