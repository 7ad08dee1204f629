# Window of Pelmarick; tools/uigen.py writes Unit2.ui from it.
FORM = dict(name='Form2', caption='Pelmarick', width=770, height=480)

CONTROLS = [
    control('TPaintBox', 'PaintBox1', (120, 10, 650, 230)),
    control('TImage', 'Image2', (120, 10, 650, 230)),
    control('TPaintBox', 'PaintBox2', (160, 20, 600, 200)),
    control('TImage', 'Image3', (160, 20, 600, 200)),
    control('TPaintBox', 'PaintBox3', (120, 240, 650, 230)),
    control('TImage', 'Image4', (120, 240, 650, 230)),
    control('TPaintBox', 'PaintBox4', (160, 250, 600, 200)),
    control('TImage', 'Image5', (160, 250, 600, 200)),
    control('TPanel', 'Panel1', (10, 8, 100, 230), children=[
        control('TLabel', 'Label1', (5, 5, 90, 16), text='平均化長：2', fontPx=13, fontBold=True),
        control('TLabel', 'Label2', (24, 48, 20, 16), text='40', fontPx=13, fontBold=True),
        control('TLabel', 'Label3', (30, 176, 12, 16), text='2', fontPx=13, fontBold=True),
        control('TScrollBar', 'ScrollBar1', (60, 40, 20, 180), vertical=True, min=0, max=19, position=19, pageStep=0),
    ]),
    control('TButton', 'Button1', (10, 250, 100, 30), text='フィルタリング', fontPx=14, fontBold=True, enabled=False),
    control('TImage', 'Image1', (10, 420, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
    control('TOpenDialog', 'OpenDialog1', filter='WAVファイル|*.wav'),
    control('TSaveDialog', 'SaveDialog1', filter='WAVファイル|*.wav'),
]

MENU = [
    ('menu', 'WAV1', '音声入力', [
        ('action', 'WAV2', 'WAVファイル入力'),
        ('action', 'N5', '録音（ノイズ付加）'),
        ('action', 'N12', '録音（ノイズ無し）'),
    ]),
    ('menu', 'N2', '音声出力', [
        ('menu', 'N6', 'WAVファイル出力', [
            ('action', 'N7', '入力音声'),
            ('action', 'N8', '出力音声'),
        ]),
        ('menu', 'N9', '再生', [
            ('action', 'N10', '入力音声'),
            ('action', 'N11', '出力音声'),
        ]),
    ]),
    ('action', 'N4', '高周波ノイズ付加'),
    ('action', 'N1', '終了'),
    ('menu', 'N3', 'ヘルプ', [
        ('action', 'N13', '使用方法'),
        ('action', 'N14', 'このソフトウェアについて'),
    ]),
]

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = '''
    WAV2Click N5Click N12Click N4Click ScrollBar1Change Button1Click N7Click N8Click
    N10Click N11Click N1Click N13Click N14Click
'''
