# Window of Norvelak; the build writes its form and the controls of TForm1Base from it.
FORM = dict(name='Form1', caption='Norvelak', width=920, height=360)

CONTROLS = [
    control('TPaintBox', 'PaintBox1', (120, 50, 400, 300)),
    control('TPaintBox', 'PaintBox3', (140, 70, 360, 260)),
    control('TPaintBox', 'PaintBox2', (520, 50, 400, 300)),
    control('TPaintBox', 'PaintBox4', (540, 70, 360, 260)),
    control('TPanel', 'Panel1', (10, 10, 100, 280), children=[
        control('TLabel', 'Label1', (30, 20, 60, 20), text='N=4', fontPx=16),
        control('TLabel', 'Label3', (18, 75, 20, 15), text='18'),
        control('TLabel', 'Label2', (25, 225, 20, 15), text='4'),
        control('TScrollBar', 'ScrollBar1', (40, 60, 17, 200), vertical=True, min=2, max=9, position=9,
                pageStep=0),
    ]),
    control('TRadioGroup', 'RadioGroup1', (260, 5, 500, 50), title='窓関数',
            items=['矩形窓', 'ハニング窓', 'ブラックマン窓', 'ハミング窓'], columns=4, itemIndex=0,
            fontPx=14, fontBold=True),
    control('TImage', 'Image1', (10, 300, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
]

MENU = [
    ('action', 'N2', '終了'),
    ('menu', 'N1', 'ヘルプ', [
        ('action', 'N3', '使用方法'),
        ('action', 'N4', 'このソフトウェアについて'),
    ]),
]

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = 'ScrollBar1Change Form1Paint N2Click N3Click N4Click'
