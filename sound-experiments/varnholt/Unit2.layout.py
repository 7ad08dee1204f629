# Window of Varnholt; tools/uigen.py writes Unit2.ui from it.
# Each frame box comes before the boxes inside it, and the progress strip
# comes last, so that live drawings lie over each other as they are drawn.
FORM = dict(name='Form2', caption='Varnholt', width=800, height=530)

CONTROLS = [
    control('TPaintBox', 'PaintBox1', (10, 5, 780, 200)),
    control('TImage', 'Image2', (10, 5, 780, 200)),
    control('TPaintBox', 'PaintBox2', (60, 15, 720, 160)),
    control('TImage', 'Image3', (60, 15, 720, 160)),
    control('TPaintBox', 'PaintBox3', (10, 215, 780, 260)),
    control('TImage', 'Image4', (10, 215, 780, 260)),
    control('TPaintBox', 'PaintBox4', (60, 225, 720, 220)),
    control('TImage', 'Image5', (60, 225, 720, 220)),
    control('TPaintBox', 'PaintBox5', (61, 226, 718, 218)),
    control('TImage', 'Image6', (61, 226, 718, 218)),
    control('TPaintBox', 'PaintBox6', (60, 200, 720, 20)),
    control('TImage', 'Image1', (10, 475, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
    control('TLabel', 'Label2', (370, 495, 20, 22), text='薄', fontPx=16, fontBold=True),
    control('TScrollBar', 'ScrollBar1', (400, 495, 150, 20), vertical=False, min=1, max=200, position=50),
    control('TLabel', 'Label1', (560, 495, 20, 22), text='濃', fontPx=16, fontBold=True),
    control('TButton', 'Button1', (619, 490, 160, 30), text='スペクトログラム', fontPx=16, fontBold=True, enabled=False),
    control('TOpenDialog', 'OpenDialog1', filter='WAVファイル|*.wav'),
    control('TSaveDialog', 'SaveDialog1', filter='WAVファイル|*.wav'),
]

MENU = [
    ('menu', 'N1', '音声入力', [
        ('action', 'WAV2', 'WAVファイル入力'),
        ('action', 'N3', '録音'),
    ]),
    ('menu', 'N4', '音声出力', [
        ('action', 'WAV3', 'WAVファイル出力'),
        ('action', 'N5', '再生'),
    ]),
    ('action', 'N2', '終了'),
    ('menu', 'N8', 'ヘルプ', [
        ('action', 'N6', '使用方法'),
        ('action', 'N7', 'このソフトウェアについて'),
    ]),
]

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = '''
    WAV2Click Button1Click N3Click N5Click WAV3Click ScrollBar1Change N2Click N6Click
    N7Click
'''
