// SPDX-License-Identifier: MIT
#pragma once

#include "conversionrun.h"

#include <string>

// notepack-cli's words, in English, for how a run ended: the line that
// follows the program's name on standard error. The core gives the facts;
// the window words them in its own way, in the user's language.
class ResultText {
public:
    static std::string of(const notepack::ConversionResult &result);
};
