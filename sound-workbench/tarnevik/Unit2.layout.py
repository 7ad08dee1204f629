# Window of Tarnevik; tools/uigen.py writes Unit2.ui from it.
FORM = dict(name='Form2', caption='Tarnevik', width=850, height=480)

pieces = layout_of('../../shared/ui/layouts/notch_windows.layout.py')

CONTROLS = pieces['single_section_controls']('Image2', 'Image3', 'Image4', 'Image5', 'Image1', 195, 100)

MENU = [
    ('menu', 'WAV1', '音声入力', [
        ('action', 'WAV2', 'WAVファイル入力'),
        ('action', 'N4', '録音'),
    ]),
    ('menu', 'N2', '音声出力', [
        ('menu', 'N5', 'WAVファイル出力', [
            ('action', 'N6', '入力音声'),
            ('action', 'N7', '出力音声'),
        ]),
        ('menu', 'N8', '再生', [
            ('action', 'N9', '入力音声'),
            ('action', 'N10', '出力音声'),
        ]),
    ]),
    ('action', 'N1', '終了'),
    ('menu', 'N3', 'ヘルプ', [
        ('action', 'N11', '使用方法'),
        ('action', 'N12', 'このソフトウェアについて'),
    ]),
]

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = '''
    ScrollBar1Change ScrollBar2Change WAV2Click N4Click Button1Click N6Click N7Click
    N9Click N10Click N1Click N11Click N12Click
'''
