// x11_probe: looks at a program's windows from outside its process, as the window system
// sees them. It finds top-level windows by title, sends the close request a window manager
// would send, takes screenshots and times a program's start-up and close. It knows nothing
// of the program it watches and never talks to it except through the X server.
//
//   x11_probe find TITLE TIMEOUT_MS        print the id of the mapped top-level window TITLE
//   x11_probe gone TITLE TIMEOUT_MS        wait until no top-level window TITLE is mapped
//   x11_probe close WINDOW                 send WM_DELETE_WINDOW, as a close box does
//   x11_probe shot FILE.png [WINDOW]       save the screen, or the area of one window
//   x11_probe ink WINDOW X Y W H           count the pixels of a window area that differ
//                                          from its top-left pixel (0 = nothing drawn there)
//   x11_probe contrast FILE.png X Y W H    print an area of a screenshot's background (its
//                                          most common colour), its text (the colour that
//                                          contrasts most with that) and their contrast ratio
//                                          (WCAG 2), on the background colour the text reads
//                                          worst on where several are as common (a
//                                          gradient): "#353535 #eeeeec 10.56"; a width or
//                                          height of 0 reaches to the image's edge
//   x11_probe launch PROGRAM [ARGS...]     start PROGRAM, print the time to its first mapped
//                                          window, its PSS and USS one second later, the time
//                                          from the close request to its exit, its exit code
//   x11_probe startup-info TIMEOUT_MS      print "listening", then in their order each
//                                          startup-notification message sent to the root (the
//                                          freedesktop.org launch feedback) and "mapped" for
//                                          each top-level window mapped, until a "remove:"
//   x11_probe select TEXT TIMEOUT_MS       own the primary selection with TEXT (UTF-8) and
//                                          hand it to whoever asks (a middle click pastes it);
//                                          prints "owned" once it holds it, ends when another
//                                          client takes it or the time is up
//   x11_probe paste TIMEOUT_MS             print the primary selection's text (UTF-8), what a
//                                          middle click would paste; exit code 1 when there is
//                                          none
//
// Exit codes: 0 done, 1 timed out or not found, 2 usage or X error.

#include <QColor>
#include <QHash>
#include <QImage>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

DisplayPtr OpenDisplay() {
  DisplayPtr display(XOpenDisplay(nullptr));
  if (!display) {
    std::fprintf(stderr, "x11_probe: cannot open display %s\n", std::getenv("DISPLAY"));
    std::exit(2);
  }
  return display;
}

// The window's title as UTF-8: _NET_WM_NAME when set, as Qt and GTK set it, else WM_NAME.
std::string Title(Display* display, Window window) {
  const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr && type == utf8) {
    title.assign(reinterpret_cast<const char*>(data), count);
  } else {
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name != nullptr) {
      title = name;
      XFree(name);
    }
  }
  if (data != nullptr) XFree(data);
  return title;
}

bool IsMapped(Display* display, Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// Mapped children of the root with this title. Without a window manager the program's
// top-level windows are the root's children themselves.
std::optional<Window> FindMapped(Display* display, const std::string& title) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  std::optional<Window> found;
  if (XQueryTree(display, XDefaultRootWindow(display), &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count && !found; ++i) {
      if (IsMapped(display, children[i]) && Title(display, children[i]) == title)
        found = children[i];
    }
    if (children != nullptr) XFree(children);
  }
  return found;
}

// Polls until wanted(FindMapped(title)) holds or the time is up; a loaded machine may take
// seconds, so the wait is bounded by the caller's timeout and not by a guess.
template <typename Wanted>
std::optional<Window> PollFor(const std::string& title, long timeoutMs, Wanted wanted) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    DisplayPtr display = OpenDisplay();
    std::optional<Window> window = FindMapped(display.get(), title);
    if (wanted(window)) return window.value_or(None);
    if (Clock::now() >= deadline) return std::nullopt;
    display.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void SendClose(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
}

// The area of a window (or the whole screen for None) in root coordinates, as 32-bit pixels.
QImage Grab(Display* display, Window window, int x, int y, unsigned width, unsigned height) {
  const Window root = XDefaultRootWindow(display);
  if (window != None) {
    Window child = 0;
    XTranslateCoordinates(display, window, root, x, y, &x, &y, &child);
  }
  XImage* image = XGetImage(display, root, x, y, width, height, AllPlanes, ZPixmap);
  if (image == nullptr || image->bits_per_pixel != 32) {
    std::fprintf(stderr, "x11_probe: the screen must have 32 bits per pixel\n");
    std::exit(2);
  }
  QImage copy = QImage(reinterpret_cast<const uchar*>(image->data), image->width, image->height,
                       image->bytes_per_line, QImage::Format_RGB32)
                    .copy();
  XDestroyImage(image);
  return copy;
}

int Shot(const char* file, Window window) {
  DisplayPtr display = OpenDisplay();
  XWindowAttributes attributes;
  XGetWindowAttributes(display.get(), window != None ? window : XDefaultRootWindow(display.get()),
                       &attributes);
  const QImage image = Grab(display.get(), window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height));
  return image.save(QString::fromLocal8Bit(file), "PNG") ? 0 : 2;
}

int Ink(Window window, int x, int y, unsigned width, unsigned height) {
  DisplayPtr display = OpenDisplay();
  const QImage image = Grab(display.get(), window, x, y, width, height);
  const QRgb background = image.pixel(0, 0);
  long differing = 0;
  for (int row = 0; row < image.height(); ++row) {
    for (int col = 0; col < image.width(); ++col) differing += image.pixel(col, row) != background;
  }
  std::printf("%ld\n", differing);
  return 0;
}

// WCAG 2's contrast ratio of two colours, from 1 to 21. The probe measures on its own, apart
// from what the program it watches computes.
double ContrastRatio(QRgb a, QRgb b) {
  const auto luminance = [](QRgb colour) {
    const auto linear = [](int component) {
      const double value = component / 255.0;
      return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) +
           0.0722 * linear(qBlue(colour));
  };
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

int Contrast(const char* file, int x, int y, int width, int height) {
  const QImage image(QString::fromLocal8Bit(file));
  if (image.isNull()) return 2;
  const QRect area =
      QRect(x, y, width > 0 ? width : image.width() - x, height > 0 ? height : image.height() - y)
          .intersected(image.rect());
  if (area.isEmpty()) return 2;
  QHash<QRgb, int> counts;
  for (int row = area.top(); row <= area.bottom(); ++row)
    for (int col = area.left(); col <= area.right(); ++col)
      ++counts[image.pixel(col, row) | 0xff000000u];
  int most = 0;
  for (const int count : counts) most = std::max(most, count);
  QRgb background = 0;
  for (auto it = counts.begin(); it != counts.end(); ++it)
    if (it.value() == most) background = it.key();
  QRgb text = background;
  for (auto it = counts.begin(); it != counts.end(); ++it)
    if (ContrastRatio(it.key(), background) > ContrastRatio(text, background)) text = it.key();
  // A gradient (a button's face) has many colours as common as each other: the one the text
  // reads worst on counts.
  for (auto it = counts.begin(); it != counts.end(); ++it)
    if (it.value() == most && ContrastRatio(it.key(), text) < ContrastRatio(background, text))
      background = it.key();
  std::printf("%s %s %.2f\n", qPrintable(QColor(background).name()),
              qPrintable(QColor(text).name()), ContrastRatio(text, background));
  return 0;
}

// The process's memory from /proc/PID/smaps_rollup, in KiB: PSS (shared pages split among
// the processes that map them) and USS (pages of this process alone). PSS moves with
// whatever else maps the same libraries; USS does not.
struct Memory {
  long pss = -1;
  long uss = -1;
};

Memory MemoryOf(pid_t pid) {
  std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
  Memory memory;
  long privateClean = -1;
  for (std::string line; std::getline(rollup, line);) {
    const auto value = [&line] { return std::atol(line.c_str() + line.find(':') + 1); };
    if (line.rfind("Pss:", 0) == 0) memory.pss = value();
    if (line.rfind("Private_Clean:", 0) == 0) privateClean = value();
    if (line.rfind("Private_Dirty:", 0) == 0 && privateClean >= 0)
      memory.uss = privateClean + value();
  }
  return memory;
}

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Starts the program and watches the root for the first top-level window it maps. The root
// is watched before the fork, so no map can be missed.
int Launch(char** argv) {
  DisplayPtr display = OpenDisplay();
  const Window root = XDefaultRootWindow(display.get());
  XSelectInput(display.get(), root, SubstructureNotifyMask);
  XSync(display.get(), False);

  const Clock::time_point started = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    close(ConnectionNumber(display.get()));
    execvp(argv[0], argv);
    std::_Exit(127);
  }
  if (pid < 0) return 2;
  auto stop = [&](const char* why) {
    std::fprintf(stderr, "x11_probe: %s\n", why);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return 1;
  };
  // A pidfd turns the child's exit into a pollable event; glibc's wrapper lacks C linkage
  // in C++ here, hence the raw system call.
  const int exited = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (exited < 0) return stop("cannot watch the program's exit");

  const int timeoutMs = 30000;
  Window mapped = None;
  pollfd watch[2] = {{ConnectionNumber(display.get()), POLLIN, 0}, {exited, POLLIN, 0}};
  while (mapped == None) {
    while (XPending(display.get()) && mapped == None) {
      XEvent event;
      XNextEvent(display.get(), &event);
      if (event.type == MapNotify && !event.xmap.override_redirect) mapped = event.xmap.window;
    }
    if (mapped != None) break;
    if (poll(watch, 2, timeoutMs) <= 0) return stop("no window mapped in time");
    if (watch[1].revents) return stop("the program ended before it mapped a window");
  }
  const double mapMs = MillisecondsSince(started);

  std::this_thread::sleep_for(std::chrono::seconds(1));
  const Memory memory = MemoryOf(pid);

  const Clock::time_point closing = Clock::now();
  SendClose(display.get(), mapped);
  if (poll(&watch[1], 1, 10000) <= 0)
    return stop("the program did not end after the close request");
  const double closeMs = MillisecondsSince(closing);
  int status = 0;
  waitpid(pid, &status, 0);
  close(exited);
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::printf("map_ms=%.3f pss_kib=%ld uss_kib=%ld close_ms=%.3f exit=%d\n", mapMs, memory.pss,
              memory.uss, closeMs, code);
  return 0;
}

// Waits for the display's next event until the deadline; false when the time is up first.
bool NextEvent(Display* display, Clock::time_point deadline, XEvent& event) {
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  while (!XPending(display)) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    poll(&connection, 1, static_cast<int>(left));
  }
  XNextEvent(display, &event);
  return true;
}

// Startup-notification messages travel as 20-byte pieces in client messages to the root,
// the first of type _NET_STARTUP_INFO_BEGIN, the rest _NET_STARTUP_INFO, per sending window,
// until a NUL byte ends the message. Maps are watched too, so the output shows whether the
// feedback ends before or after the window appears.
int StartupInfo(long timeoutMs) {
  DisplayPtr display = OpenDisplay();
  const Atom begin = XInternAtom(display.get(), "_NET_STARTUP_INFO_BEGIN", False);
  const Atom more = XInternAtom(display.get(), "_NET_STARTUP_INFO", False);
  XSelectInput(display.get(), XDefaultRootWindow(display.get()),
               PropertyChangeMask | SubstructureNotifyMask);
  XSync(display.get(), False);
  std::printf("listening\n");
  std::fflush(stdout);

  std::map<Window, std::string> pending;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  XEvent event;
  while (NextEvent(display.get(), deadline, event)) {
    if (event.type == MapNotify && !event.xmap.override_redirect) {
      std::printf("mapped %lu\n", event.xmap.window);
      std::fflush(stdout);
    }
    const XClientMessageEvent& piece = event.xclient;
    if (event.type != ClientMessage || piece.format != 8) continue;
    if (piece.message_type == begin)
      pending[piece.window].clear();
    else if (piece.message_type != more || !pending.count(piece.window))
      continue;
    std::string& text = pending[piece.window];
    const char* bytes = piece.data.b;
    const size_t length = strnlen(bytes, sizeof piece.data.b);
    text.append(bytes, length);
    if (length == sizeof piece.data.b) continue;
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
    const bool removed = text.rfind("remove:", 0) == 0;
    pending.erase(piece.window);
    if (removed) return 0;
  }
  return 1;
}

// Answers one request for the selection: the list of targets, or the text as UTF-8 (also for
// STRING, which is Latin-1 by the book: the tests select ASCII).
void AnswerSelectionRequest(Display* display, const XSelectionRequestEvent& request,
                            const std::string& text) {
  const Atom targets = XInternAtom(display, "TARGETS", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  const Atom textPlain = XInternAtom(display, "text/plain;charset=utf-8", False);
  // Old clients leave the property out and mean the target's name.
  const Atom property = request.property != None ? request.property : request.target;
  XSelectionEvent reply{};
  reply.type = SelectionNotify;
  reply.requestor = request.requestor;
  reply.selection = request.selection;
  reply.target = request.target;
  reply.time = request.time;
  reply.property = property;
  if (request.target == targets) {
    const Atom offered[] = {targets, utf8, textPlain, XA_STRING};
    XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(offered), std::size(offered));
  } else if (request.target == utf8 || request.target == textPlain || request.target == XA_STRING) {
    XChangeProperty(display, request.requestor, property, request.target, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()),
                    static_cast<int>(text.size()));
  } else {
    reply.property = None; // not offered
  }
  XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
  XFlush(display);
}

int Select(const std::string& text, long timeoutMs) {
  DisplayPtr display = OpenDisplay();
  const Window owner =
      XCreateSimpleWindow(display.get(), XDefaultRootWindow(display.get()), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(display.get(), XA_PRIMARY, owner, CurrentTime);
  if (XGetSelectionOwner(display.get(), XA_PRIMARY) != owner) return 2;
  std::puts("owned");
  std::fflush(stdout);
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  XEvent event;
  while (NextEvent(display.get(), deadline, event)) {
    if (event.type == SelectionClear) return 0;
    if (event.type == SelectionRequest)
      AnswerSelectionRequest(display.get(), event.xselectionrequest, text);
  }
  return 0;
}

// Asks the selection's owner for its text, as a client that pastes it does, and prints it.
int Paste(long timeoutMs) {
  DisplayPtr display = OpenDisplay();
  const Window requestor =
      XCreateSimpleWindow(display.get(), XDefaultRootWindow(display.get()), 0, 0, 1, 1, 0, 0, 0);
  const Atom utf8 = XInternAtom(display.get(), "UTF8_STRING", False);
  const Atom property = XInternAtom(display.get(), "X11_PROBE_PASTE", False);
  XConvertSelection(display.get(), XA_PRIMARY, utf8, property, requestor, CurrentTime);
  XFlush(display.get());
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  XEvent event;
  while (NextEvent(display.get(), deadline, event)) {
    // Without an owner, or without text, the server or the owner answers with no property.
    if (event.type != SelectionNotify) continue;
    if (event.xselection.property == None) return 1;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Up to 4 MiB, in 32-bit units; a selection of text this size comes whole.
    if (XGetWindowProperty(display.get(), requestor, property, 0, 1L << 20, True, AnyPropertyType,
                           &type, &format, &count, &after, &data) != Success)
      return 2;
    if (data == nullptr) return 1;
    std::fwrite(data, 1, count, stdout);
    XFree(data);
    return 0;
  }
  return 1;
}

Window ParseWindow(const char* text) { return std::strtoul(text, nullptr, 0); }

int Usage() {
  std::fprintf(stderr,
               "usage: x11_probe find|gone TITLE TIMEOUT_MS | close WINDOW | shot FILE [WINDOW]"
               " | ink WINDOW X Y W H | contrast FILE X Y W H | launch PROGRAM [ARGS...]"
               " | startup-info TIMEOUT_MS"
               " | select TEXT TIMEOUT_MS | paste TIMEOUT_MS\n");
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  if ((command == "find" || command == "gone") && argc == 4) {
    const bool find = command == "find";
    const auto window = PollFor(argv[2], std::atol(argv[3]),
                                [find](std::optional<Window> w) { return w.has_value() == find; });
    if (!window) return 1;
    if (find) std::printf("%lu\n", *window);
    return 0;
  }
  if (command == "close" && argc == 3) {
    SendClose(OpenDisplay().get(), ParseWindow(argv[2]));
    return 0;
  }
  if (command == "shot" && (argc == 3 || argc == 4)) {
    return Shot(argv[2], argc == 4 ? ParseWindow(argv[3]) : None);
  }
  if (command == "ink" && argc == 7) {
    return Ink(ParseWindow(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
               static_cast<unsigned>(std::atoi(argv[5])),
               static_cast<unsigned>(std::atoi(argv[6])));
  }
  if (command == "contrast" && argc == 7) {
    return Contrast(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                    std::atoi(argv[6]));
  }
  if (command == "launch") return Launch(argv + 2);
  if (command == "startup-info" && argc == 3) return StartupInfo(std::atol(argv[2]));
  if (command == "select" && argc == 4) return Select(argv[2], std::atol(argv[3]));
  if (command == "paste" && argc == 3) return Paste(std::atol(argv[2]));
  return Usage();
}
