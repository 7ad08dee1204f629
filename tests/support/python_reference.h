// An independent numeric reference for the tests: runs a short numpy/scipy
// script with the Python the build found to import both (DSP_TEST_PYTHON, see
// tests/CMakeLists.txt) and exchanges arrays of doubles with it through binary
// files in a temporary folder.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct PythonResult {
    bool ok = false;
    // The interpreter's error output (or what went wrong around it) when !ok.
    std::string error;
    std::vector<std::vector<double>> outputs;
};

// Runs body as a Python script in which numpy is imported as np, `inputs` is
// the list of the given arrays (1-D float64 numpy arrays, in order) and
// `outputs` an empty list; the script appends its results to `outputs`, each
// converted to a flat float64 array and returned in order.
//
//     auto r = runPython("outputs.append(np.fft.fft(inputs[0]).real)", {x});
PythonResult runPython(const std::string& body, const std::vector<std::vector<double>>& inputs);

}  // namespace testsupport
