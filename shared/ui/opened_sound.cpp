#include "ui/opened_sound.h"

namespace ui {

void OpenedSound::openFile(const OpenSteps& steps)
{
    steps.button->setEnabled(false);
    vcl::releaseTabKey();
    const QString name = askFileName(steps.dialog);
    if (name.isEmpty()) {
        vcl::ShowMessage("WAVファイルを選択して下さい。");
    } else if (std::optional<LoadedWave> wave = loadWaveFile(name)) {
        // The file has been read whole; only now is the current sound let go.
        samples.release();
        if (steps.letGo)
            steps.letGo();
        steps.window->Refresh();
        if (steps.pauseAfterRepaint)
            vcl::Sleep(1);
        header = wave->header;
        samplingRate = header.sampleRate;
        sampleCount = wave->count;
        samples = std::move(wave->samples);
        if (steps.show)
            steps.show();
    }
    steps.button->setEnabled(true);
    vcl::releaseTabKey();
}

}  // namespace ui
