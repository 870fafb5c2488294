#pragma once
// The first start's buttons, looked for under a given machine-wide
// application data folder (the tests give their own).

#include "platform/platform.h"

namespace platform::detail {

std::vector<DefaultButton> FindDefaultButtonsIn(const Text& commonAppData);

}  // namespace platform::detail
