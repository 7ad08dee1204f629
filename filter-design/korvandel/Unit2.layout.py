# Window of Korvandel: the amplitude response of the moving average of N + 1
# samples, N on a vertical bar, the sampling frequency of the axis typed in.
FORM = dict(name='Form2', caption='Korvandel', width=600, height=460)

CONTROLS = [
    control('TPaintBox', 'PaintBox1', (80, 10, 510, 400)),
    control('TPaintBox', 'PaintBox2', (110, 10, 460, 380)),
    control('TPanel', 'Panel1', (10, 10, 70, 380), bevelWidth=2, children=[
        control('TLabel', 'Label1', (15, 15, 50, 16), text='N=2', fontPx=13),
        control('TScrollBar', 'ScrollBar1', (20, 40, 15, 330), vertical=True, min=0, max=49, position=49,
                pageStep=0, handCursor=True),
        control('TLabel', 'Label2', (40, 55, 26, 15), text='100', fontPx=12),
        control('TLabel', 'Label3', (40, 340, 26, 15), text='2', fontPx=12),
    ]),
    # Set left of where the edit box begins so that the whole caption shows.
    control('TLabel', 'Label4', (300, 426, 135, 18), text='サンプリング周波数', fontPx=15),
    control('TEdit', 'Edit1', (440, 425, 100, 24), text='1', color='clBtnFace', fontPx=13),
    control('TButton', 'Button1', (552, 423, 41, 25), text='更新', fontPx=13, fontBold=True),
    # Ten pixels below where the plot's corner would hide the "0" of the
    # frequency axis behind it.
    control('TImage', 'Image1', (10, 410, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
]

MENU = [
    ('action', 'N1', '終了'),
    ('menu', 'N2', 'ヘルプ', [
        ('action', 'N3', '使用方法'),
        ('action', 'N4', 'このソフトウェアについて'),
    ]),
]

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = 'ScrollBar1Change Button1Click FormPaint N1Click N3Click N4Click'
