#pragma once
// One system call that the interrupt key can end, at the cost of that call alone.
//
// Once held, SIGINT is not blocked: its handler notes the key in a flag, and
// a computation goes on unharmed (the handler is installed with SA_RESTART,
// so no other call sees it). A wait must not miss a key that comes just
// before it begins, so each wait runs inside `interruptible`: the handler,
// finding a wait armed, jumps back to it. The order is what makes it sound:
//   - the key before the arming: the flag, looked at after the arming, ends
//     the wait before its call;
//   - the key once armed, before, during or right after the call: the
//     handler jumps, and the call's result is dropped. That is a wait's
//     result only (a readiness, or bytes read); the program ends at this
//     wait, so input taken and dropped is never missed. No write runs armed.
//   - the key after the disarming: the flag waits for the next wait, and the
//     operation under way is never cut in half.
// The jump keeps the signal mask (sigsetjmp(…, 0) saves none: no system call),
// so SIGINT, blocked in its handler, is unblocked after it.
#include <setjmp.h>

#include <atomic>
#include <csignal>

#include "terminal/interrupt.h"

namespace terminal::posix {

struct InterruptJump {
    sigjmp_buf back;
    volatile std::sig_atomic_t armed = 0;
};

InterruptJump& interrupt_jump();
// After a jump out of the handler.
void unblock_interrupt();

// Runs `call` (one system call that may wait); false when the interrupt key
// came before or during it.
template <typename Call>
bool interruptible(Call call) {
    InterruptJump& jump = interrupt_jump();
    if (sigsetjmp(jump.back, 0) != 0) {
        unblock_interrupt();
        return false;
    }
    jump.armed = 1;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    if (interrupt_arrived()) {
        jump.armed = 0;
        return false;
    }
    call();
    std::atomic_signal_fence(std::memory_order_seq_cst);
    jump.armed = 0;
    return true;
}

}  // namespace terminal::posix
