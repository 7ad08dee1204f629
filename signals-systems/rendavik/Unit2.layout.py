# Window of Rendavik; the build writes its form and the controls of TForm2Base from it.
FORM = dict(name='Form2', caption='Rendavik', width=810, height=600)


def label(name, text, x, y, w=40):
    return control('TLabel', name, (x, y, w, 18), text=text, fontPx=15)


def upright(name, x, minimum, maximum, position):
    return control('TScrollBar', name, (x, 50, 20, 160), vertical=True, min=minimum, max=maximum,
                   position=position, pageStep=0, handCursor=True)


CONTROLS = [
    control('TPaintBox', 'PaintBox1', (200, 0, 600, 300)),
    control('TPaintBox', 'PaintBox3', (230, 30, 560, 250)),
    control('TPaintBox', 'PaintBox2', (200, 300, 600, 300)),
    control('TPaintBox', 'PaintBox4', (230, 330, 560, 250)),
    control('TPanel', 'Panel1', (10, 8, 180, 220), children=[
        label('Label1', 'a1=0', 25, 15, 75), label('Label2', 'a2=0', 105, 15, 70),
        label('Label6', '2', 70, 50), label('Label7', '-2', 65, 190),
        label('Label8', '3', 150, 50, 25), label('Label9', '0', 145, 190, 30),
        upright('ScrollBar1', 40, -200, 200, 0),
        upright('ScrollBar2', 120, 0, 300, 300),
    ]),
    control('TPanel', 'Panel2', (8, 235, 180, 220), children=[
        label('Label3', 'b1=0', 25, 15, 75), label('Label4', 'b2=0', 105, 15, 70),
        label('Label10', '1.5', 70, 50), label('Label11', '-1.5', 65, 190),
        label('Label12', '1', 150, 50, 25), label('Label13', '0', 145, 190, 30),
        upright('ScrollBar3', 40, -149, 149, 0),
        upright('ScrollBar4', 120, 0, 100, 100),
    ]),
    control('TPanel', 'Panel3', (10, 460, 180, 80), children=[
        label('Label5', 'G=1', 65, 10, 70),
        label('Label14', '0', 15, 10, 20), label('Label15', '1', 155, 10, 20),
        control('TScrollBar', 'ScrollBar5', (10, 40, 160, 20), min=1, max=100, position=100, pageStep=0,
                handCursor=True),
    ]),
    control('TImage', 'Image1', (10, 545, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
]

MENU = [
    ('action', 'N3', '入力信号更新'),
    ('action', 'N2', '終了'),
    ('menu', 'N1', 'ヘルプ', [
        ('action', 'N4', '使用方法'),
        ('action', 'N5', 'このソフトウェアについて'),
    ]),
]
