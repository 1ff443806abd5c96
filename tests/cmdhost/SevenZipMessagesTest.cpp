/*
 * Checks that sevenZipFailureLines turns 7-Zip's output (both streams together) into one "file:
 * cause" line per failure, or a bare cause when no file is named. The test first loads a small
 * language profile with a [system errors] section, then runs each case through the function. It
 * calls useBuiltInTexts at the end so that later tests in the same process do not see these texts.
 */
#include "cmdhost/SevenZipMessages.h"
#include "shell/UserText.h"

#include <gtest/gtest.h>

namespace {

// 7-Zip's outputs as the host collects them (both streams into one), each failure
// reduced to its file and cause in the run's language.
TEST(SevenZipMessages, EachFailureBecomesItsFileAndCause)
{
    // Only EROFS and ENOENT are listed. The ENOENT entry says "folder" where 7-Zip printed
    // "directory", so the expected lines show that the cause is looked up by errno. Errno 7 has no
    // entry here and keeps the C library's own words.
    pw::useLanguageTexts("English", pw::ProfileDocument::fromText("[system errors]\nEROFS=Read-only file system\n"
                                                                  "ENOENT=No such file or folder\n"));
    struct Case {
        const char* what;
        const char* output;
        std::vector<std::string> expected;
    };
    // In the first case the same errno 30 appears twice, once after the file and once under System
    // ERROR, yet only one line is expected.
    const Case cases[] = {
        {"archive that cannot be made",
         "7-Zip 26.02\nScanning the drive:\n1 file, 3 bytes\nCreating archive: rofs/x.7z\n\nError:\ncannot open file\n"
         "rofs/x.7z\nerrno=30 : Read-only file system\n\nSystem ERROR:\nerrno=30 : Read-only file system\n",
         {"rofs/x.7z: Read-only file system"}},
        {"missing inputs, the file after the cause",
         "Scanning the drive:\n\nWARNING: errno=2 : No such file or directory\nsrc/a.txt\n\n"
         "WARNING: errno=2 : No such file or directory\nsrc/b.txt\n",
         {"src/a.txt: No such file or folder", "src/b.txt: No such file or folder"}},
        {"a cause with no file", "System ERROR:\nerrno=30 : Read-only file system\n", {"Read-only file system"}},
        {"an unlisted cause keeps the C library's words", "System ERROR:\nerrno=7 : x\n", {"Argument list too long"}},
        {"nothing wrong", "Everything is Ok\n", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pw::cmd::sevenZipFailureLines(c.output), c.expected) << c.what;
    pw::useBuiltInTexts();
}

} // namespace
