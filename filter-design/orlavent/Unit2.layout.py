# Viewer of Orlavent (the main window): the pole pair, the amplitude, the
# group delay, the impulse response and the coefficients of the last design.
FORM = dict(name='Form2', caption='Orlavent', width=1060, height=570)

CONTROLS = [
    control('TPaintBox', 'PaintBox1', (260, 0, 400, 300)),
    control('TPaintBox', 'PaintBox4', (280, 30, 360, 250)),
    control('TPaintBox', 'PaintBox2', (660, 0, 400, 300)),
    control('TPaintBox', 'PaintBox5', (680, 30, 360, 250)),
    control('TPaintBox', 'PaintBox6', (30, 45, 210, 210)),
    control('TPaintBox', 'PaintBox3', (10, 25, 250, 250)),
    control('TPaintBox', 'PaintBox7', (260, 300, 800, 270)),
    control('TPaintBox', 'PaintBox8', (280, 330, 760, 220)),
    control('TListBox', 'ListBox1', (10, 300, 180, 120), color='clBtnFace', fontPx=15, frame=False,
            itemHeight=18, multiSelect=True),
    control('TImage', 'Image1', (5, 515, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
    control('TSaveDialog', 'SaveDialog1', filter='CSVファイル|*.csv'),
    control('TSaveDialog', 'SaveDialog2', filter='テキストファイル|*.txt'),
]

MENU = [
    ('action', 'N8', 'フィルタ設計'),
    ('action', 'N1', 'フィルタ係数保存'),
    ('action', 'N3', '振幅特性保存'),
    ('action', 'N4', '群遅延特性保存'),
    ('action', 'N13', 'インパルス応答保存'),
    ('menu', 'N10', 'アナログ特性', [
        ('action', 'N11', '表示'),
        ('action', 'N12', '非表示'),
    ]),
    ('menu', 'N5', 'マーカー', [
        ('action', 'N6', 'カットオフ周波数'),
        ('action', 'N7', 'カットオフ周波数解除'),
        ('action', 'N3dB1', '3 [dB] 減衰'),
        ('action', 'N3dB2', '3 [dB] 減衰解除'),
    ]),
    ('action', 'N2', '終了'),
    ('menu', 'N9', 'ヘルプ', [
        ('action', 'N14', '使用方法'),
        ('action', 'N15', 'このソフトウェアについて'),
    ]),
]
