#pragma once
// Screenshots that the window tests leave in the build tree (artifacts/ beside the test
// program) for a person to look at. The offscreen platform grabs one window at a time, so a
// menu over the form is drawn by putting the windows' own pictures together.

#include <QImage>
#include <QList>
#include <QString>

class QWidget;

// The shown windows drawn at their places on the screen, the first lowest, on the smallest
// rectangle that holds them all, in the device pixels of the first.
QImage ScreenOf(const QList<QWidget*>& windows);

// Writes image as name, followed by the device-pixel ratio ("@2x") and ".png", into the
// artifacts folder, whole or not at all: the same test may run at once under several
// settings. Returns the file's path, or an empty string when it could not be written.
QString SaveScreenshot(const QImage& image, const QString& name);
