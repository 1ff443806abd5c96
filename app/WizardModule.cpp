#include "app/WizardModule.h"

#include "shell/CommandLineLanguage.h"
#include "shell/LanguageFiles.h"
#include "shell/ProgramFolder.h"
#include "shell/UserText.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace pw {
namespace {

namespace fs = std::filesystem;

const TextKey kModuleMissing{"command line", "wizard missing",
                             "packwright：找不到向导模块 {1}（找过 {2}）。请重新安装 Packwright。"};
const TextKey kModuleBroken{"command line", "wizard broken", "packwright：向导模块 {1} 无法载入：{2}"};

using WizardEntry = int (*)(int, char**, const char*);

// In a build the module lies beside the executable; installed, the executable is in
// <prefix>/bin and the module in <prefix>/PW_WIZARD_MODULE_DIR.
std::vector<fs::path> moduleCandidates()
{
    const fs::path bin = programExecutable().parent_path();
    return {bin / kWizardModuleName, bin.parent_path() / PW_WIZARD_MODULE_DIR / kWizardModuleName};
}

int sayAndFail(const std::string& text)
{
    std::fprintf(stderr, "%s\n", text.c_str());
    return 1;
}

} // namespace

int runWizardModule(int argc, char** argv, const std::string& project)
{
    const std::vector<fs::path> candidates = moduleCandidates();
    for (const fs::path& module : candidates) {
        std::error_code ec;
        if (!fs::is_regular_file(module, ec))
            continue;
        // RTLD_NOW: a module that does not fit this executable fails here, with the
        // name of what is missing, rather than at some later click.
        void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
        const auto entry = handle != nullptr ? reinterpret_cast<WizardEntry>(dlsym(handle, kWizardEntryName)) : nullptr;
        if (entry == nullptr) {
            // what dlopen or dlsym, whichever failed, said
            const char* error = dlerror();
            useCommandLineLanguage(languageFolder(programFolder()));
            return sayAndFail(say(kModuleBroken, {module.string(), error != nullptr ? error : kWizardEntryName}));
        }
        // The module stays loaded until the process ends: Qt's objects outlive the call.
        return entry(argc, argv, project.c_str());
    }
    useCommandLineLanguage(languageFolder(programFolder()));
    return sayAndFail(say(kModuleMissing, {kWizardModuleName, candidates[0].parent_path().string() + ", " +
                                                                  candidates[1].parent_path().string()}));
}

} // namespace pw
