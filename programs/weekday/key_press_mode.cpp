#include "programs/weekday/key_press_mode.h"

#include <signal.h>
#include <termios.h>

#include <cstddef>

#include "terminal/handles.h"

namespace {

// The signals that end a program by default and may come while it waits.
constexpr int ending_signals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};
constexpr std::size_t ending_signal_count = sizeof ending_signals / sizeof ending_signals[0];

termios saved_settings;
struct sigaction previous_actions[ending_signal_count];
bool restore_on_signal[ending_signal_count];

void restore_settings() { tcsetattr(terminal::standard_input, TCSANOW, &saved_settings); }

// The default action is back (SA_RESETHAND): the signal raised again ends
// the program once this returns.
void restore_and_end(int signal_number) {
    restore_settings();
    raise(signal_number);
}

}  // namespace

KeyPressMode::KeyPressMode() {
    tcgetattr(terminal::standard_input, &saved_settings);
    for (std::size_t i = 0; i < ending_signal_count; ++i) {
        sigaction(ending_signals[i], nullptr, &previous_actions[i]);
        // An ignored signal ends nothing and stays ignored.
        restore_on_signal[i] = previous_actions[i].sa_handler != SIG_IGN;
        if (!restore_on_signal[i]) continue;
        struct sigaction action {};
        action.sa_handler = restore_and_end;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        sigaction(ending_signals[i], &action, nullptr);
    }

    termios keys = saved_settings;
    keys.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    keys.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
    keys.c_cc[VMIN] = 1;
    keys.c_cc[VTIME] = 0;
    tcsetattr(terminal::standard_input, TCSANOW, &keys);
}

KeyPressMode::~KeyPressMode() {
    restore_settings();
    for (std::size_t i = 0; i < ending_signal_count; ++i)
        if (restore_on_signal[i]) sigaction(ending_signals[i], &previous_actions[i], nullptr);
}
