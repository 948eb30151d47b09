/*
 * Runs a program as a child over two pipes and a pidfd, without any reader thread. The constructor
 * builds the command and environment before the fork and keeps the read ends; Pump then polls the
 * descriptors, fills output_ and errors_, and reaps the child into status_. ReadLine and
 * WaitForExit call Pump in loops. A descriptor of -1 counts as closed, and a set status_ means the
 * pid has been given up.
 */
#include "tests/support/ChildProcess.h"

#include "tests/support/EmulatorOfThisBuild.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// What execvp would find, looked up before the fork: the child may only exec.
std::string OnPath(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/bin:/bin";
  // The last folder has no colon after it, so min turns npos into the size. For "/usr/bin:/bin"
  // (13 characters) start goes 0, 9, 14, and 14 ends the loop.
  for (std::size_t start = 0; start <= folders.size();) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::string candidate = folders.substr(start, end - start) + '/' + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return name;
}

// The pointers lead into the strings' own buffers, so words must stay alive and unchanged until
// execve; the closing null marks the end of the array.
std::vector<char*> Pointers(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

void Close(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Takes what fd holds now; closes it at its end.
void ReadFrom(int& fd, std::string& into) {
  char buffer[65536];
  const ssize_t got = read(fd, buffer, sizeof buffer);
  if (got > 0) {
    // EINTR and EAGAIN leave the descriptor open for the next Pump; a read of 0 means that no
    // write end is left.
    into.append(buffer, static_cast<std::size_t>(got));
  } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
    Close(fd);
  }
}

} // namespace

ChildProcess::Environment ChildProcess::CurrentEnvironment() {
  Environment environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::size_t equals = text.find('=');
    // Split at the first equals sign, so "A=b=c" gives A the value "b=c".
    if (equals != std::string::npos) environment[text.substr(0, equals)] = text.substr(equals + 1);
  }
  return environment;
}

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const Environment& environment) {
  std::vector<std::string> command = EmulatorOfThisBuild();
  command.push_back(program);
  command.insert(command.end(), arguments.begin(), arguments.end());
  // Under an emulator the front is the emulator, and the program is just its first argument after
  // the options.
  command.front() = OnPath(command.front());
  std::vector<std::string> variables;
  for (const auto& [name, value] : environment) variables.push_back(name + '=' + value);
  const std::vector<char*> argv = Pointers(command);
  const std::vector<char*> envp = Pointers(variables);

  int out[2];
  int err[2];
  const int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (input < 0) return;
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(input);
    return;
  }
  if (pipe2(err, O_CLOEXEC) != 0) {
    close(input);
    close(out[0]);
    close(out[1]);
    return;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    // Both the signal mask and ignored signals survive execve, so they are reset here.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, &byDefault, nullptr);
    // The copies dup2 makes lack the close-on-exec flag: they stay open in the program while the
    // originals close.
    dup2(input, STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    execve(argv[0], argv.data(), envp.data());
    // Skips the exit handlers and buffered output copied from the parent. Started() is still true
    // then; the failure shows as exit code 127.
    _exit(127);
  }
  close(input);
  // While the parent held a write end, its reads would never meet the end of the output.
  close(out[1]);
  close(err[1]);
  out_ = out[0];
  err_ = err[0];
  if (pid < 0) {
    Close(out_);
    Close(err_);
    return;
  }
  // The C library's own pidfd_open lacks C linkage in Debian 12's headers.
  pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (pidfd_ < 0) {
    // Without it the end could not be awaited together with the output.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    Close(out_);
    Close(err_);
    return;
  }
  pid_ = pid;
}

ChildProcess::~ChildProcess() {
  if (Started() && !status_) Kill();
  Close(pidfd_);
  Close(out_);
  Close(err_);
}

void ChildProcess::Pump(std::chrono::steady_clock::time_point deadline) {
  pollfd watched[3];
  nfds_t count = 0;
  for (const int fd : {out_, err_, status_ ? -1 : pidfd_}) {
    if (fd >= 0) watched[count++] = {fd, POLLIN, 0};
  }
  if (count == 0) return;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  // Once the child has ended only what it left in the pipes is taken, without waiting: a
  // process it started may hold them open.
  const int wait = status_ ? 0 : static_cast<int>(std::max<long long>(0, left.count()));
  // No data after the child's end means the pipes are drained; closing them lets the loops in
  // ReadLine and WaitForExit finish.
  if (poll(watched, count, wait) <= 0) {
    if (status_) {
      Close(out_);
      Close(err_);
    }
    return;
  }
  for (nfds_t i = 0; i < count; ++i) {
    // A hang-up sets revents too, though only POLLIN was asked for, and the read then finds the
    // end.
    if (watched[i].revents == 0) continue;
    if (watched[i].fd == out_) {
      ReadFrom(out_, output_);
    } else if (watched[i].fd == err_) {
      ReadFrom(err_, errors_);
    } else {
      int status = 0;
      if (waitpid(pid_, &status, 0) == pid_) status_ = status;
    }
  }
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const std::size_t end = output_.find('\n');
    if (end != std::string::npos) {
      std::string line = output_.substr(0, end);
      output_.erase(0, end + 1);
      return line;
    }
    if (out_ < 0 || std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    Pump(deadline);
  }
}

bool ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
  if (!Started()) return false;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!status_ && std::chrono::steady_clock::now() < deadline) Pump(deadline);
  while (status_ && (out_ >= 0 || err_ >= 0)) Pump(deadline);
  return status_.has_value();
}

bool ChildProcess::Exited() const { return status_ && WIFEXITED(*status_); }

int ChildProcess::ExitCode() const { return Exited() ? WEXITSTATUS(*status_) : -1; }

void ChildProcess::Kill() {
  // A reaped pid may already belong to another process.
  if (!Started() || status_) return;
  kill(pid_, SIGKILL);
  int status = 0;
  if (waitpid(pid_, &status, 0) == pid_) status_ = status;
}
