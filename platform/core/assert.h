#pragma once
// Programmer errors: conditions that only a fault in the code can break (a null Ref
// dereferenced, a child index out of range, a component type registered twice). They are not
// for content or for the child's input: a missing or broken file is reported the usual way
// (bool and an error text, logged at the edge) and the scene goes on.
//
// JEJAK_ASSERT(condition, message) stops the program at once, naming the condition, the
// message and the place on stderr. Asserts are on in every build that builds the tests, the
// optimised one and the sanitizer one alike, and in debug builds (the CMake option
// JEJAK_ASSERTS). Where they are off the condition is not evaluated, so it must have no side
// effect; code that has a safe way on after a broken condition keeps it after the assert.
#include <cstdio>
#include <cstdlib>

namespace platform::detail {

[[noreturn]] inline void AssertFailed(const char* condition, const char* message, const char* file,
                                      int line) {
  std::fprintf(stderr, "%s:%d: assertion failed: %s: %s\n", file, line, condition, message);
  std::fflush(stderr);
  std::abort();
}

}  // namespace platform::detail

#if defined(JEJAK_ASSERTS) && JEJAK_ASSERTS
#define JEJAK_ASSERT(condition, message) \
  ((condition) ? static_cast<void>(0)    \
               : ::platform::detail::AssertFailed(#condition, message, __FILE__, __LINE__))
#else
#define JEJAK_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)))
#endif
