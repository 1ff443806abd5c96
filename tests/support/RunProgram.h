#pragma once
// Runs the packwright executable (or any program) without a shell and captures its
// exit status, stdout and stderr.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace pwtest {

struct ProgramResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& workDir = {},
                         const std::vector<std::string>& extraEnv = {});

inline ProgramResult runPackwright(const std::vector<std::string>& args,
                                   const std::filesystem::path& workDir = {},
                                   const std::vector<std::string>& extraEnv = {})
{
    // long runs by hand point this at a copy, so that a rebuild does not pull the program away mid-run
    const char* copy = std::getenv("PW_TEST_PACKWRIGHT");
    // the built-in texts whatever the machine's locale; a test may ask for another language
    std::vector<std::string> env{"PACKWRIGHT_LANGUAGE="};
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    return runProgram(copy != nullptr && *copy ? copy : PACKWRIGHT_EXE, args, workDir, env);
}

} // namespace pwtest
