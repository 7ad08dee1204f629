// Reading and writing the coefficient files on disk. Reading takes the whole
// file into memory first and parses it there, so that a file that cannot be
// read whole changes nothing; writing goes through the platform's text file,
// which ends every line in CR LF and formats numbers in the C locale.
#include "ui/coefficient_file_io.h"

#include "platform/text.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace dsp {

namespace {

// A real coefficient file is a few kilobytes; anything beyond this is not one.
constexpr std::size_t maxFileSize = 16u * 1024u * 1024u;

enum class Slurp { ok, cannotOpen, cannotRead, tooLarge };

Slurp readWholeFile(const vcl::String& fileName, std::string& contents)
{
    if (fileName.isEmpty())
        return Slurp::cannotOpen;
    std::FILE* file = std::fopen(vcl::fileSystemName(fileName).constData(), "rb");
    if (!file)
        return Slurp::cannotOpen;
    Slurp result = Slurp::ok;
    char buffer[65536];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
        contents.append(buffer, got);
        if (contents.size() > maxFileSize) {
            result = Slurp::tooLarge;
            break;
        }
        if (got < sizeof buffer) {
            if (std::ferror(file))
                result = Slurp::cannotRead;
            break;
        }
    }
    std::fclose(file);
    return result;
}

template <class T, class Parse>
CoefficientFileResult<T> readFile(const vcl::String& fileName, Parse parse)
{
    std::string contents;
    switch (readWholeFile(fileName, contents)) {
    case Slurp::ok:
        return parse(contents.data(), contents.size());
    case Slurp::cannotOpen:
        return CoefficientFileError::cannotOpen;
    case Slurp::cannotRead:
        return CoefficientFileError::cannotRead;
    case Slurp::tooLarge:
        return CoefficientFileError::damaged;
    }
    return CoefficientFileError::cannotRead;
}

bool finite(double v)
{
    return std::isfinite(v);
}

}  // namespace

CoefficientFileResult<BiquadCascade> readBiquadCascadeFile(const vcl::String& fileName)
{
    return readFile<BiquadCascade>(fileName, parseBiquadCascade);
}

CoefficientFileResult<FirCoefficients> readFirCoefficientFile(const vcl::String& fileName)
{
    return readFile<FirCoefficients>(fileName, parseFirCoefficients);
}

CoefficientWriteResult writeBiquadCascadeFile(const vcl::String& fileName,
                                              const BiquadCascade& cascade, BiquadFileStyle style)
{
    const int count = cascade.sectionCount;
    if (count < 1 || count > BiquadCascade::maxSections)
        return CoefficientWriteResult::invalid;
    const bool gainWritten = style != BiquadFileStyle::fixedPointUnitGain;
    const bool a0Written = style != BiquadFileStyle::fixedPointUnitA0;
    if (gainWritten && !finite(cascade.gain))
        return CoefficientWriteResult::invalid;
    for (int k = 0; k < count; ++k) {
        const BiquadSection& s = cascade.sections[std::size_t(k)];
        if ((a0Written && !finite(s.a0)) || !finite(s.a1) || !finite(s.a2) || !finite(s.b1) ||
            !finite(s.b2))
            return CoefficientWriteResult::invalid;
    }

    vcl::TextFile file;
    if (!file.open(fileName))
        return CoefficientWriteResult::cannotWrite;
    const bool exponent = style == BiquadFileStyle::exponent;
    const auto number = [&](double v) {
        if (exponent)
            file.line("%e", v);
        else
            file.line("%10.8f", v);
    };
    file.line("%d", count);
    if (gainWritten)
        number(cascade.gain);
    else
        file.line("1");
    for (int k = 0; k < count; ++k) {
        const BiquadSection& s = cascade.sections[std::size_t(k)];
        if (a0Written)
            number(s.a0);
        else
            file.line("1.0");
        number(s.a1);
        number(s.a2);
        number(s.b1);
        number(s.b2);
    }
    return file.close() ? CoefficientWriteResult::written : CoefficientWriteResult::cannotWrite;
}

CoefficientWriteResult writeFirCoefficientFile(const vcl::String& fileName,
                                               const FirCoefficients& fir)
{
    if (fir.order < 0 || fir.order > FirCoefficients::maxOrder ||
        fir.taps.size() != std::size_t(fir.order) + 1)
        return CoefficientWriteResult::invalid;
    for (double tap : fir.taps) {
        if (!finite(tap))
            return CoefficientWriteResult::invalid;
    }

    vcl::TextFile file;
    if (!file.open(fileName))
        return CoefficientWriteResult::cannotWrite;
    file.line("%d", fir.order);
    for (double tap : fir.taps)
        file.line("%e", tap);
    return file.close() ? CoefficientWriteResult::written : CoefficientWriteResult::cannotWrite;
}

}  // namespace dsp
