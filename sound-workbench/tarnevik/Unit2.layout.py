# Window of Tarnevik; tools/uigen.py writes Unit2.ui from it.
FORM = dict(name='Form2', caption='Tarnevik', width=850, height=480)

CONTROLS = [
    control('TPaintBox', 'PaintBox1', (190, 10, 650, 230)),
    control('TImage', 'Image2', (190, 10, 650, 230)),
    control('TPaintBox', 'PaintBox2', (230, 20, 600, 200)),
    control('TImage', 'Image3', (230, 20, 600, 200)),
    control('TPaintBox', 'PaintBox3', (190, 240, 650, 230)),
    control('TImage', 'Image4', (190, 240, 650, 230)),
    control('TPaintBox', 'PaintBox4', (230, 250, 600, 200)),
    control('TImage', 'Image5', (230, 250, 600, 200)),
    control('TPanel', 'Panel1', (10, 10, 160, 230), children=[
        control('TLabel', 'Label1', (10, 5, 50, 16), text='r=0.90', fontPx=13, fontBold=True),
        control('TLabel', 'Label2', (70, 5, 80, 16), text='f0=0.25', fontPx=13, fontBold=True),
        control('TScrollBar', 'ScrollBar1', (25, 35, 20, 180), vertical=True, min=1, max=50, position=10),
        control('TScrollBar', 'ScrollBar2', (90, 35, 20, 180), vertical=True, min=1, max=195, position=100),
    ]),
    control('TButton', 'Button1', (10, 260, 160, 30), text='フィルタリング', fontPx=16, fontBold=True, enabled=False),
    control('TImage', 'Image1', (10, 420, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
    control('TOpenDialog', 'OpenDialog1', filter='WAVファイル|*.wav'),
    control('TSaveDialog', 'SaveDialog1', filter='WAVファイル|*.wav'),
]

MENU = [
    ('menu', 'WAV1', '音声入力', [
        ('action', 'WAV2', 'WAVファイル入力'),
        ('action', 'N4', '録音'),
    ]),
    ('menu', 'N2', '音声出力', [
        ('menu', 'N5', 'WAVファイル出力', [
            ('action', 'N6', '入力音声'),
            ('action', 'N7', '出力音声'),
        ]),
        ('menu', 'N8', '再生', [
            ('action', 'N9', '入力音声'),
            ('action', 'N10', '出力音声'),
        ]),
    ]),
    ('action', 'N1', '終了'),
    ('menu', 'N3', 'ヘルプ', [
        ('action', 'N11', '使用方法'),
        ('action', 'N12', 'このソフトウェアについて'),
    ]),
]
