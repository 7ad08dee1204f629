// Reading and writing the coefficient files on disk. Reading takes the whole
// file into memory first and parses it there, so that a file that cannot be
// read whole changes nothing; writing puts the text of the core's layouts
// into the file whole, or leaves an existing file as it was.
#include "ui/coefficient_file_io.h"

#include "platform/text.h"
#include "ui/file_names.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace ui {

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
dsp::CoefficientFileResult<T> readFile(const vcl::String& fileName, Parse parse)
{
    std::string contents;
    switch (readWholeFile(fileName, contents)) {
    case Slurp::ok:
        return parse(contents.data(), contents.size());
    case Slurp::cannotOpen:
        return dsp::CoefficientFileError::cannotOpen;
    case Slurp::cannotRead:
        return dsp::CoefficientFileError::cannotRead;
    case Slurp::tooLarge:
        return dsp::CoefficientFileError::damaged;
    }
    return dsp::CoefficientFileError::cannotRead;
}

}  // namespace

dsp::CoefficientFileResult<dsp::BiquadCascade> readBiquadCascadeFile(const vcl::String& fileName)
{
    return readFile<dsp::BiquadCascade>(fileName, dsp::parseBiquadCascade);
}

dsp::CoefficientFileResult<dsp::FirCoefficients> readFirCoefficientFile(const vcl::String& fileName)
{
    return readFile<dsp::FirCoefficients>(fileName, dsp::parseFirCoefficients);
}

namespace {

dsp::CoefficientWriteResult writeText(const vcl::String& fileName, const std::optional<std::string>& text)
{
    if (!text)
        return dsp::CoefficientWriteResult::invalid;
    return writeWholeFile(fileName, *text) ? dsp::CoefficientWriteResult::written : dsp::CoefficientWriteResult::cannotWrite;
}

}  // namespace

dsp::CoefficientWriteResult writeBiquadCascadeFile(const vcl::String& fileName,
                                              const dsp::BiquadCascade& cascade, dsp::BiquadFileStyle style)
{
    return writeText(fileName, dsp::biquadCascadeText(cascade, style));
}

dsp::CoefficientWriteResult writeFirCoefficientFile(const vcl::String& fileName,
                                               const dsp::FirCoefficients& fir)
{
    return writeText(fileName, dsp::firCoefficientText(fir));
}

}  // namespace ui
