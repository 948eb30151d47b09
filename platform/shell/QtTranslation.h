#pragma once
// The user's language for the texts that have translations: Qt's own (the standard context
// menus of the fields and the label: Undo, Cut, Copy, Paste, Select All, ...; the buttons of
// message boxes), from the translations Qt installs (Debian's qt6-translations-l10n), and the
// program's own names for screen readers (the controls' accessible names), from the
// translations it carries as resources. For a language without a translation the texts stay
// English. The captions, "error", the messages and the titles never pass through a
// translation and are left as they are.

#include "platform/core/ProgramIdentity.h"

#include <QLocale>

#include <memory>

class QTranslator;

// Loads Qt's base translation for locale's UI languages from Qt's translations folder and
// installs it in the running application; the translation stays in force as long as the
// returned translator lives. Returns nullptr, and installs nothing, when none is found.
std::unique_ptr<QTranslator> InstallQtTranslation(const QLocale& locale);

// The same for the program's own translation, ":/i18n/<name>_<language>.qm" by the program's
// name; it must be in force before a form is created, whose accessible names are translated
// at load.
std::unique_ptr<QTranslator> InstallProgramTranslation(const QLocale& locale,
                                                       const ProgramIdentity& program);
