/*
 * Hands arrays to a numpy script and takes its results back through raw files in a fresh temporary
 * folder. The caller's body runs between a prologue that loads in0.bin, in1.bin and so on, and an
 * epilogue that saves out0.bin and so on, with their number in count.txt. The script runs through
 * the shell, and its exit status decides whether the outputs are read. Once the folder exists,
 * every return path of runPython removes it, so the error text has to be read before that.
 */
#include "support/python_reference.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace testsupport {

namespace {

namespace fs = std::filesystem;

// The build found it: the first Python that imports numpy and scipy.
const char* const interpreter = DSP_TEST_PYTHON;

// Reads the arrays back and calls the body between them.
const char* const prologue =
    "import sys\n"
    "import numpy as np\n"
    "_dir = sys.argv[1]\n"
    "inputs = [np.fromfile(f'{_dir}/in{i}.bin', dtype='<f8') for i in range(int(sys.argv[2]))]\n"
    "outputs = []\n";

// The leading newline ends the body's last line, which may lack one, so that the loop starts in
// column zero.
const char* const epilogue =
    "\n"
    "for _i, _o in enumerate(outputs):\n"
    "    np.asarray(_o, dtype='<f8').ravel().tofile(f'{_dir}/out{_i}.bin')\n"
    "open(f'{_dir}/count.txt', 'w').write(str(len(outputs)))\n";

bool writeDoubles(const fs::path& path, const std::vector<double>& values)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(values.data()),
              std::streamsize(values.size() * sizeof(double)));
    return bool(out);
}

bool readDoubles(const fs::path& path, std::vector<double>& values)
{
    std::error_code ec;
    // The size gives the count: 24 bytes are 3 doubles, while 20 bytes are no whole number of them
    // and are refused.
    const auto size = fs::file_size(path, ec);
    if (ec || size % sizeof(double) != 0)
        return false;
    values.resize(size / sizeof(double));
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(values.data()), std::streamsize(size));
    return bool(in) || values.empty();
}

std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh folder of its own under the system's temporary folder.
fs::path makeTempFolder()
{
    std::string pattern = (fs::temp_directory_path() / "pyref-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the string then holds the real path; an empty path
    // tells the caller of failure.
    if (!mkdtemp(pattern.data()))
        return {};
    return pattern;
}

}  // namespace

PythonResult runPython(const std::string& body, const std::vector<std::vector<double>>& inputs)
{
    PythonResult result;
    const fs::path dir = makeTempFolder();
    if (dir.empty()) {
        result.error = "cannot create a temporary folder";
        return result;
    }

    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (!writeDoubles(dir / ("in" + std::to_string(i) + ".bin"), inputs[i])) {
            result.error = "cannot write input " + std::to_string(i);
            fs::remove_all(dir);
            return result;
        }
    }
    {
        // The inner scope closes the script, and so flushes it, before the interpreter opens it.
        std::ofstream script(dir / "script.py", std::ios::binary);
        script << prologue << body << epilogue;
    }

    const std::string command = std::string(interpreter) + " '" + (dir / "script.py").string() +
                                "' '" + dir.string() + "' " + std::to_string(inputs.size()) +
                                " 2> '" + (dir / "stderr.txt").string() + "'";
    const int status = std::system(command.c_str());
    // std::system gives a wait status, not an exit code: on Linux an exit code of 1 shows in the
    // message as 256.
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        result.error = "python failed (status " + std::to_string(status) + "):\n" +
                       readText(dir / "stderr.txt");
        fs::remove_all(dir);
        return result;
    }

    const int count = std::atoi(readText(dir / "count.txt").c_str());
    result.outputs.resize(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        if (!readDoubles(dir / ("out" + std::to_string(i) + ".bin"), result.outputs[std::size_t(i)])) {
            result.error = "cannot read output " + std::to_string(i);
            result.outputs.clear();
            fs::remove_all(dir);
            return result;
        }
    }
    fs::remove_all(dir);
    result.ok = true;
    return result;
}

}  // namespace testsupport
