#pragma once
// Suites whose expectations quote the English texts: the shipped English language file
// for the texts of this process (install it as a global environment) and for the
// packwright runs it starts.
#include "shell/UserText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace pwtest {

inline const char* const kEnglishRun = "PACKWRIGHT_LANGUAGE=English";

class EnglishTexts : public ::testing::Environment {
public:
    void SetUp() override
    {
        pw::useLanguageTexts("English", pw::ProfileDocument::fromFile(std::filesystem::path(PACKWRIGHT_EXE).parent_path() /
                                                                      "lng" / "English.lng"));
    }
    void TearDown() override { pw::useBuiltInTexts(); }
};

} // namespace pwtest
