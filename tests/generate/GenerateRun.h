#pragma once
// One Generate of the INF pack in a fresh program folder: MyApp 1.0, a scripted user
// who saves to out/, and the real command host behind a recorder.
#include "infgen/InfPackGenerator.h"
#include "support/ScriptedSession.h"

#include <map>
#include <string>
#include <vector>

namespace pwtest {

inline const std::string kBuildDate = "2008-5-1";

struct GenerateRun {
    TempDir dir;
    std::filesystem::path program = dir / "program";
    std::filesystem::path output = dir / "out" / "MyApp_1.0_Addon.cab";
    pw::InfPackProject project;
    ScriptedUser user;
    RecordingRunner runner{program};

    GenerateRun()
    {
        std::filesystem::create_directories(program);
        std::filesystem::create_directories(output.parent_path());
        project.softwareName = "MyApp";
        project.softwareVersion = "1.0";
        user.saveAnswer = output.string();
    }

    pw::InfOutcome generate() { return pw::generateInfPack(project, user, runner, {program, "覆盖吗？", kBuildDate}); }

    std::vector<std::string> messageTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& m : user.messages)
            texts.push_back(m.text);
        return texts;
    }

    // The extraction folder is removed by a command nobody waits for.
    std::map<std::string, std::string> programFolderWhenSettled()
    {
        runner.settle();
        return treeOf(program);
    }
};

} // namespace pwtest
