// Turns the fatal error box into an exception for the life of a test.
#pragma once
#include <string>

#include "platform/dialogs.h"

struct FatalError {
    Text text;
};

class FatalTrap {
public:
    FatalTrap() {
        set_fatal_error_seam([](const Text& text) { throw FatalError{text}; });
    }
    ~FatalTrap() { set_fatal_error_seam(nullptr); }
    FatalTrap(const FatalTrap&) = delete;
    FatalTrap& operator=(const FatalTrap&) = delete;
};

// The fatal box's text for a function that cannot be bound.
inline Text MissingExportText(const char* library, const char* name) {
    return Text("运行时出错!\r\n\r\n无法找到指定DLL库文件“") + library + "”中的输出命令“" + name + "”";
}
