# Window of Grevalin; the build writes its form and the controls of TForm2Base from it.
FORM = dict(name='Form2', caption='Grevalin', width=1110, height=580)

CONTROLS = [
    control('TPaintBox', 'PaintBox1', (16, 8, 512, 180)),
    control('TPaintBox', 'PaintBox4', (570, 8, 512, 180)),
    control('TPaintBox', 'PaintBox2', (8, 214, 540, 280)),
    control('TPaintBox', 'PaintBox3', (16, 216, 512, 255)),
    control('TPaintBox', 'PaintBox5', (570, 214, 540, 280)),
    control('TPaintBox', 'PaintBox6', (578, 216, 512, 255)),
    control('TLabel', 'Label4', (220, 190, 140, 22), text='フィルタリング前', fontPx=16),
    control('TLabel', 'Label5', (770, 190, 140, 22), text='フィルタリング後', fontPx=16),
    control('TPanel', 'Panel1', (670, 510, 300, 60), children=[
        control('TLabel', 'Label1', (130, 5, 80, 20), text='fc=0.5', fontPx=15),
        control('TLabel', 'Label3', (10, 30, 45, 20), text='0.001', fontPx=16),
        control('TLabel', 'Label2', (260, 30, 30, 20), text='0.5', fontPx=16),
        control('TScrollBar', 'ScrollBar1', (60, 30, 193, 17), min=1, max=500, position=500, pageStep=0),
    ]),
    control('TImage', 'Image1', (10, 520, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
]

MENU = [
    ('action', 'N1', 'ノイズ更新'),
    ('action', 'N2', '終了'),
    ('menu', 'N3', 'ヘルプ', [
        ('action', 'N4', '使用方法'),
        ('action', 'N5', 'このソフトウェアについて'),
    ]),
]

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = 'ScrollBar1Change FormPaint N1Click N2Click N4Click N5Click'
