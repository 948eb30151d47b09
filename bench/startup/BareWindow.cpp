// bare_window: the floor for the start-up benchmark. A plain Qt Widgets window with the
// calculator's title and its nine controls in their places, and nothing else: no handlers,
// no stored description, no number code. What the calculator costs beyond this is its own.

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace {

QFont PixelFont(int pixels) {
  QFont font;
  font.setPixelSize(pixels);
  return font;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Калькулятор"));
  window.setGeometry(269, 145, 212, 284);
  window.setFont(PixelFont(11));
  const QFont large = PixelFont(16);

  auto* result = new QLabel(&window);
  result->setGeometry(102, 184, 4, 20);
  result->setFont(large);
  for (int top : {16, 48}) (new QLineEdit(&window))->setGeometry(56, top, 97, 21);
  struct Key {
    const char* caption;
    int left, top;
    bool large;
  };
  for (const Key& key : {Key{"+", 56, 88, true}, Key{"-", 104, 88, true}, Key{"*", 56, 136, true},
                         Key{"/", 104, 136, true}, Key{"=", 56, 184, false},
                         Key{"C", 152, 112, false}}) {
    auto* button = new QPushButton(QString::fromLatin1(key.caption), &window);
    button->setGeometry(key.left, key.top, 33, 33);
    if (key.large) button->setFont(large);
  }
  window.show();
  return QApplication::exec();
}
