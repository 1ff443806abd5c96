/*
 * Holds the two code tables as constexpr arrays of CodeRow and hands them out as spans. Every
 * lookup by index goes through rowAt, which throws std::out_of_range past the end instead of
 * reading beyond the array. A row carries either its description text or a pointer to a TextKey,
 * and describeRow prefers the key. selectedCode and destinationCodeForAdd turn an optional
 * selected row into stored code text, and findCodeRow maps stored code text back to a row.
 */
#include "infpack/DirectoryCodeTables.h"

#include <array>
#include <stdexcept>

namespace pw {

namespace {

// Descriptions in words are the user's language; paths and names stay as they are.
constexpr TextKey kCode16422{"destination codes", "16422", "Program Files(默认)"};
// Each key's second field repeats the code of the row that points to it. Only rows whose
// description is in words carry a key; rows that give a path leave translated null.
constexpr TextKey kCode01{"destination codes", "01", "定义INF文件路径"};
constexpr TextKey kCode21{"destination codes", "21", "Viewers目录"};
constexpr TextKey kCode23{"destination codes", "23", "颜色字体目录"};
constexpr TextKey kCode24{"destination codes", "24", "系统盘根目录"};
constexpr TextKey kCode25{"destination codes", "25", "共享目录"};
constexpr TextKey kCode30{"destination codes", "30", "磁盘根目录"};
constexpr TextKey kCode51{"destination codes", "51", "脱机目录"};
constexpr TextKey kCode52{"destination codes", "52", "脱机驱动器"};
constexpr TextKey kCode53{"destination codes", "53", "用户目录"};
constexpr TextKey kCode54{"destination codes", "54", "%目录位置"};
constexpr TextKey kCode55{"destination codes", "55", "打印目录"};
// "-1" and "x" are ordinary row texts here; nothing in this file treats a code as a number.
constexpr TextKey kCodeMinus1{"destination codes", "-1", "输入完整路径"};
constexpr TextKey kCodex{"destination codes", "x", "无效定义"};

// The array size must equal the rows listed. Fewer rows would leave default rows at the end with
// empty code and a null key, and more would not compile. Row 0 holds "16422", the same text as
// kDefaultDestinationCode.
constexpr std::array<CodeRow, 32> kDestinationCodes{{
    {"16422", "", &kCode16422},
    {"01", "", &kCode01},
    {"10", "%windir%"},
    {"11", "%windows%\\system32"},
    {"12", "%windows%\\system32\\drivers"},
    {"17", "%windir%\\inf"},
    {"18", "%windir%\\Help"},
    {"20", "%windir%\\Fonts"},
    {"21", "", &kCode21},
    {"23", "", &kCode23},
    {"24", "", &kCode24},
    {"25", "", &kCode25},
    {"30", "", &kCode30},
    {"50", "%windir%\\system"},
    {"51", "", &kCode51},
    {"52", "", &kCode52},
    {"53", "", &kCode53},
    {"54", "", &kCode54},
    {"55", "", &kCode55},
    {"-1", "", &kCodeMinus1},
    {"16406", "All Users\\Start Menu"},
    {"16407", "All Users\\Start Menu\\Programs"},
    {"16408", "All Users\\Strrt Menu\\Programs\\Startup"},
    {"16409", "All Users\\Desktop"},
    {"16415", "All Users\\Favorites"},
    {"16419", "All Users\\Application Data"},
    {"x", "", &kCodex},
    {"16427", "Program Files\\Common"},
    {"16429", "All Users\\Templates"},
    {"16430", "All Users\\Documents"},
    {"16437", "All Users\\Documents\\My Music"},
    {"16438", "All Users\\Documents\\My Pictures"},
}};

// Rows 109 to 146 are the language-resource folders, codes 700 to 737.
constexpr std::array<CodeRow, 155> kSetupDirCodes{{
    {"1", "\\windows\\"},
    {"2", "\\windows\\system32"},
    {"3", "\\windows\\system32\\config"},
    {"4", "\\windows\\system32\\drivers"},
    {"5", "\\windows\\system"},
    {"7", "\\windows\\system32\\ras"},
    {"9", "\\windows\\system32\\spool"},
    {"10", "\\windows\\system32\\spool\\drivers"},
    {"11", "\\windows\\system32\\spool\\drivers\\w32x86\\3"},
    {"12", "\\windows\\system32\\spool\\prtprocs"},
    {"13", "\\windows\\system32\\spool\\prtprocs\\w32x86"},
    {"14", "\\windows\\system32\\wins"},
    {"15", "\\windows\\system32\\dhcp"},
    {"16", "\\windows\\repair"},
    {"17", "\\windows\\system32\\drivers\\etc"},
    {"18", "\\windows\\system32\\spool\\drivers\\w32x86"},
    {"19", "\\windows\\system32\\drivers\\disdn"},
    {"20", "\\windows\\inf"},
    {"21", "\\windows\\Help"},
    {"22", "\\windows\\Fonts"},
    {"23", "\\windows\\Config"},
    {"24", "\\windows\\msagent\\intl"},
    {"25", "\\windows\\Cursors"},
    {"26", "\\windows\\Media"},
    {"27", "\\windows\\java"},
    {"28", "\\windows\\java\\classes"},
    {"29", "\\windows\\java\\trustlib"},
    {"30", "\\windows\\system32\\ShellExt"},
    {"31", "\\windows\\Web"},
    {"32", "\\windows\\system32\\Setup"},
    {"33", "\\windows\\Web\\printers"},
    {"34", "\\windows\\system32\\spool\\drivers\\color"},
    {"35", "\\windows\\system32\\wbem"},
    {"36", "\\windows\\system32\\wbem\\Repository"},
    {"37", "\\windows\\addins"},
    {"38", "\\windows\\ConnectionWizard"},
    {"39", "\\windows\\DriverCache\\i386"},
    {"40", "\\windows\\security"},
    {"41", "\\windows\\security\\templates"},
    {"42", "\\windows\\system32\\npp"},
    {"43", "\\windows\\system32\\ias"},
    {"44", "\\windows\\system32\\dllcache"},
    {"45", "\\windows\\Temp"},
    {"46", "\\windows\\Web\\printers\\images"},
    {"47", "\\windows\\system32\\export"},
    {"48", "\\windows\\system32\\wbem\\mof\\good"},
    {"49", "\\windows\\system32\\wbem\\mof\\bad"},
    {"50", "\\windows\\twain_32"},
    {"51", "\\windows\\msapps\\msinfo"},
    {"52", "\\windows\\msagent"},
    {"53", "\\windows\\msagent\\chars"},
    {"54", "\\windows\\security\\logs"},
    {"55", "\\windows\\system32\\icsxml"},
    {"57", "\\windows\\system32\\mui"},
    {"58", "\\windows\\%MUI_PRIMARY_LANG_ID_DIR%"},
    {"59", "\\windows\\system32\\mui\\dispspec"},
    {"60", "\\windows\\AppPatch"},
    {"61", "\\windows\\Debug"},
    {"62", "\\windows\\Debug\\UserMode"},
    {"63", "\\windows\\system32\\oobe"},
    {"67", "\\windows\\Help\\Tours"},
    {"68", "\\windows\\Resources\\Themes\\Luna"},
    {"69", "\\windows\\Resources\\Themes\\Luna\\Shell\\NormalColor"},
    {"70", "\\windows\\system32\\oobe\\html\\ispsgnup"},
    {"71", "\\windows\\system32\\oobe\\html\\mouse"},
    {"72", "\\windows\\system32\\oobe\\html\\oemcust"},
    {"73", "\\windows\\system32\\oobe\\html\\oemhw"},
    {"74", "\\windows\\system32\\oobe\\html\\oemreg"},
    {"75", "\\windows\\system32\\oobe\\images"},
    {"76", "\\windows\\system32\\oobe\\setup"},
    {"77", "\\windows\\system32\\oobe\\sample"},
    {"78", "\\windows\\Resources\\Themes\\Luna\\Shell\\Metallic"},
    {"79", "\\windows\\Resources\\Themes\\Luna\\Shell\\Homestead"},
    {"91", "\\windows\\Help\\Tours\\mmTour"},
    {"92", "\\windows\\Help\\Tours\\htmlTour"},
    {"93", "\\windows\\Provisioning\\Schemas"},
    {"100", "\\windows\\system32\\1025"},
    {"101", "\\windows\\system32\\1028"},
    {"102", "\\windows\\system32\\1031"},
    {"103", "\\windows\\system32\\1033"},
    {"104", "\\windows\\system32\\1037"},
    {"105", "\\windows\\system32\\1041"},
    {"106", "\\windows\\system32\\1042"},
    {"107", "\\windows\\system32\\1054"},
    {"108", "\\windows\\system32\\2052"},
    {"109", "\\windows\\system32\\3076"},
    {"110", "\\windows\\system32\\wbem\\xml"},
    {"111", "\\windows\\system32\\usmt"},
    {"112", "\\windows\\system32\\inetsrv"},
    {"123", "\\windows\\mui"},
    {"124", "\\windows\\WinSxS"},
    {"125", "\\windows\\WinSxS\\Manifests"},
    {"126", "\\windows\\WinSxS\\InstallTemp"},
    {"127", "\\windows\\ime"},
    {"129", "\\windows\\Resources\\Themes"},
    {"130", "\\windows\\ime"},
    {"133", "\\windows\\System32\\IME\\PINTLGNT"},
    {"134", "\\windows\\System32\\IME\\CINTLGNT"},
    {"135", "\\windows\\System32\\IME\\TINTLGNT"},
    {"139", "\\windows\\pchealth\\helpctr\\binaries"},
    {"180", "\\windows\\system32\\3com_dmi"},
    {"181", "\\windows\\PeerNet"},
    {"239", "\\windows\\system32\\wbem\\Logs"},
    {"240", "\\windows\\ehome"},
    {"241", "\\windows\\NetworkDiagnostic"},
    {"242", "\\windows\\L2Schemas"},
    {"250", "\\windows\\system32\\PreInstall\\WinSE\\wxp_x86_0804_v1"},
    {"251", "\\windows\\SoftwareDistribution\\DataStore"},
    {"252", "\\windows\\system32\\Macromed\\Flash"},
    {"700", "\\windows\\system32\\mui\\0401"},
    {"701", "\\windows\\system32\\mui\\0404"},
    {"702", "\\windows\\system32\\mui\\0405"},
    {"703", "\\windows\\system32\\mui\\0406"},
    {"704", "\\windows\\system32\\mui\\0407"},
    {"705", "\\windows\\system32\\mui\\0408"},
    {"706", "\\windows\\system32\\mui\\040b"},
    {"707", "\\windows\\system32\\mui\\040C"},
    {"708", "\\windows\\system32\\mui\\040D"},
    {"709", "\\windows\\system32\\mui\\040e"},
    {"710", "\\windows\\system32\\mui\\0410"},
    {"711", "\\windows\\system32\\mui\\0411"},
    {"712", "\\windows\\system32\\mui\\0412"},
    {"713", "\\windows\\system32\\mui\\0413"},
    {"714", "\\windows\\system32\\mui\\0414"},
    {"715", "\\windows\\system32\\mui\\0415"},
    {"716", "\\windows\\system32\\mui\\0416"},
    {"717", "\\windows\\system32\\mui\\0419"},
    {"718", "\\windows\\system32\\mui\\041D"},
    {"719", "\\windows\\system32\\mui\\041f"},
    {"720", "\\windows\\system32\\mui\\0804"},
    {"721", "\\windows\\system32\\mui\\0816"},
    {"722", "\\windows\\system32\\mui\\0C0A"},
    {"723", "\\windows\\system32\\mui\\0402"},
    {"724", "\\windows\\system32\\mui\\0418"},
    {"725", "\\windows\\system32\\mui\\041a"},
    {"726", "\\windows\\system32\\mui\\041b"},
    {"727", "\\windows\\system32\\mui\\041e"},
    {"728", "\\windows\\system32\\mui\\0424"},
    {"729", "\\windows\\system32\\mui\\0425"},
    {"730", "\\windows\\system32\\mui\\0426"},
    {"731", "\\windows\\system32\\mui\\0427"},
    {"732", "\\windows\\system32\\mui\\0403"},
    {"733", "\\windows\\system32\\mui\\0409"},
    {"734", "\\windows\\system32\\mui\\0422"},
    {"735", "\\windows\\system32\\mui\\042a"},
    {"736", "\\windows\\system32\\mui\\042d"},
    {"737", "\\windows\\system32\\mui\\081a"},
    {"204", "\\windows\\System32\\IME\\PINTLGNT"},
    {"205", "\\windows\\IME\\CHSIME\\APPLETS"},
    {"220", "\\windows\\IME\\SHARED"},
    {"221", "\\windows\\IME\\SHARED\\RES"},
    {"243", "\\windows\\system32\\zh-CHS"},
    {"244", "\\windows\\system32\\zh-cn"},
    {"248", "\\windows\\system32\\drivers\\UMDF"},
    {"1981", "\\windows\\Web\\Wallpaper"},
}};

// The shared bound check for every lookup by index. In the destination table row 31 is the last
// valid row; row 32 throws with "code table row 32".
const CodeRow& rowAt(std::span<const CodeRow> table, std::size_t row)
{
    if (row >= table.size())
        throw std::out_of_range("code table row " + std::to_string(row));
    return table[row];
}

} // namespace

std::span<const CodeRow> destinationCodeTable()
{
    // The span views the static array, so it stays valid for the whole program.
    return kDestinationCodes;
}

// The setup rows rise in code order up to row 146, then codes 204 to 1981 follow out of order.
// Lookups go by index or exact text, so the order does not matter. No setup row carries a key, so
// describeRow returns its path text.
std::span<const CodeRow> setupDirCodeTable()
{
    return kSetupDirCodes;
}

// Only a missing selection yields the empty string, since every listed row has non-empty code
// text; an index past the end throws from rowAt.
std::string selectedCode(std::span<const CodeRow> table, std::optional<std::size_t> row)
{
    if (!row)
        return {};
    return std::string(rowAt(table, *row).code);
}

// Example: row 2 gives "10" and no row gives "16422". Listed codes are never empty, so the
// fallback is taken only when nothing is selected.
std::string destinationCodeForAdd(std::optional<std::size_t> row)
{
    std::string code = selectedCode(destinationCodeTable(), row);
    return code.empty() ? std::string(kDefaultDestinationCode) : code;
}

// Row 2 of the destination table gives "%windir%" as written; row 1 gives the user-language text
// of its key. An out-of-range row throws rather than returning an empty description.
std::string describeRow(std::span<const CodeRow> table, std::size_t row)
{
    const CodeRow& found = rowAt(table, row);
    // The pointer is checked first, so a row with both a key and a description would show the
    // key's text; no listed row has both.
    return found.translated != nullptr ? say(*found.translated) : std::string(found.description);
}

// A linear scan that compares exact text, so "1" does not find "01" and case must match; the first
// matching row wins.
std::optional<std::size_t> findCodeRow(std::span<const CodeRow> table, std::string_view code)
{
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].code == code)
            return i;
    // Also the result for any code that no row holds, an empty code included.
    return std::nullopt;
}

} // namespace pw
