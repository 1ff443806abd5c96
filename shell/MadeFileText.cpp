/*
 * Appends to a success text a second line that names the written file by its absolute path.
 */
#include "shell/MadeFileText.h"

#include "shell/UserText.h"

namespace pw {

namespace {
constexpr TextKey kSavedAs{"open folder", "saved as", "已保存为 {1}"};
} // namespace

std::string madeFileText(const std::string& made, const std::filesystem::path& file)
{
    return made + "\n" + say(kSavedAs, {std::filesystem::absolute(file).string()});
}

} // namespace pw
