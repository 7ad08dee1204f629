# Design window of Jovantis (the main window): the parameters on six vertical
# bars, the two design buttons, the coefficient list and four plot panels.
FORM = dict(name='Form1', caption='Jovantis', width=1200, height=620)


def bar(number, x, y, maximum, position, minimum=0):
    return control('TScrollBar', f'ScrollBar{number}', (x, y, 15, 150), vertical=True, min=minimum, max=maximum,
                   position=position, pageStep=0, handCursor=True)


def readout(name, text, x, y):
    return control('TLabel', name, (x, y, 60, 18), text=text, fontPx=15)


def ends(top_name, top, bottom_name, bottom, x, y):
    """The range marks beside a bar: its largest value at the top, its
    smallest at the bottom."""
    return [control('TLabel', top_name, (x + 17, y, 30, 14), text=top, fontPx=11, fontBold=True),
            control('TLabel', bottom_name, (x + 17, y + 136, 30, 14), text=bottom, fontPx=11, fontBold=True)]


def panel(outer, inner, x, y):
    """A plot panel: the outer box 400 x 310 and the inner box 360 x 260
    30 px right of and 20 px below its corner."""
    return [control('TPaintBox', outer, (x, y, 400, 310)), control('TPaintBox', inner, (x + 30, y + 20, 360, 260))]


CONTROLS = [
    *panel('PaintBox1', 'PaintBox2', 200, 0),
    *panel('PaintBox3', 'PaintBox4', 600, 0),
    *panel('PaintBox5', 'PaintBox6', 200, 310),
    *panel('PaintBox7', 'PaintBox8', 600, 310),
    control('TPanel', 'Panel1', (10, 10, 180, 400), children=[
        readout('Label1', 'N=10', 10, 10),
        readout('Label2', 'α=1', 70, 10),
        readout('Label3', 'β=1', 125, 10),
        bar(1, 20, 40, 49, 45),
        bar(2, 75, 40, 9, 9),
        bar(3, 130, 40, 9, 9),
        *ends('Label8', '100', 'Label9', '2', 20, 40),
        *ends('Label10', '10', 'Label11', '1', 75, 40),
        *ends('Label12', '10', 'Label13', '1', 130, 40),
        readout('Label4', 'τ=4', 10, 210),
        readout('Label5', 'fp=0.2', 55, 210),
        readout('Label6', 'fs=0.25', 120, 210),
        bar(4, 20, 240, 59, 56),
        bar(5, 75, 240, 49, 30, minimum=1),
        bar(6, 130, 240, 48, 25),
        *ends('Label14', '60', 'Label15', '1', 20, 240),
        *ends('Label16', '0.49', 'Label17', '0.01', 75, 240),
        *ends('Label18', '0.5', 'Label19', '0.02', 130, 240),
    ]),
    control('TLabel', 'Label7', (1060, 10, 110, 20), text='フィルタ係数', fontPx=16, fontBold=True),
    control('TListBox', 'ListBox1', (1010, 40, 180, 570), color='clBtnFace', fontPx=13),
    control('TButton', 'Button1', (10, 420, 180, 30), text='直線位相設計', fontPx=15, fontBold=True),
    control('TButton', 'Button2', (10, 460, 180, 30), text='任意遅延設計', fontPx=15, fontBold=True),
    control('TButton', 'Button3', (10, 500, 180, 30), text='インパルス応答表示', fontPx=15, fontBold=True),
    control('TImage', 'Image1', (10, 560, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
    control('TSaveDialog', 'SaveDialog1', filter='CSVファイル|*.csv'),
    control('TSaveDialog', 'SaveDialog2', filter='テキストファイル|*.txt'),
]

MENU = [
    ('action', 'N2', 'フィルタ係数保存'),
    ('menu', 'N3', '振幅特性保存', [
        ('action', 'N4', 'リニア'),
        ('action', 'N5', 'デシベル'),
    ]),
    ('action', 'N6', '群遅延特性保存'),
    ('action', 'N1', '終了'),
    ('menu', 'N7', 'ヘルプ', [
        ('action', 'N8', '使用方法'),
        ('action', 'N9', 'このソフトウェアについて'),
    ]),
]

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = '''
    ScrollBar1Change ScrollBar2Change ScrollBar3Change ScrollBar4Change ScrollBar5Change
    ScrollBar6Change Button1Click Button2Click Button3Click Form1Paint N2Click N4Click
    N5Click N6Click N1Click N8Click N9Click
'''
