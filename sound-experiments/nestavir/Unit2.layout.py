# Window of Nestavir; tools/uigen.py writes Unit2.ui from it.
FORM = dict(name='Form2', caption='Nestavir', width=1000, height=620)

CONTROLS = [
    # Three waveform panels: a frame box with the title around a plot box, each
    # with an image of the same place over it.
    control('TPaintBox', 'PaintBox5', (200, 0, 800, 200)),
    control('TImage', 'Image6', (200, 0, 800, 200)),
    control('TPaintBox', 'PaintBox6', (240, 30, 720, 160)),
    control('TImage', 'Image7', (240, 30, 720, 160)),
    control('TPaintBox', 'PaintBox1', (200, 200, 800, 200)),
    control('TImage', 'Image2', (200, 200, 800, 200)),
    control('TPaintBox', 'PaintBox2', (240, 230, 720, 160)),
    control('TImage', 'Image3', (240, 230, 720, 160)),
    control('TPaintBox', 'PaintBox3', (200, 400, 800, 200)),
    control('TImage', 'Image4', (200, 400, 800, 200)),
    control('TPaintBox', 'PaintBox4', (240, 430, 720, 160)),
    control('TImage', 'Image5', (240, 430, 720, 160)),
    # The amplitude response of the band-stop filter, drawn by the paint handler.
    control('TPaintBox', 'PaintBox7', (0, 20, 200, 180)),
    control('TPanel', 'Panel1', (10, 220, 180, 210), children=[
        control('TLabel', 'Label5', (8, 22, 75, 18), text='fc1=0.2', fontPx=15),
        control('TLabel', 'Label6', (92, 22, 80, 18), text='fc2=0.3', fontPx=15),
        control('TLabel', 'Label1', (54, 50, 30, 18), text='0.5', fontPx=15),
        control('TLabel', 'Label2', (54, 172, 30, 18), text='0', fontPx=15),
        control('TLabel', 'Label3', (133, 50, 30, 18), text='0.5', fontPx=15),
        control('TLabel', 'Label4', (133, 172, 30, 18), text='0', fontPx=15),
        control('TScrollBar', 'ScrollBar1', (30, 50, 20, 140), vertical=True, min=1, max=49, position=30,
                pageStep=0, handCursor=True),
        control('TScrollBar', 'ScrollBar2', (109, 50, 20, 140), vertical=True, min=0, max=48, position=20,
                pageStep=0, handCursor=True),
    ]),
    control('TButton', 'Button1', (10, 450, 180, 30), text='ノイズ除去', fontPx=15, fontBold=True, enabled=False),
    control('TImage', 'Image1', (10, 560, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
    control('TOpenDialog', 'OpenDialog1', filter='WAVファイル|*.wav'),
    control('TSaveDialog', 'SaveDialog1', filter='WAVファイル|*.wav'),
]

MENU = [
    ('menu', 'N1', '音声入力', [
        ('action', 'N6', 'WAVファイル入力'),
        ('action', 'N9', '録音'),
    ]),
    ('menu', 'N3', '音声出力', [
        ('menu', 'N4', 'WAVファイル出力', [
            ('action', 'N11', '原信号音声'),
            ('action', 'WAV1', 'ノイズ付加音声'),
            ('action', 'RAW1', 'ノイズ除去音声'),
        ]),
        ('menu', 'N5', '再生', [
            ('action', 'N13', '原信号音声'),
            ('action', 'N14', 'ノイズ付加音声'),
            ('action', 'N15', 'ノイズ除去音声'),
        ]),
    ]),
    ('menu', 'N10', 'ノイズ付加', [
        ('action', 'N7', 'パワー大'),
        ('action', 'N8', 'パワー小'),
    ]),
    ('action', 'N2', '終了'),
    ('menu', 'N12', 'ヘルプ', [
        ('action', 'N16', '使用方法'),
        ('action', 'N17', 'このソフトウェアについて'),
    ]),
]

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = '''
    Form2Paint ScrollBar1Change ScrollBar2Change N6Click N9Click N7Click N8Click
    Button1Click N11Click WAV1Click RAW1Click N13Click N14Click N15Click N2Click
    N16Click N17Click
'''
