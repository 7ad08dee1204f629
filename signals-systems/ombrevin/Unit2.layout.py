# Window of Ombrevin; the build writes its form and the controls of TForm2Base from it.
FORM = dict(name='Form2', caption='Ombrevin', width=760, height=620)


def bar(name, x, minimum, maximum, position):
    return control('TScrollBar', name, (x, 45, 20, 160), vertical=True, min=minimum, max=maximum,
                   position=position, pageStep=0)


def text(name, caption, x, y, width, px, bold=True):
    return control('TLabel', name, (x, y, width, px + 4), text=caption, fontPx=px, fontBold=bold)


CONTROLS = [
    control('TPaintBox', 'PaintBox1', (160, 10, 600, 280)),
    control('TPaintBox', 'PaintBox3', (190, 20, 540, 250)),
    control('TPaintBox', 'PaintBox2', (160, 310, 600, 290)),
    control('TPaintBox', 'PaintBox4', (190, 320, 540, 250)),
    control('TPanel', 'Panel1', (10, 10, 160, 210), children=[
        text('Label1', 'N=50', 20, 10, 50, 13),
        text('Label2', 'fc=0.25', 75, 10, 80, 13),
        text('Label3', '200', 8, 35, 30, 11),
        text('Label4', '2', 23, 180, 15, 11),
        text('Label5', '0.49', 75, 35, 80, 11),
        text('Label6', '0.01', 75, 180, 80, 11),
    ]),
    bar('ScrollBar1', 45, 0, 99, 75),
    bar('ScrollBar2', 120, 1, 49, 25),
    text('Label7', 'サンプリング周波数', 10, 240, 118, 13),
    control('TButton', 'Button2', (130, 235, 40, 25), text='更新', fontPx=13, fontBold=True),
    control('TEdit', 'Edit1', (10, 270, 160, 24), text='1', fontPx=13, fontBold=True),
    control('TListBox', 'ListBox1', (10, 300, 160, 220), color='clBtnFace', fontPx=11, itemHeight=13),
    control('TButton', 'Button1', (10, 525, 160, 30), text='インパルス応答の値を表示', fontPx=12, fontBold=True),
    control('TImage', 'Image1', (10, 565, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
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
    ScrollBar1Change ScrollBar2Change Button1Click Button2Click FormPaint N1Click
    N3Click N4Click
'''
