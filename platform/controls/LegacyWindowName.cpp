#include "platform/controls/LegacyWindowName.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

void WriteLegacyWindowName(const QWidget& window) {
  // Only Qt's X11 platform: the offscreen one offers the same interface, without a display.
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  Display* const display = x11 != nullptr ? x11->display() : nullptr;
  const QWindow* handle = window.windowHandle();
  if (display == nullptr || handle == nullptr || window.internalWinId() == 0) return;
  // The title as Qt passes it to the window system, after its "[*]" placeholder is resolved.
  QByteArray title = handle->title().toUtf8();
  char* list[] = {title.data()};
  XTextProperty text{};
  // A positive result counts characters no character set of compound text holds; Xlib puts
  // its default character in their place, as it does for Qt under a UTF-8 locale.
  if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &text) < Success) return;
  XSetWMName(display, window.internalWinId(), &text);
  XFree(text.value);
  XFlush(display);
}
