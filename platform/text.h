// Conversions between numbers and texts, with a decimal point whatever the
// locale, and the C library's text-file writing with CR LF line ends. The
// number forms are those of the Qt-free platform/base/number_text.h; the
// conversions here take and give QStrings and raise EConvertError for a text
// that is no number.
#pragma once

#include "platform/types.h"
#include "platform/whole_file.h"

#include <cstdio>

namespace vcl {

// 15 significant digits, general format, trailing zeros trimmed; exponent form
// ("1E-6", "1.5E15") below 1e-5 and from 1e15 in magnitude; "0" for zero of
// either sign. FloatToStr(1 - 0.07) == "0.93".
String FloatToStr(double value);

// Patterns of the form "0", "0.##", "0.###", "0.0", "0.########", "#0.00":
// '0' is a digit always written, '#' a digit written only when it is not a
// trailing zero after the point. Rounds half away from zero on the value's
// decimal form (18 significant digits), so FormatFloat("0.##", 0.125) == "0.13".
// A result that rounds to zero carries no minus sign.
String FormatFloat(const String& pattern, double value);

String IntToStr(long long value);

// Only a well-formed decimal number is accepted: optional blanks around it, an
// optional sign, digits with an optional point, an optional exponent. Empty
// text, "inf", "nan", hex and trailing garbage raise EConvertError with the
// message "'<text>' は有効な浮動小数点数ではありません".
double StrToFloat(const String& text);

// Decimal integers in the 32-bit range, optional sign and surrounding blanks;
// anything else raises EConvertError "'<text>' は有効な整数ではありません".
int StrToInt(const String& text);

// Replaces the extension of the file name (the part from the last '.' after the
// last '/') with ext, or appends ext when there is none.
String ChangeFileExt(const String& fileName, const String& ext);

// The bytes that the C library gets for a file name: the file system's encoding.
QByteArray fileSystemName(const String& fileName);

// A text file written line by line. Every line ends in CR LF, written
// explicitly; numbers are formatted in the C locale. The file is saved whole
// or not at all (WholeFile): failures are remembered and reported by close(),
// and only a close that succeeds replaces an existing file of that name.
class TextFile {
public:
    TextFile() = default;
    // A file that was not closed is abandoned: an existing file stays as it was.
    ~TextFile() = default;
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // Starts the file; false when it cannot be made.
    bool open(const String& fileName);
    // printf-style formatting of one line, without its line end.
    void line(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Saves the file; false when opening, any write or the save failed (an
    // existing file then stays as it was).
    bool close();

private:
    WholeFile file_;
    bool failed_ = false;
};

}  // namespace vcl
