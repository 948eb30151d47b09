/*
 * Loads a compiled translation for a locale and installs it in the running application; both
 * public functions share one helper and differ only in base name and folder.
 */
#include "platform/shell/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

std::unique_ptr<QTranslator> Install(const QLocale& locale, const QString& name,
                                     const QString& folder) {
  auto translator = std::make_unique<QTranslator>();
  // For de_DE, load tries qtbase_de_DE.qm before qtbase_de.qm. Installing passes no ownership, so
  // the early return frees the translator.
  if (!translator->load(locale, name, QStringLiteral("_"), folder) ||
      !QCoreApplication::installTranslator(translator.get())) {
    return nullptr;
  }
  return translator;
}

} // namespace

std::unique_ptr<QTranslator> InstallQtTranslation(const QLocale& locale) {
  return Install(locale, QStringLiteral("qtbase"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

std::unique_ptr<QTranslator> InstallProgramTranslation(const QLocale& locale,
                                                       const ProgramIdentity& program) {
  return Install(locale, QString::fromUtf8(program.name), QStringLiteral(":/i18n"));
}
