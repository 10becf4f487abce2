// What happened inside the stand-in Excel, for end-to-end tests.
//
// When the environment variable CELLHOUND_EXCEL_JOURNAL names a file, every
// Application appends lines to it (UTF-8, fields separated by tabs, the
// first field the Application's number within the process, counted from 1):
//
//   <n> start                           the Application was created
//   <n> open <full path>                Workbooks.Open opened a workbook
//   <n> open-failed <path> <reason>     Workbooks.Open failed
//   <n> close <name>                    a workbook was closed (also by Quit)
//   <n> visible <0|1>                   Visible changed
//   <n> security <1|2|3>                AutomationSecurity was written
//   <n> select <workbook> <sheet> <address>   Range.Select ("C7" form)
//   <n> quit                            Application.Quit
//   <n> release visible=<0|1>           the last reference to the Application
//                                       went away; Visible's final state
//   <n> left-open <name>                after release: a workbook still open
//   <n> referenced <kind> <what>        after release: an object the caller
//                                       still holds (Workbook, Range, ...)
//
// Without the variable nothing is written.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace excel_standin {

class Journal {
public:
    explicit Journal(int application);
    void write(std::initializer_list<std::wstring_view> fields) const;

private:
    int application_;
    std::wstring path_;
};

}  // namespace excel_standin
