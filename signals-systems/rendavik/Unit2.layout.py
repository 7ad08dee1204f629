# Window of Rendavik; the build writes its form and the controls of TForm2Base from it.
FORM = dict(name='Form2', caption='Rendavik', width=810, height=600)


def label(name, text, x, y, w=40):
    return control('TLabel', name, (x, y, w, 18), text=text, fontPx=15)


def upright(name, x, minimum, maximum, position):
    return control('TScrollBar', name, (x, 50, 20, 160), vertical=True, min=minimum, max=maximum,
                   position=position, pageStep=0, handCursor=True)


def pair_panel(name, at, readouts, marks, bars, settings):
    """A panel of two upright bars, each with its read-out above it and its
    values at its top and bottom beside it: settings hold, per bar, the
    read-out, the top and bottom values and the bar's Min, Max and Position."""
    children = []
    # Widths of the read-out and the two values; the right bar's stop short of the panel's edge.
    widths = ((75, 40, 40), (70, 25, 30))
    for i, (readout, top, bottom, minimum, maximum, position) in enumerate(settings):
        x = 40 + 80 * i
        w = widths[i]
        children += [
            label(f'Label{readouts[i]}', readout, x - 15, 15, w[0]),
            label(f'Label{marks[2 * i]}', top, x + 30, 50, w[1]),
            label(f'Label{marks[2 * i + 1]}', bottom, x + 25, 190, w[2]),
            upright(f'ScrollBar{bars[i]}', x, minimum, maximum, position),
        ]
    return control('TPanel', name, (*at, 180, 220), children=children)


CONTROLS = [
    control('TPaintBox', 'PaintBox1', (200, 0, 600, 300)),
    control('TPaintBox', 'PaintBox3', (230, 30, 560, 250)),
    control('TPaintBox', 'PaintBox2', (200, 300, 600, 300)),
    control('TPaintBox', 'PaintBox4', (230, 330, 560, 250)),
    pair_panel('Panel1', (10, 8), (1, 2), (6, 7, 8, 9), (1, 2), (('a1=0', '2', '-2', -200, 200, 0),
                                                              ('a2=0', '3', '0', 0, 300, 300))),
    pair_panel('Panel2', (8, 235), (3, 4), (10, 11, 12, 13), (3, 4), (('b1=0', '1.5', '-1.5', -149, 149, 0),
                                                                  ('b2=0', '1', '0', 0, 100, 100))),
    control('TPanel', 'Panel3', (10, 460, 180, 80), children=[
        label('Label5', 'G=1', 65, 10, 70),
        label('Label14', '0', 15, 10, 20), label('Label15', '1', 155, 10, 20),
        control('TScrollBar', 'ScrollBar5', (10, 40, 160, 20), min=1, max=100, position=100, pageStep=0,
                handCursor=True),
    ]),
    control('TImage', 'Image1', (10, 545, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
]

MENU = [
    ('action', 'N3', '入力信号更新'),
    ('action', 'N2', '終了'),
    ('menu', 'N1', 'ヘルプ', [
        ('action', 'N4', '使用方法'),
        ('action', 'N5', 'このソフトウェアについて'),
    ]),
]

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = '''
    ScrollBar1Change ScrollBar2Change ScrollBar3Change ScrollBar4Change ScrollBar5Change
    Form2Paint N3Click N2Click N4Click N5Click
'''
