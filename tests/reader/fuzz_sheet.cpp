// libFuzzer entry (native clang build, READER_FUZZ=ON): the input is a
// worksheet part, read once through the scanner (expat where it gives up)
// and once through expat alone; then the same as a shared strings part. Any
// difference in success, message, cells, sheet bounds or texts traps.
#include "sheet_reading.h"
#include "xlsx_values.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

// Prints which comparison failed, then traps so the fuzzer keeps this input as a crash.
void differ(const char* what) {
    std::fprintf(stderr, "scanner and expat differ: %s\n", what);
    __builtin_trap();
}

void same_texts(const reader_test::SheetReading& scanned, const reader_test::SheetReading& expat) {
    // Compares both shared-string tables entry by entry, along with the cell totals. Both readings
    // must hold a book.
    const auto &pa = scanned.book->strings, &pb = expat.book->strings;
    if (pa.size() != pb.size() || scanned.book->cell_total != expat.book->cell_total) differ("counts");
    for (uint32_t i = 0; i < pa.size(); ++i)
        if (pa.get(i) != pb.get(i)) differ("texts");
}

void same_outcome(const reader_test::SheetReading& scanned, const reader_test::SheetReading& expat) {
    // Success and message must match exactly, so a wording difference between the two parsers also
    // traps.
    if (scanned.ok != expat.ok) differ("success");
    if (scanned.error != expat.error) {
        std::fprintf(stderr, "scanner: %s\nexpat:   %s\n", scanned.error.c_str(), expat.error.c_str());
        differ("message");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using reader::detail::SheetParser;
    std::string_view xml(reinterpret_cast<const char*>(data), size);
    if (size <= 40) {  // a short input is also a number: parsed as from_chars parses it
        // from_chars accepts neither leading spaces nor a leading '+', so those, and trailing
        // spaces, are trimmed before it reads. parse_number is given the untrimmed input and must
        // succeed exactly when from_chars consumes the whole trimmed text.
        std::string_view s = xml;
        while (!s.empty() && (s.front() == ' ' || s.front() == '+')) s.remove_prefix(1);
        while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
        double fast = 0, slow = 0;
        auto r = std::from_chars(s.data(), s.data() + s.size(), slow);
        bool ok = !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
        // memcmp compares the bits, so 0 against -0, or two NaNs with different bits, counts as a
        // difference.
        if (reader::detail::parse_number(xml, fast) != ok || (ok && std::memcmp(&fast, &slow, sizeof fast) != 0))
            differ("number");
    }
    {
        // The input is read first as a shared-strings part; its texts are compared only when both
        // parsers succeeded.
        reader_test::SheetReading scanned = reader_test::read_shared_part(xml, SheetParser::Auto);
        reader_test::SheetReading expat = reader_test::read_shared_part(xml, SheetParser::Expat);
        same_outcome(scanned, expat);
        if (scanned.ok) same_texts(scanned, expat);
    }
    reader_test::SheetReading scanned = reader_test::read_sheet_part(xml, SheetParser::Auto);
    reader_test::SheetReading expat = reader_test::read_sheet_part(xml, SheetParser::Expat);
    same_outcome(scanned, expat);
    if (!scanned.ok) return 0;
    const auto &a = scanned.sheet(), &b = expat.sheet();
    // Stored cells and numbers are compared byte for byte. memcmp is skipped for empty vectors
    // because their data() may be null.
    if (a.stored().size() != b.stored().size() ||
        (!a.stored().empty() &&
         std::memcmp(a.stored().data(), b.stored().data(), a.stored().size() * sizeof a.stored()[0]) != 0) ||
        a.stored_rows() != b.stored_rows() || a.numbers().size() != b.numbers().size() ||
        (!a.numbers().empty() &&
         std::memcmp(a.numbers().data(), b.numbers().data(), a.numbers().size() * sizeof a.numbers()[0]) != 0))
        differ("cells");
    if (a.empty() != b.empty() || a.first_row() != b.first_row() || a.last_row() != b.last_row() ||
        a.first_col() != b.first_col() || a.last_col() != b.last_col())
        differ("bounds");
    same_texts(scanned, expat);
    return 0;
}
