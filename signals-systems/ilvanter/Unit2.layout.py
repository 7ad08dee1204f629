# Window of Ilvanter; the build writes its form and the controls of TForm2Base from it.
FORM = dict(name='Form2', caption='Ilvanter', width=700, height=450)

CONTROLS = [
    control('TPaintBox', 'PaintBox1', (180, 40, 512, 180)),
    control('TPaintBox', 'PaintBox2', (180, 260, 512, 180)),
    control('TLabel', 'Label4', (380, 10, 160, 26), text='フィルタリング前', fontPx=19),
    control('TLabel', 'Label5', (380, 230, 160, 26), text='フィルタリング後', fontPx=19),
    control('TPanel', 'Panel1', (8, 80, 165, 250), children=[
        control('TLabel', 'Label1', (5, 10, 75, 20), text='fc1=0.001', fontPx=15),
        control('TLabel', 'Label6', (85, 10, 75, 20), text='fc2=0.05', fontPx=15),
        control('TLabel', 'Label2', (55, 40, 30, 20), text='0.5', fontPx=16),
        control('TLabel', 'Label3', (50, 210, 45, 20), text='0.001', fontPx=16),
        control('TScrollBar', 'ScrollBar1', (20, 45, 20, 190), vertical=True, min=1, max=500, position=500,
                pageStep=0, handCursor=True),
        control('TScrollBar', 'ScrollBar2', (100, 45, 20, 190), vertical=True, min=1, max=500, position=451,
                pageStep=0, handCursor=True),
    ]),
    control('TImage', 'Image1', (10, 390, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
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
HANDLERS = '''
    ScrollBar1Change ScrollBar2Change FormPaint N1Click N2Click N4Click N5Click
'''
