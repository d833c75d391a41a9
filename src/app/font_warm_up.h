// The font configuration read ahead while Qt's application starts. Reading fontconfig's
// configuration and caches (the XML of /etc/fonts and the cache of every font folder) is the
// largest part of the first text the window lays out (its year box lays out its text when it
// is built, before the window is shown), and Qt's application meanwhile waits on the X server
// on one core. So the window's entry starts this reading on a thread of its own just before the
// application and waits for it before the window is built: the window then finds the
// configuration read, with the same fonts as without it.
#pragma once

#include <thread>

namespace svyatolist {

class FontConfigWarmUp {
  public:
    // Starts the reading (libfontconfig is opened by name; without it nothing is done).
    FontConfigWarmUp();
    // Waits for the reading to end.
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    void Wait();

  private:
    std::thread thread_;
};

}  // namespace svyatolist
