// Feeds arbitrary bytes to the FIR coefficient-file parser. Whatever the
// bytes, the parser must stay inside them and either refuse them or give an
// order of 0 .. the cap with exactly order + 1 finite taps, which must read
// back the same from their own full-precision text and run through the
// convolution without undefined behaviour.
#include "dsp/coefficient_files.h"
#include "dsp/ideal_fir.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto result = dsp::parseFirCoefficients(reinterpret_cast<const char*>(data), size);
    if (!result.ok())
        return 0;
    const dsp::FirCoefficients& fir = result.value();
    check(fir.order >= 0 && fir.order <= dsp::FirCoefficients::maxOrder, "order range");
    check(fir.taps.size() == std::size_t(fir.order) + 1, "tap count");
    std::string text = std::to_string(fir.order) + "\n";
    for (double tap : fir.taps) {
        check(std::isfinite(tap), "finite tap");
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.17g ", tap);
        text += buffer;
    }

    const auto again = dsp::parseFirCoefficients(text.data(), text.size());
    check(again.ok() && again.value() == fir, "round trip");

    std::int16_t input[48];
    for (int i = 0; i < 48; ++i)
        input[i] = std::int16_t(32767 - i * 1361);
    std::int16_t output[48];
    dsp::convolveFir(input, 48, fir.taps.data(), fir.order, output);
    return 0;
}
