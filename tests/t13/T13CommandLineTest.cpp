// The flags of `packwright t13` as the package and the dialog answers they stand for.
#include "t13/T13CommandLine.h"

#include "shell/UsageError.h"

#include <gtest/gtest.h>

namespace {

// Repeated --program and --run flags collect in order, an empty --run stays as an empty entry,
// --target rvmi picks Target::Rvmi and --no-compression picks Compression::None.
TEST(CommandLine, EveryFlagInOrder)
{
    const pw::t13::CommandLine line = pw::t13::parseCommandLine(
        {"--name", "App", "--version", "1.0", "--extract-path", "%TEMP%\\App", "--program", "a", "--program", "b.exe",
         "--run", "b.exe /S", "--run", "", "--target", "rvmi", "--no-compression", "--sfx", "x.sfx", "-o", "out.7z",
         "--overwrite"});
    EXPECT_EQ(line.package.name, "App");
    EXPECT_EQ(line.package.version, "1.0");
    EXPECT_EQ(line.package.extractPath, "%TEMP%\\App");
    EXPECT_EQ(line.package.programs, (std::vector<std::string>{"a", "b.exe"}));
    EXPECT_EQ(line.package.runCommands, (std::vector<std::string>{"b.exe /S", ""}));
    EXPECT_EQ(line.package.target, pw::t13::Target::Rvmi);
    EXPECT_EQ(line.package.compression, pw::t13::Compression::None);
    EXPECT_EQ(line.sfxModule, "x.sfx");
    EXPECT_EQ(line.output, "out.7z");
    EXPECT_TRUE(line.overwrite);
}

// Only -o is needed; the rest start as the nlite target, high compression, no overwrite and no
// module path.
TEST(CommandLine, DefaultsAreTheEditorsStartingChoices)
{
    const pw::t13::CommandLine line = pw::t13::parseCommandLine({"-o", "x.7z"});
    EXPECT_EQ(line.package.target, pw::t13::Target::NLite);
    EXPECT_EQ(line.package.compression, pw::t13::Compression::High);
    EXPECT_FALSE(line.overwrite);
    EXPECT_TRUE(line.sfxModule.empty());
}

// Each bad line must throw a UsageError whose text holds the expected part: no -o, a flag at the
// end with no value, an unknown target and an unknown flag.
TEST(CommandLine, UsageErrors)
{
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--name", "A"}, "-o FILE.7z is required"},
        {{"-o", "x.7z", "--name"}, "--name needs a value"},
        {{"-o", "x.7z", "--target", "winnt"}, "nlite or rvmi"},
        {{"-o", "x.7z", "--fast"}, "Unknown option \"--fast\""},
    };
    // ADD_FAILURE rather than FAIL keeps the loop going through the remaining cases.
    for (const auto& [args, message] : cases) {
        try {
            pw::t13::parseCommandLine(args);
            ADD_FAILURE() << "accepted: " << message;
        } catch (const pw::UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
    // --help alone parses without the otherwise required -o.
    EXPECT_TRUE(pw::t13::parseCommandLine({"--help"}).help);
}

} // namespace
