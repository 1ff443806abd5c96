/*
 * Formats a broken-down local date as year-month-day, adding 1900 to tm_year and 1 to the
 * zero-based tm_mon, with no zero padding; todaysBuildDate gets the current date through
 * localtime_r.
 */
#include "infgen/BuildDate.h"

namespace pw {

std::string buildDateText(const std::tm& localDate)
{
    return std::to_string(localDate.tm_year + 1900) + "-" + std::to_string(localDate.tm_mon + 1) + "-" +
           std::to_string(localDate.tm_mday);
}

std::string todaysBuildDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return buildDateText(local);
}

} // namespace pw
