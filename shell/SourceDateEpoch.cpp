/*
 * Reads SOURCE_DATE_EPOCH as whole, non-negative seconds and uses it as an upper bound on recorded
 * file times.
 */
#include "shell/SourceDateEpoch.h"

#include "shell/UserError.h"
#include "shell/UserText.h"

#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

namespace pw {

namespace {

constexpr TextKey kNotSeconds{"process messages", "source date epoch", "SOURCE_DATE_EPOCH 是“{1}”；它必须是从 1970 年起的秒数。"};

} // namespace

std::optional<std::time_t> sourceDateEpoch()
{
    const char* text = std::getenv("SOURCE_DATE_EPOCH");
    if (text == nullptr || *text == '\0')
        return std::nullopt;
    const std::string_view value(text);
    long long seconds = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    // The whole text must be digits within range: "12abc", "-1", "+5" and values past long long
    // are all refused.
    if (ec != std::errc() || end != value.data() + value.size() || seconds < 0)
        throw UserError(say(kNotSeconds, {value}));
    return static_cast<std::time_t>(seconds);
}

std::time_t recordedFileTime(std::time_t modified)
{
    // The variable is read again on each call, so a bad value throws here as well.
    const auto fixed = sourceDateEpoch();
    // With an epoch of 1000, a file at 1500 is recorded as 1000 and one at 800 keeps 800.
    return fixed && modified > *fixed ? *fixed : modified;
}

} // namespace pw
