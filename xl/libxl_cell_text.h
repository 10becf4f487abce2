// The routines behind LibXlWrapper::write_cell_from_text: what a text is
// written as, and the date forms it recognises.
#pragma once
#include "platform/text.h"

namespace xl {

// What a text is written as.
enum TextKind { TextBlank, TextString, TextBool, TextFormula, TextNumber, TextDate };

// The kind of value; value may become the form to write: "1"/"0" for a bool,
// a formula without its "=", a protected text without its apostrophe, a
// date's serial number.
int ClassifyCellText(Text& value);
// Digits with at most one "." and a sign only in front, at least one digit.
bool IsPlainNumberText(const Text& value);
// The date by a pattern of yyyy, yy, MM, M, dd, d, HH, H, mm, m, ss, s.
Text FormatDateTime(double date, const Text& pattern = "yyyy-MM-dd");
// Days since 1 January 1900 plus 2: from 1 March 1900 on, the serial number
// of the spreadsheets' 1900 date system.
double DateSerial(double date);

}  // namespace xl
