/*
 * Formats a date as year-month-day and chooses it: the SOURCE_DATE_EPOCH moment in UTC when that
 * is set, otherwise today's local date.
 */
#include "shell/BuildDate.h"

#include "shell/SourceDateEpoch.h"

namespace pw {

std::string buildDateText(const std::tm& date)
{
    // tm_year counts from 1900 and tm_mon from 0: 108, 4, 1 gives "2008-5-1".
    return std::to_string(date.tm_year + 1900) + "-" + std::to_string(date.tm_mon + 1) + "-" +
           std::to_string(date.tm_mday);
}

std::string todaysBuildDate()
{
    std::tm date{};
    if (const auto fixed = sourceDateEpoch()) {
        gmtime_r(&*fixed, &date);
    } else {
        const std::time_t now = std::time(nullptr);
        localtime_r(&now, &date);
    }
    return buildDateText(date);
}

} // namespace pw
