# Window of Rostaval; the build writes its form and the controls of TForm2Base from it.
FORM = dict(name='Form2', caption='Rostaval', width=1100, height=630)

BAR_Y = (60, 120, 180, 250, 320, 390, 460)
TAP_LABEL_Y = (20, 80, 140, 210, 280, 350, 420)


def tap_controls():
    """Each tap's bar, its read-out above it and the marks -1, 0 and +1 at its
    ends and middle."""
    out = []
    for n, (bar_y, label_y) in enumerate(zip(BAR_Y, TAP_LABEL_Y)):
        mark_y = bar_y - 16
        out += [
            control('TLabel', f'Label{8 + n}', (72, label_y, 60, 16), text=f'h{n}=0', fontPx=13),
            control('TLabel', f'Label{1 + n}', (16, mark_y, 16, 14), text='-1'),
            control('TLabel', f'Label{15 + n}', (87, mark_y, 8, 14), text='0'),
            control('TLabel', f'Label{22 + n}', (151, mark_y, 16, 14), text='+1'),
            control('TScrollBar', f'ScrollBar{1 + n}', (16, bar_y, 150, 15), min=-100, max=100, position=0,
                    pageStep=0, handCursor=True),
        ]
    return out


def panel(outer, inner, x, y):
    """A plot panel: the outer box 450 x 280 and the inner box 400 x 240
    35 px right of and 20 px below its corner."""
    return [control('TPaintBox', outer, (x, y, 450, 280)), control('TPaintBox', inner, (x + 35, y + 20, 400, 240))]


CONTROLS = [
    *panel('PaintBox5', 'PaintBox6', 180, 10),
    *panel('PaintBox1', 'PaintBox2', 630, 10),
    *panel('PaintBox3', 'PaintBox4', 180, 290),
    *panel('PaintBox7', 'PaintBox8', 630, 290),
    control('TPanel', 'Panel1', (5, 10, 170, 490), bevelWidth=2),
    *tap_controls(),
    control('TLabel', 'Label29', (10, 510, 130, 16), text='サンプリング周波数', fontBold=True),
    control('TEdit', 'Edit1', (10, 535, 80, 24), text='1', color='clBtnFace'),
    control('TButton', 'Button1', (110, 535, 45, 22), text='更新', fontBold=True),
    control('TScrollBar', 'ScrollBar8', (640, 580, 450, 20), min=0, max=400, position=0, pageStep=0),
    control('TPanel', 'Panel2', (215, 575, 400, 30), lowered=True),
    control('TLabel', 'Label30', (250, 580, 340, 20), text='f=0,  |H(f)|=0,  τ(f)=0', fontPx=16),
    control('TImage', 'Image1', (10, 570, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
    control('TSaveDialog', 'SaveDialog1', filter='CSVファイル|*.csv'),
]

MENU = [
    ('action', 'N3', '振幅特性保存'),
    ('action', 'N4', '位相特性保存'),
    ('action', 'N5', '群遅延特性保存'),
    ('action', 'N6', 'インパルス応答保存'),
    ('action', 'N1', '終了'),
    ('menu', 'N2', 'ヘルプ', [
        ('action', 'N7', '使用方法'),
        ('action', 'N8', 'このソフトウェアについて'),
    ]),
]

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = '''
    ScrollBar1Change ScrollBar2Change ScrollBar3Change ScrollBar4Change ScrollBar5Change
    ScrollBar6Change ScrollBar7Change ScrollBar8Change Button1Click FormPaint N3Click
    N4Click N5Click N6Click N1Click N7Click N8Click
'''
