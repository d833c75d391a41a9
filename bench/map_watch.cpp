// Starts a program and reports how long it took until its first top-level window was mapped on
// the X server of $DISPLAY, and its resident memory a moment later:
//
//   map_watch SETTLE_MS MAPS_FILE PROGRAM [ARGS...]
//
// prints "<milliseconds from the start to the map> <resident KB>" and ends the program
// (SIGTERM, then SIGKILL). MAPS_FILE, unless "-", receives the program's /proc/<pid>/maps at the
// time the memory is read. The root window's structure events are selected before the program
// starts, so no map is missed.
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

void CopyMaps(pid_t pid, const char* to) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::ofstream out(to);
    out << maps.rdbuf();
}

void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: map_watch SETTLE_MS MAPS_FILE PROGRAM [ARGS...]\n");
        return 2;
    }
    const int settleMs = std::atoi(argv[1]);
    const std::string mapsFile = argv[2];
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "map_watch: no X display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[3], argv + 3);
        std::perror("map_watch: exec");
        _exit(127);
    }
    if (pid < 0) return 1;

    const auto deadline = start + std::chrono::seconds(20);
    bool mapped = false;
    std::chrono::steady_clock::time_point mappedAt;
    while (!mapped && std::chrono::steady_clock::now() < deadline) {
        while (!mapped && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.event == DefaultRootWindow(display) &&
                !event.xmap.override_redirect) {
                mapped = true;
                mappedAt = std::chrono::steady_clock::now();
            }
        }
        if (mapped) break;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, 100);
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "map_watch: %s ended before a window was mapped\n", argv[3]);
            return 1;
        }
    }
    if (!mapped) {
        std::fprintf(stderr, "map_watch: no window of %s was mapped within 20 s\n", argv[3]);
        Stop(pid);
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const long rss = ResidentKb(pid);
    if (mapsFile != "-") CopyMaps(pid, mapsFile.c_str());
    Stop(pid);
    const double ms = std::chrono::duration<double, std::milli>(mappedAt - start).count();
    std::printf("%.2f %ld\n", ms, rss);
    XCloseDisplay(display);
    return 0;
}
