#pragma once
// Sanitized builds run the program several times slower; the kill tests try fewer moments there
// so the suite stays inside its time limit.
#if defined(__SANITIZE_ADDRESS__)
#define MB_TESTS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MB_TESTS_SANITIZED 1
#endif
#endif

namespace killtest {
#ifdef MB_TESTS_SANITIZED
inline constexpr int kKillMoments = 10;
inline constexpr int kWritePoints = 30;  // writes and commits tried, spread over the session
#else
inline constexpr int kKillMoments = 40;
inline constexpr int kWritePoints = 1000;
#endif
}  // namespace killtest
