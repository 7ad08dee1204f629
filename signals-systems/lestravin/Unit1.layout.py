# Window of Lestravin; the build writes its form and the controls of TForm1Base from it.
FORM = dict(name='Form1', caption='Lestravin', width=1100, height=610)


def bar(name, x, minimum, maximum, position, hand=True, height=100):
    return control('TScrollBar', name, (x, 30, 20, height), vertical=True, min=minimum, max=maximum,
                   position=position, pageStep=0, handCursor=hand)


def text(name, caption, x, y, width=40, bold=False):
    return control('TLabel', name, (x, y, width, 18), text=caption, fontPx=15, fontBold=bold)


def column(k, first_label, read_out, top, bottom, minimum, maximum, position):
    # Bar k of a panel with its read-out above it and its range beside it.
    x = 30 + 70 * (k - 1)
    return [
        text(f'Label{k + first_label}', read_out, 15 + 70 * (k - 1), 5, width=66),
        bar(f'ScrollBar{k + first_label}', x, minimum, maximum, position),
        text(f'Label{14 + 2 * (k - 1) + 2 * first_label}', top, x + 22, 30),
        text(f'Label{15 + 2 * (k - 1) + 2 * first_label}', bottom, x + 22, 110),
    ]


def boxes():
    out = [
        control('TPaintBox', 'PaintBox1', (0, 0, 600, 300)),
        control('TPaintBox', 'PaintBox2', (30, 10, 560, 270)),
    ]
    for k in range(1, 7):
        out.append(control('TPaintBox', f'PaintBox{2 * k + 1}', (600, 100 * (k - 1), 500, 100)))
        out.append(control('TPaintBox', f'PaintBox{2 * k + 2}', (620, 100 * (k - 1) + 10, 460, 70)))
    return out


CONTROLS = boxes() + [
    control('TPanel', 'Panel1', (130, 300, 450, 145), children=sum(
        (column(k, 0, f'a{k}=1.0', '1', '-1', -100, 100, -100) for k in range(1, 7)), [])),
    control('TPanel', 'Panel2', (130, 455, 450, 145), children=sum(
        (column(k, 6, f'θ{k}=0°', '180', '-180', -180, 180, 0) for k in range(1, 7)), [])),
    control('TPanel', 'Panel3', (30, 330, 70, 200), children=[
        text('Label13', 'スケール', 5, 15, width=62, bold=True),
        text('Label44', '大', 40, 50, width=20, bold=True),
        text('Label45', '小', 40, 160, width=20, bold=True),
        control('TScrollBar', 'ScrollBar13', (15, 50, 20, 130), vertical=True, min=50, max=300, position=250,
                pageStep=0),
    ]),
    control('TImage', 'Image1', (10, 550, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
]

MENU = [
    ('action', 'N1', '終了'),
    ('menu', 'N2', 'ヘルプ', [
        ('action', 'N3', '使用方法'),
        ('action', 'N4', 'このソフトウェアについて'),
    ]),
]

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = '''
    ScrollBar1Change ScrollBar2Change ScrollBar3Change ScrollBar4Change ScrollBar5Change
    ScrollBar6Change ScrollBar7Change ScrollBar8Change ScrollBar9Change
    ScrollBar10Change ScrollBar11Change ScrollBar12Change ScrollBar13Change Form1Paint
    N1Click N3Click N4Click
'''
