// What the noise-removal experiments share: their five signals and the steps
// their commands take with them (letting them go, taking a new sound, adding
// the noise, the guards of the save and play commands, saving). Each program
// keeps its own filters, panels and removal run.
#pragma once

#include "platform/controls.h"
#include "dsp/added_noise.h"
#include "ui/playback.h"
#include "ui/recording.h"
#include "ui/wav.h"
#include "ui/wave_panel.h"

#include <functional>
#include <vector>

namespace ui {

// The three signals a user can play and save.
enum class ExperimentSignal { Source, Noisy, Removed };

// The window state of an experiment. noisy, filteredNoise and noise exist only
// while source does, and removed only while noisy does; every signal has count
// samples.
struct NoiseExperiment {
    SampleArray source;
    SampleArray noisy;
    SampleArray filteredNoise;
    std::vector<double> noise;  // empty while there is no noise
    SampleArray removed;
    int count = 0;
    int rate = 0;  // 0 until the first open or recording
    dsp::WaveHeader header;
    SoundOutput soundOutput;

    // An open or a recording lets all five signals go.
    void releaseSignals();

    // A file read whole becomes the source: its header, count, rate and samples.
    void takeSound(LoadedWave&& wave);

    // The recording of both experiments: blocks of 500 with the live scope on
    // the box given; once the device delivers, the five signals are let go and
    // count and rate are those of a recording. The program adds its own repaint
    // and key-up choices.
    RecordOptions recordOptions(vcl::TPaintBox* scope, double W, double H);

    // The add-noise command. Without a source only its message (and a Tab
    // key-up). Otherwise the noise-added panel is cleared with its title, the
    // noise made by `make` (which seeds the generator, draws its filter and
    // returns addFilteredNoise) replaces the three noise signals, the noisy
    // sound is traced in red, the removal button is enabled and a Tab key-up
    // posted. removed stays as it was.
    struct AddNoise {
        WavePanel panel;
        double titleX = 0;
        double titleY = 0;
        vcl::TButton* removeButton = nullptr;
        bool disableWhileAdding = false;  // the removal button off while the noise is made
        std::function<dsp::AddedNoise()> make;
    };
    void addNoise(const AddNoise& step);

    // The guards of a save or play of the signal, in order: a source, noise
    // added, a removal done; the first missing one has its message shown.
    bool ready(ExperimentSignal which) const;
    const SampleArray& signal(ExperimentSignal which) const;

    // The save command of one signal: its guards, then saveWaveFile of count
    // samples with the header.
    void save(vcl::TSaveDialog* dialog, ExperimentSignal which, const QString& noNameMessage = kNoSaveNameMessage);
};

}  // namespace ui
