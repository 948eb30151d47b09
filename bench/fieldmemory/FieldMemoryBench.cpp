// fieldmemory_bench: the resident memory of the calculator under rounds of long edits into
// its first field, with no "C" between them, in the real window under the real application
// object. One round, by way:
//   paste  select all, paste a text of LENGTH digits over it, "+", OK;
//   drop   select all, Delete, drop a text of LENGTH digits into the field, "+", OK;
//   type   paste a text of LENGTH digits at the end, select all, type a digit over it, "+", OK.
// Each round's text differs from the one before. Printed: the resident set before the first
// round and after the last (the allocator's free pages handed back first), and the growth a
// round, in KiB.
//
//   fieldmemory_bench paste|drop|type [ROUNDS [LENGTH]]    100 rounds of 200,000 by default
//
// The platform is Qt's offscreen one unless QT_QPA_PLATFORM says otherwise.

#include "calculator/Identity.h"
#include "calculator/Unit1.h"
#include "platform/shell/Startup.h"
#include "tests/support/widgets/ModalBoxAnswerer.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

long SettledResidentKiB() {
  QCoreApplication::processEvents();
  malloc_trim(0);
  return ResidentKiB();
}

QString Digits(qsizetype length, int round) {
  QString text(length, Qt::Uninitialized);
  for (qsizetype i = 0; i < length; ++i) text[i] = QChar(char16_t(u'0' + (i + round) % 10));
  return text;
}

void Drop(TEdit* field, const QString& text) {
  QMimeData data;
  data.setText(text);
  const QPointF where(field->width() / 2.0, field->height() / 2.0);
  QDragEnterEvent enter(where.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(field, &enter);
  QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(field, &drop);
}

void Round(const char* way, TEdit* field, const QString& text) {
  QTest::mouseClick(field, Qt::LeftButton);
  if (std::strcmp(way, "type") == 0) {
    QTest::keyClick(field, Qt::Key_End);
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
  }
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  if (std::strcmp(way, "paste") == 0) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
  } else if (std::strcmp(way, "drop") == 0) {
    QTest::keyClick(field, Qt::Key_Delete);
    Drop(field, text);
  } else {
    QTest::keyClick(field, Qt::Key_1);
  }
  QGuiApplication::clipboard()->clear();
  QTest::mouseClick(Form1->Button1, Qt::LeftButton);
}

} // namespace

int main(int argc, char** argv) {
  const char* way = argc > 1 ? argv[1] : "";
  if (std::strcmp(way, "paste") != 0 && std::strcmp(way, "drop") != 0 &&
      std::strcmp(way, "type") != 0) {
    std::fprintf(stderr, "usage: fieldmemory_bench paste|drop|type [ROUNDS [LENGTH]]\n");
    return 2;
  }
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 100;
  const qsizetype length = argc > 3 ? std::atoi(argv[3]) : 200000;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int appArgc = 1;
  const auto application = StartApplication(appArgc, argv, CalculatorIdentity);
  Application->CreateForm(Form1);
  long before = -1;
  long after = -1;
  QTimer::singleShot(0, Form1, [&] {
    Form1->activateWindow();
    if (!QTest::qWaitForWindowActive(Form1)) std::fprintf(stderr, "the window is not active\n");
    const ModalBoxAnswerer answerer;
    Form1->Edit2->setText(QStringLiteral("1"));
    before = SettledResidentKiB();
    for (int round = 0; round < rounds; ++round) Round(way, Form1->Edit1, Digits(length, round));
    after = SettledResidentKiB();
    Form1->close();
  });
  Application->Run();
  std::printf("%s: %d rounds of %lld characters: resident %ld KiB before, %ld KiB after, "
              "%+.0f KiB a round\n",
              way, rounds, static_cast<long long>(length), before, after,
              rounds > 0 ? double(after - before) / rounds : 0.0);
  return 0;
}
