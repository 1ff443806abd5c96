#pragma once
// The Entries file's build date: the local date as year-month-day without leading
// zeros ("2008-5-1").
#include <ctime>
#include <string>

namespace pw {

std::string buildDateText(const std::tm& localDate);
std::string todaysBuildDate();

} // namespace pw
