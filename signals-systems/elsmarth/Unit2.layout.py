# Window of Elsmarth; the build writes its form and the controls of TForm2Base from it.
FORM = dict(name='Form2', caption='Elsmarth', width=1000, height=600)

BAR_X = (35, 105, 175, 245, 315)
READOUTS = ('b1=0', 'b2=0', 'a0=0', 'a1=0', 'a2=0')
# The values beside each bar, from its top to its bottom.
MARKS = (('2', 40), ('1', 78), ('0', 112), ('-1', 143), ('-2', 180))


def coefficient(i, x):
    bar = control('TScrollBar', f'ScrollBar{i + 1}', (x, 27, 20, 180), vertical=True, min=-200, max=200, position=0,
                  pageStep=0, handCursor=True)
    readout = control('TLabel', f'Label{26 + i}', (x - 11, 8, 60, 15), text=READOUTS[i], fontPx=12, fontBold=True)
    marks = [control('TLabel', f'Label{5 * i + j + 1}', (x + 24, y, 16, 13), text=text)
             for j, (text, y) in enumerate(MARKS)]
    return [bar, readout, *marks]


CONTROLS = [
    control('TPaintBox', 'PaintBox1', (10, 0, 780, 360)),
    control('TPaintBox', 'PaintBox2', (40, 10, 720, 340)),
    control('TListBox', 'ListBox1', (795, 10, 200, 580), color='clBtnFace', frame=False, itemHeight=13),
    control('TPanel', 'Panel1', (390, 375, 370, 215),
            children=[c for i, x in enumerate(BAR_X) for c in coefficient(i, x)]),
    control('TPanel', 'Panel2', (60, 420, 280, 100), children=[
        control('TImage', 'Image2', (12, 25, 250, 50), picture=':/elsmarth/recursion.png', stretch=True),
    ]),
    control('TImage', 'Image1', (10, 540, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
    control('TSaveDialog', 'SaveDialog1', filter='CSVファイル|*.csv'),
]

MENU = [
    ('action', 'N2', 'インパルス応答保存'),
    ('action', 'N4', 'インパルス応答クリア'),
    ('action', 'N1', '終了'),
    ('menu', 'N3', 'ヘルプ', [
        ('action', 'N5', '使用方法'),
        ('action', 'N6', 'このソフトウェアについて'),
    ]),
]

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = '''
    ScrollBar1Change ScrollBar2Change ScrollBar3Change ScrollBar4Change ScrollBar5Change
    FormPaint N2Click N4Click N1Click N5Click N6Click
'''
