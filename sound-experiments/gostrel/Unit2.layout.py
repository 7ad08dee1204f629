# Window of Gostrel; tools/uigen.py writes Unit2.ui from it.
FORM = dict(name='Form2', caption='Gostrel', width=800, height=610)

CONTROLS = [
    # Four panels: an outer box for the time texts and an inner box for the
    # trace, each with an image of the same place over it.
    control('TPaintBox', 'PaintBox1', (200, 0, 600, 150)),
    control('TImage', 'Image2', (200, 0, 600, 150)),
    control('TPaintBox', 'PaintBox2', (220, 10, 560, 120)),
    control('TImage', 'Image3', (220, 10, 560, 120)),
    control('TPaintBox', 'PaintBox3', (200, 150, 600, 150)),
    control('TImage', 'Image4', (200, 150, 600, 150)),
    control('TPaintBox', 'PaintBox4', (220, 160, 560, 120)),
    control('TImage', 'Image5', (220, 160, 560, 120)),
    control('TPaintBox', 'PaintBox5', (200, 300, 600, 150)),
    control('TImage', 'Image6', (200, 300, 600, 150)),
    control('TPaintBox', 'PaintBox6', (220, 310, 560, 120)),
    control('TImage', 'Image7', (220, 310, 560, 120)),
    control('TPaintBox', 'PaintBox7', (200, 450, 600, 150)),
    control('TImage', 'Image8', (200, 450, 600, 150)),
    control('TPaintBox', 'PaintBox8', (220, 460, 560, 120)),
    control('TImage', 'Image9', (220, 460, 560, 120)),
    # The amplitude response of the band filter, drawn by the paint handler.
    control('TPaintBox', 'PaintBox9', (0, 20, 200, 180)),
    control('TPanel', 'Panel1', (10, 210, 180, 200), children=[
        control('TLabel', 'Label1', (10, 15, 48, 16), text='A=0', fontPx=13),
        control('TLabel', 'Label2', (60, 15, 56, 16), text='fc1=0', fontPx=13),
        control('TLabel', 'Label3', (118, 15, 60, 16), text='fc2=0.5', fontPx=13),
        control('TScrollBar', 'ScrollBar1', (20, 50, 20, 140), vertical=True, min=0, max=100, position=100,
                pageStep=0, handCursor=True),
        control('TScrollBar', 'ScrollBar2', (75, 50, 20, 140), vertical=True, min=1, max=50, position=50,
                pageStep=0, handCursor=True),
        control('TScrollBar', 'ScrollBar3', (130, 50, 20, 140), vertical=True, min=0, max=49, position=0,
                pageStep=0, handCursor=True),
    ]),
    control('TButton', 'Button1', (10, 420, 180, 25), text='ノイズ生成', fontPx=13, fontBold=True, enabled=False),
    control('TButton', 'Button2', (10, 450, 180, 25), text='ノイズフィルタリング', fontPx=13, fontBold=True,
            enabled=False),
    control('TButton', 'Button3', (10, 480, 180, 25), text='ノイズ付加', fontPx=13, fontBold=True, enabled=False),
    control('TButton', 'Button4', (10, 510, 180, 25), text='フィルタリングノイズ付加', fontPx=13, fontBold=True,
            enabled=False),
    control('TImage', 'Image1', (10, 550, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
    control('TOpenDialog', 'OpenDialog1', filter='WAVファイル|*.wav'),
    control('TSaveDialog', 'SaveDialog1', filter='WAVファイル|*.wav'),
]

MENU = [
    ('menu', 'N2', '音声入力', [
        ('action', 'WAV2', 'WAVファイル入力'),
        ('action', 'N5', '録音'),
    ]),
    ('menu', 'N3', '音声出力', [
        ('menu', 'WAV1', 'WAVファイル出力', [
            ('action', 'N8', '源信号音声'),
            ('action', 'N9', 'ノイズ'),
            ('action', 'N10', 'フィルタリングノイズ'),
            ('action', 'N11', 'ノイズ付加音声'),
        ]),
        ('menu', 'N4', '再生', [
            ('action', 'N7', '源信号音声'),
            ('action', 'N12', 'ノイズ'),
            ('action', 'N13', 'フィルタリングノイズ'),
            ('action', 'N14', 'ノイズ付加音声'),
        ]),
    ]),
    ('action', 'N1', '終了'),
    ('menu', 'N6', 'ヘルプ', [
        ('action', 'N15', '使用方法'),
        ('action', 'N16', 'このソフトウェアについて'),
    ]),
]

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = '''
    ScrollBar1Change ScrollBar2Change ScrollBar3Change Form2Paint WAV2Click N5Click
    Button1Click Button2Click Button3Click Button4Click N8Click N9Click N10Click
    N11Click N7Click N12Click N13Click N14Click N1Click N15Click N16Click
'''
