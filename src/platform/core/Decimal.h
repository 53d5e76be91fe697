#pragma once
// Plain decimal numbers, as the command line and the ad settings take them:
// digits with at most one decimal point ("2", "0.25", ".5", "3."), nothing
// else. strtod alone would also take "0x1", "1e3", "inf" and leading spaces.
#include <string>

namespace pr {

/// The value of `text` if it is a plain decimal number of at most 32 bytes.
bool readDecimal(const std::string& text, double& out);

}  // namespace pr
