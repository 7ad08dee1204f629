# Result window of Corvint: the amplitude on a linear and a dB scale over the
# ideal outline, the impulse response and the list of taps.
FORM = dict(name='Form1', caption='窓関数法によるFIRフィルタの設計', width=1000, height=550,
            left=0, top=0, stayOnTop=True)

CONTROLS = [
    control('TPaintBox', 'PaintBox2', (10, 10, 400, 280)),
    control('TPaintBox', 'PaintBox4', (40, 25, 340, 250)),
    control('TPaintBox', 'PaintBox5', (410, 10, 400, 280)),
    control('TPaintBox', 'PaintBox6', (440, 25, 340, 250)),
    control('TPaintBox', 'PaintBox1', (10, 300, 800, 230)),
    control('TPaintBox', 'PaintBox3', (40, 315, 740, 200)),
    control('TPaintBox', 'PaintBox7', (810, 10, 180, 490)),
    control('TListBox', 'ListBox1', (820, 25, 160, 465), color='clBtnFace', fontPx=13, multiSelect=True),
    control('TImage', 'Image1', (890, 495, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
    control('TSaveDialog', 'SaveDialog1', filter='テキストファイル|*.txt'),
    control('TSaveDialog', 'SaveDialog2', filter='CSVファイル|*.csv'),
]

MENU = [
    ('menu', 'N1', '振幅特性保存', [
        ('action', 'N5', 'リニア'),
        ('action', 'N6', 'デシベル'),
    ]),
    ('action', 'N2', 'フィルタ係数保存'),
    ('action', 'N3', '終了'),
    ('menu', 'N4', 'ヘルプ', [
        ('action', 'N7', '使用方法'),
        ('action', 'N8', 'このソフトウェアについて'),
    ]),
]

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = 'Form1Paint N2Click N5Click N6Click N3Click N7Click N8Click'
