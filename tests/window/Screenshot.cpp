/*
 * Puts separate window grabs together into one picture and stores pictures as PNG files. Windows
 * are painted in list order, so a later one covers an earlier one.
 */
#include "tests/window/Screenshot.h"

#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QSaveFile>
#include <QWidget>

QImage ScreenOf(const QList<QWidget*>& windows) {
  QRect area;
  for (const QWidget* window : windows) area |= window->geometry();
  const qreal ratio = windows.isEmpty() ? 1.0 : windows.first()->devicePixelRatioF();
  QImage screen(area.size() * ratio, QImage::Format_RGB32);
  // From here the painter counts in logical pixels: an area of 200 x 100 at ratio 2 has 400 x 200
  // device pixels.
  screen.setDevicePixelRatio(ratio);
  screen.fill(Qt::darkGray);
  QPainter painter(&screen);
  for (QWidget* window : windows) {
    painter.drawPixmap(window->geometry().topLeft() - area.topLeft(), window->grab());
  }
  return screen;
}

QString SaveScreenshot(const QImage& image, const QString& name) {
  const QDir folder(QStringLiteral(WINDOW_TEST_ARTIFACTS));
  if (!folder.mkpath(QStringLiteral("."))) return {};
  const QString path =
      folder.filePath(name + QStringLiteral("@%1x.png").arg(image.devicePixelRatio()));
  QSaveFile file(path);
  // QSaveFile writes to a temporary file that replaces path only at commit().
  if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) return {};
  return path;
}
