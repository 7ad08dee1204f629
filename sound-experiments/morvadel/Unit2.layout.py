# Window of Morvadel; tools/uigen.py writes Unit2.ui from it.
# Each frame box comes before the box inside it, so that live drawings on the
# inner box lie over those on the frame.
FORM = dict(name='Form2', caption='Morvadel', width=800, height=600)

CONTROLS = [
    control('TPaintBox', 'PaintBox5', (10, 10, 790, 230)),
    control('TImage', 'Image2', (10, 10, 790, 230)),
    control('TPaintBox', 'PaintBox1', (20, 20, 760, 200)),
    control('TImage', 'Image3', (20, 20, 760, 200)),
    control('TPaintBox', 'PaintBox4', (20, 245, 760, 20)),
    control('TPaintBox', 'PaintBox2', (10, 270, 790, 280)),
    control('TImage', 'Image4', (10, 270, 790, 280)),
    control('TPaintBox', 'PaintBox3', (20, 270, 760, 255)),
    control('TImage', 'Image5', (20, 270, 760, 255)),
    control('TImage', 'Image1', (10, 545, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
    control('TRadioGroup', 'RadioGroup1', (130, 550, 320, 45), title='DFTポイント数',
            items=['256', '512', '1024', '2048'], columns=4, itemIndex=0, fontPx=16),
    control('TButton', 'Button1', (470, 565, 130, 25), text='DFTスタート', fontPx=16, handCursor=True, enabled=False),
    control('TLabel', 'Label1', (615, 570, 18, 22), text='速', fontPx=16),
    control('TScrollBar', 'ScrollBar1', (640, 568, 130, 20), vertical=False, min=50, max=300, position=150),
    control('TLabel', 'Label2', (775, 570, 18, 22), text='遅', fontPx=16),
    control('TOpenDialog', 'OpenDialog1', filter='WAVファイル|*.wav'),
    control('TSaveDialog', 'SaveDialog1', filter='WAVファイル|*.wav'),
]

MENU = [
    ('menu', 'N3', '音声入力', [
        ('action', 'WAV2', 'WAVファイル入力'),
        ('action', 'N1', '録音'),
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
    WAV2Click Button1Click N1Click N5Click WAV3Click ScrollBar1Change N2Click N6Click
    N7Click
'''
