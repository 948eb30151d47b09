#pragma once
// Answers every modal message box that comes up, as a user would: a click on OK, Enter or
// Escape, picked by the run's generator. Keeps what each box said for the checks; it does
// not judge the boxes itself.

#include <QObject>
#include <QString>
#include <QTimer>

#include <random>
#include <string>
#include <vector>

class ErrorBoxAnswerer : public QObject {
public:
  struct Box {
    QString caption;
    QString text;
  };

  // Watches from the next pass of the event loop on, nested loops (a box's own) included.
  explicit ErrorBoxAnswerer(std::mt19937& random);

  // The boxes answered since the last call, oldest first.
  std::vector<Box> TakeAnswered();
  // Boxes that stayed open after their answer (then closed with OK), since the last call.
  std::vector<std::string> TakeProblems();

private:
  void Poll();

  std::mt19937& random_;
  QTimer poll_;
  std::vector<Box> answered_;
  std::vector<std::string> problems_;
};
