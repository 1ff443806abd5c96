/*
 * Runs a subcommand body and turns each kind of exception into a message on stderr, prefixed with
 * the subcommand's name, plus an exit status.
 */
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
    const auto said = [name](std::string_view message) { return say(clitext::kSubcommandSays, {name, message}); };
    try {
        return body();
    } catch (const UsageError& e) {
        // The usage text follows a blank line, and the status is 2.
        std::fprintf(stderr, "%s\n\n%.*s", said(e.what()).c_str(), static_cast<int>(usage.size()), usage.data());
        return 2;
    } catch (const UserError& e) {
        std::fprintf(stderr, "%s\n", said(e.what()).c_str());
    } catch (const std::bad_alloc&) {
        // Out of memory gets a fixed text rather than the exception's what().
        std::fprintf(stderr, "%s\n", said(say(clitext::kOutOfMemory)).c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", said(say(clitext::kInternalError, {e.what()})).c_str());
    }
    // Every caught failure other than a usage error ends here with status 1.
    return 1;
}

} // namespace pw
