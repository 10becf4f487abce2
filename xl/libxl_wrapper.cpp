#include "xl/libxl_wrapper.h"

void LibXlWrapper::destroy() {}

std::unique_ptr<LibXlWrapper> LibXlWrapper::clone() const { return std::make_unique<LibXlWrapper>(*this); }
