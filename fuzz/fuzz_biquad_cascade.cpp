// Feeds arbitrary bytes to the cascade-file parser. Whatever the bytes, the
// parser must stay inside them and either refuse them or give a cascade that
// the filter can run: a count of 1 .. 40, finite numbers, unused rows zero.
// An accepted cascade must also read back the same from its own numbers
// printed with full precision, and run over a short sound without undefined
// behaviour.
#include "dsp/coefficient_files.h"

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

void appendNumber(std::string& text, double v)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g\n", v);
    text += buffer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto result = dsp::parseBiquadCascade(reinterpret_cast<const char*>(data), size);
    if (!result.ok())
        return 0;
    const dsp::BiquadCascade& c = result.value();
    check(c.sectionCount >= 1 && c.sectionCount <= dsp::BiquadCascade::maxSections, "section count");
    check(std::isfinite(c.gain), "finite gain");
    std::string text = std::to_string(c.sectionCount) + "\r\n";
    appendNumber(text, c.gain);
    for (int k = 0; k < dsp::BiquadCascade::maxSections; ++k) {
        const dsp::BiquadSection& s = c.sections[std::size_t(k)];
        if (k >= c.sectionCount) {
            check(s == dsp::BiquadSection{}, "unused rows are zero");
            continue;
        }
        for (double v : {s.a0, s.a1, s.a2, s.b1, s.b2}) {
            check(std::isfinite(v), "finite coefficient");
            appendNumber(text, v);
        }
    }

    const auto again = dsp::parseBiquadCascade(text.data(), text.size());
    check(again.ok() && again.value() == c, "round trip");

    std::int16_t input[64];
    for (int i = 0; i < 64; ++i)
        input[i] = std::int16_t(i * 1031 - 32768);
    std::int16_t output[64];
    dsp::BiquadHistory history;
    dsp::filterBiquadCascade(input, 64, c, history, output);
    return 0;
}
