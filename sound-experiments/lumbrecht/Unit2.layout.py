# Window of Lumbrecht; tools/uigen.py writes Unit2.ui from it.
FORM = dict(name='Form2', caption='Lumbrecht', width=720, height=610)

CONTROLS = [
    # Three panels: an outer box for the time texts and an inner box for the trace,
    # each with an image of the same place over it.
    control('TPaintBox', 'PaintBox1', (120, 0, 600, 200)),
    control('TImage', 'Image2', (120, 0, 600, 200)),
    control('TPaintBox', 'PaintBox2', (140, 20, 560, 160)),
    control('TImage', 'Image3', (140, 20, 560, 160)),
    control('TPaintBox', 'PaintBox3', (120, 200, 600, 200)),
    control('TImage', 'Image4', (120, 200, 600, 200)),
    control('TPaintBox', 'PaintBox4', (140, 220, 560, 160)),
    control('TImage', 'Image5', (140, 220, 560, 160)),
    control('TPaintBox', 'PaintBox5', (120, 400, 600, 200)),
    control('TImage', 'Image6', (120, 400, 600, 200)),
    control('TPaintBox', 'PaintBox6', (140, 420, 560, 160)),
    control('TImage', 'Image7', (140, 420, 560, 160)),
    control('TPanel', 'Panel1', (10, 10, 100, 220), children=[
        control('TLabel', 'Label1', (25, 10, 50, 18), text='周波数', fontPx=15, fontBold=True),
        control('TLabel', 'Label4', (15, 35, 80, 18), text='f=0', fontPx=15, fontBold=True),
        control('TLabel', 'Label2', (40, 60, 55, 18), text='0.5', fontPx=15, fontBold=True),
        control('TLabel', 'Label3', (40, 180, 55, 18), text='0', fontPx=15, fontBold=True),
        control('TScrollBar', 'ScrollBar1', (15, 60, 20, 150), vertical=True, min=1, max=199, position=199,
                pageStep=0),
    ]),
    control('TPanel', 'Panel2', (10, 240, 100, 220), children=[
        control('TLabel', 'Label5', (15, 10, 70, 18), text='振幅倍率', fontPx=15, fontBold=True),
        control('TLabel', 'Label8', (15, 35, 80, 18), text='A=0.0', fontPx=15, fontBold=True),
        control('TLabel', 'Label6', (40, 60, 30, 18), text='1.0', fontPx=15, fontBold=True),
        control('TLabel', 'Label7', (40, 180, 30, 18), text='0', fontPx=15, fontBold=True),
        control('TScrollBar', 'ScrollBar2', (15, 60, 20, 150), vertical=True, min=0, max=100, position=100,
                pageStep=0),
    ]),
    control('TButton', 'Button1', (10, 465, 100, 25), text='正弦波付加', fontPx=15, fontBold=True),
    control('TLabel', 'Label9', (10, 502, 20, 16), text='f=', fontPx=13, fontBold=True),
    control('TEdit', 'Edit1', (30, 500, 80, 24), text='', fontPx=13),
    control('TButton', 'Button2', (10, 530, 100, 25), text='周波数設定', fontPx=15, fontBold=True),
    control('TImage', 'Image1', (10, 555, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
    control('TOpenDialog', 'OpenDialog1', filter='WAVファイル|*.wav'),
    control('TSaveDialog', 'SaveDialog1', filter='WAVファイル|*.wav'),
]

MENU = [
    ('menu', 'N2', '音声入力', [
        ('action', 'WAV2', 'WAVファイル入力'),
        ('action', 'N7', '録音'),
    ]),
    ('menu', 'N3', '音声出力', [
        ('menu', 'WAV1', 'WAVファイル出力', [
            ('action', 'N8', '源信号音声'),
            ('action', 'N9', '正弦波信号'),
            ('action', 'N10', '正弦波付加音声'),
        ]),
        ('menu', 'N4', '再生', [
            ('action', 'N11', '源信号音声'),
            ('action', 'N12', '正弦波信号'),
            ('action', 'N13', '正弦波付加音声'),
        ]),
    ]),
    ('action', 'N1', '終了'),
    ('menu', 'N5', 'ヘルプ', [
        ('action', 'N6', '使用方法'),
        ('action', 'N14', 'このソフトウェアについて'),
    ]),
]

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = '''
    ScrollBar1Change ScrollBar2Change Button2Click Button1Click WAV2Click N7Click
    N8Click N9Click N10Click N11Click N12Click N13Click N1Click N6Click N14Click
'''
