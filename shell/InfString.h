#pragma once
// Setup expands %key% inside INF strings, so a user's % stays itself only doubled.
#include <string>
#include <string_view>

namespace pw {

std::string infStringText(std::string_view text);

} // namespace pw
