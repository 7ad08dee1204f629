# Window of Dellomar; tools/uigen.py writes Unit2.ui from it.
FORM = dict(name='Form2', caption='Dellomar', width=1200, height=630)


def covered(k, rect):
    # A paint box with the image lying exactly over it.
    return [control('TPaintBox', f'PaintBox{k}', rect), control('TImage', f'Image{k}', rect)]


def slider(bar, y, lo, hi, label, label_y, caption, left, right, left_name, right_name):
    # A section slider with its read-out above it and its end values beside it.
    return [
        control('TLabel', label, (100, label_y, 80, 20), text=caption, fontPx=15),
        control('TLabel', left_name, (8, y, 20, 20), text=left, fontPx=15),
        control('TScrollBar', bar, (30, y, 190, 20), vertical=False, min=lo, max=hi, position=20 if bar == 'ScrollBar1' else 0),
        control('TLabel', right_name, (225, y, 20, 20), text=right, fontPx=15),
    ]


CONTROLS = [
    *covered(5, (280, 0, 520, 200)),
    *covered(6, (300, 30, 480, 160)),
    *covered(1, (280, 200, 520, 200)),
    *covered(2, (300, 230, 480, 160)),
    control('TPaintBox', 'PaintBox12', (300, 400, 480, 20)),
    *covered(3, (280, 420, 520, 200)),
    *covered(4, (300, 450, 480, 160)),
    control('TPaintBox', 'PaintBox7', (15, 40, 260, 200)),
    *covered(8, (800, 10, 400, 300)),
    *covered(10, (820, 40, 360, 250)),
    *covered(9, (800, 310, 400, 300)),
    *covered(11, (820, 340, 360, 250)),
    control('TRadioGroup', 'RadioGroup1', (55, 5, 180, 40), title='2次フィルタの段数', columns=3,
            items=['1段', '2段', '3段'], itemIndex=0, fontPx=15),
    control('TPanel', 'Panel1', (20, 230, 250, 300), children=[
        *slider('ScrollBar1', 35, 0, 100, 'Label1', 10, 'G=0.2', '0', '1', 'Label9', 'Label10'),
        *slider('ScrollBar2', 90, -200, 200, 'Label2', 60, 'a1=0.0', '-2', '2', 'Label11', 'Label12'),
        *slider('ScrollBar4', 150, 0, 200, 'Label3', 120, 'a2=0.0', '0', '2', 'Label13', 'Label14'),
        *slider('ScrollBar5', 210, -200, 200, 'Label4', 180, 'b1=0.0', '-2', '2', 'Label15', 'Label16'),
        *slider('ScrollBar6', 270, 0, 99, 'Label5', 240, 'b2=0.0', '0', '1', 'Label17', 'Label18'),
    ]),
    control('TButton', 'Button1', (20, 535, 250, 30), text='ノイズ除去', fontPx=15, fontBold=True, enabled=False),
    control('TLabel', 'Label7', (120, 585, 20, 20), text='速', fontPx=16),
    control('TScrollBar', 'ScrollBar3', (145, 585, 110, 20), vertical=False, min=0, max=100, position=50),
    control('TLabel', 'Label8', (260, 585, 20, 20), text='遅', fontPx=16),
    control('TImage', 'Image13', (10, 570, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
    control('TOpenDialog', 'OpenDialog1', filter='WAVファイル|*.wav'),
    control('TSaveDialog', 'SaveDialog1', filter='WAVファイル|*.wav'),
]

MENU = [
    ('menu', 'WAV1', '音声入力', [
        ('action', 'WAV2', 'WAVファイル入力'),
        ('action', 'N5', '録音'),
    ]),
    ('menu', 'N1', '音声出力', [
        ('menu', 'N3', 'WAVファイル出力', [
            ('action', 'N6', '源信号音声'),
            ('action', 'N7', 'ノイズ混入音声'),
            ('action', 'N8', 'ノイズ除去音声'),
        ]),
        ('menu', 'N4', '再生', [
            ('action', 'N9', '原信号音声'),
            ('action', 'N10', 'ノイズ混入音声'),
            ('action', 'N11', 'ノイズ除去音声'),
        ]),
    ]),
    ('action', 'N2', '終了'),
    ('menu', 'N14', 'ヘルプ', [
        ('action', 'N12', '使用方法'),
        ('action', 'N13', 'このソフトウェアについて'),
    ]),
]

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = '''
    ScrollBar1Change ScrollBar2Change ScrollBar4Change ScrollBar5Change ScrollBar6Change
    RadioGroup1Click ScrollBar3Change Form2Paint WAV2Click N5Click Button1Click N6Click
    N7Click N8Click N9Click N10Click N11Click N2Click N12Click N13Click
'''
