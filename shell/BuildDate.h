#pragma once
// The date a pack says it was built, as year-month-day without leading zeros
// ("2008-5-1"): today's local date, or with SOURCE_DATE_EPOCH set (reproducible
// builds) the date of that moment in UTC, so that two runs make the same bytes.
#include <ctime>
#include <string>

namespace pw {

std::string buildDateText(const std::tm& date);
std::string todaysBuildDate();

} // namespace pw
