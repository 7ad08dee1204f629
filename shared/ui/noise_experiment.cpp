/*
 * Keeps the signals of a noise-removal experiment consistent as a sound is opened or recorded,
 * noise is added and results are saved. The signals share one count, so releaseSignals has to run
 * before a new count takes effect. ready guards signal, which itself checks nothing.
 */
#include "ui/noise_experiment.h"

#include "platform/forms.h"
#include "ui/command_guards.h"

namespace ui {

void NoiseExperiment::releaseSignals()
{
    source.release();
    noisy.release();
    filteredNoise.release();
    noise.clear();
    removed.release();
}

// Replaces only the source, so releaseSignals must come first: noisy, filteredNoise and removed
// would otherwise keep the old length under the new count.
void NoiseExperiment::takeSound(LoadedWave&& wave)
{
    header = wave.header;
    count = wave.count;
    rate = header.sampleRate;
    source = std::move(wave.samples);
}

RecordOptions NoiseExperiment::recordOptions(vcl::TPaintBox* scope, double W, double H)
{
    RecordOptions options = scopeRecording(scope, W, H);
    // The lambda holds this, so the experiment must stay at its address until the recording is
    // over.
    options.prepare = [this] {
        releaseSignals();
        count = kRecordCount;
        rate = kRecordRate;
    };
    return options;
}

void NoiseExperiment::addNoise(const AddNoise& step)
{
    if (!source) {
        vcl::ShowMessage("音声を入力して下さい。");
        vcl::releaseTabKey();
        return;
    }
    if (step.disableWhileAdding)
        step.removeButton->setEnabled(false);
    drawWavePanelFrame(step.panel, "ノイズ付加波形", step.titleX, step.titleY);
    // The result is complete before the members change, so a make that throws leaves the earlier
    // noise signals in place.
    dsp::AddedNoise made = step.make();
    noise = std::move(made.noise);
    filteredNoise = SampleArray(std::move(made.filtered));
    noisy = SampleArray(std::move(made.noisy));
    drawWavePanelTrace(step.panel, noisy.data(), count, vcl::clRed);
    step.removeButton->setEnabled(true);
    vcl::releaseTabKey();
}

bool NoiseExperiment::ready(ExperimentSignal which) const
{
    switch (which) {
    case ExperimentSignal::Source:
        return allPresent({{bool(source), "音声を入力して下さい。"}});
    case ExperimentSignal::Noisy:
        return allPresent({{bool(source), "音声を入力して下さい。"}, {bool(noisy), "ノイズを付加して下さい。"}});
    case ExperimentSignal::Removed:
        break;
    }
    // Removed leaves the switch and needs the whole chain; the order of the pairs decides which
    // message is shown.
    return allPresent({{bool(source), "音声を入力して下さい。"},
                       {bool(noisy), "ノイズを付加して下さい。"},
                       {bool(removed), "フィルタリングして下さい。"}});
}

const SampleArray& NoiseExperiment::signal(ExperimentSignal which) const
{
    return which == ExperimentSignal::Source ? source : which == ExperimentSignal::Noisy ? noisy : removed;
}

void NoiseExperiment::save(vcl::TSaveDialog* dialog, ExperimentSignal which, const QString& noNameMessage)
{
    if (ready(which))
        saveWaveFile(dialog, header, signal(which).data(), count, noNameMessage);
}

}  // namespace ui
