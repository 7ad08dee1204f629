# Window of Belvarin; the build writes its form and the controls of TForm2Base from it.
FORM = dict(name='Form2', caption='Belvarin', width=875, height=530)


def bar(name, x, w, maximum, position=0, minimum=0, hand=True):
    return control('TScrollBar', name, (x, 45, w, 17), min=minimum, max=maximum, position=position, pageStep=0,
                   handCursor=hand)


def mark(name, text, x):
    return control('TLabel', name, (x, 28, 28, 15), text=text, fontPx=12)


def title(name, text, x, w, colour):
    return control('TLabel', name, (x, 5, w, 20), text=text, fontPx=15, fontBold=True, fontColor=colour)


def readout(name, text, x):
    return control('TLabel', name, (x, 10, 70, 15), text=text, fontPx=12)


CONTROLS = [
    control('TPaintBox', 'PaintBox1', (10, 10, 280, 280)),
    control('TPaintBox', 'PaintBox2', (310, 10, 540, 400)),
    control('TPaintBox', 'PaintBox3', (330, 20, 510, 370)),
    control('TPanel', 'Panel4', (10, 290, 280, 75), bevelWidth=2, children=[
        title('Label22', 'ゲイン', 90, 60, 'clGreen'),
        readout('Label23', 'G=1.0', 160),
        mark('Label19', '0.01', 20), mark('Label20', '1.0', 170), mark('Label21', '1.5', 240),
        bar('ScrollBar6', 30, 220, 150, position=100, minimum=1, hand=False),
    ]),
    control('TPanel', 'Panel1', (10, 370, 280, 75), bevelWidth=2, children=[
        title('Label13', '零点', 120, 40, 'clBlue'),
        readout('Label3', 'Rz=1.0', 50), readout('Label8', 'θz=90°', 190),
        mark('Label1', '0', 20), mark('Label5', '1', 67), mark('Label2', '2', 113),
        mark('Label4', '0', 160), mark('Label6', '180', 242),
        bar('ScrollBar1', 20, 100, 200, position=100),
        bar('ScrollBar2', 160, 100, 180, position=90),
    ]),
    control('TPanel', 'Panel2', (10, 450, 280, 75), bevelWidth=2, children=[
        title('Label14', '極', 125, 30, 'clRed'),
        readout('Label15', 'Rp=0.0', 50), readout('Label17', 'θp=0.0°', 190),
        mark('Label7', '0', 20), mark('Label9', '1', 113),
        mark('Label11', '0', 160), mark('Label10', '180', 242),
        bar('ScrollBar3', 20, 100, 99),
        bar('ScrollBar4', 160, 100, 180),
    ]),
    control('TScrollBar', 'ScrollBar5', (305, 440, 560, 17), min=0, max=380, position=190, pageStep=0),
    control('TLabel', 'Label12', (330, 485, 150, 34), text='間違い　×', fontPx=27, fontColor='clBlue'),
    control('TPanel', 'Panel3', (480, 480, 260, 40), lowered=True, children=[
        control('TLabel', 'Label16', (10, 10, 90, 20), text='f=0.25', fontPx=16),
        control('TLabel', 'Label18', (110, 10, 140, 20), text='|H(f)|=0', fontPx=16),
    ]),
    control('TImage', 'Image1', (760, 475, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
]

MENU = [
    ('action', 'N2', '低域通過特性更新'),
    ('action', 'N21', '高域通過特性更新'),
    ('action', 'N1', '終了'),
    ('menu', 'N4', 'ヘルプ', [
        ('action', 'N3', '使用方法'),
        ('action', 'N5', 'このソフトウェアについて'),
    ]),
]
