// A long random run of a person's actions into the real calculator window, under the real
// application object and its error report. Whatever the sequence: no crash, only the
// calculator's own error boxes and each one answered, the label always empty, "error" or a
// number, the floating-point unit as Reset8087 leaves it, and memory flat.
//
// SOAK_ACTIONS sets the number of actions (3000 by default), SOAK_SEED the generator's
// seed (a number, or "random" for a fresh one); the seed in use is printed first.
#include "calculator/Identity.h"
#include "calculator/Unit1.h"
#include "platform/shell/Startup.h"
#include "tests/soak/ProcessMemory.h"
#include "tests/soak/SoakDriver.h"
#include "tests/support/EmulatorOfThisBuild.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

namespace {

constexpr long DefaultActionCount = 3000;
constexpr std::uint32_t DefaultSeed = 20261222;
// The fingerprint of the actions of the default run (SoakDriver::ActionsDigest), the same on
// every target.
constexpr std::uint64_t DefaultRunDigest = 0xFC13517A90387046;

long ActionCount() {
  const char* text = std::getenv("SOAK_ACTIONS");
  return text != nullptr ? std::max(1L, std::strtol(text, nullptr, 10)) : DefaultActionCount;
}

std::uint32_t Seed() {
  const char* text = std::getenv("SOAK_SEED");
  if (text == nullptr) return DefaultSeed;
  if (std::string(text) == "random") return std::random_device()();
  return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
}

// Caches (glyphs, text layouts, the allocator's arenas) may still settle after the warm-up.
// A leak of about a kilobyte an action breaks this in the short run, one of a few bytes an
// action in a run of a million.
constexpr std::int64_t MemoryToleranceKiB = 2048;

// AddressSanitizer holds freed memory back in quarantine, so memory grows there by design.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool MemoryIsComparable = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool MemoryIsComparable = false;
#else
constexpr bool MemoryIsComparable = true;
#endif
#else
constexpr bool MemoryIsComparable = true;
#endif

// Under an emulator (qemu-user runs a cross build's tests) the process is the emulator's, and
// so is part of its memory: qemu's own heap, where it keeps its records of the program's
// memory and of the code it has translated, grew by about 20 MiB after the warm-up of the
// default run on armhf while the program's allocations stayed within 0.3 MiB. There only the
// program's own allocations are held flat.
const bool ProcessIsTheProgram = EmulatorOfThisBuild().empty();

// Memory is compared in one state: both fields emptied by "C" (which also drops their undo
// history), the clipboard empty, and the allocator's free pages handed back.
ProcessMemory SettleAndMeasure() {
  QTest::mouseClick(Form1->Button6, Qt::LeftButton);
  QGuiApplication::clipboard()->clear();
  QCoreApplication::processEvents();
  malloc_trim(0);
  return ReadProcessMemory();
}

// The offscreen platform says so each time the label resizes; the run would drown in it.
QtMessageHandler previousMessageHandler = nullptr;
void DropSizeHintNotices(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text == QStringLiteral("This plugin does not support propagateSizeHints()")) return;
  previousMessageHandler(type, context, text);
}

std::string Describe(const ProcessMemory& memory) {
  return "RSS " + std::to_string(memory.rssKiB) + " KiB, PSS " + std::to_string(memory.pssKiB) +
         " KiB, anonymous " + std::to_string(memory.anonymousKiB) + " KiB, allocated " +
         std::to_string(memory.allocatedKiB) + " KiB";
}

// What a run saw: the memory after the warm-up and at the end, what its actions met, and their
// fingerprint.
struct Outcome {
  ProcessMemory warm;
  ProcessMemory end;
  SoakDriver::Tally tally;
  std::uint64_t digest = 0;
};

// The actions into the window, once its event loop runs. The first ones fill the caches that
// any use of the window fills, the fields' edit histories up to their bound among them. Long
// pastes and drops, over old text too, come all through the run.
Outcome DriveTheWindow(long actions, std::uint32_t seed) {
  Form1->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(Form1));
  SoakDriver driver(*Form1, QString::fromStdU16String(Application->Title()), seed);
  Outcome outcome;
  const long warmUp = std::min(actions / 5, 1000L);
  driver.Run(warmUp);
  outcome.warm = SettleAndMeasure();
  driver.Run(actions - warmUp);
  outcome.end = SettleAndMeasure();
  outcome.tally = driver.Counts();
  outcome.digest = driver.ActionsDigest();
  for (const std::string& failure : driver.Failures()) ADD_FAILURE() << failure;
  if (!driver.Failures().empty()) {
    std::cout << "soak: seed " << seed << ", the last actions:\n" << driver.RecentActions();
  }
  return outcome;
}

// The calculator as the program starts it, driven until the window closes after the last
// action.
Outcome RunTheCalculator(long actions, std::uint32_t seed) {
  previousMessageHandler = qInstallMessageHandler(DropSizeHintNotices);
  char name[] = "soak_test";
  char* argv[] = {name, nullptr};
  int argc = 1;
  const auto application = StartApplication(argc, argv, CalculatorIdentity);
  Application->CreateForm(Form1);
  Outcome outcome;
  QTimer::singleShot(0, Form1, [&] {
    outcome = DriveTheWindow(actions, seed);
    Form1->close();
  });
  Application->Run();
  Form1 = nullptr;
  qInstallMessageHandler(previousMessageHandler);
  return outcome;
}

void Print(const Outcome& outcome) {
  const SoakDriver::Tally& tally = outcome.tally;
  std::cout << "soak: " << tally.actions << " actions: " << tally.operations
            << " operations without a box, " << tally.conversionBoxes << " conversion boxes ("
            << tally.shortenedBoxes << " shortened), " << tally.overflowBoxes << " overflow boxes, "
            << tally.numbersShown << " numbers shown, " << tally.errorsShown << " \"error\" shown, "
            << tally.separatorChanges << " separator changes, " << tally.longTexts
            << " texts of 100,000 characters and more\n"
            << "soak: memory after the warm-up " << Describe(outcome.warm) << "; at the end "
            << Describe(outcome.end) << "\nsoak: actions digest 0x" << std::hex << outcome.digest
            << std::dec << std::endl;
}

TEST(Soak, RandomActionsKeepTheCalculatorSound) {
  const long actions = ActionCount();
  const std::uint32_t seed = Seed();
  std::cout << "soak: seed " << seed << ", " << actions << " actions" << std::endl;
  RecordProperty("seed", std::to_string(seed));
  const Outcome outcome = RunTheCalculator(actions, seed);
  Print(outcome);
  const ProcessMemory& warm = outcome.warm;
  const ProcessMemory& end = outcome.end;
  const SoakDriver::Tally& tally = outcome.tally;
  EXPECT_EQ(tally.actions, actions) << "the run stopped early";
  if (seed == DefaultSeed && actions == DefaultActionCount) {
    EXPECT_EQ(outcome.digest, DefaultRunDigest) << "the default run's actions are others here";
  }
  ASSERT_GT(warm.rssKiB, 0) << "no reading of /proc/self/smaps_rollup";
  // PSS moves with every other process that maps the same libraries, so it is shown only.
  if (MemoryIsComparable) {
    EXPECT_LE(end.allocatedKiB - warm.allocatedKiB, MemoryToleranceKiB);
    if (ProcessIsTheProgram) {
      EXPECT_LE(end.rssKiB - warm.rssKiB, MemoryToleranceKiB);
      EXPECT_LE(end.anonymousKiB - warm.anonymousKiB, MemoryToleranceKiB);
    }
  }
  // A run long enough to mean something has met every kind of outcome.
  if (tally.actions >= 2000) {
    EXPECT_GT(tally.operations, 0);
    EXPECT_GT(tally.conversionBoxes, 0);
    EXPECT_GT(tally.overflowBoxes, 0);
    EXPECT_GT(tally.numbersShown, 0);
    EXPECT_GT(tally.errorsShown, 0);
    EXPECT_GT(tally.separatorChanges, 0);
    EXPECT_GT(tally.longTexts, 0);
  }
}

} // namespace
