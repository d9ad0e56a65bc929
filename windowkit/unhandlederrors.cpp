// SPDX-License-Identifier: MIT
#include "unhandlederrors.h"

namespace {

std::function<void()> &reporter()
{
    // The reporter sits in a function-local static, created on first call, so it is ready whenever
    // this is called.
    static std::function<void()> installed;
    return installed;
}

} // namespace

void UnhandledErrors::setReporter(std::function<void()> reporter)
{
    ::reporter() = std::move(reporter);
}

void UnhandledErrors::report()
{
    // Until a reporter is installed, or after an empty one is set, report() does nothing.
    if (::reporter())
        ::reporter()();
}
