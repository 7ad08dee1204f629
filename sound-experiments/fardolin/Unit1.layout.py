# Window of Fardolin; tools/uigen.py writes Unit1.ui from it.
# The pictures overlap: the program brings the image it wants seen to the front.
FORM = dict(name='Form1', caption='WAVファイル', width=720, height=360, sizable=True)

CONTROLS = [
    control('TPaintBox', 'PaintBox1', (10, 10, 700, 300)),
    control('TImage', 'Image1', (10, 10, 700, 300)),
    control('TPaintBox', 'PaintBox2', (70, 30, 620, 260)),
    control('TImage', 'Image2', (70, 30, 620, 260)),
    control('TPaintBox', 'PaintBox3', (70, 30, 620, 120)),
    control('TImage', 'Image3', (70, 30, 620, 120)),
    control('TPaintBox', 'PaintBox4', (70, 170, 620, 120)),
    control('TImage', 'Image4', (70, 170, 620, 120)),
    control('TImage', 'Image6', (10, 305, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
    control('TOpenDialog', 'OpenDialog1', filter='WAVファイル|*.wav'),
    control('TSaveDialog', 'SaveDialog1', filter='wavファイル|*.wav'),
]

MENU = [
    ('action', 'WAV1', 'Fardolin'),
    ('menu', 'N2', 'モノラル化', [
        ('action', 'N3', '左チャネル'),
        ('action', 'N4', '右チャネル'),
    ]),
    ('action', 'N1', '終了'),
    ('menu', 'N5', 'ヘルプ', [
        ('action', 'N6', '使用方法'),
        ('action', 'N7', 'このソフトウェアについて'),
    ]),
]

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = 'WAV1Click N3Click N4Click FormPaint N1Click N6Click N7Click'
