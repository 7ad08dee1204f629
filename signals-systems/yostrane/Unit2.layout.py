# Window of Yostrane; the build writes its form and the controls of TForm2Base from it.
FORM = dict(name='Form2', caption='Yostrane', width=880, height=530)


def bar(name, x, y, w, maximum, position=0, hand=True):
    return control('TScrollBar', name, (x, y, w, 17), min=0, max=maximum, position=position, pageStep=0,
                   handCursor=hand)


def mark(name, text, x, y):
    return control('TLabel', name, (x, y, 24, 15), text=text, fontPx=12)


CONTROLS = [
    control('TPaintBox', 'PaintBox1', (10, 9, 280, 280)),
    control('TPaintBox', 'PaintBox2', (320, 10, 540, 420)),
    control('TPaintBox', 'PaintBox3', (340, 40, 510, 370)),
    control('TPanel', 'Panel3', (10, 290, 280, 75), children=[
        control('TLabel', 'Label14', (90, 5, 60, 20), text='ゲイン', fontPx=16, fontBold=True, fontColor='clOlive'),
        control('TLabel', 'Label16', (150, 8, 100, 15), text='G=1.0', fontPx=12),
        mark('Label18', '0', 20, 28), mark('Label19', '1', 137, 28), mark('Label20', '2', 253, 28),
        bar('ScrollBar6', 20, 45, 240, 200, position=100, hand=False),
    ]),
    control('TPanel', 'Panel1', (10, 369, 280, 75), children=[
        control('TLabel', 'Label12', (120, 5, 40, 20), text='零点', fontPx=16, fontBold=True, fontColor='clBlue'),
        control('TLabel', 'Label3', (50, 10, 70, 15), text='Rz=0.0', fontPx=12),
        control('TLabel', 'Label8', (190, 10, 70, 15), text='θz=0.0°', fontPx=12),
        mark('Label1', '0', 20, 28), mark('Label5', '1', 67, 28), mark('Label2', '2', 113, 28),
        mark('Label4', '0', 160, 28), mark('Label6', '180', 242, 28),
        bar('ScrollBar1', 20, 45, 100, 200),
        bar('ScrollBar2', 160, 45, 100, 180),
    ]),
    control('TPanel', 'Panel2', (10, 450, 280, 75), children=[
        control('TLabel', 'Label13', (125, 5, 30, 20), text='極', fontPx=16, fontBold=True, fontColor='clRed'),
        control('TLabel', 'Label15', (50, 10, 70, 15), text='Rp=0.0', fontPx=12),
        control('TLabel', 'Label17', (190, 10, 70, 15), text='θp=0.0°', fontPx=12),
        mark('Label7', '0', 20, 28), mark('Label9', '1', 113, 28),
        mark('Label11', '0', 160, 28), mark('Label10', '180', 242, 28),
        bar('ScrollBar3', 20, 45, 100, 100),
        bar('ScrollBar4', 160, 45, 100, 180),
    ]),
    control('TScrollBar', 'ScrollBar5', (315, 450, 560, 20), min=0, max=380, position=0, pageStep=0),
    control('TImage', 'Image1', (770, 475, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
    control('TSaveDialog', 'SaveDialog1', filter='テキストファイル|*.txt'),
    control('TSaveDialog', 'SaveDialog2', filter='CSVファイル|*.csv'),
]

MENU = [
    ('action', 'N2', 'フィルタ係数保存'),
    ('menu', 'N3', '振幅特性保存', [
        ('action', 'N7', 'リニア'),
        ('action', 'N8', 'デシベル'),
    ]),
    ('action', 'N1', '終了'),
    ('menu', 'N4', 'ヘルプ', [
        ('action', 'N5', '使用方法'),
        ('action', 'N6', 'このソフトウェアについて'),
    ]),
]
