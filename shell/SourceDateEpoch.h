#pragma once
// SOURCE_DATE_EPOCH (reproducible builds): the moment every date a pack records stands
// for, so that two runs over the same inputs give the same bytes.
#include <ctime>
#include <optional>

namespace pw {

// Nothing when unset; a UserError when it is not a whole number of seconds.
std::optional<std::time_t> sourceDateEpoch();

// A file time as a pack records it: no later than SOURCE_DATE_EPOCH when that is set,
// so files made by the run itself carry that moment and older sources keep theirs.
std::time_t recordedFileTime(std::time_t modified);

} // namespace pw
