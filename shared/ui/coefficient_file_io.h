// The coefficient files on disk, under the names the user chose.
#pragma once

#include "dsp/coefficient_files.h"
#include "platform/types.h"

namespace dsp {

// Read a whole file and parse it as parseBiquadCascade / parseFirCoefficients do.
CoefficientFileResult<BiquadCascade> readBiquadCascadeFile(const vcl::String& fileName);
CoefficientFileResult<FirCoefficients> readFirCoefficientFile(const vcl::String& fileName);

// Writes biquadCascadeText / firCoefficientText as the whole file. An
// existing file is replaced; when the write fails it is left as it was.
CoefficientWriteResult writeBiquadCascadeFile(const vcl::String& fileName,
                                              const BiquadCascade& cascade, BiquadFileStyle style);
CoefficientWriteResult writeFirCoefficientFile(const vcl::String& fileName,
                                               const FirCoefficients& fir);

}  // namespace dsp
