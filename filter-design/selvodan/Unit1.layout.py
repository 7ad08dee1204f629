# Quantization window of Selvodan; the build writes its form and the controls of TForm1Base from it.
FORM = dict(name='Form1', caption='Selvodan', width=710, height=600, left=0, top=0)


def end_label(name, text, x, y):
    return control('TLabel', name, (x, y, 30, 15), text=text)


def bar(name, x, minimum, maximum, position):
    return control('TScrollBar', name, (x, 60, 20, 160), vertical=True, min=minimum, max=maximum,
                   position=position, pageStep=0)


CONTROLS = [
    control('TPaintBox', 'PaintBox1', (280, 0, 420, 300)),
    control('TPaintBox', 'PaintBox2', (320, 10, 360, 260)),
    control('TPaintBox', 'PaintBox3', (280, 300, 420, 300)),
    control('TPaintBox', 'PaintBox4', (320, 310, 360, 260)),
    control('TPanel', 'Panel1', (10, 10, 250, 250), children=[
        control('TLabel', 'Label5', (15, 25, 55, 20), text='N=40', fontPx=15),
        control('TLabel', 'Label6', (75, 25, 55, 20), text='fc=0.2', fontPx=15),
        control('TLabel', 'Label9', (130, 25, 115, 20), text='ビット長 BITS=8', fontPx=15),
        bar('ScrollBar1', 20, 0, 49, 30),
        bar('ScrollBar2', 85, 1, 49, 30),
        bar('ScrollBar3', 165, 0, 12, 8),
        end_label('Label1', '100', 45, 60), end_label('Label2', '2', 45, 205),
        end_label('Label3', '0.49', 110, 60), end_label('Label4', '0.01', 110, 205),
        end_label('Label8', '16', 190, 60), end_label('Label7', '4', 190, 205),
    ]),
    control('TRadioGroup', 'RadioGroup1', (10, 300, 250, 80), title='窓関数',
            items=['矩形窓', 'ハニング窓', 'ブラックマン窓', 'ハミング窓'], columns=2, itemIndex=0),
    control('TButton', 'Button1', (10, 480, 250, 30), text='フィルタ係数表示＆更新'),
    control('TImage', 'Image1', (10, 540, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
    control('TSaveDialog', 'SaveDialog1', filter='CSVファイル|*.csv'),
    control('TSaveDialog', 'SaveDialog2', filter='テキストファイル|*.txt'),
]

MENU = [
    ('action', 'N3', '量子化後振幅特性保存'),
    ('action', 'N4', '量子化フィルタ係数保存'),
    ('action', 'N1', '終了'),
    ('menu', 'N2', 'ヘルプ', [
        ('action', 'N5', '使用方法'),
        ('action', 'N6', 'このソフトウェアについて'),
    ]),
]

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = '''
    ScrollBar1Change ScrollBar2Change ScrollBar3Change Button1Click Form1Paint N3Click
    N4Click N1Click N5Click N6Click
'''
