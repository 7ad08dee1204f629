// Checks that several sound programs share, on top of ProgramTest: a file that
// is no sound, a play device that does not open, and the save and play of
// each signal with the header of the file opened.
#pragma once

#include "program_test.h"

#include "platform/controls.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace testsupport {

class SoundProgramTest : public ProgramTest {
protected:
    // Opens, with the command, a file that starts like a WAV file but is none:
    // only its message is shown.
    void openFileThatIsNoSound(vcl::TMenuItem* command);

    // The play command with the device refused, allowed, refused again: the
    // first open and the reopen report their own failure, and only the one
    // allowed play sends sound.
    void expectPlayDeviceFailuresReported(vcl::TMenuItem* play);

    struct SavedSignal {
        vcl::TMenuItem* save;
        vcl::TMenuItem* play;
        const char* name;  // the name given to the save dialog; the file is written as <name without extension>.wav
        std::vector<std::int16_t> samples;
    };
    // Each signal saved holds the 44-byte header of the opened "in.wav" and
    // the signal's samples; each play sends it in ten blocks of 8000 samples,
    // in order.
    void expectSavedAndPlayedInTenBlocks(std::initializer_list<SavedSignal> saved);
};

}  // namespace testsupport
