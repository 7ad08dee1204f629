// Playing and recording in blocks with a live picture of every finished
// block: the bar spectrum of the filtering programs, the frame spectrum of the
// Fourier analysis, a spectrogram column. All blocks of a play are queued at
// once; a recording keeps two buffers queued. The user-interface thread polls
// each block's done flag with a deadline (the block's duration and a margin),
// so a device that stops answering is reset and reported, never waited for
// for ever.
#pragma once

#include "ui/playback.h"
#include "ui/recording.h"
#include "ui/spectrum_display.h"

#include <array>
#include <functional>

namespace ui {

// The live-spectrum play of the filtering programs: blocks of 512 samples, the
// device reset once opened; the label box gets "0" and rate/2 (integer
// division) near its bottom, and each finished block's bars (bins 0 .. 255
// raise the maximum, bars 1 .. 255 drawn) go on the spectrum box in the bar
// colour, which stays on its pen and brush. A Tab key-up follows each block
// and ends the play (also after an open-failure message).
LiveRun playWithSpectrum(SoundOutput& device, const std::int16_t* samples, int count, int rate,
                         const CoveredBox& spectrumBox, const CoveredBox& labelBox, vcl::TColor barColour,
                         double initialMaximum, SpectrumWork& work);

// The boxes of the filtering programs' window: PaintBox1/Image1 ..
// PaintBox10/Image10 in order (1 and 3: input frame and plot, 5 and 6: input
// spectrum frame and bars), with the window itself.
struct SpectrumWindow {
    vcl::TForm* form = nullptr;
    std::array<CoveredBox, 10> boxes;
    const CoveredBox& operator[](int k) const { return boxes[std::size_t(k - 1)]; }  // 1-based, as named
};

// Where the live-spectrum recordings of the filtering programs differ.
struct SpectrumRecording {
    bool clearImagesOnceStarted = true;          // every image to the face colour once the device runs
    bool amplitudeLabelsWhileRecording = false;  // on PaintBox1, once the device runs
    bool keyUpOnceStarted = false;               // a Tab key-up after the repaint once the device runs
    bool secondKeyUpPerBlock = false;            // two Tab key-ups after each block instead of one
    bool keepLastSpectrum = false;  // the final picture also has the frequency labels on Image5 and
                                    // the last block's bars on Image6, scaled by the final maximum
};

// The live-spectrum recording of the filtering programs, in blocks of 512
// (156 blocks, 79872 samples, 10 seconds on the axis), under the rule of
// recordBlocks: `prepare` (the caller releasing its input and output arrays)
// and everything below happen only once the device delivers; a recording that
// cannot start changes nothing. Once the device runs, the images are cleared to
// the face colour where the options say, PaintBox1 too, the frequency labels
// "0" and "4000" go on PaintBox5, and the window is repainted. Each block is
// drawn live on PaintBox3 (its waveform) and PaintBox6 (its bars in maroon,
// bins 0 .. 255 raising the maximum). At the end the whole recording is drawn
// on Image3 with its amplitude and second labels on Image1 (cleared to the face
// colour first). A Tab key-up follows each block and ends the recording.
// Failure text: "入力デバイスが使用できません".
RecordedSound recordWithSpectrum(const SpectrumWindow& window, SpectrumWork& work, dsp::WaveHeader& header,
                                 double initialMaximum, std::function<void()> prepare,
                                 const SpectrumRecording& options = {});

}  // namespace ui
