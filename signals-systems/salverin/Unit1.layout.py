# Window of Salverin; the build writes its form and the controls of TForm1Base from it.
FORM = dict(name='Form1', caption='Salverin', width=800, height=600)


def text(name, caption, x, y, w):
    return control('TLabel', name, (x, y, w, 20), text=caption, fontPx=16)


CONTROLS = [
    control('TPaintBox', 'PaintBox1', (200, 0, 600, 300)),
    control('TPaintBox', 'PaintBox2', (220, 30, 560, 260)),
    control('TPaintBox', 'PaintBox3', (200, 300, 600, 300)),
    control('TPaintBox', 'PaintBox4', (220, 310, 560, 260)),
    control('TPanel', 'Panel1', (10, 30, 180, 300), children=[
        text('Label1', 'fs=5 [Hz]', 35, 15, 140),
        text('Label2', 'Ts=0.2 [s]', 35, 40, 140),
        text('Label3', '10', 100, 80, 40),
        text('Label4', '1.1', 100, 260, 40),
        control('TScrollBar', 'ScrollBar1', (60, 80, 20, 200), vertical=True, min=0, max=89, position=50,
                pageStep=0, handCursor=True),
    ]),
    control('TImage', 'Image1', (10, 540, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
]

MENU = [
    ('action', 'N1', '終了'),
    ('menu', 'N2', 'ヘルプ', [
        ('action', 'N3', '使用方法'),
        ('action', 'N4', 'このソフトウェアについて'),
    ]),
]

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = 'ScrollBar1Change Form1Paint N1Click N3Click N4Click'
