// SPDX-License-Identifier: MIT
#include "dialogs.h"

#include "platformdialogs.h"

namespace {

// This is a test's Dialogs, not owned here. While it is null, current() returns the platform's.
Dialogs *installed = nullptr;

} // namespace

Dialogs &Dialogs::current()
{
    // It is built on the first call, even when a test's Dialogs is installed, and lasts until the
    // program ends.
    static PlatformDialogs platform;
    return installed ? *installed : platform;
}

void Dialogs::install(Dialogs *dialogs)
{
    installed = dialogs;
}
