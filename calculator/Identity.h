#pragma once
// The calculator as the desktop and the command line know it: the name of its translations
// (translations/), its desktop entry (data/org.twonumbers.Calculator.desktop), its window's
// icon (drawn by data/icons/generate-mainicon.py, the resource of the calculator_icon
// library), its version (the project's, CALCULATOR_VERSION) and its --help.

#include "platform/core/ProgramIdentity.h"

inline constexpr ProgramIdentity CalculatorIdentity{
    .name = "calculator",
    .applicationId = "org.twonumbers.Calculator",
    .iconResource = ":/MAINICON",
    .version = CALCULATOR_VERSION,
    .help = "Usage: calculator [OPTION]...\n"
            "Opens a calculator window for two numbers.\n"
            "\n"
            "  --help     show this help and exit\n"
            "  --version  show the version and exit\n"
            "\n"
            "Qt's own options, such as -platform NAME, -style NAME and -reverse, are passed on\n"
            "to Qt. See calculator(1) for more.\n",
};
