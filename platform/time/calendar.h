#pragma once
// The calendar, for what a parent reads by the day (time played per day). The game's clock
// (time.h) never reads the wall clock; this is the one place that does, and only for the date.
#include <string>
#include <string_view>

namespace platform {

/// Today in the local time zone, "YYYY-MM-DD".
std::string LocalDateToday();
/// The date `days` days before `date` ("YYYY-MM-DD"; a negative count goes forward); empty when
/// `date` is not such a date.
std::string DateDaysBefore(std::string_view date, int days);

}  // namespace platform
