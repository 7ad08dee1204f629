# Window of Dorvelin; tools/uigen.py writes Unit2.ui from it.
FORM = dict(name='Form2', caption='Dorvelin', width=850, height=480)

pieces = layout_of('../../shared/ui/layouts/notch_windows.layout.py')

CONTROLS = pieces['single_section_controls']('Image1', 'Image2', 'Image3', 'Image4', 'Image5', 499, 250)

MENU = [
    ('action', 'WAV1', 'WAVファイル入力'),
    ('menu', 'N2', '音声出力', [
        ('action', 'WAV2', 'WAVファイル出力'),
        ('menu', 'N4', '再生', [
            ('action', 'N5', '入力音声'),
            ('action', 'N6', '出力音声'),
        ]),
    ]),
    ('action', 'N1', '終了'),
    ('menu', 'N3', 'ヘルプ', [
        ('action', 'N7', '使用方法'),
        ('action', 'N8', 'このソフトウェアについて'),
    ]),
]

# The events this window answers: the build declares them in its class and binds them.
HANDLERS = '''
    ScrollBar1Change ScrollBar2Change WAV1Click Button1Click WAV2Click N5Click N6Click
    N1Click N7Click N8Click
'''
