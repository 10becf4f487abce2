#include "xl/libxl_wrapper.h"

namespace xl {

void LibXlWrapper::destroy() {}

std::unique_ptr<LibXlWrapper> LibXlWrapper::clone() const { return std::make_unique<LibXlWrapper>(*this); }

}  // namespace xl
