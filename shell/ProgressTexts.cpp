#include "shell/ProgressTexts.h"

#include <cstdio>

namespace pw {

ProgressText stepText(RunStep step)
{
    switch (step) {
    case RunStep::Scan:
        return {"scan", "scanning the source folders", "扫描软件路径"};
    case RunStep::Copy:
        return {"copy", "copying the program files", "复制程序文件"};
    case RunStep::InnerCabinet:
        return {"inner cabinet", "making the inner cabinet", "生成内部CAB文件"};
    case RunStep::OuterCabinet:
        return {"outer cabinet", "making the add-on pack", "生成整合包"};
    case RunStep::Packing:
        return {"packing", "packing the programs", "压缩程序文件"};
    case RunStep::Joining:
        return {"joining", "joining the installer", "合成安装程序"};
    case RunStep::FinalArchive:
        return {"final archive", "making the add-on pack", "生成整合包"};
    }
    return {"", "", ""};
}

std::vector<ProgressText> allProgressTexts()
{
    std::vector<ProgressText> texts;
    for (const RunStep step : {RunStep::Scan, RunStep::Copy, RunStep::InnerCabinet, RunStep::OuterCabinet,
                               RunStep::Packing, RunStep::Joining, RunStep::FinalArchive})
        texts.push_back(stepText(step));
    for (const ProgressText& text : {kElapsedText, kRemainingText, kCancelText, kCancelQuestionText, kCancelledText})
        texts.push_back(text);
    return texts;
}

std::string clockText(std::chrono::milliseconds time)
{
    const long long seconds = time.count() / 1000;
    char text[32];
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
    return text;
}

} // namespace pw
