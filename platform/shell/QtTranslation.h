#pragma once
// Qt's own texts in the user's language: the standard context menus of the fields and the
// label (Undo, Cut, Copy, Paste, Select All, ...) and the buttons of message boxes, from the
// translations Qt installs (Debian's qt6-translations-l10n). Without them, or for a language
// they lack, Qt's texts stay English. The program's own captions and messages never pass
// through a translation and are left as they are.

#include <QLocale>

#include <memory>

class QTranslator;

// Loads Qt's base translation for locale's UI languages from Qt's translations folder and
// installs it in the running application; the translation stays in force as long as the
// returned translator lives. Returns nullptr, and installs nothing, when none is found.
std::unique_ptr<QTranslator> InstallQtTranslation(const QLocale& locale);
