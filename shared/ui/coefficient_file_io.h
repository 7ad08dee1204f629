// The coefficient files on disk, under the names the user chose.
#pragma once

#include "dsp/coefficient_files.h"
#include "platform/types.h"

namespace dsp {

// Read a whole file and parse it as parseBiquadCascade / parseFirCoefficients do.
CoefficientFileResult<BiquadCascade> readBiquadCascadeFile(const vcl::String& fileName);
CoefficientFileResult<FirCoefficients> readFirCoefficientFile(const vcl::String& fileName);

// Writes the cascade in the given style, one number a line, lines ending in
// CR LF, whatever the process locale. An existing file is overwritten.
CoefficientWriteResult writeBiquadCascadeFile(const vcl::String& fileName,
                                              const BiquadCascade& cascade, BiquadFileStyle style);

// Writes the order with "%d" and the taps with "%e", one a line (CR LF).
CoefficientWriteResult writeFirCoefficientFile(const vcl::String& fileName,
                                               const FirCoefficients& fir);

}  // namespace dsp
