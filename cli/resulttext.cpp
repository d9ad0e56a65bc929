// SPDX-License-Identifier: MIT
#include "resulttext.h"

#include "archiveformat.h"
#include "numberformat.h"

std::string ResultText::of(const notepack::ConversionResult &result)
{
    using Outcome = notepack::ConversionResult::Outcome;
    switch (result.outcome) {
    case Outcome::Written:
        return result.path + ": written";
    case Outcome::Stopped:
        return "stopped; nothing was written";
    case Outcome::MemoTooLong:
        return result.path + ": " + notepack::groupedDigits(result.fileSize) +
               " bytes, more than the " + notepack::groupedDigits(notepack::kMaxMemoTextLength) +
               " bytes a memo can hold; nothing was written";
    case Outcome::WriteFailed:
        return result.path + ": " + result.error.message();
    }
    return {};
}
