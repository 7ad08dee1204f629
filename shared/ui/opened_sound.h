// The one sound of the frame-by-frame analysis programs and their open
// command: the sound a file gives (header, samples, their number and rate),
// taken only once the file has been read whole.
#pragma once

#include "platform/controls.h"
#include "platform/forms.h"
#include "ui/wav.h"

#include <functional>

namespace ui {

struct OpenedSound {
    SampleArray samples;
    int sampleCount = 0;
    int samplingRate = 0;
    dsp::WaveHeader header;

    struct OpenSteps {
        vcl::TForm* window = nullptr;
        vcl::TOpenDialog* dialog = nullptr;
        vcl::TButton* button = nullptr;  // the analysis button, off while the command runs
        std::function<void()> letGo;     // the program's results of the old sound, let go after its samples
        bool pauseAfterRepaint = false;  // a 1 ms sleep after the repaint
        std::function<void()> show;      // the new sound is in: the program's scale and pictures
    };

    // The open command: the button disabled and a Tab key-up; the dialog (an
    // empty name shows "WAVファイルを選択して下さい。"). A file read whole
    // replaces the sound: the old samples and letGo released, the window
    // repainted, the file's header, rate, count and samples taken, then show.
    // A file that cannot be used leaves everything as it was. On every path the
    // button is enabled and a Tab key-up posted at the end.
    void openFile(const OpenSteps& steps);
};

}  // namespace ui
