/*
 * Writes the Entries ini text in four fixed sections, each value built from the pack name and
 * version. The component INF and inner cabinet names come from the InfWorkFiles helpers, so they
 * match the files written elsewhere. One lambda prints the advanced files in three sections: each
 * time after the edit hint and followed by two blank lines, or not at all.
 */
#include "infgen/EntriesFileWriter.h"

#include "infgen/InfWorkFiles.h"
#include "shell/PrintedText.h"

#include <functional>

namespace pw {

namespace {

constexpr const char* kEditHint = ";请大家按照自已具体需要修改";

} // namespace

std::string writeEntriesFile(const EntriesFileInput& in)
{
    const std::string& n = in.packName;
    const std::string& v = in.packVersion;
    const std::string inf = componentInfName(n);
    const std::string cab = innerCabinetName(n);
    // An empty first name stands for "no advanced files", whatever follows it.
    const bool withAdvanced = !in.advancedFiles.empty() && !in.advancedFiles.front().name.empty();
    PrintedText out;

    // Captures out by reference, so each call writes in place within whichever section is being
    // printed; all three calls share the one withAdvanced test.
    const auto advancedBlock = [&](const std::function<std::string(const EntriesAdvancedFile&)>& lineFor) {
        if (!withAdvanced)
            return;
        out.print(kEditHint);
        for (const auto& file : in.advancedFiles)
            out.print(lineFor(file));
        out.blank(2);
    };

    out.print("[general]");
    out.print("builddate=" + in.buildDate);
    out.print("description=" + n + " " + v + " 整合包");
    out.print("title=" + n);
    out.print("version=" + v);
    out.print("website=" + in.website);
    out.blank();

    out.print("[sysoc]");
    out.print(n + "=ocgen.dll,OcEntry," + inf + ",HIDE,7");
    out.blank();

    out.print("[dosnet_files]");
    out.print("d1," + inf);
    out.print("d1," + cab);
    advancedBlock([](const EntriesAdvancedFile& f) { return "d1," + f.name; });
    out.blank();

    out.print("[txtsetup_files]");
    out.print(inf + " = 100,,,,,,,20,0,0");
    out.print(cab + " = 100,,,,,,_x,,3,3");
    // For name "a.dll", method "1" and code "2", this gives a.dll = 1,,,,,,,2,0,0.
    advancedBlock([](const EntriesAdvancedFile& f) { return f.name + " = " + f.method + ",,,,,,," + f.code + ",0,0"; });
    out.blank();

    out.print("[i386_compress]");
    out.print("rvmtemp\\extracted\\" + inf);
    advancedBlock([](const EntriesAdvancedFile& f) { return "rvmtemp\\extracted\\" + f.name; });
    out.blank(2);
    return out.utf8();
}

} // namespace pw
