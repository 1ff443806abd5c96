/*
 * Reads the installer's own file at given offsets and writes extracted entries to disk through the
 * Win32 wide API. WinArchiveFile opens the file once and records its size, and each readAt seeks,
 * then loops until every requested byte has arrived. An extractor drives WinExtractSink:
 * makeFolder for folders, then beginFile, write and endFile for each file in that order,
 * finishFolder to stamp a folder's time and attributes, and progress, which reports against the
 * path of the file last begun. At most one output file is open at a time; beginFile, endFile and
 * the destructor close it.
 */
#include "sfx/win/WinFiles.h"

#include "sfx/core/DecodeError.h"
#include "sfx/win/WinText.h"

namespace pw::sfx {

namespace {

// Only these four bits of an entry's attributes are restored; every other bit in the archive's
// value is ignored.
constexpr uint32_t kRestoredAttributes =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

// Splits a 64-bit FILETIME count into its two 32-bit halves, e.g. 0x0000000100000002 gives high 1
// and low 2.
FILETIME fileTime(uint64_t t)
{
    FILETIME ft;
    ft.dwLowDateTime = DWORD(t);
    ft.dwHighDateTime = DWORD(t >> 32);
    return ft;
}

} // namespace

WinArchiveFile::WinArchiveFile(const std::wstring& path)
{
    // Sharing read only lets other readers open the installer meanwhile but keeps writers out.
    handle_ = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE)
        throw DecodeError(lastError("cannot open " + narrow(path)));
    // GetFileSize returns the low 32 bits and stores the high part in `high`; the two are joined
    // into one 64-bit size below.
    DWORD high = 0;
    const DWORD low = GetFileSize(handle_, &high);
    size_ = (uint64_t(high) << 32) | low;
}

WinArchiveFile::~WinArchiveFile() { CloseHandle(handle_); }

void WinArchiveFile::readAt(uint64_t offset, uint8_t* out, size_t size)
{
    // Compares against size_ - offset rather than adding offset + size, so the check cannot
    // overflow; e.g. size_ 100, offset 90, size 20 gives 20 > 10 and throws.
    if (offset > size_ || size > size_ - offset)
        throw DecodeError("the archive is truncated");
    LONG high = LONG(offset >> 32);
    // INVALID_SET_FILE_POINTER is also a valid low half of a large offset, so it counts as failure
    // only when GetLastError confirms one.
    if (SetFilePointer(handle_, LONG(DWORD(offset)), &high, FILE_BEGIN) == INVALID_SET_FILE_POINTER &&
        GetLastError() != NO_ERROR)
        throw DecodeError(lastError("cannot read the installer"));
    while (size > 0) {
        DWORD got = 0;
        // A read of 0 bytes means the file ended early; treating it as failure keeps the loop from
        // spinning.
        if (!ReadFile(handle_, out, DWORD(size), &got, nullptr) || got == 0)
            throw DecodeError(lastError("cannot read the installer"));
        out += got;
        size -= got;
    }
}

void createFolders(const std::wstring& path)
{
    // Stops at each separator and once more at the end, so every prefix is created parent first;
    // "C:\a\b" tries "C:" (skipped), "C:\a", then "C:\a\b".
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i != path.size() && path[i] != L'\\' && path[i] != L'/')
            continue;
        const std::wstring part = path.substr(0, i);
        // Skip "C:" and the empty root of "\\server" paths.
        if (part.empty() || part.back() == L':' || part == L"\\")
            continue;
        // ERROR_ALREADY_EXISTS passes whether a folder or a file is there; the check after the
        // loop catches a file at the full path.
        if (!CreateDirectoryW(part.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            throw DecodeError(lastError("cannot create the folder " + narrow(part)));
    }
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        throw DecodeError("cannot create the folder " + narrow(path) + ": a file is in the way");
}

bool removeTree(const std::wstring& path)
{
    // `ok` gathers failures while the walk goes on, so one undeletable entry does not stop the
    // removal of the rest.
    bool ok = true;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..")
                continue;
            const std::wstring child = path + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                // removeTree(child) comes before `&& ok` so the recursion still runs after an
                // earlier failure.
                ok = removeTree(child) && ok;
            } else {
                // Clears read-only, which would otherwise make DeleteFileW refuse.
                SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
                ok = DeleteFileW(child.c_str()) && ok;
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    return RemoveDirectoryW(path.c_str()) && ok;
}

WinExtractSink::WinExtractSink(std::wstring root, Progress progress)
    : root_(std::move(root)), progress_(std::move(progress))
{
}

WinExtractSink::~WinExtractSink() { closeFile(); }

std::wstring WinExtractSink::full(const std::u16string& path) const
{
    return root_ + L"\\" + std::wstring(path.begin(), path.end());
}

void WinExtractSink::closeFile()
{
    if (file_ != INVALID_HANDLE_VALUE)
        CloseHandle(file_);
    // Resetting the handle makes repeated closeFile calls harmless.
    file_ = INVALID_HANDLE_VALUE;
}

void WinExtractSink::makeFolder(const std::u16string& path) { createFolders(full(path)); }

void WinExtractSink::beginFile(const std::u16string& path)
{
    closeFile();
    filePath_ = full(path);
    // full() always inserts a backslash after root_, so rfind finds one and the parent is root_ or
    // a folder below it.
    const size_t slash = filePath_.rfind(L'\\');
    createFolders(filePath_.substr(0, slash));
    // A read-only file left by an earlier run would refuse to be replaced.
    SetFileAttributesW(filePath_.c_str(), FILE_ATTRIBUTE_NORMAL);
    // CREATE_ALWAYS truncates an existing file; share mode 0 keeps others out while it is written.
    file_ = CreateFileW(filePath_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file_ == INVALID_HANDLE_VALUE)
        throw DecodeError(lastError("cannot create " + narrow(filePath_)));
    // A new file is announced as 0 of 0 so the listener can show its name before any bytes arrive.
    if (progress_)
        progress_(filePath_, 0, 0);
}

void WinExtractSink::write(const uint8_t* data, size_t size)
{
    while (size > 0) {
        DWORD written = 0;
        // Loops over partial writes; 0 bytes written counts as failure so the loop cannot spin.
        if (!WriteFile(file_, data, DWORD(size), &written, nullptr) || written == 0)
            throw DecodeError(lastError("cannot write " + narrow(filePath_)));
        data += written;
        size -= written;
    }
}

void WinExtractSink::endFile(const EntryMeta& meta)
{
    // The last-write time is set through the still-open handle; creation and access times stay as
    // they are.
    if (meta.hasMTime) {
        const FILETIME t = fileTime(meta.mtime);
        SetFileTime(file_, nullptr, nullptr, &t);
    }
    closeFile();
    // When no restored bit is set, the file keeps the normal attribute it was created with.
    if (meta.hasAttributes && (meta.attributes & kRestoredAttributes))
        SetFileAttributesW(filePath_.c_str(), meta.attributes & kRestoredAttributes);
}

void WinExtractSink::finishFolder(const std::u16string& path, const EntryMeta& meta)
{
    const std::wstring folder = full(path);
    if (meta.hasMTime) {
        // FILE_FLAG_BACKUP_SEMANTICS is needed to open a folder; a folder that cannot be opened
        // keeps its time without an error.
        HANDLE h = CreateFileW(folder.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            const FILETIME t = fileTime(meta.mtime);
            SetFileTime(h, nullptr, nullptr, &t);
            CloseHandle(h);
        }
    }
    if (meta.hasAttributes && (meta.attributes & kRestoredAttributes))
        SetFileAttributesW(folder.c_str(), (meta.attributes & kRestoredAttributes) | FILE_ATTRIBUTE_DIRECTORY);
}

// Reports against the file last begun; before any beginFile the path is empty.
void WinExtractSink::progress(uint64_t done, uint64_t total)
{
    if (progress_)
        progress_(filePath_, done, total);
}

} // namespace pw::sfx
