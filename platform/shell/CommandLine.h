#pragma once
// The program's answers on its command line, given before the application object exists and
// so without a display: --help and --version print the program's own texts (its
// ProgramIdentity's help and version) to standard output; an option that neither the program
// nor Qt knows gets one line on standard error that names it and --help. Qt's own options,
// as Qt 6 reads them (-platform NAME, -style NAME, -reverse, --display NAME, ...), are left to
// Qt, and so is every argument that is no option.

#include "platform/core/ProgramIdentity.h"

#include <optional>
#include <ostream>
#include <string>

// The name that the program's lines on standard error start with: the program file's name
// as it was started, else the program's own name.
std::string ProgramName(int argc, const char* const* argv, const ProgramIdentity& program);

// The exit code once the command line has been answered (0 after --help or --version, 2 after
// an unknown option), or nothing when the program is to start.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv,
                                     const ProgramIdentity& program, std::ostream& out,
                                     std::ostream& errors);
