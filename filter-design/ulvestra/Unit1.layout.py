# Window of Ulvestra; the build writes its form and the controls of TForm1Base from it.
FORM = dict(name='Form1', caption='Ulvestra', width=900, height=620)


def gain_bar(k):
    return control('TScrollBar', f'ScrollBar{k + 1}', (10 + 40 * k, 40, 40, 160), vertical=True, min=0, max=200,
                   position=200, pageStep=0)


CONTROLS = [
    control('TPaintBox', 'PaintBox1', (0, 30, 440, 310)),
    control('TPaintBox', 'PaintBox2', (20, 30, 400, 280)),
    control('TPaintBox', 'PaintBox3', (440, 30, 460, 310)),
    control('TPaintBox', 'PaintBox4', (460, 30, 420, 280)),
    control('TPaintBox', 'PaintBox5', (440, 370, 460, 190)),
    control('TPaintBox', 'PaintBox6', (460, 370, 420, 180)),
    control('TLabel', 'Label6', (140, 5, 230, 20), text='所望特性と設計特性（リニア）', fontPx=16),
    control('TLabel', 'Label7', (616, 5, 160, 20), text='設計特性（デシベル）', fontPx=16),
    control('TLabel', 'Label8', (630, 345, 112, 20), text='インパルス応答', fontPx=16),
    control('TPanel', 'Panel1', (10, 340, 420, 220), children=[
        control('TLabel', 'Label5', (130, 10, 180, 15), text='ゲイン調整用スクロールバー'),
    ] + [gain_bar(k) for k in range(10)]),
    control('TPanel', 'Panel2', (460, 565, 420, 50), lowered=True, children=[
        control('TScrollBar', 'ScrollBar11', (20, 25, 240, 20), min=5, max=200, position=25, pageStep=0),
        control('TLabel', 'Label1', (24, 3, 20, 15), text='10'),
        control('TLabel', 'Label2', (240, 3, 24, 15), text='400'),
        # The order's read-out stands after its caption (16 pixels a character).
        control('TLabel', 'Label4', (270, 25, 96, 20), text='フィルタ次数', fontPx=16),
        control('TLabel', 'Label3', (370, 25, 48, 20), text='N=50', fontPx=16),
    ]),
    control('TRadioGroup', 'RadioGroup1', (140, 565, 240, 50), title='窓関数',
            items=['矩形窓', 'ハニング窓', 'ハミング窓', 'ブラックマン窓'], columns=2, itemIndex=0),
    control('TImage', 'Image1', (10, 565, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
    control('TSaveDialog', 'SaveDialog1', filter='CSVファイル|*.csv'),
    control('TSaveDialog', 'SaveDialog2', filter='テキストファイル|*.txt'),
]

MENU = [
    ('menu', 'N3', '振幅特性保存', [
        ('action', 'N4', 'リニア'),
        ('action', 'N5', 'デシベル'),
    ]),
    ('action', 'N6', 'フィルタ係数保存'),
    ('action', 'N2', '終了'),
    ('menu', 'N1', 'ヘルプ', [
        ('action', 'N7', '使用方法'),
        ('action', 'N8', 'このソフトウェアについて'),
    ]),
]

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = '''
    ScrollBar1Change ScrollBar2Change ScrollBar3Change ScrollBar4Change ScrollBar5Change
    ScrollBar6Change ScrollBar7Change ScrollBar8Change ScrollBar9Change
    ScrollBar10Change ScrollBar11Change Form1Paint N4Click N5Click N6Click N2Click
    N7Click N8Click
'''
