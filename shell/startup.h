// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

class InstanceChannel;

// Notepack's start-up, step by step: file types, the application object with
// its translations and menu bar, the application's command handlers, the main
// window, then the event loop. Help and the version are answered before any
// of it, so they need no display. The documents named on the command line go to a Notepack
// that runs already, or else to the main window once it exists, in order, as
// the system's open-document requests do; they are bytes all the way.
namespace startup {

int _Main(int argc, char **argv);

void _InitFileTypes();
void _NewAppInstance(int &argc, char **argv);
void _ApplicationAddMenuHandlers();
void _MakeDefaultView();
// Posts an open-document request for each document; a relative path means
// the working folder.
void handOverDocuments(const std::vector<std::string> &documents);
// Takes documents from Notepacks started later on channel, as the system's
// open-document requests, and brings the main window to the front.
void takeDocumentsFrom(InstanceChannel &channel);
// Releases what start-up made, the application object last.
void shutDown();

} // namespace startup
