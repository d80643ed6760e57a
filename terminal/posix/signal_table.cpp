#include "terminal/posix/signal_table.h"

#include <signal.h>

#include <array>
#include <cerrno>
#include <csignal>

#include "terminal/posix/hand_back.h"
#include "terminal/posix/repaint_notice.h"

namespace terminal::signal_table {
namespace {

using Handler = void (*)(int, siginfo_t*, void*);

// A signal handled here, the action it replaced, and whether it is in place.
struct HandledSignal {
    struct sigaction replaced {};
    bool installed = false;
};

struct SignalTable {
    std::array<HandledSignal, NSIG> by_number;
    void (*on_continue)() = nullptr;
};

SignalTable table;

// Every signal whose default is to end the program, but SIGINT (see
// Actions) and a broken pipe, which the console ignores.
constexpr int named_ending_signals[] = {
    SIGHUP,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1,   SIGSEGV, SIGUSR2,
    SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,
    SIGSYS,
};

bool is_fault(int signal_number) {
    return signal_number == SIGSEGV || signal_number == SIGBUS || signal_number == SIGFPE ||
           signal_number == SIGILL;
}

void put_back(int signal_number) {
    HandledSignal& signal = table.by_number[static_cast<std::size_t>(signal_number)];
    if (!signal.installed) return;
    sigaction(signal_number, &signal.replaced, nullptr);
    signal.installed = false;
}

void end_by_signal(int signal_number, siginfo_t* info, void*) {
    hand_back::give_back();
    // Its own earlier action back first, whatever else is left: the signal
    // sent again must not come back here.
    put_back(signal_number);
    // A fault happens again when the handler returns, now under the earlier
    // handling (a sanitizer's report, or the core dump); a sent signal is sent again.
    if (!is_fault(signal_number) || info->si_code <= 0) raise(signal_number);
}

void go_on_after_continue(int, siginfo_t*, void*) {
    const int saved_errno = errno;
    if (table.on_continue != nullptr) table.on_continue();
    errno = saved_errno;
}

void note_resize(int, siginfo_t*, void*) { repaint_notice::note(); }

void install(int signal_number, Handler handler) {
    HandledSignal& signal = table.by_number[static_cast<std::size_t>(signal_number)];
    signal.installed = false;
    if (sigaction(signal_number, nullptr, &signal.replaced) != 0) return;
    // A signal the program's parent set to be ignored stays ignored.
    if (signal.replaced.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_sigaction = handler;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    // An ending handler runs alone: the next signal finds the terminal given back.
    if (handler == end_by_signal)
        sigfillset(&action.sa_mask);
    else
        sigemptyset(&action.sa_mask);
    signal.installed = sigaction(signal_number, &action, nullptr) == 0;
}

}  // namespace

void install(const Actions& actions) {
    table.on_continue = actions.on_continue;
    for (const int signal_number : named_ending_signals) install(signal_number, end_by_signal);
    if (actions.interrupt_ends) install(SIGINT, end_by_signal);
    for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number)
        install(signal_number, end_by_signal);
    install(SIGCONT, go_on_after_continue);
    if (actions.repaints) install(SIGWINCH, note_resize);
}

void restore() {
    for (int signal_number = 1; signal_number < NSIG; ++signal_number) put_back(signal_number);
}

}  // namespace terminal::signal_table
