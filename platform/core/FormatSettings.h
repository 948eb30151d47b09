#pragma once
// The regional number settings: the one decimal separator that both number conversions use.
// Reads the locale through the C library without changing its global locale. Knows nothing
// of windows: the application object (platform/shell/TApplication.h) calls GetFormatSettings
// at start-up and again whenever the settings watcher sees the user's settings change.

#include "platform/core/SystemTypes.h"

#include <string>

// The separator in force, process-wide. "." until GetFormatSettings has run.
extern Char DecimalSeparator;

// The named locale's decimal separator when it is one character that a Char holds (one of
// the Basic Multilingual Plane; in a codeset other than UTF-8, an ASCII one, the only kind
// that reads the same in every codeset), or "." when the locale cannot be read or its
// separator is empty, longer or another character. An empty name means the locale of the
// environment (LC_ALL, LC_NUMERIC, LANG). A name without a codeset ("de_DE") also tries its
// UTF-8 form.
Char ReadDecimalSeparator(const std::string& localeName);

// Sets DecimalSeparator from the named locale, as ReadDecimalSeparator reads it.
void GetFormatSettings(const std::string& localeName = {});
