#pragma once
// A program of this build started as a child process and watched from outside: its standard
// output read line by line, its standard error kept, its end awaited within a time limit.
//
// It is started with fork and exec rather than QProcess, since qemu-user refuses the clone
// flags of Qt's process start; in a build whose programs run under an emulator (qemu-user in
// a cross build) the child runs under the same emulator. It starts as from a terminal, with
// no signal blocked or ignored, whatever the test runner left.

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

class ChildProcess {
public:
  using Environment = std::map<std::string, std::string>;
  // This process's environment, to change for a child.
  static Environment CurrentEnvironment();

  // Started() tells whether the program could be started.
  ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
               const Environment& environment = CurrentEnvironment());
  // A child still running is killed.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }

  // The next line of standard output, without its line feed, waiting for it up to timeout;
  // nothing when the output ends or the time runs out first.
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
  // Waits up to timeout for the child to end, reading its output meanwhile; true once it has.
  bool WaitForExit(std::chrono::milliseconds timeout);
  // Once it has ended: whether it exited by itself (not killed by a signal), and its code.
  bool Exited() const;
  int ExitCode() const;
  // Standard output not yet read as lines, and standard error, so far.
  const std::string& Output() const { return output_; }
  const std::string& Errors() const { return errors_; }

  void Kill();

private:
  // Takes what the child has written or its end, waiting for either until deadline.
  void Pump(std::chrono::steady_clock::time_point deadline);

  pid_t pid_ = -1;
  int pidfd_ = -1;
  int out_ = -1;
  int err_ = -1;
  std::string output_;
  std::string errors_;
  std::optional<int> status_;
};
