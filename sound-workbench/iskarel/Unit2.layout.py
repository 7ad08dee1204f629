# Window of Iskarel; tools/uigen.py writes Unit2.ui from it.
FORM = dict(name='Form2', caption='Iskarel', width=1150, height=630)


def covered(k, rect):
    # A paint box with the image lying exactly over it.
    return [control('TPaintBox', f'PaintBox{k}', rect), control('TImage', f'Image{k}', rect)]


CONTROLS = [
    *covered(1, (10, 10, 680, 280)),
    *covered(3, (60, 20, 620, 250)),
    *covered(2, (10, 290, 680, 280)),
    *covered(4, (60, 300, 620, 250)),
    *covered(5, (690, 10, 460, 280)),
    *covered(6, (710, 20, 420, 250)),
    *covered(7, (690, 290, 460, 280)),
    *covered(8, (710, 300, 420, 250)),
    *covered(9, (400, 595, 180, 20)),
    *covered(10, (600, 595, 140, 20)),
    control('TButton', 'Button1', (760, 592, 120, 25), text='フィルタリング', fontPx=16, handCursor=True, enabled=False),
    control('TScrollBar', 'ScrollBar1', (950, 595, 130, 20), vertical=False, min=0, max=100, position=50),
    control('TLabel', 'Label1', (920, 595, 16, 20), text='速', fontPx=16),
    control('TLabel', 'Label2', (1090, 595, 16, 20), text='遅', fontPx=16),
    control('TImage', 'Image11', (10, 575, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
    control('TOpenDialog', 'OpenDialog1', filter='WAVファイル|*.wav'),
    control('TSaveDialog', 'SaveDialog1', filter='WAVファイル|*.wav'),
    control('TOpenDialog', 'OpenDialog2', filter='テキストファイル|*.txt'),
]

MENU = [
    ('menu', 'WAV1', '音声入力', [
        ('action', 'WAV3', 'WAVファイル入力'),
        ('action', 'N4', '録音'),
    ]),
    ('action', 'N2', 'フィルタ係数読込'),
    ('menu', 'WAV2', '音声出力', [
        ('menu', 'WAV4', 'WAVファイル出力', [
            ('action', 'N6', '入力信号'),
            ('action', 'N7', '出力信号'),
        ]),
        ('menu', 'N5', '再生', [
            ('action', 'N8', '入力信号'),
            ('action', 'N9', '出力信号'),
        ]),
    ]),
    ('action', 'N1', '終了'),
    ('menu', 'N3', 'ヘルプ', [
        ('action', 'N10', '使用方法'),
        ('action', 'N11', 'このソフトウェアについて'),
    ]),
]
