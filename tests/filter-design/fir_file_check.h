// The check that an FIR coefficient file written by a design program works in
// Halvenor, the FIR filtering program: it loads there and filters a sound
// exactly as numpy's convolution with the taps the file carries. A test that
// uses it includes "halvenor/Unit2.h" itself, so that it is linked with
// Halvenor's units.
#pragma once

#include "halvenor/Unit2.h"

#include "program_test.h"
#include "python_reference.h"
#include "signals.h"

#include <string>
#include <vector>

namespace testsupport {

class FirFileTest : public ProgramTest {
protected:
    // Loads the file at path into Halvenor and filters a rich sound with it;
    // the taps read back from the file by Python give the reference. order is
    // the order the file should announce. Where `carried` is given (the
    // design's taps as the file writes them) the reference filters with those
    // instead, so that a file carrying other taps fails as well.
    void expectHalvenorFiltersAsConvolve(const QString& path, int order, const std::vector<double>& carried = {})
    {
        auto* halvenor = open(halvenor::Form2);
        const auto x = richSound(4000);
        openWav(halvenor->WAV3, x, 8000);
        harness.nextFileName(path);
        halvenor->N2->Click();
        halvenor->Button1->Click();
        EXPECT_TRUE(harness.takeMessages().isEmpty());
        ASSERT_TRUE(halvenor->firCoefficients);
        EXPECT_EQ(halvenor->firCoefficients->order, order);

        std::vector<std::vector<double>> inputs{std::vector<double>(x.begin(), x.end())};
        if (!carried.empty())
            inputs.push_back(carried);
        auto py = runPython(
            "v = open(" + ("'" + path.toStdString() + "'") + ").read().split()\n"
            "assert int(v[0]) == len(v) - 2\n"
            "h = np.array(inputs[1]) if len(inputs) > 1 else np.array([float(t) for t in v[1:]])\n"
            "y = np.trunc(np.convolve(inputs[0], h)[:len(inputs[0])])\n"
            "outputs.append(((y.astype(np.int64) + 32768) % 65536) - 32768)\n",
            inputs);
        ASSERT_TRUE(py.ok) << py.error;
        expectWithinOneStepWrapped(py.outputs[0], samplesOf(halvenor->outputSamples));
    }
};

}  // namespace testsupport
