#pragma once
// Answers the modal message boxes that the code under test opens, as a user would, for
// as long as it lives: it watches from the next pass of the event loop on, nested loops
// (a box's own) included, and answers each box with the way it is set to. It keeps what
// every box said and what went wrong with an answer; it does not judge the boxes.
//
//   ModalBoxAnswerer answerer;                       // presses OK on every box
//   answerer.OnShow([&](QMessageBox& box) { ... });  // looks at each box first
//   ...
//   EXPECT_TRUE(answerer.TakeProblems().empty());

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

class ModalBoxAnswerer : public QObject {
public:
  enum class Answer {
    PressOk, // the OK button's click(), as a program would press it
    ClickOk, // a mouse click on the OK button
    Enter,   // the Return key to the box's focused control
    Escape,  // the Escape key to the box's focused control
  };

  struct Box {
    QString caption;
    QString text;
  };

  // Every box answered the same way.
  explicit ModalBoxAnswerer(Answer answer = Answer::PressOk);
  // Each box answered the way pick() returns at that moment (a seeded choice, say).
  explicit ModalBoxAnswerer(std::function<Answer()> pick);

  // Calls inspect(box) for each box before it is answered.
  void OnShow(std::function<void(QMessageBox& box)> inspect);

  // The boxes answered since the last call, oldest first.
  std::vector<Box> TakeAnswered();
  // Since the last call: boxes without an OK button (closed with done(0)) and boxes that
  // stayed open after their answer (then closed with OK), each as one sentence.
  std::vector<std::string> TakeProblems();

private:
  void Poll();

  std::function<Answer()> pick_;
  std::function<void(QMessageBox&)> inspect_;
  QTimer poll_;
  std::vector<Box> answered_;
  std::vector<std::string> problems_;
};
