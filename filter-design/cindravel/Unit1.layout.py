# Window of Cindravel; the build writes its form and the controls of TForm1Base from it.
FORM = dict(name='Form1', caption='Cindravel', width=1150, height=570)


def text(name, caption, x, y, width=40):
    return control('TLabel', name, (x, y, width, 18), text=caption, fontPx=15)


CONTROLS = [
    control('TPaintBox', 'PaintBox1', (0, 10, 250, 280)),
    control('TPaintBox', 'PaintBox2', (10, 50, 230, 230)),
    control('TPaintBox', 'PaintBox3', (250, 0, 450, 310)),
    control('TPaintBox', 'PaintBox4', (280, 30, 390, 260)),
    control('TPaintBox', 'PaintBox7', (700, 0, 450, 310)),
    control('TPaintBox', 'PaintBox8', (730, 30, 390, 260)),
    control('TPaintBox', 'PaintBox5', (250, 320, 900, 220)),
    control('TPaintBox', 'PaintBox6', (280, 355, 840, 180)),
    control('TPanel', 'Panel1', (30, 325, 190, 180), children=[
        text('Label1', 'r=0.9', 25, 5, 70),
        text('Label2', 'f0=0.25', 105, 5, 80),
        control('TScrollBar', 'ScrollBar1', (40, 30, 15, 140), vertical=True, min=1, max=28, position=10,
                pageStep=1, handCursor=True),
        control('TScrollBar', 'ScrollBar2', (120, 30, 15, 140), vertical=True, min=1, max=49, position=25,
                pageStep=0, handCursor=True),
        text('Label3', '0.99', 70, 30),
        text('Label5', '0.72', 65, 150),
        text('Label4', '0.49', 145, 30),
        text('Label6', '0.01', 145, 150),
    ]),
    control('TScrollBar', 'ScrollBar3', (10, 300, 230, 17), min=0, max=180, position=0, pageStep=0),
    control('TImage', 'Image1', (10, 515, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
    control('TSaveDialog', 'SaveDialog1', filter='CSVファイル|*.csv'),
]

MENU = [
    ('action', 'N3', '群遅延特性保存'),
    ('action', 'N4', 'インパルス応答保存'),
    ('action', 'N2', '終了'),
    ('menu', 'N1', 'ヘルプ', [
        ('action', 'N5', '使用方法'),
        ('action', 'N6', 'このソフトウェアについて'),
    ]),
]

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = '''
    ScrollBar1Change ScrollBar2Change ScrollBar3Change Form1Paint N3Click N4Click
    N2Click N5Click N6Click
'''
