# Window of Pastrovel; the build writes its form and the controls of TForm1Base from it.
FORM = dict(name='Form1', caption='Pastrovel', width=800, height=500)

READ_OUT_X = [24, 80, 135, 190, 245, 300, 355, 410]


def bar_of(k):
    # Bar k+1 sets x(k): its read-out above it, the scale marks to its left.
    x = 30 + 55 * k
    marks = [control('TLabel', f'Label{9 + 3 * k + i}', (x - 26, y, 24, 15), text=t, fontPx=11)
             for i, (t, y) in enumerate([('100', 45), ('0', 115), ('-100', 180)])]
    return [
        control('TLabel', f'Label{k + 1}', (READ_OUT_X[k], 10, 50, 16), text=f'x{k}=0', fontPx=13),
        control('TScrollBar', f'ScrollBar{k + 1}', (x, 40, 20, 160), vertical=True, min=-100, max=100,
                position=0, pageStep=0),
    ] + marks


CONTROLS = [
    control('TPaintBox', 'PaintBox1', (0, 0, 500, 240)),
    control('TPaintBox', 'PaintBox2', (20, 20, 450, 200)),
    control('TPaintBox', 'PaintBox3', (500, 220, 300, 250)),
    control('TPanel', 'Panel1', (10, 230, 470, 210), children=[c for k in range(8) for c in bar_of(k)]),
    control('TListBox', 'ListBox1', (550, 20, 200, 200), color='clBtnFace', fontPx=16, frame=False,
            itemHeight=19),
    control('TImage', 'Image1', (5, 445, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
]

MENU = [
    ('action', 'N1', '終了'),
    ('action', 'N3', '信号値リセット'),
    ('menu', 'N2', 'ヘルプ', [
        ('action', 'N4', '使用方法'),
        ('action', 'N5', 'このソフトウェアについて'),
    ]),
]

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = '''
    ScrollBar1Change ScrollBar2Change ScrollBar3Change ScrollBar4Change ScrollBar5Change
    ScrollBar6Change ScrollBar7Change ScrollBar8Change Form1Paint N1Click N3Click
    N4Click N5Click
'''
