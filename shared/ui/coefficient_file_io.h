// The coefficient files on disk, under the names the user chose.
#pragma once

#include "dsp/coefficient_files.h"
#include "platform/types.h"

namespace ui {

// Read a whole file and parse it as parseBiquadCascade / parseFirCoefficients do.
dsp::CoefficientFileResult<dsp::BiquadCascade> readBiquadCascadeFile(const vcl::String& fileName);
dsp::CoefficientFileResult<dsp::FirCoefficients> readFirCoefficientFile(const vcl::String& fileName);

// Writes biquadCascadeText / firCoefficientText as the whole file. An
// existing file is replaced; when the write fails it is left as it was.
dsp::CoefficientWriteResult writeBiquadCascadeFile(const vcl::String& fileName,
                                              const dsp::BiquadCascade& cascade, dsp::BiquadFileStyle style);
dsp::CoefficientWriteResult writeFirCoefficientFile(const vcl::String& fileName,
                                               const dsp::FirCoefficients& fir);

}  // namespace ui
