#include "shell/SubcommandBoundary.h"

#include "shell/CommandLineTexts.h"
#include "shell/UsageError.h"
#include "shell/UserError.h"

#include <cstdio>
#include <new>
#include <string>

namespace pw {

int runSubcommand(std::string_view name, std::string_view usage, const std::function<int()>& body)
{
    const std::string prefix = "packwright " + std::string(name) + ": ";
    try {
        return body();
    } catch (const UsageError& e) {
        std::fprintf(stderr, "%s%s\n\n%.*s", prefix.c_str(), e.what(), static_cast<int>(usage.size()), usage.data());
        return 2;
    } catch (const UserError& e) {
        std::fprintf(stderr, "%s%s\n", prefix.c_str(), e.what());
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s%s\n", prefix.c_str(), say(clitext::kOutOfMemory).c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s%s\n", prefix.c_str(), say(clitext::kInternalError, {e.what()}).c_str());
    }
    return 1;
}

} // namespace pw
