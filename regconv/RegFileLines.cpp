#include "regconv/RegFileLines.h"

#include "regconv/Reg2infTexts.h"

#include "shell/AsciiText.h"
#include "shell/CodePage.h"
#include "shell/UserError.h"

namespace pw::reg {

namespace {

constexpr std::string_view kUtf16Bom = "\xFF\xFE";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kHeader4 = "REGEDIT4";
constexpr std::string_view kHeader5 = "Windows Registry Editor Version 5.00";
constexpr std::size_t kReadSize = 64 * 1024;

} // namespace

RegFileLines::RegFileLines(ReadBytes read, std::string_view what) : read_(std::move(read)), what_(what)
{
    // Eight bytes is the length of "REGEDIT4", the longest prefix tested; a shorter file stops
    // when fill reports the end.
    while (buffer_.size() < kHeader4.size() && fill()) {
    }
    const std::string_view head = buffer_;
    std::string encoding = "UTF-8";
    encodingReason_ = say(text::kReadAsUtf8);
    if (head.starts_with(kUtf16Bom)) {
        start_ = kUtf16Bom.size();
        unit_ = 2;
        encoding = "UTF-16LE";
        encodingReason_ = say(text::kUtf16Mark);
    } else if (head.starts_with(kUtf8Bom)) {
        start_ = kUtf8Bom.size();
        encodingReason_ = say(text::kUtf8Mark);
    } else if (head.starts_with(kHeader4)) {
        encoding = ansiCodePage();
        encodingReason_ = say(text::kRegedit4CodePage);
    }
    decoder_ = std::make_unique<TextConverter>(encoding, "UTF-8");

    std::string header;
    const bool hasHeader = next(header);
    if (hasHeader && trimmed(header) == kHeader4)
        format_ = RegFormat::Regedit4;
    else if (hasHeader && trimmed(header) == kHeader5)
        format_ = RegFormat::Version5;
    else
        throw UserError(say(text::kAtLine, {what_, "1", say(text::kNotAnExport, {kHeader5, kHeader4})}));
}

bool RegFileLines::next(std::string& line)
{
    std::string_view raw;
    if (!nextRaw(raw))
        return false;
    ++lineNumber_;
    std::size_t bad = 0;
    if (decoder_->convert(raw, line, bad))
        return true;
    if (lineNumber_ == 1) { // no header to be read: the constructor says what is wrong
        line.clear();
        return true;
    }
    // The message shows the bytes from offset `bad` of the raw line onward, the encoding tried,
    // and why that encoding was chosen.
    throw UserError(say(text::kAtLine, {what_, std::to_string(lineNumber_),
                                        say(text::kUnreadableBytes,
                                            {hexBytesText(raw.substr(bad)), decoder_->from(), encodingReason_})}));
}

bool RegFileLines::fill()
{
    if (atEnd_)
        return false;
    // Consumed bytes are erased before growing, so the buffer holds only the unread tail plus the
    // new piece and start_ goes back to 0.
    if (start_ > 0) {
        buffer_.erase(0, start_);
        start_ = 0;
    }
    const std::size_t old = buffer_.size();
    buffer_.resize(old + kReadSize);
    const std::size_t n = read_(buffer_.data() + old, kReadSize);
    buffer_.resize(old + n);
    // A read of 0 marks the end for good, so later calls return false without reading again.
    atEnd_ = n == 0;
    return n > 0;
}

bool RegFileLines::nextRaw(std::string_view& raw)
{
    const auto unitAt = [this](std::size_t i) {
        const auto low = static_cast<unsigned char>(buffer_[i]);
        // In UTF-16LE a unit is the low byte plus the high byte shifted by 8; for example, bytes
        // 0D 00 give 0x0D (CR), while 0D 01 is not a line end.
        return unit_ == 1 ? low : low | static_cast<unsigned>(static_cast<unsigned char>(buffer_[i + 1])) << 8;
    };
    // Kept relative to start_ because fill may erase bytes before start_ and reset it to 0;
    // absolute offsets would then be stale.
    std::size_t checked = 0; // bytes after start_ known to hold no line end
    for (;;) {
        std::size_t i = start_ + checked;
        while (i + unit_ <= buffer_.size() && unitAt(i) != '\r' && unitAt(i) != '\n')
            i += unit_;
        if (i + unit_ <= buffer_.size()) {
            std::size_t after = i + unit_;
            if (unitAt(i) == '\r') {
                // A CR in the last unit of the buffer might be the first half of CR LF split
                // across reads. More is read first, so "ab\r" followed by "\nc" gives "ab" and
                // "c", not an extra empty line.
                if (after + unit_ > buffer_.size() && !atEnd_) { // is an LF coming?
                    checked = i - start_;
                    fill();
                    continue;
                }
                if (after + unit_ <= buffer_.size() && unitAt(after) == '\n')
                    after += unit_;
            }
            raw = std::string_view(buffer_).substr(start_, i - start_);
            start_ = after;
            return true;
        }
        checked = i - start_;
        if (fill())
            continue;
        // Nothing after the last line end, so there are no more lines.
        if (start_ >= buffer_.size())
            return false;
        // In UTF-16LE an odd leftover byte means the export is truncated mid-unit.
        if ((buffer_.size() - start_) % unit_ != 0)
            throw UserError(say(text::kCutOff, {what_}));
        raw = std::string_view(buffer_).substr(start_);
        start_ = buffer_.size();
        return true;
    }
}

} // namespace pw::reg
