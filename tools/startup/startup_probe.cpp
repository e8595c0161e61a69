// startup_probe: starts the game once and watches it from outside, as a player would see it.
//
//   startup_probe --framebuffer FILE [--seconds S] [--rest-from R] -- GAME [ARG...]
//
// DISPLAY must name an Xvfb started with -fbdir, and FILE is its screen file (Xvfb_screen0):
// the probe reads the screen's pixels straight from that memory-mapped file, so watching
// for the first frame costs the X server nothing. It records, from the moment it execs GAME:
//   mapped       the game's window is mapped (MapNotify on the root window)
//   first_frame  the first time the window's area on the screen is not one flat colour
// and then, for S seconds (default 10) from the first frame, samples /proc every 50 ms:
//   rss_mib      resident memory at the end; rss_peak_mib the high-water mark
//   threads      the most threads seen
//   cpu          processor time over the S seconds, in per cent of one core
// When GAME prints "scene NAME shown at MICROSECONDS us" lines (--scene-times), each is
// reported as scene:NAME=seconds since exec, and cpu:NAME as the CPU share while that scene
// was at rest (from R seconds after it was shown, default 1, until the next scene or the end).
//
// Output: one line of key=value pairs (seconds, MiB, per cent); exit status 0 when a first
// frame was seen, 1 when not (the reason on stderr), 2 for a usage error.
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

double Monotonic() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double Realtime() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The XWD file Xvfb keeps its screen in: a big-endian header, a colour map, then pixels.
class ScreenFile {
 public:
  bool Open(const std::string& path, std::string& error) {
    int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) {
      error = "cannot open the screen file " + path + ": " + std::strerror(errno);
      return false;
    }
    struct stat st {};
    fstat(fd, &st);
    size_ = size_t(st.st_size);
    void* m = mmap(nullptr, size_, PROT_READ, MAP_SHARED, fd, 0);
    close(fd);
    if (m == MAP_FAILED || size_ < 100) {
      error = "cannot map the screen file " + path;
      return false;
    }
    base_ = static_cast<const uint8_t*>(m);
    uint32_t headerSize = Field(0), bitsPerPixel = Field(11), ncolors = Field(19);
    width_ = int(Field(4));
    height_ = int(Field(5));
    stride_ = Field(12);
    pixels_ = size_t(headerSize) + size_t(ncolors) * 12;
    if (bitsPerPixel != 32 || pixels_ + size_t(stride_) * size_t(height_) > size_) {
      error = "the screen file is not a 32-bit XWD screen (start Xvfb with depth 24 and -fbdir)";
      return false;
    }
    return true;
  }

  /// False while every sampled pixel of the rectangle has one colour.
  bool Varied(int x, int y, int w, int h) const {
    int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    x = std::max(0, x);
    y = std::max(0, y);
    if (x >= x1 || y >= y1) return false;
    uint32_t first = Pixel(x, y);
    for (int py = y; py < y1; py += 3)
      for (int px = x; px < x1; px += 3)
        if (Pixel(px, py) != first) return true;
    return false;
  }

 private:
  uint32_t Field(int index) const {
    const uint8_t* p = base_ + 4 * index;
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
  }
  uint32_t Pixel(int x, int y) const {
    uint32_t v;
    std::memcpy(&v, base_ + pixels_ + size_t(y) * stride_ + size_t(x) * 4, 4);
    return v & 0xFFFFFFu;
  }
  const uint8_t* base_ = nullptr;
  size_t size_ = 0, pixels_ = 0;
  uint32_t stride_ = 0;
  int width_ = 0, height_ = 0;
};

struct Sample {
  double time = 0;        // seconds since exec
  double cpuSeconds = 0;  // user + system so far
  double rssMib = 0, peakMib = 0;
  int threads = 0;
};

bool ReadSample(pid_t pid, double time, Sample& s) {
  s.time = time;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return false;
  // Fields after the command name, which may hold spaces: state is field 3, utime 14, stime 15.
  auto close = text.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream rest(text.substr(close + 2));
  std::vector<std::string> f;
  for (std::string w; rest >> w;) f.push_back(w);
  if (f.size() < 13) return false;
  double tick = double(sysconf(_SC_CLK_TCK));
  s.cpuSeconds = (std::stod(f[11]) + std::stod(f[12])) / tick;
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    auto value = [&](const char* key) { return std::atof(line.c_str() + std::strlen(key)); };
    if (line.rfind("VmRSS:", 0) == 0) s.rssMib = value("VmRSS:") / 1024.0;
    if (line.rfind("VmHWM:", 0) == 0) s.peakMib = value("VmHWM:") / 1024.0;
    if (line.rfind("Threads:", 0) == 0) s.threads = int(value("Threads:"));
  }
  return true;
}

// The CPU share between two times, from the samples that bracket them.
double CpuShare(const std::vector<Sample>& samples, double from, double to) {
  const Sample* a = nullptr;
  const Sample* b = nullptr;
  for (auto& s : samples) {
    if (s.time >= from && !a) a = &s;
    if (s.time <= to) b = &s;
  }
  if (!a || !b || b->time - a->time < 0.5) return -1;
  return 100.0 * (b->cpuSeconds - a->cpuSeconds) / (b->time - a->time);
}

// A window may be gone by the time we ask for its size (GL makes short-lived ones): ignore it.
int IgnoreXErrors(Display*, XErrorEvent*) {
  return 0;
}

int Usage() {
  std::fprintf(stderr, "usage: startup_probe --framebuffer FILE [--seconds S] -- GAME [ARG...]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string framebuffer;
  double seconds = 10;
  double restAfter = 1.0;  // a scene counts as at rest this long after it was shown
  int i = 1;
  for (; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--") {
      ++i;
      break;
    }
    if (a == "--framebuffer" && i + 1 < argc)
      framebuffer = argv[++i];
    else if (a == "--seconds" && i + 1 < argc)
      seconds = std::atof(argv[++i]);
    else if (a == "--rest-from" && i + 1 < argc)
      restAfter = std::atof(argv[++i]);
    else
      return Usage();
  }
  if (framebuffer.empty() || i >= argc || seconds <= 0) return Usage();

  std::string error;
  ScreenFile screen;
  if (!screen.Open(framebuffer, error)) {
    std::fprintf(stderr, "startup_probe: %s\n", error.c_str());
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    const char* name = getenv("DISPLAY");
    std::fprintf(stderr, "startup_probe: cannot open the display \"%s\"\n", name ? name : "");
    return 2;
  }
  XSetErrorHandler(IgnoreXErrors);
  Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  int out[2];
  if (pipe(out) != 0) return 2;
  double start = Monotonic();
  double startReal = Realtime();
  pid_t pid = fork();
  if (pid == 0) {
    close(ConnectionNumber(display));
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    execvp(argv[i], argv + i);
    std::perror("startup_probe: exec");
    _exit(127);
  }
  close(out[1]);
  fcntl(out[0], F_SETFL, O_NONBLOCK);

  double mapped = -1, firstFrame = -1;
  int wx = 0, wy = 0, ww = 0, wh = 0;
  std::vector<Sample> samples;
  std::vector<std::pair<std::string, double>> scenes;  // in the order shown
  std::string pending;
  bool exited = false;
  int exitStatus = 0;
  double nextSample = 0;
  const double giveUp = 20;  // no first frame by then: something is wrong

  for (;;) {
    double now = Monotonic() - start;
    if (firstFrame < 0 && now > giveUp) break;
    if (firstFrame >= 0 && now > firstFrame + seconds) break;

    while (XPending(display)) {
      XEvent e;
      XNextEvent(display, &e);
      if (e.type == MapNotify && mapped < 0 && !e.xmap.override_redirect) {
        Window r;
        int x, y;
        unsigned w, h, border, depth;
        if (XGetGeometry(display, e.xmap.window, &r, &x, &y, &w, &h, &border, &depth) && w >= 64 && h >= 64) {
          mapped = Monotonic() - start;
          wx = x + int(border);
          wy = y + int(border);
          ww = int(w);
          wh = int(h);
        }
      }
    }
    if (mapped >= 0 && firstFrame < 0 && screen.Varied(wx, wy, ww, wh)) firstFrame = Monotonic() - start;

    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) pending.append(buffer, size_t(n));
    for (size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1)) {
      char name[256];
      long long us = 0;
      std::string line = pending.substr(0, nl);
      // Scene names may hold spaces: the time is what follows the last " shown at ".
      auto at = line.rfind(" shown at ");
      if (line.rfind("scene ", 0) == 0 && at != std::string::npos &&
          std::sscanf(line.c_str() + at, " shown at %lld us", &us) == 1) {
        std::snprintf(name, sizeof name, "%s", line.substr(6, at - 6).c_str());
        scenes.emplace_back(name, double(us) * 1e-6 - startReal);
      }
    }

    if (now >= nextSample && !exited) {
      Sample s;
      if (ReadSample(pid, now, s)) samples.push_back(s);
      nextSample = now + 0.05;
    }
    int status = 0;
    if (!exited && waitpid(pid, &status, WNOHANG) == pid) {
      exited = true;
      exitStatus = status;
      break;
    }
    pollfd fds[1] = {{ConnectionNumber(display), POLLIN, 0}};
    // Fast polling only while waiting for the first frame.
    if (firstFrame < 0)
      poll(fds, 1, 0), usleep(250);
    else
      poll(fds, 1, 10);
  }
  if (!exited) {
    kill(pid, SIGTERM);
    int status = 0;
    for (int k = 0; k < 200 && waitpid(pid, &status, WNOHANG) != pid; ++k) usleep(10000);
    if (waitpid(pid, &status, WNOHANG) == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
    }
  }
  XCloseDisplay(display);

  if (firstFrame < 0) {
    if (exited)
      std::fprintf(stderr, "startup_probe: the game ended (status %d) before showing a frame\n",
                   WIFEXITED(exitStatus) ? WEXITSTATUS(exitStatus) : 128 + WTERMSIG(exitStatus));
    else
      std::fprintf(stderr, "startup_probe: no frame within %.0f s (mapped: %s)\n", giveUp,
                   mapped >= 0 ? "yes" : "no");
    return 1;
  }
  if (exited) std::fprintf(stderr, "startup_probe: the game ended before the %.0f s were over\n", seconds);

  double end = firstFrame + seconds;
  double rss = 0, peak = 0;
  int threads = 0;
  for (auto& s : samples) {
    threads = std::max(threads, s.threads);
    peak = std::max(peak, s.peakMib);
    rss = s.rssMib;
  }
  std::printf("mapped=%.3f first_frame=%.3f rss_mib=%.1f rss_peak_mib=%.1f threads=%d cpu=%.2f", mapped,
              firstFrame, rss, peak, threads, CpuShare(samples, firstFrame, end));
  for (size_t k = 0; k < scenes.size(); ++k) {
    std::string key = scenes[k].first;
    for (char& c : key)
      if (c == ' ') c = '_';
    double restFrom = scenes[k].second + restAfter;
    double restTo = k + 1 < scenes.size() ? scenes[k + 1].second : end;
    std::printf(" scene:%s=%.3f", key.c_str(), scenes[k].second);
    double share = CpuShare(samples, restFrom, restTo);
    if (share >= 0) std::printf(" cpu:%s=%.2f", key.c_str(), share);
  }
  std::printf("\n");
  return 0;
}
