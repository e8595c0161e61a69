/*
 * Turns the system clock or a given date into zero-padded text; both public functions finish in
 * Format.
 */
#include "platform/time/calendar.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace platform {
namespace {

std::string Format(std::chrono::year_month_day day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(day.year()), unsigned(day.month()),
                unsigned(day.day()));
  return text;
}

}  // namespace

std::string LocalDateToday() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return Format(std::chrono::year_month_day{std::chrono::year(local.tm_year + 1900),
                                            std::chrono::month(unsigned(local.tm_mon + 1)),
                                            std::chrono::day(unsigned(local.tm_mday))});
}

std::string DateDaysBefore(std::string_view date, int days) {
  int y = 0;
  unsigned m = 0, d = 0;
  char tail = 0;
  std::string text(date);
  // The length check rejects unpadded dates such as 2024-3-5, and %c catches a trailing character,
  // so exactly three conversions must succeed.
  if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &tail) != 3) return {};
  std::chrono::year_month_day day{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
  if (!day.ok()) return {};
  // Counting in sys_days carries the subtraction across months and leap years: 2024-03-01 less 1
  // day gives 2024-02-29.
  return Format(std::chrono::sys_days(day) - std::chrono::days(days));
}

}  // namespace platform
