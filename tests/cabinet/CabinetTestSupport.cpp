/*
 * Builds cabinets by running packwright makecab on a generated directive list, then checks a
 * cabinet with cabextract, 7-Zip and the project's CabinetReader. makeCabinet writes each source
 * under dir/src and lists its quoted path in a list file converted with utf8ToAnsi.
 * expectDecodesTo extracts into a separate temporary folder for each decoder and compares names
 * and bytes with the sources. cabextract is told the stored names are GBK and writes converted
 * names, while 7-Zip and the own reader give the stored bytes, so expected names are converted for
 * those two.
 */
#include "support/EnglishTexts.h"
#include "CabinetTestSupport.h"

#include "cabinet/CabinetReader.h"
#include "shell/CodePage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace cabtest {

namespace fs = std::filesystem;

pwtest::ProgramResult makeCabinet(const fs::path& dir, const std::vector<SourceFile>& files,
                                  const std::vector<std::string>& defines)
{
    std::string list;
    for (const SourceFile& f : files) {
        pwtest::writeFile(dir / "src" / fs::path(f.name), f.bytes);
        // Quotes keep spaces and semicolons inside a path, and CRLF ends each line.
        list += "\"" + (dir / "src" / f.name).string() + "\"\r\n";
    }
    pwtest::writeFile(dir / "list.txt", pw::utf8ToAnsi(list, "test list"));
    std::vector<std::string> args = {"makecab", "/f", "list.txt"};
    // Each define becomes a separate "/d" argument followed by its "Var=Value".
    for (const std::string& d : defines) {
        args.push_back("/d");
        args.push_back(d);
    }
    return pwtest::runPackwright(args, dir, {pwtest::kEnglishRun}); // the tests quote the English texts
}

std::vector<std::string> listFiles(const fs::path& dir)
{
    std::vector<std::string> names;
    // A missing folder gives an empty list, so a decoder that wrote nothing fails the comparison
    // instead of throwing from the iterator.
    if (!fs::exists(dir))
        return names;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file())
            names.push_back(fs::relative(e.path(), dir).string());
    // Sorted so the comparison ignores directory order.
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

void expectSameFiles(const fs::path& outDir, const std::vector<SourceFile>& files, bool namesInAnsi,
                     const std::string& decoder)
{
    std::vector<std::string> expected;
    for (const SourceFile& f : files) {
        const std::string onDisk = namesInAnsi ? pw::utf8ToAnsi(f.name, "name") : f.name;
        expected.push_back(onDisk);
        const std::string got = pwtest::readFile(outDir / onDisk);
        // The size is compared on its own and the contents only as a bool, so a mismatch reports
        // two sizes rather than printing megabytes of data.
        EXPECT_EQ(got.size(), f.bytes.size()) << decoder << ": " << f.name;
        EXPECT_TRUE(got == f.bytes) << decoder << ": " << f.name << " differs";
    }
    std::sort(expected.begin(), expected.end());
    // Comparing the whole listing also catches extra or misnamed files.
    EXPECT_EQ(listFiles(outDir), expected) << decoder;
}

class CollectingSink final : public pw::cab::CabinetSink {
public:
    // Pre-sized by the file count; each index is expected to receive exactly one fileEnd.
    explicit CollectingSink(std::size_t files) : bytes_(files), ends_(files, 0) {}
    void fileData(std::size_t index, std::span<const std::uint8_t> bytes) override
    {
        bytes_[index].append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    void fileEnd(std::size_t index) override { ++ends_[index]; }

    std::vector<std::string> bytes_;
    std::vector<int> ends_;
};

void expectOwnReaderDecodesTo(const fs::path& cabinet, const std::vector<SourceFile>& files)
{
    // Any std::exception, CabinetFormatError included, becomes a failure here, so the other
    // decoders' results are still reported.
    try {
        pw::cab::CabinetReader reader(cabinet);
        CollectingSink sink(reader.files().size());
        reader.extract(sink);
        std::map<std::string, std::string> got;
        for (std::size_t i = 0; i < reader.files().size(); ++i) {
            EXPECT_EQ(sink.ends_[i], 1) << "own reader: " << reader.files()[i].name;
            got[reader.files()[i].name] = sink.bytes_[i];
        }
        std::map<std::string, std::string> expected;
        for (const SourceFile& f : files)
            expected[pw::utf8ToAnsi(f.name, "name")] = f.bytes;
        EXPECT_TRUE(got == expected) << "own reader: the files differ";
    } catch (const std::exception& e) {
        ADD_FAILURE() << "own reader: " << e.what();
    }
}

} // namespace

void expectDecodesTo(const fs::path& cabinet, const std::vector<SourceFile>& files)
{
    // The ASSERT returns from this function only, skipping all three decoders when the cabinet
    // does not exist.
    ASSERT_TRUE(fs::exists(cabinet)) << cabinet;
    pwtest::TempDir out;
    const auto cab = pwtest::runProgram("/usr/bin/cabextract", {"-q", "-e", "gbk", "-d", (out / "cabextract").string(),
                                                                cabinet.string()});
    EXPECT_EQ(cab.exitCode, 0) << cab.out << cab.err;
    expectSameFiles(out / "cabextract", files, false, "cabextract");

    // 7-Zip writes the stored (code page 936) name bytes as they are
    const auto sz = pwtest::runProgram("/usr/bin/7zz", {"x", "-y", "-o" + (out / "7zz").string(), cabinet.string()});
    EXPECT_EQ(sz.exitCode, 0) << sz.out << sz.err;
    expectSameFiles(out / "7zz", files, true, "7zz");

    expectOwnReaderDecodesTo(cabinet, files);
}

std::string randomBytes(std::size_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (auto& c : s)
        c = static_cast<char>(rng() & 0xFF);
    return s;
}

} // namespace cabtest
