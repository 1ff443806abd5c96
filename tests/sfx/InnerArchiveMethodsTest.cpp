// The generator refuses an inner archive the installer module could not unpack.
#include "SevenZipFixtures.h"

#include "support/TempDir.h"
#include "t13/InnerArchiveMethods.h"

#include <gtest/gtest.h>

namespace {

// An -mx9 archive must pass with no problem. A PPMd archive must fail with a message naming
// 030401, the 7z method ID of PPMd. Sixty-four 'j' bytes must fail on the signature.
TEST(InnerArchiveMethods, AcceptsWhatTheModuleDecodesAndNamesWhatItDoesNot)
{
    if (!pwtest::have7zz())
        GTEST_SKIP() << "7zz is not installed";
    pwtest::TempDir dir;
    pwtest::writeFile(dir / "src" / "a.txt", std::string(5000, 'a'));
    pwtest::run7zz({"a", "-t7z", "-bd", (dir / "ok.7z").string(), "./*", "-mx9"}, dir / "src");
    pwtest::run7zz({"a", "-t7z", "-bd", (dir / "ppmd.7z").string(), "./*", "-m0=PPMd"}, dir / "src");
    pwtest::writeFile(dir / "junk.7z", std::string(64, 'j'));

    EXPECT_EQ(pw::t13::innerArchiveMethodProblem(dir / "ok.7z"), std::nullopt);
    const auto ppmd = pw::t13::innerArchiveMethodProblem(dir / "ppmd.7z");
    ASSERT_TRUE(ppmd.has_value());
    EXPECT_NE(ppmd->find("030401"), std::string::npos) << *ppmd;
    const auto junk = pw::t13::innerArchiveMethodProblem(dir / "junk.7z");
    ASSERT_TRUE(junk.has_value());
    EXPECT_NE(junk->find("signature"), std::string::npos) << *junk;
}

} // namespace
