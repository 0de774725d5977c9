/*
 * Sleeps until a deadline but ends early when the X11 connection has input or wake() is called.
 * The constructor gathers the two descriptors that sleep() polls. A wake sent between sleeps stays
 * in the eventfd, so the next sleep that listens for it returns at once.
 */
#include "platform/sdl/display_wait.h"

#include <SDL_syswm.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <thread>

namespace machine {

DisplayWait::DisplayWait(SDL_Window* window) : wakeFd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
#ifdef SDL_VIDEO_DRIVER_X11
    if (window && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11)
        displayFd_ = ConnectionNumber(info.info.x11.display);
#endif
    // Without its wake-up the wait could not be ended from outside: SDL's is used then.
    if (wakeFd_ < 0) displayFd_ = -1;
}

DisplayWait::~DisplayWait() {
    if (wakeFd_ >= 0) close(wakeFd_);
}

bool DisplayWait::sleep(std::chrono::steady_clock::time_point until, bool wakes) {
    pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {displayFd_, POLLIN, 0}};
    // Without wakes only the second entry is polled, so a pending wake stays unread for a later
    // sleep.
    pollfd* first = wakes ? fds : fds + 1;
    const nfds_t count = static_cast<nfds_t>((fds + 2) - first);
    // A deadline already past gives zero, because ppoll rejects a negative timeout.
    const auto left =
        std::max(until - std::chrono::steady_clock::now(), std::chrono::steady_clock::duration{});
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    // 2.5 s left becomes 2 s and 500000000 ns.
    const timespec timeout{static_cast<time_t>(seconds.count()),
                           static_cast<long>(std::chrono::nanoseconds(left - seconds).count())};
    const int ready = ppoll(first, count, &timeout, nullptr);
    // A signal ends the sleep early; the caller sleeps again if it must.
    if (ready < 0 && errno == EINTR) return true;
    if (ready < 0) std::this_thread::sleep_until(until);
    if (ready <= 0) return false;
    if (wakes && (fds[0].revents & POLLIN)) {
        std::uint64_t taken = 0;
        [[maybe_unused]] const ssize_t n = read(wakeFd_, &taken, sizeof taken);
    }
    return true;
}

void DisplayWait::wake() {
    const std::uint64_t one = 1;
    // Wakes add up in the counter and one read clears it, so three before that read end a single
    // sleep.
    [[maybe_unused]] const ssize_t n = write(wakeFd_, &one, sizeof one);
}

}  // namespace machine
