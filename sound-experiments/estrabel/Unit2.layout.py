# Window of Estrabel; tools/uigen.py writes Unit2.ui from it.
FORM = dict(name='Form2', caption='Estrabel', width=1160, height=620)

CONTROLS = [
    # Three waveform panels (a frame box with the title around a plot box) and
    # two spectrum panels, each box with an image of the same place over it.
    control('TPaintBox', 'PaintBox5', (200, 0, 560, 200)),
    control('TImage', 'Image2', (200, 0, 560, 200)),
    control('TPaintBox', 'PaintBox6', (220, 30, 520, 160)),
    control('TImage', 'Image3', (220, 30, 520, 160)),
    control('TPaintBox', 'PaintBox1', (200, 200, 560, 200)),
    control('TImage', 'Image4', (200, 200, 560, 200)),
    control('TPaintBox', 'PaintBox2', (220, 230, 520, 160)),
    control('TImage', 'Image5', (220, 230, 520, 160)),
    control('TPaintBox', 'PaintBox3', (200, 400, 560, 200)),
    control('TImage', 'Image6', (200, 400, 560, 200)),
    control('TPaintBox', 'PaintBox4', (220, 430, 520, 160)),
    control('TImage', 'Image7', (220, 430, 520, 160)),
    control('TPaintBox', 'PaintBox8', (760, 0, 400, 300)),
    control('TImage', 'Image8', (760, 0, 400, 300)),
    control('TPaintBox', 'PaintBox10', (780, 30, 360, 250)),
    control('TImage', 'Image10', (780, 30, 360, 250)),
    control('TPaintBox', 'PaintBox9', (760, 300, 400, 300)),
    control('TImage', 'Image9', (760, 300, 400, 300)),
    control('TPaintBox', 'PaintBox11', (780, 330, 360, 250)),
    control('TImage', 'Image11', (780, 330, 360, 250)),
    # The amplitude response of the removal filter, drawn straight onto the box.
    control('TPaintBox', 'PaintBox7', (0, 20, 200, 180)),
    control('TPanel', 'Panel1', (10, 220, 180, 210), children=[
        control('TLabel', 'Label5', (8, 22, 75, 18), text='N=20', fontPx=15),
        control('TLabel', 'Label6', (92, 22, 85, 18), text='fc=0.4', fontPx=15),
        control('TLabel', 'Label1', (54, 50, 30, 18), text='100', fontPx=15),
        control('TLabel', 'Label2', (54, 172, 30, 18), text='2', fontPx=15),
        control('TLabel', 'Label3', (133, 50, 40, 18), text='0.5', fontPx=15),
        control('TLabel', 'Label4', (133, 172, 40, 18), text='0.01', fontPx=15),
        control('TScrollBar', 'ScrollBar1', (30, 50, 20, 140), vertical=True, min=0, max=49, position=40,
                pageStep=0, handCursor=True),
        control('TScrollBar', 'ScrollBar2', (109, 50, 20, 140), vertical=True, min=1, max=49, position=10,
                pageStep=0, handCursor=True),
    ]),
    control('TButton', 'Button1', (10, 450, 180, 25), text='ノイズ除去', fontPx=15, fontBold=True, enabled=False),
    control('TLabel', 'Label7', (15, 501, 18, 18), text='速', fontPx=16),
    control('TScrollBar', 'ScrollBar3', (35, 500, 130, 20), vertical=False, min=0, max=100, position=50,
            pageStep=0, handCursor=True),
    control('TLabel', 'Label8', (169, 501, 18, 18), text='遅', fontPx=16),
    control('TImage', 'Image1', (10, 560, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
    control('TOpenDialog', 'OpenDialog1', filter='WAVファイル|*.wav'),
    control('TSaveDialog', 'SaveDialog1', filter='WAVファイル|*.wav'),
]

MENU = [
    ('menu', 'N1', '音声入力', [
        ('action', 'WAV2', 'WAVファイル入力'),
        ('action', 'N6', '録音'),
    ]),
    ('menu', 'N3', '音声出力', [
        ('menu', 'N4', 'WAVファイル出力', [
            ('action', 'N11', '原信号音声'),
            ('action', 'WAV1', 'ノイズ付加音声'),
            ('action', 'RAW1', 'ノイズ除去音声'),
        ]),
        ('menu', 'N5', '再生', [
            ('action', 'N12', '原信号音声'),
            ('action', 'N13', 'ノイズ付加音声'),
            ('action', 'N14', 'ノイズ除去音声'),
        ]),
    ]),
    ('menu', 'N9', 'ノイズ付加', [
        ('action', 'N7', 'パワー大'),
        ('action', 'N8', 'パワー小'),
    ]),
    ('action', 'N2', '終了'),
    ('menu', 'N10', 'ヘルプ', [
        ('action', 'N15', '使用方法'),
        ('action', 'N16', 'このソフトウェアについて'),
    ]),
]

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = '''
    Form2Paint ScrollBar1Change ScrollBar2Change ScrollBar3Change WAV2Click N6Click
    N7Click N8Click Button1Click N11Click WAV1Click RAW1Click N12Click N13Click N14Click
    N2Click N15Click N16Click
'''
