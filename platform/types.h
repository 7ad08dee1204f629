// Basic types of the desktop platform: strings, colours and the exception
// classes that the standard report shows.
#pragma once

#include <QString>
#include <QObject>
#include <cstdint>
#include <exception>
#include <string>

namespace vcl {

using String = QString;
using TObject = QObject;

// Colours are 0x00BBGGRR, as the original platform stores them.
using TColor = std::uint32_t;
constexpr TColor RGB(int r, int g, int b) { return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16); }
constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clMaroon = RGB(128, 0, 0);
constexpr TColor clGreen = RGB(0, 128, 0);
constexpr TColor clOlive = RGB(128, 128, 0);
constexpr TColor clNavy = RGB(0, 0, 128);
constexpr TColor clPurple = RGB(128, 0, 128);
constexpr TColor clTeal = RGB(0, 128, 128);
constexpr TColor clGray = RGB(128, 128, 128);
constexpr TColor clSilver = RGB(192, 192, 192);
constexpr TColor clRed = RGB(255, 0, 0);
constexpr TColor clLime = RGB(0, 255, 0);
constexpr TColor clYellow = RGB(255, 255, 0);
constexpr TColor clBlue = RGB(0, 0, 255);
constexpr TColor clFuchsia = RGB(255, 0, 255);
constexpr TColor clAqua = RGB(0, 255, 255);
constexpr TColor clWhite = RGB(255, 255, 255);
constexpr TColor clSkyBlue = RGB(166, 202, 240);
constexpr TColor clMoneyGreen = RGB(192, 220, 192);
// The face colour of windows and buttons.
constexpr TColor clBtnFace = RGB(240, 240, 240);
constexpr TColor clWindow = clWhite;
// The caption colour of the active window.
constexpr TColor clActiveCaption = RGB(153, 180, 209);
// The border colour of the active window.
constexpr TColor clActiveBorder = RGB(180, 180, 180);
// The colour of unavailable (greyed) text.
constexpr TColor clGrayText = RGB(109, 109, 109);
// The colour of hot-tracked items (links, highlighted marks).
constexpr TColor clHotLight = RGB(0, 102, 204);

inline int redOf(TColor c) { return int(c & 0xFF); }
inline int greenOf(TColor c) { return int((c >> 8) & 0xFF); }
inline int blueOf(TColor c) { return int((c >> 16) & 0xFF); }

// The exception class that the standard report knows. Anything raised in a
// handler ends that handler and is shown with its message.
class Exception : public std::exception {
public:
    explicit Exception(const String& message) : message_(message), utf8_(message.toStdString()) {}
    const String& Message() const { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    String message_;
    std::string utf8_;
};

// A text that is not a number, given to StrToFloat or StrToInt.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Floating-point faults, raised where a computation checks for them. Their
// reports speak the programs' language, as the conversion errors do; the
// standard report ends them with "。".
class EMathError : public Exception {
public:
    using Exception::Exception;
};
class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError(QStringLiteral("浮動小数点演算で0による除算が発生しました")) {}
};
class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError(QStringLiteral("無効な浮動小数点演算が行われました")) {}
};
class EOverflow : public EMathError {
public:
    EOverflow() : EMathError(QStringLiteral("浮動小数点演算でオーバーフローが発生しました")) {}
};

// Raised by the platform itself for a broken form description or a control
// looked up under a wrong name or class: a programming error, never a user's.
class EComponentError : public Exception {
public:
    using Exception::Exception;
};

// The report of an exception that is none of the platform's: a library's
// own (out of memory, a broken precondition) or one of no class at all. The
// user reads a Japanese text; the library's own English words go to the
// diagnostic output only.
Exception foreignException(std::exception_ptr fault);

}  // namespace vcl
