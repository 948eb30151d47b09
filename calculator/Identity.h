#pragma once
// The calculator as the desktop knows it: the name of its translations (translations/), its
// desktop entry (data/org.twonumbers.Calculator.desktop) and its window's icon (drawn by
// data/icons/generate-mainicon.py, the resource of the calculator_icon library).

#include "platform/core/ProgramIdentity.h"

inline constexpr ProgramIdentity CalculatorIdentity{
    .name = "calculator",
    .applicationId = "org.twonumbers.Calculator",
    .iconResource = ":/MAINICON",
};
