// bare_window: the floor for the start-up benchmark. A plain Qt Widgets window that looks
// like the calculator's: its title and icon, a scroll area (the calculator's window shows
// scroll bars when its controls do not fit), the same font at the same sizes, and its nine
// controls in their places with their accessible names. Nothing else: no handlers, no
// stored description, no application object, no settings, no number code. What the
// calculator costs beyond this is its own.

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QWidget>

#include <utility>

namespace {

// The font the calculator's description ends up with on Debian, named directly.
QFont PixelFont(int pixels) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixels);
  return font;
}

// The icon read as cheaply as Qt allows: by the PNG reader alone, no format plugins.
QIcon WindowIcon() {
  QImageReader reader(QStringLiteral(":/MAINICON"), "png");
  reader.setAutoDetectImageFormat(false);
  return QIcon(QPixmap::fromImage(reader.read()));
}

} // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QGuiApplication::setWindowIcon(WindowIcon());
  QScrollArea window;
  window.setFrameShape(QFrame::NoFrame);
  window.setWindowTitle(QStringLiteral("Калькулятор"));
  window.setGeometry(269, 145, 212, 284);
  window.setFont(PixelFont(11));
  auto* client = new QWidget;
  window.setWidget(client);
  const QFont large = PixelFont(16);

  auto* result = new QLabel(client);
  result->setGeometry(102, 184, 5, 19);
  result->setFont(large);
  result->setAccessibleName(QStringLiteral("result"));
  for (const auto& [top, name] : {std::pair{16, "first number"}, std::pair{48, "second number"}}) {
    auto* edit = new QLineEdit(client);
    edit->setGeometry(56, top, 97, 21);
    edit->setAccessibleName(QString::fromLatin1(name));
  }
  struct Key {
    const char* caption;
    int left, top;
    bool large;
    const char* name;
  };
  for (const Key& key : {Key{"+", 56, 88, true, "plus"}, Key{"-", 104, 88, true, "minus"},
                         Key{"*", 56, 136, true, "multiply"}, Key{"/", 104, 136, true, "divide"},
                         Key{"=", 56, 184, false, "equals"}, Key{"C", 152, 112, false, "clear"}}) {
    auto* button = new QPushButton(QString::fromLatin1(key.caption), client);
    button->setGeometry(key.left, key.top, 33, 33);
    button->setAccessibleName(QString::fromLatin1(key.name));
    if (key.large) button->setFont(large);
  }
  client->resize(185, 217);
  window.show();
  return QApplication::exec();
}
