#pragma once
// The failure stop of an arithmetic operator (Integer's, Real48's), for the
// statement the operator is part of: the operators are inlined into that
// statement, so the return address of this call lies inside it.
namespace console::detail {

// clang would still merge the calls of two statements into one (GCC is kept
// from it by -fno-crossjumping).
#if defined(__clang__)
[[noreturn, gnu::noinline, gnu::cold, clang::nomerge]] void arithmetic_failure(int number);
#else
[[noreturn, gnu::noinline, gnu::cold]] void arithmetic_failure(int number);
#endif

// The attributes of an operator that may fail (Integer's division,
// Real48's arithmetic): inlined into the calling statement, so that its
// failure's call lies in that statement's code. In WebAssembly the operator
// also has no debug information of its own: its code, the failure's call
// with it, then bears the statement's own line. Binaryen, which rewrites
// the module after the link (Emscripten's finalising and optimising steps),
// keeps each instruction's line, but not the ranges of inlined code that lead
// from an operator's own line to the statement's.
#if defined(__wasm__)
#define CONSOLE_STATEMENT_INLINE [[gnu::always_inline, gnu::artificial, gnu::nodebug]]
#else
#define CONSOLE_STATEMENT_INLINE [[gnu::always_inline, gnu::artificial]]
#endif

// A compile-time message's condition that holds for no type: the
// static_assert fires only where the template is used.
template <typename>
inline constexpr bool never = false;

}  // namespace console::detail

// The stop, from a place in the caller that the compiler cannot share with
// any other failing operator: identical blocks of two statements would
// otherwise be merged into one call, and the statements would lose their
// own locations. An asm statement keeps the block apart.
#define CONSOLE_ARITHMETIC_FAILURE(number)             \
    do {                                               \
        asm volatile("");                              \
        ::console::detail::arithmetic_failure(number); \
    } while (false)
