# Input window of Jestroval (the main window): x and h set by vertical bars,
# each shown as a stem plot above its bars.
FORM = dict(name='Form2', caption='Jestroval', width=520, height=620, left=0, top=25)


def bars(first_bar, first_readout, first_mark, name, top, bottom):
    """Nine vertical bars with their read-outs and the marks at both ends."""
    out = []
    for k in range(9):
        x = 40 + 50 * k
        out.append(control('TScrollBar', f'ScrollBar{first_bar + k}', (x, 25, 15, 100), vertical=True,
                           min=-100, max=100, position=0, pageStep=0, handCursor=True))
        out.append(control('TLabel', f'Label{first_readout + k}', (x, 5, 45, 15), text=f'{name}{k}=0'))
        out.append(control('TLabel', f'Label{first_mark + k}', (x + 20, 25, 28, 15), text=top))
        out.append(control('TLabel', f'Label{first_mark + 9 + k}', (x + 20, 110, 28, 15), text=bottom))
    return out


CONTROLS = [
    control('TPanel', 'Panel3', (10, 0, 500, 150), children=[
        control('TPaintBox', 'PaintBox1', (-4, -4, 500, 150), fontPx=15, fontBold=True),
    ]),
    control('TPanel', 'Panel1', (10, 150, 500, 130), children=bars(1, 37, 1, 'x', '100', '-100')),
    control('TPanel', 'Panel4', (10, 280, 500, 150), children=[
        control('TPaintBox', 'PaintBox2', (-4, -4, 500, 150), fontPx=15, fontBold=True),
    ]),
    control('TPanel', 'Panel2', (10, 430, 500, 130), children=bars(10, 46, 19, 'h', '1', '-1')),
    control('TButton', 'Button1', (390, 580, 120, 30), text='畳み込み開始', fontPx=15),
    control('TImage', 'Image1', (10, 565, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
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
    ScrollBar1Change ScrollBar2Change ScrollBar3Change ScrollBar4Change ScrollBar5Change
    ScrollBar6Change ScrollBar7Change ScrollBar8Change ScrollBar9Change
    ScrollBar10Change ScrollBar11Change ScrollBar12Change ScrollBar13Change
    ScrollBar14Change ScrollBar15Change ScrollBar16Change ScrollBar17Change
    ScrollBar18Change Button1Click Form2Paint N2Click N3Click N4Click
'''
