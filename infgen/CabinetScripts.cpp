/*
 * Builds the makecab input for the two cabinets: a directive list with one quoted path per line,
 * and a batch file. Both are printed through PrintedText and returned as UTF-8. The batch runs
 * makecab with /f naming the list file, a set of /d settings, and the cabinet name as
 * cabinetnametemplate.
 */
#include "infgen/CabinetScripts.h"

#include "infgen/InfWorkFiles.h"
#include "shell/PrintedText.h"

namespace pw {

namespace {

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

} // namespace

CabinetScriptTexts innerCabinetScript(const std::filesystem::path& extractFolder,
                                      const std::vector<ScannedFolder>& folders, const std::string& packName)
{
    PrintedText list;
    // Files are listed in scan order, folder by folder, each under its packed name inside
    // extractFolder.
    for (const auto& folder : folders)
        for (const auto& file : folder.files)
            list.print(quoted((extractFolder / file.packedName).string()));

    PrintedText batch;
    batch.print("@echo off");
    batch.print("makecab.exe /f " + std::string(kInnerDirectiveList) +
                " /v3 /d compressiontype=LZX /d compressionmemory=21 /d maxdisksize=1024000000"
                " /d diskdirectorytemplate= /d cabinetnametemplate=" +
                quoted(innerCabinetName(packName)));
    batch.print("exit");
    return {list.utf8(), batch.utf8()};
}

CabinetScriptTexts outerCabinetScript(const std::string& packName, const std::vector<std::string>& advancedNames,
                                      const std::filesystem::path& chosenPath)
{
    PrintedText list;
    list.print(quoted(entriesFileName(packName)));
    list.print(quoted(componentInfName(packName)));
    list.print(quoted(innerCabinetName(packName)));
    // An empty first name suppresses all the advanced names, even when later ones are not empty.
    if (!advancedNames.empty() && !advancedNames.front().empty())
        for (const auto& name : advancedNames)
            list.print(quoted(name));

    PrintedText batch;
    batch.print("makecab.exe /f " + std::string(kOuterDirectiveList) +
                " /d compressiontype=mszip /d compressionmemory=21 /d maxdisksize=1024000000"
                " /d diskdirectorytemplate= /d cabinetnametemplate=" +
                quoted(chosenPath.string()));
    return {list.utf8(), batch.utf8()};
}

} // namespace pw
