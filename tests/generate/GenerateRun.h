#pragma once
// One Generate of the INF pack with its work folder made in a fresh folder: MyApp 1.0,
// a scripted user who saves to out/, and the real command host behind a recorder.
#include "infgen/InfPackGenerator.h"
#include "support/ScriptedSession.h"

#include <map>
#include <string>
#include <vector>

namespace pwtest {

inline const std::string kBuildDate = "2008-5-1";

struct GenerateRun {
    TempDir dir;
    std::filesystem::path workBase = dir / "work";
    std::filesystem::path output = dir / "out" / "MyApp_1.0_Addon.cab";
    pw::InfPackProject project;
    ScriptedUser user;
    RecordingRunner runner{dir.path()};

    GenerateRun()
    {
        std::filesystem::create_directories(workBase);
        std::filesystem::create_directories(output.parent_path());
        project.softwareName = "MyApp";
        project.softwareVersion = "1.0";
        user.saveAnswer = output.string();
    }

    pw::InfOutcome generate() { return pw::generateInfPack(project, user, runner, {workBase, "覆盖吗？", kBuildDate}); }

    std::vector<std::string> messageTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& m : user.messages)
            texts.push_back(m.text);
        return texts;
    }

    // What is left where work folders are made once the run has ended: nothing.
    std::map<std::string, std::string> workBaseWhenSettled()
    {
        runner.settle();
        return treeOf(workBase);
    }
};

} // namespace pwtest
