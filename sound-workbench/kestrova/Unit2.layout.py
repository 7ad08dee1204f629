# Window of Kestrova; tools/uigen.py writes Unit2.ui from it.
FORM = dict(name='Form2', caption='Kestrova', width=1080, height=630)

pieces = layout_of('../../shared/ui/layouts/notch_windows.layout.py')

CONTROLS = pieces['stage_boxes']() + pieces['stage_controls']('1', '2', 310, 430) + [
    control('TImage', 'Image9', (10, 570, 100, 50), picture=':/shared/pictures/logo.png', stretch=True),
] + pieces['wav_dialogs']()

MENU = [
    ('action', 'WAV1', 'WAVファイル入力'),
    ('menu', 'N2', '音声出力', [
        ('menu', 'WAV2', 'WAVファイル出力', [
            ('action', 'N6', '1段目ノッチフィルタ出力音声'),
            ('action', 'N7', '2段目ノッチフィルタ出力音声'),
        ]),
        ('menu', 'N3', '再生', [
            ('action', 'N8', '正弦波付加音声'),
            ('action', 'N5', '1段目ノッチフィルタ出力音声'),
            ('action', 'N9', '2段目ノッチフィルタ出力音声'),
        ]),
    ]),
    ('action', 'N1', '終了'),
    ('menu', 'N4', 'ヘルプ', [
        ('action', 'N10', '使用方法'),
        ('action', 'N12', 'このソフトウェアについて'),
    ]),
]

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = '''
    ScrollBar1Change ScrollBar2Change ScrollBar3Change ScrollBar4Change FormPaint
    WAV1Click Button1Click Button2Click N6Click N7Click N8Click N5Click N9Click N1Click
    N10Click N12Click
'''
