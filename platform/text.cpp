// Number/text conversions that always use a decimal point, and the line-by-line
// text file writer, saved whole through WholeFile. Nothing here depends on the
// C library's locale: the numbers go through the base's number_text, and the
// printf-style formatting of TextFile runs under a "C" locale of its own.
#include "platform/text.h"

#include "platform/base/number_text.h"

#include <QFile>

#include <clocale>
#include <cstdarg>
#include <locale.h>
#include <optional>
#include <string>
#include <vector>

namespace vcl {

namespace {

// The conversion error's report: the text quoted, then what it is not.
[[noreturn]] void notA(const String& text, const char* what)
{
    throw EConvertError(QStringLiteral("'%1' は有効な%2ではありません").arg(text, QString::fromUtf8(what)));
}

[[noreturn]] void notAFloat(const String& text) { notA(text, "浮動小数点数"); }
[[noreturn]] void notAnInteger(const String& text) { notA(text, "整数"); }

// A "C" locale for the printf-style formatting of TextFile, made once.
locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return locale;
}

}  // namespace

String FloatToStr(double value)
{
    return QString::fromLatin1(platform::base::floatToText(value));
}

String FormatFloat(const String& pattern, double value)
{
    return QString::fromUtf8(platform::base::formatFloat(pattern.toStdString(), value));
}

String IntToStr(long long value)
{
    return QString::number(value);
}

double StrToFloat(const String& text)
{
    const std::optional<double> value = platform::base::parseFloat(text.toStdString());
    if (!value)
        notAFloat(text);
    return *value;
}

int StrToInt(const String& text)
{
    const std::optional<int> value = platform::base::parseInt(text.toStdString());
    if (!value)
        notAnInteger(text);
    return *value;
}

String ChangeFileExt(const String& fileName, const String& ext)
{
    const qsizetype slash = fileName.lastIndexOf(u'/');
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot > slash)
        return fileName.left(dot) + ext;
    return fileName + ext;
}

QByteArray fileSystemName(const String& fileName)
{
    return QFile::encodeName(fileName);
}

bool TextFile::open(const String& fileName)
{
    const bool opened = file_.open(fileName);
    failed_ = !opened;
    return opened;
}

void TextFile::line(const char* format, ...)
{
    if (!file_.isOpen()) {
        failed_ = true;
        return;
    }
    // Format under the "C" locale whatever the process or thread locale is.
    const locale_t c = cLocale();
    const locale_t previous = c ? uselocale(c) : locale_t(0);

    char small[256];
    std::va_list args;
    va_start(args, format);
    std::va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    std::string text;
    if (length >= 0 && std::size_t(length) < sizeof small) {
        text.assign(small, std::size_t(length));
    } else if (length >= 0) {
        std::vector<char> big(std::size_t(length) + 1);
        std::vsnprintf(big.data(), big.size(), format, again);
        text.assign(big.data(), std::size_t(length));
    }
    va_end(again);

    if (c)
        uselocale(previous);

    if (length < 0) {
        failed_ = true;
        return;
    }
    text += "\r\n";
    if (!file_.write(text.data(), text.size()))
        failed_ = true;
}

bool TextFile::close()
{
    bool ok = file_.isOpen() && !failed_;
    if (ok)
        ok = file_.commit();
    else
        file_.abandon();
    failed_ = false;
    return ok;
}

}  // namespace vcl
