// Sleeping until the window's display connection has something to read, a wake-up from
// another thread, or a deadline timed to the microsecond. SDL's own event wait times whole
// milliseconds and reads the X11 connection a dozen times a wait, which costs more than the
// sleep; this one looks once.
#pragma once

#include <SDL.h>

#include <chrono>

namespace machine {

class DisplayWait {
public:
    // Watches the window's connection where it is X11's; elsewhere only wake-ups.
    explicit DisplayWait(SDL_Window* window);
    ~DisplayWait();
    DisplayWait(const DisplayWait&) = delete;
    DisplayWait& operator=(const DisplayWait&) = delete;

    // False where the window's events come some other way (SDL's wait must be used).
    bool watchesDisplay() const { return displayFd_ >= 0; }
    // Sleeps until `until` or until the connection has something (and, with `wakes`, until a
    // wake-up, which it then takes); true when it did not sleep to the end.
    bool sleep(std::chrono::steady_clock::time_point until, bool wakes);
    // Ends the current or next sleep with `wakes`; from any thread.
    void wake();

private:
    int displayFd_ = -1;
    int wakeFd_ = -1;
};

}  // namespace machine
