#include "platform/dll_binding.h"

#include <windows.h>

#include <string>

#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

ExportLookupSeam& lookup_seam() {
    static ExportLookupSeam seam;
    return seam;
}

}  // namespace

void* DllLibrary::module() {
    if (!module_) {
        Text dir = run_directory();
        // A full path: LoadLibrary then looks nowhere else.
        if (!dir.empty()) module_ = LoadLibraryA((dir + "\\" + file_name_).c_str());
    }
    return module_;
}

void* DllFunction::bind() {
    void* module = library_.module();
    if (module) {
        if (lookup_seam()) address_ = lookup_seam()(module, name_);
        else address_ = reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name_));
    }
    if (!address_) fatal_error(format_text("无法找到指定DLL库文件“%s”中的输出命令“%s”", {library_.file_name(), name_}));
    return address_;
}

void set_export_lookup_seam(ExportLookupSeam seam) { lookup_seam() = std::move(seam); }

namespace dll_call_detail {

void check_stack(std::ptrdiff_t moved) {
    if (moved != 0) fatal_error("调用DLL命令后发现堆栈错误");
}

}  // namespace dll_call_detail

#if defined(__i386__)
// void cellhound_cdecl_call(fn, words, count, outcome, returns_double), cdecl.
// The arguments go onto a 16-byte aligned block; a cdecl callee leaves the
// stack pointer where it was at the call, any other callee moves it. The
// frame pointer restores the stack either way, so the caller can report it.
asm(R"(
    .text
    .globl _cellhound_cdecl_call
    .def _cellhound_cdecl_call; .scl 2; .type 32; .endef
_cellhound_cdecl_call:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl 16(%ebp), %ecx
    leal 0(,%ecx,4), %eax
    movl %esp, %edx
    subl %eax, %edx
    andl $-16, %edx
    movl %edx, %esp
    movl %edx, %ebx
    movl %edx, %edi
    movl 12(%ebp), %esi
    cld
    rep movsl
    call *8(%ebp)
    movl %esp, %ecx
    subl %ebx, %ecx
    movl 20(%ebp), %edi
    movl %eax, 0(%edi)
    movl %edx, 4(%edi)
    movl %ecx, 8(%edi)
    cmpl $0, 24(%ebp)
    je 1f
    fstpl 16(%edi)
1:
    leal -12(%ebp), %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
)");
#endif
