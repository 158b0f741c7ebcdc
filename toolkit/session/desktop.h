// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <memory>

namespace toolkit {

// Connects to the graphical desktop, as constructing QApplication does. Where
// there is none to connect to (no display named, none answering at the one
// named, no window system plugin for it) Qt aborts, which looks like a crash:
// instead noDesktop is printed as one line on stderr and the program exits
// with status 1. What Qt says while it connects is held back until it is
// known which of the two it was, and then said as usual.
std::unique_ptr<QApplication> ConnectToDesktop(int& argc, char** argv, const char* noDesktop);

}  // namespace toolkit
