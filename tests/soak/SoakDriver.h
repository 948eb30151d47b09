#pragma once
// Drives the real calculator window with a seeded random sequence of what a person does
// (keys, typed, pasted and dropped texts, clicks on the six buttons) and, now and then, a change of
// the decimal separator as the settings watcher makes it. After every action it checks
// what must hold whatever the sequence; it knows no expected results of its own.

#include "calculator/Unit1.h"
#include "tests/support/widgets/ModalBoxAnswerer.h"

#include <QString>

#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

class SoakDriver {
public:
  // What the run has exercised so far, so that a run that tests nothing shows as such.
  struct Tally {
    long actions = 0;
    long operations = 0; // operator clicks that ended without a box
    long conversionBoxes = 0;
    long shortenedBoxes = 0; // conversion boxes that show a shortened message
    long overflowBoxes = 0;
    long numbersShown = 0;
    long errorsShown = 0;
    long separatorChanges = 0;
    long longTexts = 0; // texts of 100,000 characters and more, pasted or dropped
  };

  // form must be shown; title is the caption every error box must bear.
  SoakDriver(TForm1& form, QString title, std::uint32_t seed);

  // Runs up to count more actions; stops after the first one that breaks a check.
  void Run(long count);

  // What broke, empty while every check holds.
  const std::vector<std::string>& Failures() const { return failures_; }
  const Tally& Counts() const { return tally_; }
  // The last few actions, oldest first, one a line: enough to see how a failure came about.
  std::string RecentActions() const;
  // A fingerprint of every action so far (FNV-1a over their descriptions): one seed gives the
  // same actions on every target, so the same fingerprint.
  std::uint64_t ActionsDigest() const { return digest_; }

private:
  void Act();
  void PressKey();
  void EnterText();
  void ClickButton();
  void ChangeSeparator();
  QString MakeText();
  void Check();
  bool CheckBoxes(); // whether a box came up
  void CheckFloatUnit();
  void CheckLabel(bool boxShown);
  void Fail(std::string what);
  void Note(std::string action);
  // Every random choice, one call a statement: the order of the calls in one expression is
  // the compiler's, and differs between targets.
  int Pick(int count);

  TForm1& form_;
  QString title_;
  std::mt19937 random_;
  // Answers every box with a click on OK, Enter or Escape, picked by random_.
  ModalBoxAnswerer answerer_;
  QString label_;
  // The button whose click handler ran during the current action, if any.
  TButton* clicked_ = nullptr;
  std::deque<std::string> recent_;
  std::uint64_t digest_ = 0xCBF29CE484222325;
  std::vector<std::string> failures_;
  Tally tally_;
};
