#pragma once
// The two fixed tables of directory numbers the INF pack editor offers: destination
// codes for whole source folders (INF DIRIDs) and setup directory codes for single
// advanced files (the text-mode setup folder numbers). Codes are text, kept exactly as
// listed ("01", "-1", "x"), and rows are found by index, so the duplicate folders and
// the unsorted order do no harm.
#include "shell/UserText.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pw {

struct CodeRow {
    std::string_view code;
    std::string_view description;          // a path or a name, the same in every language
    const TextKey* translated = nullptr;   // else the description in words
};

std::span<const CodeRow> destinationCodeTable();
std::span<const CodeRow> setupDirCodeTable();

inline constexpr std::string_view kDefaultDestinationCode = "16422";
// What the description labels show before the user picks a row.
inline constexpr TextKey kDefaultDestinationDescription{"destination codes", "default description",
                                                       "(默认)16422代码,系统路径:Program Files"};
inline constexpr TextKey kSetupDirDescriptionPlaceholder{"destination codes", "setup placeholder", "高级地址代码说明"};

// The code of the selected row, or "" when no row is selected.
std::string selectedCode(std::span<const CodeRow> table, std::optional<std::size_t> row);

// The destination code an Add stores: the selected row's code, else the default.
std::string destinationCodeForAdd(std::optional<std::size_t> row);

std::string describeRow(std::span<const CodeRow> table, std::size_t row);

// The row holding exactly this code text, if any (the first one for a duplicate).
std::optional<std::size_t> findCodeRow(std::span<const CodeRow> table, std::string_view code);

} // namespace pw
