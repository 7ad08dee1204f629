# Window of Xelbrun; tools/uigen.py writes Unit2.ui from it.
# The filter button's caption is set 14 pixels high (not 16) so that all seven
# characters fit its 100-pixel width.
FORM = dict(name='Form2', caption='Xelbrun', width=1020, height=610)

CONTROLS = [
    control('TPaintBox', 'PaintBox1', (120, 0, 900, 300)),
    control('TImage', 'Image1', (120, 0, 900, 300)),
    control('TPaintBox', 'PaintBox2', (130, 20, 880, 260)),
    control('TImage', 'Image2', (130, 20, 880, 260)),
    control('TPaintBox', 'PaintBox3', (120, 300, 900, 300)),
    control('TImage', 'Image3', (120, 300, 900, 300)),
    control('TPaintBox', 'PaintBox4', (130, 320, 880, 260)),
    control('TImage', 'Image4', (130, 320, 880, 260)),
    control('TPanel', 'Panel1', (10, 20, 100, 380), children=[
        control('TLabel', 'Label1', (15, 20, 75, 20), text='次数：2', fontPx=16, fontBold=True),
        control('TLabel', 'Label2', (10, 65, 25, 16), text='100', fontPx=13, fontBold=True),
        control('TLabel', 'Label3', (25, 315, 10, 16), text='2', fontPx=13, fontBold=True),
        control('TScrollBar', 'ScrollBar1', (40, 50, 20, 300), vertical=True, min=0, max=49, position=49),
    ]),
    control('TButton', 'Button1', (10, 410, 100, 30), text='フィルタリング', fontPx=14, fontBold=True, enabled=False),
    control('TImage', 'Image5', (10, 550, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
    control('TOpenDialog', 'OpenDialog1', filter='WAVファイル|*.wav'),
    control('TSaveDialog', 'SaveDialog1', filter='WAVファイル|*.wav'),
]

MENU = [
    ('menu', 'N2', '音声入力', [
        ('action', 'WAV2', 'WAVファイル入力'),
        ('action', 'N4', '録音'),
    ]),
    ('menu', 'N3', '音声出力', [
        ('menu', 'WAV1', 'WAVファイル出力', [
            ('action', 'N5', '入力信号'),
            ('action', 'N6', '出力信号'),
        ]),
        ('menu', 'N7', '再生', [
            ('action', 'N8', '入力信号'),
            ('action', 'N9', '出力信号'),
        ]),
    ]),
    ('action', 'N1', '終了'),
    ('menu', 'N12', 'ヘルプ', [
        ('action', 'N10', '使用方法'),
        ('action', 'N11', 'このソフトウェアについて'),
    ]),
]

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = '''
    ScrollBar1Change WAV2Click N4Click Button1Click N5Click N6Click N8Click N9Click
    N1Click N10Click N11Click
'''
