// Preloaded into scenario interpreters (LD_PRELOAD): every timer armed and
// every sleep asked for ends 60 ms (or ZORVIK_TEST_LATENESS_MS) later than
// asked, as on a machine too busy to run a timer's thread or a sleeper on
// time.  A row whose threads are ordered by events holds all the same; one
// ordered by a timer's promptness or a sleep's length does not.  A
// disarming and a zero sleep (a yield) stay as they are.  Covered:
// timer_settime, nanosleep, clock_nanosleep, usleep, sleep, and select
// without descriptors (the sleep of Python up to 3.10; from 3.11 on it is
// clock_nanosleep's).
#include <dlfcn.h>
#include <sys/select.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>

#define ZORVIK_PRELOAD_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr long kSecond = 1000L * 1000 * 1000;
constexpr long kMillisecond = 1000L * 1000;

long read_lateness() {
    const char *given = std::getenv("ZORVIK_TEST_LATENESS_MS");
    const long milliseconds = given != nullptr ? std::strtol(given, nullptr, 10) : 0;
    return (milliseconds > 0 && milliseconds <= 10000 ? milliseconds : 60) * kMillisecond;
}

const long kLateNanoseconds = read_lateness();

template <typename Fn> Fn next(const char *name) { return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name)); }

bool is_zero(const timespec &value) { return value.tv_sec == 0 && value.tv_nsec == 0; }

timespec later(timespec value) {
    value.tv_sec += kLateNanoseconds / kSecond;
    value.tv_nsec += kLateNanoseconds % kSecond;
    while (value.tv_nsec >= kSecond) {
        value.tv_nsec -= kSecond;
        ++value.tv_sec;
    }
    return value;
}

} // namespace

ZORVIK_PRELOAD_EXPORT int timer_settime(timer_t timer, int flags, const itimerspec *value, itimerspec *old) {
    static auto real = next<int (*)(timer_t, int, const itimerspec *, itimerspec *)>("timer_settime");
    if (value == nullptr || is_zero(value->it_value)) {
        return real(timer, flags, value, old);
    }
    itimerspec late = *value;
    late.it_value = later(value->it_value);
    return real(timer, flags, &late, old);
}

ZORVIK_PRELOAD_EXPORT int nanosleep(const timespec *request, timespec *remaining) {
    static auto real = next<int (*)(const timespec *, timespec *)>("nanosleep");
    if (request == nullptr || is_zero(*request)) {
        return real(request, remaining);
    }
    const timespec late = later(*request);
    return real(&late, remaining);
}

// An absolute time asked for is as late as a relative one.
ZORVIK_PRELOAD_EXPORT int clock_nanosleep(clockid_t clock, int flags, const timespec *request, timespec *remaining) {
    static auto real = next<int (*)(clockid_t, int, const timespec *, timespec *)>("clock_nanosleep");
    if (request == nullptr || ((flags & TIMER_ABSTIME) == 0 && is_zero(*request))) {
        return real(clock, flags, request, remaining);
    }
    const timespec late = later(*request);
    return real(clock, flags, &late, remaining);
}

ZORVIK_PRELOAD_EXPORT int usleep(useconds_t microseconds) {
    static auto real = next<int (*)(useconds_t)>("usleep");
    return real(microseconds == 0 ? 0 : microseconds + static_cast<useconds_t>(kLateNanoseconds / 1000));
}

ZORVIK_PRELOAD_EXPORT unsigned int sleep(unsigned int seconds) {
    static auto real = next<unsigned int (*)(unsigned int)>("sleep");
    static auto real_usleep = next<int (*)(useconds_t)>("usleep");
    const unsigned int left = real(seconds);
    if (seconds != 0 && left == 0) {
        real_usleep(static_cast<useconds_t>(kLateNanoseconds / 1000));
    }
    return left;
}

ZORVIK_PRELOAD_EXPORT int select(int count, fd_set *reads, fd_set *writes, fd_set *errors, timeval *timeout) {
    static auto real = next<int (*)(int, fd_set *, fd_set *, fd_set *, timeval *)>("select");
    if (count != 0 || reads != nullptr || writes != nullptr || errors != nullptr || timeout == nullptr ||
        (timeout->tv_sec == 0 && timeout->tv_usec == 0)) {
        return real(count, reads, writes, errors, timeout);
    }
    timeout->tv_usec += kLateNanoseconds / 1000;
    while (timeout->tv_usec >= 1000000) {
        timeout->tv_usec -= 1000000;
        ++timeout->tv_sec;
    }
    return real(count, reads, writes, errors, timeout);
}
