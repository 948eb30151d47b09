#pragma once
// Screenshots that the window tests leave in the build tree (artifacts/ beside the test
// program) for a person to look at.

#include <QImage>
#include <QString>

// Writes image as name, followed by the device-pixel ratio ("@2x") and ".png", into the
// artifacts folder, whole or not at all: the same test may run at once under several
// settings. Returns the file's path, or an empty string when it could not be written.
QString SaveScreenshot(const QImage& image, const QString& name);
