# Window of Hostavel: the noisy square wave above, its moving average below,
# the averaging order and the noise level on two vertical bars.
FORM = dict(name='Form2', caption='Hostavel', width=840, height=550)


def end_mark(name, text, x, y):
    return control('TLabel', name, (x, y, 28, 15), text=text, fontPx=12)


CONTROLS = [
    control('TPaintBox', 'PaintBox1', (120, 10, 720, 260)),
    control('TPaintBox', 'PaintBox2', (150, 35, 680, 220)),
    control('TPaintBox', 'PaintBox3', (120, 280, 720, 260)),
    control('TPaintBox', 'PaintBox4', (150, 305, 680, 220)),
    control('TPanel', 'Panel1', (25, 10, 70, 480), bevelWidth=2, children=[
        control('TLabel', 'Label1', (15, 25, 50, 16), text='N=2', fontPx=13),
        control('TScrollBar', 'ScrollBar1', (20, 50, 15, 150), vertical=True, min=0, max=99, position=99,
                pageStep=0, handCursor=True),
        end_mark('Label3', '200', 40, 50),
        end_mark('Label4', '2', 40, 185),
        control('TLabel', 'Label2', (18, 270, 50, 16), text='P=0.5', fontPx=13),
        control('TScrollBar', 'ScrollBar2', (20, 300, 15, 150), vertical=True, min=0, max=100, position=50,
                pageStep=0, handCursor=True),
        end_mark('Label5', '1', 40, 300),
        end_mark('Label6', '0', 40, 435),
    ]),
    control('TImage', 'Image1', (10, 495, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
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
    ScrollBar1Change ScrollBar2Change FormPaint N1Click N3Click N4Click
'''
