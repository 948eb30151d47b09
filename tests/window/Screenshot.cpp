#include "tests/window/Screenshot.h"

#include <QDir>
#include <QSaveFile>

QString SaveScreenshot(const QImage& image, const QString& name) {
  const QDir folder(QStringLiteral(WINDOW_TEST_ARTIFACTS));
  if (!folder.mkpath(QStringLiteral("."))) return {};
  const QString path =
      folder.filePath(name + QStringLiteral("@%1x.png").arg(image.devicePixelRatio()));
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) return {};
  return path;
}
