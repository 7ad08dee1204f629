# A smaller copy of the filtering programs' window: ten paint boxes, each with
# an image over it, for the tests of the spectrum displays, the live-spectrum
# recording and playback, and the waveform panels.
FORM = dict(name='SpectraForm', caption='Spectra', width=900, height=500)
CONTROLS = [
    control('TPaintBox', 'PaintBox1', (0, 0, 340, 240)),
    control('TImage', 'Image1', (0, 0, 340, 240)),
    control('TPaintBox', 'PaintBox2', (0, 240, 340, 240)),
    control('TImage', 'Image2', (0, 240, 340, 240)),
    control('TPaintBox', 'PaintBox3', (30, 10, 300, 200)),
    control('TImage', 'Image3', (30, 10, 300, 200)),
    control('TPaintBox', 'PaintBox4', (30, 250, 300, 200)),
    control('TImage', 'Image4', (30, 250, 300, 200)),
    control('TPaintBox', 'PaintBox5', (340, 0, 560, 240)),
    control('TImage', 'Image5', (340, 0, 560, 240)),
    control('TPaintBox', 'PaintBox6', (370, 10, 512, 200)),
    control('TImage', 'Image6', (370, 10, 512, 200)),
    control('TPaintBox', 'PaintBox7', (340, 240, 560, 240)),
    control('TImage', 'Image7', (340, 240, 560, 240)),
    control('TPaintBox', 'PaintBox8', (370, 250, 512, 200)),
    control('TImage', 'Image8', (370, 250, 512, 200)),
    control('TPaintBox', 'PaintBox9', (30, 482, 300, 12)),
    control('TImage', 'Image9', (30, 482, 300, 12)),
    control('TPaintBox', 'PaintBox10', (400, 482, 140, 12)),
    control('TImage', 'Image10', (400, 482, 140, 12)),
]
