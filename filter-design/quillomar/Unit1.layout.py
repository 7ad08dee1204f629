# Window of Quillomar; the build writes its form and the controls of TForm1Base from it.
FORM = dict(name='Form1', caption='Quillomar', width=900, height=630)

BAR_Y = [30, 110, 191, 270]
READ_OUT_Y = [5, 85, 165, 245]


def delay(k):
    # Bar k with its read-out above it and its range at its two ends.
    y = BAR_Y[k - 1]
    return [
        control('TLabel', f'Label{k}', (70, READ_OUT_Y[k - 1], 60, 20), text=f'τ{k}=0', fontPx=16),
        control('TLabel', f'Label{3 + 2 * k}', (20, y - 16, 20, 16), text='0', fontPx=13),
        control('TLabel', f'Label{4 + 2 * k}', (145, y - 16, 20, 16), text='10', fontPx=13),
        control('TScrollBar', f'ScrollBar{k}', (20, y, 140, 17), min=0, max=100, position=0, pageStep=0),
    ]


def panel(outer, inner, x, y, w, h, ix, iy, iw, ih):
    return [control('TPaintBox', outer, (x, y, w, h)), control('TPaintBox', inner, (ix, iy, iw, ih))]


CONTROLS = [
    *panel('PaintBox1', 'PaintBox6', 200, 0, 700, 80, 220, 5, 660, 60),
    *panel('PaintBox2', 'PaintBox7', 200, 80, 700, 80, 220, 85, 660, 60),
    *panel('PaintBox3', 'PaintBox8', 200, 160, 700, 80, 220, 165, 660, 60),
    *panel('PaintBox4', 'PaintBox9', 200, 240, 700, 80, 220, 245, 660, 60),
    *panel('PaintBox5', 'PaintBox10', 200, 320, 700, 150, 220, 323, 660, 130),
    *panel('PaintBox11', 'PaintBox12', 200, 470, 700, 150, 220, 473, 660, 130),
    control('TPanel', 'Panel1', (10, 10, 180, 300), children=[c for k in range(1, 5) for c in delay(k)]),
    control('TImage', 'Image1', (10, 570, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
]

MENU = [
    ('action', 'N2', '終了'),
    ('menu', 'N1', 'ヘルプ', [
        ('action', 'N3', '使用方法'),
        ('action', 'N4', 'このソフトウェアについて'),
    ]),
]

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = '''
    ScrollBar1Change ScrollBar2Change ScrollBar3Change ScrollBar4Change Form1Paint
    N2Click N3Click N4Click
'''
